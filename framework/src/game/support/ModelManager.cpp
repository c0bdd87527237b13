/*
 * Holds the character construction kit as a tree of configs, regions, shapes and skins, and the
 * presets that pick one shape and one skin per region. Load fills the kit first, from the packed
 * table or by scanning the folders, and then the presets, which are checked against it. Lookups
 * search linearly by name and give shared empty objects on a miss. After an edit, UpdatePreset
 * renews the suppressed regions, the composed textures and the style, in that order.
 * BuildCharacter finally turns a preset into part entities on a component.
 */
#include "game/support/ModelManager.h"

#include "game/components/CharacterGraphicsComponent.h"
#include "game/entities/SkinnedEntity.h"
#include "game/signals/SignalRegistry.h"
#include "game/support/ProblemReporter.h"
#include "game/support/StringUtils.h"
#include "settings/saves/SaveGameManager.h"

#include <platform/base/VArchive.h>
#include <platform/base/VClipBoardHelper.h>
#include <platform/base/VClipboard.h>
#include <platform/base/VFileHelper.h>
#include <platform/base/VMemoryOutStream.h>
#include <platform/base/XMLHelper.h>
#include <platform/core/app/VisArchiveVersion.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisProfiling_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <boost/regex.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace QL {

namespace {

constexpr const char* kReportFile = "src\\game\\support\\ModelManager";
// The kit path of the preset reports' texts.
constexpr const char* kReportKitPath = "models\\characters\\constructionkit";
constexpr const char* kConfigsFile = "configs.bin";
constexpr const char* kConfigsFolder = "models\\characters\\constructionkit";
constexpr const char* kTableOfContents = "data\\models\\characters\\constructionkit\\table_of_contents.xml";
constexpr float kShadowVolumeDistance = 500.0f;

// Returned by reference when a lookup finds nothing, so lookups can be chained without null
// checks. A caller that must tell a miss from a hit has to use the Has functions or test for an
// empty name.
const ModelConfig kEmptyConfig{};
const ModelRegion kEmptyRegion{};
const ModelShape kEmptyShape{};
const ModelSkin kEmptySkin{};
const ModelPreset kEmptyPreset{};

// The error_code overload does not throw; a failure gives an empty string.
std::string WorkingDirectory() {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::current_path(ec);
    return ec ? std::string() : path.string();
}

// Either archive in the working folder marks the data as packed. That decides where composed
// textures are cached and whether the kit is read from its table or scanned from folders.
bool IsPackedData(const std::string& workingDirectory) {
    return VFileHelper::Exists((workingDirectory + "\\data.zip").c_str()) ||
           VFileHelper::Exists((workingDirectory + "\\data.v").c_str());
}

// Just these two spellings count; "Off" is taken as an ordinary shape name.
bool IsOff(const std::string& shape) { return shape == "OFF" || shape == "off"; }

// The whole text as a decimal integer; anything else gives 0.
int ParseWholeInt(const std::string& text) {
    if (text.empty())
        return 0;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol skips leading blanks, so the digits are checked separately: "12" and "-3" pass, " 12"
    // and "12a" give 0.
    const bool digitsOnly = std::all_of(text.begin() + ((text[0] == '-' || text[0] == '+') ? 1 : 0), text.end(),
                                        [](char c) { return c >= '0' && c <= '9'; });
    // The size test rejects a lone sign. The range tests are needed where long is wider than 32
    // bits: "3000000000" converts without ERANGE but does not fit, so it gives 0.
    if (!digitsOnly || text.size() == ((text[0] == '-' || text[0] == '+') ? 1u : 0u) || *end != '\0' ||
        errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int>(value);
}

// Empty text gives an empty list without reaching the splitter, so a missing "suppress" value
// means that nothing is suppressed.
std::vector<std::string> SplitList(const std::string& text) {
    return text.empty() ? std::vector<std::string>() : SplitByPattern(text, ",");
}

// An absent attribute reads the same as an empty one. Code that must tell them apart calls
// element.Attribute itself.
std::string Attribute(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value ? value : "";
}

// A number attribute; one that is absent or not a number keeps the default.
template <class T> T NumberAttribute(const TiXmlElement& element, const char* name, T fallback) {
    const char* value = element.Attribute(name);
    if (!value || !*value)
        return fallback;
    char* end = nullptr;
    if constexpr (std::is_floating_point_v<T>) {
        const double number = std::strtod(value, &end);
        // The whole value must be consumed, so "2.5x" keeps the default; likewise "2.5" read as an
        // integer stops at the point and keeps it.
        return *end == '\0' ? static_cast<T>(number) : fallback;
    } else {
        const long number = std::strtol(value, &end, 10);
        return *end == '\0' ? static_cast<T>(number) : fallback;
    }
}

// The comparison ignores case, so "body.model" becomes "body". A name without the extension comes
// back unchanged.
std::string WithoutModelExtension(const std::string& file) {
    const std::string extension = ".MODEL";
    if (file.size() >= extension.size() &&
        VFileHelper::EqualsNoCase(file.substr(file.size() - extension.size()), extension))
        return file.substr(0, file.size() - extension.size());
    return file;
}

// The host path below the first data directory that is a folder, as the file layer resolves it for writing.
std::string ResolveInFirstDataFolder(const std::string& relative) {
    std::vector<std::string> components;
    if (!VFileHelper::SplitRelativePath(relative, components))
        return std::string();
    for (int i = 0; i < VisFile_cl::GetNumDataDirectories(); ++i) {
        const std::string root = VFileHelper::ResolvePath(VisFile_cl::GetDataDirectory(i));
        // Only the first data directory that exists as a folder is considered. An empty result
        // means that there was none or that the relative path could not be split, and
        // WriteHostFile treats it as a failure.
        if (VFileHelper::ExistsDir(root.c_str()))
            return VFileHelper::ResolveForWriting(root, components);
    }
    return std::string();
}

// Creates the parent folder first, so a kit table can be written into a folder that does not exist
// yet. An empty path fails before the disk is touched.
bool WriteHostFile(const std::string& hostPath, const std::vector<uint8_t>& bytes) {
    if (hostPath.empty())
        return false;
    const std::string parent = VFileHelper::GetParent(hostPath);
    if (!parent.empty())
        VFileHelper::MkDirRecursive(parent.c_str());
    return VFileHelper::ReplaceFileAtomically(hostPath, bytes.data(), bytes.size());
}

bool DocumentBytes(const TiXmlDocument& document, std::vector<uint8_t>& bytes) {
    IVFileOutStream* stream = new VMemoryOutStream(bytes);
    const bool written = XMLHelper::SaveDocument(document, stream);
    stream->Close();
    return written;
}

} // namespace

// ---- creation ----

ModelManager::ModelManager() : m_ports(new SignalPortTable()), m_registry(SignalRegistry::GetInstance()) {
    m_registry->RegisterPorts(*m_ports);

    const std::string workingDirectory = WorkingDirectory();
    // Unpacked data keeps the composed images in a folder inside the kit; packed data uses the
    // save game manager's cache folder. The path must end with a separator, because LayeredTexture
    // puts the file name directly behind it.
    if (!IsPackedData(workingDirectory))
        LayeredTexture::SetCacheFolder(workingDirectory + "\\data" + "\\models\\characters\\constructionkit\\_cache\\");
    else
        LayeredTexture::SetCacheFolder(SaveGameManager::GetInstance()->GetCacheFolder());

    VisProfiling_cl& profiling = Vision::GetProfiling();
    const int group = profiling.AddGroup("ModelManager");
    // Registers two parent elements with lettered children: "preset region forth A" to "C" and
    // "layered texture merge A" to "D". The parent's id is kept in a variable because each child
    // is added with it.
    for (const char* top : {"preset region forth", "layered texture merge"}) {
        const int parent = profiling.GetFreeElementID();
        profiling.AddElement(parent, top, group, -1);
        const std::string letters = std::string(top) == "preset region forth" ? "ABC" : "ABCD";
        for (char letter : letters) {
            const std::string child = std::string(top) + " " + letter;
            profiling.AddElement(profiling.GetFreeElementID(), child.c_str(), group, parent);
        }
    }
}

// Takes back the port registration made in the constructor while the port table still exists.
ModelManager::~ModelManager() {
    m_registry->UnregisterPorts(*m_ports);
    m_presets.clear();
    m_configs.clear();
}

// The configs must come first, because AddModelPreset checks each preset against them. The result
// speaks for the presets alone.
bool ModelManager::Load() {
    LoadConfigs();
    return LoadModelPresets();
}

// Empties the kit, the presets and the paths, but keeps the settings read by
// LoadModelConfigSettings and the level-of-detail suffix.
void ModelManager::Clear() {
    m_configs.clear();
    m_presets.clear();
    m_lodRegions.clear();
    m_modelPath.clear();
    m_texturePath.clear();
}

bool ModelManager::LoadConfigs() {
    m_modelPath = kKitPath;
    m_texturePath = kKitPath;
    // The result is not needed: without a settings file GetConfigSetting gives empty text, so
    // shapes get texture index 0, no style and no suppressed regions.
    LoadModelConfigSettings(kConfigSettingsFile);
    if (IsPackedData(WorkingDirectory()))
        return ReadConfigsFile();
    // The scan appends to m_configs, whereas reading the packed table replaces it. Call Clear
    // before loading unpacked data a second time, or its configs are in the table twice.
    LoadConfigsFromDirectoryStructure();
    WriteTableOfContents(kTableOfContents);
    return WriteConfigsFile();
}

// Writes the scanned kit in the form that ReadConfigsFile expects: the archive version first, then
// the table. The bytes are gathered in memory, and the file is written after the archive has been
// closed.
bool ModelManager::WriteConfigsFile() {
    std::vector<uint8_t> bytes;
    {
        VArchive ar(kConfigsFile, bytes);
        ar << static_cast<int32_t>(Vision::GetArchiveVersion());
        SerializeConfigs(ar);
        ar.Close();
    }
    const std::string hostPath = ResolveInFirstDataFolder(std::string(kConfigsFolder) + "\\" + kConfigsFile);
    if (!WriteHostFile(hostPath, bytes)) {
        Vision::GetError().FatalError("Couldn't create file!");
        return false;
    }
    return true;
}

// The version must be read and handed to the archive before the table, since it stands first in
// the file. The result tells whether the file could be opened; a table that cannot be read is
// reported in SerializeConfigs.
bool ModelManager::ReadConfigsFile() {
    IVFileInStream* stream = VisFile_cl::Open(kConfigsFile, kConfigsFolder);
    if (!stream) {
        Vision::GetError().FatalError("Couldn't open file!");
        return false;
    }
    {
        VArchive ar(kConfigsFile, stream, nullptr, VArchive::kDefaultBufferSize);
        int32_t version = 0;
        ar >> version;
        ar.SetLoadingVersion(version);
        SerializeConfigs(ar);
        ar.Close();
    }
    stream->Close();
    return true;
}

// ---- the scan ----

void ModelManager::LoadConfigsFromDirectoryStructure() {
    // Splits a texture file name into skin and kind: "red_dif.tga" gives "red" and "dif". The kind
    // must stand directly before a dot, so "red_dif_nm.tga" is the normal map of the skin
    // "red_dif". The expression is static, so it is compiled once.
    static const boost::regex skinPattern("(.*?)_(dif|spec|nm)\\..*");
    const std::string root = WorkingDirectory() + "\\data\\" + "models\\characters\\constructionkit";
    std::vector<VFileEntry> configEntries;
    VFileHelper::ListDirectory(root.c_str(), "", configEntries);
    for (const VFileEntry& configEntry : configEntries) {
        if (!configEntry.m_isDirectory)
            continue;
        const std::string& config = configEntry.m_name;
        // A folder counts as a config when a model and a base diffuse texture of the same name lie
        // beside it: "man" needs "man.MODEL" and "man_dif.tga". Other folders are passed over
        // silently.
        if (!VFileHelper::Exists((root + "\\" + config + ".MODEL").c_str()) ||
            !VFileHelper::Exists((root + "\\" + config + "_dif.tga").c_str()))
            continue;
        ModelConfig configStruct;
        configStruct.m_name = config;
        configStruct.m_modelFile = std::string(kKitPath) + "\\" + config + ".MODEL";
        configStruct.m_baseDiffuseFile = std::string(kKitPath) + "\\" + config + "_dif.tga";

        std::vector<VFileEntry> regionEntries;
        VFileHelper::ListDirectory((root + "\\" + config).c_str(), "", regionEntries);
        for (const VFileEntry& regionEntry : regionEntries) {
            if (!regionEntry.m_isDirectory)
                continue;
            const std::string& region = regionEntry.m_name;
            // Every subfolder of a config becomes a region, even one that turns out to hold no
            // shapes.
            ModelRegion regionStruct;
            regionStruct.m_name = region;

            const std::string regionFolder = root + "\\" + config + "\\" + region;
            std::vector<VFileEntry> shapeEntries;
            VFileHelper::ListDirectory(regionFolder.c_str(), "", shapeEntries);
            for (const VFileEntry& shapeEntry : shapeEntries) {
                if (!shapeEntry.m_isDirectory)
                    continue;
                const std::string& shape = shapeEntry.m_name;
                // The model lies beside the shape's folder, not in it; the folder holds the
                // textures. Without the model the folder is not a shape.
                if (!VFileHelper::Exists((regionFolder + "\\" + shape + ".MODEL").c_str()))
                    continue;
                // The stored paths start at kKitPath rather than at the disk folder being scanned,
                // so the table does not depend on the working directory.
                const std::string kitShape = std::string(kKitPath) + "\\" + config + "\\" + region + "\\" + shape;
                ModelShape shapeStruct;
                shapeStruct.m_name = shape;
                // A setting that is absent or not a whole number puts the shape on texture index
                // 0.
                shapeStruct.m_textureIndex = ParseWholeInt(GetConfigSetting(config, region, shape, "texIndex"));
                shapeStruct.m_modelFile = kitShape + ".MODEL";
                shapeStruct.m_style = GetConfigSetting(config, region, shape, "style");
                shapeStruct.m_suppress = SplitList(GetConfigSetting(config, region, shape, "suppress"));

                std::vector<VFileEntry> files;
                VFileHelper::ListDirectory((regionFolder + "\\" + shape).c_str(), "", files);
                for (const VFileEntry& file : files) {
                    boost::smatch match;
                    if (file.m_isDirectory || !boost::regex_search(file.m_name, match, skinPattern) ||
                        !match[1].matched || !match[2].matched)
                        continue;
                    const std::string skinName = match[1].str(), kind = match[2].str();
                    // The diffuse, specular and normal map files of one skin arrive as separate
                    // entries in listing order. The first one creates the skin and the others
                    // complete it.
                    auto skin = std::find_if(shapeStruct.m_skins.begin(), shapeStruct.m_skins.end(),
                                             [&](const ModelSkin& s) { return s.m_name == skinName; });
                    if (skin == shapeStruct.m_skins.end()) {
                        shapeStruct.m_skins.push_back(ModelSkin());
                        // push_back may move the vector's elements, so the iterator is taken anew.
                        skin = shapeStruct.m_skins.end() - 1;
                        skin->m_name = skinName;
                    }
                    const std::string path = kitShape + "\\" + file.m_name;
                    if (kind == "dif")
                        skin->m_diffuseFile = path;
                    else if (kind == "spec")
                        skin->m_specularFile = path;
                    else
                        skin->m_normalMapFile = path;
                }
                // A shape without textures is reported but still added, so presets can find its
                // model.
                if (shapeStruct.m_skins.empty())
                    ReportProblem(REPORT_CHARACTER_SYSTEM, "shapeStruct.skins.size() > 0", kReportFile, __LINE__,
                                  "QL::ModelManager::LoadConfigsFromDirectoryStructure",
                                  FormatString("No textures were found for shape '%s'",
                                               (config + "/" + region + "/" + shape).c_str()));
                regionStruct.m_shapes.push_back(std::move(shapeStruct));
            }
            configStruct.m_regions.push_back(std::move(regionStruct));
        }
        m_configs.push_back(std::move(configStruct));
    }
}

// Values take effect as they are read, so a file that fails at a later attribute leaves the
// earlier defaults set. The bare keys "style", "texIndex" and "suppress" are what GetConfigSetting
// falls back to last.
bool ModelManager::LoadModelConfigSettings(const std::string& fileName) {
    TiXmlDocument document;
    if (!XMLHelper::LoadDocument(document, fileName.c_str(), VisFile_cl::GetManager()))
        return false;
    const TiXmlElement* root = document.RootElement();
    if (!root || std::string(root->Value()) != "modelDB")
        return false;
    const char* style = root->Attribute("defaultStyle");
    if (!style)
        return false;
    m_settings["style"] = style;
    const char* texIndex = root->Attribute("defaultTexIndex");
    if (!texIndex)
        return false;
    m_settings["texIndex"] = texIndex;
    const char* kitDir = root->Attribute("characterKitDir");
    if (!kitDir)
        return false;
    m_kitFolder = kitDir;
    m_settings["suppress"] = "";

    if (const TiXmlElement* overrides = root->FirstChildElement("overrides")) {
        for (const TiXmlElement* shape = overrides->FirstChildElement("shape"); shape;
             shape = shape->NextSiblingElement("shape")) {
            const char* path = shape->Attribute("path");
            if (!path)
                continue;
            // An override with path "man/torso/shirt" and texIndex "2" is stored as
            // "man/torso/shirt/texIndex" = "2". A shorter path such as "man/torso" applies to the
            // whole region.
            for (const char* key : {"suppress", "texIndex", "style"})
                if (const char* value = shape->Attribute(key))
                    m_settings[std::string(path) + "/" + key] = value;
        }
    }
    return true;
}

// Looks from the most specific name to the bare default. For "style" these are
// "man/torso/shirt/style", "man/torso/style", "man/style" and "style". An override with an empty
// value also counts as found, so it can switch off a more general one.
std::string ModelManager::GetConfigSetting(const std::string& config, const std::string& region,
                                           const std::string& shape, const std::string& key) const {
    for (const std::string& name : {config + "/" + region + "/" + shape + "/" + key, config + "/" + region + "/" + key,
                                    config + "/" + key, key}) {
        auto it = m_settings.find(name);
        if (it != m_settings.end())
            return it->second;
    }
    return std::string();
}

// Lists each skin as "config/region/shape/skin", the same form as the presets' texture keys. A
// shape without skins does not appear.
bool ModelManager::WriteTableOfContents(const std::string& fileName) const {
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", "yes"));
    auto* root = new TiXmlElement("modelDBContents");
    // LinkEndChild takes ownership of the node, so the elements created here are freed with the
    // document.
    document.LinkEndChild(root);
    for (const ModelConfig& config : m_configs)
        for (const ModelRegion& region : config.m_regions)
            for (const ModelShape& shape : region.m_shapes)
                for (const ModelSkin& skin : shape.m_skins) {
                    auto* item = new TiXmlElement("item");
                    item->SetAttribute("id",
                                       config.m_name + "/" + region.m_name + "/" + shape.m_name + "/" + skin.m_name);
                    root->LinkEndChild(item);
                }
    std::vector<uint8_t> bytes;
    if (!DocumentBytes(document, bytes))
        return false;
    std::string hostPath = VFileHelper::ResolvePath(fileName);
    // A relative result is placed below the working directory, so that the folder creation and the
    // write work on an absolute path.
    if (!VFileHelper::IsAbsolute(hostPath))
        hostPath = VFileHelper::CombinePath(WorkingDirectory(), hostPath);
    if (!WriteHostFile(hostPath, bytes)) {
        Vision::GetEngineLog().AddLine("The kit's table of contents '" + fileName + "' could not be written");
        return false;
    }
    return true;
}

void ModelManager::SerializeConfigs(VArchive& ar) {
    if (ar.IsSaving()) {
        ar << m_configs;
        return;
    }
    // Reads into a local table and takes it over only when the archive reports no error, so a
    // damaged file cannot leave a half-filled kit behind.
    std::vector<ModelConfig> configs;
    ar >> configs;
    if (!QL_REPORT_CHECK(REPORT_CHARACTER_SYSTEM, !ar.IsError(), "The model table '%s' could not be read: %s",
                         ar.GetName(), ar.GetErrorText()))
        return;
    m_configs = std::move(configs);
}

// A version number of 1 stands before the presets. On loading, a version of zero or less, or one
// that cannot be read, leaves the present presets untouched without a report; an error in the
// presets themselves is reported and also leaves them as they were.
void ModelManager::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        ar << static_cast<int32_t>(1) << m_presets;
        return;
    }
    int32_t version = 0;
    ar >> version;
    if (version <= 0 || ar.IsError())
        return;
    std::vector<ModelPreset> presets;
    ar >> presets;
    if (!QL_REPORT_CHECK(REPORT_CHARACTER_SYSTEM, !ar.IsError(), "The presets of '%s' could not be read: %s",
                         ar.GetName(), ar.GetErrorText()))
        return;
    m_presets = std::move(presets);
}

// Both operators call the same Serialize, which chooses the direction from the archive and not
// from the operator used.
VArchive& operator<<(VArchive& ar, ModelManager& manager) {
    manager.Serialize(ar);
    return ar;
}

VArchive& operator>>(VArchive& ar, ModelManager& manager) {
    manager.Serialize(ar);
    return ar;
}

// ---- the legacy format ----

bool ModelManager::LoadLegacyModelDB(const std::string& fileName) {
    // The old configs are gone even when the file cannot be loaded or has the wrong root.
    m_configs.clear();
    TiXmlDocument document;
    if (!XMLHelper::LoadDocument(document, fileName.c_str(), VisFile_cl::GetManager()))
        return false;
    const TiXmlElement* root = document.RootElement();
    if (!root || std::string(root->Value()) != "modelDB" || !root->Attribute("modelPath") ||
        !root->Attribute("texturePath"))
        return false;
    m_modelPath = root->Attribute("modelPath");
    m_texturePath = root->Attribute("texturePath");
    // The level-of-detail table and both paths must be complete before the configs are read,
    // because ReadLegacyConfig builds its file names from them.
    m_lodRegions.clear();

    if (const TiXmlElement* lodConfig = root->FirstChildElement("lodconfig")) {
        m_lodSuffix = Attribute(*lodConfig, "suffix");
        for (const TiXmlElement* region = lodConfig->FirstChildElement("region"); region;
             region = region->NextSiblingElement("region")) {
            RegionLodConfig lod;
            lod.m_name = Attribute(*region, "name");
            for (const TiXmlElement* level = region->FirstChildElement("lodlevel"); level;
                 level = level->NextSiblingElement("lodlevel")) {
                ModelLodLevel entry;
                entry.m_cameraDistance = NumberAttribute<float>(*level, "cameradistance", 0.0f);
                entry.m_level = NumberAttribute<int32_t>(*level, "level", 1);
                lod.m_levels.push_back(entry);
            }
            m_lodRegions.push_back(std::move(lod));
        }
    }
    for (const TiXmlElement* config = root->FirstChildElement("config"); config;
         config = config->NextSiblingElement("config"))
        ReadLegacyConfig(*config);
    return true;
}

// A config without a name, model or texture is left out silently. Absent names further down are
// kept as empty strings.
void ModelManager::ReadLegacyConfig(const TiXmlElement& element) {
    const char* name = element.Attribute("name");
    const char* model = element.Attribute("model");
    const char* texture = element.Attribute("texture");
    if (!name || !model || !texture)
        return;
    ModelConfig config;
    config.m_name = name;
    // The config's own files are used as given, while the files of shapes and skins are placed
    // below m_modelPath and m_texturePath.
    config.m_modelFile = std::string(model) + ".MODEL";
    config.m_baseDiffuseFile = std::string(texture) + ".tga";

    for (const TiXmlElement* regionElement = element.FirstChildElement("region"); regionElement;
         regionElement = regionElement->NextSiblingElement("region")) {
        ModelRegion region;
        region.m_name = Attribute(*regionElement, "name");
        for (const TiXmlElement* shapeElement = regionElement->FirstChildElement("shape"); shapeElement;
             shapeElement = shapeElement->NextSiblingElement("shape")) {
            ModelShape shape;
            shape.m_name = Attribute(*shapeElement, "name");
            const char* file = shapeElement->Attribute("file");
            // Without a "file" attribute the name is put together from the three names: "man",
            // "torso" and "shirt" below "models" give "models\man_torso_shirt.MODEL".
            shape.m_modelFile = m_modelPath + "\\" +
                                (file ? std::string(file) : config.m_name + "_" + region.m_name + "_" + shape.m_name) +
                                ".MODEL";
            shape.m_textureIndex = NumberAttribute<int32_t>(*shapeElement, "texIndex", 0);
            shape.m_suppress = SplitList(Attribute(*shapeElement, "suppress"));
            shape.m_style = Attribute(*shapeElement, "style");

            for (const TiXmlElement* textureElement = shapeElement->FirstChildElement("texture"); textureElement;
                 textureElement = textureElement->NextSiblingElement("texture")) {
                ModelSkin skin;
                skin.m_name = Attribute(*textureElement, "name");
                const char* textureFile = textureElement->Attribute("file");
                // The default name uses the skin in place of the shape, for example
                // "man_torso_red.tga". Shapes of one region can therefore share a texture.
                skin.m_diffuseFile =
                    m_texturePath + "\\" +
                    (textureFile ? std::string(textureFile) : config.m_name + "_" + region.m_name + "_" + skin.m_name) +
                    ".tga";
                // The alias becomes the skin's search key for FindSkinPlace and also enters the
                // config's alias list, which the alias queries use without walking the tree.
                if (const char* alias = textureElement->Attribute("alias")) {
                    skin.m_key = alias;
                    config.m_aliases.push_back(alias);
                }
                shape.m_skins.push_back(std::move(skin));
            }

            const std::string base = WithoutModelExtension(shape.m_modelFile);
            for (const RegionLodConfig& lod : m_lodRegions) {
                if (lod.m_name != region.m_name)
                    continue;
                // Adds a level only if its model exists. With base "models\man_torso_shirt",
                // suffix "_lod" and level 2, the file looked for is
                // "models\man_torso_shirt_lod2.MODEL"; the stored name has no extension.
                for (const ModelLodLevel& level : lod.m_levels) {
                    const std::string lodFile = base + m_lodSuffix + std::to_string(level.m_level);
                    if (VisFile_cl::Exists((lodFile + ".MODEL").c_str()))
                        shape.m_lodLevels[level.m_level] =
                            ModelLodLevel{level.m_level, level.m_cameraDistance, lodFile};
                }
            }
            // Levels given on the shape itself come after those of the region, so they replace an
            // entry with the same level number. One whose model does not exist leaves the region's
            // entry in place.
            for (const TiXmlElement* levelElement = shapeElement->FirstChildElement("lodlevel"); levelElement;
                 levelElement = levelElement->NextSiblingElement("lodlevel")) {
                ModelLodLevel level;
                level.m_cameraDistance = NumberAttribute<float>(*levelElement, "cameradistance", 0.0f);
                level.m_level = NumberAttribute<int32_t>(*levelElement, "level", 1);
                const char* modelFile = levelElement->Attribute("modelfile");
                level.m_modelFile =
                    modelFile ? m_modelPath + "\\" + modelFile : base + m_lodSuffix + std::to_string(level.m_level);
                if (VisFile_cl::Exists((level.m_modelFile + ".MODEL").c_str()))
                    shape.m_lodLevels[level.m_level] = level;
            }
            region.m_shapes.push_back(std::move(shape));
        }
        config.m_regions.push_back(std::move(region));
    }
    m_configs.push_back(std::move(config));
}

// Looks in the named config first and then in all of them, so the alias may belong to another
// config. PresetConfigHasAlias is the test that stays within one config.
bool ModelManager::HasAlias(const std::string& alias, const std::string& config) const {
    const ModelConfig& own = GetConfig(config);
    if (std::find(own.m_aliases.begin(), own.m_aliases.end(), alias) != own.m_aliases.end())
        return true;
    return std::any_of(m_configs.begin(), m_configs.end(), [&](const ModelConfig& c) {
        return std::find(c.m_aliases.begin(), c.m_aliases.end(), alias) != c.m_aliases.end();
    });
}

// ---- queries ----

bool ModelManager::HasPreset(const std::string& preset) const { return FindPreset(preset) != nullptr; }

bool ModelManager::HasConfig(const std::string& config) const {
    return std::any_of(m_configs.begin(), m_configs.end(), [&](const ModelConfig& c) { return c.m_name == config; });
}

// If a name occurs more than once, the Has functions look into all entries of that name, while
// GetRegion looks only into the first config. The two can differ in such a table.
bool ModelManager::HasRegion(const std::string& config, const std::string& region) const {
    for (const ModelConfig& c : m_configs)
        if (c.m_name == config)
            for (const ModelRegion& r : c.m_regions)
                if (r.m_name == region)
                    return true;
    return false;
}

bool ModelManager::HasShape(const std::string& config, const std::string& region, const std::string& shape) const {
    for (const ModelConfig& c : m_configs)
        if (c.m_name == config)
            for (const ModelRegion& r : c.m_regions)
                if (r.m_name == region)
                    for (const ModelShape& s : r.m_shapes)
                        if (s.m_name == shape)
                            return true;
    return false;
}

bool ModelManager::HasTexture(const std::string& config, const std::string& region, const std::string& shape,
                              const std::string& texture) const {
    for (const ModelConfig& c : m_configs)
        if (c.m_name == config)
            for (const ModelRegion& r : c.m_regions)
                if (r.m_name == region)
                    for (const ModelShape& s : r.m_shapes)
                        if (s.m_name == shape)
                            for (const ModelSkin& k : s.m_skins)
                                if (k.m_name == texture)
                                    return true;
    return false;
}

// The reference points into m_configs and is valid only until that table changes. The first config
// of the name wins.
const ModelConfig& ModelManager::GetConfig(const std::string& config) const {
    for (const ModelConfig& c : m_configs)
        if (c.m_name == config)
            return c;
    return kEmptyConfig;
}

const ModelRegion& ModelManager::GetRegion(const std::string& config, const std::string& region) const {
    for (const ModelRegion& r : GetConfig(config).m_regions)
        if (r.m_name == region)
            return r;
    return kEmptyRegion;
}

const ModelShape& ModelManager::GetShape(const std::string& config, const std::string& region,
                                         const std::string& shape) const {
    for (const ModelShape& s : GetRegion(config, region).m_shapes)
        if (s.m_name == shape)
            return s;
    return kEmptyShape;
}

// Walks the shapes itself instead of calling GetShape, so a skin is also found in a second shape
// of the same name.
const ModelSkin& ModelManager::GetSkin(const std::string& config, const std::string& region, const std::string& shape,
                                       const std::string& skin) const {
    for (const ModelShape& s : GetRegion(config, region).m_shapes)
        if (s.m_name == shape)
            for (const ModelSkin& k : s.m_skins)
                if (k.m_name == skin)
                    return k;
    return kEmptySkin;
}

// The reference points into m_presets or to the shared empty preset, so it must not be kept across
// calls that add or remove presets.
const ModelPreset& ModelManager::GetPreset(const std::string& preset) const {
    const ModelPreset* found = FindPreset(preset);
    return found ? *found : kEmptyPreset;
}

int ModelManager::GetRegionCount(const std::string& config) const {
    return static_cast<int>(GetConfig(config).m_regions.size());
}

int ModelManager::GetShapeCount(const std::string& config, const std::string& region) const {
    return static_cast<int>(GetRegion(config, region).m_shapes.size());
}

// An index outside the list gives the empty region, so a caller can count upwards until it meets
// an empty name.
const ModelRegion& ModelManager::GetRegionByIndex(int index, const std::string& config) const {
    const std::vector<ModelRegion>& regions = GetConfig(config).m_regions;
    return index >= 0 && index < static_cast<int>(regions.size()) ? regions[static_cast<size_t>(index)] : kEmptyRegion;
}

const ModelShape& ModelManager::GetShapeByIndex(int index, const std::string& config, const std::string& region) const {
    const std::vector<ModelShape>& shapes = GetRegion(config, region).m_shapes;
    return index >= 0 && index < static_cast<int>(shapes.size()) ? shapes[static_cast<size_t>(index)] : kEmptyShape;
}

// Gives an empty path for an unknown shape; BuildCharacter uses that to leave the part out.
const std::string& ModelManager::GetShapeModel(const std::string& config, const std::string& region,
                                               const std::string& shape) const {
    return GetShape(config, region, shape).m_modelFile;
}

int ModelManager::GetShapeTexIndex(const std::string& config, const std::string& region,
                                   const std::string& shape) const {
    return GetShape(config, region, shape).m_textureIndex;
}

const std::string& ModelManager::GetSkinKey(const std::string& config, const std::string& region,
                                            const std::string& shape, const std::string& skin) const {
    return GetSkin(config, region, shape, skin).m_key;
}

namespace {

// The members start at the shared empty objects, so the three functions below can dereference them
// without a test.
struct SkinPlace {
    const ModelRegion* region = &kEmptyRegion;
    const ModelShape* shape = &kEmptyShape;
    const ModelSkin* skin = &kEmptySkin;
};

// Stops at the first skin with the key, in table order. The pointers lead into the config passed
// in, so it must be an entry of the table and not a temporary copy.
SkinPlace FindSkinPlace(const ModelConfig& config, const std::string& key) {
    for (const ModelRegion& r : config.m_regions)
        for (const ModelShape& s : r.m_shapes)
            for (const ModelSkin& k : s.m_skins)
                if (k.m_key == key)
                    return {&r, &s, &k};
    return {};
}

} // namespace

const ModelRegion& ModelManager::FindRegionBySkinKey(const std::string& config, const std::string& key) const {
    return *FindSkinPlace(GetConfig(config), key).region;
}

const ModelShape& ModelManager::FindShapeBySkinKey(const std::string& config, const std::string& key) const {
    return *FindSkinPlace(GetConfig(config), key).shape;
}

const ModelSkin& ModelManager::FindSkinByKey(const std::string& config, const std::string& key) const {
    return *FindSkinPlace(GetConfig(config), key).skin;
}

// ---- presets ----

ModelPreset* ModelManager::FindPreset(const std::string& preset) {
    for (ModelPreset& p : m_presets)
        if (p.m_name == preset)
            return &p;
    return nullptr;
}

// Gives a pointer into m_presets, which adding or removing a preset can invalidate. If a name
// occurs twice, the first entry is the one found.
const ModelPreset* ModelManager::FindPreset(const std::string& preset) const {
    for (const ModelPreset& p : m_presets)
        if (p.m_name == preset)
            return &p;
    return nullptr;
}

bool ModelManager::LoadModelPresets() { return LoadModelPresetsFromFile(kPresetsFile); }

// Replaces the whole preset table. It is emptied before the file is opened, so a failed load
// leaves no presets.
bool ModelManager::LoadModelPresetsFromFile(const std::string& fileName) {
    m_presets.clear();
    TiXmlDocument document;
    if (!XMLHelper::LoadDocument(document, fileName.c_str(), VisFile_cl::GetManager()))
        return false;
    const TiXmlElement* root = document.RootElement();
    if (!root || std::string(root->Value()) != "modelDB")
        return false;
    for (const TiXmlElement* preset = root->FirstChildElement("preset"); preset;
         preset = preset->NextSiblingElement("preset"))
        AddModelPreset(*preset);
    return true;
}

// Checks one preset against the kit. An unknown config drops the whole preset and an unknown
// region drops that entry, but an unknown shape or texture is only reported and the entry is kept.
// Of the problems in one region entry, just the first is reported.
void ModelManager::AddModelPreset(const TiXmlElement& element) {
    static const char* const kFunction = "QL::ModelManager::AddModelPreset";
    const char* name = element.Attribute("name");
    const char* configAttribute = element.Attribute("config");
    if (!name || !configAttribute)
        return;
    const std::string presetName = name, configName = configAttribute;
    const std::string kit = kReportKitPath;
    if (!HasConfig(configName)) {
        ReportProblem(REPORT_CK_UNKNOWN_CONFIG, "this->HasConfig(configName)", kReportFile, __LINE__, kFunction,
                      FormatString("The preset '%s' wants to use model '%s'. But a directory '%s' is not there or the "
                                   "base files do not exist or have not the same name as the folder.",
                                   presetName.c_str(), configName.c_str(), (kit + "\\" + configName).c_str()));
        return;
    }
    ModelPreset preset;
    preset.m_name = presetName;
    preset.m_configName = configName;
    const std::string scale = Attribute(element, "scale");
    // An absent or empty scale becomes 1.0. Text that does not start with a number gives 0, since
    // atof has no error result.
    preset.m_scale = static_cast<float>(std::atof(scale.empty() ? "1.0" : scale.c_str()));

    for (const TiXmlElement* region = element.FirstChildElement("region"); region;
         region = region->NextSiblingElement("region")) {
        const std::string regionName = Attribute(*region, "name");
        const std::string shapeName = Attribute(*region, "shape");
        const std::string textureName = Attribute(*region, "texture");
        const bool hasRegion = HasRegion(configName, regionName);
        if (!hasRegion) {
            ReportProblem(
                REPORT_CK_UNKNOWN_REGION, "this->HasRegion(configName,regionName)", kReportFile, __LINE__, kFunction,
                FormatString("The preset '%s' wants to use region '%s/%s'. But a directory '%s' is not there.",
                             presetName.c_str(), configName.c_str(), regionName.c_str(),
                             (kit + "\\" + configName + "\\" + regionName).c_str()));
        } else if (!HasShape(configName, regionName, shapeName) && !IsOff(shapeName)) {
            ReportProblem(
                REPORT_CK_UNKNOWN_SHAPE,
                "this->HasShape(configName,regionName,shapeName) || shapeName == \"OFF\" || shapeName == \"off\"",
                kReportFile, __LINE__, kFunction,
                FormatString("The preset '%s' wants to use shape '%s/%s/%s'. But a file '%s' is not there.",
                             presetName.c_str(), configName.c_str(), regionName.c_str(), shapeName.c_str(),
                             (kit + "\\" + configName + "\\" + regionName + "\\" + shapeName + ".MODEL").c_str()));
        } else if (!HasTexture(configName, regionName, shapeName, textureName) && !IsOff(shapeName)) {
            ReportProblem(
                REPORT_CK_UNKNOWN_TEXTURE,
                "this->HasTexture(configName,regionName,shapeName,textureName) || shapeName == \"OFF\" || "
                "shapeName == \"off\"",
                kReportFile, __LINE__, kFunction,
                FormatString(
                    "The preset '%s' wants to use texture '%s/%s/%s/%s'. But a file '%s' is not "
                    "there.",
                    presetName.c_str(), configName.c_str(), regionName.c_str(), shapeName.c_str(), textureName.c_str(),
                    (kit + "\\" + configName + "\\" + regionName + "\\" + shapeName + "\\" + textureName + "_dif.*")
                        .c_str()));
        }
        // An entry needs all three names, so a region switched off with the shape "OFF" must still
        // name a texture to be kept.
        if (!hasRegion || regionName.empty() || shapeName.empty() || textureName.empty())
            continue;
        const int textureIndex = GetShapeTexIndex(configName, regionName, shapeName);
        // These six lists run in parallel: index i in each describes the same region entry.
        // Whatever adds or changes an entry must treat all six alike, because the queries take an
        // index from m_regions and use it in the others.
        preset.m_textureKeys.push_back(configName + "/" + regionName + "/" + shapeName + "/" + textureName);
        preset.m_regions.push_back(regionName);
        preset.m_shapes.push_back(shapeName);
        preset.m_models.push_back(GetShapeModel(configName, regionName, shapeName));
        preset.m_textures.push_back(textureName);
        preset.m_textureIndices.push_back(textureIndex);
        // Collects diffuse files per texture index. An index outside the array and shapes that are
        // switched off are left out.
        if (!IsOff(shapeName) && textureIndex >= 0 && textureIndex < ModelPreset::kTextureIndices)
            preset.m_textureLayers[static_cast<size_t>(textureIndex)].push_back(
                GetSkin(configName, regionName, shapeName, textureName).m_diffuseFile);
    }
    // The preset must be in the table before the two updates, since they look it up by name. The
    // style comes second because it skips the suppressed regions. Textures are not composed here;
    // BuildCharacter does that when m_texturesBuilt is not set.
    m_presets.push_back(std::move(preset));
    UpdateSuppressedRegions(presetName);
    UpdatePresetStyle(presetName);
}

// Writes just what AddModelPreset reads back. Texture keys, models and texture indices are derived
// again from the kit on loading. The scale keeps two decimals, so 1.234 comes back as 1.23.
TiXmlElement ModelManager::BuildPresetElement(const ModelPreset& preset) const {
    TiXmlElement element("preset");
    element.SetAttribute("name", preset.m_name);
    element.SetAttribute("config", preset.m_configName);
    element.SetAttribute("scale", FormatString("%.2f", preset.m_scale));
    for (size_t i = 0; i < preset.m_regions.size(); ++i) {
        auto* region = new TiXmlElement("region");
        region->SetAttribute("name", preset.m_regions[i]);
        region->SetAttribute("shape", i < preset.m_shapes.size() ? preset.m_shapes[i] : std::string());
        region->SetAttribute("texture", i < preset.m_textures.size() ? preset.m_textures[i] : std::string());
        element.LinkEndChild(region);
    }
    return element;
}

bool ModelManager::SaveModelPresets(const std::string& fileName) const {
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", "yes"));
    auto* root = new TiXmlElement("modelDB");
    document.LinkEndChild(root);
    for (const ModelPreset& preset : m_presets)
        root->InsertEndChild(BuildPresetElement(preset));
    return XMLHelper::SaveDocument(document, fileName.c_str(), VisFile_cl::GetManager());
}

void ModelManager::CopyPresetToClipboard(const std::string& preset) const {
    const ModelPreset* found = FindPreset(preset);
    if (!found)
        return;
    const TiXmlElement element = BuildPresetElement(*found);
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    if (!stream)
        return;
    element.Print(stream, 0);
    // The memory stream sets buffer and size reliably only once it is flushed or closed, so it
    // must be closed before they are used. The buffer then belongs to the caller and is released
    // with free.
    std::fclose(stream);
    VClipboard clipboard("CF_TEXT");
    clipboard.SetText(std::string(buffer, size));
    std::free(buffer);
    VClipBoardHelper::SetText(clipboard.GetText());
}

// Neither the config nor the uniqueness of the name is checked. A second preset of the same name
// stays hidden behind the first until RemovePreset takes that one away.
void ModelManager::CreatePreset(const std::string& preset, const std::string& config) {
    ModelPreset created;
    created.m_name = preset;
    created.m_configName = config;
    created.m_scale = 1.0f;
    m_presets.push_back(std::move(created));
}

void ModelManager::RemovePreset(const std::string& preset) {
    auto it =
        std::find_if(m_presets.begin(), m_presets.end(), [&](const ModelPreset& p) { return p.m_name == preset; });
    if (it != m_presets.end())
        m_presets.erase(it);
}

// Both presets must already exist. The target takes over everything but keeps its own name and
// scale, which are saved because the assignment overwrites them.
void ModelManager::CopyPreset(const std::string& source, const std::string& target) {
    const ModelPreset* from = FindPreset(source);
    ModelPreset* to = FindPreset(target);
    // Copying a preset onto itself stops here; otherwise it would lose its composed textures for
    // nothing.
    if (!from || !to || from == to)
        return;
    const std::string name = to->m_name;
    const float scale = to->m_scale;
    *to = *from;
    to->m_name = name;
    to->m_scale = scale;
    // The source's composed textures carry its name; the copy composes its own.
    for (auto& kind : to->m_composed)
        for (VSmartPtr<LayeredTexture>& texture : kind)
            texture = nullptr;
    // Makes BuildCharacter compose the textures again, now under the target's name.
    to->m_texturesBuilt = false;
}

void ModelManager::SetPresetConfig(const std::string& preset, const std::string& config) {
    ModelPreset* found = FindPreset(preset);
    if (!found)
        return;
    // The entries name regions and shapes of the old config, so a real change empties all six
    // parallel lists. Setting the same config again keeps them. The style and the suppressed
    // regions follow at the next UpdatePreset.
    if (found->m_configName != config) {
        found->m_textureKeys.clear();
        found->m_regions.clear();
        found->m_shapes.clear();
        found->m_models.clear();
        found->m_textures.clear();
        found->m_textureIndices.clear();
    }
    found->m_configName = config;
}

// Changes the entry of the region in place, or appends one. The names are not checked: an unknown
// shape gets an empty model path. Suppressed regions, textures and style are left as they are, so
// UpdatePreset has to follow.
void ModelManager::SetPresetRegion(const std::string& preset, const std::string& region, const std::string& shape,
                                   const std::string& texture) {
    ModelPreset* found = FindPreset(preset);
    if (!found)
        return;
    const std::string& config = found->m_configName;
    const std::string model = GetShapeModel(config, region, shape);
    const int textureIndex = GetShapeTexIndex(config, region, shape);
    const std::string key = config + "/" + region + "/" + shape + "/" + texture;
    auto it = std::find(found->m_regions.begin(), found->m_regions.end(), region);
    if (it != found->m_regions.end()) {
        // The position found in m_regions is valid in the other five lists too.
        const size_t i = static_cast<size_t>(it - found->m_regions.begin());
        found->m_textureKeys[i] = key;
        found->m_shapes[i] = shape;
        found->m_textures[i] = texture;
        found->m_textureIndices[i] = textureIndex;
        found->m_models[i] = model;
        return;
    }
    found->m_textureKeys.push_back(key);
    found->m_regions.push_back(region);
    found->m_shapes.push_back(shape);
    found->m_models.push_back(model);
    found->m_textures.push_back(texture);
    found->m_textureIndices.push_back(textureIndex);
}

// The suppressed regions must be renewed before the style, because UpdatePresetStyle skips the
// regions in that list.
void ModelManager::UpdatePreset(const std::string& preset) {
    UpdateSuppressedRegions(preset);
    BuildPresetTextures(preset);
    UpdatePresetStyle(preset);
}

void ModelManager::SetPresetRegionAndUpdate(const std::string& preset, const std::string& region,
                                            const std::string& shape, const std::string& texture) {
    SetPresetRegion(preset, region, shape, texture);
    UpdatePreset(preset);
}

void ModelManager::SetPresetTextureByKey(const std::string& preset, const std::string& key) {
    const ModelPreset* found = FindPreset(preset);
    if (!found)
        return;
    // The config name is copied because the calls below change the preset. The three lookups use
    // the same key and stop at the same skin, so the names belong together.
    const std::string config = found->m_configName;
    const std::string region = FindRegionBySkinKey(config, key).m_name;
    const std::string shape = FindShapeBySkinKey(config, key).m_name;
    const std::string texture = FindSkinByKey(config, key).m_name;
    SetPresetRegion(preset, region, shape, texture);
    UpdatePreset(preset);
}

// Moves the region to the next skin of its shape, then to the next shape, and from the last shape
// back to the first. Unlike GetPresetRegionIndex, it works on the last entry of the region if
// there are several.
void ModelManager::CyclePresetRegion(const std::string& preset, const std::string& region) {
    ModelPreset* found = FindPreset(preset);
    if (!found)
        return;
    auto last = std::find(found->m_regions.rbegin(), found->m_regions.rend(), region);
    if (last == found->m_regions.rend())
        return;
    // Turns the reverse iterator into a forward index: with four entries and a match at index 2,
    // rend - last is 3, and minus 1 gives 2.
    const size_t i = static_cast<size_t>(found->m_regions.rend() - last) - 1;
    const ModelRegion& kitRegion = GetRegion(found->m_configName, region);
    const std::vector<ModelShape>& shapes = kitRegion.m_shapes;

    // shapes.size() means "not found yet". The outer loop ends as soon as a shape with both the
    // entry's shape name and its skin is found.
    size_t shapeIndex = shapes.size(), skinIndex = 0;
    for (size_t s = 0; s < shapes.size() && shapeIndex == shapes.size(); ++s) {
        if (shapes[s].m_name != found->m_shapes[i])
            continue;
        for (size_t k = 0; k < shapes[s].m_skins.size(); ++k)
            if (shapes[s].m_skins[k].m_name == found->m_textures[i]) {
                shapeIndex = s;
                skinIndex = k;
                break;
            }
    }
    // The entry names something the kit does not have, so it is emptied. Its region stays in the
    // list, and the index -1 keeps it out of every texture, as BuildPresetTextures counts from 0.
    if (shapeIndex == shapes.size()) {
        found->m_textureKeys[i].clear();
        found->m_shapes[i].clear();
        found->m_models[i].clear();
        found->m_textures[i].clear();
        found->m_textureIndices[i] = -1;
    } else {
        // The next skin; shapes without skins are passed over, and the walk ends at the current skin at the latest.
        size_t s = shapeIndex, k = skinIndex + 1;
        // With shapes A (two skins), B (none) and C (one skin), the step after A's second skin
        // passes over B and lands on C's skin; the next one wraps around to A's first. A single
        // shape with a single skin selects itself again.
        while (k >= shapes[s].m_skins.size()) {
            s = (s + 1) % shapes.size();
            k = 0;
        }
        const ModelShape& shape = shapes[s];
        const ModelSkin& skin = shape.m_skins[k];
        found->m_textureKeys[i] = skin.m_key;
        found->m_shapes[i] = shape.m_name;
        found->m_models[i] = shape.m_modelFile;
        found->m_textures[i] = skin.m_name;
        found->m_textureIndices[i] = shape.m_textureIndex;
    }
    UpdateSuppressedRegions(preset);
    BuildPresetTextures(preset);
    UpdatePresetStyle(preset);
}

// Changes all presets of the name, while the functions built on FindPreset reach just the first.
void ModelManager::SetPresetScale(const std::string& preset, float scale) {
    for (ModelPreset& p : m_presets)
        if (p.m_name == preset)
            p.m_scale = scale;
}

std::string ModelManager::GetPresetStyle(const std::string& preset) const { return GetPreset(preset).m_style; }

std::string ModelManager::GetPresetTextureKey(const std::string& preset, const std::string& region) const {
    const int index = GetPresetRegionIndex(preset, region);
    // Safe to index without a further test: the position comes from the same preset, and the key
    // list is as long as the region list.
    return index < 0 ? std::string() : GetPreset(preset).m_textureKeys[static_cast<size_t>(index)];
}

bool ModelManager::PresetHasRegion(const std::string& preset, const std::string& region) const {
    return GetPresetRegionIndex(preset, region) >= 0;
}

// Looks only at the config the preset uses; an unknown preset has no aliases.
bool ModelManager::PresetConfigHasAlias(const std::string& preset, const std::string& alias) const {
    const ModelPreset* found = FindPreset(preset);
    if (!found)
        return false;
    const std::vector<std::string>& aliases = GetConfig(found->m_configName).m_aliases;
    return std::find(aliases.begin(), aliases.end(), alias) != aliases.end();
}

std::string ModelManager::GetStyleBySkinKey(const std::string& preset, const std::string& key) const {
    const ModelPreset* found = FindPreset(preset);
    return found ? FindShapeBySkinKey(found->m_configName, key).m_style : std::string();
}

int ModelManager::GetPresetRegionCount(const std::string& preset) const {
    return static_cast<int>(GetPreset(preset).m_regions.size());
}

// Gives the first entry of the region, or -1 when the region or the preset is unknown. The other
// region queries build on this result.
int ModelManager::GetPresetRegionIndex(const std::string& preset, const std::string& region) const {
    const std::vector<std::string>& regions = GetPreset(preset).m_regions;
    auto it = std::find(regions.begin(), regions.end(), region);
    return it == regions.end() ? -1 : static_cast<int>(it - regions.begin());
}

std::string ModelManager::GetPresetRegionName(int position, const std::string& preset) const {
    const std::vector<std::string>& regions = GetPreset(preset).m_regions;
    return position >= 0 && position < static_cast<int>(regions.size()) ? regions[static_cast<size_t>(position)]
                                                                        : std::string();
}

std::string ModelManager::GetPresetRegionShape(const std::string& preset, const std::string& region) const {
    const int index = GetPresetRegionIndex(preset, region);
    return index < 0 ? std::string() : GetPreset(preset).m_shapes[static_cast<size_t>(index)];
}

std::string ModelManager::GetPresetRegionTexture(const std::string& preset, const std::string& region) const {
    const int index = GetPresetRegionIndex(preset, region);
    return index < 0 ? std::string() : GetPreset(preset).m_textures[static_cast<size_t>(index)];
}

std::string ModelManager::GetPresetRegionModel(const std::string& preset, const std::string& region) const {
    const int index = GetPresetRegionIndex(preset, region);
    return index < 0 ? std::string() : GetPreset(preset).m_models[static_cast<size_t>(index)];
}

void ModelManager::UpdateSuppressedRegions(const std::string& preset) {
    ModelPreset* found = FindPreset(preset);
    if (!found)
        return;
    // Rebuilt from nothing on each call. A region named by two shapes appears twice, which does
    // not matter because the list is only searched for membership.
    found->m_suppressedRegions.clear();
    // Each entry's own shape decides; a shape of the same name worn in another region hides nothing here.
    for (size_t i = 0; i < found->m_regions.size(); ++i)
        for (const ModelShape& shape : GetRegion(found->m_configName, found->m_regions[i]).m_shapes)
            if (shape.m_name == found->m_shapes[i])
                found->m_suppressedRegions.insert(found->m_suppressedRegions.end(), shape.m_suppress.begin(),
                                                  shape.m_suppress.end());
}

// Composes a texture for each texture index and kind (diffuse, specular, normal map) from the
// skins of the preset's regions. Entries are stacked in the order of the region list, so a later
// region lies on top. Suppression plays no part here.
void ModelManager::BuildPresetTextures(const std::string& preset) {
    ModelPreset* found = FindPreset(preset);
    if (!found)
        return;
    static const char* const kNames[ModelPreset::kTextureKinds] = {"%s_dif_%d", "%s_spec_%d", "%s_nm_%d"};
    const ModelConfig& config = GetConfig(found->m_configName);
    for (int t = 0; t < ModelPreset::kTextureIndices; ++t) {
        std::vector<std::string> layers[ModelPreset::kTextureKinds];
        // The config's base diffuse texture is the bottom layer of index 0. The specular and
        // normal map stacks have no such base and start with the first region that supplies a
        // file.
        if (t == 0 && !config.m_baseDiffuseFile.empty())
            layers[0].push_back(config.m_baseDiffuseFile);
        for (size_t i = 0; i < found->m_regions.size(); ++i) {
            // Only the texture name is tested for "OFF". An entry with just its shape switched off
            // finds no skin in the kit and so adds no files, unless the kit has a shape of that
            // name.
            if (found->m_textureIndices[i] != t || IsOff(found->m_textures[i]))
                continue;
            const ModelSkin& skin =
                GetSkin(found->m_configName, found->m_regions[i], found->m_shapes[i], found->m_textures[i]);
            const std::string* files[ModelPreset::kTextureKinds] = {&skin.m_diffuseFile, &skin.m_specularFile,
                                                                    &skin.m_normalMapFile};
            for (int kind = 0; kind < ModelPreset::kTextureKinds; ++kind)
                if (!files[kind]->empty())
                    layers[kind].push_back(*files[kind]);
        }
        for (int kind = 0; kind < ModelPreset::kTextureKinds; ++kind) {
            if (layers[kind].empty())
                continue;
            VSmartPtr<LayeredTexture>& texture = found->m_composed[static_cast<size_t>(kind)][static_cast<size_t>(t)];
            if (!texture)
                texture = new LayeredTexture(FormatString(kNames[kind], found->m_name.c_str(), t));
            // An existing LayeredTexture is composed anew in place, so whoever holds the object
            // sees the new result.
            texture->SetLayers(layers[kind]);
        }
    }
    found->m_texturesBuilt = true;
    Vision::GetCallbacks().OnProgress.TriggerCallbacks();
}

// Joins the styles of the visible shapes: shapes without a style are ignored, one common style is
// kept, and two different ones give "mixed". For example "a", "" and "a" give "a", while "a" and
// "b" give "mixed". If no visible shape has a style, the result is empty.
void ModelManager::UpdatePresetStyle(const std::string& preset) {
    ModelPreset* found = FindPreset(preset);
    if (!found)
        return;
    std::string style;
    for (size_t i = 0; i < found->m_regions.size(); ++i) {
        const std::vector<std::string>& suppressed = found->m_suppressedRegions;
        // A suppressed region is not shown by BuildCharacter, so its style must not count.
        if (std::find(suppressed.begin(), suppressed.end(), found->m_regions[i]) != suppressed.end())
            continue;
        for (const ModelShape& shape : GetRegion(found->m_configName, found->m_regions[i]).m_shapes) {
            if (shape.m_name != found->m_shapes[i])
                continue;
            if (style.empty())
                style = shape.m_style;
            else if (!shape.m_style.empty() && shape.m_style != style)
                style = "mixed";
        }
    }
    found->m_style = style;
}

// Rebuilds a component from a preset: the old parts go first, then the base model is set and one
// entity is created for each region that is neither suppressed nor switched off. With baseOnly
// set, it stops after the base model and creates no parts.
void ModelManager::BuildCharacter(CharacterGraphicsComponent* component, const std::string& preset, bool baseOnly) {
    ModelPreset* found = FindPreset(preset);
    if (!component || !found)
        return;
    component->ClearParts();
    component->SetModelFile(GetConfig(found->m_configName).m_modelFile);
    if (baseOnly) {
        component->HideOwner();
        return;
    }
    // The first build after loading, or after a copy from another preset, composes the textures
    // here; later builds reuse them.
    if (!found->m_texturesBuilt)
        BuildPresetTextures(preset);
    // Composition may have reported; the preset is found again in case the table moved.
    found = FindPreset(preset);
    if (!found)
        return;
    // These are copies, so the loop keeps no reference into the preset table while entities are
    // created.
    const std::vector<std::string> suppressed = found->m_suppressedRegions;
    const std::vector<std::string> regions = found->m_regions;
    const std::vector<std::string> shapes = found->m_shapes;
    const float scale = found->m_scale;
    for (size_t i = 0; i < regions.size(); ++i) {
        if (std::find(suppressed.begin(), suppressed.end(), regions[i]) != suppressed.end() || IsOff(shapes[i]))
            continue;
        const std::string model = GetPresetRegionModel(preset, regions[i]);
        // An entry whose shape is not in the kit has no model path and is left out silently.
        if (model.empty())
            continue;
        VisBaseEntity_cl* created = Vision::Game.CreateEntity("SkinnedEntity", VisVector_cl(0.0f, 0.0f, 0.0f));
        auto* part = dynamic_cast<SkinnedEntity*>(created);
        // The cast gives null both when no entity was created and when it has another type.
        if (!part) {
            Vision::GetEngineLog().AddLine("BuildCharacter: the part '" + regions[i] + "' of preset '" + preset +
                                           "' could not be created");
            // An entity of the wrong type would otherwise stay in the scene without an owner,
            // since it is not added to the component.
            if (created)
                created->Free();
            continue;
        }
        part->SetPartName(regions[i]);
        part->SetModel(model.c_str());
        // The preset's scale applies equally to all three axes of each part.
        part->SetScaling(VisVector_cl(scale, scale, scale));
        // The shadow setting is copied when the part is built; this function does not pass on
        // later changes on the component.
        part->SetCastShadows(component->GetCastShadows());
        part->SetMaxShadowVolumeDistance(kShadowVolumeDistance);
        component->AddPart(part);
    }
    component->HideOwner();
    Vision::GetCallbacks().OnProgress.TriggerCallbacks();
}

} // namespace QL
