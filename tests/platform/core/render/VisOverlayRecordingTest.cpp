/*
 * Renders frames through the null renderer and reads back what it recorded: 2D items, the lists of
 * separate render contexts, and the headless screen capture. Drawing code runs inside RenderFrame,
 * either from a callback on OnRenderHook or from a context's render loop, and the assertions then
 * read the finished lists. The renderer, context manager, texture manager and video settings are
 * shared by the whole process. Contexts, application and resolution set by a test are therefore
 * put back at its end.
 */
#include "support/TestEnvironment.h"

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/render/IVRender2DInterface.h>
#include <platform/core/render/VisFontResourceManager_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderContextManager_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisRenderLoopHelper_cl.h>
#include <platform/core/render/VisScreenMask_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs a function whenever OnRenderHook fires while the object lives. The scope of a local Hook
// thus decides which frames it draws into, and locals declared before it can be captured by
// reference because they are destroyed after it.
class Hook : public IVisCallbackHandler_cl {
public:
    explicit Hook(std::function<void()> draw) : m_draw(std::move(draw)) {
        Vision::GetCallbacks().OnRenderHook.RegisterCallback(this);
    }
    ~Hook() override { Vision::GetCallbacks().OnRenderHook.DeregisterCallback(this); }
    void OnHandleCallback(IVisCallbackDataObject_cl*) override { m_draw(); }

private:
    std::function<void()> m_draw;
};

// Issues one clear per call, so a context that uses this loop ends up with a single 2D item, and
// m_iCalls tells how often it was rendered.
class Loop : public IVisRenderLoop_cl {
public:
    void OnDoRenderLoop(void*) override {
        ++m_iCalls;
        VisRenderLoopHelper_cl::ClearScreen(0, VColorRef(0, 0, 0, 0), 1.0f, 0, 1);
    }
    int m_iCalls = 0;
};

// The reference points into the renderer, so callers finish with the items they took from it
// before they render again.
const VisDrawList_cl& Frame() { return VisNullRenderer_cl::GetInstance().GetLastFrameDrawList(); }

// Five drawing calls must give five items. The scissor calls add none of their own and show up
// only as the clip stored with the items drawn after them.
TEST(OverlayRecordingTest, QuadsLinesClearsAndTheClipStackAreRecordedInOrder) {
    VSmartPtr<VTextureObject> spTexture =
        Vision::TextureManager.Create2DTextureObject("overlay_tex", 1, 1, 1, VTextureLoader_R8G8B8A8);
    Hook hook([&] {
        IVRender2DInterface* pRI = VisRenderLoopHelper_cl::BeginOverlayRendering();
        VisRenderLoopHelper_cl::ClearScreen(0, VColorRef(1, 2, 3, 4), 0.5f, 7, 1);
        pRI->DrawSolidQuad(hkvVec2(1, 2), hkvVec2(3, 4), VColorRef(10, 20, 30, 40), VSimpleRenderState_t(2, 0x10));
        // The inner rectangle reaches past the outer one on purpose. Their overlap runs from 50 to
        // 100 in x and from 60 to 100 in y, which is the clip expected for the textured quad.
        const VRectanglef outer(0, 0, 100, 100), inner(50, 60, 200, 200);
        pRI->SetScissorRect(&outer);
        pRI->SetScissorRect(&inner);
        pRI->DrawTexturedQuad(hkvVec2(5, 6), hkvVec2(7, 8), spTexture, hkvVec2(0.25f, 0.5f), hkvVec2(0.75f, 1),
                              VColorRef(), VSimpleRenderState_t(1));
        // Null takes one rectangle off the stack instead of clearing it, so the line is still
        // clipped by the outer one. The second null empties the stack and leaves the last quad
        // unclipped.
        pRI->SetScissorRect(nullptr);
        pRI->DrawLine(hkvVec2(0, 0), hkvVec2(9, 9), VColorRef(255, 0, 0), 3.0f);
        pRI->SetScissorRect(nullptr);
        pRI->DrawSolidQuad(hkvVec2(0, 0), hkvVec2(1, 1), VColorRef(), VSimpleRenderState_t());
        VisRenderLoopHelper_cl::EndOverlayRendering();
    });
    VisNullRenderer_cl::GetInstance().RenderFrame();
    const std::vector<VisDrawList_cl::Item2D>& items = Frame().Get2D();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].m_kind, "clear");
    // Colours are packed with alpha in the top byte, then red, green and blue, so (1, 2, 3, 4)
    // becomes 04 01 02 03.
    EXPECT_EQ(items[0].m_color, 0x04010203u);
    EXPECT_EQ(items[0].m_fDepth, 0.5f);
    EXPECT_EQ(items[0].m_iStencil, 7);
    EXPECT_EQ(items[0].m_iArgument, 1);

    EXPECT_EQ(items[1].m_kind, "quad");
    EXPECT_EQ(items[1].m_texture, "");
    EXPECT_EQ(items[1].m_color, 0x280A141Eu);
    EXPECT_EQ(items[1].m_iTransparency, 2);
    EXPECT_EQ(items[1].m_iFlags, 0x10);
    EXPECT_FALSE(items[1].m_bClipped);

    EXPECT_EQ(items[2].m_texture, "overlay_tex");
    EXPECT_EQ(items[2].m_spTexture.GetPtr(), spTexture.GetPtr());
    EXPECT_EQ(items[2].m_u1, 0.25f);
    EXPECT_EQ(items[2].m_v2, 1.0f);
    ASSERT_TRUE(items[2].m_bClipped);
    // A nested clip stays inside its parent.
    EXPECT_EQ(items[2].m_clip[0], 50.0f);
    EXPECT_EQ(items[2].m_clip[1], 60.0f);
    EXPECT_EQ(items[2].m_clip[2], 100.0f);
    EXPECT_EQ(items[2].m_clip[3], 100.0f);

    EXPECT_EQ(items[3].m_kind, "line");
    EXPECT_EQ(items[3].m_fWidth, 3.0f);
    ASSERT_TRUE(items[3].m_bClipped);
    EXPECT_EQ(items[3].m_clip[2], 100.0f);
    EXPECT_FALSE(items[4].m_bClipped);
}

// A mask takes part in rendering from its construction on, without being added anywhere. The one
// with order 5 is created before the one with order 1, so the expected sequence can come only from
// SetOrder.
TEST(OverlayRecordingTest, ScreenMasksAreDrawnInTheirOrderWhileTheirBitmaskIsNotZero) {
    VSmartPtr<VisScreenMask_cl> spLate = new VisScreenMask_cl();
    spLate->SetOrder(5);
    spLate->SetPos(10, 20);
    spLate->SetTargetSize(30, 40);
    spLate->SetTransparency(VIS_TRANSP_ALPHA);
    VSmartPtr<VisScreenMask_cl> spEarly = new VisScreenMask_cl();
    spEarly->SetOrder(1);
    VSmartPtr<VisScreenMask_cl> spHidden = new VisScreenMask_cl();
    spHidden->SetVisibleBitmask(0);
    VisNullRenderer_cl::GetInstance().RenderFrame();
    std::vector<const VisDrawList_cl::Item2D*> masks;
    for (const VisDrawList_cl::Item2D& item : Frame().Get2D())
        if (item.m_kind == "mask")
            masks.push_back(&item);
    ASSERT_EQ(masks.size(), 2u);
    EXPECT_EQ(masks[0]->m_iOrder, 1);
    EXPECT_EQ(masks[1]->m_iOrder, 5);
    // The far corner is position plus target size: 10 + 30 = 40 and 20 + 40 = 60.
    EXPECT_EQ(masks[1]->m_x2, 40.0f);
    EXPECT_EQ(masks[1]->m_y2, 60.0f);
    EXPECT_EQ(masks[1]->m_iTransparency, VIS_TRANSP_ALPHA);
    // Dropping the reference frees this mask. The next frame is left with spEarly alone, since
    // spHidden still has a zero bitmask.
    spLate = nullptr;
    VisNullRenderer_cl::GetInstance().RenderFrame();
    int count = 0;
    for (const VisDrawList_cl::Item2D& item : Frame().Get2D())
        count += item.m_kind == "mask" ? 1 : 0;
    EXPECT_EQ(count, 1) << "a freed mask is gone";
}

TEST(OverlayRecordingTest, EnabledContextsRenderBeforeTheMainOneInRegistrationOrderEachIntoItsOwnList) {
    VSmartPtr<VisRenderContext_cl> spFirst = new VisRenderContext_cl();
    VSmartPtr<VisRenderContext_cl> spSecond = new VisRenderContext_cl();
    VSmartPtr<VisRenderContext_cl> spOff = new VisRenderContext_cl();
    VSmartPtr<Loop> spLoop = new Loop();
    spFirst->SetRenderLoop(spLoop);
    spFirst->SetRenderTarget(0, Vision::TextureManager.CreateRenderableTexture("plane_target", 64, 32));
    spOff->SetRenderingEnabled(false);
    VisRenderContextManager_cl::Add(spFirst);
    VisRenderContextManager_cl::Add(spSecond);
    VisRenderContextManager_cl::Add(spOff);
    // Adding a context that is already registered changes nothing, so the count stays at 3.
    VisRenderContextManager_cl::Add(spFirst);
    EXPECT_EQ(VisRenderContextManager_cl::GetContextCount(), 3);

    VisNullRenderer_cl::GetInstance().RenderFrame();
    const auto& contexts = VisNullRenderer_cl::GetInstance().GetLastFrameContexts();
    // The two enabled contexts come first and the main one last. The disabled one is skipped
    // although it is registered.
    ASSERT_EQ(contexts.size(), 3u);
    EXPECT_EQ(contexts[0].m_spContext.GetPtr(), spFirst.GetPtr());
    EXPECT_EQ(contexts[0].m_target, "plane_target");
    ASSERT_EQ(contexts[0].m_drawList.Get2D().size(), 1u);
    EXPECT_EQ(contexts[0].m_drawList.Get2D()[0].m_kind, "clear");
    EXPECT_EQ(spLoop->m_iCalls, 1);
    EXPECT_EQ(contexts[1].m_spContext.GetPtr(), spSecond.GetPtr());
    EXPECT_EQ(contexts[1].m_target, "");
    EXPECT_EQ(contexts[2].m_spContext.GetPtr(), VisRenderContext_cl::GetMainRenderContext());
    EXPECT_TRUE(Frame().Get2D().empty()) << "the loop's clear went into its own context's list";

    // The manager outlives the test, so contexts left in it would be rendered in the frames of
    // later tests too. The count of 0 afterwards shows that the main context is not included in
    // it.
    VisRenderContextManager_cl::Remove(spFirst);
    VisRenderContextManager_cl::Remove(spSecond);
    VisRenderContextManager_cl::Remove(spOff);
    EXPECT_EQ(VisRenderContextManager_cl::GetContextCount(), 0);
    const VTextureObject* pTarget = spFirst->GetRenderTarget();
    EXPECT_TRUE(pTarget->IsRenderable());
    EXPECT_EQ(pTarget->GetTextureFormat(), VTextureLoader_R8G8B8A8);
    // Texture names are looked up without regard to case.
    EXPECT_EQ(Vision::TextureManager.FindTexture("PLANE_TARGET"), pTarget);
}

TEST(OverlayRecordingTest, TheHeadlessScreenCaptureIsTheLastClearColourBottomUpBgr) {
    VSmartPtr<VisionApp_cl> spApp = new VisionApp_cl();
    Vision::SetApplication(spApp);
    Vision::Video.SetResolution(4, 2);
    ASSERT_TRUE(spApp->InitEngine());
    // Room for the full 4 by 2 screen at three bytes per pixel. The narrower reads below reuse it.
    unsigned char pixels[8 * 3] = {};
    VisNullRenderer_cl::GetInstance().RenderFrame();
    ASSERT_TRUE(Vision::Game.WriteScreenToBuffer(0, 0, 4, 2, pixels));
    EXPECT_EQ(pixels[0] + pixels[1] + pixels[2], 0) << "black without a clear";
    {
        // The block limits the hook to one frame. Of its two clears the later one sets the
        // captured colour.
        Hook hook([] {
            VisRenderLoopHelper_cl::ClearScreen(0, VColorRef(10, 20, 30));
            VisRenderLoopHelper_cl::ClearScreen(0, VColorRef(40, 50, 60));
        });
        VisNullRenderer_cl::GetInstance().RenderFrame();
    }
    ASSERT_TRUE(Vision::Game.WriteScreenToBuffer(1, 0, 3, 2, pixels));
    // Bytes are stored blue, green, red, so the colour (40, 50, 60) reads back as 60, 50, 40.
    EXPECT_EQ(pixels[0], 60);
    EXPECT_EQ(pixels[1], 50);
    EXPECT_EQ(pixels[2], 40);
    ASSERT_TRUE(Vision::Game.WriteScreenToBuffer(2, 0, 3, 2, pixels)) << "past the screen's edge";
    // The read starts at x = 2 and is 3 wide, so it passes the 4-pixel edge by one. Rows in the
    // buffer are 3 pixels long, which makes index 3 * 3 + 2 the red byte of the first pixel in the
    // second row.
    EXPECT_EQ(pixels[3 * 3 + 2], 40);

    const std::string png = tltest::MakeTempDir("shot") + "/frame.png";
    EXPECT_TRUE(Vision::Video.WriteScreenshotPNG(png.c_str()));
    EXPECT_FALSE(Vision::Video.WriteScreenshotPNG("/nonexistent-folder/frame.png"));
    // The engine is shut down while the application is still set. The default resolution then goes
    // back in, as Vision::Video is shared with other tests.
    spApp->DeInitEngine();
    Vision::SetApplication(nullptr);
    Vision::Video.SetResolution(VisVideo_cl::kDefaultXRes, VisVideo_cl::kDefaultYRes);
}

TEST(OverlayRecordingTest, UploadsRaiseTheChangeCounterAndFormatThreeHoldsRgb) {
    VSmartPtr<VTextureObject> spTexture = Vision::TextureManager.CreateEmpty2DTextureObject("thumb", 2, 1);
    VSmartPtr<VTextureObject> spSecond = Vision::TextureManager.CreateEmpty2DTextureObject("thumb", 2, 1);
    EXPECT_NE(spTexture.GetPtr(), spSecond.GetPtr());
    EXPECT_EQ(spTexture->GetUpdateCounter(), 0u);
    const uint8_t rgb[6] = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(Vision::TextureManager.UploadTexture2D(spTexture, rgb, VTextureLoader_R8G8B8));
    EXPECT_EQ(spTexture->GetTextureFormat(), 3);
    EXPECT_EQ(VTextureObject::GetColorDepthFromTextureFormat(3), 24);
    EXPECT_EQ(spTexture->GetLevelData(0).size(), 6u);
    EXPECT_EQ(spTexture->GetUpdateCounter(), 1u);
    // An unknown format code is refused before it counts as a change, so the counter stays at 1
    // and moves only with uploads that succeeded.
    EXPECT_FALSE(Vision::TextureManager.UploadTexture2D(spTexture, rgb, 99));
    EXPECT_EQ(spTexture->GetUpdateCounter(), 1u);
}

} // namespace
