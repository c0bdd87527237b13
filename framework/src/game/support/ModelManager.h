#pragma once

#include "game/signals/SignalPortTable.h"
#include "game/support/ModelRecords.h"
#include "game/support/SingletonGuard.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TiXmlElement;
class VArchive;

namespace QL {

class CharacterGraphicsComponent;
class SignalRegistry;

// The character construction kit's database: every config (base model), region, shape and skin of the kit, the
// per-shape settings of ModelConfigs.xml, and the named presets that combine them. Unpacked data (no data.zip or
// data.v in the working folder) is scanned from the kit's folders and written out as table_of_contents.xml and
// configs.bin; packed data reads configs.bin. Names compare exactly, as bytes.
class ModelManager : public Singleton<ModelManager> {
    friend class Singleton<ModelManager>;

public:
    // The kit below the data directories, as the tables name it.
    static constexpr const char* kKitPath = "Models\\characters\\constructionkit";
    static constexpr const char* kConfigSettingsFile = "XMLdata\\models\\ModelConfigs.xml";
    static constexpr const char* kPresetsFile = "XMLdata\\models\\ModelPresets.xml";

    // ---- loading ----
    // LoadConfigs, then LoadModelPresets; the presets' result.
    bool Load();
    // Empties configs, presets and the LOD regions, and the model and texture paths; the settings stay.
    void Clear();
    // Appends the kit's configs (scan) or replaces them (configs.bin). False when a kit file cannot be created
    // or opened, after a fatal error.
    bool LoadConfigs();
    void LoadConfigsFromDirectoryStructure();
    bool LoadModelConfigSettings(const std::string& fileName);
    // The first of config/region/shape/key, config/region/key, config/key and key that is set; "" for none.
    std::string GetConfigSetting(const std::string& config, const std::string& region, const std::string& shape,
                                 const std::string& key) const;
    // Writes one item per skin, relative to the working folder. False when the file cannot be written.
    bool WriteTableOfContents(const std::string& fileName) const;
    // Reads the config table when the archive is loading, else writes it. A failed read leaves the table as it
    // was, with a report naming the archive.
    void SerializeConfigs(VArchive& ar);
    // The save-game section: version, then the preset table. A failed read leaves the table as it was, with a
    // report, and the archive in error.
    void Serialize(VArchive& ar);

    // The explicit model-database format, which the game does not use.
    bool LoadLegacyModelDB(const std::string& fileName);
    void ReadLegacyConfig(const TiXmlElement& element);
    bool HasAlias(const std::string& alias, const std::string& config) const;

    // ---- queries ----
    bool HasPreset(const std::string& preset) const;
    bool HasConfig(const std::string& config) const;
    bool HasRegion(const std::string& config, const std::string& region) const;
    bool HasShape(const std::string& config, const std::string& region, const std::string& shape) const;
    bool HasTexture(const std::string& config, const std::string& region, const std::string& shape,
                    const std::string& texture) const;
    const ModelConfig& GetConfig(const std::string& config) const;
    const ModelRegion& GetRegion(const std::string& config, const std::string& region) const;
    const ModelShape& GetShape(const std::string& config, const std::string& region, const std::string& shape) const;
    const ModelSkin& GetSkin(const std::string& config, const std::string& region, const std::string& shape,
                             const std::string& skin) const;
    const ModelPreset& GetPreset(const std::string& preset) const;
    int GetRegionCount(const std::string& config) const;
    int GetShapeCount(const std::string& config, const std::string& region) const;
    const ModelRegion& GetRegionByIndex(int index, const std::string& config) const;
    const ModelShape& GetShapeByIndex(int index, const std::string& config, const std::string& region) const;
    const std::string& GetShapeModel(const std::string& config, const std::string& region,
                                     const std::string& shape) const;
    int GetShapeTexIndex(const std::string& config, const std::string& region, const std::string& shape) const;
    const std::string& GetSkinKey(const std::string& config, const std::string& region, const std::string& shape,
                                  const std::string& skin) const;
    const ModelRegion& FindRegionBySkinKey(const std::string& config, const std::string& key) const;
    const ModelShape& FindShapeBySkinKey(const std::string& config, const std::string& key) const;
    const ModelSkin& FindSkinByKey(const std::string& config, const std::string& key) const;

    // ---- presets ----
    bool LoadModelPresets();
    bool LoadModelPresetsFromFile(const std::string& fileName);
    void AddModelPreset(const TiXmlElement& element);
    bool SaveModelPresets(const std::string& fileName) const;
    TiXmlElement BuildPresetElement(const ModelPreset& preset) const;
    void CopyPresetToClipboard(const std::string& preset) const;
    void CreatePreset(const std::string& preset, const std::string& config);
    void RemovePreset(const std::string& preset);
    void CopyPreset(const std::string& source, const std::string& target);
    void SetPresetConfig(const std::string& preset, const std::string& config);
    void SetPresetRegion(const std::string& preset, const std::string& region, const std::string& shape,
                         const std::string& texture);
    void UpdatePreset(const std::string& preset);
    void SetPresetRegionAndUpdate(const std::string& preset, const std::string& region, const std::string& shape,
                                  const std::string& texture);
    void SetPresetTextureByKey(const std::string& preset, const std::string& key);
    void CyclePresetRegion(const std::string& preset, const std::string& region);
    void SetPresetScale(const std::string& preset, float scale);
    std::string GetPresetStyle(const std::string& preset) const;
    std::string GetPresetTextureKey(const std::string& preset, const std::string& region) const;
    bool PresetHasRegion(const std::string& preset, const std::string& region) const;
    bool PresetConfigHasAlias(const std::string& preset, const std::string& alias) const;
    std::string GetStyleBySkinKey(const std::string& preset, const std::string& key) const;
    int GetPresetRegionCount(const std::string& preset) const;
    int GetPresetRegionIndex(const std::string& preset, const std::string& region) const;
    std::string GetPresetRegionName(int position, const std::string& preset) const;
    std::string GetPresetRegionShape(const std::string& preset, const std::string& region) const;
    std::string GetPresetRegionTexture(const std::string& preset, const std::string& region) const;
    std::string GetPresetRegionModel(const std::string& preset, const std::string& region) const;
    void UpdateSuppressedRegions(const std::string& preset);
    void BuildPresetTextures(const std::string& preset);
    void UpdatePresetStyle(const std::string& preset);
    // Gives the component the preset's base model and, unless base only, one part entity per visible region
    // entry.
    void BuildCharacter(CharacterGraphicsComponent* component, const std::string& preset, bool baseOnly);

    // For tests and tools.
    const std::vector<ModelConfig>& GetConfigs() const { return m_configs; }
    const std::vector<ModelPreset>& GetPresets() const { return m_presets; }
    const std::map<std::string, std::string>& GetSettings() const { return m_settings; }
    const std::vector<RegionLodConfig>& GetLodRegions() const { return m_lodRegions; }
    const std::string& GetModelPath() const { return m_modelPath; }
    const std::string& GetTexturePath() const { return m_texturePath; }
    const std::string& GetKitFolder() const { return m_kitFolder; }
    const std::string& GetLodSuffix() const { return m_lodSuffix; }

private:
    ModelManager();
    ~ModelManager();

    ModelPreset* FindPreset(const std::string& preset);
    const ModelPreset* FindPreset(const std::string& preset) const;
    bool WriteConfigsFile();
    bool ReadConfigsFile();

    std::unique_ptr<SignalPortTable> m_ports;
    std::string m_empty;
    std::string m_modelPath;
    std::string m_texturePath;
    std::vector<ModelConfig> m_configs;
    std::vector<ModelPreset> m_presets;
    std::map<std::string, std::string> m_settings;
    std::string m_lodSuffix;
    std::vector<RegionLodConfig> m_lodRegions;
    std::string m_kitFolder;
    std::shared_ptr<SignalRegistry> m_registry;
};

// The save-game section (ModelManager::Serialize).
VArchive& operator<<(VArchive& ar, ModelManager& manager);
VArchive& operator>>(VArchive& ar, ModelManager& manager);

} // namespace QL
