/*
 * Runs the game's states and game logic from global signals, and builds entities from blueprints.
 * GameInit loads the states and enters the start state; each scene update then drives the current
 * state and after it the logic, until GameDeInit winds both down. Entities are created with a
 * blueprint name, and SetupEntity turns that blueprint into tags, components and a script.
 * Blueprints are cached by name, and per-entity copies hold values read from the database.
 * ClearWorld drops the entities, the scene and those caches together, and Serialize stores the
 * logic.
 */
#include "game/core/GameManager.h"

#include "game/core/DataPaths.h"
#include "game/core/IGameLayerServices.h"
#include "game/core/WorldManager.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/entities/GameLogic.h"
#include "game/entities/IEntityComponent.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/states/GameState.h"
#include "game/support/ProblemReporter.h"
#include "game/support/StringUtils.h"
#include "settings/database/DatabaseManager.h"

#include <platform/base/VArchive.h>
#include <platform/base/VType.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/base/XMLHelper.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/scene/VisEntityKeepAlive_cl.h>
#include <platform/core/scene/VisEntityTemplate_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/engineplugin/VScriptComponent.h>
#include <platform/engineplugin/VScriptInstance.h>
#include <platform/engineplugin/VScriptResource.h>
#include <platform/engineplugin/VScriptResourceManager.h>

#include <tinyxml.h>

#include <set>

namespace QL {

namespace {

constexpr const char* kGameStatesFile = "gamestates.xml";
constexpr const char* kTableAttribute = "LoadDataFromTable";
constexpr const char* kSetupFunction = "OnSetup";

// The places of the checks in the game's own sources, which the reports name.
constexpr const char* kReportFile = "src\\game\\GameManager";
constexpr const char* kSetupFunctionName = "QL::GameManager::SetupEntity";
constexpr int kNoBlueprintLine = 262;
constexpr int kNoComponentLine = 331;

// A data path as the file layer compares it: either separator, runs folded, no separator at either end, ASCII
// letters in lower case.
std::string FoldDataPath(const std::string& path) {
    std::string folded;
    folded.reserve(path.size());
    for (char c : path) {
        if (c == '\\' || c == '/') {
            // A separator is added only after a name, which drops leading ones and folds runs.
            // "\Scripts\\Foo/Bar.lua\" becomes "scripts/foo/bar.lua" once the trailing one is
            // popped below.
            if (!folded.empty() && folded.back() != '/')
                folded += '/';
            continue;
        }
        folded += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (!folded.empty() && folded.back() == '/')
        folded.pop_back();
    return folded;
}

// Holds a reference to each state, so a state's Init or DeInit may change the state table without
// upsetting the caller's loop or freeing a state still to be visited.
std::vector<VSmartPtr<State>> SnapshotStates(const StateMachine::StateTable& states) {
    std::vector<VSmartPtr<State>> snapshot;
    snapshot.reserve(states.size());
    for (const auto& entry : states)
        snapshot.emplace_back(entry.second.GetPtr());
    return snapshot;
}

void ReportNoComponent(const std::string& className) {
    ReportProblem(REPORT_BAD_CONFIGURATION, "", kReportFile, kNoComponentLine, kSetupFunctionName,
                  FormatString("GameManager: there is no component '%s'.", className.c_str()));
}

} // namespace

GameManager::GameManager() {
    // Scene updates run at level 1 and above, so they are on from the start; SetRunLevel with 0
    // pauses them.
    m_runLevel = 2;
    m_ports.Connect(Signals::GameInit, &GameManager::OnGameInit, this);
    m_ports.Connect(Signals::GameDeInit, &GameManager::OnGameDeInit, this);
    m_ports.Connect(Signals::UpdateSceneBegin, &GameManager::OnUpdateSceneBegin, this);
    m_ports.Connect(Signals::UpdateSceneFinished, &GameManager::OnUpdateSceneFinished, this);
    m_ports.Connect(Signals::SetRunLevel, &GameManager::OnSetRunLevel, this);
    m_ports.Connect(Signals::RenderDebug, &GameManager::OnRenderDebug, this);
    m_ports.Connect(Signals::GameEnded, &GameManager::OnGameEnded, this);
    SignalRegistry::GetInstance()->RegisterPorts(m_ports);
}

GameManager::~GameManager() {
    // Disconnected first, so no signal reaches the manager while its members are being torn down.
    // The logic's OnRemoved call belongs to OnGameDeInit; here only the reference is dropped.
    SignalRegistry::GetInstance()->UnregisterPorts(m_ports);
    m_gameLogic = nullptr;
    ClearBlueprints();
    Clear();
}

// ---- states ----

void GameManager::ChangeState(const std::string& name, bool force) { SetState(name, force, State::ParameterMap()); }

void GameManager::OnStateChanged(const std::string&, const std::string& newName) {
    SignalRegistry::GetInstance()->Fire<std::string>(Signals::GameStateChanged, newName);
}

// The old states go first, even if the file then cannot be read. False means an unreadable file, a
// wrong root element or at least one bad entry; the good entries are added all the same.
bool GameManager::LoadGameStates() {
    Clear();
    const std::string path = MakeBasePath(nullptr, kGameStatesFile);
    TiXmlDocument document;
    if (!XMLHelper::LoadDocument(document, path.c_str(), Vision::File.GetManager()))
        return false;
    const TiXmlElement* root = document.RootElement();
    if (!root || std::string(root->Value()) != "states")
        return false;

    const bool inEditor = Vision::Editor.IsInEditor();
    bool result = true;
    for (const TiXmlElement* element = root->FirstChildElement("state"); element;
         element = element->NextSiblingElement("state")) {
        const char* id = element->Attribute("id");
        const char* className = element->Attribute("class");
        const char* type = element->Attribute("type");
        if (!id || !className || !type) {
            result = false;
            continue;
        }
        const std::string typeName = type;
        // Checked before the editor filter, so an unknown type counts as an error in either mode.
        if (typeName != "editor" && typeName != "game") {
            result = false;
            continue;
        }
        // Keeps the states meant for the current mode: in the editor a "game" entry compares false
        // with true and is skipped, which is no error.
        if ((typeName == "editor") != inEditor)
            continue;
        if (GameState* state = CreateState(className))
            AddState(id, state);
    }
    return result;
}

// Every loaded game state is initialised before the first one is entered, so the start state can
// count on the others being ready. A false result from loading does not stop this: the states that
// were read are still used.
void GameManager::OnGameInit() {
    LoadGameStates();
    for (const VSmartPtr<State>& state : SnapshotStates(GetStates())) {
        if (auto* gameState = dynamic_cast<GameState*>(state.GetPtr()))
            gameState->Init();
    }
    ChangeState(m_startState, false);
}

void GameManager::OnGameDeInit() {
    for (const VSmartPtr<State>& state : SnapshotStates(GetStates())) {
        if (auto* gameState = dynamic_cast<GameState*>(state.GetPtr()))
            gameState->DeInit();
    }
    // The empty name is requested only after the DeInit calls, and the logic is removed last, so
    // it is still installed while the states shut down.
    ChangeState("", false);
    if (m_gameLogic) {
        // This reference keeps the logic alive through OnRemoved, even if that call clears
        // m_gameLogic.
        const VSmartPtr<GameLogic> logic = m_gameLogic;
        logic->OnRemoved();
        m_gameLogic = nullptr;
    }
}

void GameManager::OnUpdateSceneBegin() {
    if (m_runLevel < 1)
        return;
    {
        // The inner block ends the hold on the state before the logic is updated. The local
        // reference also lets the state change the current state from within its own update.
        const VSmartPtr<State> state = GetCurrentState();
        if (auto* gameState = dynamic_cast<GameState*>(state.GetPtr()))
            gameState->OnUpdateSceneBegin();
    }
    // Read afresh: the state may have installed or removed the logic.
    if (const VSmartPtr<GameLogic> logic = m_gameLogic)
        logic->Update();
}

void GameManager::OnUpdateSceneFinished() {
    if (m_runLevel < 1)
        return;
    const VSmartPtr<State> state = GetCurrentState();
    if (auto* gameState = dynamic_cast<GameState*>(state.GetPtr()))
        gameState->OnUpdateSceneFinished();
}

void GameManager::OnSetRunLevel(int runLevel) { m_runLevel = runLevel; }

// Does not look at the run level, so debug drawing goes on while updates are paused.
void GameManager::OnRenderDebug() {
    const VSmartPtr<State> state = GetCurrentState();
    if (auto* gameState = dynamic_cast<GameState*>(state.GetPtr()))
        gameState->RenderDebug();
}

// Result 1 collects the statistics and then commits experience and credits; any other value, such
// as the 2 fired on an editor mode change, collects them with both flags false and commits
// nothing. The world is cleared afterwards, so the statistics are gathered while the entities
// still exist, and the selection is reset last.
void GameManager::OnGameEnded(int result) {
    // Asked before each call: a handler may install other services.
    if (result == 1) {
        if (IGameLayerServices* services = IGameLayerServices::Get())
            services->CollectGameStatistics(true, true);
        if (IGameLayerServices* services = IGameLayerServices::Get())
            services->CommitExperiencePoints();
        if (IGameLayerServices* services = IGameLayerServices::Get())
            services->CommitCredits();
    } else if (IGameLayerServices* services = IGameLayerServices::Get()) {
        services->CollectGameStatistics(false, false);
    }
    ClearWorld();
    if (IGameLayerServices* services = IGameLayerServices::Get())
        services->SelectionReset();
}

// ---- game logic ----

void GameManager::SetGameLogic(GameLogic* logic) {
    // Held for the whole call, so installing the installed logic (or a handler dropping it) frees nothing.
    const VSmartPtr<GameLogic> keepNew = logic;
    // The old logic hears of its removal while it is still installed, and the new one is stored
    // before OnInstalled, so GetGameLogic already returns it there. Passing null only removes.
    // Passing the installed logic runs both calls on it.
    if (const VSmartPtr<GameLogic> old = m_gameLogic)
        old->OnRemoved();
    m_gameLogic = logic;
    if (logic)
        logic->OnInstalled();
}

GameLogic* GameManager::GetGameLogic() const { return m_gameLogic.GetPtr(); }

// ---- blueprints ----

Blueprint* GameManager::FindBlueprint(const std::string& name) { return GetBlueprint(name, false); }

Blueprint* GameManager::GetBlueprint(const std::string& name, bool reload) {
    const auto found = m_blueprints.find(name);
    if (found != m_blueprints.end()) {
        // Reloads into the same object, so pointers handed out earlier stay valid.
        if (reload)
            found->second->LoadFile(name);
        return found->second.get();
    }
    auto blueprint = std::make_unique<Blueprint>();
    // A failed load is not cached, so the next request for that name tries the file again.
    if (!blueprint->LoadFile(name))
        return nullptr;
    Blueprint* result = blueprint.get();
    // The map owns the blueprint through a unique_ptr, so the returned pointer survives later
    // insertions and ends with ClearBlueprints.
    m_blueprints.emplace(name, std::move(blueprint));
    return result;
}

void GameManager::ClearBlueprints() {
    m_tableNodes.clear();
    m_blueprints.clear();
}

// ---- entities ----

namespace {

// A "GameEntity" whose one variable names its blueprint; the caller decides when it is initialised.
VisBaseEntity_cl* CreateGameEntity(const char* key, const char* modelFile, const char* blueprint,
                                   const VisVector_cl& position, const VisVector_cl& orientation, bool callInit) {
    // A blueprint named "orc.xml" gives blueprint="orc.xml", and null gives blueprint="" rather
    // than building a string from a null pointer.
    const std::string variables = std::string("blueprint=\"") + (blueprint ? blueprint : "") + "\"";
    VisEntityTemplate_cl entityTemplate;
    entityTemplate.m_pszClassName = "GameEntity";
    entityTemplate.m_vPosition = position;
    entityTemplate.m_vOrientation = orientation;
    entityTemplate.m_pszKey = key;
    entityTemplate.m_pszModelFile = modelFile && *modelFile ? modelFile : nullptr;
    // The template only borrows this text, so the string must live until CreateEntity has
    // returned.
    entityTemplate.m_pszVarString = variables.c_str();
    entityTemplate.m_bCallInitFunction = callInit;
    return Vision::Game.CreateEntity(entityTemplate);
}

} // namespace

VisBaseEntity_cl* GameManager::CreateEntity(const char* key, const char* modelFile, const char* blueprint,
                                            const VisVector_cl& position, const VisVector_cl& orientation) {
    return CreateGameEntity(key, modelFile, blueprint, position, orientation, true);
}

VisBaseEntity_cl* GameManager::CreateEntityDeferred(const char* key, const char* modelFile, const char* blueprint,
                                                    int id, const VisVector_cl& position,
                                                    const VisVector_cl& orientation) {
    // Initialisation is held back so that the id is in place before InitFunction runs.
    // SetupComponents reads table rows only for ids of 0 or more, so set-up during initialisation
    // depends on this order.
    VisBaseEntity_cl* entity = CreateGameEntity(key, modelFile, blueprint, position, orientation, false);
    if (!entity)
        return nullptr;
    if (auto* gameEntity = dynamic_cast<GameEntity*>(entity))
        gameEntity->SetNumericId(id);
    entity->InitFunction();
    return entity;
}

// Returns false only for a null entity or a missing blueprint; a component that cannot be made is
// reported and skipped, and the rest is still set up. Running it again on the same entity updates
// the components it already has.
bool GameManager::SetupEntity(GameEntity* entity) {
    if (!entity)
        return false;
    Blueprint* pEntityBlueprint = FindBlueprint(entity->GetBlueprintName());
    if (!pEntityBlueprint) {
        ReportProblem(REPORT_BAD_CONFIGURATION, "pEntityBlueprint != 0", kReportFile, kNoBlueprintLine,
                      kSetupFunctionName,
                      FormatString("GameManager: there is no blueprint \"%s\" for entity with key \"%s\"",
                                   entity->GetBlueprintName(), entity->GetObjectKey()));
        return false;
    }
    // Spans the rest of the method, because component and script code called below may remove the
    // entity.
    VisEntityKeepAlive_cl keepAlive(entity);

    // Stale components: entity components the blueprint does not list. Engine components stay.
    for (int i = entity->Components().Count() - 1; i >= 0; --i) {
        if (i >= entity->Components().Count())
            continue;
        IVObjectComponent* component = entity->Components().GetAt(i);
        if (IsEntityComponent(component) && !pEntityBlueprint->GetChild(GetTypeName(component)))
            entity->RemoveComponent(component);
    }

    std::string tags;
    // Without a "tags" key the entity keeps its present tags; with one they are replaced as a
    // whole, and the set drops duplicates.
    if (pEntityBlueprint->GetString("tags", tags)) {
        const std::vector<std::string> names = ParseNameList(tags);
        entity->SetTags(std::set<std::string>(names.begin(), names.end()));
    }

    SetupComponents(*entity, *pEntityBlueprint);
    SetupScript(*entity, *pEntityBlueprint);
    return true;
}

void GameManager::SetupComponents(GameEntity& entity, Blueprint& blueprint) {
    // Id 0 already counts as a row id; with a negative id the component is set up from the file's
    // attributes, even if a table is named.
    const bool rowsAllowed = entity.GetNumericId() >= 0;
    const VType* entityComponentType = IEntityComponent::GetClassTypeId();
    for (Blueprint* child : blueprint.GetChildren()) {
        const std::string& className = child->GetName();
        // A class that is no entity component is refused before anything of it is created or used.
        const VType* type = Vision::GetTypeManager().GetType(className.c_str());
        if (!type || !type->IsDerivedFrom(entityComponentType)) {
            ReportNoComponent(className);
            continue;
        }
        VSmartPtr<IVObjectComponent> holder;
        // An existing component of this type is set up again in place instead of being added
        // twice.
        IEntityComponent* component = dynamic_cast<IEntityComponent*>(entity.GetComponentOfType(type));
        const bool isNew = component == nullptr;
        if (isNew) {
            VTypedObject* instance = type->IsBad() ? nullptr : type->CreateInstance();
            component = dynamic_cast<IEntityComponent*>(instance);
            if (!component) {
                // For a bad type the pointer is null and the delete does nothing; otherwise it
                // frees an object that turned out not to be an entity component.
                delete instance;
                ReportNoComponent(className);
                continue;
            }
            // Keeps the new component referenced until the end of this pass, past the AddComponent
            // call.
            holder = component;
        }
        component->SetName(entity.GetBlueprintName());

        const Blueprint* properties = child;
        std::unique_ptr<Blueprint> tableNode;
        std::string table;
        if (rowsAllowed && child->GetString(kTableAttribute, table)) {
            // The row goes into a copy of this entity's own: the cached node keeps the file's attributes.
            const DatabaseManager::Row row = DatabaseManager::GetInstance()->SelectById(table, entity.GetNumericId());
            tableNode = child->Clone();
            // The cleared copy gets the table name back and then one attribute per column, so a
            // row with health 50 is read through the same attribute calls as a value from the
            // file.
            tableNode->Clear();
            tableNode->SetAttribute(kTableAttribute, table);
            for (const auto& [column, value] : row)
                tableNode->SetAttribute(column, value);
            properties = tableNode.get();
        }

        component->SetupFromBlueprint(*properties);
        if (tableNode) {
            // The component was set up from the new copy; the previous one of this component may go now.
            m_tableNodes[{entity.GetCreationNumber(), className}] = std::move(tableNode);
        }
        // Attached only once configured, so code that runs on attaching finds the values set.
        if (isNew)
            entity.AddComponent(component);
    }
}

void GameManager::SetupScript(GameEntity& entity, const Blueprint& blueprint) {
    VScriptResourceManager& scripts = VScriptResourceManager::GlobalManager();
    VSmartPtr<VScriptInstance> instance = scripts.GetScriptInstance(&entity);
    std::string script;
    if (blueprint.GetString("script", script)) {
        const std::string path = MakeScriptPath(nullptr, script.c_str());
        // A script that is already running is kept along with its state. Folding makes
        // "Scripts\Door.lua" and "scripts/door.lua" equal, so a different spelling alone does not
        // restart it.
        const bool same = instance && instance->GetResource() &&
                          FoldDataPath(instance->GetResource()->GetFilename()) == FoldDataPath(path);
        if (!same) {
            // A path the file layer refuses (one climbing above its data root) gives no instance.
            instance = scripts.CreateScriptInstanceFromFile(path.c_str());
            // An entity with a script component gets the instance through that component;
            // otherwise the manager ties it to the entity directly.
            if (VScriptComponent* component = VScriptResourceManager::GetScriptComponent(&entity))
                component->SetScriptInstance(instance);
            else
                scripts.SetScriptInstance(&entity, instance);
        }
    }
    // Also runs for a kept instance, and for one the entity had before when the blueprint names no
    // script, so OnSetup may be called more than once on one instance.
    if (instance && instance->HasFunction(kSetupFunction))
        instance->ExecuteFunctionArg(kSetupFunction, "*");
}

void GameManager::ClearWorld() {
    WorldManager* world = WorldManager::GetInstance();
    world->RemoveAllEntities();
    world->UnloadScene();
    Vision::Game.FreeRemovedEntities();
    // The blueprints go last, after the removed entities have been freed, since components may
    // have been set up from these nodes. Blueprint pointers obtained earlier are invalid from here
    // on.
    ClearBlueprints();
}

// ---- archive ----

void GameManager::Serialize(VArchive& ar) {
    // The saved order is version, logic, end marker, and reading must follow it exactly. A version
    // of 0 or less is taken to carry no logic, so the marker is read next and the current logic
    // stays.
    if (ar.IsSaving()) {
        ar << kArchiveVersion;
        ar << static_cast<VTypedObject*>(m_gameLogic.GetPtr());
        ar << VArchive::kEndMarker;
        return;
    }
    int32_t version = 0;
    ar >> version;
    if (version > 0) {
        GameLogic* read = nullptr;
        ar >> read;
        // Held from here, so that a logic whose own data failed is freed with the failed read.
        VSmartPtr<GameLogic> logic = read;
        // A reference of another class (or a damaged one) leaves the current logic in place.
        if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, !ar.IsError(),
                             "GameManager: the game logic in archive \"%s\" cannot be read: %s", ar.GetName(),
                             ar.GetErrorText()))
            return;
        // Assigned directly instead of through SetGameLogic, so a restored logic gets no
        // OnInstalled call and the replaced one no OnRemoved call.
        m_gameLogic = logic;
    }
    int32_t marker = 0;
    // Consumed so that whatever is read next from the archive starts behind this block.
    ar >> marker;
}

void WriteGameManager(VArchive& ar) { GameManager::GetInstance()->Serialize(ar); }

bool ReadGameManager(VArchive& ar) {
    GameManager::GetInstance()->Serialize(ar);
    // The archive keeps its error state, so a logic rejected inside Serialize shows up here as
    // false.
    return !ar.IsError();
}

} // namespace QL
