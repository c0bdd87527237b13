#include <platform/engineplugin/VisionEnginePlugin_cl.h>

#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/engineplugin/IVScriptManager.h>
#include <platform/engineplugin/VPostProcessingManager.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class VisionEnginePluginTest : public testing::Test {
protected:
    void TearDown() override {
        unsetenv("TL_FAIL_PLUGIN_LOAD");
        Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin");
    }
};

TEST_F(VisionEnginePluginTest, LoadOpensScriptingAndPostProcessingAndUnloadClosesThem) {
    VPostProcessingManager& postProcessing = VPostProcessingManager::GlobalManager();
    EXPECT_EQ(Vision::GetScriptManager(), nullptr);
    EXPECT_FALSE(postProcessing.IsInitialized());

    ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
    EXPECT_EQ(Vision::GetPlugins().GetLoadedEnginePlugin("VisionEnginePlugin"), GetEnginePlugin_VisionEnginePlugin());
    EXPECT_STREQ(GetEnginePlugin_VisionEnginePlugin()->GetPluginName(), "VisionEnginePlugin");
    ASSERT_NE(Vision::GetScriptManager(), nullptr);
    EXPECT_NE(Vision::GetScriptManager()->GetMasterState(), nullptr);
    EXPECT_TRUE(postProcessing.IsInitialized());
    EXPECT_EQ(postProcessing.GetPostProcessingEffect(), nullptr);

    VSmartPtr<VPostProcessingEffect> spEffect = new VPostProcessingEffect();
    postProcessing.SetPostProcessingEffect(spEffect);
    EXPECT_EQ(postProcessing.GetPostProcessingEffect(), spEffect.GetPtr());
    EXPECT_EQ(spEffect->GetRefCount(), 2);

    EXPECT_TRUE(Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin"));
    EXPECT_EQ(Vision::GetScriptManager(), nullptr);
    EXPECT_FALSE(postProcessing.IsInitialized());
    EXPECT_EQ(postProcessing.GetPostProcessingEffect(), nullptr);
    EXPECT_EQ(spEffect->GetRefCount(), 1);
}

TEST_F(VisionEnginePluginTest, FailedLoadLeavesNoScriptManager) {
    setenv("TL_FAIL_PLUGIN_LOAD", "VisionEnginePlugin", 1);
    EXPECT_FALSE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
    EXPECT_EQ(Vision::GetScriptManager(), nullptr);
}

TEST_F(VisionEnginePluginTest, ErrorCallbacksOutliveThePlugin) {
    struct Handler : IVisCallbackHandler_cl {
        void OnHandleCallback(IVisCallbackDataObject_cl*) override {}
    } handler;
    IVScriptManager::OnError.RegisterCallback(&handler);
    IVScriptManager::OnDebugEvent.RegisterCallback(&handler);
    ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
    EXPECT_TRUE(Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin"));
    EXPECT_TRUE(IVScriptManager::OnError.IsRegistered(&handler));
    EXPECT_TRUE(IVScriptManager::OnDebugEvent.IsRegistered(&handler));
    IVScriptManager::OnError.DeregisterCallback(&handler);
    IVScriptManager::OnDebugEvent.DeregisterCallback(&handler);
}

} // namespace
