#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/render/VTextureObject.h>

#include <string>

// One material of a model, named after its glTF material. Until a base texture is set, the surface is drawn with
// the texture its base-colour texture name resolves to through the texture manager at draw time.
class VisSurface_cl : public VRefCounter {
public:
    VisSurface_cl(std::string name, std::string baseTextureName)
        : m_name(std::move(name)), m_baseTextureName(std::move(baseTextureName)) {}

    const char* GetName() const { return m_name.c_str(); }
    const char* GetBaseTextureName() const { return m_baseTextureName.c_str(); }
    // The set texture, else the one the name resolves to (the white texture for an empty name).
    VTextureObject* GetBaseTextureObject() const;
    // None returns the surface to its texture name.
    void SetBaseTexture(VTextureObject* pTexture) { m_spBaseTexture = pTexture; }
    bool HasBaseTextureSet() const { return m_spBaseTexture != nullptr; }

private:
    std::string m_name;
    std::string m_baseTextureName;
    VSmartPtr<VTextureObject> m_spBaseTexture;
};
