/*
 * Checks the main and current render context, settings that are merely stored, and how the null
 * renderer keeps draw lists apart. Painter draws from OnRenderHook while RenderFrame runs, Draw2D
 * appends to whichever list is current, and Texts turns a finished list into strings that can be
 * compared. Contexts and settings are global, so tests that change them set them back.
 */
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisProfiling_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderContextManager_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
#include <platform/core/render/VisVideo_cl.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(VisRenderContextTest, MainContextHasTwoNamesAndOutlivesItsHolders) {
    VisRenderContext_cl* pMain = VisRenderContext_cl::GetMainRenderContext();
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(VisRenderContextManager_cl::GetMainRenderContext(), pMain);
    { VSmartPtr<VisRenderContext_cl> spHolder = pMain; }
    // The holder above has already released its reference, so a count of at least 1 means the
    // context is kept alive by something else.
    EXPECT_GE(pMain->GetRefCount(), 1);

    const unsigned int iOldFlags = pMain->GetRenderFlags();
    // Set through one accessor and read through the other, which works only if both return the
    // same object. The old flags go back afterwards.
    VisRenderContextManager_cl::GetMainRenderContext()->SetRenderFlags(0x83C06);
    EXPECT_EQ(VisRenderContext_cl::GetMainRenderContext()->GetRenderFlags(), 0x83C06u);
    pMain->SetRenderFlags(iOldFlags);
}

TEST(VisRenderContextTest, CurrentContextIsTheOneBeingRenderedElseTheMainOne) {
    VisRenderContext_cl* pMain = VisRenderContext_cl::GetMainRenderContext();
    EXPECT_EQ(VisRenderContext_cl::GetCurrentContext(), pMain);
    VSmartPtr<VisRenderContext_cl> spOther = new VisRenderContext_cl();
    // SetCurrentContext returns the previous value, and handing that back ends the override.
    VisRenderContext_cl* pPrevious = VisRenderContext_cl::SetCurrentContext(spOther);
    EXPECT_EQ(VisRenderContext_cl::GetCurrentContext(), spOther.GetPtr());
    VisRenderContext_cl::SetCurrentContext(pPrevious);
    EXPECT_EQ(VisRenderContext_cl::GetCurrentContext(), pMain);
}

TEST(VisRenderContextTest, RecordersKeepWhatWasSet) {
    VisRenderer_cl::SetModelSortingCriterion(9);
    VisRenderer_cl::SetUseHardwareOcclusion(false);
    EXPECT_EQ(VisRenderer_cl::GetModelSortingCriterion(), 9);
    EXPECT_FALSE(VisRenderer_cl::GetUseHardwareOcclusion());
    VisRenderer_cl::SetModelSortingCriterion(0);
    VisRenderer_cl::SetUseHardwareOcclusion(true);

    // Written through the member and read through the getter, so both must reach one profiling
    // object.
    Vision::Profiling.SetDebugRenderFlags(0x80000);
    EXPECT_EQ(Vision::GetProfiling().GetDebugRenderFlags(), 0x80000u);
    Vision::Profiling.SetDebugRenderFlags(0);

    HWND hWnd = Vision::GetVideo().GetWindowHandle();
    EXPECT_NE(hWnd, nullptr);
    EXPECT_EQ(Vision::Video.GetWindowHandle(), hWnd);
}

// Paints into the draw list whenever the render hook runs.
class Painter : public IVisCallbackHandler_cl {
public:
    Painter() { Vision::GetCallbacks().OnRenderHook.RegisterCallback(this); }

    // The cast is unchecked and relies on the handler being registered with OnRenderHook alone.
    // The entry is noted before painting, so it is recorded even when m_paint is empty.
    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override {
        m_entries.push_back(static_cast<VisRenderHookDataObject_cl*>(pData)->m_iEntryConst);
        if (m_paint)
            m_paint();
    }

    std::function<void()> m_paint;
    std::vector<unsigned int> m_entries;
};

// Outside a frame the current list is the one the next RenderFrame will finish, so text drawn
// there is not lost.
void Draw2D(const char* szText) {
    VisDrawList_cl::Item2D item;
    item.m_kind = "text";
    item.m_text = szText;
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add2D(item);
}

std::vector<std::string> Texts(const VisDrawList_cl& list) {
    std::vector<std::string> texts;
    for (const auto& item : list.Get2D())
        texts.push_back(item.m_text);
    return texts;
}

TEST(VisNullRendererTest, EachFrameKeepsItsOwnDrawLists) {
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    Painter painter;
    int iFrame = 0;
    painter.m_paint = [&] {
        Draw2D(iFrame == 0 ? "first" : "second");
        VisDrawList_cl::Item3D item;
        item.m_kind = "model";
        item.m_name = "ball";
        item.m_position = VisVector_cl(1.0f, 2.0f, 3.0f);
        renderer.GetCurrentDrawList().Add3D(item);
    };

    // The renderer is a singleton that other tests use as well, so the frame count is compared
    // with its starting value.
    const unsigned int uiFramesBefore = renderer.GetRenderedFrameCount();
    renderer.RenderFrame();
    EXPECT_EQ(Texts(renderer.GetLastFrameDrawList()), (std::vector<std::string>{"first"}));
    ++iFrame;
    // Drawn between two frames, this lands in the second frame's list, ahead of what the hook adds
    // there.
    Draw2D("between");
    renderer.RenderFrame();
    EXPECT_EQ(Texts(renderer.GetLastFrameDrawList()), (std::vector<std::string>{"between", "second"}));
    ASSERT_EQ(renderer.GetLastFrameDrawList().Get3D().size(), 1u);
    EXPECT_EQ(renderer.GetLastFrameDrawList().Get3D()[0].m_position, VisVector_cl(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(renderer.GetRenderedFrameCount(), uiFramesBefore + 2);
    EXPECT_EQ(painter.m_entries, (std::vector<unsigned int>{kRenderHookGui, kRenderHookGui}));
}

TEST(VisNullRendererTest, NestedFrameLeavesTheOuterFrameListAlone) {
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    Painter painter;
    int iDepth = 0;
    painter.m_paint = [&] {
        // The outer call sees 0 and goes on. The nested call sees 1, draws and returns, which
        // stops the recursion after one level.
        if (iDepth++ > 0) {
            Draw2D("inner");
            return;
        }
        Draw2D("outer before");
        // Rendering from inside the hook starts a second frame with its own list, which counts as
        // the last frame until the outer one finishes.
        renderer.RenderFrame();
        EXPECT_EQ(Texts(renderer.GetLastFrameDrawList()), (std::vector<std::string>{"inner"}));
        Draw2D("outer after");
    };
    renderer.RenderFrame();
    // Both outer texts are in one list, so the current list was switched back when the nested
    // frame ended.
    EXPECT_EQ(Texts(renderer.GetLastFrameDrawList()), (std::vector<std::string>{"outer before", "outer after"}));
}

} // namespace
