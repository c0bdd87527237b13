#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/engineplugin/IVScriptManager.h>
#include <platform/engineplugin/VScriptErrorDataObject.h>
#include <platform/engineplugin/VScriptInstance.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class VScriptComponent;

// The script manager of the engine plug-in. It lives for the whole process; its master state is open
// between OneTimeInit and OneTimeDeInit (the engine plug-in's load and unload). Main thread only.
//
// The master state has the base library without dofile and loadfile, and the table, string and math
// libraries. Every call the manager makes into scripts is protected.
class VScriptResourceManager : public IVScriptManager, public IVisCallbackHandler_cl {
public:
    static VScriptResourceManager& GlobalManager();

    VScriptResourceManager(const VScriptResourceManager&) = delete;
    VScriptResourceManager& operator=(const VScriptResourceManager&) = delete;

    // Opens the master state; false when it cannot be created. A second call changes nothing.
    bool OneTimeInit();
    // Closes the master state: proxies are collected, attached instances released, and instances
    // still held elsewhere answer "no function" from then on.
    void OneTimeDeInit();
    bool IsInitialized() const { return m_pMasterState != nullptr; }

    lua_State* GetMasterState() const override { return m_pMasterState; }
    VScriptInstance* CreateScriptInstanceFromFile(const char* szFileName) override;
    VScriptInstance* GetScriptInstance(VisTypedEngineObject_cl* pObject) const override;
    void SetScriptInstance(VisTypedEngineObject_cl* pObject, VScriptInstance* pInstance) override;

    // The object's script component; one is attached when it has none. None for a null object and when the
    // object refuses the component.
    static VScriptComponent* GetScriptComponent(VisTypedEngineObject_cl* pObject);

    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override;

private:
    friend class VScriptInstance;

    VScriptResourceManager();

    bool IsCurrent(uint64_t uiGeneration) const { return m_pMasterState && uiGeneration == m_uiGeneration; }
    // Calls the function below its iArgs arguments on the master state's top, as a protected call that
    // collects the call stack on failure; the stack is left as it was below the function. The name is the
    // one the function was called by, for the stack entry that Lua cannot name.
    bool CallProtected(VScriptInstance* pInstance, int iArgs, const char* szCalledAs);
    void ReportError(VScriptInstance* pInstance, const std::string& message,
                     std::vector<VScriptCallStackEntry> callStack);

    void AddInstance(VScriptInstance* pInstance);
    void RemoveInstance(VScriptInstance* pInstance);

    lua_State* m_pMasterState = nullptr;
    // Counts master states opened, so an instance can tell whether its state is the current one.
    uint64_t m_uiGeneration = 0;
    std::vector<VScriptInstance*> m_instances;
    std::map<VisTypedEngineObject_cl*, VSmartPtr<VScriptInstance>> m_attached;
};
