#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/IVRenderInterface.h>

// A render context: what one render pass draws into and how. The main context exists for the whole
// run and is never freed.
class VisRenderContext_cl : public VRefCounter {
public:
    VisRenderContext_cl() = default;

    void SetRenderFlags(unsigned int iFlags) { m_iRenderFlags = iFlags; }
    unsigned int GetRenderFlags() const { return m_iRenderFlags; }
    // Debug drawing into this context.
    IVRenderInterface *GetRenderInterface() { return &m_renderInterface; }

    static VisRenderContext_cl *GetMainRenderContext();
    // The context being rendered, or the main context outside rendering.
    static VisRenderContext_cl *GetCurrentContext();
    // For the renderer: the context it renders now, null when it is done. Returns the previous one,
    // so nested rendering can restore it.
    static VisRenderContext_cl *SetCurrentContext(VisRenderContext_cl *pContext);

private:
    unsigned int m_iRenderFlags = 0;
    IVRenderInterface m_renderInterface;
};
