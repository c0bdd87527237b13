/*
 * Picks a surface's base texture: the one set, else white for an empty name, else the named one.
 */
#include <platform/core/animation/VisSurface_cl.h>

#include <platform/core/render/VisTextureManager_cl.h>

VTextureObject* VisSurface_cl::GetBaseTextureObject() const {
    if (m_spBaseTexture)
        return m_spBaseTexture.GetPtr();
    if (m_baseTextureName.empty())
        return Vision::TextureManager.GetPlainWhiteTexture();
    // The result is not stored, so HasBaseTextureSet stays false.
    return Vision::TextureManager.Load2DTexture(m_baseTextureName.c_str());
}
