#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisVector_cl.h>

#include <string>

class VisRenderContext_cl;

// A shadow-map context of the plug-in: where the map is centred, where the light is and how far it renders.
// The context activated last is the active one until it is deactivated or destroyed; drawing the map is the
// windowed renderer's business.
class VShadowContext : public VRefCounter {
public:
    ~VShadowContext() override;

    void SetShadowCenter(const VisVector_cl& center, float fRadius) {
        m_center = center;
        m_fRadius = fRadius;
    }
    const VisVector_cl& GetShadowCenter() const { return m_center; }
    float GetShadowRadius() const { return m_fRadius; }
    void SetLightSource(const VisVector_cl& light) { m_lightSource = light; }
    const VisVector_cl& GetLightSource() const { return m_lightSource; }
    void SetRenderRange(float fRange) { m_fRenderRange = fRange; }
    float GetRenderRange() const { return m_fRenderRange; }
    void SetOffset(float fOffset) { m_fOffset = fOffset; }
    float GetOffset() const { return m_fOffset; }
    void SetActivate(bool bActive);
    bool IsActive() const { return m_bActive; }
    void SetLightRelative(bool bRelative) { m_bLightRelative = bRelative; }
    bool IsLightRelative() const { return m_bLightRelative; }

    VisRenderContext_cl* GetRenderContext() const { return m_pRenderContext; }
    int GetMapSize() const { return m_iMapSize; }
    const VisVector_cl& GetShadowColor() const { return m_color; }
    const std::string& GetShaderLibrary() const { return m_shaderLibrary; }

    // Engine-side state the game writes directly: a flag (set by construction) and, on the variance context, a
    // blur level.
    bool m_bUseSurfaceOffset = true;
    int m_iBlurPasses = 0;

    // The active context, or none.
    static VShadowContext* GetActiveContext();

protected:
    VShadowContext(VisRenderContext_cl* pRenderContext, int iMapSize, const VisVector_cl& color,
                   const char* szShaderLibrary);

private:
    VisRenderContext_cl* m_pRenderContext;
    int m_iMapSize;
    VisVector_cl m_color;
    std::string m_shaderLibrary;
    VisVector_cl m_center;
    float m_fRadius = 0.0f;
    VisVector_cl m_lightSource;
    float m_fRenderRange = 0.0f;
    float m_fOffset = 0.0f;
    bool m_bActive = false;
    bool m_bLightRelative = true;
};
