#include <platform/core/render/VisRenderContext_cl.h>

namespace {
VisRenderContext_cl*& CurrentSlot() {
    static VisRenderContext_cl* pCurrent = nullptr;
    return pCurrent;
}
} // namespace

VisRenderContext_cl* VisRenderContext_cl::GetMainRenderContext() {
    // The reference taken here is never given back, so no smart pointer can free the main context.
    static VisRenderContext_cl* pMain = [] {
        auto* pContext = new VisRenderContext_cl();
        pContext->AddRef();
        return pContext;
    }();
    return pMain;
}

VisRenderContext_cl* VisRenderContext_cl::GetCurrentContext() {
    VisRenderContext_cl* pCurrent = CurrentSlot();
    return pCurrent ? pCurrent : GetMainRenderContext();
}

VisRenderContext_cl* VisRenderContext_cl::SetCurrentContext(VisRenderContext_cl* pContext) {
    VisRenderContext_cl* pPrevious = CurrentSlot();
    CurrentSlot() = pContext;
    return pPrevious;
}

void VisRenderContext_cl::SetRenderTarget(int iIndex, VTextureObject* pTarget) {
    // One colour target per context on this platform.
    if (iIndex == 0)
        m_spTarget = pTarget;
}
