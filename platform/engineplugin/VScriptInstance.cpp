/*
 * Calls functions of one script in its own environment table, which the Lua registry holds under a
 * reference number. ExecuteFunctionArg checks the format against the arguments, pushes the
 * function and then its arguments, and hands over to the manager's protected call. An instance
 * adds itself to the manager when constructed and removes itself when destroyed. It also carries a
 * generation number; once the manager no longer counts that as current, calls return false.
 */
#include <platform/engineplugin/VScriptInstance.h>

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/engineplugin/VLuaHelpers.h>
#include <platform/engineplugin/VScriptResourceManager.h>

#include <lua.hpp>

#include <string>

namespace {

// Kinds are not converted: an int passed for 'f' is refused, so 5 must be given as 5.0.
bool ArgumentMatches(char cLetter, VScriptArg::Kind kind) {
    switch (cLetter) {
    case 'b':
        return kind == VScriptArg::Kind::Bool;
    case 'i':
        return kind == VScriptArg::Kind::Int;
    case 'f':
        return kind == VScriptArg::Kind::Number;
    case 's':
        return kind == VScriptArg::Kind::String;
    case 'v':
        return kind == VScriptArg::Kind::Vector;
    case 'o':
        return kind == VScriptArg::Kind::Object;
    default:
        return false;
    }
}

// Empty when the format fits the arguments, else why not.
std::string CheckFormat(const std::string& format, const VScriptArgList& args) {
    size_t argIndex = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char cLetter = format[i];
        // '*' stands for the owner and uses up no argument. "*if" fits an int and a float, while
        // "*i" with the same two is reported as having 1 argument too many.
        if (cLetter == '*')
            continue;
        if (std::string("bifsvo").find(cLetter) == std::string::npos)
            return "unknown format letter '" + std::string(1, cLetter) + "'";
        if (argIndex >= args.size())
            return "no argument for format letter " + std::to_string(i + 1);
        if (!ArgumentMatches(cLetter, args[argIndex].GetKind()))
            return "argument " + std::to_string(argIndex + 1) + " does not match format letter '" +
                   std::string(1, cLetter) + "'";
        ++argIndex;
    }
    if (argIndex != args.size())
        return std::to_string(args.size() - argIndex) + " argument(s) more than the format takes";
    return std::string();
}

void PushArgument(lua_State* L, const VScriptArg& arg) {
    switch (arg.GetKind()) {
    case VScriptArg::Kind::Bool:
        lua_pushboolean(L, arg.GetBool() ? 1 : 0);
        break;
    case VScriptArg::Kind::Int:
        lua_pushinteger(L, arg.GetInt());
        break;
    case VScriptArg::Kind::Number:
        lua_pushnumber(L, arg.GetNumber());
        break;
    case VScriptArg::Kind::String:
        lua_pushlstring(L, arg.GetString().data(), arg.GetString().size());
        break;
    case VScriptArg::Kind::Vector:
        LUA_PushVector(L, arg.GetVector());
        break;
    case VScriptArg::Kind::Object:
        LUA_CreateObjectProxy(L, arg.GetObject());
        break;
    }
}

} // namespace

// Takes over the registry reference to the environment; the destructor gives it back.
VScriptInstance::VScriptInstance(VScriptResourceManager& manager, VScriptResource* pResource, int iEnvironmentRef,
                                 uint64_t uiGeneration)
    : m_manager(manager), m_spResource(pResource), m_iEnvironmentRef(iEnvironmentRef), m_uiGeneration(uiGeneration) {
    m_manager.AddInstance(this);
}

VScriptInstance::~VScriptInstance() {
    // The reference number has meaning only in the Lua state it came from, so it is released only
    // while the generation is current.
    if (IsAlive())
        luaL_unref(m_manager.GetMasterState(), LUA_REGISTRYINDEX, m_iEnvironmentRef);
    m_manager.RemoveInstance(this);
}

// While m_bBeingCreated is set the object stays, so it cannot vanish under the code that is still
// creating it.
void VScriptInstance::DeleteThis() {
    if (!m_bBeingCreated)
        delete this;
}

bool VScriptInstance::IsAlive() const { return m_manager.IsCurrent(m_uiGeneration); }

// On true the function is on top of the stack, for the caller to call or pop; on false the stack
// is as before.
bool VScriptInstance::PushFunction(const char* szFunction) const {
    if (!szFunction || !IsAlive())
        return false;
    lua_State* L = m_manager.GetMasterState();
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_iEnvironmentRef);
    lua_pushstring(L, szFunction);
    // A raw read, so a function reachable only through a metatable of the environment does not
    // count.
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (lua_isfunction(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

bool VScriptInstance::HasFunction(const char* szFunction) const {
    if (!PushFunction(szFunction))
        return false;
    lua_pop(m_manager.GetMasterState(), 1);
    return true;
}

bool VScriptInstance::ExecuteFunctionArg(const char* szFunction, const char* szArgFormat, const VScriptArgList& args) {
    if (!szFunction || !IsAlive())
        return false;
    const std::string format = szArgFormat ? szArgFormat : "";
    const std::string problem = CheckFormat(format, args);
    if (!problem.empty()) {
        Vision::GetEngineLog().AddLine(std::string("Script call refused: ") + szFunction + " (\"" + format + "\") in " +
                                       m_spResource->GetFilename() + ": " + problem);
        return false;
    }
    lua_State* L = m_manager.GetMasterState();
    // Each letter pushes one value, '*' included, so "*if" makes 3 arguments.
    const int iArgs = static_cast<int>(format.size());
    // The four extra slots are needed in full when the last argument is an object: the function,
    // iArgs - 1 earlier values and up to four slots in LUA_CreateObjectProxy make iArgs + 4.
    if (!lua_checkstack(L, iArgs + 4)) {
        Vision::GetEngineLog().AddLine(std::string("Script call refused: ") + szFunction + ": Lua stack full");
        return false;
    }
    // The call may drop the last other reference, for instance by destroying the owner.
    VSmartPtr<VScriptInstance> spKeep(this);
    // A function the script lacks returns false without a log line here, unlike a refused format.
    if (!PushFunction(szFunction))
        return false;
    size_t argIndex = 0;
    // CheckFormat has matched letters and arguments, so argIndex stays in range. A null owner is
    // passed as nil.
    for (char cLetter : format) {
        if (cLetter == '*')
            LUA_CreateObjectProxy(L, m_pOwner);
        else
            PushArgument(L, args[argIndex++]);
    }
    return m_manager.CallProtected(this, iArgs, szFunction);
}
