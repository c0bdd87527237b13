/*
 * Maps surface indices to techniques through a vector of smart pointers, whose size is the surface
 * count.
 */
#include <platform/core/render/VisShaderSet_cl.h>

#include <platform/core/animation/VisModel_cl.h>

VisShaderSet_cl* VisShaderSet_cl::Clone() const {
    auto* clone = new VisShaderSet_cl();
    // Copies the pointers, not the techniques, so both sets share them while later assignments
    // stay separate.
    clone->m_techniques = m_techniques;
    return clone;
}

// Discards the earlier entries and count; a null model leaves the set empty.
void VisShaderSet_cl::SetAllSurfacesTechnique(const VisModel_cl* pModel, VCompiledTechnique* pTechnique) {
    const int count = pModel ? static_cast<int>(pModel->GetMeshData().m_submeshes.size()) : 0;
    m_techniques.assign(static_cast<size_t>(count), VSmartPtr<VCompiledTechnique>(pTechnique));
}

// An index outside the current count is ignored and never grows the set.
void VisShaderSet_cl::SetSurfaceTechnique(int iSurface, VCompiledTechnique* pTechnique) {
    if (iSurface >= 0 && iSurface < GetSurfaceCount())
        m_techniques[static_cast<size_t>(iSurface)] = pTechnique;
}

VCompiledTechnique* VisShaderSet_cl::GetSurfaceTechnique(int iSurface) const {
    return iSurface >= 0 && iSurface < GetSurfaceCount() ? m_techniques[static_cast<size_t>(iSurface)].GetPtr()
                                                         : nullptr;
}
