/*
 * Drives the game's editor plug-in through its exported entry point and watches what comes out:
 * signals, registered modules, managers, Lua tables and engine messages. The fixture registers its
 * listeners before any test starts the plug-in, and they append to one shared trace, so tests can
 * compare the order of signals as well as their number. Starting the plug-in creates a host, which
 * makes the managers and turns editor events into game signals; stopping it takes all of this down
 * again. A last test, outside the fixture, checks the list of classes the host touches.
 */
#include "Game/TL_vPlugin.h"
#include "Game/AI/Players/TL_AIManager.h"
#include "Game/PluginHost.h"
#include "Game/TL_Modules.h"
#include "game/animation/AnimationConfigManager.h"
#include "game/core/GameManager.h"
#include "game/core/TimeManager.h"
#include "game/core/WorldManager.h"
#include "game/input/InputMapper.h"
#include "game/input/MouseManager.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/support/ModelManager.h"
#include "settings/saves/SaveGameManager.h"

#include "game/AI/Players/AIScriptTestSupport.h"

#include <platform/base/VActionManager.h>
#include <platform/base/VType.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/core/app/VisProfiling_cl.h>
#include <platform/engineplugin/IVScriptManager.h>

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace QL;

namespace {

using Trace = std::vector<std::string>;

// Plays the scene editor: the engine plug-in is loaded, the editor flag set, and the editor calls the game's
// plug-in through its exported entry point.
class TL_vPluginTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
        Vision::GetEditor().SetInEditor(true);
        // Tests compare the complete list of system messages, so anything recorded while the
        // engine plug-in was loading has to go first.
        Vision::GetError().ClearRecords();
        // Holding the registry by shared pointer keeps it alive through the plug-in's shutdown, so
        // that TearDown can still unregister its ports from it.
        m_registry = SignalRegistry::GetInstance();
        Listen(Signals::GameInit, "GameInit");
        Listen(Signals::GameDeInit, "GameDeInit");
        Listen(Signals::GameStarted, "GameStarted");
        Listen(Signals::LoadingDone, "LoadingDone");
        // This signal carries an int, so it needs a port of its own type. Its value is written
        // into the trace, which Listen has no way to do.
        auto ended = std::make_shared<SignalPortT<int>>(
            Signals::GameEnded, [this](int result) { m_trace.push_back("GameEnded " + std::to_string(result)); });
        m_registry->RegisterPort(ended);
        m_ports.push_back(ended);
        m_plugin = GetEnginePlugin_TL_vPlugin();
    }

    void TearDown() override {
        // Some tests have already shut the plug-in down or have not started it. The call is made
        // regardless, because a shutdown without a start does nothing, as
        // DeInitWithoutInitDoesNothing checks.
        m_plugin->DeInitEnginePlugin();
        for (const SignalPortPtr& port : m_ports)
            m_registry->UnregisterPort(port);
        Vision::GetEditor().SetInEditor(false);
        Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin");
    }

    void Listen(const SignalId& id, const std::string& name) {
        // The name is captured by value because the port outlives this call and the caller's
        // temporary string.
        auto port = std::make_shared<SignalPortT<void>>(id, [this, name] { m_trace.push_back(name); });
        m_registry->RegisterPort(port);
        m_ports.push_back(port);
    }

    static bool IsGlobalTable(const char* name) {
        lua_State* L = Vision::GetScriptManager()->GetMasterState();
        lua_getglobal(L, name);
        const bool table = lua_istable(L, -1);
        // lua_getglobal pushes one value, even for a missing global, where it is nil. Popping it
        // leaves the shared master state's stack as it was found.
        lua_pop(L, 1);
        return table;
    }

    IVisPlugin_cl* m_plugin = nullptr;
    // Signals in the order they arrived. Tests clear it after the start to drop the GameInit entry
    // before checking later signals.
    Trace m_trace;
    std::shared_ptr<SignalRegistry> m_registry;
    std::vector<SignalPortPtr> m_ports;
};

TEST_F(TL_vPluginTest, BothExportsGiveThePluginObjectWhichTheSerializeModuleNames) {
    // The generic and the named export must return the address of one and the same object.
    // Otherwise the started state kept in it could differ, depending on which export was used.
    EXPECT_EQ(GetEnginePlugin(), &g_tlvPlugin);
    EXPECT_EQ(GetEnginePlugin_TL_vPlugin(), &g_tlvPlugin);
    EXPECT_STREQ(m_plugin->GetPluginName(), "TL_vPlugin");
    EXPECT_EQ(g_tlSerializeModule.GetPlugin(), &g_tlvPlugin);
    const struct {
        const VModule* module;
        const char* name;
        const char* description;
    } modules[] = {{&g_qlBaseModule, "QL Base Module", "provides the QL base classes"},
                   {&g_qlAuxiliaryModule, "QL Auxiliary Module", "provides the QL auxiliary classes"},
                   {&g_tlSerializeModule, "TL Serialize", "Contains Throwline serialization info"},
                   {&g_tlActionsModule, "TL Actions", "Contains Throwline actions"}};
    for (const auto& expected : modules) {
        EXPECT_STREQ(expected.module->GetName(), expected.name);
        EXPECT_STREQ(expected.module->GetDescription(), expected.description);
        EXPECT_STREQ(expected.module->GetAuthor(), "Quillon Games");
    }
}

TEST_F(TL_vPluginTest, InitTwiceMakesOneHostAndFiresGameInitOnce) {
    m_plugin->InitEnginePlugin();
    PluginHost* host = PluginHost::GetInstance();
    // The second start must have no effect: the same host, one GameInit in the trace and a single
    // system message. A repeated start would double an entry in the exact comparisons below.
    m_plugin->InitEnginePlugin();
    EXPECT_EQ(PluginHost::GetInstance(), host);
    EXPECT_EQ(m_trace, Trace{"GameInit"});
    EXPECT_EQ(Vision::GetError().GetSystemMessages(), std::vector<std::string>{"TL_vPlugin::InitEnginePlugin()"});
    EXPECT_TRUE(g_tlvPlugin.IsInitialized());

    VTypeManager& types = Vision::GetTypeManager();
    EXPECT_TRUE(types.IsModuleRegistered(&g_tlSerializeModule));
    EXPECT_TRUE(types.IsModuleRegistered(&g_qlAuxiliaryModule));
    // In the editor the plug-in registers two of its four modules and leaves out the base and
    // actions modules. The standalone game registers all four, as the engine log checked in
    // ThrowlineExecutableTest.cpp shows.
    EXPECT_FALSE(types.IsModuleRegistered(&g_qlBaseModule));
    EXPECT_FALSE(Vision::GetActionManager().IsModuleRegistered(&g_tlActionsModule));

    EXPECT_TRUE(WorldManager::HasInstance());
    EXPECT_TRUE(GameManager::HasInstance());
    EXPECT_TRUE(SaveGameManager::HasInstance());
    EXPECT_TRUE(MouseManager::HasInstance());
    EXPECT_TRUE(InputMapper::HasInstance());
    EXPECT_TRUE(AnimationConfigManager::HasInstance());
    EXPECT_TRUE(TL_AIManager::HasInstance());
    // The host does not create a TimeManager. The Lua checks below are selective in the same way:
    // WorldManager is exposed to scripts, SoundSystem and DialogManager are not.
    EXPECT_FALSE(TimeManager::HasInstance());
    EXPECT_TRUE(IsGlobalTable("WorldManager"));
    aitest::ExpectAIWrapperClass(Vision::GetScriptManager()->GetMasterState());
    EXPECT_FALSE(IsGlobalTable("SoundSystem"));
    EXPECT_FALSE(IsGlobalTable("DialogManager"));
}

TEST_F(TL_vPluginTest, DeInitWithoutInitDoesNothing) {
    m_plugin->DeInitEnginePlugin();
    EXPECT_TRUE(m_trace.empty());
    EXPECT_TRUE(Vision::GetError().GetSystemMessages().empty());
    EXPECT_FALSE(PluginHost::HasInstance());
}

TEST_F(TL_vPluginTest, TheHostTurnsEditorModesAndSceneLoadingIntoGameSignals) {
    m_plugin->InitEnginePlugin();
    m_trace.clear();
    // Entering the playing mode gives GameStarted, and a change to either other mode tried gives
    // GameEnded with 2. The step from 1 to 0 fires it again although no game was running, so
    // listeners have to cope with a repeated end.
    Vision::GetEditor().SetMode(VisEditorManager_cl::kModePlayingGame);
    Vision::GetEditor().SetMode(1);
    Vision::GetEditor().SetMode(0);
    Vision::GetCallbacks().OnAfterSceneLoaded.TriggerCallbacks();
    EXPECT_EQ(m_trace, (Trace{"GameStarted", "GameEnded 2", "GameEnded 2", "LoadingDone"}));

    // Each call moves one step along the cycle, and the fifth returns to 0, where it began.
    for (unsigned int flags : {0x1000u, 0x802u, 16u, 4u, 0u}) {
        PluginHost::GetInstance()->CycleDebugRenderFlags();
        EXPECT_EQ(Vision::GetProfiling().GetDebugRenderFlags(), flags);
    }
}

TEST_F(TL_vPluginTest, TheHostCreatesAndDestroysItsManagersInTheirOrder) {
    const std::vector<std::string> creation = {"WorldManager", "GameManager", "SaveGameManager",
                                               "MouseManager", "InputMapper", "AnimationConfigManager",
                                               "ModelManager", "TL_AIManager"};
    // Destruction is not the reverse of creation. It runs in the same order, except that
    // SaveGameManager, third to be created, is moved to the very end.
    const std::vector<std::string> destruction = {
        "WorldManager",           "GameManager",  "MouseManager", "InputMapper",
        "AnimationConfigManager", "ModelManager", "TL_AIManager", "SaveGameManager"};
    EXPECT_EQ(PluginHost::GetCreationOrder(), creation);
    EXPECT_EQ(PluginHost::GetDestructionOrder(), destruction);

    std::vector<std::string> steps;
    // The observer hears of a step once it is done, so HasInstance already equals the created
    // flag. At the ModelManager step AnimationConfigManager has been handled in both directions,
    // while SaveGameManager exists each time, because it is created earlier and destroyed last.
    PluginHost::SetManagerStepObserver([&steps](const std::string& name, bool created) {
        steps.push_back(name);
        if (name == "ModelManager") {
            EXPECT_EQ(ModelManager::HasInstance(), created);
            EXPECT_EQ(AnimationConfigManager::HasInstance(), created);
            EXPECT_TRUE(SaveGameManager::HasInstance());
        }
        if (name == "TL_AIManager") {
            EXPECT_EQ(TL_AIManager::HasInstance(), created);
            EXPECT_EQ(ModelManager::HasInstance(), created);
        }
    });
    m_plugin->InitEnginePlugin();
    EXPECT_EQ(steps, creation);
    steps.clear();
    m_plugin->DeInitEnginePlugin();
    EXPECT_EQ(steps, destruction);
    EXPECT_FALSE(ModelManager::HasInstance());
    // The observer is static and its lambda refers to the local steps vector. Left in place, it
    // would write to a dead object when the next test starts the plug-in.
    PluginHost::SetManagerStepObserver(nullptr);
}

TEST_F(TL_vPluginTest, DeInitFiresGameDeInitDestroysTheManagersResetsTheFlagsAndUnregistersTheModules) {
    m_plugin->InitEnginePlugin();
    // One step sets a non-zero flag, so the 0 checked after the shutdown is a real reset and not
    // merely the starting value.
    PluginHost::GetInstance()->CycleDebugRenderFlags();
    m_trace.clear();
    // GameDeInit comes while the managers still exist; they are gone afterwards.
    auto order = std::make_shared<SignalPortT<void>>(Signals::GameDeInit, [this] {
        // One letter is added for each manager still alive, so "managers WGS" shows that all three
        // exist while the signal is handled. The entry follows "GameDeInit" because this port was
        // registered after the fixture's own.
        m_trace.push_back(std::string("managers ") + (WorldManager::HasInstance() ? "W" : "") +
                          (GameManager::HasInstance() ? "G" : "") + (SaveGameManager::HasInstance() ? "S" : ""));
    });
    m_registry->RegisterPort(order);
    m_plugin->DeInitEnginePlugin();
    m_registry->UnregisterPort(order);

    EXPECT_EQ(m_trace, (Trace{"GameDeInit", "managers WGS"}));
    EXPECT_FALSE(WorldManager::HasInstance());
    EXPECT_FALSE(GameManager::HasInstance());
    EXPECT_FALSE(SaveGameManager::HasInstance());
    EXPECT_FALSE(MouseManager::HasInstance());
    EXPECT_FALSE(InputMapper::HasInstance());
    EXPECT_FALSE(AnimationConfigManager::HasInstance());
    EXPECT_FALSE(TL_AIManager::HasInstance());
    EXPECT_FALSE(PluginHost::HasInstance());
    EXPECT_EQ(Vision::GetProfiling().GetDebugRenderFlags(), 0u);
    EXPECT_FALSE(Vision::GetTypeManager().IsModuleRegistered(&g_tlSerializeModule));
    EXPECT_FALSE(Vision::GetTypeManager().IsModuleRegistered(&g_qlAuxiliaryModule));
    // The list also holds the message from the start, so just the last entry is compared.
    EXPECT_EQ(Vision::GetError().GetSystemMessages().back(), "TL_vPlugin::DeInitEnginePlugin()");
}

TEST(PluginHostTypesTest, RegisterTypesTouchesEveryExistingClassOfTheEditorsListInOrder) {
    const char* const editorClasses[] = {"GraphicsComponent",
                                         "CharacterGraphicsComponent",
                                         "InputComponent",
                                         "FlyComponent",
                                         "LabelComponent",
                                         "RespawnComponent",
                                         "LocatorComponent",
                                         "LinkComponent",
                                         "TL_AnimationComponent",
                                         "TL_AIPlayerComponent",
                                         "TL_AIKeeperComponent",
                                         "TL_CameraComponent",
                                         "BaseEntity",
                                         "GameEntity",
                                         "SoundEntity",
                                         "AmbientSoundEntity",
                                         "Locator",
                                         "NavMeshEntity",
                                         "EventPointEntity",
                                         "EventClusterEntity",
                                         "ObstacleEntity",
                                         "LightMapShaderPass"};
    // The outer loop runs over the names, so the result keeps the order of the editor's list, not
    // that of the type manager. A name with no registered type is skipped, and the expectation
    // adapts to the classes that are linked in.
    std::vector<std::string> existing;
    for (const char* name : editorClasses)
        for (const VType* type : Vision::GetTypeManager().GetTypes())
            if (std::string(type->GetClassName()) == name)
                existing.push_back(name);
    EXPECT_EQ(PluginHost::GetTouchedClasses(), existing);
}

} // namespace
