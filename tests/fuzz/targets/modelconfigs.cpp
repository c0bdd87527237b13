// The kit's per-shape settings (XMLdata\models\ModelConfigs.xml), read by ModelManager::LoadModelConfigSettings.
#include "fuzz/ModelFuzzSupport.h"

// The lookups run only after a load that reports success. Each key the manager then holds is
// queried with the same three fixed names, whether or not the input defines them.
TL_FUZZ_TARGET(modelconfigs) {
    static const std::string folder = tlfuzz::MakeTempDir("modelconfigs");
    tlfuzz::ModelScope model;
    tlfuzz::MountedFile file(folder, "XMLdata/models/ModelConfigs.xml", data, size);
    QL::ModelManager& manager = model.Manager();
    if (manager.LoadModelConfigSettings(QL::ModelManager::kConfigSettingsFile)) {
        for (const auto& [key, value] : manager.GetSettings())
            manager.GetConfigSetting(key, "head", "head_01", "style");
    }
    return 0;
}
