/*
 * Places entities around a fixed main camera, renders frames through the null renderer and asks
 * the entities whether the last frame saw them. Visibility is decided during RenderFrame and
 * stored, so moving an entity or changing a mask has no effect on the answer until another frame
 * is rendered. The remaining tests cover the world bounding box, the light mask and debug cubes.
 * Camera, main context, entities and models are global, which is why the fixture saves the field
 * of view and cleans up after itself.
 */
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisVisibilityPass_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include "platform/core/animation/AnimationTestSupport.h"
#include "platform/core/animation/GltfTestBuilder.h"

#include <gtest/gtest.h>

namespace {

using tltest::GltfTestBuilder;
using tltest::ScopedDataDirectory;

// A camera at the origin looking along +x with a 90-degree field of view, and a model of about one metre.
class VisVisibilityPassTest : public ::testing::Test {
protected:
    // Writes the model that Entity loads by default. The field of view is read before it is
    // overwritten, so that TearDown can restore it.
    void SetUp() override {
        GltfTestBuilder builder;
        builder.AddTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0}, {});
        m_data.Write("tri.model", builder.Glb());
        VisContextCamera_cl* camera = VisCamera_cl::GetMainCamera();
        camera->SetPosition(VisVector_cl(0, 0, 0));
        camera->SetRotationMatrix(VisMatrix3x3_cl());
        VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
        context->GetFOV(m_fovX, m_fovY);
        context->SetFOV(90.0f, 90.0f);
    }
    void TearDown() override {
        VisRenderContext_cl* context = VisRenderContext_cl::GetMainRenderContext();
        context->SetFOV(m_fovX, m_fovY);
        // One test narrows the mask of the shared main context, so all bits are switched on again.
        context->SetVisibleBitmask(0xFFFFFFFFu);
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            entity->Free();
        // Free is called while the entity list is being walked, and the removed entities are
        // disposed of here in one go. Models are unloaded last, after the entities that use them.
        Vision::Game.FreeRemovedEntities();
        VisModelManager_cl::GlobalManager().UnloadAll();
    }

    // Passing nullptr as the model gives an entity without a mesh, which is never visible and has
    // no valid bounding box.
    static VisBaseEntity_cl* Entity(const VisVector_cl& position, const char* model = "tri.model") {
        return Vision::Game.CreateEntity("VisBaseEntity_cl", position, model);
    }

    ScopedDataDirectory m_data;
    float m_fovX = 0.0f;
    float m_fovY = 0.0f;
};

TEST_F(VisVisibilityPassTest, EntitiesInsideTheViewVolumeWereVisibleInTheLastRenderedFrame) {
    struct Case {
        const char* name;
        VisVector_cl position;
        bool visible;
    };
    // With 90 degrees the view reaches as far sideways as it does ahead, so its edge at x = 500
    // lies at 500. A position of 2000 is well outside, while at 520 the origin is outside but part
    // of the model still reaches in. 40000 is past the far plane at 32000.
    const Case cases[] = {
        {"ahead", VisVector_cl(500, 0, 0), true},
        {"behind", VisVector_cl(-500, 0, 0), false},
        {"beside, outside the field of view", VisVector_cl(500, 2000, 0), false},
        {"above, outside the field of view", VisVector_cl(500, 0, 2000), false},
        {"straddling the field of view's edge", VisVector_cl(500, 520, 0), true},
        {"beyond the far clip plane", VisVector_cl(40000, 0, 0), false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        VisBaseEntity_cl* entity = Entity(testCase.position);
        ASSERT_NE(entity, nullptr);
        // A new entity has not been part of a frame yet, so it counts as not visible even straight
        // ahead of the camera.
        EXPECT_FALSE(entity->WasVisibleLastFrame());
        VisNullRenderer_cl::GetInstance().RenderFrame();
        EXPECT_EQ(entity->WasVisibleLastFrame(), testCase.visible);
        entity->Free();
    }
    float nearClip = 0.0f, farClip = 0.0f;
    VisRenderContext_cl::GetMainRenderContext()->GetClipPlanes(nearClip, farClip);
    EXPECT_FLOAT_EQ(nearClip, 5.0f);
    EXPECT_FLOAT_EQ(farClip, 32000.0f);
}

TEST_F(VisVisibilityPassTest, BitmaskModelAndFarClipDistanceDecideToo) {
    VisBaseEntity_cl* masked = Entity(VisVector_cl(500, 0, 0));
    // An entity shows when its mask shares a bit with the context's: 2 & 1 is 0 and hides it,
    // while 2 & 3 is 2 and shows it further down.
    masked->SetVisibleBitmask(2);
    VisBaseEntity_cl* withoutModel = Entity(VisVector_cl(500, 0, 0), nullptr);
    VisBaseEntity_cl* farAway = Entity(VisVector_cl(1500, 0, 0));
    // The camera sits at the origin, so x is the distance: 1500 is beyond the limit of 1000, and
    // 900 is within it.
    farAway->SetFarClipDistance(1000.0f);
    VisBaseEntity_cl* near = Entity(VisVector_cl(900, 0, 0));
    near->SetFarClipDistance(1000.0f);

    VisRenderContext_cl::GetMainRenderContext()->SetVisibleBitmask(1);
    VisNullRenderer_cl::GetInstance().RenderFrame();
    EXPECT_FALSE(masked->WasVisibleLastFrame());
    EXPECT_FALSE(withoutModel->WasVisibleLastFrame());
    EXPECT_FALSE(farAway->WasVisibleLastFrame());
    EXPECT_TRUE(near->WasVisibleLastFrame());

    VisRenderContext_cl::GetMainRenderContext()->SetVisibleBitmask(3);
    VisNullRenderer_cl::GetInstance().RenderFrame();
    EXPECT_TRUE(masked->WasVisibleLastFrame());

    // The result stays the last rendered frame's until the next one.
    masked->SetPosition(VisVector_cl(-500, 0, 0));
    EXPECT_TRUE(masked->WasVisibleLastFrame());
    VisNullRenderer_cl::GetInstance().RenderFrame();
    EXPECT_FALSE(masked->WasVisibleLastFrame());
}

TEST_F(VisVisibilityPassTest, TheWorldBoundingBoxIsTheModelsScaledTurnedAndMoved) {
    VisBaseEntity_cl* entity = Entity(VisVector_cl(100, 200, 300));
    // The mesh's own box stays in model space, so it can serve as the base for the expected values
    // after the entity is scaled and turned.
    const VisBoundingBox_cl& local = entity->GetMesh()->GetBoundingBox();
    ASSERT_TRUE(local.IsValid());
    entity->SetScaling(VisVector_cl(2, 2, 2));
    entity->SetOrientation(90.0f, 0.0f, 0.0f);
    const VisBoundingBox_cl world = entity->GetWorldBoundingBox();
    // Turned by 90 degrees about z: x takes -y, y takes x.
    EXPECT_NEAR(world.m_vMin.x, 100 - 2 * local.m_vMax.y, 1e-3);
    // World x is 100 - 2 * y, so the ends swap. If local y ran from 0 to 50, the largest y would
    // give the minimum of 0 and the smallest the maximum of 100.
    EXPECT_NEAR(world.m_vMax.x, 100 - 2 * local.m_vMin.y, 1e-3);
    // World y is 200 + 2 * x without a change of sign, so minimum and maximum keep their places.
    // The turn leaves z alone.
    EXPECT_NEAR(world.m_vMin.y, 200 + 2 * local.m_vMin.x, 1e-3);
    EXPECT_NEAR(world.m_vMax.y, 200 + 2 * local.m_vMax.x, 1e-3);
    EXPECT_NEAR(world.m_vMin.z, 300 + 2 * local.m_vMin.z, 1e-3);
    EXPECT_NEAR(world.m_vMax.z, 300 + 2 * local.m_vMax.z, 1e-3);

    EXPECT_FALSE(Entity(VisVector_cl(0, 0, 0), nullptr)->GetWorldBoundingBox().IsValid());
}

TEST_F(VisVisibilityPassTest, LightInfluenceMaskAndDebugCubes) {
    VisBaseEntity_cl* entity = Entity(VisVector_cl(0, 0, 0));
    EXPECT_EQ(entity->GetLightInfluenceBitMask(), 0xFFFFFFFFu);
    entity->SetLightInfluenceBitMask(5);
    EXPECT_EQ(entity->GetLightInfluenceBitMask(), 5u);

    // This frame takes up whatever was drawn earlier. The cube is then requested between frames
    // and must appear in the next one.
    VisNullRenderer_cl::GetInstance().RenderFrame();
    Vision::Game.DrawCube(VisVector_cl(1, 2, 3), 12.0f, VColorRef(255, 255, 255));
    VisNullRenderer_cl::GetInstance().RenderFrame();
    const VisDrawList_cl::Item3D* cube = nullptr;
    for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D())
        if (item.m_kind == "cube")
            cube = &item;
    ASSERT_NE(cube, nullptr);
    EXPECT_TRUE(cube->m_position == VisVector_cl(1, 2, 3));
    EXPECT_FLOAT_EQ(cube->m_fSize, 12.0f);
    EXPECT_EQ(cube->m_color, VColorRef(255, 255, 255));
}

} // namespace
