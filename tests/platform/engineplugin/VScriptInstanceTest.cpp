/*
 * Exercises a single script instance from loading to the death of its owner. An instance is
 * created from a file through the global script manager, given an owner where needed, and then
 * called by function name with a format string and an argument list. The called scripts write to
 * the shared Records list, so a test compares that list to see what really arrived in Lua.
 * Failures travel another way: script errors reach an ErrorRecorder that must exist before the
 * failing call, while badly formed calls go to the engine log.
 */
#include <platform/engineplugin/VScriptInstance.h>

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/engineplugin/IVScriptManager.h>
#include <platform/engineplugin/VLuaHelpers.h>

#include "platform/engineplugin/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using scripttest::ErrorRecorder;
using scripttest::Records;
using scripttest::RunLua;
using scripttest::ScriptTestObject;

class VScriptInstanceTest : public scripttest::ScriptTest {
protected:
    VSmartPtr<VScriptInstance> Create(const char* szFileName) {
        return Vision::GetScriptManager()->CreateScriptInstanceFromFile(szFileName);
    }
};

TEST_F(VScriptInstanceTest, LoadsThroughTheFileLayerAndKnowsItsFunctions) {
    ErrorRecorder errors;
    // Case and slashes differ from the "Scripts\\setup.lua" used elsewhere, yet the file opens,
    // and the resource keeps the spelling it was asked for.
    VSmartPtr<VScriptInstance> spInstance = Create("SCRIPTS//Setup.LUA");
    ASSERT_NE(spInstance, nullptr);
    EXPECT_STREQ(spInstance->GetResource()->GetFilename(), "SCRIPTS//Setup.LUA");
    EXPECT_TRUE(spInstance->HasFunction("OnSetup"));
    EXPECT_TRUE(spInstance->HasFunction("OnError"));
    EXPECT_FALSE(spInstance->HasFunction("Missing"));
    EXPECT_FALSE(spInstance->HasFunction(nullptr));
    // Only the instance's own environment counts, not the master globals it reads through.
    EXPECT_FALSE(spInstance->HasFunction("print"));
    // Calling a function that does not exist returns false without raising a script error, so the
    // recorder stays empty.
    EXPECT_FALSE(spInstance->ExecuteFunction("Missing"));
    EXPECT_TRUE(errors.m_errors.empty());
    EXPECT_EQ(spInstance->GetRefCount(), 1);
}

TEST_F(VScriptInstanceTest, SetupReceivesTheOwnersProxy) {
    // The entry with two null pointers ends the list, so this class is registered without any
    // methods.
    const luaL_Reg methods[] = {{nullptr, nullptr}};
    ASSERT_TRUE(LUA_CreateWrapperClass(m_L, "ScriptTestObject", ScriptTestObject::GetClassTypeId(), methods));
    VSmartPtr<VScriptInstance> spInstance = Create("Scripts\\setup.lua");
    ASSERT_NE(spInstance, nullptr);
    // With no owner set, "*" still makes a valid call and the script records "none"; the same call
    // after SetOwner records the owner's name.
    EXPECT_TRUE(spInstance->ExecuteFunctionArg("OnSetup", "*"));
    ScriptTestObject owner("player1");
    spInstance->SetOwner(&owner);
    EXPECT_TRUE(spInstance->ExecuteFunctionArg("OnSetup", "*"));
    EXPECT_EQ(Records(), (std::vector<std::string>{"OnSetup none", "OnSetup player1"}));
}

// A wrapper method: "<owner name> <text>", reading the object the method was called on.
int Describe(lua_State* L) {
    // A Lua method call passes the object itself first, so it sits at stack index 1 and the text
    // at index 2.
    auto* pObject = LUA_GetNativeObject<ScriptTestObject>(L, 1);
    std::string text;
    if (!pObject)
        LUA_ThrowArgumentError(1, "Expected native object of type ScriptTestObject*");
    if (!LUA_GetValue(L, 2, text))
        LUA_ThrowArgumentError(2, "Expected const char*");
    // Lua makes its own copy of the string, so the temporary may end with this statement. The 1
    // returned next tells Lua that one result is on the stack.
    lua_pushstring(L, (pObject->GetName() + " " + text).c_str());
    return 1;
}

TEST_F(VScriptInstanceTest, SetupCallsAWrapperMethodOnTheOwnersProxy) {
    const luaL_Reg methods[] = {{"Describe", &LUA_SafeFunction<&Describe>}, {nullptr, nullptr}};
    ASSERT_TRUE(LUA_CreateWrapperClass(m_L, "ScriptTestObject", ScriptTestObject::GetClassTypeId(), methods));
    VSmartPtr<VScriptInstance> spInstance = Create("Scripts\\method.lua");
    ASSERT_NE(spInstance, nullptr);
    ScriptTestObject owner("player1");
    spInstance->SetOwner(&owner);
    ErrorRecorder errors;
    EXPECT_TRUE(spInstance->ExecuteFunctionArg("OnSetup", "*"));
    EXPECT_TRUE(errors.m_errors.empty());
    EXPECT_EQ(Records(), std::vector<std::string>{"OnSetup player1 ready"});

    // Without an owner, self is nil and the method call fails as a script error.
    spInstance->SetOwner(nullptr);
    EXPECT_FALSE(spInstance->ExecuteFunctionArg("OnSetup", "*"));
    // The recorder was created before the successful call as well, so a count of one means that
    // only the call without an owner failed.
    ASSERT_EQ(errors.m_errors.size(), 1u);
    EXPECT_NE(errors.m_errors[0].m_message.find("attempt to index local 'self' (a nil value)"), std::string::npos)
        << errors.m_errors[0].m_message;
}

TEST_F(VScriptInstanceTest, ArgumentsArriveAsTheirFormatSays) {
    VSmartPtr<VScriptInstance> spInstance = Create("Scripts\\echo.lua");
    ASSERT_NE(spInstance, nullptr);
    ScriptTestObject owner("owner");
    ScriptTestObject other("other");
    spInstance->SetOwner(&owner);
    struct Case {
        const char* szFormat;
        VScriptArgList args;
        const char* szArrived;
    };
    // Each format letter takes one argument, except "*", which passes the owner and takes none. In
    // "*sb" with {"x", false}, the owner comes first, "x" goes to s and false to b, so three
    // values arrive from two arguments. A null object is allowed for "o" and arrives as nil.
    const Case cases[] = {
        {"", {}, ""},
        {"b", {true}, "boolean true"},
        {"i", {-7}, "number -7"},
        {"f", {0.1}, "number 0.1"},
        {"f", {0.25f}, "number 0.25"},
        {"s", {"a text"}, "string a text"},
        {"s", {std::string("")}, "string "},
        {"v", {VisVector_cl(1.0f, -2.5f, 300.0f)}, "vector 1 -2.5 300"},
        {"o", {&other}, "object other"},
        {"o", {nullptr}, "nil nil"},
        {"*", {}, "object owner"},
        {"oi", {&owner, 3}, "object owner, number 3"},
        {"*sb", {"x", false}, "object owner, string x, boolean false"},
    };
    for (const Case& testCase : cases) {
        // Records is shared, so it is emptied for each case to leave exactly one entry to compare.
        // The empty format still reaches the script and gives one empty entry, not an empty list.
        Records().clear();
        EXPECT_TRUE(spInstance->ExecuteFunctionArg("Echo", testCase.szFormat, testCase.args)) << testCase.szFormat;
        EXPECT_EQ(Records(), std::vector<std::string>{testCase.szArrived}) << testCase.szFormat;
    }
}

TEST_F(VScriptInstanceTest, MismatchedFormatRefusesTheCallWithALogLine) {
    VSmartPtr<VScriptInstance> spInstance = Create("Scripts\\echo.lua");
    ASSERT_NE(spInstance, nullptr);
    struct Case {
        const char* szFormat;
        VScriptArgList args;
    };
    // Types must match exactly: the integer 3 is refused for "f", and 1 for "b". Counts must match
    // too: "ii" with one argument has too few, while "" with one has too many, and so does "*",
    // since it takes no argument. A null is refused for "s", although "o" accepts it.
    const Case cases[] = {
        {"i", {true}}, {"f", {3}},  {"b", {1}}, {"s", {nullptr}}, {"o", {"name"}},
        {"x", {1}},    {"ii", {1}}, {"", {1}},  {"*", {nullptr}}, {"v", {1.0}},
    };
    for (const Case& testCase : cases) {
        // Clearing the log first ties the single line found below to this case.
        Vision::GetEngineLog().Clear();
        EXPECT_FALSE(spInstance->ExecuteFunctionArg("Echo", testCase.szFormat, testCase.args)) << testCase.szFormat;
        ASSERT_EQ(Vision::GetEngineLog().GetLines().size(), 1u) << testCase.szFormat;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix and leaves the rest of the line open.
        EXPECT_EQ(Vision::GetEngineLog().GetLines()[0].rfind("Script call refused: Echo", 0), 0u);
    }
    // The format is checked before the script runs, so none of the refused calls left a record.
    EXPECT_TRUE(Records().empty());
}

TEST_F(VScriptInstanceTest, InstancesOfOneFileKeepSeparateGlobals) {
    VSmartPtr<VScriptInstance> spFirst = Create("Scripts\\counter.lua");
    VSmartPtr<VScriptInstance> spSecond = Create("Scripts\\counter.lua");
    ASSERT_NE(spFirst, nullptr);
    ASSERT_NE(spSecond, nullptr);
    EXPECT_TRUE(spFirst->ExecuteFunction("Increment"));
    EXPECT_TRUE(spFirst->ExecuteFunction("Increment"));
    EXPECT_TRUE(spSecond->ExecuteFunction("Increment"));
    // The first instance counts to 2 on its own, and the second starts again at 1, although both
    // were loaded from the same file.
    EXPECT_EQ(Records(), (std::vector<std::string>{"1", "2", "1"}));
    // The master globals stay clean, while the instances still read them.
    EXPECT_EQ(RunLua(m_L, "assert(counter == nil and Increment == nil)"), "");
}

TEST_F(VScriptInstanceTest, FailingCallReportsTheStackOnceTheCallReturned) {
    VSmartPtr<VScriptInstance> spInstance = Create("Scripts\\fail.lua");
    ASSERT_NE(spInstance, nullptr);
    ErrorRecorder errors;
    // The handler may call into the script again: the failing call is over.
    errors.m_action = [](VScriptErrorDataObject& data) { EXPECT_TRUE(data.m_pInstance->ExecuteFunction("OnError")); };
    EXPECT_FALSE(spInstance->ExecuteFunction("Fail"));
    ASSERT_EQ(errors.m_errors.size(), 1u);
    const ErrorRecorder::Error& error = errors.m_errors[0];
    EXPECT_EQ(error.m_pInstance, spInstance.GetPtr());
    EXPECT_EQ(error.m_message, "Scripts\\fail.lua:3: attempt to index local 'value' (a nil value)");
    ASSERT_EQ(error.m_iDepth, 2);
    ASSERT_EQ(error.m_callStack.size(), 2u);
    EXPECT_EQ(error.m_callStack[0].m_scriptName, "Scripts\\fail.lua");
    EXPECT_EQ(error.m_callStack[0].m_iLine, 3);
    EXPECT_EQ(error.m_callStack[0].m_functionName, "Inner");
    EXPECT_EQ(error.m_callStack[1].m_scriptName, "Scripts\\fail.lua");
    EXPECT_EQ(error.m_callStack[1].m_iLine, 7);
    EXPECT_EQ(error.m_callStack[1].m_functionName, "Fail");
    // This entry comes from the call the handler made, which proves that the instance could run a
    // script again while its error was being reported.
    EXPECT_EQ(Records(), std::vector<std::string>{"OnError of fail.lua"});
}

TEST_F(VScriptInstanceTest, NativeFramesHaveNoScriptName) {
    VSmartPtr<VScriptInstance> spInstance = Create("Scripts\\fail.lua");
    ASSERT_NE(spInstance, nullptr);
    ErrorRecorder errors;
    EXPECT_FALSE(spInstance->ExecuteFunction("Raise"));
    ASSERT_EQ(errors.m_errors.size(), 1u);
    const ErrorRecorder::Error& error = errors.m_errors[0];
    EXPECT_EQ(error.m_message, "Scripts\\fail.lua:12: raised on purpose");
    ASSERT_EQ(error.m_callStack.size(), 2u);
    EXPECT_EQ(error.m_callStack[0].m_scriptName, "");
    EXPECT_EQ(error.m_callStack[0].m_iLine, -1);
    EXPECT_EQ(error.m_callStack[0].m_functionName, "error");
    EXPECT_EQ(error.m_callStack[1].m_scriptName, "Scripts\\fail.lua");
    EXPECT_EQ(error.m_callStack[1].m_iLine, 12);
    EXPECT_EQ(error.m_callStack[1].m_functionName, "Raise");
}

TEST_F(VScriptInstanceTest, NestedFailureReportsOnlyItsOwnFrames) {
    // The failing instance goes into a shared slot, not a local, and has to be there before the
    // outer script runs and makes the nested call.
    scripttest::FailInstance() = Create("Scripts\\fail.lua");
    VSmartPtr<VScriptInstance> spOuter = Create("Scripts\\echo.lua");
    ASSERT_NE(spOuter, nullptr);
    ErrorRecorder errors;
    // The nested failure comes back to the outer script as a false result, not as an error, so the
    // outer call itself succeeds.
    EXPECT_TRUE(spOuter->ExecuteFunction("CallFailingScript"));
    EXPECT_EQ(Records(), std::vector<std::string>{"nested call gave false"});
    ASSERT_EQ(errors.m_errors.size(), 1u);
    EXPECT_EQ(errors.m_errors[0].m_pInstance, scripttest::FailInstance().GetPtr());
    // Two frames, as when Fail is called directly: the outer script's function is not in the list,
    // even though it was still running.
    ASSERT_EQ(errors.m_errors[0].m_callStack.size(), 2u);
    EXPECT_EQ(errors.m_errors[0].m_callStack[1].m_functionName, "Fail");
}

TEST_F(VScriptInstanceTest, ProxyKeptByAScriptEmptiesWithItsObject) {
    VSmartPtr<VScriptInstance> spInstance = Create("Scripts\\echo.lua");
    ASSERT_NE(spInstance, nullptr);
    // Kept on the heap so that the object can be destroyed while the instance and the proxy stored
    // by the script live on.
    auto pObject = std::make_unique<ScriptTestObject>("temporary");
    spInstance->SetOwner(pObject.get());
    EXPECT_TRUE(spInstance->ExecuteFunctionArg("Keep", "o", {pObject.get()}));
    EXPECT_TRUE(spInstance->ExecuteFunction("CheckKept"));
    // Destroying the object must reach two places: the owner held by the instance, and the proxy
    // the script kept.
    pObject.reset();
    EXPECT_EQ(spInstance->GetOwner(), nullptr);
    EXPECT_TRUE(spInstance->ExecuteFunction("CheckKept"));
    EXPECT_TRUE(spInstance->ExecuteFunctionArg("Echo", "*"));
    // The kept proxy is still a userdata after the object's death, but its first value turns from
    // true to false. The last entry is the owner passed by "*", which is now nil.
    EXPECT_EQ(Records(), (std::vector<std::string>{"true userdata nil", "false userdata nil", "nil nil"}));
}

} // namespace
