#include <platform/engineplugin/VScriptResourceManager.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/engineplugin/VScriptComponent.h>
#include <platform/engineplugin/VScriptResource.h>

#include <lua.hpp>

#include <algorithm>
#include <cstring>

namespace {

int OpenLibraries(lua_State* L) {
    const luaL_Reg libraries[] = {
        {"", &luaopen_base},
        {LUA_TABLIBNAME, &luaopen_table},
        {LUA_STRLIBNAME, &luaopen_string},
        {LUA_MATHLIBNAME, &luaopen_math},
    };
    for (const luaL_Reg& library : libraries) {
        lua_pushcfunction(L, library.func);
        lua_pushstring(L, library.name);
        lua_call(L, 1, 0);
    }
    // Script files come only through the engine's file layer.
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    return 0;
}

// Filled by the message handler of a protected call while the failing stack still exists.
struct StackCollection {
    int m_iBaseDepth;
    const char* m_szCalledAs;
    std::vector<VScriptCallStackEntry> m_entries;
};

int StackDepth(lua_State* L) {
    lua_Debug ar;
    int iDepth = 0;
    while (lua_getstack(L, iDepth, &ar))
        ++iDepth;
    return iDepth;
}

// The message handler: level 0 is the handler itself, then the frames from the error up to the called
// function, then the frames that were active before the call, which belong to the caller.
int CollectCallStack(lua_State* L) {
    auto* pCollection = static_cast<StackCollection*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (lua_type(L, 1) != LUA_TSTRING && lua_type(L, 1) != LUA_TNUMBER) {
        lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        lua_replace(L, 1);
    }
    const int iCalledLevel = StackDepth(L) - pCollection->m_iBaseDepth - 1;
    // No exception may cross the Lua frames below; the Lua calls here raise no errors.
    try {
        for (int iLevel = 1; iLevel <= iCalledLevel; ++iLevel) {
            lua_Debug ar;
            if (!lua_getstack(L, iLevel, &ar) || !lua_getinfo(L, "Snl", &ar))
                break;
            VScriptCallStackEntry entry;
            const bool bScript = std::strcmp(ar.what, "Lua") == 0 || std::strcmp(ar.what, "main") == 0;
            if (bScript) {
                entry.m_scriptName = ar.source[0] == '@' || ar.source[0] == '=' ? ar.source + 1 : ar.short_src;
                entry.m_iLine = ar.currentline;
            }
            if (ar.name && *ar.name)
                entry.m_functionName = ar.name;
            else if (iLevel == iCalledLevel && pCollection->m_szCalledAs)
                entry.m_functionName = pCollection->m_szCalledAs;
            else
                entry.m_functionName = "?";
            pCollection->m_entries.push_back(std::move(entry));
        }
    } catch (...) {
        // Out of memory: the frames collected so far are still reported.
    }
    lua_settop(L, 1);
    return 1;
}

std::string ErrorText(lua_State* L, int iIndex) {
    size_t length = 0;
    const char* szText = lua_type(L, iIndex) == LUA_TSTRING || lua_type(L, iIndex) == LUA_TNUMBER
                             ? lua_tolstring(L, iIndex, &length)
                             : nullptr;
    return szText ? std::string(szText, length) : std::string("unknown script error");
}

} // namespace

VScriptResourceManager& VScriptResourceManager::GlobalManager() {
    // Never destroyed: instances and handlers held by other statics may outlive any exit order.
    static VScriptResourceManager* pManager = new VScriptResourceManager();
    return *pManager;
}

VScriptResourceManager::VScriptResourceManager() { Vision::GetCallbacks().OnObjectDestroyed.RegisterCallback(this); }

bool VScriptResourceManager::OneTimeInit() {
    if (m_pMasterState)
        return true;
    lua_State* L = luaL_newstate();
    if (!L)
        return false;
    if (lua_cpcall(L, &OpenLibraries, nullptr) != 0) {
        Vision::GetEngineLog().AddLine("Script manager: the master state's libraries failed to open: " +
                                       ErrorText(L, -1));
        lua_close(L);
        return false;
    }
    m_pMasterState = L;
    ++m_uiGeneration;
    return true;
}

void VScriptResourceManager::OneTimeDeInit() {
    if (!m_pMasterState)
        return;
    lua_State* L = m_pMasterState;
    // From here on instances see their state gone, including those released below.
    m_pMasterState = nullptr;
    std::map<VisTypedEngineObject_cl*, VSmartPtr<VScriptInstance>> attached;
    attached.swap(m_attached);
    for (auto& [pObject, spInstance] : attached) {
        if (spInstance->GetOwner() == pObject)
            spInstance->SetOwner(nullptr);
    }
    attached.clear();
    lua_close(L);
}

VScriptInstance* VScriptResourceManager::CreateScriptInstanceFromFile(const char* szFileName) {
    if (!m_pMasterState)
        return nullptr;
    const std::string fileName = szFileName ? szFileName : "";
    VSmartPtr<VScriptResource> spResource = VScriptResource::LoadFromFile(fileName.c_str());
    if (!spResource) {
        ReportError(nullptr, "cannot open " + fileName, {});
        return nullptr;
    }

    lua_State* L = m_pMasterState;
    const int iTop = lua_gettop(L);
    const std::vector<char>& source = spResource->GetSource();
    const std::string chunkName = "@" + fileName;
    if (luaL_loadbuffer(L, source.data(), source.size(), chunkName.c_str()) != 0) {
        const std::string message = ErrorText(L, -1);
        lua_settop(L, iTop);
        ReportError(nullptr, message, {});
        return nullptr;
    }

    // The instance's globals: a table of its own that reads through to the master globals.
    lua_newtable(L);
    lua_newtable(L);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_setfenv(L, -3);
    const int iEnvironmentRef = luaL_ref(L, LUA_REGISTRYINDEX);

    auto* pInstance = new VScriptInstance(*this, spResource, iEnvironmentRef, m_uiGeneration);
    // Handlers of OnError may take and drop references while the chunk runs; the instance must survive
    // that until the caller takes its own reference.
    pInstance->m_bBeingCreated = true;
    {
        VSmartPtr<VScriptInstance> spKeep(pInstance);
        // A chunk that fails keeps what it defined before the error; the instance is still given.
        CallProtected(pInstance, 0, "main chunk");
    }
    pInstance->m_bBeingCreated = false;
    lua_settop(L, iTop);
    return pInstance;
}

VScriptInstance* VScriptResourceManager::GetScriptInstance(VisTypedEngineObject_cl* pObject) const {
    auto it = m_attached.find(pObject);
    return it != m_attached.end() ? it->second.GetPtr() : nullptr;
}

void VScriptResourceManager::SetScriptInstance(VisTypedEngineObject_cl* pObject, VScriptInstance* pInstance) {
    if (!pObject)
        return;
    VSmartPtr<VScriptInstance> spKeep(pInstance);
    auto it = m_attached.find(pObject);
    if (it != m_attached.end()) {
        if (it->second == pInstance)
            return;
        VSmartPtr<VScriptInstance> spPrevious = it->second;
        m_attached.erase(it);
        if (spPrevious->GetOwner() == pObject)
            spPrevious->SetOwner(nullptr);
    }
    if (!pInstance)
        return;
    // An instance belongs to one object at a time.
    VisTypedEngineObject_cl* pPreviousOwner = pInstance->GetOwner();
    if (pPreviousOwner && pPreviousOwner != pObject) {
        auto previous = m_attached.find(pPreviousOwner);
        if (previous != m_attached.end() && previous->second == pInstance)
            m_attached.erase(previous);
    }
    m_attached[pObject] = pInstance;
    pInstance->SetOwner(pObject);
}

VScriptComponent* VScriptResourceManager::GetScriptComponent(VisTypedEngineObject_cl* pObject) {
    if (!pObject)
        return nullptr;
    if (auto* pComponent = pObject->GetComponentOfType<VScriptComponent>())
        return pComponent;
    VSmartPtr<VScriptComponent> spComponent = new VScriptComponent();
    if (!pObject->AddComponent(spComponent))
        return nullptr;
    return spComponent;
}

void VScriptResourceManager::OnHandleCallback(IVisCallbackDataObject_cl* pData) {
    if (pData->m_pSender != &Vision::GetCallbacks().OnObjectDestroyed)
        return;
    VisTypedEngineObject_cl* pObject = static_cast<VisObjectDestroyedDataObject_cl*>(pData)->m_pObject;
    for (VScriptInstance* pInstance : m_instances) {
        if (pInstance->GetOwner() == pObject)
            pInstance->SetOwner(nullptr);
    }
    auto it = m_attached.find(pObject);
    if (it != m_attached.end()) {
        // Erased before the release, which may delete the instance and so edit m_instances.
        VSmartPtr<VScriptInstance> spInstance = it->second;
        m_attached.erase(it);
    }
}

bool VScriptResourceManager::CallProtected(VScriptInstance* pInstance, int iArgs, const char* szCalledAs) {
    lua_State* L = m_pMasterState;
    const int iFunction = lua_gettop(L) - iArgs;
    StackCollection collection{StackDepth(L), szCalledAs, {}};
    lua_pushlightuserdata(L, &collection);
    lua_pushcclosure(L, &CollectCallStack, 1);
    lua_insert(L, iFunction);
    const int iResult = lua_pcall(L, iArgs, 0, iFunction);
    if (iResult == 0) {
        lua_settop(L, iFunction - 1);
        return true;
    }
    const std::string message = ErrorText(L, -1);
    lua_settop(L, iFunction - 1);
    // Reported once the protected call is over, so handlers may call into scripts again.
    ReportError(pInstance, message, std::move(collection.m_entries));
    return false;
}

void VScriptResourceManager::ReportError(VScriptInstance* pInstance, const std::string& message,
                                         std::vector<VScriptCallStackEntry> callStack) {
    Vision::GetEngineLog().AddLine("Script error: " + message);
    VSmartPtr<VScriptInstance> spKeep(pInstance);
    VScriptErrorDataObject data(&IVScriptManager::OnError, pInstance, message, std::move(callStack));
    IVScriptManager::OnError.TriggerCallbacks(&data);
}

void VScriptResourceManager::AddInstance(VScriptInstance* pInstance) { m_instances.push_back(pInstance); }

void VScriptResourceManager::RemoveInstance(VScriptInstance* pInstance) {
    m_instances.erase(std::remove(m_instances.begin(), m_instances.end(), pInstance), m_instances.end());
}
