/*
 * Links engine objects to Lua through proxies, userdata that hold one pointer which turns null
 * when the object is destroyed. LUA_CreateObjectProxy makes or reuses a proxy, its __index handler
 * finds methods in the tables that LUA_CreateWrapperClass stored by type, and LUA_GetNativeObject
 * turns a proxy back into a pointer. The native list of proxies is shared by the whole process,
 * while the proxy cache and the wrappers live in the Lua registry. The remaining functions read
 * and push typed values and turn C++ exceptions into Lua errors.
 */
#include <platform/engineplugin/VLuaHelpers.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/scene/VisTypedEngineObject_cl.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>
#include <unordered_map>

namespace {

const char* const kProxyMetatable = "Vision.ObjectProxy";
// Registry keys of the proxy cache (object -> proxy, weak values) and the wrapper classes (type ->
// method table).
const char* const kProxyCache = "Vision.ObjectProxyCache";
const char* const kWrapperClasses = "Vision.WrapperClasses";

// The userdata of a proxy. Emptied, not freed, when the object goes: Lua owns the memory.
struct ProxyBox {
    VisTypedEngineObject_cl* m_pObject;
};

// Every live proxy by object, so the destruction of an object can empty its proxies.
class ProxyTable : public IVisCallbackHandler_cl {
public:
    // Never destroyed: Lua may collect proxies while the process exits.
    static ProxyTable& Get() {
        static ProxyTable* pTable = new ProxyTable();
        return *pTable;
    }

    void Add(VisTypedEngineObject_cl* pObject, ProxyBox* pBox) { m_boxes.emplace(pObject, pBox); }

    // An object can have two boxes for a while: one whose weak cache entry Lua has cleared but
    // whose __gc has not run yet, and its replacement. So the pair must match, not just the
    // object.
    void Remove(VisTypedEngineObject_cl* pObject, ProxyBox* pBox) {
        auto range = m_boxes.equal_range(pObject);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == pBox) {
                m_boxes.erase(it);
                return;
            }
        }
    }

    // Empties the boxes before dropping their entries. A proxy that a script still holds then
    // reads as no object, and its later collection sees null and leaves the table alone.
    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override {
        VisTypedEngineObject_cl* pObject = static_cast<VisObjectDestroyedDataObject_cl*>(pData)->m_pObject;
        auto range = m_boxes.equal_range(pObject);
        for (auto it = range.first; it != range.second; ++it)
            it->second->m_pObject = nullptr;
        m_boxes.erase(range.first, range.second);
    }

private:
    // Runs when the first proxy is added, so destruction is watched from the first entry on.
    ProxyTable() { Vision::GetCallbacks().OnObjectDestroyed.RegisterCallback(this); }

    std::unordered_multimap<VisTypedEngineObject_cl*, ProxyBox*> m_boxes;
};

// Turns a relative index into one that stays right while values are pushed: with five values on
// the stack, -1 becomes 5 - 1 + 1 = 5. Pseudo-indices, at or below LUA_REGISTRYINDEX, pass
// unchanged.
int AbsoluteIndex(lua_State* L, int iIndex) {
    return (iIndex < 0 && iIndex > LUA_REGISTRYINDEX) ? lua_gettop(L) + iIndex + 1 : iIndex;
}

// Pushes the registry table under the key, made first when missing; weak values for a mode "v".
void PushRegistryTable(lua_State* L, const char* szKey, const char* szWeakMode) {
    lua_getfield(L, LUA_REGISTRYINDEX, szKey);
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_newtable(L);
    if (szWeakMode) {
        lua_newtable(L);
        lua_pushstring(L, szWeakMode);
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
    }
    // lua_setfield consumes this copy, so the table itself stays on top for the caller, just as on
    // the early return.
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, szKey);
}

// Lua calls this for a key read on a proxy, with the proxy at index 1 and the key at 2. It climbs
// from the object's own type through the base classes and stops at the first wrapper that has the
// key; an emptied proxy gives nil for any key.
int ProxyIndex(lua_State* L) {
    const auto* pBox = static_cast<const ProxyBox*>(lua_touserdata(L, 1));
    if (!pBox || !pBox->m_pObject) {
        lua_pushnil(L);
        return 1;
    }
    PushRegistryTable(L, kWrapperClasses, nullptr);
    const int iWrappers = lua_gettop(L);
    for (VType* pType = pBox->m_pObject->GetTypeId(); pType; pType = pType->GetBaseClass()) {
        lua_pushlightuserdata(L, pType);
        lua_rawget(L, iWrappers);
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (!lua_isnil(L, -1))
                return 1;
            lua_pop(L, 1);
        }
        // Drops the wrapper table, or the nil of a type without one, so the stack is level again
        // for the next base class.
        lua_pop(L, 1);
    }
    lua_pushnil(L);
    return 1;
}

// The box has to leave the native table here: Lua frees its memory afterwards, and a later
// destruction of the object would otherwise write into it.
int ProxyCollect(lua_State* L) {
    auto* pBox = static_cast<ProxyBox*>(lua_touserdata(L, 1));
    if (pBox && pBox->m_pObject) {
        ProxyTable::Get().Remove(pBox->m_pObject, pBox);
        pBox->m_pObject = nullptr;
    }
    return 0;
}

// Leaves the metatable on the stack either way. luaL_newmetatable returns 0 but still pushes the
// table when it exists, so the handlers are set once per Lua state.
void PushProxyMetatable(lua_State* L) {
    if (!luaL_newmetatable(L, kProxyMetatable))
        return;
    lua_pushcfunction(L, &ProxyIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &ProxyCollect);
    lua_setfield(L, -2, "__gc");
    // Scripts may not change or read the metatable of engine objects.
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
}

// Compares the metatable itself before casting, so userdata of another kind gives null. The stack
// ends as it began, which lets callers pass a relative index such as -1.
ProxyBox* ToProxyBox(lua_State* L, int iIndex) {
    if (lua_type(L, iIndex) != LUA_TUSERDATA || !lua_getmetatable(L, iIndex))
        return nullptr;
    lua_getfield(L, LUA_REGISTRYINDEX, kProxyMetatable);
    const bool bProxy = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return bProxy ? static_cast<ProxyBox*>(lua_touserdata(L, iIndex)) : nullptr;
}

// Lua numbers are doubles; out of the float range they become infinities rather than undefined.
float NarrowToFloat(double dValue) {
    // NaN fails both comparisons and stays NaN through the cast; 1e39 becomes infinity.
    if (dValue > FLT_MAX)
        return HUGE_VALF;
    if (dValue < -FLT_MAX)
        return -HUGE_VALF;
    return static_cast<float>(dValue);
}

// The table index must be absolute, because the key pushed first would shift a relative one. The
// output is written only for a number.
bool GetNumberField(lua_State* L, int iTable, const char* szName, float& fValue) {
    lua_pushstring(L, szName);
    lua_rawget(L, iTable);
    const bool bNumber = lua_type(L, -1) == LUA_TNUMBER;
    if (bNumber)
        fValue = NarrowToFloat(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return bNumber;
}

} // namespace

bool LUA_CreateWrapperClass(lua_State* L, const char* szClassName, VType* pNativeType, const luaL_Reg* pMethods) {
    if (!L || !szClassName || !*szClassName || !pNativeType)
        return false;
    PushRegistryTable(L, kWrapperClasses, nullptr);
    lua_pushlightuserdata(L, pNativeType);
    lua_newtable(L);
    // The list ends at an entry with a null name. A null list gives an empty table, and lookups
    // then go on to the base type.
    for (const luaL_Reg* pMethod = pMethods; pMethod && pMethod->name; ++pMethod) {
        lua_pushcfunction(L, pMethod->func);
        lua_setfield(L, -2, pMethod->name);
    }
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return true;
}

void LUA_CreateObjectProxy(lua_State* L, VisTypedEngineObject_cl* pObject) {
    if (!pObject) {
        lua_pushnil(L);
        return;
    }
    // Weak values let Lua collect a proxy that no script holds any more, although the cache still
    // lists it.
    PushRegistryTable(L, kProxyCache, "v");
    lua_pushlightuserdata(L, pObject);
    lua_rawget(L, -2);
    // A cached proxy of an earlier object at the same address was emptied; it is replaced.
    const ProxyBox* pCached = ToProxyBox(L, -1);
    if (pCached && pCached->m_pObject == pObject) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    auto* pBox = static_cast<ProxyBox*>(lua_newuserdata(L, sizeof(ProxyBox)));
    pBox->m_pObject = pObject;
    PushProxyMetatable(L);
    lua_setmetatable(L, -2);
    // Listed only once the metatable is in place: before that no __gc would take the box out
    // again, and a memory error in between would leave a pointer to freed memory in the table.
    ProxyTable::Get().Add(pObject, pBox);
    lua_pushlightuserdata(L, pObject);
    lua_pushvalue(L, -2);
    // The stack holds cache, proxy, key and proxy copy, so the cache is at -4. Removing it next
    // leaves just the proxy.
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

VisTypedEngineObject_cl* LUA_GetNativeObject(lua_State* L, int iIndex, VType* pType) {
    const ProxyBox* pBox = ToProxyBox(L, AbsoluteIndex(L, iIndex));
    if (!pBox || !pBox->m_pObject)
        return nullptr;
    if (pType && !pBox->m_pObject->IsOfType(pType))
        return nullptr;
    return pBox->m_pObject;
}

void LUA_CreateLocalsTable(lua_State* L) { lua_newtable(L); }

// The text belongs to Lua and is valid only while the string stays reachable, for instance on the
// stack. The type is tested first because lua_tostring would accept a number and convert it in
// place.
bool LUA_GetValue(lua_State* L, int iIndex, const char*& szValue) {
    if (lua_type(L, iIndex) != LUA_TSTRING)
        return false;
    szValue = lua_tostring(L, iIndex);
    return true;
}

bool LUA_GetValue(lua_State* L, int iIndex, std::string& value) {
    if (lua_type(L, iIndex) != LUA_TSTRING)
        return false;
    size_t length = 0;
    const char* szText = lua_tolstring(L, iIndex, &length);
    // Copied by length, so zero bytes inside the string survive.
    value.assign(szText, length);
    return true;
}

bool LUA_GetValue(lua_State* L, int iIndex, bool& bValue) {
    if (lua_type(L, iIndex) != LUA_TBOOLEAN)
        return false;
    bValue = lua_toboolean(L, iIndex) != 0;
    return true;
}

bool LUA_GetValue(lua_State* L, int iIndex, int& iValue) {
    if (lua_type(L, iIndex) != LUA_TNUMBER)
        return false;
    const double dValue = std::trunc(lua_tonumber(L, iIndex));
    if (std::isnan(dValue))
        return false;
    // Clamped before the cast, as converting an out-of-range double to int is undefined. 2.9 gives
    // 2, -2.9 gives -2 and 1e10 gives INT_MAX.
    if (dValue >= static_cast<double>(INT_MAX))
        iValue = INT_MAX;
    else if (dValue <= static_cast<double>(INT_MIN))
        iValue = INT_MIN;
    else
        iValue = static_cast<int>(dValue);
    return true;
}

bool LUA_GetValue(lua_State* L, int iIndex, float& fValue) {
    if (lua_type(L, iIndex) != LUA_TNUMBER)
        return false;
    fValue = NarrowToFloat(lua_tonumber(L, iIndex));
    return true;
}

bool LUA_GetValue(lua_State* L, int iIndex, double& dValue) {
    if (lua_type(L, iIndex) != LUA_TNUMBER)
        return false;
    dValue = lua_tonumber(L, iIndex);
    return true;
}

bool LUA_GetValue(lua_State* L, int iIndex, VisVector_cl& value) {
    const int iTable = AbsoluteIndex(L, iIndex);
    if (lua_type(L, iTable) != LUA_TTABLE)
        return false;
    // Filled in a local first, so a table that has x and y but no z leaves the caller's vector
    // untouched. The fields are read raw, without metamethods.
    VisVector_cl read;
    if (!GetNumberField(L, iTable, "x", read.x) || !GetNumberField(L, iTable, "y", read.y) ||
        !GetNumberField(L, iTable, "z", read.z))
        return false;
    value = read;
    return true;
}

void LUA_PushVector(lua_State* L, const VisVector_cl& value) {
    lua_createtable(L, 0, 3);
    lua_pushnumber(L, value.x);
    lua_setfield(L, -2, "x");
    lua_pushnumber(L, value.y);
    lua_setfield(L, -2, "y");
    lua_pushnumber(L, value.z);
    lua_setfield(L, -2, "z");
}

void LUA_ThrowArgumentError(int iArgument, const char* szText) { throw VLuaArgumentError(iArgument, szText); }

void LUA_ThrowError(const char* szText) { throw VLuaError(szText); }

// Returns the body's own result count when nothing is thrown. Otherwise the Lua error is raised
// after the try block, when the exception and the body's locals are already destroyed; text beyond
// 1023 characters is cut.
int LUA_CallSafely(lua_State* L, lua_CFunction pBody) {
    // The text is copied out of the handler and pushed after it: a push that runs out of memory jumps out of
    // this frame, which must not happen inside a catch block. A plain buffer has nothing for the jump to skip.
    char text[1024];
    auto copyText = [&text](const char* from) { std::snprintf(text, sizeof(text), "%s", from ? from : ""); };
    bool bArgumentError = false;
    int iArgument = 0;
    try {
        return pBody(L);
    } catch (const VLuaArgumentError& error) {
        bArgumentError = true;
        iArgument = error.GetArgument();
        copyText(error.GetText());
    } catch (const VLuaError& error) {
        copyText(error.GetText());
    } catch (const std::exception& error) {
        copyText(error.what());
    } catch (...) {
        copyText("unknown native error");
    }
    if (bArgumentError)
        return luaL_argerror(L, iArgument, text);
    lua_pushstring(L, text);
    luaL_where(L, 1);
    // Moves the position below the text, so the joined message reads like "a.lua:3: text".
    lua_insert(L, -2);
    lua_concat(L, 2);
    return lua_error(L);
}
