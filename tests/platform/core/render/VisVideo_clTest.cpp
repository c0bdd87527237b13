/*
 * Checks that the video object reports the configured resolution while an initialised application
 * is set, and 0 by 0 otherwise.
 */
#include <platform/core/render/VisVideo_cl.h>

#include <platform/core/app/IVisApp_cl.h>
#include <platform/core/app/VisionApp_cl.h>

#include <gtest/gtest.h>

namespace {

class VisVideoTest : public testing::Test {
protected:
    void TearDown() override {
        // A test that fails early may have set no application. One that ran to its end has already
        // shut the engine down, so DeInitEngine is called a second time.
        if (Vision::GetApplication())
            Vision::GetApplication()->DeInitEngine();
        Vision::SetApplication(nullptr);
        Vision::Video.SetResolution(VisVideo_cl::kDefaultXRes, VisVideo_cl::kDefaultYRes);
    }
};

TEST_F(VisVideoTest, ReportsTheConfiguredSizeOnlyWhileTheEngineIsInitialised) {
    Vision::Video.SetResolution(800, 600);
    EXPECT_FALSE(Vision::Video.IsInitialized());
    EXPECT_EQ(Vision::Video.GetXRes(), 0);
    EXPECT_EQ(Vision::Video.GetYRes(), 0);

    VSmartPtr<VisionApp_cl> spApp = new VisionApp_cl();
    Vision::SetApplication(spApp);
    EXPECT_EQ(Vision::Video.GetXRes(), 0) << "set, not yet initialised";
    ASSERT_TRUE(spApp->InitEngine());
    EXPECT_TRUE(Vision::Video.IsInitialized());
    EXPECT_EQ(Vision::Video.GetXRes(), 800);
    EXPECT_EQ(Vision::Video.GetYRes(), 600);

    // One bad dimension rejects the whole call: the valid 480 and 640 are not taken over either.
    Vision::Video.SetResolution(0, 480);
    Vision::Video.SetResolution(640, -1);
    EXPECT_EQ(Vision::Video.GetXRes(), 800) << "sizes below 1 are ignored";
    EXPECT_EQ(Vision::Video.GetYRes(), 600);

    spApp->DeInitEngine();
    EXPECT_EQ(Vision::Video.GetXRes(), 0);
}

} // namespace
