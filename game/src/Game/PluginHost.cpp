#include "Game/PluginHost.h"

#include "Game/Components/LightMapShaderPass.h"
#include "Game/Components/TL_CameraComponent.h"
#include "Game/ProgramEntry.h"
#include "Game/ScriptTypes.h"
#include "game/animation/AnimationConfigManager.h"
#include "game/components/FlyComponent.h"
#include "game/components/InputComponent.h"
#include "game/components/LabelComponent.h"
#include "game/components/LinkComponent.h"
#include "game/components/LocatorComponent.h"
#include "game/components/RespawnComponent.h"
#include "game/core/GameManager.h"
#include "game/core/WorldManager.h"
#include "game/entities/BaseEntity.h"
#include "game/entities/GameEntity.h"
#include "game/entities/Locator.h"
#include "game/input/InputMapper.h"
#include "game/input/MouseManager.h"
#include "game/signals/SignalRegistry.h"
#include "settings/saves/SaveGameManager.h"

#include <platform/engineplugin/IVScriptManager.h>

namespace QL {

namespace {

// The editor's subset, in its order (the missing ones join at their places).
VType* (*const kTouchedTypes[])() = {
    // GraphicsComponent, CharacterGraphicsComponent
    &InputComponent::GetClassTypeId,
    &FlyComponent::GetClassTypeId,
    &LabelComponent::GetClassTypeId,
    &RespawnComponent::GetClassTypeId,
    &LocatorComponent::GetClassTypeId,
    &LinkComponent::GetClassTypeId,
    // TL_AnimationComponent, TL_AIPlayerComponent, TL_AIKeeperComponent
    &TL_CameraComponent::GetClassTypeId,
    &BaseEntity::GetClassTypeId,
    &GameEntity::GetClassTypeId,
    // SoundEntity, AmbientSoundEntity
    &Locator::GetClassTypeId,
    // NavMeshEntity, EventPointEntity, EventClusterEntity, ObstacleEntity
    &LightMapShaderPass::GetClassTypeId,
};

} // namespace

std::vector<std::string> PluginHost::GetTouchedClasses() {
    std::vector<std::string> names;
    for (VType* (*touch)() : kTouchedTypes)
        names.push_back(touch()->GetClassName());
    return names;
}

void PluginHost::RegisterTypes() {
    // The editor states (EditorEditState, EditorPlayState) register here once they exist.
    for (VType* (*touch)() : kTouchedTypes)
        touch();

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
    saveGames->SetBaseFolder(ProgramEntry::kBaseFolder);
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
