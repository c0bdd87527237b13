/*
 * Drives the editor's types and managers from constant tables: one of type functions, one of
 * creation steps and one of destruction steps. RegisterTypes, CreateManagers and DestroyManagers
 * walk these tables from top to bottom, and the static getters read the same tables, so a reported
 * order cannot drift from the executed one. The manager steps report to a single observer, which
 * is shared by the whole process and does not belong to a PluginHost object.
 */
#include "Game/PluginHost.h"

#include "Game/AI/Navigation/EventClusterEntity.h"
#include "Game/AI/Navigation/EventPointEntity.h"
#include "Game/AI/Navigation/NavMeshEntity.h"
#include "Game/AI/Navigation/ObstacleEntity.h"
#include "Game/AI/Players/TL_AIKeeperComponent.h"
#include "Game/AI/Players/TL_AIManager.h"
#include "Game/AI/Players/TL_AIPlayerComponent.h"
#include "Game/Components/LightMapShaderPass.h"
#include "Game/Components/TL_CameraComponent.h"
#include "Game/ProgramEntry.h"
#include "Game/ScriptTypes.h"
#include "game/animation/AnimationConfigManager.h"
#include "game/components/CharacterGraphicsComponent.h"
#include "game/components/FlyComponent.h"
#include "game/components/GraphicsComponent.h"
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
#include "game/support/ModelManager.h"
#include "media/sound/AmbientSoundEntity.h"
#include "media/sound/SoundEntity.h"
#include "settings/saves/SaveGameManager.h"

#include <platform/engineplugin/IVScriptManager.h>

namespace QL {

namespace {

// The editor's subset, in its order (the missing ones join at their places).
VType* (*const kTouchedTypes[])() = {
    &GraphicsComponent::GetClassTypeId,
    &CharacterGraphicsComponent::GetClassTypeId,
    &InputComponent::GetClassTypeId,
    &FlyComponent::GetClassTypeId,
    &LabelComponent::GetClassTypeId,
    &RespawnComponent::GetClassTypeId,
    &LocatorComponent::GetClassTypeId,
    &LinkComponent::GetClassTypeId,
    // TL_AnimationComponent
    &TL_AIPlayerComponent::GetClassTypeId,
    &TL_AIKeeperComponent::GetClassTypeId,
    &TL_CameraComponent::GetClassTypeId,
    &BaseEntity::GetClassTypeId,
    &GameEntity::GetClassTypeId,
    &SoundEntity::GetClassTypeId,
    &AmbientSoundEntity::GetClassTypeId,
    &Locator::GetClassTypeId,
    &NavMeshEntity::GetClassTypeId,
    &EventPointEntity::GetClassTypeId,
    &EventClusterEntity::GetClassTypeId,
    &ObstacleEntity::GetClassTypeId,
    &LightMapShaderPass::GetClassTypeId,
};

// One manager's creation: the name handed to the observer and to GetCreationOrder, and the plain
// function that does the work. The name is typed by hand and nothing checks it against the
// function in the same row.
struct CreationStep {
    const char* name;
    void (*create)();
};

struct DestructionStep {
    const char* name;
    void (*destroy)();
};

template <class Manager> void Create() { Manager::GetInstance(); }

template <class Manager> void Destroy() { Manager::DestroyInstance(); }

// SaveGameManager has its own step because its folders must be set as well. They are in place
// before the observer hears of the step and before the managers further down the table are
// created.
void CreateSaveGameManager() {
    SaveGameManager* saveGames = SaveGameManager::GetInstance();
    saveGames->SetBaseFolder(ProgramEntry::kBaseFolder);
    saveGames->SetSaveFolder("save");
    saveGames->SetCacheFolder("cache");
}

// The editor's managers.
const CreationStep kCreationSteps[] = {
    {"WorldManager", &Create<WorldManager>},     {"GameManager", &Create<GameManager>},
    {"SaveGameManager", &CreateSaveGameManager}, {"MouseManager", &Create<MouseManager>},
    {"InputMapper", &Create<InputMapper>},       {"AnimationConfigManager", &Create<AnimationConfigManager>},
    {"ModelManager", &Create<ModelManager>},     {"TL_AIManager", &Create<TL_AIManager>},
};

// Not the reverse of the creation order: SaveGameManager is created third but destroyed last, so
// it still exists while the other managers go. A manager added to the creation table needs a row
// here too, or DestroyManagers passes it by.
const DestructionStep kDestructionSteps[] = {
    {"WorldManager", &Destroy<WorldManager>},
    {"GameManager", &Destroy<GameManager>},
    {"MouseManager", &Destroy<MouseManager>},
    {"InputMapper", &Destroy<InputMapper>},
    {"AnimationConfigManager", &Destroy<AnimationConfigManager>},
    {"ModelManager", &Destroy<ModelManager>},
    {"TL_AIManager", &Destroy<TL_AIManager>},
    {"SaveGameManager", &Destroy<SaveGameManager>},
};

// The static is built at the first call, so an observer can be set before any PluginHost exists.
// It starts empty, which NotifyStep treats as nobody listening.
PluginHost::ManagerStepObserver& StepObserver() {
    static PluginHost::ManagerStepObserver observer;
    return observer;
}

void NotifyStep(const char* name, bool created) {
    if (StepObserver())
        StepObserver()(name, created);
}

} // namespace

// The names come from the type objects that the table's functions return, so a call here runs the
// same touches as RegisterTypes.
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
    // Without a script manager or its master state the types stay touched and only the script part
    // is left out.
    if (!L)
        return;
    ScriptTypes::CreateWrapperClasses(L);
    WorldManager::RegisterScriptFunctions(L);
}

bool PluginHost::CreateManagers() {
    // SignalRegistry comes up ahead of the table's managers. It has no row in either table, so the
    // observer and the order lists do not mention it.
    SignalRegistry::GetInstance();
    for (const CreationStep& step : kCreationSteps) {
        step.create();
        NotifyStep(step.name, true);
    }
    return true;
}

void PluginHost::DestroyManagers() {
    for (const DestructionStep& step : kDestructionSteps) {
        step.destroy();
        NotifyStep(step.name, false);
    }
}

std::vector<std::string> PluginHost::GetCreationOrder() {
    std::vector<std::string> names;
    for (const CreationStep& step : kCreationSteps)
        names.push_back(step.name);
    return names;
}

std::vector<std::string> PluginHost::GetDestructionOrder() {
    std::vector<std::string> names;
    for (const DestructionStep& step : kDestructionSteps)
        names.push_back(step.name);
    return names;
}

void PluginHost::SetManagerStepObserver(ManagerStepObserver observer) { StepObserver() = std::move(observer); }

} // namespace QL
