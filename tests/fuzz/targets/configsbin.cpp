// The kit's config table (models\characters\constructionkit\configs.bin), read by ModelManager::LoadConfigs
// when the data is packed.
#include "fuzz/ModelFuzzSupport.h"

TL_FUZZ_TARGET(configsbin) {
    static const std::string folder = tlfuzz::MakeTempDir("configsbin");
    tlfuzz::WorkingFolderScope work(true);
    tlfuzz::ModelScope model;
    tlfuzz::MountedFile file(folder, "models/characters/constructionkit/configs.bin", data, size);
    QL::ModelManager& manager = model.Manager();
    manager.LoadConfigs();
    for (const QL::ModelConfig& config : manager.GetConfigs())
        manager.GetRegionCount(config.m_name);
    return 0;
}

// The sample kit's table, written as the manager writes it.
TL_FUZZ_SEEDS(configsbin) {
    tlfuzz::ModelScope model;
    model.LoadSampleKit();
    std::vector<uint8_t> bytes;
    {
        VArchive ar("configs.bin", bytes);
        ar << static_cast<int32_t>(Vision::GetArchiveVersion());
        model.Manager().SerializeConfigs(ar);
        ar.Close();
    }
    return {std::string(bytes.begin(), bytes.end())};
}
