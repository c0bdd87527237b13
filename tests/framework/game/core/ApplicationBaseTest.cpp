/*
 * Tests the application base class through a subclass that writes each start-up and shutdown step
 * into a trace. Handlers on the global signals write into the same trace, so one list shows how
 * the virtual steps and the signals interleave. The tests drive Init, Run and DeInitEngine and
 * compare the list with the expected order, including starts that fail halfway. The rest cover the
 * callbacks the application listens to, the debug render flags and the way script errors become
 * report entries.
 */
#include "game/core/ApplicationBase.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include "support/TestEnvironment.h"

#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisConsole_cl.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/core/app/VisProfiling_cl.h>
#include <platform/core/app/VisRunConfig_cl.h>
#include <platform/engineplugin/IVScriptManager.h>
#include <platform/engineplugin/VScriptErrorDataObject.h>
#include <platform/engineplugin/VScriptInstance.h>

#include <gtest/gtest.h>

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

using namespace QL;

namespace {

using Trace = std::vector<std::string>;

// An application whose steps write into a trace and can be made to fail.
class TracingApplication : public ApplicationBase {
public:
    explicit TracingApplication(Trace& trace) : m_trace(trace) {}

    bool InitPaths() override { return Step("InitPaths"); }
    void RegisterTypes() override { Step("RegisterTypes"); }
    bool InitGame() override { return Step("InitGame"); }
    // The entry tells whether the application was still set at this moment, which lets a test
    // check the shutdown order.
    void DeInitGame() override { Step(Vision::GetApplication() ? "DeInitGame with application" : "DeInitGame"); }
    bool OnAfterEngineInit() override { return Step("OnAfterEngineInit"); }
    void OnUnusedHook() override { Step("OnUnusedHook"); }
    void OnPreInit() override { Step("OnPreInit"); }

    std::string m_failingStep;

private:
    // Records the step before deciding its result, so a failing step is still in the trace. Steps
    // that return void drop the result and cannot stop Init.
    bool Step(const std::string& name) {
        m_trace.push_back(name);
        return name != m_failingStep;
    }

    Trace& m_trace;
};

// Connects a handler to a global signal for the lifetime of the object.
class GlobalTrace {
public:
    // The handler keeps a reference to the trace and its own copy of the text, so the trace must
    // outlive this object. Holding the registry as a shared pointer keeps it alive until the
    // destructor has unregistered the port.
    GlobalTrace(const SignalId& id, Trace& trace, const std::string& text)
        : m_registry(SignalRegistry::GetInstance()),
          m_port(std::make_shared<SignalPortT<void>>(id, [&trace, text] { trace.push_back(text); })) {
        m_registry->RegisterPort(m_port);
    }
    ~GlobalTrace() { m_registry->UnregisterPort(m_port); }

private:
    std::shared_ptr<SignalRegistry> m_registry;
    SignalPortPtr m_port;
};

class ApplicationBaseTest : public testing::Test {
protected:
    void SetUp() override {
        VisRunConfig_cl config;
        config.m_fFixedTimeStep = 0.02f;
        Vision::SetRunConfig(config);
        Vision::GetConsole().SetEchoToStandardOutput(false);
        // Lines and error records are cleared here because the console and the error object are
        // shared by all tests, which read the last line and count the entries.
        Vision::GetConsole().ClearLines();
        Vision::GetError().ClearRecords();
        m_app = new TracingApplication(m_trace);
        m_signals.push_back(std::make_unique<GlobalTrace>(Signals::EngineInit, m_trace, "signal EngineInit"));
        m_signals.push_back(std::make_unique<GlobalTrace>(Signals::GameInit, m_trace, "signal GameInit"));
        m_signals.push_back(std::make_unique<GlobalTrace>(Signals::GameDeInit, m_trace, "signal GameDeInit"));
        m_signals.push_back(std::make_unique<GlobalTrace>(Signals::EngineDeInit, m_trace, "signal EngineDeInit"));
        m_signals.push_back(std::make_unique<GlobalTrace>(Signals::UpdateSceneBegin, m_trace, "signal Begin"));
        m_signals.push_back(std::make_unique<GlobalTrace>(Signals::UpdateSceneFinished, m_trace, "signal Finished"));
    }

    void TearDown() override {
        if (m_app && m_app->IsInitialized())
            m_app->VisionApp_cl::DeInitEngine();
        Vision::SetApplication(nullptr);
        m_signals.clear();
        m_app = nullptr;
        Vision::SetRunConfig(VisRunConfig_cl());
    }

    Trace m_trace;
    VSmartPtr<TracingApplication> m_app;
    // Declared after m_trace and therefore destroyed before it, so no handler is left with a
    // dangling trace.
    std::vector<std::unique_ptr<GlobalTrace>> m_signals;
};

TEST_F(ApplicationBaseTest, TheApplicationListensToItsSevenCallbacksForItsLifetime) {
    VisCallbackManager_cl& callbacks = Vision::GetCallbacks();
    VisCallback_cl* const listened[] = {&callbacks.OnUpdateSceneBegin, &callbacks.OnUpdateSceneFinished,
                                        &callbacks.OnEngineInit,       &callbacks.OnEngineDeInitializing,
                                        &callbacks.OnAfterSceneLoaded, &IVScriptManager::OnError,
                                        &IVScriptManager::OnDebugEvent};
    // A plain pointer holds no reference, so clearing m_app below can still destroy the
    // application, whose destruction must unregister it.
    const IVisCallbackHandler_cl* handler = m_app.GetPtr();
    for (VisCallback_cl* callback : listened)
        EXPECT_TRUE(callback->IsRegistered(handler));
    m_app = nullptr;
    for (VisCallback_cl* callback : listened)
        EXPECT_FALSE(callback->IsRegistered(handler));
    // The script manager's callbacks outlive any application: an error with none listening reports nothing.
    VScriptErrorDataObject error(&IVScriptManager::OnError, nullptr, "after.lua:1: no listener", {});
    IVScriptManager::OnError.TriggerCallbacks(&error);
    EXPECT_TRUE(Vision::GetError().GetReportEntries().empty());
}

TEST_F(ApplicationBaseTest, InitRunsItsStepsInOrderAndFiresEngineInitBeforeGameInit) {
    ASSERT_TRUE(m_app->Init());
    // InitGame comes before RegisterTypes, and OnAfterEngineInit runs between the two signals.
    // OnUnusedHook is missing from the list, so Init must not call it.
    const Trace expected = {"OnPreInit",         "InitPaths",         "InitGame",       "RegisterTypes",
                            "signal EngineInit", "OnAfterEngineInit", "signal GameInit"};
    EXPECT_EQ(m_trace, expected);
    EXPECT_TRUE(m_app->IsRunning());
    EXPECT_EQ(Vision::GetApplication(), m_app.GetPtr());
    const VisConsole_cl& console = Vision::GetConsole();
    ASSERT_FALSE(console.GetLines().empty());
    // SetUp emptied the console, so this line was written during Init.
    EXPECT_EQ(console.GetLines().back(), "//Enter 'Help' for help (use PageUp and PageDown to scroll text).");
    EXPECT_EQ(console.GetConsoleHeight(), 450);
    EXPECT_TRUE(console.GetConsoleHeightFlag());
    EXPECT_FALSE(console.GetSecondStateFlag());
}

TEST_F(ApplicationBaseTest, InitStopsAtTheFirstStepThatFails) {
    struct Case {
        const char* failingStep;
        Trace expected;
    };
    // Each expected trace ends with the failing step itself. In the last case EngineInit has
    // already been fired, but GameInit must not follow.
    const Case cases[] = {
        {"InitPaths", {"OnPreInit", "InitPaths"}},
        {"InitGame", {"OnPreInit", "InitPaths", "InitGame"}},
        {"OnAfterEngineInit",
         {"OnPreInit", "InitPaths", "InitGame", "RegisterTypes", "signal EngineInit", "OnAfterEngineInit"}},
    };
    // One application at a time: each turns the engine callbacks into signals.
    m_app = nullptr;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.failingStep);
        m_trace.clear();
        VSmartPtr<TracingApplication> app = new TracingApplication(m_trace);
        app->m_failingStep = testCase.failingStep;
        EXPECT_FALSE(app->Init());
        EXPECT_EQ(m_trace, testCase.expected);
        EXPECT_FALSE(app->IsRunning());
        // After a failed Init, Run must refuse to do a frame.
        EXPECT_FALSE(app->Run());
        // Depending on the step that failed, the engine may or may not be up, so it is shut down
        // only if it is.
        if (app->IsInitialized())
            app->VisionApp_cl::DeInitEngine();
        Vision::SetApplication(nullptr);
    }
}

TEST_F(ApplicationBaseTest, EachFrameFiresUpdateSceneBeginThenFinished) {
    ASSERT_TRUE(m_app->Init());
    // Drops the entries of Init, leaving those of the frames.
    m_trace.clear();
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(m_app->Run());
    const Trace expected = {"signal Begin",    "signal Finished", "signal Begin",
                            "signal Finished", "signal Begin",    "signal Finished"};
    EXPECT_EQ(m_trace, expected);
}

TEST_F(ApplicationBaseTest, DeInitEngineFiresGameDeInitThenEngineDeInitAndLeavesNoApplication) {
    ASSERT_TRUE(m_app->Init());
    m_trace.clear();
    m_app->DeInitEngine();
    // Both signals come before DeInitGame. The plain entry, without the suffix, proves that the
    // application was already unset when DeInitGame ran.
    const Trace expected = {"signal GameDeInit", "signal EngineDeInit", "DeInitGame"};
    EXPECT_EQ(m_trace, expected);
    EXPECT_FALSE(m_app->IsRunning());
    EXPECT_FALSE(m_app->IsInitialized());
    EXPECT_EQ(Vision::GetApplication(), nullptr);
    EXPECT_FALSE(m_app->Run());
}

TEST_F(ApplicationBaseTest, SevenCyclesOfTheDebugRenderFlagsReturnToZero) {
    // Each call sets the next value of this cycle and replaces the previous flags instead of
    // adding to them. The seventh call reaches 0 and the step counter wraps with it.
    const unsigned int expected[] = {0x1000, 0x802, 0x2000, 0x80000, 4, 1, 0};
    for (unsigned int flags : expected) {
        m_app->CycleDebugRenderFlags();
        EXPECT_EQ(Vision::GetProfiling().GetDebugRenderFlags(), flags);
    }
    EXPECT_EQ(m_app->GetDebugRenderStep(), 0);
}

TEST_F(ApplicationBaseTest, AScriptErrorBecomesOneReportEntryWithTheNamedFramesOfItsStack) {
    // The second frame, with an empty script name and line -1, must leave no line in the report.
    const std::vector<VScriptCallStackEntry> stack = {{"Scripts\\goal.lua", 12, "OnThink"}, {"", -1, "pcall"}};
    VScriptErrorDataObject error(&IVScriptManager::OnError, nullptr, "goal.lua:12: attempt to index nil", stack);
    // Init has not been called: the application handles script errors from its construction on.
    IVScriptManager::OnError.TriggerCallbacks(&error);

    const auto& entries = Vision::GetError().GetReportEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].m_iType, 2);
    EXPECT_EQ(entries[0].m_title, "LUA-ERROR OCCURRED!");
    EXPECT_EQ(entries[0].m_caption, "LUA-ERROR Description:");
    EXPECT_EQ(entries[0].m_text, "goal.lua:12: attempt to index nil\r\n"
                                 "Callstack:\r\n"
                                 "----------------------------------\r\n"
                                 "Script: Scripts\\goal.lua\r\n"
                                 "Line: 12\r\n"
                                 "OnThink Function\r\n");
    // Exactly one dialog call was recorded, with the value 0.
    EXPECT_EQ(Vision::GetError().GetReportDialogCalls(), std::vector<int>{0});
}

TEST_F(ApplicationBaseTest, AScriptErrorWithAnEmptyStackReportsTheMessageLineOnly) {
    VScriptErrorDataObject error(&IVScriptManager::OnError, nullptr, "syntax error near 'end'", {});
    m_app->ReportScriptError(error);
    ASSERT_EQ(Vision::GetError().GetReportEntries().size(), 1u);
    // Without frames the "Callstack:" heading and its rule are left out too, but the message still
    // ends in a line break.
    EXPECT_EQ(Vision::GetError().GetReportEntries()[0].m_text, "syntax error near 'end'\r\n");
}

TEST_F(ApplicationBaseTest, ADebugEventWithoutADebuggerChangesNothing) {
    ASSERT_TRUE(m_app->Init());
    m_trace.clear();
    VisCallback_cl& debugEvent = IVScriptManager::OnDebugEvent;
    // The application is registered for this callback, so its handler does run here; it must cope
    // with there being no debugger.
    debugEvent.TriggerCallbacks();
    EXPECT_TRUE(m_trace.empty());
    EXPECT_TRUE(Vision::GetError().GetReportEntries().empty());
    EXPECT_TRUE(m_app->IsRunning());
}

// Lua takes a plain function pointer, which cannot capture a test's variables, so the count has to
// be global.
int g_onErrorCalls = 0;

int CountOnError(lua_State*) {
    ++g_onErrorCalls;
    // The return value tells Lua how many results were pushed.
    return 0;
}

// A script whose OnError fails: the second error is reported, but OnError is not called again.
TEST_F(ApplicationBaseTest, AnOnErrorThatFailsIsReportedWithoutCallingOnErrorAgain) {
    VisFile_cl::RemoveAllDataDirectories();
    // The script is looked up through the data directories, so the fixture folder must be the one
    // in use before the script is loaded.
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(tltest::FixturePath("application").c_str()));
    // The plug-in must be loaded before the script manager's Lua state is used below.
    ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
    lua_State* L = Vision::GetScriptManager()->GetMasterState();
    lua_register(L, "CountOnError", &CountOnError);
    g_onErrorCalls = 0;

    VSmartPtr<VScriptInstance> instance =
        Vision::GetScriptManager()->CreateScriptInstanceFromFile("Scripts/onerror.lua");
    ASSERT_NE(instance.GetPtr(), nullptr);
    EXPECT_FALSE(instance->ExecuteFunction("Fail"));

    EXPECT_EQ(g_onErrorCalls, 1);
    const auto& entries = Vision::GetError().GetReportEntries();
    // The failure inside OnError comes first and the original error second, so OnError runs before
    // the original error is reported. The count of one shows that the nested failure does not
    // start OnError again.
    ASSERT_EQ(entries.size(), 2u);
    // Searched for instead of compared, since Lua may put the script name and line before the
    // message.
    EXPECT_NE(entries[0].m_text.find("OnError fails too"), std::string::npos);
    EXPECT_NE(entries[1].m_text.find("failed on purpose"), std::string::npos);

    // The instance is released while the plug-in behind its Lua state is still loaded.
    instance = nullptr;
    Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin");
    VisFile_cl::RemoveAllDataDirectories();
}

} // namespace
