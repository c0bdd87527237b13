/*
 * Starts the game and shuts it down. InitPaths reads language and version from the registry and
 * mounts the data; RegisterTypes refers to the component and entity classes and adds the script
 * functions; InitGame and DeInitGame run through two tables of manager steps and report each
 * finished step to an observer; OnAfterEngineInit prepares window, renderer, physics and key
 * bindings. The position in a table is the order of the calls, so a manager whose step uses
 * another must stand on the right side of it.
 */
#include "Game/GameApplication.h"

#include "Game/AI/Navigation/EventClusterEntity.h"
#include "Game/AI/Navigation/EventPointEntity.h"
#include "Game/AI/Navigation/NavMeshEntity.h"
#include "Game/AI/Navigation/ObstacleEntity.h"
#include "Game/AI/Players/TL_AIKeeperComponent.h"
#include "Game/AI/Players/TL_AIManager.h"
#include "Game/AI/Players/TL_AIPlayerComponent.h"
#include "Game/Components/TL_AnimationComponent.h"
#include "Game/Components/TL_BallHandlingComponent.h"
#include "Game/Components/TL_BallManager.h"
#include "Game/Components/TL_BallPhysicComponent.h"
#include "Game/Components/TL_BallWatchComponent.h"
#include "Game/Components/TL_CameraComponent.h"
#include "Game/Components/TL_ClothComponent.h"
#include "Game/Components/TL_ClothManager.h"
#include "Game/Components/TL_DebugBallComponent.h"
#include "Game/Components/TL_KeeperInputComponent.h"
#include "Game/Components/TL_KeeperMovementComponent.h"
#include "Game/Components/TL_PlayerBallCollisionComponent.h"
#include "Game/Components/TL_PlayerInfoComponent.h"
#include "Game/Components/TL_PlayerInputComponent.h"
#include "Game/Components/TL_PlayerMovementComponent.h"
#include "Game/Components/TL_PredictionComponent.h"
#include "Game/Components/TL_SoundEffectComponent.h"
#include "Game/Components/TL_WatchComponent.h"
#include "Game/ScriptTypes.h"
#include "Game/States/PhysicsMaterialManager.h"
#include "Game/States/TL_GameLayerServices.h"
#include "Game/States/TL_ProfileManager.h"
#include "Game/States/TL_SelectionLogic.h"
#include "Game/States/TL_StatisticManager.h"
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
#include "game/core/TimeManager.h"
#include "game/core/WorldManager.h"
#include "game/entities/BaseEntity.h"
#include "game/entities/GameEntity.h"
#include "game/entities/Locator.h"
#include "game/input/InputMapper.h"
#include "game/input/MouseManager.h"
#include "game/support/ModelManager.h"
#include "media/sound/AudioDevice.h"
#include "media/sound/SoundConfig.h"
#include "media/sound/SoundEntity.h"
#include "media/sound/SoundSystem.h"
#include "media/video/VideoManager.h"
#include "settings/config/ConfigManager.h"
#include "settings/config/ControlsConfig.h"
#include "settings/config/EffectsManager.h"
#include "settings/config/GamepadCalibration.h"
#include "settings/config/GraphicsConfig.h"
#include "settings/database/DatabaseManager.h"
#include "settings/localization/Localization.h"
#include "settings/localization/RegistryText.h"
#include "settings/profile/ProfileStore.h"

#include <platform/base/VFileHelper.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/render/VisRenderContextManager_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/engineplugin/IVScriptManager.h>
#include <platform/physics/ClothEntity_cl.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/vPhysXModule.h>
#include <platform/windows/Folders.h>
#include <platform/windows/Library.h>
#include <platform/windows/Window.h>

#include <cstdio>
#include <iterator>
#include <memory>

namespace QL {

namespace {

// One step of a manager list: the class it concerns and what the step does. A creation step returns false when
// the game cannot start without that manager.
struct CreationStep {
    // A label for the observer and the order lists. Nothing ties it to the function beside it, so
    // the two must be kept in step by hand.
    const char* name;
    bool (*create)();
};

struct DestructionStep {
    const char* name;
    void (*destroy)();
};

// Gives GetInstance, which creates the manager on first use, the signature of a table step. It
// reports success without a check; a manager whose start can fail needs a function of its own,
// like the database below.
template <class Manager> bool Create() {
    Manager::GetInstance();
    return true;
}

template <class Manager> void Destroy() { Manager::DestroyInstance(); }

// The database loads as part of its creation, so the result can be asked for right away. Returning
// false makes InitGame stop here, before the steps further down the table.
bool CreateDatabaseManager() {
    DatabaseManager* database = DatabaseManager::GetInstance();
    if (database->IsLoaded())
        return true;
    Vision::GetError().FatalError(database->GetLoadFailureText().c_str());
    return false;
}

// Without an audio output the game does not start; the fatal text alone would not say why.
bool CreateSoundSystem() {
    SoundSystem::GetInstance();
    if (AudioDevice::IsDeviceOpen())
        return true;
    static const char kNoDevice[] = "No audio output device could be opened.";
    Vision::GetEngineLog().AddLine(kNoDevice);
    std::fprintf(stderr, "%s\n", kNoDevice);
    return false;
}

// Needs more than creation: Initialize has to run as well, which the plain Create step would leave
// out.
bool CreateEffectsManager() {
    EffectsManager::GetInstance()->Initialize();
    return true;
}

// Loads the profiles at once, so that TL_ProfileManager, the next step in the table, finds a store
// that has already been read.
bool CreateProfileStore() {
    ProfileStore::GetInstance()->Load();
    return true;
}

// The managers that exist, at their places among the game's 29 (the missing ones join at theirs).
const CreationStep kCreationSteps[] = {
    {"SoundSystem", &CreateSoundSystem},
    {"VideoManager", &Create<VideoManager>},
    {"AnimationConfigManager", &Create<AnimationConfigManager>},
    // GuiManager, HudManager
    {"WorldManager", &Create<WorldManager>},
    {"GameManager", &Create<GameManager>},
    {"ModelManager", &Create<ModelManager>},
    {"ConfigManager", &Create<ConfigManager>},
    {"TL_AIManager", &Create<TL_AIManager>},
    // GameSetup
    {"TL_BallManager", &Create<TL_BallManager>},
    {"DatabaseManager", &CreateDatabaseManager},
    {"TL_SelectionLogic", &Create<TL_SelectionLogic>},
    {"PhysicsMaterialManager", &Create<PhysicsMaterialManager>},
    {"TL_StatisticManager", &Create<TL_StatisticManager>},
    {"TimeManager", &Create<TimeManager>},
    {"ControlsConfig", &Create<ControlsConfig>},
    {"GamepadCalibration", &Create<GamepadCalibration>},
    {"EffectsManager", &CreateEffectsManager},
    {"MouseManager", &Create<MouseManager>},
    {"InputMapper", &Create<InputMapper>},
    {"TL_ClothManager", &Create<TL_ClothManager>},
    // FadeOutManager
    {"ProfileStore", &CreateProfileStore},
    {"TL_ProfileManager", &Create<TL_ProfileManager>},
    // TL_AchievementHelper, TL_InfoOverlay, DialogManager
};

// Only partly the creation order reversed: SoundSystem is created before VideoManager and also
// destroyed before it, and ProfileStore, one of the last created, goes last. A new manager needs
// an entry in both tables, or DeInitGame leaves it standing.
const DestructionStep kDestructionSteps[] = {
    // DialogManager
    {"TL_ProfileManager", &Destroy<TL_ProfileManager>},
    {"DatabaseManager", &Destroy<DatabaseManager>},
    // GameSetup
    {"TL_BallManager", &Destroy<TL_BallManager>},
    {"TL_AIManager", &Destroy<TL_AIManager>},
    {"ConfigManager", &Destroy<ConfigManager>},
    {"ModelManager", &Destroy<ModelManager>},
    {"GameManager", &Destroy<GameManager>},
    {"WorldManager", &Destroy<WorldManager>},
    // HudManager, GuiManager
    {"AnimationConfigManager", &Destroy<AnimationConfigManager>},
    {"SoundSystem", &Destroy<SoundSystem>},
    {"VideoManager", &Destroy<VideoManager>},
    {"TL_SelectionLogic", &Destroy<TL_SelectionLogic>},
    {"PhysicsMaterialManager", &Destroy<PhysicsMaterialManager>},
    {"TL_StatisticManager", &Destroy<TL_StatisticManager>},
    {"TimeManager", &Destroy<TimeManager>},
    {"ControlsConfig", &Destroy<ControlsConfig>},
    {"GamepadCalibration", &Destroy<GamepadCalibration>},
    {"EffectsManager", &Destroy<EffectsManager>},
    {"InputMapper", &Destroy<InputMapper>},
    {"MouseManager", &Destroy<MouseManager>},
    {"TL_ClothManager", &Destroy<TL_ClothManager>},
    // FadeOutManager
    {"ProfileStore", &Destroy<ProfileStore>},
    // TL_AchievementHelper, TL_InfoOverlay
};

// The classes RegisterTypes ties into the program, in their order (the missing ones join at their places).
VType* (*const kTouchedTypes[])() = {
    &GraphicsComponent::GetClassTypeId, &CharacterGraphicsComponent::GetClassTypeId, &InputComponent::GetClassTypeId,
    &FlyComponent::GetClassTypeId, &LabelComponent::GetClassTypeId, &TL_PlayerBallCollisionComponent::GetClassTypeId,
    &RespawnComponent::GetClassTypeId, &LocatorComponent::GetClassTypeId, &LinkComponent::GetClassTypeId,
    &TL_AnimationComponent::GetClassTypeId, &TL_CameraComponent::GetClassTypeId, &TL_AIPlayerComponent::GetClassTypeId,
    &TL_AIKeeperComponent::GetClassTypeId, &TL_SoundEffectComponent::GetClassTypeId,
    &TL_DebugBallComponent::GetClassTypeId, &TL_BallPhysicComponent::GetClassTypeId, &TL_ClothComponent::GetClassTypeId,
    &TL_PlayerMovementComponent::GetClassTypeId, &TL_PlayerInputComponent::GetClassTypeId,
    &TL_KeeperMovementComponent::GetClassTypeId, &TL_KeeperInputComponent::GetClassTypeId,
    &TL_PredictionComponent::GetClassTypeId, &TL_WatchComponent::GetClassTypeId, &TL_BallWatchComponent::GetClassTypeId,
    &TL_PlayerInfoComponent::GetClassTypeId, &TL_BallHandlingComponent::GetClassTypeId,
    // TL_MiniGameTrainingComponent, TL_MiniGame1Component, TL_MiniGame2Component
    &BaseEntity::GetClassTypeId, &GameEntity::GetClassTypeId, &SoundEntity::GetClassTypeId, &Locator::GetClassTypeId,
    &NavMeshEntity::GetClassTypeId, &EventPointEntity::GetClassTypeId, &EventClusterEntity::GetClassTypeId,
    &ObstacleEntity::GetClassTypeId, &ClothEntity_cl::GetClassTypeId,
    // StopDialogAction,
    // StartDialogAction, the controls and the dialogs
};

// A static inside a function is constructed on first use, so an observer can be set even during
// the static initialisation of another source file.
GameApplication::ManagerStepObserver& StepObserver() {
    static GameApplication::ManagerStepObserver observer;
    return observer;
}

// Called after a step has succeeded, with created false for a destruction. Without an observer it
// does nothing.
void NotifyStep(const char* name, bool created) {
    if (StepObserver())
        StepObserver()(name, created);
}

// The statistics and earnings of a round reach the game's managers through this while the game runs.
TL_GameLayerServices s_gameLayerServices;

// True only when the file is there and mounts; a missing archive is skipped without a mount
// attempt.
bool MountIfFile(const std::string& path) {
    return VFileHelper::Exists(path.c_str()) && VisFile_cl::AddDataDirectory(path.c_str());
}

// Tries nine sources, the folder and two archives for each of four names, and is content with one.
// A false result therefore means that none of them could be mounted.
bool MountDataFolders(const std::string& base) {
    bool mounted = false;
    const std::string dataFolder = base + "/data";
    if (VFileHelper::ExistsDir(dataFolder.c_str()))
        mounted = VisFile_cl::AddDataDirectory(dataFolder.c_str());
    for (const char* name : {"gfx", "sfx", "gui", "dat"}) {
        // Each archive is mounted when present, whatever mounted before it.
        if (MountIfFile(base + "/" + name + ".zip"))
            mounted = true;
        if (MountIfFile(base + "/" + name + ".v"))
            mounted = true;
    }
    return mounted;
}

bool MountBaseData(const std::string& base) {
    // Only the first that exists is tried.
    const std::string archiveV = base + "/basedata.v";
    // The choice falls on existence, not on success: a basedata.v that is present but does not
    // mount gives false, even with a usable basedata.zip beside it.
    if (VFileHelper::Exists(archiveV.c_str()))
        return VisFile_cl::AddDataDirectory(archiveV.c_str());
    const std::string archiveZip = base + "/basedata.zip";
    if (VFileHelper::Exists(archiveZip.c_str()))
        return VisFile_cl::AddDataDirectory(archiveZip.c_str());
    const std::string folder = base + "/basedata";
    if (VFileHelper::ExistsDir(folder.c_str()))
        return VisFile_cl::AddDataDirectory(folder.c_str());
    // Reached when neither archive nor the folder exists.
    return false;
}

// Takes root by value, because the path is cut and extended here while the caller goes on using
// its own.
bool MountLanguageData(std::string root, const std::string& code) {
    if (Vision::GetEditor().IsInEditor()) {
        // In the editor the languages lie beside the current folder, not in it: D:/work/game is
        // cut to D:/work, and D:/work/language is mounted. A path without a separator stays whole.
        const size_t cut = root.find_last_of("/\\");
        if (cut != std::string::npos)
            root.erase(cut);
    }
    root += "/language";
    // The result is not counted: the common folder alone does not make a language available.
    VisFile_cl::AddDataDirectory(root.c_str());
    const std::string languageFolder = root + "/" + code;
    // The folder is tried without an existence test, then both archives as well, so a language may
    // be spread over the three; one success is enough.
    bool mounted = VisFile_cl::AddDataDirectory(languageFolder.c_str());
    if (MountIfFile(languageFolder + ".zip"))
        mounted = true;
    if (MountIfFile(languageFolder + ".v"))
        mounted = true;
    return mounted;
}

} // namespace

// Works in two parts: registry first, since the language code read there decides which folder is
// mounted, then the data. The result is true only when data, base data and language each mounted.
bool GameApplication::InitPaths() {
    m_registryKeyPath = Localization::kRegistryKeyPath;
    HKEY key = nullptr;
    // Opens the key, or creates it on a first start. If both fail, key is null and the function
    // still goes on, so a start without registry access ends up with the default language and
    // version as long as the reads yield no text.
    if (RegOpenKeyA(HKEY_CURRENT_USER, m_registryKeyPath.c_str(), &key) != ERROR_SUCCESS || !key) {
        key = nullptr;
        if (RegCreateKeyA(HKEY_CURRENT_USER, m_registryKeyPath.c_str(), &key) != ERROR_SUCCESS)
            key = nullptr;
    }
    m_languageCode = RegistryText::Read(key, "Language");
    // The code becomes part of a mount path: anything but 2 to 8 letters counts as no code.
    if (!Localization::IsValidLanguageCode(m_languageCode)) {
        // The default is also written back, so the next start reads a valid code. A value such as
        // "../x" is replaced here before it can lead the mount path elsewhere.
        m_languageCode = kDefaultLanguage;
        RegistryText::Write(key, "Language", m_languageCode);
    }
    m_versionText = RegistryText::Read(key, "Version");
    if (m_versionText.empty()) {
        m_versionText = kDefaultVersion;
        RegistryText::Write(key, "Version", m_versionText);
    }
    if (key)
        RegCloseKey(key);

    const std::string base = GetCurrentFolder();
    // The three mounts run as separate statements, because joining them with && would skip the
    // later ones after a failure, and the message below could not name what is missing.
    const bool dataMounted = MountDataFolders(base);
    const bool baseDataMounted = MountBaseData(base);
    const bool languageMounted = MountLanguageData(base, m_languageCode);
    if (dataMounted && baseDataMounted && languageMounted)
        return true;

    std::string failed;
    // Collects the failed parts in mount order: with data and language missing, the message names
    // "data, language".
    for (const auto& [mounted, what] : {std::pair<bool, const char*>{dataMounted, "data"},
                                        {baseDataMounted, "base data"},
                                        {languageMounted, "language"}}) {
        if (mounted)
            continue;
        // The separator goes in only once a name is there, so the list never starts with a comma.
        failed += failed.empty() ? "" : ", ";
        failed += what;
    }
    Vision::GetError().SystemMessage("Could not mount the %s below %s", failed.c_str(), base.c_str());
    return false;
}

// The type ids returned by the calls are dropped; what counts is that each class is referred to
// from here. The types come before the script part, so they are touched even when there is no
// script state.
void GameApplication::RegisterTypes() {
    // The game states register with the game manager's factory here once they exist.
    for (VType* (*touch)() : kTouchedTypes)
        touch();

    IVScriptManager* scriptManager = Vision::GetScriptManager();
    lua_State* L = scriptManager ? scriptManager->GetMasterState() : nullptr;
    // Without a script manager or its master state there is nothing to register with, and the
    // function ends quietly.
    if (!L)
        return;
    // The "DialogManager" library joins beside these once its manager exists.
    SoundSystem::RegisterScriptFunctions(L);
    WorldManager::RegisterScriptFunctions(L);
    ScriptTypes::CreateWrapperClasses(L);
}

// Creates the managers, then installs what builds on them. A failing step ends the start at once
// and is not reported to the observer; managers made before it are not taken down here, which is
// DeInitGame's work.
bool GameApplication::InitGame() {
    for (const CreationStep& step : kCreationSteps) {
        if (!step.create())
            return false;
        NotifyStep(step.name, true);
    }
    // Installed after the loop, when the managers that the services pass results to exist.
    IGameLayerServices::Install(&s_gameLayerServices);
    // The game logic (TL_GameLogic) is installed here once it exists, which fires GameStarted.
    GameManager::GetInstance()->SetStartState("Logo");
    // The sections can be added only now that the table has created ConfigManager; each is handed
    // over as a unique_ptr, so this class keeps no pointer to it.
    ConfigManager::GetInstance()->AddSection(std::make_unique<GraphicsConfig>());
    ConfigManager::GetInstance()->AddSection(std::make_unique<SoundConfig>());
    return true;
}

void GameApplication::DeInitGame() {
    // Asking HasInstance first keeps the shutdown from creating a GameManager just to clear its
    // logic. The logic is detached before the table runs, while the managers still exist.
    if (GameManager::HasInstance())
        GameManager::GetInstance()->SetGameLogic(nullptr);
    // Taken out before the managers go, so that no call can reach a destroyed manager through the
    // services.
    IGameLayerServices::Install(nullptr);
    // Runs the whole table without asking which managers exist, so after a start that broke off, a
    // step can meet a manager that was never created.
    for (const DestructionStep& step : kDestructionSteps) {
        step.destroy();
        NotifyStep(step.name, false);
    }
}

// Needs the engine's window and renderer, and so runs after the engine's own start.
bool GameApplication::OnAfterEngineInit() {
    const HWND window = Vision::GetVideo().GetWindowHandle();
    SetWindowTextA(window, Localization::GetInstance()->Translate("Throwline").c_str());
    // LoadIcon returns a shared icon of the module, which must not be destroyed afterwards.
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kIconResource));
    // Windows keeps two icons per window, the small one for the title bar and the big one for task
    // switching; both get the same handle.
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    Vision::LoadWorld(nullptr);
    InitPhysics();
    VisRenderer_cl::SetModelSortingCriterion(kModelSortingCriterion);
    VisRenderer_cl::SetUseHardwareOcclusion(false);
    VisRenderContextManager_cl::GetMainRenderContext()->SetRenderFlags(kMainRenderFlags);
    ControlsConfig::GetInstance()->ApplyBindings();
    return true;
}

// Gravity is in cm/s² along z and matches the -9.81 m/s² of ThrowMath. The two must change
// together, or balls launched with computed velocities miss their targets. With another physics
// module the cast gives null and gravity is left as it is.
void GameApplication::InitPhysics() {
    if (auto* physics = dynamic_cast<vPhysXModule*>(GetPhysicsModule()))
        physics->SetGlobalGravity(VisVector_cl(0.0f, 0.0f, -981.0f));
    // The parameters belong to the PhysX SDK object, so without one there is nothing to set.
    if (!gPhysicsSDK)
        return;
    gPhysicsSDK->setParameter(NX_SKIN_WIDTH, 0.025f);
    // Contacts closing more slowly than 50 cm/s do not bounce, which lets a ball come to rest.
    gPhysicsSDK->setParameter(NX_BOUNCE_THRESHOLD, -50.0f);
    gPhysicsSDK->setParameter(static_cast<NxParameter>(77), 0.5f);
    // The sleep limits are squared speeds: 225 stands for 15 cm/s here, and 196 below for 14
    // rad/s.
    gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, 225.0f);
    gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, 196.0f);
    gPhysicsSDK->setParameter(static_cast<NxParameter>(70), 1.0f);
}

// Reads the table that InitGame runs, so the list follows a change of the steps by itself. It
// needs no manager to exist.
std::vector<std::string> GameApplication::GetCreationOrder() {
    std::vector<std::string> names;
    for (const CreationStep& step : kCreationSteps)
        names.push_back(step.name);
    return names;
}

std::vector<std::string> GameApplication::GetDestructionOrder() {
    std::vector<std::string> names;
    for (const DestructionStep& step : kDestructionSteps)
        names.push_back(step.name);
    return names;
}

// The names come from the type objects and not from the table, so building the list touches the
// classes just as RegisterTypes does.
std::vector<std::string> GameApplication::GetTouchedClasses() {
    std::vector<std::string> names;
    for (VType* (*touch)() : kTouchedTypes)
        names.push_back(touch()->GetClassName());
    return names;
}

// Replaces the former observer. Steps that have already run are not reported again, so it has to
// be set before InitGame to see the whole start.
void GameApplication::SetManagerStepObserver(ManagerStepObserver observer) { StepObserver() = std::move(observer); }

} // namespace QL
