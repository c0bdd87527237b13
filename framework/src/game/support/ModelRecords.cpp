/*
 * Stores the kit's records in an archive and reads them back. A config writes its regions as a
 * list, a region its shapes and a shape its skins, so one call on a config list walks the whole
 * tree through the list templates and the record operators in turn. Fields carry no names in the
 * archive, so a reader must take them in exactly the order its writer puts them. Readers fill a
 * local object and move it into the target only after the archive proves free of errors.
 */
#include "game/support/ModelRecords.h"

#include <platform/base/VArchive.h>

namespace QL {

namespace {

// Written ahead of a preset's fields, so the reader has to consume it before the first list or the
// rest is misaligned.
constexpr int32_t kPresetVersion = 1;
// The fewest bytes any stored element takes: a string length, a number or a record's end marker.
constexpr size_t kMinElementSize = 4;

// The cast fixes the marker's stored type to the int32_t that ReadMarker takes back.
void WriteMarker(VArchive& ar) { ar << static_cast<int32_t>(VArchive::kEndMarker); }

void ReadMarker(VArchive& ar) {
    int32_t marker = 0;
    ar >> marker;
}

// The element operators come from the header's declarations. For a list of string lists, neither
// the archive nor the element type belongs to QL, so those operators must be declared before this
// template.
template <class T> void WriteList(VArchive& ar, const std::vector<T>& list) {
    ar << static_cast<uint32_t>(list.size());
    for (const T& item : list)
        ar << item;
}

// Reads into a fresh list, handed over only when every element was read.
template <class T> void ReadList(VArchive& ar, std::vector<T>& list) {
    uint32_t count = 0;
    // The count is checked before it sizes the vector. With 100 bytes left, at most 25 elements of
    // 4 bytes can follow, so a damaged count does not drive the allocation.
    if (!ar.ReadCount(count, kMinElementSize))
        return;
    std::vector<T> items(count);
    for (T& item : items) {
        // Checking after each element ends the loop at the first failure, and the caller's list
        // keeps its old content. A count of 0 skips the loop and replaces that list with an empty
        // one.
        ar >> item;
        if (ar.IsError())
            return;
    }
    list = std::move(items);
}

} // namespace

// The suppressed regions and texture layers are left out because they are not held per region
// entry. Three regions with two shapes give false; six empty lists give true.
bool ModelPreset::HasConsistentEntries() const {
    const size_t count = m_regions.size();
    return m_textureKeys.size() == count && m_shapes.size() == count && m_models.size() == count &&
           m_textures.size() == count && m_textureIndices.size() == count;
}

VArchive& operator<<(VArchive& ar, const ModelSkin& skin) {
    ar << skin.m_name << skin.m_diffuseFile << skin.m_specularFile << skin.m_normalMapFile << skin.m_key;
    WriteMarker(ar);
    return ar;
}

VArchive& operator>>(VArchive& ar, ModelSkin& skin) {
    ModelSkin read;
    // The reads run on without a check in between; the single test after the marker covers them
    // all.
    ar >> read.m_name >> read.m_diffuseFile >> read.m_specularFile >> read.m_normalMapFile >> read.m_key;
    ReadMarker(ar);
    if (!ar.IsError())
        skin = std::move(read);
    return ar;
}

// The LOD levels are not written, so a shape that is read back replaces its target with an empty
// level map.
VArchive& operator<<(VArchive& ar, const ModelShape& shape) {
    ar << shape.m_name << shape.m_modelFile << shape.m_style;
    ar << shape.m_skins << shape.m_suppress << shape.m_textureIndex;
    WriteMarker(ar);
    return ar;
}

VArchive& operator>>(VArchive& ar, ModelShape& shape) {
    ModelShape read;
    ar >> read.m_name >> read.m_modelFile >> read.m_style;
    ar >> read.m_skins >> read.m_suppress >> read.m_textureIndex;
    ReadMarker(ar);
    if (!ar.IsError())
        shape = std::move(read);
    return ar;
}

VArchive& operator<<(VArchive& ar, const ModelRegion& region) {
    ar << region.m_name << region.m_shapes;
    WriteMarker(ar);
    return ar;
}

VArchive& operator>>(VArchive& ar, ModelRegion& region) {
    ModelRegion read;
    ar >> read.m_name >> read.m_shapes;
    ReadMarker(ar);
    if (!ar.IsError())
        region = std::move(read);
    return ar;
}

VArchive& operator<<(VArchive& ar, const ModelConfig& config) {
    ar << config.m_name << config.m_modelFile << config.m_baseDiffuseFile << config.m_extra1 << config.m_extra2;
    ar << config.m_regions << config.m_aliases;
    WriteMarker(ar);
    return ar;
}

VArchive& operator>>(VArchive& ar, ModelConfig& config) {
    ModelConfig read;
    ar >> read.m_name >> read.m_modelFile >> read.m_baseDiffuseFile >> read.m_extra1 >> read.m_extra2;
    ar >> read.m_regions >> read.m_aliases;
    ReadMarker(ar);
    if (!ar.IsError())
        config = std::move(read);
    return ar;
}

VArchive& operator<<(VArchive& ar, const ModelPreset& preset) {
    ar << kPresetVersion;
    ar << preset.m_textureKeys << preset.m_scale << preset.m_models << preset.m_style << preset.m_name;
    ar << preset.m_textureIndices;
    // The fixed array becomes a list of lists, which puts a count of 4 before the layers and lets
    // the reader use the ordinary list operator.
    ar << std::vector<std::vector<std::string>>(preset.m_textureLayers.begin(), preset.m_textureLayers.end());
    ar << preset.m_suppressedRegions << preset.m_configName;
    ar << preset.m_regions << preset.m_shapes << preset.m_textures;
    WriteMarker(ar);
    return ar;
}

VArchive& operator>>(VArchive& ar, ModelPreset& preset) {
    int32_t version = 0;
    ModelPreset read;
    std::vector<std::vector<std::string>> layers;
    ar >> version;
    ar >> read.m_textureKeys >> read.m_scale >> read.m_models >> read.m_style >> read.m_name;
    ar >> read.m_textureIndices >> layers;
    ar >> read.m_suppressedRegions >> read.m_configName;
    ar >> read.m_regions >> read.m_shapes >> read.m_textures;
    ReadMarker(ar);
    if (ar.IsError())
        return ar;
    // Every later operation walks the entries in step; lists that disagree would be read out of range.
    if (!read.HasConsistentEntries()) {
        // Setting the error also stops an enclosing ReadList, which tests the archive after each
        // preset.
        ar.SetError("the region entries of a preset record disagree in length");
        return ar;
    }
    // Both bounds matter: with five stored layer lists the fifth is dropped, and with two the last
    // two stay empty.
    for (size_t i = 0; i < layers.size() && i < read.m_textureLayers.size(); ++i)
        read.m_textureLayers[i] = std::move(layers[i]);
    // The local preset has null composed textures, and the move below puts those in place of the
    // target's, so the flag must say that nothing is built.
    read.m_texturesBuilt = false;
    preset = std::move(read);
    return ar;
}

VArchive& operator<<(VArchive& ar, const std::vector<std::string>& list) {
    WriteList(ar, list);
    return ar;
}
VArchive& operator>>(VArchive& ar, std::vector<std::string>& list) {
    ReadList(ar, list);
    return ar;
}
VArchive& operator<<(VArchive& ar, const std::vector<int32_t>& list) {
    WriteList(ar, list);
    return ar;
}
VArchive& operator>>(VArchive& ar, std::vector<int32_t>& list) {
    ReadList(ar, list);
    return ar;
}
VArchive& operator<<(VArchive& ar, const std::vector<std::vector<std::string>>& list) {
    WriteList(ar, list);
    return ar;
}
// Elements are lists themselves and go through the string-list reader; an empty one still takes 4
// bytes for its count.
VArchive& operator>>(VArchive& ar, std::vector<std::vector<std::string>>& list) {
    ReadList(ar, list);
    return ar;
}
VArchive& operator<<(VArchive& ar, const std::vector<ModelSkin>& list) {
    WriteList(ar, list);
    return ar;
}
VArchive& operator>>(VArchive& ar, std::vector<ModelSkin>& list) {
    ReadList(ar, list);
    return ar;
}
VArchive& operator<<(VArchive& ar, const std::vector<ModelShape>& list) {
    WriteList(ar, list);
    return ar;
}
VArchive& operator>>(VArchive& ar, std::vector<ModelShape>& list) {
    ReadList(ar, list);
    return ar;
}
VArchive& operator<<(VArchive& ar, const std::vector<ModelRegion>& list) {
    WriteList(ar, list);
    return ar;
}
VArchive& operator>>(VArchive& ar, std::vector<ModelRegion>& list) {
    ReadList(ar, list);
    return ar;
}
VArchive& operator<<(VArchive& ar, const std::vector<ModelConfig>& list) {
    WriteList(ar, list);
    return ar;
}
VArchive& operator>>(VArchive& ar, std::vector<ModelConfig>& list) {
    ReadList(ar, list);
    return ar;
}
VArchive& operator<<(VArchive& ar, const std::vector<ModelPreset>& list) {
    WriteList(ar, list);
    return ar;
}
// One unreadable preset discards the whole list read so far, leaving the caller's presets
// unchanged.
VArchive& operator>>(VArchive& ar, std::vector<ModelPreset>& list) {
    ReadList(ar, list);
    return ar;
}

} // namespace QL
