#include <platform/core/render/VisRenderer_cl.h>

namespace {
struct RendererSettings {
    int m_iModelSortingCriterion = 0;
    bool m_bUseHardwareOcclusion = true;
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
