#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/render/IVRenderInterface.h>
#include <platform/core/render/VTextureObject.h>
#include <platform/core/render/VisContextCamera_cl.h>

// What a context draws instead of the scene: a render loop is called once per rendering of its context, with the
// context current and its target bound.
class IVisRenderLoop_cl : public VRefCounter {
public:
    virtual void OnDoRenderLoop(void* pUserData) = 0;
};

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

    // Near and far clip distances in centimetres (platform/FORMATS.md, "Renderer settings"), the ones both
    // renderers project with.
    static constexpr float kDefaultNearClip = 5.0f;
    static constexpr float kDefaultFarClip = 32000.0f;
    void SetClipPlanes(float fNear, float fFar) {
        m_fNearClip = fNear;
        m_fFarClip = fFar;
    }
    void GetClipPlanes(float& fNear, float& fFar) const {
        fNear = m_fNearClip;
        fFar = m_fFarClip;
    }

    // Entities are drawn into the context when their visible bitmask shares a bit with it; all bits by default.
    void SetVisibleBitmask(unsigned int uiMask) { m_uiVisibleBitmask = uiMask; }
    unsigned int GetVisibleBitmask() const { return m_uiVisibleBitmask; }

    // None (the default): the context draws to the screen. A target is a renderable texture
    // (VisTextureManager_cl::CreateRenderableTexture); the context holds it.
    void SetRenderTarget(int iIndex, VTextureObject* pTarget);
    VTextureObject* GetRenderTarget(int iIndex = 0) const { return iIndex == 0 ? m_spTarget.GetPtr() : nullptr; }

    // A context other than the main one is rendered while enabled (the default) and registered with
    // VisRenderContextManager_cl.
    void SetRenderingEnabled(bool bEnabled) { m_bRenderingEnabled = bEnabled; }
    bool IsRenderingEnabled() const { return m_bRenderingEnabled; }
    // The camera a context other than the main one sees through; none means the main camera.
    void SetCamera(VisContextCamera_cl* pCamera) { m_spCamera = pCamera; }
    VisContextCamera_cl* GetCamera() const { return m_spCamera; }
    // None (the default): the renderer draws the scene.
    void SetRenderLoop(IVisRenderLoop_cl* pLoop) { m_spRenderLoop = pLoop; }
    IVisRenderLoop_cl* GetRenderLoop() const { return m_spRenderLoop; }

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
    unsigned int m_uiVisibleBitmask = 0xFFFFFFFFu;
    VSmartPtr<VTextureObject> m_spTarget;
    bool m_bRenderingEnabled = true;
    VSmartPtr<VisContextCamera_cl> m_spCamera;
    VSmartPtr<IVisRenderLoop_cl> m_spRenderLoop;
    float m_fFovX = 90.0f;
    float m_fFovY = 0.0f;
    float m_fNearClip = kDefaultNearClip;
    float m_fFarClip = kDefaultFarClip;
    IVRenderInterface m_renderInterface;
};
