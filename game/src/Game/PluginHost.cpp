#include "Game/PluginHost.h"

#include "Game/ScriptTypes.h"
#include "game/AnimationConfigManager.h"
#include "game/BaseEntity.h"
#include "game/GameEntity.h"
#include "game/GameManager.h"
#include "game/InputMapper.h"
#include "game/MouseManager.h"
#include "game/SignalRegistry.h"
#include "game/WorldManager.h"
#include "game/components/FlyComponent.h"
#include "game/components/InputComponent.h"
#include "settings/SaveGameManager.h"

#include <platform/engineplugin/IVScriptManager.h>

namespace QL {

void PluginHost::RegisterTypes() {
    // The editor states (EditorEditState, EditorPlayState) register here once they exist.
    InputComponent::GetClassTypeId();
    FlyComponent::GetClassTypeId();
    BaseEntity::GetClassTypeId();
    GameEntity::GetClassTypeId();

    IVScriptManager* scriptManager = Vision::GetScriptManager();
    lua_State* L = scriptManager ? scriptManager->GetMasterState() : nullptr;
    if (!L)
        return;
    ScriptTypes::CreateWrapperClasses(L);
    WorldManager::RegisterScriptFunctions(L);
}

bool PluginHost::CreateManagers() {
    SignalRegistry::GetInstance();
    WorldManager::GetInstance();
    GameManager::GetInstance();
    SaveGameManager* saveGames = SaveGameManager::GetInstance();
    saveGames->SetBaseFolder(kBaseFolder);
    saveGames->SetSaveFolder("save");
    saveGames->SetCacheFolder("cache");
    MouseManager::GetInstance();
    InputMapper::GetInstance();
    AnimationConfigManager::GetInstance();
    return true;
}

void PluginHost::DestroyManagers() {
    WorldManager::DestroyInstance();
    GameManager::DestroyInstance();
    MouseManager::DestroyInstance();
    InputMapper::DestroyInstance();
    AnimationConfigManager::DestroyInstance();
    SaveGameManager::DestroyInstance();
}

} // namespace QL
