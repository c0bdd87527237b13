#include <platform/core/render/VisRenderer_cl.h>

namespace {
struct RendererSettings {
    int m_iModelSortingCriterion = 0;
    bool m_bUseHardwareOcclusion = true;
    float m_fMaxAnisotropy = 1.0f;
    float m_fTextureLODBias = 0.0f;
    int m_iTextureQuality = 0;
};

RendererSettings& Settings() {
    static RendererSettings* pSettings = new RendererSettings();
    return *pSettings;
}
} // namespace

void VisRenderer_cl::SetModelSortingCriterion(int iCriterion) { Settings().m_iModelSortingCriterion = iCriterion; }
int VisRenderer_cl::GetModelSortingCriterion() { return Settings().m_iModelSortingCriterion; }
void VisRenderer_cl::SetUseHardwareOcclusion(bool bUse) { Settings().m_bUseHardwareOcclusion = bUse; }
bool VisRenderer_cl::GetUseHardwareOcclusion() { return Settings().m_bUseHardwareOcclusion; }
void VisRenderer_cl::SetMaxAnisotropy(float fAnisotropy) { Settings().m_fMaxAnisotropy = fAnisotropy; }
float VisRenderer_cl::GetMaxAnisotropy() { return Settings().m_fMaxAnisotropy; }
void VisRenderer_cl::SetTextureLODBias(float fBias) { Settings().m_fTextureLODBias = fBias; }
float VisRenderer_cl::GetTextureLODBias() { return Settings().m_fTextureLODBias; }
void VisRenderer_cl::SetTextureQuality(int iLevel) { Settings().m_iTextureQuality = iLevel < 0 ? 0 : iLevel; }
int VisRenderer_cl::GetTextureQuality() { return Settings().m_iTextureQuality; }
