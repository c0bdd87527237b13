/*
 * Checks that printed messages land in the renderer's 2D list for one frame only.
 */
#include <platform/core/app/VisMessage_cl.h>

#include <platform/core/render/VisNullRenderer_cl.h>

#include <gtest/gtest.h>

namespace {

TEST(VisMessageTest, PrintRecordsTheTextInTheFramesTwoDimensionalList) {
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    // Ends the current frame, so anything drawn by earlier tests is not counted among the two
    // items below.
    renderer.RenderFrame();
    Vision::Message.Print(1, 512, 10, "Debug FlyCam is Active!");
    // Null text still gives an item, with an empty string as its text.
    Vision::Message.Print(1, 3, 4, nullptr);
    renderer.RenderFrame();

    const auto& items = renderer.GetLastFrameDrawList().Get2D();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_kind, "message");
    EXPECT_EQ(items[0].m_text, "Debug FlyCam is Active!");
    EXPECT_FLOAT_EQ(items[0].m_x1, 512.0f);
    EXPECT_FLOAT_EQ(items[0].m_y1, 10.0f);
    EXPECT_EQ(items[1].m_text, "");

    renderer.RenderFrame();
    EXPECT_TRUE(renderer.GetLastFrameDrawList().Get2D().empty()) << "a message lasts one frame";
}

} // namespace
