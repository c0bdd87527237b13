/*
 * Drives the application from start-up to shutdown and turns engine callbacks into global signals.
 * Init brings up the subclass's parts and the engine in a fixed order, and only then lets Run pass
 * frames on; DeInitEngine takes them down again. In between, callbacks arrive in OnHandleCallback,
 * which offers them to the shared signal mapping first and handles the script manager's own events
 * itself. The running flag and the registry are the state these steps share.
 */
#include "game/core/ApplicationBase.h"
#include "game/core/EngineCallbackSignals.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "settings/profile/ProfileStore.h"

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisConsole_cl.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisProfiling_cl.h>
#include <platform/engineplugin/IVScriptManager.h>
#include <platform/engineplugin/VScriptErrorDataObject.h>
#include <platform/engineplugin/VScriptInstance.h>
#include <platform/windows/Debug.h>

#include <iterator>

namespace QL {

namespace {

// The constructor and the destructor both walk this list up to its null entry, so a callback added
// here is registered and deregistered alike. The table is built on the first call, not during
// static initialisation.
VisCallback_cl* const* RegisteredCallbacks() {
    VisCallbackManager_cl& callbacks = Vision::GetCallbacks();
    static VisCallback_cl* const s_callbacks[] = {&callbacks.OnUpdateSceneBegin,  &callbacks.OnUpdateSceneFinished,
                                                  &callbacks.OnEngineInit,        &callbacks.OnEngineDeInitializing,
                                                  &callbacks.OnAfterSceneLoaded,  &IVScriptManager::OnError,
                                                  &IVScriptManager::OnDebugEvent, nullptr};
    return s_callbacks;
}

const unsigned int kDebugRenderFlags[] = {0, 0x1000, 0x802, 0x2000, 0x80000, 4, 1};

const char kCallstackSeparator[] = "----------------------------------";

} // namespace

ApplicationBase::ApplicationBase() : m_registry(SignalRegistry::GetInstance()) {
    for (VisCallback_cl* const* callback = RegisteredCallbacks(); *callback; ++callback)
        (*callback)->RegisterCallback(this);
}

ApplicationBase::~ApplicationBase() {
    for (VisCallback_cl* const* callback = RegisteredCallbacks(); *callback; ++callback)
        (*callback)->DeregisterCallback(this);
}

bool ApplicationBase::Init() {
    OnPreInit();
    if (!InitPaths())
        return false;
    if (!InitGame())
        return false;
    RegisterTypes();
    Vision::SetApplication(this);
    if (!VisionApp_cl::InitEngine())
        return false;
    if (!OnAfterEngineInit())
        return false;
    m_registry->Fire<void>(Signals::GameInit);
    // Set only after the GameInit handlers have returned; until then Run gives false and no frame
    // is processed.
    m_running = true;
    VisConsole_cl& console = Vision::GetConsole();
    console.OutputTextLine(kConsoleGreeting);
    console.SetConsoleHeight(kConsoleHeight, true);
    console.SetSecondStateFlag(false);
    return true;
}

void ApplicationBase::DeInitEngine() {
    m_running = false;
    m_registry->Fire<void>(Signals::GameDeInit);
    // Saving comes after GameDeInit, so what its handlers change in the profile is still written.
    // Without an existing store there is nothing to save.
    if (ProfileStore::HasInstance())
        ProfileStore::GetInstance()->Save();
    VisionApp_cl::DeInitEngine();
    Vision::SetApplication(nullptr);
    DeInitGame();
}

bool ApplicationBase::Run() {
    if (!m_running)
        return false;
    return VisionApp_cl::Run();
}

void ApplicationBase::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data)
        return;
    const VisCallback_cl* sender = data->m_pSender;
    // The four frame and lifetime callbacks end here. After-scene-loaded matches none of the later
    // branches either and passes without effect.
    if (FireEngineCallbackSignal(*m_registry, sender))
        return;
    if (sender == &IVScriptManager::OnError) {
        if (const auto* error = dynamic_cast<const VScriptErrorDataObject*>(data))
            ReportScriptError(*error);
    } else if (sender == &IVScriptManager::OnDebugEvent) {
        // Without an attached debugger the breakpoint exception would normally end the process.
        if (IsDebuggerPresent())
            DebugBreak();
    }
}

void ApplicationBase::ReportScriptError(const VScriptErrorDataObject& error) {
    // An error inside OnError is reported like any other, but must not call OnError again: that would recurse
    // until the stack runs out.
    VSmartPtr<VScriptInstance> instance = error.m_pInstance;
    // The local smart pointer keeps the instance alive while its script runs. With no instance, or
    // no OnError function, the report follows directly.
    if (instance && !m_inScriptOnError && instance->HasFunction("OnError")) {
        m_inScriptOnError = true;
        instance->ExecuteFunction("OnError");
        m_inScriptOnError = false;
    }

    std::string text;
    if (!error.m_errorMessage.empty())
        text += error.m_errorMessage + "\r\n";
    if (!error.m_callStack.empty()) {
        text += "Callstack:\r\n";
        for (const VScriptCallStackEntry& entry : error.m_callStack) {
            // Frames without a script name are left out; if no frame has one, only the heading
            // remains.
            if (entry.m_scriptName.empty())
                continue;
            text += std::string(kCallstackSeparator) + "\r\n";
            text += "Script: " + entry.m_scriptName + "\r\n";
            text += "Line: " + std::to_string(entry.m_iLine) + "\r\n";
            text += entry.m_functionName + " Function\r\n";
        }
    }
    VisError_cl& engineError = Vision::GetError();
    engineError.AddReportEntry(2, "LUA-ERROR OCCURRED!", "LUA-ERROR Description:", text.c_str());
    engineError.ShowReportDialog(0);
}

void ApplicationBase::CycleDebugRenderFlags() {
    // The step wraps at the table's size: from 0 it goes to 1, flags 0x1000, and from 6 it gives 7
    // % 7 = 0. Adding a table entry needs no change here.
    m_debugRenderStep = (m_debugRenderStep + 1) % static_cast<int>(std::size(kDebugRenderFlags));
    Vision::GetProfiling().SetDebugRenderFlags(kDebugRenderFlags[m_debugRenderStep]);
}

} // namespace QL
