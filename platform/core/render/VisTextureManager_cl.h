#pragma once

#include <platform/core/render/VTextureObject.h>

#include <map>
#include <set>
#include <string>

// The engine's textures (Vision::TextureManager). Every texture the manager creates or loads enters a name
// table; a later texture of the same name replaces the entry, and the older object lives as long as someone
// holds it. Names compare without regard to letter case or separator.
class VisTextureManager_cl {
public:
    VisTextureManager_cl() = default;
    VisTextureManager_cl(const VisTextureManager_cl&) = delete;
    VisTextureManager_cl& operator=(const VisTextureManager_cl&) = delete;

    VTextureObject* Create2DTextureObject(const char* szName, int iWidth, int iHeight, int iMipLevels, int iFormat,
                                          int iFlags = 0);
    // A new texture of one mip level on every call, entered in the name table like any other; its format is
    // recorded by the first UploadTexture2D.
    VTextureObject* CreateEmpty2DTextureObject(const char* szName, int iWidth, int iHeight, int iFlags = 0);
    // Copies one whole level 0 in the layout of the format code and records the code as the texture's format.
    bool UploadTexture2D(VTextureObject* pTexture, const void* pData, int iFormat);
    // The entry of that name, or null.
    VTextureObject* FindTexture(const char* szName) const;
    // The registered texture of that name (such as a composed one); else the image file decoded into level 0
    // and registered under the file name; else the white texture and one log line per name.
    VTextureObject* Load2DTexture(const char* szName, int iFlags = 0);
    // One 1 x 1 opaque white texture, outside the name table.
    VTextureObject* GetPlainWhiteTexture();

    // For VTextureObject::EnsureUnloaded: drops the entry of the texture's name when it is that texture.
    void RemoveFromNameTable(VTextureObject* pTexture);
    // Forgets every entry.
    void PurgeAll();
    int GetTextureCount() const { return static_cast<int>(m_textures.size()); }

private:
    static std::string MakeKey(const char* szName);

    std::map<std::string, VSmartPtr<VTextureObject>> m_textures;
    std::set<std::string> m_reportedMissing;
    VSmartPtr<VTextureObject> m_spWhite;
};

namespace Vision {
VisTextureManager_cl& GetTextureManager();
extern VisTextureManager_cl& TextureManager;
} // namespace Vision
