/*
 * Runs a table of post-processing setups through the global manager and checks which render
 * context QL reports for the scene and for bloom. A case installs an effect, or none, and then
 * compares both results by pointer with the context the table names. The manager outlives the
 * test, so the effect is taken out again at the end.
 */
#include "game/core/RenderContextUtils.h"

#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/engineplugin/VPostProcessingManager.h>

#include <gtest/gtest.h>

namespace {

TEST(RenderContextUtilsTest, SceneAndBloomContextsFollowTheCurrentEffect) {
    enum class Context { Main, Bloom, None };
    struct Case {
        const char* szName;
        bool bEffect;
        bool bActivated;
        bool bBloom;
        Context scene;
        Context bloom;
    };
    // The scene moves to the bloom context only when the effect is activated and has a bloom. The
    // bloom context needs just the bloom: in "effect not activated" the scene stays on Main while
    // bloom is still reported.
    const Case cases[] = {
        {"no effect", false, false, false, Context::Main, Context::None},
        {"effect not activated", true, false, true, Context::Main, Context::Bloom},
        {"effect activated", true, true, true, Context::Bloom, Context::Bloom},
        {"activated without bloom", true, true, false, Context::Main, Context::None},
        {"neither activated nor bloom", true, false, false, Context::Main, Context::None},
    };
    VPostProcessingManager& manager = VPostProcessingManager::GlobalManager();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.szName);
        VSmartPtr<VPostProcessingHDRBloom> spBloom = new VPostProcessingHDRBloom();
        VSmartPtr<VPostProcessingEffect> spEffect = new VPostProcessingEffect();
        spEffect->SetActivated(testCase.bActivated);
        if (testCase.bBloom)
            spEffect->SetHDRBloom(spBloom);
        manager.SetPostProcessingEffect(testCase.bEffect ? spEffect.GetPtr() : nullptr);

        // Turns the symbolic expectation into a pointer. It has to be built inside the loop
        // because the bloom, and so its context, is new for each case.
        auto expected = [&](Context context) -> VisRenderContext_cl* {
            switch (context) {
            case Context::Main:
                return VisRenderContext_cl::GetMainRenderContext();
            case Context::Bloom:
                return spBloom->GetMainRenderContext();
            case Context::None:
                break;
            }
            return nullptr;
        };
        EXPECT_EQ(QL::GetSceneRenderContext(), expected(testCase.scene));
        EXPECT_EQ(QL::GetBloomRenderContext(), expected(testCase.bloom));
    }
    manager.SetPostProcessingEffect(nullptr);
    // Guards the table itself: if a bloom shared the main context, the Main and Bloom expectations
    // could not be told apart.
    EXPECT_NE(VPostProcessingHDRBloom().GetMainRenderContext(), VisRenderContext_cl::GetMainRenderContext());
}

} // namespace
