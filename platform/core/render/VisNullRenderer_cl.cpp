#include <platform/core/render/VisNullRenderer_cl.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>

#include <utility>

VisNullRenderer_cl& VisNullRenderer_cl::GetInstance() {
    static VisNullRenderer_cl* pRenderer = new VisNullRenderer_cl();
    return *pRenderer;
}

void VisNullRenderer_cl::RenderFrame() {
    VisDrawList_cl frame;
    frame.Append(std::move(m_betweenFrames));
    VisDrawList_cl* pOuterList = m_pCurrent;
    m_pCurrent = &frame;

    // Held for the frame, so that no handler can free the context being rendered.
    VSmartPtr<VisRenderContext_cl> spContext = VisRenderContext_cl::GetMainRenderContext();
    VisRenderContext_cl* pOuterContext = VisRenderContext_cl::SetCurrentContext(spContext);

    VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
    pCamera->UpdateAttachment();
    m_lastView.m_position = pCamera->GetPosition();
    m_lastView.m_rotation = pCamera->GetRotationMatrix();
    spContext->GetFOV(m_lastView.m_fFovX, m_lastView.m_fFovY);

    VisCallback_cl& hook = Vision::GetCallbacks().OnRenderHook;
    VisRenderHookDataObject_cl data(&hook, kRenderHookGui);
    hook.TriggerCallbacks(&data);

    VisRenderContext_cl::SetCurrentContext(pOuterContext);
    m_pCurrent = pOuterList;
    m_lastFrame = std::move(frame);
    ++m_uiRenderedFrames;
}

VisDrawList_cl& VisNullRenderer_cl::GetCurrentDrawList() { return m_pCurrent ? *m_pCurrent : m_betweenFrames; }
