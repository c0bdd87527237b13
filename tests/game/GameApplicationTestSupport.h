/*
 * Gives application tests a complete, disposable game environment and a way to log signals as
 * text. The fixture moves the process into a temporary folder, points the save manager below it,
 * then loads plug-ins and registers modules, but leaves creating the application to the test.
 * Because nearly all of this is process-wide state, teardown has to undo it before the next test
 * starts.
 */
#pragma once

#include "Game/GameApplication.h"
#include "Game/TL_Modules.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "settings/saves/SaveGameManager.h"

#include "support/TestEnvironment.h"

#include <platform/base/VActionManager.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/app/VisConsole_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/core/app/VisRunConfig_cl.h>
#include <platform/physics/vPhysXPlugin_cl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace apptest {

using Trace = std::vector<std::string>;

// Records a global signal for the lifetime of the object.
class SignalTrace {
public:
    // The port's callback holds the trace by reference and the text by value, so the Trace must
    // outlive this object while the string passed in need not.
    SignalTrace(const QL::SignalId& id, Trace& trace, const std::string& text)
        : m_registry(QL::SignalRegistry::GetInstance()),
          m_port(std::make_shared<QL::SignalPortT<void>>(id, [&trace, text] { trace.push_back(text); })) {
        m_registry->RegisterPort(m_port);
    }
    ~SignalTrace() { m_registry->UnregisterPort(m_port); }
    // A copy would share the port and unregister it a second time.
    SignalTrace(const SignalTrace&) = delete;
    SignalTrace& operator=(const SignalTrace&) = delete;

private:
    // Holding the shared pointer keeps the registry alive until the destructor has unregistered
    // the port, even if the global instance is released first.
    std::shared_ptr<QL::SignalRegistry> m_registry;
    QL::SignalPortPtr m_port;
};

// Every test runs in a working folder of its own, laid out as an installed game (data with the sample
// database, basedata, language/de and language/en), with the user folder below it, the engine and physics
// plug-ins loaded and the game's modules registered, as program entry leaves them before the application.
class GameApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        m_previousFolder = std::filesystem::current_path();
        m_folder = tltest::MakeTempDir("application");
        MakeWorkingFolder(m_folder);
        std::filesystem::current_path(m_folder);
        // Must be set before the source below is installed, since that callback captures nothing
        // and reads this static each time it is called.
        s_personalFolder = m_folder + "/personal";
        std::filesystem::create_directories(s_personalFolder);
        QL::SaveGameManager::SetPersonalFolderSource([] { return s_personalFolder; });
        QL::SaveGameManager::GetInstance()->SetBaseFolder("\\quillon games\\Throwline\\");

        VisRunConfig_cl config;
        config.m_fFixedTimeStep = 0.02f;
        Vision::SetRunConfig(config);
        Vision::GetConsole().SetEchoToStandardOutput(false);
        Vision::GetError().ClearRecords();
        VisFile_cl::RemoveAllDataDirectories();
        // If this assertion fails, SetUp returns here and gtest skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
        vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
        Vision::RegisterModule(&QL::g_qlBaseModule);
        Vision::RegisterModule(&QL::g_qlAuxiliaryModule);
        Vision::RegisterModule(&QL::g_tlSerializeModule);
        Vision::GetActionManager().RegisterModule(&QL::g_tlActionsModule);
    }

    void TearDown() override {
        // A test may never create the application or may already have shut it down, so both cases
        // are checked. The engine is shut down while its modules and plug-ins are still
        // registered.
        if (m_app && m_app->IsInitialized())
            m_app->DeInitEngine();
        Vision::SetApplication(nullptr);
        m_app = nullptr;
        // Modules and plug-ins go in the reverse of the order in which SetUp added them.
        Vision::GetActionManager().UnregisterModule(&QL::g_tlActionsModule);
        Vision::UnregisterModule(&QL::g_tlSerializeModule);
        Vision::UnregisterModule(&QL::g_qlAuxiliaryModule);
        Vision::UnregisterModule(&QL::g_qlBaseModule);
        vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
        Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin");
        VisFile_cl::RemoveAllDataDirectories();
        QL::SaveGameManager::DestroyInstance();
        QL::SaveGameManager::SetPersonalFolderSource(nullptr);
        Vision::GetEditor().SetInEditor(false);
        Vision::SetRunConfig(VisRunConfig_cl());
        std::filesystem::current_path(m_previousFolder);
    }

    // The folder must be fresh: this form of copy_file throws if the database is already there.
    static void MakeWorkingFolder(const std::string& folder) {
        std::filesystem::create_directories(folder + "/data/DataBase");
        std::filesystem::copy_file(std::string(TL_BINARY_DIR) + "/game/data/DataBase/TL_DATA_BASE.db",
                                   folder + "/data/DataBase/TL_DATA_BASE.db");
        std::filesystem::create_directories(folder + "/basedata");
        std::filesystem::create_directories(folder + "/language/de");
        std::filesystem::create_directories(folder + "/language/en");
    }

    std::filesystem::path m_previousFolder;
    std::string m_folder;
    VSmartPtr<QL::GameApplication> m_app;
    static inline std::string s_personalFolder;
};

} // namespace apptest
