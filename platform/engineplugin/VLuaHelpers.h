#pragma once

#include <platform/base/VType.h>
#include <platform/core/math/VisVector_cl.h>

#include <lua.hpp>

#include <string>

class VisTypedEngineObject_cl;

// The engine plug-in's helpers for native Lua functions and engine objects in Lua. Values cross as
// platform/FORMATS.md ("Scripting") describes.

// Makes the methods callable on the proxies of objects of the native type or a type derived from it.
// A method is looked up in the wrapper of the object's own type first, then in those of its base
// types, so the most derived wrapper wins. A second wrapper for one type replaces the first.
bool LUA_CreateWrapperClass(lua_State* L, const char* szClassName, VType* pNativeType, const luaL_Reg* pMethods);

// Pushes nil for none, else the object's one proxy: the same userdata each time, until the object
// is destroyed; from then on the proxy reads as no object.
void LUA_CreateObjectProxy(lua_State* L, VisTypedEngineObject_cl* pObject);

// The object when the value is the proxy of a live object of the type (or of a derived type), else
// none. A null type accepts any engine object.
VisTypedEngineObject_cl* LUA_GetNativeObject(lua_State* L, int iIndex, VType* pType);
template <class T> T* LUA_GetNativeObject(lua_State* L, int iIndex) {
    return static_cast<T*>(LUA_GetNativeObject(L, iIndex, T::GetClassTypeId()));
}

// Pushes a new empty table.
void LUA_CreateLocalsTable(lua_State* L);

// Strict reads: false, with the output unchanged, unless the value is of the kind asked for. A string
// only from a Lua string (never a number); a bool only from a boolean; numbers only from Lua numbers,
// an int truncated toward zero and clamped to the int range (NaN is refused); a vector only from a
// table with numeric x, y and z (w becomes 1).
bool LUA_GetValue(lua_State* L, int iIndex, const char*& szValue);
bool LUA_GetValue(lua_State* L, int iIndex, std::string& value);
bool LUA_GetValue(lua_State* L, int iIndex, bool& bValue);
bool LUA_GetValue(lua_State* L, int iIndex, int& iValue);
bool LUA_GetValue(lua_State* L, int iIndex, float& fValue);
bool LUA_GetValue(lua_State* L, int iIndex, double& dValue);
bool LUA_GetValue(lua_State* L, int iIndex, VisVector_cl& value);

// Pushes the vector as a table {x=, y=, z=}.
void LUA_PushVector(lua_State* L, const VisVector_cl& value);

// Native functions and Lua errors. Lua raises errors with a long jump, which must not cross C++
// frames that own objects. So a native body never calls lua_error or luaL_argerror itself: it throws
// with LUA_ThrowArgumentError or LUA_ThrowError, and LUA_SafeFunction raises the Lua error once the
// body has returned. Register the wrapped form:
//
//     int GetThing(lua_State* L) {
//         std::string key;
//         if (!LUA_GetValue(L, 1, key))
//             LUA_ThrowArgumentError(2, "Expected const char*");
//         ...
//     }
//     const luaL_Reg functions[] = {{"GetThing", &LUA_SafeFunction<&GetThing>}, {nullptr, nullptr}};
//
// The argument error is Lua's "bad argument #<n> to '<function>' (<text>)"; for a method call
// (obj:M()) Lua itself counts one less, leaving out the object.
class VLuaArgumentError {
public:
    VLuaArgumentError(int iArgument, const char* szText) : m_iArgument(iArgument), m_text(szText ? szText : "") {}
    int GetArgument() const { return m_iArgument; }
    const char* GetText() const { return m_text.c_str(); }

private:
    int m_iArgument;
    std::string m_text;
};

class VLuaError {
public:
    explicit VLuaError(const char* szText) : m_text(szText ? szText : "") {}
    const char* GetText() const { return m_text.c_str(); }

private:
    std::string m_text;
};

[[noreturn]] void LUA_ThrowArgumentError(int iArgument, const char* szText);
// A plain error, raised with the position of the calling script line in front.
[[noreturn]] void LUA_ThrowError(const char* szText);

// Runs the body and turns what it threw into the Lua error.
int LUA_CallSafely(lua_State* L, lua_CFunction pBody);
template <lua_CFunction Body> int LUA_SafeFunction(lua_State* L) { return LUA_CallSafely(L, Body); }
