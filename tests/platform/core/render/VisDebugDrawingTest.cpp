/*
 * Issues debug draw calls through render interfaces and Vision::Game, renders a frame on the null
 * renderer and compares the recorded 3D items with the arguments passed. The drawing tests share
 * one renderer instance, so each renders a frame first to flush earlier calls, draws, renders
 * again and only then reads the last frame's list. Two further tests check that the main camera is
 * one lasting object and that an entity reports a bounding box only once it has been given one.
 */
#include "platform/core/EntityTestSupport.h"

#include <platform/core/physics/VisPhysics_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>

#include <gtest/gtest.h>

TEST(VisDebugDrawingTest, TextAt3DPositionIsRecordedInTheFrameDrawList) {
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    renderer.RenderFrame(); // start from a clean list
    IVRenderInterface* pInterface = VisRenderContext_cl::GetMainRenderContext()->GetRenderInterface();
    ASSERT_NE(pInterface, nullptr);
    pInterface->DrawText3D(VisVector_cl(1, 2, 3), "speed: 4", VColorRef(255, 255, 255, 127));
    // Draw calls only become readable once a frame has been rendered; before this call the
    // last-frame list is still that of the flushing frame above.
    renderer.RenderFrame();
    const auto& items = renderer.GetLastFrameDrawList().Get3D();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_kind, "text");
    EXPECT_EQ(items[0].m_text, "speed: 4");
    EXPECT_EQ(items[0].m_position, VisVector_cl(1, 2, 3));
    EXPECT_EQ(items[0].m_color, VColorRef(255, 255, 255, 127));
    // A recorded item lasts for one frame: with no draw call in between, the next frame's 3D list
    // is empty.
    renderer.RenderFrame();
    EXPECT_TRUE(renderer.GetLastFrameDrawList().Get3D().empty());
}

TEST(VisDebugDrawingTest, BoxesAndSpheresAreRecordedWithEveryArgument) {
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    renderer.RenderFrame();
    Vision::Game.DrawSimpleBox(VisVector_cl(1, 2, 3), VisVector_cl(4, 5, 6), VColorRef(255, 0, 0, 128), 2.0f);
    // The box goes through Vision::Game and the sphere through the current context's interface,
    // yet both land in one list in call order, so the box is items[0].
    VisRenderContext_cl::GetCurrentContext()->GetRenderInterface()->RenderSphere(
        VisVector_cl(7, 8, 9), 10.0f, VColorRef(0, 255, 0), VSimpleRenderState_t(1, 1), 3, 14, 12);
    renderer.RenderFrame();
    const auto& items = renderer.GetLastFrameDrawList().Get3D();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_kind, "box");
    EXPECT_EQ(items[0].m_position, VisVector_cl(1, 2, 3));
    EXPECT_EQ(items[0].m_end, VisVector_cl(4, 5, 6));
    EXPECT_EQ(items[0].m_color, VColorRef(255, 0, 0, 128));
    EXPECT_EQ(items[0].m_fWidth, 2.0f);
    EXPECT_EQ(items[1].m_kind, "sphere");
    EXPECT_EQ(items[1].m_position, VisVector_cl(7, 8, 9));
    EXPECT_EQ(items[1].m_fRadius, 10.0f);
    EXPECT_EQ(items[1].m_color, VColorRef(0, 255, 0));
    EXPECT_EQ(items[1].m_iRenderState[0], 1);
    EXPECT_EQ(items[1].m_iRenderState[1], 1);
    // The trailing arguments 3, 14 and 12 come back as the flags and the two segment counts, in
    // that order.
    EXPECT_EQ(items[1].m_iFlags, 3);
    EXPECT_EQ(items[1].m_iSegments[0], 14);
    EXPECT_EQ(items[1].m_iSegments[1], 12);
}

TEST(VisDebugDrawingTest, CubesAndTrianglesAreRecordedWithEveryArgument) {
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    renderer.RenderFrame();
    Vision::Game.DrawCube(VisVector_cl(1, 2, 3), 12.0f, VColorRef(255, 255, 0));
    Vision::Game.DrawSingleTriangle(VisVector_cl(1, 0, 0), VisVector_cl(0, 1, 0), VisVector_cl(0, 0, 1),
                                    VColorRef(127, 127, 127), 2, 3);
    renderer.RenderFrame();
    const auto& items = renderer.GetLastFrameDrawList().Get3D();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_kind, "cube");
    EXPECT_EQ(items[0].m_position, VisVector_cl(1, 2, 3));
    EXPECT_EQ(items[0].m_fSize, 12.0f);
    EXPECT_EQ(items[0].m_color, VColorRef(255, 255, 0));
    EXPECT_EQ(items[1].m_kind, "triangle");
    // The three corners are spread over m_position, m_end and m_third, in the order they were
    // passed.
    EXPECT_EQ(items[1].m_position, VisVector_cl(1, 0, 0));
    EXPECT_EQ(items[1].m_end, VisVector_cl(0, 1, 0));
    EXPECT_EQ(items[1].m_third, VisVector_cl(0, 0, 1));
    EXPECT_EQ(items[1].m_color, VColorRef(127, 127, 127));
    EXPECT_EQ(items[1].m_iRenderState[0], 2);
    EXPECT_EQ(items[1].m_iFlags, 3);
}

TEST(VisDebugDrawingTest, TheMainCameraIsOneLastingPlacedObject) {
    VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
    ASSERT_NE(pCamera, nullptr);
    EXPECT_EQ(VisCamera_cl::GetMainCamera(), pCamera);
    EXPECT_FLOAT_EQ(pCamera->GetFOV(), 90.0f);
    { VSmartPtr<VisContextCamera_cl> spHolder = pCamera; }
    // The smart pointer in the block above has given up its reference by now, so using pCamera
    // here also checks that the camera survives its last outside holder.
    pCamera->SetPosition(VisVector_cl(0, -500, 100));
    EXPECT_EQ(VisCamera_cl::GetMainCamera()->GetPosition(), VisVector_cl(0, -500, 100));
    // The camera is shared by the whole process, so the position set above would otherwise carry
    // over into later tests.
    pCamera->SetPosition(VisVector_cl());
}

TEST(VisDebugDrawingTest, EntityBoundingBoxOnlyWhenOneIsSet) {
    VisBaseEntity_cl* pEntity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    VisBoundingBox_cl box;
    EXPECT_FALSE(VisPhysics_cl::GetEntityBoundingBox(pEntity, box));
    EXPECT_FALSE(VisPhysics_cl::GetEntityBoundingBox(nullptr, box));
    pEntity->SetCustomBoundingBox(VisBoundingBox_cl(VisVector_cl(-10, -10, 0), VisVector_cl(10, 10, 180)));
    ASSERT_TRUE(VisPhysics_cl::GetEntityBoundingBox(pEntity, box));
    // The centre is the midpoint of the corners: x and y are (-10 + 10) / 2 = 0 and z is (0 + 180)
    // / 2 = 90.
    EXPECT_EQ(box.GetCenter(), VisVector_cl(0, 0, 90));
    // The box is found without a physics object: setting and querying it must not create one.
    EXPECT_EQ(pEntity->GetPhysicsObject(), nullptr);
    ClearScene();
}
