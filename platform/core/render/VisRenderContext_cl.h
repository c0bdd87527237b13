#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/render/IVRenderInterface.h>

// A render context: what one render pass draws into and how. The main context exists for the whole
// run and is never freed.
class VisRenderContext_cl : public VRefCounter {
public:
    VisRenderContext_cl() = default;

    void SetRenderFlags(unsigned int iFlags) { m_iRenderFlags = iFlags; }
    unsigned int GetRenderFlags() const { return m_iRenderFlags; }
    // Field of view in degrees: horizontal, vertical. 0 for the vertical one (the default) means derived from
    // the horizontal one and the aspect ratio. The main context's is the one the main camera renders with.
    void SetFOV(float fFovX, float fFovY) {
        m_fFovX = fFovX;
        m_fFovY = fFovY;
    }
    void GetFOV(float& fFovX, float& fFovY) const {
        fFovX = m_fFovX;
        fFovY = m_fFovY;
    }
    float GetFOVX() const { return m_fFovX; }
    float GetFOVY() const { return m_fFovY; }

    // Entities are drawn when their visible bitmask shares a bit with the context's.
    void SetVisibleBitmask(unsigned int uiMask) { m_uiVisibleBitmask = uiMask; }
    unsigned int GetVisibleBitmask() const { return m_uiVisibleBitmask; }

    // Debug drawing into this context.
    IVRenderInterface* GetRenderInterface() { return &m_renderInterface; }

    static VisRenderContext_cl* GetMainRenderContext();
    // The context being rendered, or the main context outside rendering.
    static VisRenderContext_cl* GetCurrentContext();
    // For the renderer: the context it renders now, null when it is done. Returns the previous one,
    // so nested rendering can restore it.
    static VisRenderContext_cl* SetCurrentContext(VisRenderContext_cl* pContext);

private:
    unsigned int m_iRenderFlags = 0;
    float m_fFovX = 90.0f;
    float m_fFovY = 0.0f;
    unsigned int m_uiVisibleBitmask = 0xFFFFFFFFu;
    IVRenderInterface m_renderInterface;
};
