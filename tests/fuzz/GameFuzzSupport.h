#pragma once

#include "fuzz/FuzzTarget.h"

#include "Game/TL_Modules.h"
#include "game/animation/AnimationConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/Modules.h"
#include "game/core/WorldManager.h"
#include "game/support/ProblemReporter.h"
#include "settings/profile/ProfileStore.h"
#include "settings/saves/SaveGameManager.h"

#include <platform/base/VisionBase.h>
#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tlfuzz {

// The game's type modules registered for one input; afterwards no entity, manager, cached model or report
// is left behind, so every input starts from the same state.
class GameScope {
public:
    GameScope() {
        for (VModule* module : Modules())
            Vision::RegisterModule(module);
        QL::ProblemReporter::GetInstance().ResetAll();
    }
    ~GameScope() {
        Vision::World.Empty();
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            entity->Free();
        Vision::Game.FreeRemovedEntities();
        QL::GameManager::DestroyInstance();
        QL::WorldManager::DestroyInstance();
        QL::AnimationConfigManager::DestroyInstance();
        VisModelManager_cl::GlobalManager().UnloadAll();
        VisAnimManager_cl::g_SequenceSetManager.UnloadAll();
        for (VModule* module : Modules())
            Vision::UnregisterModule(module);
        QL::ProblemReporter::GetInstance().ResetAll();
    }
    GameScope(const GameScope&) = delete;
    GameScope& operator=(const GameScope&) = delete;

private:
    static std::vector<VModule*> Modules() {
        return {&QL::g_qlBaseModule, &QL::g_qlAuxiliaryModule, &QL::g_tlSerializeModule, &QL::g_tlActionsModule};
    }
};

// The input as a file of a data folder mounted for one input (the last data directory).
class MountedFile {
public:
    MountedFile(const std::string& folder, const std::string& relativePath, const uint8_t* data, size_t size)
        : m_folder(folder) {
        WriteFile(folder + "/" + relativePath, data, size);
        VisFile_cl::AddDataDirectory(folder.c_str());
    }
    ~MountedFile() {
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_folder)
                VisFile_cl::RemoveDataDirectory(i);
    }
    MountedFile(const MountedFile&) = delete;
    MountedFile& operator=(const MountedFile&) = delete;

private:
    std::string m_folder;
};

// The user's base folder ("quillon games/Throwline/" below the documents folder) for one input; the host path
// of a file in it is BasePath(name).
class UserFolderScope {
public:
    UserFolderScope() {
        QL::SaveGameManager::DestroyInstance();
        QL::SaveGameManager::GetInstance()->SetBaseFolder("\\quillon games\\Throwline\\");
    }
    ~UserFolderScope() {
        QL::ProfileStore::DestroyInstance();
        QL::SaveGameManager::DestroyInstance();
        QL::ProblemReporter::GetInstance().ResetAll();
    }
    UserFolderScope(const UserFolderScope&) = delete;
    UserFolderScope& operator=(const UserFolderScope&) = delete;

    static std::string BasePath(const std::string& name) {
        std::string folder = QL::SaveGameManager::GetInstance()->GetBaseFolder();
        std::replace(folder.begin(), folder.end(), '\\', '/');
        return folder + "/" + name;
    }
};

} // namespace tlfuzz
