/*
 * Exercises the main camera: placing it directly, tying it to an entity, and what the null
 * renderer records of it when a frame is rendered. An attached camera is brought up to date by
 * rendering, not by moving the entity, so the tests render a frame before looking at its new
 * place. Camera and main render context outlive a test, so the fixture resets both and clears the
 * scene.
 */
#include "platform/core/EntityTestSupport.h"

#include <platform/core/math/VisMath_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>

#include <gtest/gtest.h>

namespace {

class VisContextCameraTest : public testing::Test {
protected:
    void TearDown() override {
        VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
        pCamera->Set(VisMatrix3x3_cl(), VisVector_cl());
        // These are the angles the field-of-view test expects to find when it starts.
        VisRenderContext_cl::GetMainRenderContext()->SetFOV(90.0f, 0.0f);
        ClearScene();
    }
};

TEST_F(VisContextCameraTest, SetPlacesAndTurnsAtOnce) {
    VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
    const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(VisVector_cl(90, 0, 0));
    pCamera->Set(rotation, VisVector_cl(1, 2, 3));
    EXPECT_EQ(pCamera->GetPosition(), VisVector_cl(1, 2, 3));
    EXPECT_TRUE(pCamera->GetRotationMatrix().IsEqual(rotation, 1e-6f));
    // A first angle of 90 turns the view from +x to +y. The comparison allows a small error
    // because the rotation is computed in floating point.
    EXPECT_TRUE(pCamera->GetDirection().IsEqual(VisVector_cl(0, 1, 0), 1e-6f));
    EXPECT_EQ(&Vision::Camera, pCamera);
}

TEST_F(VisContextCameraTest, AnAttachedCameraFollowsEveryRenderedFrameUntilDetached) {
    VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    VisBaseEntity_cl* pEntity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(10, 0, 0));
    pCamera->AttachToEntity(pEntity, VisVector_cl(5, 0, 0));
    EXPECT_EQ(pCamera->GetAttachedEntity(), pEntity);
    // Attaching moves the camera at once, without a frame: 10 plus the offset 5 gives 15.
    EXPECT_EQ(pCamera->GetPosition(), VisVector_cl(15, 0, 0));

    pEntity->SetPosition(VisVector_cl(0, 100, 0));
    pEntity->SetOrientation(90, 0, 0);
    renderer.RenderFrame();
    // The offset turns with the entity: (5,0,0) turned by 90 becomes (0,5,0), and added to
    // (0,100,0) gives (0,105,0).
    EXPECT_TRUE(pCamera->GetPosition().IsEqual(VisVector_cl(0, 105, 0), 1e-4f));
    EXPECT_TRUE(pCamera->GetDirection().IsEqual(VisVector_cl(0, 1, 0), 1e-6f));
    // The recorded view already has the new place, so the camera is moved before the view is
    // taken.
    EXPECT_TRUE(renderer.GetLastFrameView().m_position.IsEqual(VisVector_cl(0, 105, 0), 1e-4f));

    pCamera->DetachFromEntity();
    pEntity->SetPosition(VisVector_cl(0, 0, 0));
    renderer.RenderFrame();
    // A camera still attached would now be at (0,5,0); a detached one keeps its last place.
    EXPECT_TRUE(pCamera->GetPosition().IsEqual(VisVector_cl(0, 105, 0), 1e-4f));
}

TEST_F(VisContextCameraTest, AFreedEntityEndsTheAttachmentAndIsReleased) {
    VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
    VisBaseEntity_cl* pEntity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(10, 0, 0));
    pCamera->AttachToEntity(pEntity, VisVector_cl(), nullptr);
    pEntity->Free();
    // The attachment ends with Free itself, before the entity is released. From here on pEntity is
    // not used again.
    EXPECT_EQ(pCamera->GetAttachedEntity(), nullptr);
    VisNullRenderer_cl::GetInstance().RenderFrame();
    Vision::Game.FreeRemovedEntities();
    // Zero means that nothing, the camera included, still holds the entity back from release.
    EXPECT_EQ(Vision::Game.GetPendingReleaseCount(), 0);
    EXPECT_EQ(pCamera->GetPosition(), VisVector_cl(10, 0, 0));
}

TEST_F(VisContextCameraTest, VisibilityRequestsAreCounted) {
    VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
    // The counter belongs to the shared camera and may not start at 0, so the test compares the
    // difference.
    const unsigned int before = pCamera->GetReComputeVisibilityCount();
    pCamera->ReComputeVisibility();
    pCamera->ReComputeVisibility();
    EXPECT_EQ(pCamera->GetReComputeVisibilityCount(), before + 2);
}

TEST_F(VisContextCameraTest, TheRendererRecordsTheMainCameraAndTheMainContextFieldOfView) {
    VisRenderContext_cl* pMain = VisRenderContext_cl::GetMainRenderContext();
    // Both start at values other than those expected, so an output left unwritten fails the check.
    float fovX = 0.0f, fovY = -1.0f;
    pMain->GetFOV(fovX, fovY);
    EXPECT_FLOAT_EQ(fovX, 90.0f);
    EXPECT_FLOAT_EQ(fovY, 0.0f);
    pMain->SetFOV(45.0f, 0.0f);
    EXPECT_EQ(VisRenderContext_cl::GetCurrentContext(), pMain);

    VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
    pCamera->SetPosition(VisVector_cl(100, 250, 200));
    pCamera->SetDirection(VisVector_cl(0, -1, 0));
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    renderer.RenderFrame();
    const VisNullRenderer_cl::View& view = renderer.GetLastFrameView();
    EXPECT_EQ(view.m_position, VisVector_cl(100, 250, 200));
    // Column 0 of the rotation is the viewing direction, so it must match what SetDirection was
    // given.
    EXPECT_TRUE(view.m_rotation.GetColumn(0).IsEqual(VisVector_cl(0, -1, 0), 1e-6f));
    EXPECT_FLOAT_EQ(view.m_fFovX, 45.0f);
    // The vertical angle of 0 is recorded as set, with no value worked out from the horizontal
    // one.
    EXPECT_FLOAT_EQ(view.m_fFovY, 0.0f);
}

} // namespace
