#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/render/VTextureObject.h>

#include <vector>

class VisModel_cl;

// The textures one surface is drawn with in an entity's own texture set.
class VisSurfaceTextures_cl {
public:
    VTextureObject* GetBaseTexture() const { return m_spBaseTexture; }
    // Takes a reference to the new texture and releases the one that was there.
    void SetBaseTexture(VTextureObject* pTexture) { m_spBaseTexture = pTexture; }

private:
    VSmartPtr<VTextureObject> m_spBaseTexture;
};

// An entity's own textures, one entry per surface of its model (by surface index), drawn in place of the
// model's, so that one entity can show other textures without changing the shared model.
class VisSurfaceTextureSet_cl : public VRefCounter {
public:
    // Each entry starts with its surface's base texture; no entries without a model.
    explicit VisSurfaceTextureSet_cl(const VisModel_cl* pModel);

    int GetSurfaceCount() const { return static_cast<int>(m_entries.size()); }
    // None for an index outside the set.
    VisSurfaceTextures_cl* GetTextures(int iSurface);
    const VisSurfaceTextures_cl* GetTextures(int iSurface) const;

private:
    std::vector<VisSurfaceTextures_cl> m_entries;
};
