#pragma once

#include <platform/core/app/VisCallback_cl.h>

struct lua_State;
class VScriptInstance;
class VisTypedEngineObject_cl;

// The engine plug-in's script manager: one master Lua state on which the game registers its libraries
// and wrapper classes, and the script instances that run script files against it.
class IVScriptManager {
public:
    virtual ~IVScriptManager() = default;

    // Null while the engine plug-in is not loaded.
    virtual lua_State* GetMasterState() const = 0;

    // A new instance that has run the file's chunk; none when the file cannot be read or compiled.
    // Either way every error is announced through OnError.
    virtual VScriptInstance* CreateScriptInstanceFromFile(const char* szFileName) = 0;

    // The script instance attached to an object, which becomes the instance's owner. The manager keeps
    // a reference until another instance (or none) is attached or the object is destroyed.
    virtual VScriptInstance* GetScriptInstance(VisTypedEngineObject_cl* pObject) const = 0;
    virtual void SetScriptInstance(VisTypedEngineObject_cl* pObject, VScriptInstance* pInstance) = 0;

    // Process-lifetime callbacks, valid before the plug-in is loaded and after it is unloaded.
    // OnError: a script failed (VScriptErrorDataObject), triggered once the failing call has returned.
    static VisCallback_cl& OnError;
    // OnDebugEvent: for a script debugger; nothing triggers it while none is attached.
    static VisCallback_cl& OnDebugEvent;
};

namespace Vision {
// The script manager while the engine plug-in is loaded, else none.
IVScriptManager* GetScriptManager();
} // namespace Vision
