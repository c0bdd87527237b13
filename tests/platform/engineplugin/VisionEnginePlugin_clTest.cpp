/*
 * Tests what loading and unloading the engine plugin switches on and off: the global script
 * manager, the post-processing manager and the shadow map data recorded for each frame. The tests
 * use the process-wide plugin manager and load the plugin themselves, so each relies on starting
 * with it unloaded. The shadow test renders through the null renderer and reads the frame record
 * instead of pixels. Callback lists for script errors and debug events are outside the plugin's
 * lifetime.
 */
#include <platform/engineplugin/VisionEnginePlugin_cl.h>

#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/engineplugin/IVScriptManager.h>
#include <platform/engineplugin/VDepthShadowContext.h>
#include <platform/engineplugin/VPostProcessingManager.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class VisionEnginePluginTest : public testing::Test {
protected:
    // Runs after every test, even one that stopped at a failed assertion, because the environment
    // variable and the loaded plugin would otherwise carry over into the next test. The unload
    // result is ignored, since some tests end with the plugin already unloaded.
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
    // One reference is the local pointer and the other belongs to the manager, which must give it
    // up on unload for the count of 1 checked below.
    EXPECT_EQ(spEffect->GetRefCount(), 2);

    EXPECT_TRUE(Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin"));
    EXPECT_EQ(Vision::GetScriptManager(), nullptr);
    EXPECT_FALSE(postProcessing.IsInitialized());
    EXPECT_EQ(postProcessing.GetPostProcessingEffect(), nullptr);
    EXPECT_EQ(spEffect->GetRefCount(), 1);
}

// What the GL renderer draws the shadow map from, recorded at the effects hook.
TEST_F(VisionEnginePluginTest, EachFrameRecordsTheActiveShadowMapContextsMap) {
    ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    VSmartPtr<VShadowContext> spContext =
        new VDepthShadowContext(VisRenderContext_cl::GetMainRenderContext(), 512, VisVector_cl(0.3f, 0.4f, 0.5f),
                                "shaders\\Shadow.ShaderLib", false, false, false);
    spContext->SetShadowCenter(VisVector_cl(100, 0, 0), 800.0f);
    spContext->SetLightSource(VisVector_cl(0, 0, 1000));
    spContext->SetRenderRange(2000.0f);
    spContext->SetLightRelative(true);
    renderer.RenderFrame();
    // Creating and setting up the context is not enough; the frame record shows a shadow map only
    // between SetActivate(true) and SetActivate(false).
    EXPECT_FALSE(renderer.GetLastFrameRecord().m_shadowMap.m_bActive) << "not activated yet";
    spContext->SetActivate(true);
    renderer.RenderFrame();
    // Copied by value, so the frames rendered next cannot change what is compared at the end.
    const VisNullRenderer_cl::FrameRecord::ShadowMap relative = renderer.GetLastFrameRecord().m_shadowMap;
    spContext->SetLightRelative(false);
    renderer.RenderFrame();
    const VisNullRenderer_cl::FrameRecord::ShadowMap absolute = renderer.GetLastFrameRecord().m_shadowMap;
    spContext->SetActivate(false);
    renderer.RenderFrame();
    EXPECT_FALSE(renderer.GetLastFrameRecord().m_shadowMap.m_bActive);

    EXPECT_TRUE(relative.m_bActive);
    // A relative light is an offset from the shadow center: (100, 0, 0) plus (0, 0, 1000) gives
    // (100, 0, 1000). With the relative setting off, the same light source is taken as it stands,
    // (0, 0, 1000).
    EXPECT_EQ(relative.m_lightPosition, VisVector_cl(100, 0, 1000));
    EXPECT_EQ(absolute.m_lightPosition, VisVector_cl(0, 0, 1000));
    EXPECT_EQ(relative.m_center, VisVector_cl(100, 0, 0));
    EXPECT_EQ(relative.m_fRadius, 800.0f);
    EXPECT_EQ(relative.m_fRenderRange, 2000.0f);
    EXPECT_EQ(relative.m_iMapSize, 512);
    // The color is the one given to the constructor, checked here by its middle component.
    EXPECT_FLOAT_EQ(relative.m_color.y, 0.4f);
}

TEST_F(VisionEnginePluginTest, FailedLoadLeavesNoScriptManager) {
    // The variable names the plugin whose load is to fail, and must be set before the load call.
    // TearDown removes it again.
    setenv("TL_FAIL_PLUGIN_LOAD", "VisionEnginePlugin", 1);
    EXPECT_FALSE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
    EXPECT_EQ(Vision::GetScriptManager(), nullptr);
}

TEST_F(VisionEnginePluginTest, ErrorCallbacksOutliveThePlugin) {
    struct Handler : IVisCallbackHandler_cl {
        void OnHandleCallback(IVisCallbackDataObject_cl*) override {}
    } handler;
    // Registered before the plugin is loaded, so the checks after the unload show that neither
    // step empties the callback lists.
    IVScriptManager::OnError.RegisterCallback(&handler);
    IVScriptManager::OnDebugEvent.RegisterCallback(&handler);
    ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
    EXPECT_TRUE(Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin"));
    EXPECT_TRUE(IVScriptManager::OnError.IsRegistered(&handler));
    EXPECT_TRUE(IVScriptManager::OnDebugEvent.IsRegistered(&handler));
    // The handler is a local object while the callback lists live on, so it has to be taken out
    // before it goes out of scope.
    IVScriptManager::OnError.DeregisterCallback(&handler);
    IVScriptManager::OnDebugEvent.DeregisterCallback(&handler);
}

} // namespace
