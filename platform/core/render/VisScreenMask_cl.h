#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/render/IVRenderInterface.h>
#include <platform/core/render/VColorRef.h>
#include <platform/core/render/VTextureObject.h>

#include <vector>

// A 2D picture on the screen. Every living mask whose visible bitmask is not 0 is drawn in each frame's 2D pass,
// lower order first (creation order among equals), as a "mask" item.
class VisScreenMask_cl : public VRefCounter {
public:
    VisScreenMask_cl();
    // The texture through the texture manager (white, with its log line, when it cannot be loaded); its size is
    // the mask's size.
    explicit VisScreenMask_cl(const char* szTextureFile);
    ~VisScreenMask_cl() override;
    VisScreenMask_cl(const VisScreenMask_cl&) = delete;
    VisScreenMask_cl& operator=(const VisScreenMask_cl&) = delete;

    void SetTextureObject(VTextureObject* pTexture);
    VTextureObject* GetTextureObject() const { return m_spTexture; }
    void SetPos(float fX, float fY) {
        m_fX = fX;
        m_fY = fY;
    }
    void GetPos(float& fX, float& fY) const {
        fX = m_fX;
        fY = m_fY;
    }
    void SetTargetSize(float fWidth, float fHeight) {
        m_fWidth = fWidth;
        m_fHeight = fHeight;
    }
    void GetTargetSize(float& fWidth, float& fHeight) const {
        fWidth = m_fWidth;
        fHeight = m_fHeight;
    }
    void SetColor(VColorRef color) { m_color = color; }
    VColorRef GetColor() const { return m_color; }
    void SetTransparency(int iTransparency) { m_iTransparency = iTransparency; }
    int GetTransparency() const { return m_iTransparency; }
    void SetOrder(int iOrder) { m_iOrder = iOrder; }
    int GetOrder() const { return m_iOrder; }
    void SetVisibleBitmask(unsigned int uiMask) { m_uiVisibleBitmask = uiMask; }
    unsigned int GetVisibleBitmask() const { return m_uiVisibleBitmask; }

    // The visible masks in drawing order.
    static std::vector<VisScreenMask_cl*> GetVisibleMasks();

private:
    VSmartPtr<VTextureObject> m_spTexture;
    float m_fX = 0.0f, m_fY = 0.0f, m_fWidth = 0.0f, m_fHeight = 0.0f;
    VColorRef m_color;
    int m_iTransparency = VIS_TRANSP_NONE;
    int m_iOrder = 0;
    unsigned int m_uiVisibleBitmask = 0xFFFFFFFFu;
};
