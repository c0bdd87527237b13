#pragma once

#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisionApp_cl.h>

#include <memory>
#include <string>

class VScriptErrorDataObject;

namespace QL {

class SignalRegistry;

// The reusable part of the game's application object: the initialisation sequence, the bridge from the engine's
// per-frame and lifecycle callbacks to the global signals, the report of Lua errors and the shutdown sequence.
// Construction registers with scene update begin and finished, engine initialised and de-initialising, after
// scene loaded (ignored) and the script manager's OnError and OnDebugEvent; destruction deregisters from them.
//
// Reference-counted: hold it in a VSmartPtr; DeInitEngine drops the engine's own reference.
class ApplicationBase : public VisionApp_cl, public IVisCallbackHandler_cl {
public:
    ApplicationBase();
    ~ApplicationBase() override;
    ApplicationBase(const ApplicationBase&) = delete;
    ApplicationBase& operator=(const ApplicationBase&) = delete;

    // Running flag clear, GameDeInit, the profile saved, the engine de-initialised, no application in Vision,
    // then DeInitGame.
    void DeInitEngine() override;
    // False while the running flag is clear; otherwise one engine frame.
    bool Run() override;

    // Pre-initialisation, paths, managers, types, the engine, the after-engine set-up, GameInit, the running
    // flag and the console; stops at the first step that fails.
    virtual bool Init();
    virtual bool InitPaths() = 0;
    virtual void RegisterTypes() = 0;
    virtual bool InitGame() = 0;
    virtual void DeInitGame() = 0;
    virtual bool OnAfterEngineInit() = 0;
    // A hook of the application's layout that nothing calls.
    virtual void OnUnusedHook() = 0;
    virtual void OnPreInit() = 0;

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // The message, then the named frames of the call stack, as a type-2 report entry shown at once. The failing
    // instance's OnError runs first, unless the error arose inside an OnError call.
    void ReportScriptError(const VScriptErrorDataObject& error);
    // Steps through the seven debug render flag sets, from 0x1000 back to 0.
    void CycleDebugRenderFlags();

    bool IsRunning() const { return m_running; }
    const std::string& GetRegistryKeyPath() const { return m_registryKeyPath; }
    const std::string& GetLanguageCode() const { return m_languageCode; }
    const std::string& GetVersionText() const { return m_versionText; }
    int GetDebugRenderStep() const { return m_debugRenderStep; }

    static constexpr const char* kConsoleGreeting = "//Enter 'Help' for help (use PageUp and PageDown to scroll text).";
    static constexpr int kConsoleHeight = 450;

protected:
    bool m_running = false;
    std::string m_registryKeyPath;
    std::string m_languageCode;
    std::string m_versionText;
    int m_debugRenderStep = 0;

private:
    std::shared_ptr<SignalRegistry> m_registry;
    bool m_inScriptOnError = false;
};

} // namespace QL
