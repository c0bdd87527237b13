/*
 * Drives the effects manager through a null renderer and reads the results back from the engine's
 * global managers. One path moves the current post-processing effect into the manager's own
 * keeping and back. The other switches two volumetric cones, their detail level and a three-part
 * static mesh against each other. All of this state is process-wide, so the fixture builds the
 * scene files and starts the plugin for each test, then undoes it all afterwards.
 */
#include "settings/config/EffectsManager.h"

#include "platform/core/animation/AnimationTestSupport.h"
#include "platform/core/animation/GltfTestBuilder.h"

#include <gtest/gtest.h>

#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/engineplugin/VPostProcessingManager.h>
#include <platform/engineplugin/VisionEnginePlugin_cl.h>
#include <platform/engineplugin/VolumetricConeManager_cl.h>

#include <string>
#include <vector>

using QL::EffectsManager;

namespace {

// The mesh id is what SetLightConeMesh(7, 5) must arrive at: 5 in the upper 32 bits and 7 in the
// lower. The left cone leaves out angle, length and colour, and the load must still log nothing.
const char* const kConeScene = R"(<?xml version="1.0" encoding="iso-8859-15"?>
<scene version="1">
  <static key="conemesh" id="0x500000007" model="cones.model" position="0 0 0"/>
  <lightcone key="left" position="-1000 0 1150"/>
  <lightcone key="right" position="1000 0 1150" angle="20" length="900" color="255 200 100"/>
</scene>
)";

class EffectsManagerTest : public testing::Test {
protected:
    void SetUp() override {
        tltest::GltfTestBuilder builder;
        // Each triangle added becomes a submesh of its own, which is why Submeshes() is expected
        // to hold three values.
        for (int i = 0; i < 3; ++i)
            builder.AddTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0}, {});
        m_data.Write("cones.model", builder.Glb());
        m_data.Write("cones.vscene", kConeScene);
        VisionEnginePlugin_cl::GetInstance().InitEnginePlugin();
        VPostProcessingManager::GlobalManager().SetPostProcessingEffect(nullptr);
    }
    // Takes down users before what they use: the effects manager with any kept effect, the world,
    // the plugin, and then the models. The last test has already destroyed the manager and
    // deinitialised the plugin, so both calls must tolerate being repeated.
    void TearDown() override {
        EffectsManager::DestroyInstance();
        Vision::LoadWorld(nullptr);
        VPostProcessingManager::GlobalManager().SetPostProcessingEffect(nullptr);
        VisionEnginePlugin_cl::GetInstance().DeInitEnginePlugin();
        VisModelManager_cl::GlobalManager().UnloadAll();
        // ShowVolumetricLightCones(3) leaves 3 in this static, and a later test would inherit it.
        VolumetricCone_cl::g_globalDetail = 2;
    }

    // Gives one flag per cone, in list order. A cone counts as on only if both it and its
    // visibility object are on, so false means that at least one of the two is off.
    static std::vector<bool> Cones() {
        std::vector<bool> on;
        const VolumetricConeManager_cl::ConeList& cones = VolumetricConeManager_cl::GlobalManager().Instances;
        for (int i = 0; i < cones.Count(); ++i)
            on.push_back(cones.GetAt(i)->IsEnabled() && cones.GetAt(i)->GetVisibilityObject()->IsActive());
        return on;
    }

    // A missing mesh gives an empty vector, which differs from {0, 0, 0} and so cannot pass for a
    // hidden mesh.
    static std::vector<int> Submeshes() {
        std::vector<int> values;
        VisStaticMeshInstance_cl* mesh = Vision::World.FindStaticMeshInstance(0x500000007ull);
        for (int i = 0; mesh && i < mesh->GetSubmeshInstanceCount(); ++i)
            values.push_back(mesh->GetSubmeshInstance(i)->GetVisibility());
        return values;
    }

    // Reads the draw list of the last rendered frame, so RenderFrame must come after the change
    // under test.
    static int DrawnItems(const char* kind) {
        int count = 0;
        for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D())
            count += item.m_kind == kind ? 1 : 0;
        return count;
    }

    // Outlives TearDown as a member, so the files are still there while the world is unloaded.
    tltest::ScopedDataDirectory m_data;
};

TEST_F(EffectsManagerTest, SwitchingOffKeepsTheEffectAndSwitchingOnSetsItAgain) {
    EffectsManager* effects = EffectsManager::GetInstance();
    VPostProcessingManager& manager = VPostProcessingManager::GlobalManager();
    // On first, with no effect ever active: the flag stays false.
    effects->EnablePostProcessing(true);
    EXPECT_FALSE(effects->IsPostProcessingEnabled());

    VSmartPtr<VPostProcessingEffect> effect = new VPostProcessingEffect();
    manager.SetPostProcessingEffect(effect);
    effects->EnablePostProcessing(false);
    EXPECT_EQ(manager.GetPostProcessingEffect(), nullptr);
    EXPECT_FALSE(effects->IsPostProcessingEnabled());
    // Off again: no current effect, only the flag; the kept one stays.
    effects->EnablePostProcessing(false);
    // If the second call had taken the current effect again, null would have replaced the kept one
    // and the next switch-on would have nothing to set.
    EXPECT_EQ(effects->GetKeptEffect(), effect.GetPtr());
    effects->EnablePostProcessing(true);
    EXPECT_EQ(manager.GetPostProcessingEffect(), effect.GetPtr());
    EXPECT_TRUE(effects->IsPostProcessingEnabled());
}

TEST_F(EffectsManagerTest, TheConeCallsSwitchConesDetailAndTheLightConeMesh) {
    // Cleared so that the check after loading sees only lines from this load.
    Vision::EngineLog.Clear();
    ASSERT_TRUE(Vision::LoadWorld("cones.vscene"));
    EXPECT_TRUE(Vision::EngineLog.GetLines().empty());
    ASSERT_EQ(Submeshes(), (std::vector<int>{1, 1, 1}));
    ASSERT_EQ(Cones(), (std::vector<bool>{true, true}));
    EffectsManager* effects = EffectsManager::GetInstance();
    effects->SetLightConeMesh(7, 5);
    EXPECT_EQ(effects->GetLightConeMesh(), 0x500000007ull);

    effects->HideLightCones();
    EXPECT_EQ(Cones(), (std::vector<bool>{false, false}));
    EXPECT_EQ(Submeshes(), (std::vector<int>{0, 0, 0}));
    VisNullRenderer_cl::GetInstance().RenderFrame();
    EXPECT_EQ(DrawnItems("static"), 0);
    EXPECT_EQ(DrawnItems("lightcone"), 0);

    effects->ShowStaticLightCones();
    EXPECT_EQ(Cones(), (std::vector<bool>{false, false}));
    EXPECT_EQ(Submeshes(), (std::vector<int>{1, 1, 1}));
    VisNullRenderer_cl::GetInstance().RenderFrame();
    // One static item is drawn per submesh, so the single mesh gives 3.
    EXPECT_EQ(DrawnItems("static"), 3);

    effects->ShowVolumetricLightCones(3);
    EXPECT_EQ(Cones(), (std::vector<bool>{true, true}));
    EXPECT_EQ(VolumetricCone_cl::g_globalDetail, 3);
    EXPECT_EQ(Submeshes(), (std::vector<int>{0, 0, 0}));
    VisNullRenderer_cl::GetInstance().RenderFrame();
    EXPECT_EQ(DrawnItems("lightcone"), 2);

    // An unknown mesh id changes only the cones.
    effects->SetLightConeMesh(1, 0);
    // No mesh has id 1, so the cones go off while the former mesh stays at the 0 left by the
    // previous call. Values of 1 here would mean the old id was still in use.
    effects->ShowStaticLightCones();
    EXPECT_EQ(Cones(), (std::vector<bool>{false, false}));
    EXPECT_EQ(Submeshes(), (std::vector<int>{0, 0, 0}));

    // Emptying the world removes the cones.
    Vision::LoadWorld(nullptr);
    EXPECT_EQ(VolumetricConeManager_cl::GlobalManager().Instances.Count(), 0);
}

TEST_F(EffectsManagerTest, AKeptEffectIsReleasedCleanlyAfterThePluginIsGone) {
    VSmartPtr<VPostProcessingEffect> effect = new VPostProcessingEffect();
    VPostProcessingManager::GlobalManager().SetPostProcessingEffect(effect);
    EffectsManager::GetInstance()->EnablePostProcessing(false);
    // Drops the test's own reference, so the manager holds the last one and DestroyInstance frees
    // the effect with the plugin already down.
    effect = nullptr;
    VisionEnginePlugin_cl::GetInstance().DeInitEnginePlugin();
    EXPECT_FALSE(VPostProcessingManager::GlobalManager().IsInitialized());
    ASSERT_NE(EffectsManager::GetInstance()->GetKeptEffect(), nullptr);
    EXPECT_EQ(EffectsManager::GetInstance()->GetKeptEffect()->GetRefCount(), 1);
    EffectsManager::DestroyInstance();
}

} // namespace
