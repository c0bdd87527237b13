// game.cfg in the user's base folder, read by the configuration manager into every section the game adds.
#include "fuzz/GameFuzzSupport.h"

#include "media/sound/SoundConfig.h"
#include "settings/config/ConfigManager.h"

#include <cstdlib>
#include <memory>

namespace {

bool IsVolume(float volume) { return volume >= 0.0f && volume <= 1.0f; }

} // namespace

TL_FUZZ_TARGET(configfile) {
    tlfuzz::UserFolderScope user;
    tlfuzz::WriteFile(tlfuzz::UserFolderScope::BasePath("game.cfg"), data, size);
    QL::ConfigManager* manager = QL::ConfigManager::GetInstance();
    manager->AddSection(std::make_unique<QL::SoundConfig>());
    manager->Load();
    const auto* sound = dynamic_cast<const QL::SoundConfig*>(manager->GetSection(QL::SoundConfig::kName));
    if (!sound || !IsVolume(sound->GetMaster()) || !IsVolume(sound->GetMusic()) || !IsVolume(sound->GetSounds()) ||
        !IsVolume(sound->GetVoices()))
        std::abort();
    QL::ConfigManager::DestroyInstance();
    return 0;
}
