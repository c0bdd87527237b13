/*
 * Creates, loads and finds textures through a table keyed by normalised name. A load tries the
 * table, then the set of names that failed before, then the image file, and falls back to a shared
 * white texture. The table holds a reference to each entry, while callers get plain pointers.
 */
#include <platform/core/render/VisTextureManager_cl.h>

#include <platform/base/VFileHelper.h>
#include <platform/base/VisBitmap_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>

VisTextureManager_cl& Vision::GetTextureManager() {
    static VisTextureManager_cl* pManager = new VisTextureManager_cl();
    return *pManager;
}

namespace Vision {
VisTextureManager_cl& TextureManager = GetTextureManager();
} // namespace Vision

std::string VisTextureManager_cl::MakeKey(const char* szName) {
    return VFileHelper::ToLowerAscii(VFileHelper::NormalizeSeparators(szName ? szName : ""));
}

// The table's reference keeps the new object alive after the local one ends. A caller that needs
// the texture beyond a replacement, removal or purge must hold its own reference. The unnamed
// flags argument is ignored.
VTextureObject* VisTextureManager_cl::Create2DTextureObject(const char* szName, int iWidth, int iHeight, int iMipLevels,
                                                            int iFormat, int) {
    VSmartPtr<VTextureObject> spTexture = new VTextureObject(szName, iWidth, iHeight, iMipLevels, iFormat);
    m_textures[MakeKey(szName)] = spTexture;
    return spTexture;
}

VTextureObject* VisTextureManager_cl::CreateEmpty2DTextureObject(const char* szName, int iWidth, int iHeight,
                                                                 int iFlags) {
    return Create2DTextureObject(szName, iWidth, iHeight, 1, VTextureLoader_Default, iFlags);
}

bool VisTextureManager_cl::UploadTexture2D(VTextureObject* pTexture, const void* pData, int iFormat) {
    if (!pTexture)
        return false;
    // The upload call takes no format, so the code is recorded on the texture first. No size is
    // passed either: pData must cover the whole of level 0.
    pTexture->SetTextureFormat(iFormat);
    return pTexture->UploadDataMipmap(0, pData);
}

VTextureObject* VisTextureManager_cl::FindTexture(const char* szName) const {
    auto it = m_textures.find(MakeKey(szName));
    return it == m_textures.end() ? nullptr : it->second.GetPtr();
}

VTextureObject* VisTextureManager_cl::Load2DTexture(const char* szName, int) {
    // The table comes before the failed names, so a texture registered after a failed load is
    // returned instead of the white one.
    if (VTextureObject* pTexture = FindTexture(szName))
        return pTexture;
    const std::string name = szName ? szName : "";
    // A name that failed once is not decoded again each frame; a texture registered under it later is found.
    if (m_reportedMissing.count(MakeKey(name.c_str())))
        return GetPlainWhiteTexture();
    if (!name.empty()) {
        VSmartPtr<VisBitmap_cl> spBitmap = VisBitmap_cl::LoadBitmap(name.c_str());
        if (spBitmap) {
            VTextureObject* pTexture = Create2DTextureObject(name.c_str(), spBitmap->GetWidth(), spBitmap->GetHeight(),
                                                             1, VTextureLoader_R8G8B8A8);
            pTexture->UploadDataMipmap(0, spBitmap->GetDataPtr());
            return pTexture;
        }
    }
    // The name stays here until PurgeAll, so a file that appears later under it is not tried
    // before then.
    m_reportedMissing.insert(MakeKey(name.c_str()));
    // A named file that failed has its line from the bitmap loader already.
    if (name.empty())
        Vision::GetEngineLog().AddLine("Texture '' could not be loaded; using the white texture");
    return GetPlainWhiteTexture();
}

// Made on first use and shared by every caller, so writing to it would change all of its users.
VTextureObject* VisTextureManager_cl::GetPlainWhiteTexture() {
    if (!m_spWhite) {
        m_spWhite = new VTextureObject("<white>", 1, 1, 1, VTextureLoader_R8G8B8A8);
        const uint8_t white[4] = {255, 255, 255, 255};
        m_spWhite->UploadDataMipmap(0, white);
    }
    return m_spWhite;
}

void VisTextureManager_cl::RemoveFromNameTable(VTextureObject* pTexture) {
    if (!pTexture)
        return;
    auto it = m_textures.find(MakeKey(pTexture->GetFilename()));
    // The pointer is compared as well as the name: if A was registered and then replaced by B
    // under the same name, removing A must leave B's entry alone.
    if (it != m_textures.end() && it->second.GetPtr() == pTexture) {
        // Held until the entry is gone: the table may hold the last reference.
        VSmartPtr<VTextureObject> spKeep = pTexture;
        m_textures.erase(it);
    }
}

// Names that failed may be tried again after this. The white texture is a separate member and
// stays, as do textures referenced elsewhere.
void VisTextureManager_cl::PurgeAll() {
    m_textures.clear();
    m_reportedMissing.clear();
}
