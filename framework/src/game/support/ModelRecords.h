#pragma once

#include "game/support/LayeredTexture.h"

#include <platform/base/VRefCounter.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class VArchive;

namespace QL {

// The records of the character construction kit's database (ModelManager). Every file path is relative to the
// engine's data directories and uses back-slashes.

// One texture set of a shape.
struct ModelSkin {
    std::string m_name;
    std::string m_diffuseFile;
    std::string m_specularFile;
    std::string m_normalMapFile;
    // An alias for the key-based lookups; only the legacy reader fills it.
    std::string m_key;
};

struct ModelLodLevel {
    int32_t m_level = 1;
    float m_cameraDistance = 0.0f;
    // Without the ".MODEL" extension.
    std::string m_modelFile;
};

// One exchangeable part model.
struct ModelShape {
    std::string m_name;
    std::string m_modelFile;
    std::string m_style;
    std::vector<ModelSkin> m_skins;
    // Only the legacy reader fills it; never stored.
    std::map<int32_t, ModelLodLevel> m_lodLevels;
    // Regions hidden while this shape is worn.
    std::vector<std::string> m_suppress;
    // 0 to 3: which of the preset's four composed texture sets the shape uses.
    int32_t m_textureIndex = 0;
};

struct ModelRegion {
    std::string m_name;
    std::vector<ModelShape> m_shapes;
};

// One base model.
struct ModelConfig {
    std::string m_name;
    std::string m_modelFile;
    // The bottom layer of composed texture 0.
    std::string m_baseDiffuseFile;
    // Stored all the same.
    std::string m_extra1;
    std::string m_extra2;
    std::vector<ModelRegion> m_regions;
    // Skin keys; only the legacy reader fills them.
    std::vector<std::string> m_aliases;
};

struct RegionLodConfig {
    std::string m_name;
    std::vector<ModelLodLevel> m_levels;
};

// A named character. The region-entry lists (texture keys, regions, shapes, models, textures, texture indices)
// are parallel: position i of each describes region entry i.
struct ModelPreset {
    static constexpr int kTextureKinds = 3; // diffuse, specular, normal map
    static constexpr int kTextureIndices = 4;

    std::string m_name;
    std::string m_style;
    std::string m_configName;
    std::vector<std::string> m_textureKeys;
    std::vector<std::string> m_regions;
    std::vector<std::string> m_shapes;
    std::vector<std::string> m_models;
    std::vector<std::string> m_textures;
    std::vector<std::string> m_suppressedRegions;
    std::array<std::vector<std::string>, kTextureIndices> m_textureLayers;
    std::vector<int32_t> m_textureIndices;
    float m_scale = 1.0f;
    bool m_texturesBuilt = false;
    // By kind, then texture index; null until first built.
    std::array<std::array<VSmartPtr<LayeredTexture>, kTextureIndices>, kTextureKinds> m_composed;

    // True when the region-entry lists agree in length.
    bool HasConsistentEntries() const;
};

// Archive records (platform/FORMATS.md, "Construction kit"): no version of their own except the preset's, the
// archive convention's end marker last. Reads are bounded by the bytes left; a failed read leaves the archive
// in error and the target as it was.
VArchive& operator<<(VArchive& ar, const ModelSkin& skin);
VArchive& operator>>(VArchive& ar, ModelSkin& skin);
VArchive& operator<<(VArchive& ar, const ModelShape& shape);
VArchive& operator>>(VArchive& ar, ModelShape& shape);
VArchive& operator<<(VArchive& ar, const ModelRegion& region);
VArchive& operator>>(VArchive& ar, ModelRegion& region);
VArchive& operator<<(VArchive& ar, const ModelConfig& config);
VArchive& operator>>(VArchive& ar, ModelConfig& config);
// The composed textures are not stored; a preset read starts without them and with the textures-built flag
// cleared.
VArchive& operator<<(VArchive& ar, const ModelPreset& preset);
VArchive& operator>>(VArchive& ar, ModelPreset& preset);

// The container layout: an unsigned 32-bit element count, then the elements in order.
VArchive& operator<<(VArchive& ar, const std::vector<std::string>& list);
VArchive& operator>>(VArchive& ar, std::vector<std::string>& list);
VArchive& operator<<(VArchive& ar, const std::vector<int32_t>& list);
VArchive& operator>>(VArchive& ar, std::vector<int32_t>& list);
VArchive& operator<<(VArchive& ar, const std::vector<std::vector<std::string>>& list);
VArchive& operator>>(VArchive& ar, std::vector<std::vector<std::string>>& list);
VArchive& operator<<(VArchive& ar, const std::vector<ModelSkin>& list);
VArchive& operator>>(VArchive& ar, std::vector<ModelSkin>& list);
VArchive& operator<<(VArchive& ar, const std::vector<ModelShape>& list);
VArchive& operator>>(VArchive& ar, std::vector<ModelShape>& list);
VArchive& operator<<(VArchive& ar, const std::vector<ModelRegion>& list);
VArchive& operator>>(VArchive& ar, std::vector<ModelRegion>& list);
VArchive& operator<<(VArchive& ar, const std::vector<ModelConfig>& list);
VArchive& operator>>(VArchive& ar, std::vector<ModelConfig>& list);
VArchive& operator<<(VArchive& ar, const std::vector<ModelPreset>& list);
VArchive& operator>>(VArchive& ar, std::vector<ModelPreset>& list);

} // namespace QL
