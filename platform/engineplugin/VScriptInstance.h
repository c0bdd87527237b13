#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/engineplugin/VScriptArg.h>
#include <platform/engineplugin/VScriptResource.h>

#include <cstdint>

class VScriptResourceManager;
class VisTypedEngineObject_cl;

// One run of a script file: its chunk ran in an environment of its own, whose globals fall back to the
// master state's, so two instances of one file share no globals. Created by the script manager.
class VScriptInstance : public VRefCounter {
public:
    VScriptInstance(const VScriptInstance&) = delete;
    VScriptInstance& operator=(const VScriptInstance&) = delete;
    ~VScriptInstance() override;

    VScriptResource* GetResource() const { return m_spResource; }

    // The object the instance belongs to, passed to scripts by the format letter "*". Cleared when the
    // object is destroyed.
    VisTypedEngineObject_cl* GetOwner() const { return m_pOwner; }
    void SetOwner(VisTypedEngineObject_cl* pOwner) { m_pOwner = pOwner; }

    // True when the instance's own environment holds a function of that name. False once the engine
    // plug-in was unloaded.
    bool HasFunction(const char* szFunction) const;

    // Calls the function as a protected call. The format has one letter per argument: "b" bool, "i" int,
    // "s" string, "f" number, "v" vector, "o" engine object (its proxy, nil for none), and "*" the
    // owner's proxy, which takes no entry of the list. A letter that does not match its argument refuses
    // the call with a log line. True when the function ran to its end; false when there is no such
    // function, the call was refused, or it failed (then OnError has been triggered).
    bool ExecuteFunctionArg(const char* szFunction, const char* szArgFormat, const VScriptArgList& args = {});
    bool ExecuteFunction(const char* szFunction) { return ExecuteFunctionArg(szFunction, ""); }

protected:
    void DeleteThis() override;

private:
    friend class VScriptResourceManager;

    VScriptInstance(VScriptResourceManager& manager, VScriptResource* pResource, int iEnvironmentRef,
                    uint64_t uiGeneration);

    // True while the master state this instance was made in is open.
    bool IsAlive() const;
    // Pushes the environment's value of that name, or nothing (false) when it is no function.
    bool PushFunction(const char* szFunction) const;

    VScriptResourceManager& m_manager;
    VSmartPtr<VScriptResource> m_spResource;
    int m_iEnvironmentRef;
    uint64_t m_uiGeneration;
    VisTypedEngineObject_cl* m_pOwner = nullptr;
    // While the manager runs the chunk, before anyone holds the instance.
    bool m_bBeingCreated = false;
};
