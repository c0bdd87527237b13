// The kit's presets (XMLdata\models\ModelPresets.xml), read by ModelManager::LoadModelPresetsFromFile against
// the sample kit's configs.
#include "fuzz/ModelFuzzSupport.h"

#include <tinyxml.h>

TL_FUZZ_TARGET(modelpresets) {
    static const std::string folder = tlfuzz::MakeTempDir("modelpresets");
    tlfuzz::ModelScope model;
    // The sample kit goes in before the presets are read, so that the config and shape names in a
    // preset have something to match.
    model.LoadSampleKit();
    tlfuzz::MountedFile file(folder, "XMLdata/models/ModelPresets.xml", data, size);
    QL::ModelManager& manager = model.Manager();
    if (manager.LoadModelPresets()) {
        // The loop runs over a copy of the list, so the calls on the manager inside it cannot
        // invalidate the iteration.
        for (const QL::ModelPreset& preset : std::vector<QL::ModelPreset>(manager.GetPresets())) {
            manager.GetPresetStyle(preset.m_name);
            // Regions are numbered from 0 within their preset; the index gives the region's name,
            // and the name then gives its model.
            for (int i = 0; i < manager.GetPresetRegionCount(preset.m_name); ++i)
                manager.GetPresetRegionModel(preset.m_name, manager.GetPresetRegionName(i, preset.m_name));
            manager.BuildPresetElement(preset);
        }
    }
    return 0;
}

// A preset of every region of the sample kit.
TL_FUZZ_SEEDS(modelpresets) {
    return {R"(<?xml version="1.0" encoding="utf-8"?>
<modelDB>
  <preset name="player" config="body" scale="1.25">
    <region name="head" shape="head_01" texture="head_01"/>
    <region name="shirt" shape="shirt_01" texture="shirt_01"/>
    <region name="jacket" shape="jacket_01" texture="jacket_01"/>
    <region name="hair" shape="hair_01" texture="hair_01"/>
    <region name="legs" shape="OFF" texture="legs_01"/>
  </preset>
</modelDB>
)"};
}
