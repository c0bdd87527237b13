#pragma once

#include "fuzz/GameFuzzSupport.h"

#include "game/support/ModelManager.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisArchiveVersion.h>

#include <filesystem>
#include <string>

namespace tlfuzz {

// A small character kit in the explicit model-database format: the config "body" with the regions the preset
// fixtures name, so that presets read against it reach their regions, shapes and textures.
inline const char* SampleKitDatabase() {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<modelDB modelPath="Models\kit" texturePath="Textures\kit">
  <lodconfig suffix="_lod">
    <region name="head"><lodlevel cameradistance="1000" level="1"/></region>
  </lodconfig>
  <config name="body" model="Models\kit\body" texture="Textures\kit\body">
    <region name="head">
      <shape name="head_01" texIndex="0" suppress="hair" style="bald"><texture name="head_01" alias="skin_pale"/></shape>
      <shape name="head_02" texIndex="1"><texture name="head_02"/></shape>
    </region>
    <region name="shirt"><shape name="shirt_01" texIndex="2"><texture name="shirt_01"/></shape></region>
    <region name="jacket"><shape name="jacket_01" texIndex="3"><texture name="jacket_01"/></shape></region>
    <region name="hair"><shape name="hair_01" texIndex="9"><texture name="hair_01"/></shape></region>
    <region name="legs"><shape name="legs_01"><texture name="legs_01"/></shape></region>
  </config>
</modelDB>
)";
}

// The kit manager for one input, destroyed afterwards with its reports.
class ModelScope {
public:
    ModelScope() { QL::ProblemReporter::GetInstance().ResetAll(); }
    ~ModelScope() {
        QL::ModelManager::DestroyInstance();
        QL::ProblemReporter::GetInstance().ResetAll();
    }
    ModelScope(const ModelScope&) = delete;
    ModelScope& operator=(const ModelScope&) = delete;

    QL::ModelManager& Manager() { return *QL::ModelManager::GetInstance(); }

    // The sample kit's configs, read from a data folder of their own.
    void LoadSampleKit() {
        static const std::string folder = MakeTempDir("samplekit");
        const std::string text = SampleKitDatabase();
        MountedFile file(folder, "XMLdata/models/kit.xml", reinterpret_cast<const uint8_t*>(text.data()), text.size());
        Manager().LoadLegacyModelDB("XMLdata\\models\\kit.xml");
    }
};

// The process works in a folder of its own while the object lives; with packed data, the folder holds an empty
// data.zip, so that the kit manager reads configs.bin instead of scanning.
class WorkingFolderScope {
public:
    explicit WorkingFolderScope(bool packedData)
        : m_folder(MakeTempDir("kitwork")), m_previous(std::filesystem::current_path()) {
        if (packedData)
            WriteFile(m_folder + "/data.zip", "");
        std::filesystem::current_path(m_folder);
    }
    ~WorkingFolderScope() {
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
        std::filesystem::remove_all(m_folder, ec);
    }
    WorkingFolderScope(const WorkingFolderScope&) = delete;
    WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

private:
    std::string m_folder;
    std::filesystem::path m_previous;
};

} // namespace tlfuzz
