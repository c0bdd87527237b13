#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/render/VCompiledTechnique.h>

#include <vector>

class VisModel_cl;

// Which technique draws each surface (sub-mesh) of a model; none for a surface leaves the renderer's own material
// drawing. A model has one; an entity may carry a custom one in its place.
class VisShaderSet_cl : public VRefCounter {
public:
    VisShaderSet_cl() = default;

    // A new set with the same techniques, at a count of 0.
    VisShaderSet_cl* Clone() const;
    // One entry per surface of the model, every one the technique.
    void SetAllSurfacesTechnique(const VisModel_cl* pModel, VCompiledTechnique* pTechnique);
    void SetSurfaceCount(int iCount) { m_techniques.resize(iCount > 0 ? static_cast<size_t>(iCount) : 0u); }
    int GetSurfaceCount() const { return static_cast<int>(m_techniques.size()); }
    void SetSurfaceTechnique(int iSurface, VCompiledTechnique* pTechnique);
    // None outside [0, count) and for a surface without one.
    VCompiledTechnique* GetSurfaceTechnique(int iSurface) const;

private:
    std::vector<VSmartPtr<VCompiledTechnique>> m_techniques;
};
