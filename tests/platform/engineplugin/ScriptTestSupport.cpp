/*
 * Connects the script tests with a running Lua state. ScriptTest loads the engine plug-in and
 * registers the Probe library on its master state; scripts then report through Probe into
 * Records(), which the tests compare. RunLua turns a script's failure into a string, and
 * ErrorRecorder keeps the errors raised through OnError.
 */
#include "platform/engineplugin/ScriptTestSupport.h"

#include <platform/base/VModule.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/engineplugin/IVScriptManager.h>
#include <platform/engineplugin/VLuaHelpers.h>

#include "support/TestEnvironment.h"

namespace scripttest {

namespace {
VModule g_scriptTestModule("Script Test Module", "Test Author", "Engine objects of the script tests");

int ProbeRecord(lua_State* L) {
    std::string text;
    if (!LUA_GetValue(L, 1, text))
        LUA_ThrowArgumentError(1, "Expected const char*");
    Records().push_back(text);
    return 0;
}

int ProbeName(lua_State* L) {
    auto* pObject = LUA_GetNativeObject<ScriptTestObject>(L, 1);
    lua_pushstring(L, pObject ? pObject->GetName().c_str() : "none");
    return 1;
}

int ProbeIsObject(lua_State* L) {
    // A null type accepts an engine object of any type, so false means no live object at all.
    lua_pushboolean(L, LUA_GetNativeObject(L, 1, nullptr) != nullptr);
    return 1;
}

int ProbeCallFail(lua_State* L) {
    // Without an instance the result is false and nothing is run.
    lua_pushboolean(L, FailInstance() && FailInstance()->ExecuteFunction("Fail"));
    return 1;
}
} // namespace

V_IMPLEMENT_DYNAMIC(ScriptTestObject, VisTypedEngineObject_cl, &g_scriptTestModule)
V_IMPLEMENT_DYNAMIC(ScriptTestDerived, ScriptTestObject, &g_scriptTestModule)
V_IMPLEMENT_DYNAMIC(ScriptTestMostDerived, ScriptTestDerived, &g_scriptTestModule)

void RegisterProbe(lua_State* L) {
    const luaL_Reg functions[] = {
        {"Record", &LUA_SafeFunction<&ProbeRecord>},
        {"Name", &LUA_SafeFunction<&ProbeName>},
        {"IsObject", &LUA_SafeFunction<&ProbeIsObject>},
        {"CallFail", &LUA_SafeFunction<&ProbeCallFail>},
        {nullptr, nullptr},
    };
    luaL_register(L, "Probe", functions);
    // luaL_register leaves the library table on the stack.
    lua_pop(L, 1);
}

std::vector<std::string>& Records() {
    // One vector for the whole process, which is why SetUp clears it.
    static std::vector<std::string> records;
    return records;
}

VSmartPtr<VScriptInstance>& FailInstance() {
    static VSmartPtr<VScriptInstance> spInstance;
    return spInstance;
}

std::string RunLua(lua_State* L, const std::string& code) {
    const int iTop = lua_gettop(L);
    std::string error;
    // The "=" makes Lua use the name as it is, so messages start with "test:1:". A failed load
    // skips the call; either failure leaves its message on top. An error value that is no string
    // or number becomes "?".
    if (luaL_loadbuffer(L, code.data(), code.size(), "=test") != 0 || lua_pcall(L, 0, 0, 0) != 0)
        error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_settop(L, iTop);
    return error;
}

ErrorRecorder::ErrorRecorder() { IVScriptManager::OnError.RegisterCallback(this); }

void ErrorRecorder::OnHandleCallback(IVisCallbackDataObject_cl* pData) {
    auto* pError = static_cast<VScriptErrorDataObject*>(pData);
    // Copied before the action runs, so changes the action makes to the data do not reach the
    // record.
    m_errors.push_back(
        Error{pError->m_pInstance, pError->m_errorMessage, pError->m_iCallStackDepth, pError->m_callStack});
    if (m_action)
        m_action(*pError);
}

void ScriptTest::SetUp() {
    Records().clear();
    VisFile_cl::RemoveAllDataDirectories();
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(tltest::FixturePath("scripts").c_str()));
    ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
    ASSERT_NE(Vision::GetScriptManager(), nullptr);
    m_L = Vision::GetScriptManager()->GetMasterState();
    ASSERT_NE(m_L, nullptr);
    RegisterProbe(m_L);
}

void ScriptTest::TearDown() {
    // Lets go of the script instance while the plug-in is still loaded.
    FailInstance() = nullptr;
    Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin");
    VisFile_cl::RemoveAllDataDirectories();
}

} // namespace scripttest
