/*
 * Looks up a pass by index, giving null outside the stored range.
 */
#include <platform/core/render/VCompiledTechnique.h>

VCompiledShaderPass* VCompiledTechnique::GetShader(int iIndex) const {
    return iIndex >= 0 && iIndex < GetShaderCount() ? m_passes[static_cast<size_t>(iIndex)].GetPtr() : nullptr;
}
