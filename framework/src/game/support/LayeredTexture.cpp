/*
 * Blends an ordered stack of image files on the CPU into one RGBA texture and uploads it with its
 * mip chain. SetLayers queues the files and runs Compose, which takes a finished image from the
 * cache or loads the layers and blends them over the first one. The result goes up as mip level 0,
 * and UploadMipmaps derives the smaller levels from it. FinishComposition then frees the bitmaps
 * and empties the file list, so the next composition starts clean. The cache folder and the
 * bounding boxes are shared by all instances.
 */
#include "game/support/LayeredTexture.h"

#include "game/support/ProblemReporter.h"

#include <platform/base/VFileHelper.h>
#include <platform/base/VManagedResource.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace QL {

namespace {

constexpr const char* kReportFile = "src\\game\\support\\LayeredTexture";
constexpr const char* kComposeFunction = "QL::LayeredTexture::Compose";
// The mip chain stops once a side is no longer greater than this.
constexpr int kSmallestMipSide = 64;

// The string is allocated once and not deleted, so it can be used during static initialization and
// by destructors that run at exit.
std::string& CacheFolder() {
    static std::string* s_pFolder = new std::string();
    return *s_pFolder;
}

// All four bounds are inclusive. A box whose first bound lies beyond its last one covers no
// pixels.
struct BoundingBox {
    int firstColumn, lastColumn, firstRow, lastRow;
};

// Filled on first use of a layer file and never emptied.
std::map<std::string, BoundingBox>& BoundingBoxCache() {
    static auto* s_pCache = new std::map<std::string, BoundingBox>();
    return *s_pCache;
}

void TriggerProgress() { Vision::GetCallbacks().OnProgress.TriggerCallbacks(); }

} // namespace

LayeredTexture::LayeredTexture(const std::string& name) : m_name(name) {}

LayeredTexture::~LayeredTexture() {
    m_layerBitmaps.clear();
    m_layerFiles.clear();
    m_spTexture = nullptr;
}

void LayeredTexture::SetCacheFolder(const std::string& folder) { CacheFolder() = folder; }

const std::string& LayeredTexture::GetCacheFolder() { return CacheFolder(); }

void LayeredTexture::ClearBoundingBoxCache() { BoundingBoxCache().clear(); }

// Unloads the texture before letting go of it, so another holder of the same object finds it
// unloaded too. The pointer must end up null, because AddLayerBitmap creates a texture only when
// there is none.
void LayeredTexture::ReleaseTexture() {
    if (!m_spTexture)
        return;
    if (m_spTexture->IsLoaded())
        m_spTexture->EnsureUnloaded();
    m_spTexture = nullptr;
}

// The size is reset so that a composition without a usable layer reports 0 x 0 instead of the
// previous size. Files queued earlier through AddLayer stay in the list, below the new ones. If
// the list is still empty, Compose returns at once and the object is left without a texture.
void LayeredTexture::SetLayers(const std::vector<std::string>& files) {
    ReleaseTexture();
    m_iWidth = 0;
    m_iHeight = 0;
    for (const std::string& file : files)
        AddLayer(file);
    Compose();
}

void LayeredTexture::AddLayer(const std::string& file) { m_layerFiles.push_back(file); }

// The first bitmap added while there is no texture fixes the size and mip count and creates the
// texture; later bitmaps are just stored.
void LayeredTexture::AddLayerBitmap(VisBitmap_cl* bitmap) {
    TriggerProgress();
    m_layerBitmaps.push_back(bitmap);
    if (m_spTexture || !bitmap)
        return;
    m_iWidth = bitmap->GetWidth();
    m_iHeight = bitmap->GetHeight();
    m_iMipLevels = 1;
    // Both sides must exceed the limit for another level. 256 x 256 gives three levels (256, 128,
    // 64), while 512 x 64 stays at one.
    for (int w = m_iWidth, h = m_iHeight; w > kSmallestMipSide && h > kSmallestMipSide; w /= 2, h /= 2)
        ++m_iMipLevels;
    m_spTexture = Vision::TextureManager.Create2DTextureObject(m_name.c_str(), m_iWidth, m_iHeight, m_iMipLevels,
                                                               VTextureLoader_R8G8B8A8, 0);
}

uint8_t* LayeredTexture::GetBitmapData(VisBitmap_cl* bitmap) {
    bitmap->SetLastUseTime(VManagedResource::g_fGlobalTime);
    if (!bitmap->IsLoaded())
        bitmap->EnsureLoaded();
    return bitmap->GetDataPtr();
}

// Finds the rectangle that holds the layer's non-transparent pixels, so Blend can skip the empty
// border. The full scan runs once per file path; later calls reuse the stored box.
LayeredTexture::Rect LayeredTexture::GetLayerRect(const std::string& file, VisBitmap_cl* bitmap) {
    const int width = bitmap->GetWidth(), height = bitmap->GetHeight();
    auto it = BoundingBoxCache().find(file);
    if (it == BoundingBoxCache().end()) {
        // Starts inverted, so the first visible pixel sets all four bounds. A fully transparent
        // layer keeps firstColumn = width and lastColumn = 0, and Blend's loops then do nothing.
        BoundingBox box{width, 0, height, 0};
        const uint8_t* pixels = GetBitmapData(bitmap);
        const size_t count = static_cast<size_t>(width) * height;
        for (size_t i = 0; i < count; ++i) {
            if (pixels[i * 4 + 3] == 0)
                continue;
            const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
            box.firstColumn = std::min(box.firstColumn, x);
            box.lastColumn = std::max(box.lastColumn, x);
            box.firstRow = std::min(box.firstRow, y);
            box.lastRow = std::max(box.lastRow, y);
        }
        it = BoundingBoxCache().emplace(file, box).first;
    }
    // The file may have changed since its rectangle was cached: never reach outside this bitmap.
    const BoundingBox& box = it->second;
    return Rect{std::max(box.firstColumn, 0), std::min(box.lastColumn, width - 1), std::max(box.firstRow, 0),
                std::min(box.lastRow, height - 1)};
}

// Mixes each colour channel by the layer's alpha and cuts off the fraction: 100 under 200 with
// alpha 128 gives 49.8 + 100.4, stored as 150. Both buffers must have the same width and four
// bytes per pixel, because one index serves both.
void LayeredTexture::Blend(uint8_t* work, const uint8_t* layer, int width, const Rect& rect) {
    for (int row = rect.firstRow; row <= rect.lastRow; ++row) {
        for (int column = rect.firstColumn; column <= rect.lastColumn; ++column) {
            const size_t index = (static_cast<size_t>(row) * width + column) * 4;
            const uint8_t* s = layer + index;
            uint8_t* d = work + index;
            const int a = s[3];
            const float keep = static_cast<float>(255 - a) / 255.0f;
            const float take = static_cast<float>(a) / 255.0f;
            for (int k = 0; k < 3; ++k) {
                const double value = static_cast<double>(d[k]) * keep + static_cast<double>(s[k]) * take;
                d[k] = static_cast<uint8_t>(std::min(static_cast<int>(value), 255));
            }
            // The larger alpha wins, so a layer cannot make the image below it more transparent.
            d[3] = std::max(d[3], s[3]);
        }
    }
}

void LayeredTexture::Compose() {
    if (m_layerFiles.empty())
        return;

    // Must be taken before FinishComposition empties the file list it is built from. The name
    // depends on the texture's name and on the layer paths and their order, not on pixel contents.
    const std::string cacheFile = GetCacheFileName();
    bool fromCache = false;
    if (VFileHelper::Exists(cacheFile.c_str())) {
        // A cache file that does not load, or has no pixels, counts as a miss and is composed anew.
        VSmartPtr<VisBitmap_cl> cached = VisBitmap_cl::LoadBitmap(cacheFile.c_str(), 0);
        if (cached && cached->GetDataPtr()) {
            AddLayerBitmap(cached);
            fromCache = true;
        }
    }

    // Runs parallel to the bitmaps added below. Layers left out enter neither list, so
    // m_layerFiles could not serve as the index here.
    std::vector<std::string> bitmapFiles;
    bool layerLeftOut = false;
    if (!fromCache) {
        for (const std::string& file : m_layerFiles) {
            VSmartPtr<VisBitmap_cl> bitmap = VisBitmap_cl::LoadBitmap(file.c_str(), 0);
            if (!bitmap || !bitmap->GetDataPtr()) {
                ReportProblem(
                    REPORT_CHARACTER_SYSTEM, "bitmap != nullptr", kReportFile, __LINE__, kComposeFunction,
                    FormatString("Layer '%s' of texture '%s' could not be loaded", file.c_str(), m_name.c_str()));
                layerLeftOut = true;
                continue;
            }
            // The first layer that loads sets the size. Later layers must match it, since Blend
            // addresses both images with one width.
            if (m_spTexture && (bitmap->GetWidth() != m_iWidth || bitmap->GetHeight() != m_iHeight)) {
                ReportProblem(REPORT_CHARACTER_SYSTEM, "sameSize", kReportFile, __LINE__, kComposeFunction,
                              FormatString("Layer '%s' is %dx%d, but texture '%s' is %dx%d", file.c_str(),
                                           bitmap->GetWidth(), bitmap->GetHeight(), m_name.c_str(), m_iWidth,
                                           m_iHeight));
                layerLeftOut = true;
                continue;
            }
            AddLayerBitmap(bitmap);
            bitmapFiles.push_back(file);
        }
    }

    if (!m_spTexture) {
        FinishComposition();
        return;
    }

    const int width = m_spTexture->GetTextureWidth(), height = m_spTexture->GetTextureHeight();
    const size_t bytesPerPixel =
        static_cast<size_t>(VTextureObject::GetColorDepthFromTextureFormat(m_spTexture->GetTextureFormat()) / 8);
    // Blending works on a copy that starts as the bottom layer. After a cache hit the front bitmap
    // is already the finished composition and goes to the upload unchanged.
    std::vector<uint8_t> work(static_cast<size_t>(width) * height * bytesPerPixel);
    std::memcpy(work.data(), GetBitmapData(m_layerBitmaps.front()), work.size());

    if (!fromCache) {
        for (size_t i = 1; i < m_layerBitmaps.size(); ++i) {
            VisBitmap_cl* layer = m_layerBitmaps[i];
            const Rect rect = GetLayerRect(bitmapFiles[i], layer);
            Blend(work.data(), GetBitmapData(layer), width, rect);
        }
        // A composition with a layer left out is not cached, so a later fix of the file is seen.
        if (!GetCacheFolder().empty() && !layerLeftOut) {
            VSmartPtr<VisBitmap_cl> result = new VisBitmap_cl(m_name.c_str(), width, height);
            std::memcpy(result->GetDataPtr(), work.data(), work.size());
            result->SaveToFile(cacheFile.c_str());
        }
    }

    m_spTexture->UploadDataMipmap(0, work.data(), -1);
    if (m_iMipLevels >= 2)
        UploadMipmaps(1, work.data(), width, height);
    FinishComposition();
}

// Also empties the file list, so GetLayerFiles and GetCacheFileName no longer describe the
// composed layers afterwards.
void LayeredTexture::FinishComposition() {
    for (const VSmartPtr<VisBitmap_cl>& bitmap : m_layerBitmaps) {
        bitmap->FreeBitmap();
        if (bitmap->IsLoaded())
            bitmap->Unload();
    }
    m_layerBitmaps.clear();
    m_layerFiles.clear();
}

// Each output byte is the mean of four input bytes, rounded down: 10, 20, 30 and 41 sum to 101 and
// give 25. A 5 x 5 input yields 2 x 2.
void LayeredTexture::UploadMipmaps(int level, const uint8_t* pixels, int width, int height) {
    // Only whole 2 x 2 blocks are averaged: an odd last column or row is dropped.
    const int outWidth = width / 2, outHeight = height / 2;
    if (outWidth < 1 || outHeight < 1 || !m_spTexture)
        return;
    std::vector<uint8_t> out(static_cast<size_t>(outWidth) * outHeight * 4);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            const uint8_t* p00 = pixels + (static_cast<size_t>(2 * y) * width + 2 * x) * 4;
            const uint8_t* p01 = p00 + 4;
            const uint8_t* p10 = p00 + static_cast<size_t>(width) * 4;
            const uint8_t* p11 = p10 + 4;
            uint8_t* o = &out[(static_cast<size_t>(y) * outWidth + x) * 4];
            for (int k = 0; k < 4; ++k)
                o[k] = static_cast<uint8_t>((p00[k] + p01[k] + p10[k] + p11[k]) >> 2);
        }
    }
    m_spTexture->UploadDataMipmap(level, out.data(), -1);
    // The next level is averaged from this one rather than from the full image. The recursion
    // stops at the level count the texture was created with, or earlier when a side reaches zero.
    if (level + 1 < m_iMipLevels)
        UploadMipmaps(level + 1, out.data(), outWidth, outHeight);
}

// For example, name "hero" with "a\b.tga" and "c.tga" gives "hero_a-b-tga_c-tga".
std::string LayeredTexture::MakeCacheText(const std::string& name, const std::vector<std::string>& files) {
    std::string text = name + "_";
    for (size_t i = 0; i < files.size(); ++i) {
        if (i > 0)
            text += "_";
        for (char c : files[i])
            text += (c == '\\' || c == '/' || c == ':' || c == '.') ? '-' : c;
    }
    return text;
}

// Existing cache files are found through this value, so a change to the arithmetic makes them all
// miss. The text "a" (97) gives 0x9e3779b9 + 0x61 = 0x9e377a1a. The cast through int8_t fixes the
// sign of bytes above 127, whatever the signedness of char.
uint32_t LayeredTexture::HashCacheText(const std::string& text) {
    uint32_t seed = 0;
    for (char c : text) {
        const uint32_t value = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
        seed ^= value + 0x9e3779b9u + (seed << 6) + (seed >> 2);
    }
    return seed;
}

std::string LayeredTexture::GetCacheFileName() const {
    return GetCacheFolder() + std::to_string(HashCacheText(MakeCacheText(m_name, m_layerFiles))) + ".tga";
}

} // namespace QL
