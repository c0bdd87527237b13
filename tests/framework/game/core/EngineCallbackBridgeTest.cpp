/*
 * Drives an EngineCallbackBridge through its own calls, engine callbacks and editor modes, and
 * compares what comes out. The bridge's hooks and the fixture's signal ports append to one
 * m_trace, so the order between hooks and signals can be checked as well as their presence.
 * Registry, callbacks, editor and profiling flags are shared by the whole process, so SetUp and
 * TearDown put back what a test may have changed.
 */
#include "game/core/EngineCallbackBridge.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisProfiling_cl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace QL;

namespace {

using Trace = std::vector<std::string>;

class TracingBridge : public EngineCallbackBridge {
public:
    // Holds a reference, so the trace must outlive the bridge; the fixture's member does, as each
    // bridge is a local of a test body.
    explicit TracingBridge(Trace& trace) : m_trace(trace) {}

    // Set to false before Init to act out a failed creation of the managers.
    bool m_createManagersResult = true;

protected:
    void RegisterTypes() override { m_trace.push_back("RegisterTypes"); }
    bool CreateManagers() override {
        m_trace.push_back("CreateManagers");
        return m_createManagersResult;
    }
    void DestroyManagers() override {
        // The flags are recorded at the moment of the call, which shows whether they are cleared
        // before or after the managers go.
        m_trace.push_back("DestroyManagers flags " + std::to_string(Vision::GetProfiling().GetDebugRenderFlags()));
    }
    void OnPreInit() override { m_trace.push_back("OnPreInit"); }

private:
    Trace& m_trace;
};

class EngineCallbackBridgeTest : public testing::Test {
protected:
    void SetUp() override {
        m_registry = SignalRegistry::GetInstance();
        Listen<void>(Signals::GameInit, "GameInit");
        Listen<void>(Signals::GameDeInit, "GameDeInit");
        Listen<void>(Signals::GameStarted, "GameStarted");
        Listen<void>(Signals::LoadingDone, "LoadingDone");
        Listen<void>(Signals::UpdateSceneBegin, "UpdateSceneBegin");
        Listen<void>(Signals::UpdateSceneFinished, "UpdateSceneFinished");
        Listen<void>(Signals::EngineInit, "EngineInit");
        Listen<void>(Signals::EngineDeInit, "EngineDeInit");
        Listen<int>(Signals::GameEnded, "GameEnded");
        // A value left by an earlier test would start the flag cycle at another step.
        Vision::GetProfiling().SetDebugRenderFlags(0);
    }
    void TearDown() override {
        // The handlers capture this fixture, so a port left registered would later write into a
        // destroyed trace.
        for (const SignalPortPtr& port : m_ports)
            m_registry->UnregisterPort(port);
        Vision::GetEditor().SetInEditor(false);
    }

    // A signal without a value is recorded by its name, one with a value as both, such as
    // "GameEnded 2". The compile-time branch is needed because a handler cannot take a parameter
    // of type void.
    template <class T> void Listen(const SignalId& id, const std::string& name) {
        SignalPortPtr port;
        if constexpr (std::is_void_v<T>)
            port = std::make_shared<SignalPortT<void>>(id, [this, name] { m_trace.push_back(name); });
        else
            port = std::make_shared<SignalPortT<T>>(
                id, [this, name](T value) { m_trace.push_back(name + " " + std::to_string(value)); });
        m_registry->RegisterPort(port);
        m_ports.push_back(port);
    }

    Trace m_trace;
    std::shared_ptr<SignalRegistry> m_registry;
    std::vector<SignalPortPtr> m_ports;
};

TEST_F(EngineCallbackBridgeTest, InitRunsTheHooksThenFiresGameInit) {
    TracingBridge bridge(m_trace);
    EXPECT_TRUE(bridge.Init());
    EXPECT_EQ(m_trace, (Trace{"OnPreInit", "RegisterTypes", "CreateManagers", "GameInit"}));
}

TEST_F(EngineCallbackBridgeTest, InitStopsWhenTheManagersCannotBeCreated) {
    TracingBridge bridge(m_trace);
    bridge.m_createManagersResult = false;
    EXPECT_FALSE(bridge.Init());
    // The missing "GameInit" is the point: a failed CreateManagers ends Init before the signal.
    EXPECT_EQ(m_trace, (Trace{"OnPreInit", "RegisterTypes", "CreateManagers"}));
}

TEST_F(EngineCallbackBridgeTest, DeInitFiresGameDeInitDestroysTheManagersAndClearsTheDebugFlags) {
    TracingBridge bridge(m_trace);
    // One step of the cycle sets 0x1000, which the trace shows as 4096; without it the flags would
    // be 0 from the start and the clearing could not be seen.
    bridge.CycleDebugRenderFlags();
    bridge.DeInit();
    EXPECT_EQ(m_trace, (Trace{"GameDeInit", "DestroyManagers flags 4096"}));
    EXPECT_EQ(Vision::GetProfiling().GetDebugRenderFlags(), 0u);
}

TEST_F(EngineCallbackBridgeTest, EditorModesAndSceneLoadingBecomeGameSignals) {
    TracingBridge bridge(m_trace);
    VisEditorManager_cl& editor = Vision::GetEditor();
    editor.SetInEditor(true);
    editor.SetMode(VisEditorManager_cl::kModePlayingGame);
    editor.SetMode(1);
    editor.SetMode(0);
    VisCallbackManager_cl& callbacks = Vision::GetCallbacks();
    VisSceneLoadedDataObject_cl before(&callbacks.OnBeforeSceneLoaded, "Scenes/Court.vscene");
    callbacks.OnBeforeSceneLoaded.TriggerCallbacks(&before);
    callbacks.OnAfterSceneLoaded.TriggerCallbacks();
    VisProgressDataObject_cl progress(&callbacks.OnProgress, 0, 50.0f);
    callbacks.OnProgress.TriggerCallbacks(&progress);
    // Six notifications follow the editor flag, three modes and three callbacks, but just four
    // signals are expected; comparing the whole trace also catches a surplus one.
    EXPECT_EQ(m_trace, (Trace{"GameStarted", "GameEnded 2", "GameEnded 2", "LoadingDone"}));
}

TEST_F(EngineCallbackBridgeTest, EngineCallbacksBecomeTheFrameAndLifecycleSignalsUntilTheBridgeGoes) {
    VisCallbackManager_cl& callbacks = Vision::GetCallbacks();
    {
        // The bridge lives for this block alone. Its destructor has to disconnect it, since the
        // scene callback and the mode change after the block must add nothing to the trace.
        TracingBridge bridge(m_trace);
        EXPECT_EQ(bridge.GetCallbackSortingKey(&callbacks.OnEngineInit), 0);
        callbacks.OnEngineInit.TriggerCallbacks();
        callbacks.OnUpdateSceneBegin.TriggerCallbacks();
        callbacks.OnUpdateSceneFinished.TriggerCallbacks();
        callbacks.OnEngineDeInitializing.TriggerCallbacks();
    }
    callbacks.OnUpdateSceneBegin.TriggerCallbacks();
    Vision::GetEditor().SetMode(VisEditorManager_cl::kModePlayingGame);
    EXPECT_EQ(m_trace, (Trace{"EngineInit", "UpdateSceneBegin", "UpdateSceneFinished", "EngineDeInit"}));
}

TEST_F(EngineCallbackBridgeTest, TheBridgesOwnCycleHasFiveSteps) {
    TracingBridge bridge(m_trace);
    // Starting from the 0 of SetUp, the fifth step must be back at 0. The second step sets two
    // bits together, 0x800 and 0x2.
    for (unsigned int flags : {0x1000u, 0x802u, 16u, 4u, 0u}) {
        bridge.CycleDebugRenderFlags();
        EXPECT_EQ(Vision::GetProfiling().GetDebugRenderFlags(), flags);
    }
}

} // namespace
