#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/base/VisBitmap_cl.h>
#include <platform/core/render/VTextureObject.h>

#include <cstdint>
#include <string>
#include <vector>

namespace QL {

// Composes an ordered list of image files into one texture with a mip chain: the first layer is the base, every
// further layer is alpha-blended over it. Results are cached as ".tga" files in the shared cache folder, so a
// later composition of the same layers loads one image.
class LayeredTexture : public VRefCounter {
public:
    explicit LayeredTexture(const std::string& name);
    ~LayeredTexture() override;
    LayeredTexture(const LayeredTexture&) = delete;
    LayeredTexture& operator=(const LayeredTexture&) = delete;

    // Drops the current texture, takes the files as the new layers (bottom first) and composes them.
    void SetLayers(const std::vector<std::string>& files);
    void AddLayer(const std::string& file);
    void Compose();
    void AddLayerBitmap(VisBitmap_cl* bitmap);
    // Builds mip level `level` from the level above (width x height pixels) and the levels below it.
    void UploadMipmaps(int level, const uint8_t* pixels, int width, int height);

    // The folder ends with a back-slash; an empty folder turns cache writing off.
    static void SetCacheFolder(const std::string& folder);
    static const std::string& GetCacheFolder();
    // The game never empties the bounding-box cache; tests that compose different files of one name do.
    static void ClearBoundingBoxCache();
    std::string GetCacheFileName() const;
    // The text the cache name is the hash of: the name, "_", then the layer files with "\", "/", ":" and "."
    // replaced by "-", joined by "_".
    static std::string MakeCacheText(const std::string& name, const std::vector<std::string>& files);
    // Seed 0; per byte c (signed, widened): seed ^= c + 0x9e3779b9 + (seed << 6) + (seed >> 2), in 32 bits.
    static uint32_t HashCacheText(const std::string& text);

    // Notes the use, loads the bitmap when it is not loaded, and gives its pixels.
    static uint8_t* GetBitmapData(VisBitmap_cl* bitmap);

    const std::string& GetName() const { return m_name; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    int GetMipLevelCount() const { return m_iMipLevels; }
    VTextureObject* GetTexture() const { return m_spTexture; }
    const std::vector<std::string>& GetLayerFiles() const { return m_layerFiles; }

private:
    struct Rect {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    static Rect GetLayerRect(const std::string& file, VisBitmap_cl* bitmap);
    static void Blend(uint8_t* work, const uint8_t* layer, int width, const Rect& rect);
    void ReleaseTexture();
    void FinishComposition();

    int m_iWidth = 0;
    int m_iHeight = 0;
    int m_iMipLevels = 1;
    std::string m_name;
    VSmartPtr<VTextureObject> m_spTexture;
    std::vector<VSmartPtr<VisBitmap_cl>> m_layerBitmaps;
    std::vector<std::string> m_layerFiles;
};

} // namespace QL
