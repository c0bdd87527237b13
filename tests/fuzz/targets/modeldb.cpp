// The explicit model-database format, read by ModelManager::LoadLegacyModelDB.
#include "fuzz/ModelFuzzSupport.h"

TL_FUZZ_TARGET(modeldb) {
    static const std::string folder = tlfuzz::MakeTempDir("modeldb");
    tlfuzz::ModelScope model;
    tlfuzz::MountedFile file(folder, "XMLdata/models/ModelDB.xml", data, size);
    QL::ModelManager& manager = model.Manager();
    // Every alias the input gave a config is looked up again under that config's name, so the
    // search runs on names from the input instead of fixed ones. A failed load skips this.
    if (manager.LoadLegacyModelDB("XMLdata\\models\\ModelDB.xml")) {
        for (const QL::ModelConfig& config : manager.GetConfigs())
            for (const std::string& alias : config.m_aliases)
                manager.FindSkinByKey(config.m_name, alias);
    }
    return 0;
}

TL_FUZZ_SEEDS(modeldb) { return {tlfuzz::SampleKitDatabase()}; }
