/*
 * Keeps the renderer settings in one process-wide record behind static setters and getters. A
 * setter only writes its field and the matching getter reads it back, so the order of calls
 * between different settings does not matter. Values are stored as given, apart from the texture
 * quality, which is clamped at 0.
 */
#include <platform/core/render/VisRenderer_cl.h>

namespace {
// The initial values here are what the getters return until a setter is called.
struct RendererSettings {
    int m_iModelSortingCriterion = 0;
    bool m_bUseHardwareOcclusion = true;
    float m_fMaxAnisotropy = 1.0f;
    int m_iTextureQuality = 0;
    float m_fTextureLODBias = 0.0f;
    bool m_bUseFakeShadows = false;
    // In both arrays index 0 stands for entities and index 1 for static geometry; the setters and
    // getters below must agree on this.
    bool m_bCasters[2] = {false, false};
    bool m_bReceivers[2] = {false, false};
    float m_fMaxShadowDistance = 0.0f;
    VisVector_cl m_fakeShadowDirection{0.0f, 0.0f, -1.0f};
    VColorRef m_fakeShadowColor{0, 0, 0, 255};
};

// The record is created on first use and never deleted, so it can still be read and written while
// other static objects are destroyed at exit.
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
// Negative levels become 0 (-2 is stored as 0, 3 stays 3); there is no upper limit here.
void VisRenderer_cl::SetTextureQuality(int iLevel) { Settings().m_iTextureQuality = iLevel > 0 ? iLevel : 0; }
int VisRenderer_cl::GetTextureQuality() { return Settings().m_iTextureQuality; }
void VisRenderer_cl::SetTextureLODBias(float fBias) { Settings().m_fTextureLODBias = fBias; }
float VisRenderer_cl::GetTextureLODBias() { return Settings().m_fTextureLODBias; }

// Only the switch changes: casters, receivers, distance, direction and colour keep their values
// while it is off.
void VisRenderer_cl::SetUseFakeShadows(bool bUse) { Settings().m_bUseFakeShadows = bUse; }
bool VisRenderer_cl::GetUseFakeShadows() { return Settings().m_bUseFakeShadows; }
// Replaces both flags at once. To change just one, read the pair with GetShadowCasters first and
// pass the other one back.
void VisRenderer_cl::SetShadowCasters(bool bEntities, bool bStaticGeometry) {
    Settings().m_bCasters[0] = bEntities;
    Settings().m_bCasters[1] = bStaticGeometry;
}
void VisRenderer_cl::GetShadowCasters(bool& bEntities, bool& bStaticGeometry) {
    bEntities = Settings().m_bCasters[0];
    bStaticGeometry = Settings().m_bCasters[1];
}
// Receivers are kept apart from casters, so setting one pair leaves the other as it was.
void VisRenderer_cl::SetShadowReceivers(bool bEntities, bool bStaticGeometry) {
    Settings().m_bReceivers[0] = bEntities;
    Settings().m_bReceivers[1] = bStaticGeometry;
}
void VisRenderer_cl::GetShadowReceivers(bool& bEntities, bool& bStaticGeometry) {
    bEntities = Settings().m_bReceivers[0];
    bStaticGeometry = Settings().m_bReceivers[1];
}
void VisRenderer_cl::SetMaxShadowDistance(float fDistance) { Settings().m_fMaxShadowDistance = fDistance; }
float VisRenderer_cl::GetMaxShadowDistance() { return Settings().m_fMaxShadowDistance; }
// The vector is not normalised: (0, 0, -2) comes back as (0, 0, -2).
void VisRenderer_cl::SetFakeShadowDirection(const VisVector_cl& direction) {
    Settings().m_fakeShadowDirection = direction;
}
VisVector_cl VisRenderer_cl::GetFakeShadowDirection() { return Settings().m_fakeShadowDirection; }
void VisRenderer_cl::SetFakeShadowColor(VColorRef color) { Settings().m_fakeShadowColor = color; }
VColorRef VisRenderer_cl::GetFakeShadowColor() { return Settings().m_fakeShadowColor; }
