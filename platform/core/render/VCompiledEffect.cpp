/*
 * Bounds-checks technique indices, so GetDefaultTechnique yields null for an effect without
 * techniques.
 */
#include <platform/core/render/VCompiledEffect.h>

VCompiledTechnique* VCompiledEffect::GetTechnique(int iIndex) const {
    return iIndex >= 0 && iIndex < GetTechniqueCount() ? m_techniques[static_cast<size_t>(iIndex)].GetPtr() : nullptr;
}
