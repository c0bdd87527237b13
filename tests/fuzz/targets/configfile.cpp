// game.cfg in the user's base folder, read by the configuration manager into every section.
#include "fuzz/GameFuzzSupport.h"

#include "settings/config/ConfigManager.h"

TL_FUZZ_TARGET(configfile) {
    tlfuzz::UserFolderScope user;
    tlfuzz::WriteFile(tlfuzz::UserFolderScope::BasePath("game.cfg"), data, size);
    QL::ConfigManager::GetInstance()->Load();
    QL::ConfigManager::DestroyInstance();
    return 0;
}
