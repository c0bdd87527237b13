/*
 * Gives the progress tests a fixture that isolates each test from the process-wide state of the
 * game, and helpers to drive that state. SetUp() builds a temporary working folder, points the
 * save and profile stores into it, fixes the clock and registers the modules; TearDown() undoes
 * this after freeing the entities. The helpers reach the managers through their singletons, so
 * they work only between those two calls. GlobalHandler lets a test listen to a global signal
 * without leaving a port behind.
 */
#pragma once

#include "Game/Components/TL_WatchComponent.h"
#include "Game/States/TL_ProfileManager.h"
#include "Game/States/TL_StatisticManager.h"
#include "game/core/GameManager.h"
#include "game/core/Modules.h"
#include "game/core/WorldManager.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "game/support/ProblemReporter.h"
#include "game/support/StringUtils.h"
#include "settings/config/ControlsConfig.h"
#include "settings/database/DatabaseManager.h"
#include "settings/profile/ProfileStore.h"
#include "settings/saves/SaveGameManager.h"

#include "support/TestEnvironment.h"

#include <platform/base/VType.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/base/input/VInputInjection.h>
#include <platform/core/scene/VisEntityTemplate_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/windows/Time.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace progresstest {

// Connects a handler to a global signal for the lifetime of the object.
template <class T> class GlobalHandler {
public:
    // The handler is wrapped in a port that is registered here and removed in the destructor.
    // Holding the registry by shared pointer keeps it alive for that removal, even if its
    // singleton were released in between.
    template <class Handler>
    GlobalHandler(const QL::SignalId& id, Handler handler)
        : m_registry(QL::SignalRegistry::GetInstance()), m_port(std::make_shared<QL::SignalPortT<T>>(id, handler)) {
        m_registry->RegisterPort(m_port);
    }
    ~GlobalHandler() { m_registry->UnregisterPort(m_port); }
    // A copy would share the port, and the first of the two to be destroyed would disconnect the
    // other.
    GlobalHandler(const GlobalHandler&) = delete;
    GlobalHandler& operator=(const GlobalHandler&) = delete;

private:
    std::shared_ptr<QL::SignalRegistry> m_registry;
    QL::SignalPortPtr m_port;
};

// Every test runs in a working folder of its own holding the sample database, with a profile folder of its
// own, the calendar clock fixed, the game modules registered and no manager left behind.
class ProgressTest : public testing::Test {
protected:
    static constexpr __time64_t kFirstStamp = 1267779000;  // March 2010
    static constexpr __time64_t kSecondStamp = 1267779600; // ten minutes later

    void SetUp() override {
        // The working folder belongs to the whole process, so the old one is remembered for
        // TearDown() to restore.
        m_previousFolder = std::filesystem::current_path();
        m_folder = tltest::MakeTempDir("progress");
        // copy_file() does not create missing folders, so the target folder has to exist first.
        std::filesystem::create_directories(m_folder + "/data/DataBase");
        std::filesystem::copy_file(std::string(TL_BINARY_DIR) + "/game/data/DataBase/TL_DATA_BASE.db",
                                   m_folder + "/data/DataBase/TL_DATA_BASE.db");
        std::filesystem::current_path(m_folder);

        s_personalFolder = m_folder + "/personal";
        std::filesystem::create_directories(s_personalFolder);
        // The folder source is set before the manager is recreated, so the new instance is built
        // with this test's folder in place. The lambda captures nothing and reads the static
        // s_personalFolder.
        QL::SaveGameManager::SetPersonalFolderSource([] { return s_personalFolder; });
        QL::SaveGameManager::DestroyInstance();
        QL::SaveGameManager::GetInstance()->SetBaseFolder("\\quillon games\\Throwline\\");
        // A store left by an earlier test would still read its own profile file.
        QL::ProfileStore::DestroyInstance();
        m_profileFile = s_personalFolder + "/quillon games/Throwline/throwline.profile.cfg";

        SetTime(kFirstStamp);
        Vision::RegisterModule(&QL::g_qlBaseModule);
        Vision::RegisterModule(&QL::g_qlAuxiliaryModule);
        Vision::RegisterModule(&QL::g_tlSerializeModule);
        VInputInjection::Reset();
        QL::ProblemReporter::GetInstance().ResetAll();
    }

    void TearDown() override {
        // Entities go first, while the managers and the modules registered in SetUp() are all
        // still there.
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            entity->Free();
        Vision::Game.FreeRemovedEntities();
        QL::TL_ProfileManager::DestroyInstance();
        QL::TL_StatisticManager::DestroyInstance();
        QL::ControlsConfig::DestroyInstance();
        QL::DatabaseManager::DestroyInstance();
        QL::GameManager::DestroyInstance();
        QL::WorldManager::DestroyInstance();
        QL::ProfileStore::DestroyInstance();
        QL::SaveGameManager::DestroyInstance();
        QL::SaveGameManager::SetPersonalFolderSource(nullptr);
        // Modules are unregistered in the reverse of the order in which SetUp() registered them.
        Vision::UnregisterModule(&QL::g_tlSerializeModule);
        Vision::UnregisterModule(&QL::g_qlAuxiliaryModule);
        Vision::UnregisterModule(&QL::g_qlBaseModule);
        VInputInjection::Reset();
        SetFixedTime64(nullptr);
        QL::ProblemReporter::GetInstance().ResetAll();
        std::filesystem::current_path(m_previousFolder);
    }

    static void SetTime(__time64_t time) { SetFixedTime64(&time); }

    static QL::TL_ProfileManager& Profile() { return *QL::TL_ProfileManager::GetInstance(); }
    static QL::TL_StatisticManager& Statistics() { return *QL::TL_StatisticManager::GetInstance(); }
    static QL::ProfileStore& Store() { return *QL::ProfileStore::GetInstance(); }

    // An active user, so that the store saves.
    static int32_t AddActiveUser() {
        const int32_t id = Store().CreateUserId("Tester", true);
        Store().SetSection("data");
        Store().SetValue("nick", "Tester");
        return id;
    }

    // SetValue() takes no section: it writes to the one selected before it, so the two calls must
    // stay in this order.
    static void SetStored(const std::string& section, const std::string& key, const std::string& value) {
        Store().SetSection(section);
        Store().SetValue(key, value);
    }

    // Reads the value of whichever user is active at the time of the call, so a test needs an
    // active user first, for example from AddActiveUser().
    static std::string Stored(const std::string& section, const std::string& key) {
        return Store().GetUserValue(Store().GetActiveUserId(), section, key);
    }

    // T appears in no parameter and cannot be deduced, so the caller names it. It has to be the
    // type the handlers of that signal were registered with.
    template <class T, class... Arguments> static void FireGlobal(const QL::SignalId& id, Arguments... arguments) {
        QL::SignalRegistry::GetInstance()->Fire<T>(id, arguments...);
    }

    // An initialised game entity of the statistics-player blueprint: tagged "Player", with a rule watcher, and
    // the given "Team" and "Side". The blueprint's tags and components are applied here when the set-up did not.
    static QL::GameEntity* CreatePlayer(const char* key, const std::string& team, int side) {
        const std::string blueprintPath = tltest::FixturePath("progress/StatisticsPlayer.xml");
        VisEntityTemplate_cl entityTemplate;
        entityTemplate.m_pszClassName = "GameEntity";
        entityTemplate.m_pszKey = key;
        // The string is a named local so that the pointer taken from c_str() stays valid until
        // CreateEntity() returns.
        const std::string variables = "blueprint=\"" + blueprintPath + "\"";
        entityTemplate.m_pszVarString = variables.c_str();
        // Initialisation is held back here and run by hand below, once the entity is known to be a
        // GameEntity. If it is not, the caller gets null.
        entityTemplate.m_bCallInitFunction = false;
        QL::GameEntity* player = dynamic_cast<QL::GameEntity*>(Vision::Game.CreateEntity(entityTemplate));
        if (!player)
            return nullptr;
        player->InitFunction();

        const QL::Blueprint* blueprint = QL::GameManager::GetInstance()->FindBlueprint(blueprintPath);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and the code goes on; the checks for null below are therefore needed.
        EXPECT_NE(blueprint, nullptr);
        if (blueprint) {
            std::string tags;
            if (blueprint->GetString("tags", tags))
                for (const std::string& tag : QL::ParseNameList(tags))
                    player->AddTag(tag);
            for (const std::string& className : blueprint->GetChildNames()) {
                const VType* type = Vision::GetTypeManager().GetType(className.c_str());
                EXPECT_NE(type, nullptr) << className;
                // Components that the initialisation already made are kept, so a type is not added
                // a second time.
                if (type && !player->GetComponentOfType(type))
                    player->AddComponent(dynamic_cast<IVObjectComponent*>(type->CreateInstance()));
            }
        }
        // Set after the initialisation and the blueprint, so the caller's values are the last ones
        // written.
        player->SetStringAttributeByName("Team", team);
        player->SetIntAttributeByName("Side", side);
        return player;
    }

    // A plain entity with one tag.
    static QL::GameEntity* CreateTaggedEntity(const char* key, const std::string& tag) {
        // As in the game, the world manager exists before the entity's tag is indexed.
        QL::WorldManager::GetInstance();
        VisEntityTemplate_cl entityTemplate;
        entityTemplate.m_pszClassName = "GameEntity";
        entityTemplate.m_pszKey = key;
        // Unlike in CreatePlayer(), InitFunction() is not called afterwards either, so this entity
        // stays uninitialised.
        entityTemplate.m_bCallInitFunction = false;
        QL::GameEntity* entity = dynamic_cast<QL::GameEntity*>(Vision::Game.CreateEntity(entityTemplate));
        if (entity)
            entity->AddTag(tag);
        return entity;
    }

    std::filesystem::path m_previousFolder;
    std::string m_folder;
    std::string m_profileFile;
    // Static because the folder source installed in SetUp() is a lambda without captures and can
    // reach only static data.
    static inline std::string s_personalFolder;
};

} // namespace progresstest
