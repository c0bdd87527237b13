/*
 * Keeps a texture's mip levels as byte vectors in memory. The constructor fixes the size and the
 * level count, uploads fill one level at a time and raise the update counter, and EnsureUnloaded
 * frees the bytes again. The current format decides how many bytes an upload takes, so it has to
 * be set first.
 */
#include <platform/core/render/VTextureObject.h>

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>

#include <algorithm>
#include <cstring>

// Negative sizes become 0 and a level count below 1 becomes 1, so level 0 has an entry in
// m_levels.
VTextureObject::VTextureObject(const char* szName, int iWidth, int iHeight, int iMipLevels, int iFormat)
    : m_name(szName ? szName : ""), m_iWidth(std::max(iWidth, 0)), m_iHeight(std::max(iHeight, 0)),
      m_iMipLevels(std::max(iMipLevels, 1)), m_iFormat(iFormat), m_levels(static_cast<size_t>(m_iMipLevels)) {}

int VTextureObject::GetColorDepthFromTextureFormat(int iFormat) {
    switch (iFormat) {
    case VTextureLoader_R8G8B8A8:
    case VTextureLoader_RGBA8:
        return 32;
    case VTextureLoader_RGB888:
    case VTextureLoader_R8G8B8:
        return 24;
    default:
        return 0;
    }
}

// The floor of 1 matters for uneven sizes: level 7 of a 256 x 64 texture is 2 x 1, as 64 >> 7 is
// 0.
int VTextureObject::GetLevelWidth(int iLevel) const { return std::max(1, m_iWidth >> iLevel); }

int VTextureObject::GetLevelHeight(int iLevel) const { return std::max(1, m_iHeight >> iLevel); }

bool VTextureObject::UploadDataMipmap(int iLevel, const void* pData, int iFace) {
    const int bytesPerPixel = GetColorDepthFromTextureFormat(m_iFormat) / 8;
    if (iLevel < 0 || iLevel >= m_iMipLevels || iFace != -1 || !pData || bytesPerPixel == 0) {
        Vision::GetEngineLog().AddLine("Texture '" + m_name + "': upload of mip level " + std::to_string(iLevel) +
                                       " refused");
        return false;
    }
    // This many bytes are read from pData: level 1 of a 64 x 32 texture at 3 bytes per pixel takes
    // 32 * 16 * 3 = 1536.
    const size_t size = static_cast<size_t>(GetLevelWidth(iLevel)) * GetLevelHeight(iLevel) * bytesPerPixel;
    std::vector<uint8_t>& level = m_levels[static_cast<size_t>(iLevel)];
    level.resize(size);
    std::memcpy(level.data(), pData, size);
    m_bLoaded = true;
    ++m_uiUpdateCounter;
    return true;
}

const std::vector<uint8_t>& VTextureObject::GetLevelData(int iLevel) const {
    // Static, so the reference returned for a bad level stays valid.
    static const std::vector<uint8_t> kNone;
    return iLevel >= 0 && iLevel < m_iMipLevels ? m_levels[static_cast<size_t>(iLevel)] : kNone;
}

void VTextureObject::EnsureUnloaded() {
    for (std::vector<uint8_t>& level : m_levels) {
        level.clear();
        // Clearing alone keeps the capacity; this asks for the memory back. The level entries
        // remain, so a later upload can fill them again.
        level.shrink_to_fit();
    }
    m_bLoaded = false;
    Vision::TextureManager.RemoveFromNameTable(this);
}
