/*
 * Copies a model's base textures into a set that can then be changed entry by entry.
 */
#include <platform/core/animation/VisSurfaceTextureSet_cl.h>

#include <platform/core/animation/VisModel_cl.h>

VisSurfaceTextureSet_cl::VisSurfaceTextureSet_cl(const VisModel_cl* pModel) {
    if (!pModel)
        return;
    m_entries.resize(static_cast<size_t>(pModel->GetSurfaceCount()));
    // Resolved once, here: a base texture given to the model's surface later does not reach this
    // entry.
    for (int i = 0; i < pModel->GetSurfaceCount(); ++i)
        m_entries[static_cast<size_t>(i)].SetBaseTexture(pModel->GetSurface(i)->GetBaseTextureObject());
}

VisSurfaceTextures_cl* VisSurfaceTextureSet_cl::GetTextures(int iSurface) {
    return iSurface >= 0 && iSurface < GetSurfaceCount() ? &m_entries[static_cast<size_t>(iSurface)] : nullptr;
}

const VisSurfaceTextures_cl* VisSurfaceTextureSet_cl::GetTextures(int iSurface) const {
    return iSurface >= 0 && iSurface < GetSurfaceCount() ? &m_entries[static_cast<size_t>(iSurface)] : nullptr;
}
