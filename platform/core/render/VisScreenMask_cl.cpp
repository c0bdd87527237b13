/*
 * Tracks living masks in one process-wide list, from which the drawing order is built on request.
 * The list holds plain pointers and keeps no mask alive.
 */
#include <platform/core/render/VisScreenMask_cl.h>

#include <platform/core/render/VisTextureManager_cl.h>

#include <algorithm>

namespace {
std::vector<VisScreenMask_cl*>& LivingMasks() {
    static auto* pMasks = new std::vector<VisScreenMask_cl*>();
    return *pMasks;
}
} // namespace

VisScreenMask_cl::VisScreenMask_cl() { LivingMasks().push_back(this); }

// The delegated constructor registers the mask before the texture is loaded.
VisScreenMask_cl::VisScreenMask_cl(const char* szTextureFile) : VisScreenMask_cl() {
    SetTextureObject(Vision::TextureManager.Load2DTexture(szTextureFile));
}

VisScreenMask_cl::~VisScreenMask_cl() {
    auto& masks = LivingMasks();
    // Removal keeps the others in creation order, on which ties in GetVisibleMasks depend.
    masks.erase(std::remove(masks.begin(), masks.end(), this), masks.end());
}

// A texture overwrites any earlier SetTargetSize; null keeps the current size.
void VisScreenMask_cl::SetTextureObject(VTextureObject* pTexture) {
    m_spTexture = pTexture;
    if (pTexture) {
        m_fWidth = static_cast<float>(pTexture->GetTextureWidth());
        m_fHeight = static_cast<float>(pTexture->GetTextureHeight());
    }
}

std::vector<VisScreenMask_cl*> VisScreenMask_cl::GetVisibleMasks() {
    std::vector<VisScreenMask_cl*> visible;
    for (VisScreenMask_cl* pMask : LivingMasks())
        if (pMask->m_uiVisibleBitmask != 0)
            visible.push_back(pMask);
    // Masks A, B, C with orders 2, 0, 2 come out as B, A, C.
    std::stable_sort(visible.begin(), visible.end(),
                     [](const VisScreenMask_cl* a, const VisScreenMask_cl* b) { return a->m_iOrder < b->m_iOrder; });
    return visible;
}
