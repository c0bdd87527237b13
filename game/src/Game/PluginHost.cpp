#include "Game/PluginHost.h"

#include "Game/ScriptTypes.h"
#include "game/animation/AnimationConfigManager.h"
#include "game/components/FlyComponent.h"
#include "game/components/InputComponent.h"
#include "game/core/GameManager.h"
#include "game/core/WorldManager.h"
#include "game/entities/BaseEntity.h"
#include "game/entities/GameEntity.h"
#include "game/input/InputMapper.h"
#include "game/input/MouseManager.h"
#include "game/signals/SignalRegistry.h"
#include "media/sound/AmbientSoundEntity.h"
#include "media/sound/SoundEntity.h"
#include "settings/saves/SaveGameManager.h"

#include <platform/engineplugin/IVScriptManager.h>

namespace QL {

void PluginHost::RegisterTypes() {
    // The editor states (EditorEditState, EditorPlayState) register here once they exist.
    InputComponent::GetClassTypeId();
    FlyComponent::GetClassTypeId();
    BaseEntity::GetClassTypeId();
    GameEntity::GetClassTypeId();
    SoundEntity::GetClassTypeId();
    AmbientSoundEntity::GetClassTypeId();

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
