/*
 * Switches QL::ShadowManager through its modes and checks the traces each one leaves: blob
 * components on entities for 1, renderer flags for 2 and a shadow context for 3 and 4, with 0
 * clearing up. The first GetInstance call creates the manager, and its settings land in renderer
 * statics and plugin managers. The fixture therefore starts the engine plugin before a test and
 * destroys the manager before the plugin is shut down.
 */
#include "settings/config/ShadowManager.h"

#include "game/entities/GameEntity.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
#include <platform/engineplugin/VBlobShadow.h>
#include <platform/engineplugin/VBlobShadowManager.h>
#include <platform/engineplugin/VShadowContext.h>
#include <platform/engineplugin/VisionEnginePlugin_cl.h>

#include <gtest/gtest.h>

using QL::ShadowManager;

namespace {

// Attaching a second blob shadow does not replace the first, so the components are counted by
// their dynamic type; dynamic_cast gives null for other kinds, which adds 0.
int BlobShadowsOf(const VisBaseEntity_cl* entity) {
    int count = 0;
    for (int i = 0; i < entity->Components().Count(); ++i)
        count += dynamic_cast<const VBlobShadow*>(entity->Components().GetAt(i)) ? 1 : 0;
    return count;
}

class ShadowManagerTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        VisionEnginePlugin_cl::GetInstance().InitEnginePlugin();
    }
    // Undoes SetUp in reverse. The manager takes the blob-shadow manager down with it, so it must
    // end while the plugin is still initialised. The fake-shadow flag is static and would
    // otherwise reach the next test.
    void TearDown() override {
        ShadowManager::DestroyInstance();
        VisionEnginePlugin_cl::GetInstance().DeInitEnginePlugin();
        VisRenderer_cl::SetUseFakeShadows(false);
        EntityTest::TearDown();
    }
};

TEST_F(ShadowManagerTest, ConstructionResetsAndSetsTheFakeShadowDirectionAndColour) {
    // Switched on first, so that finding it off shows the constructor's reset and not merely an
    // untouched default.
    VisRenderer_cl::SetUseFakeShadows(true);
    ShadowManager* shadows = ShadowManager::GetInstance();
    EXPECT_EQ(shadows->GetShadowMode(), 0);
    EXPECT_FALSE(VisRenderer_cl::GetUseFakeShadows());
    EXPECT_EQ(VisRenderer_cl::GetFakeShadowDirection(), VisVector_cl(35.0f, -35.0f, 80.0f));
    const VColorRef colour = VisRenderer_cl::GetFakeShadowColor();
    EXPECT_EQ(colour.r, 210);
    EXPECT_EQ(colour.g, 210);
    EXPECT_EQ(colour.b, 210);
    EXPECT_EQ(colour.a, 218);
    EXPECT_EQ(shadows->GetShadowColor().w, 1.0f);
    EXPECT_EQ(shadows->GetShadowColor().x, 0.3f);
}

TEST_F(ShadowManagerTest, BlobShadowsTwiceLeaveTwoComponentsAndRecordTheSecond) {
    QL::GameEntity* player = CreateEntity("player1", EntityBlueprint().c_str());
    QL::GameEntity* other = CreateEntity("other", EntityBlueprint().c_str());
    ASSERT_NE(player, nullptr);
    ASSERT_NE(other, nullptr);
    // The tag is what singles this entity out: the other one has a bounding box too but gets no
    // blob shadow.
    player->AddTag("Player");
    player->SetCustomBoundingBox(VisBoundingBox_cl(VisVector_cl(-0.5f, -0.3f, 0.0f), VisVector_cl(0.5f, 1.7f, 2.0f)));
    other->SetCustomBoundingBox(VisBoundingBox_cl(VisVector_cl(-1, -1, -1), VisVector_cl(1, 1, 1)));

    ShadowManager* shadows = ShadowManager::GetInstance();
    shadows->SetShadowMode(1, 2550.0f, 5000.0f);
    // The repeated call attaches another component, while the record is keyed by entity and keeps
    // one entry. That entry must be the newest, hence the last component index.
    shadows->SetShadowMode(1, 2550.0f, 5000.0f);
    EXPECT_EQ(BlobShadowsOf(player), 2);
    EXPECT_EQ(BlobShadowsOf(other), 0);
    ASSERT_EQ(shadows->GetBlobShadows().size(), 1u);
    const VBlobShadow* recorded = shadows->GetBlobShadows().at(player);
    EXPECT_EQ(player->Components().IndexOf(recorded), player->Components().Count() - 1);
    EXPECT_NEAR(recorded->GetRadius(), 0.66f, 1e-5f);
    EXPECT_EQ(recorded->GetHeight(), 10.0f);
    EXPECT_EQ(recorded->GetColor().a, 220);
    EXPECT_FALSE(recorded->IsSerializable());

    // Both components are drawn, although the manager's record knows just one of them.
    VisNullRenderer_cl::GetInstance().RenderFrame();
    int listed = 0;
    for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D())
        if (item.m_kind == "blobshadow") {
            ++listed;
            EXPECT_EQ(item.m_pEntity, player);
        }
    EXPECT_EQ(listed, 2);

    // Its end takes the blob-shadow manager down.
    ShadowManager::DestroyInstance();
    EXPECT_FALSE(VBlobShadowManager::GlobalManager().IsSetUp());
}

TEST_F(ShadowManagerTest, TheRendererAndShadowMapModesTakeTheirSettings) {
    ShadowManager* shadows = ShadowManager::GetInstance();
    shadows->SetShadowMode(2, 2550.0f, 5000.0f);
    EXPECT_TRUE(VisRenderer_cl::GetUseFakeShadows());
    // The distance is independent of the radius of 2550 passed in; mode 2 restricts receivers to
    // static geometry.
    EXPECT_EQ(VisRenderer_cl::GetMaxShadowDistance(), 1000000.0f);
    bool entities = false, statics = false;
    VisRenderer_cl::GetShadowReceivers(entities, statics);
    EXPECT_FALSE(entities);
    EXPECT_TRUE(statics);

    // Leaving mode 2 must switch its flag off again. The arguments differ from the earlier ones to
    // show where they go: 2000 becomes the radius and 4000 the height of the light, while the
    // render range remains 2550.
    shadows->SetShadowMode(3, 2000.0f, 4000.0f);
    EXPECT_FALSE(VisRenderer_cl::GetUseFakeShadows());
    VShadowContext* context = shadows->GetShadowContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(VShadowContext::GetActiveContext(), context);
    EXPECT_EQ(context->GetShadowRadius(), 2000.0f);
    EXPECT_EQ(context->GetLightSource(), VisVector_cl(1.0f, 1.0f, 4000.0f));
    EXPECT_EQ(context->GetRenderRange(), 2550.0f);
    EXPECT_EQ(context->GetOffset(), 15.0f);
    EXPECT_FALSE(context->IsLightRelative());
    EXPECT_EQ(context->GetMapSize(), 1024);
    EXPECT_EQ(context->GetShaderLibrary(), "shaders\\Shadow.ShaderLib");
    VisNullRenderer_cl::GetInstance().RenderFrame();
    EXPECT_EQ(VisNullRenderer_cl::GetInstance().GetLastFrameRecord().m_pShadowContext, context);

    shadows->SetShadowMode(4, 2000.0f, 4000.0f);
    // Fetched again, since the pointer taken in mode 3 need not be valid after the switch.
    ASSERT_NE(shadows->GetShadowContext(), nullptr);
    EXPECT_EQ(shadows->GetShadowContext()->m_iBlurPasses, 1);

    shadows->SetShadowMode(0, 2550.0f, 5000.0f);
    EXPECT_EQ(shadows->GetShadowContext(), nullptr);
    EXPECT_EQ(VShadowContext::GetActiveContext(), nullptr);
    // Both variables are overwritten by each query, so the values left from mode 2 do not matter.
    VisRenderer_cl::GetShadowCasters(entities, statics);
    EXPECT_FALSE(entities || statics);
    VisRenderer_cl::GetShadowReceivers(entities, statics);
    EXPECT_FALSE(entities || statics);
}

} // namespace
