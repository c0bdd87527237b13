/*
 * Checks the helpers that carry values, engine objects and errors between C++ and Lua. Most tests
 * push something onto the master state of the ScriptTest fixture, read it back with a helper or
 * hand it to a script, and compare the result or what the script wrote to Records(). Native test
 * functions are registered through LUA_SafeFunction, which turns their C++ exceptions into Lua
 * errors. The out-of-memory test builds a Lua state of its own so that its failing allocator
 * cannot touch the shared one.
 */
#include <platform/engineplugin/VLuaHelpers.h>

#include "platform/engineplugin/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using scripttest::Records;
using scripttest::RunLua;
using scripttest::ScriptTestDerived;
using scripttest::ScriptTestMostDerived;
using scripttest::ScriptTestObject;

class VLuaHelpersTest : public scripttest::ScriptTest {
protected:
    // Pushes the value of a Lua expression.
    void Push(const std::string& expression) {
        const std::string code = "return " + expression;
        ASSERT_EQ(luaL_loadstring(m_L, code.c_str()), 0) << expression;
        // Asking for exactly one result leaves one stack slot even for nil, so the caller can pop
        // one value in every case.
        ASSERT_EQ(lua_pcall(m_L, 0, 1, 0), 0) << expression;
    }
    // Calls the global function with the proxy as its one argument; the error message or empty.
    std::string CallWith(const char* szFunction, VisTypedEngineObject_cl* pObject) {
        // lua_pcall expects the function below its arguments. It removes both, and the message is
        // popped after a failure, so the stack ends as it began.
        lua_getglobal(m_L, szFunction);
        LUA_CreateObjectProxy(m_L, pObject);
        std::string error;
        if (lua_pcall(m_L, 1, 0, 0) != 0) {
            error = lua_tostring(m_L, -1);
            lua_pop(m_L, 1);
        }
        return error;
    }
};

TEST_F(VLuaHelpersTest, MasterStateHasOnlyTheSafeLibraries) {
    const char* const present[] = {"print",         "pairs",        "pcall",     "error", "tostring",
                                   "loadstring",    "setmetatable", "string",    "table", "math",
                                   "string.format", "table.concat", "math.floor"};
    const char* const absent[] = {"io", "os", "package", "debug", "require", "dofile", "loadfile"};
    for (const char* szName : present)
        EXPECT_EQ(RunLua(m_L, std::string("assert(") + szName + " ~= nil)"), "") << szName;
    // Lua reads an undefined global as nil, so a plain comparison is enough.
    for (const char* szName : absent)
        EXPECT_EQ(RunLua(m_L, std::string("assert(") + szName + " == nil)"), "") << szName;
}

TEST_F(VLuaHelpersTest, RegisteredLibraryIsVisibleToScripts) {
    EXPECT_EQ(RunLua(m_L, "assert(type(Probe.Record) == 'function') Probe.Record('seen')"), "");
    EXPECT_EQ(Records(), std::vector<std::string>{"seen"});
}

TEST_F(VLuaHelpersTest, GetValueAcceptsOnlyItsOwnKind) {
    // Results per kind: empty when refused, else the value as read.
    struct Case {
        const char* szExpression;
        const char* szString;
        const char* szBool;
        const char* szInt;
        const char* szFloat;
        const char* szVector;
    };
    // Kinds are not converted into each other: '12' is a string and 12 a number. Integers drop the
    // fraction towards zero and stop at the limits of int, while 0/0 is refused as an integer but
    // accepted as a float. A vector needs numbers in its own x, y and z; values supplied by a
    // metatable do not count, and w reads as 1 whatever the table holds.
    const Case cases[] = {
        {"'text'", "text", "", "", "", ""},
        {"'12'", "12", "", "", "", ""},
        {"''", "", "", "", "", ""},
        {"12", "", "", "12", "12", ""},
        {"2.9", "", "", "2", "2.9", ""},
        {"-2.9", "", "", "-2", "-2.9", ""},
        {"1e12", "", "", "2147483647", "1e+12", ""},
        {"-1e12", "", "", "-2147483648", "-1e+12", ""},
        {"1e300", "", "", "2147483647", "inf", ""},
        {"0/0", "", "", "", "nan", ""},
        {"true", "", "true", "", "", ""},
        {"false", "", "false", "", "", ""},
        {"nil", "", "", "", "", ""},
        {"{x = 1, y = -2.5, z = 3}", "", "", "", "", "1 -2.5 3 1"},
        {"{x = 1, y = 2, z = 3, w = 7}", "", "", "", "", "1 2 3 1"},
        {"{x = 1, y = 2}", "", "", "", "", ""},
        {"{1, 2, 3}", "", "", "", "", ""},
        {"{x = '1', y = 2, z = 3}", "", "", "", "", ""},
        {"setmetatable({}, {__index = function() return 1 end})", "", "", "", "", ""},
        {"print", "", "", "", "", ""},
    };
    auto format = [](double dValue) {
        // Handled apart because printf may put a sign before a NaN.
        if (std::isnan(dValue))
            return std::string("nan");
        char szBuffer[64];
        std::snprintf(szBuffer, sizeof(szBuffer), "%g", dValue);
        return std::string(szBuffer);
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.szExpression);
        Push(testCase.szExpression);
        // These start values show that a refused read leaves its target untouched.
        std::string text = "unchanged";
        const char* szText = nullptr;
        bool bValue = false;
        int iValue = 99;
        float fValue = 99.0f;
        VisVector_cl vector(-1.0f, -1.0f, -1.0f, -1.0f);
        const bool bIsString = LUA_GetValue(m_L, -1, text);
        // Both string overloads must agree on what counts as a string.
        EXPECT_EQ(LUA_GetValue(m_L, -1, szText), bIsString);
        EXPECT_EQ(bIsString ? text : std::string(), testCase.szString);
        if (bIsString) {
            EXPECT_EQ(std::string(szText), text);
        } else {
            EXPECT_EQ(text, "unchanged");
        }

        const std::string expectBool = testCase.szBool;
        EXPECT_EQ(LUA_GetValue(m_L, -1, bValue), !expectBool.empty());
        if (!expectBool.empty()) {
            EXPECT_EQ(bValue ? "true" : "false", expectBool);
        }

        const std::string expectInt = testCase.szInt;
        EXPECT_EQ(LUA_GetValue(m_L, -1, iValue), !expectInt.empty());
        EXPECT_EQ(iValue, expectInt.empty() ? 99 : std::stoll(expectInt));

        const std::string expectFloat = testCase.szFloat;
        EXPECT_EQ(LUA_GetValue(m_L, -1, fValue), !expectFloat.empty());
        // As a float, 2.9 widens to about 2.9000001; the six digits of "%g" bring it back to
        // "2.9".
        EXPECT_EQ(expectFloat.empty() ? std::string() : format(fValue), expectFloat);

        const std::string expectVector = testCase.szVector;
        EXPECT_EQ(LUA_GetValue(m_L, -1, vector), !expectVector.empty());
        const std::string readVector =
            format(vector.x) + " " + format(vector.y) + " " + format(vector.z) + " " + format(vector.w);
        EXPECT_EQ(readVector, expectVector.empty() ? "-1 -1 -1 -1" : expectVector);
        // The reads leave the value in place, so it has to go before the next case is pushed.
        lua_pop(m_L, 1);
    }
}

TEST_F(VLuaHelpersTest, StringKeepsItsBytesAndVectorRoundTrips) {
    Push("'a\\0b\\255'");
    std::string text;
    ASSERT_TRUE(LUA_GetValue(m_L, -1, text));
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    EXPECT_EQ(text, std::string("a\0b\xff", 4));
    lua_pop(m_L, 1);

    LUA_PushVector(m_L, VisVector_cl(0.5f, -4.0f, 1e6f, 3.0f));
    VisVector_cl vector;
    ASSERT_TRUE(LUA_GetValue(m_L, -1, vector));
    EXPECT_EQ(vector, VisVector_cl(0.5f, -4.0f, 1e6f));
    // The w of 3 does not make the round trip: a vector read from Lua has w 1.
    EXPECT_EQ(vector.w, 1.0f);
    lua_pop(m_L, 1);
}

TEST_F(VLuaHelpersTest, ProxyIsOnePerObjectAndNilForNone) {
    ScriptTestObject first("first");
    ScriptTestObject second("second");
    const int iTop = lua_gettop(m_L);
    LUA_CreateObjectProxy(m_L, &first);
    LUA_CreateObjectProxy(m_L, &first);
    LUA_CreateObjectProxy(m_L, &second);
    LUA_CreateObjectProxy(m_L, nullptr);
    // A null object pushes nil rather than nothing, so callers can rely on one new slot per call.
    EXPECT_EQ(lua_gettop(m_L), iTop + 4);
    EXPECT_EQ(lua_type(m_L, -4), LUA_TUSERDATA);
    // Raw equality compares identity without metamethods: the same object gives the very same
    // userdata.
    EXPECT_TRUE(lua_rawequal(m_L, -4, -3));
    EXPECT_FALSE(lua_rawequal(m_L, -4, -2));
    EXPECT_TRUE(lua_isnil(m_L, -1));
    lua_settop(m_L, iTop);

    // Kept only weakly: after a collection the object still has one proxy, and scripts compare them.
    lua_gc(m_L, LUA_GCCOLLECT, 0);
    // The global "previous" holds the last proxy, so it outlives the call that created it. The
    // first call finds nil and records nothing, which is why three calls give two records.
    ASSERT_EQ(RunLua(m_L, "function Same(a) if previous ~= nil then Probe.Record(tostring(previous == a)) end "
                          "previous = a end"),
              "");
    EXPECT_EQ(CallWith("Same", &first), "");
    EXPECT_EQ(CallWith("Same", &first), "");
    EXPECT_EQ(CallWith("Same", &second), "");
    EXPECT_EQ(Records(), (std::vector<std::string>{"true", "false"}));
    // getmetatable returns the __metatable field where there is one; its value false keeps the
    // real metatable out of a script's reach.
    EXPECT_EQ(RunLua(m_L, "assert(getmetatable(previous) == false)"), "");
}

TEST_F(VLuaHelpersTest, NativeObjectMatchesTypeAndDerivedTypes) {
    ScriptTestObject base("base");
    ScriptTestMostDerived derived("derived");
    VisTypedEngineObject_cl plain;
    LUA_CreateObjectProxy(m_L, &base);
    LUA_CreateObjectProxy(m_L, &derived);
    LUA_CreateObjectProxy(m_L, &plain);
    // Absolute positions, so they stay right whatever is pushed later.
    const int iBase = lua_gettop(m_L) - 2;
    const int iDerived = iBase + 1;
    const int iPlain = iBase + 2;

    EXPECT_EQ(LUA_GetNativeObject(m_L, iBase, ScriptTestObject::GetClassTypeId()), &base);
    EXPECT_EQ(LUA_GetNativeObject(m_L, iBase, ScriptTestDerived::GetClassTypeId()), nullptr);
    EXPECT_EQ(LUA_GetNativeObject(m_L, iDerived, ScriptTestObject::GetClassTypeId()), &derived);
    // The template form takes the type from its argument. With three proxies on the stack, -2 is
    // the middle one, and an object of a further derived class passes.
    EXPECT_EQ(LUA_GetNativeObject<ScriptTestDerived>(m_L, -2), &derived);
    EXPECT_EQ(LUA_GetNativeObject(m_L, iPlain, ScriptTestObject::GetClassTypeId()), nullptr);
    EXPECT_EQ(LUA_GetNativeObject(m_L, iPlain, nullptr), &plain);
    EXPECT_EQ(LUA_GetNativeObject(m_L, iPlain, VisTypedEngineObject_cl::GetClassTypeId()), &plain);
    lua_pop(m_L, 3);

    // Nothing else is an engine object: not a light userdata, another userdata, a table or a number.
    lua_pushlightuserdata(m_L, &base);
    lua_newuserdata(m_L, sizeof(void*));
    lua_newtable(m_L);
    lua_pushnumber(m_L, 1);
    for (int i = -4; i <= -1; ++i)
        EXPECT_EQ(LUA_GetNativeObject(m_L, i, nullptr), nullptr) << i;
    lua_pop(m_L, 4);
}

// The prefix shows which wrapper ran, the name which object it ran on. Objects of derived classes
// pass the type check too, so a base wrapper can serve them.
int NameMethod(lua_State* L, const char* szPrefix) {
    auto* pObject = LUA_GetNativeObject<ScriptTestObject>(L, 1);
    if (!pObject)
        LUA_ThrowArgumentError(1, "Expected native object of type ScriptTestObject*");
    lua_pushstring(L, (std::string(szPrefix) + " " + pObject->GetName()).c_str());
    return 1;
}
int BaseWho(lua_State* L) { return NameMethod(L, "base wrapper:"); }
int BaseOnly(lua_State* L) { return NameMethod(L, "base only:"); }
int DerivedWho(lua_State* L) { return NameMethod(L, "derived wrapper:"); }

TEST_F(VLuaHelpersTest, WrapperMethodsDispatchToTheMostDerivedWrapper) {
    const luaL_Reg baseMethods[] = {
        {"Who", &LUA_SafeFunction<&BaseWho>}, {"BaseOnly", &LUA_SafeFunction<&BaseOnly>}, {nullptr, nullptr}};
    const luaL_Reg derivedMethods[] = {{"Who", &LUA_SafeFunction<&DerivedWho>}, {nullptr, nullptr}};
    // Registered derived first: the order of registration does not matter.
    ASSERT_TRUE(LUA_CreateWrapperClass(m_L, "ScriptTestDerived", ScriptTestDerived::GetClassTypeId(), derivedMethods));
    ASSERT_TRUE(LUA_CreateWrapperClass(m_L, "ScriptTestObject", ScriptTestObject::GetClassTypeId(), baseMethods));
    // Without a type there is nothing to attach the methods to, so the call is refused.
    EXPECT_FALSE(LUA_CreateWrapperClass(m_L, "Nothing", nullptr, baseMethods));
    // Describe calls one method that both wrappers have and one that only the base has. Missing
    // shows that an unknown name and a number as key both read as nil instead of raising an error.
    ASSERT_EQ(RunLua(m_L, "function Describe(o) Probe.Record(o:Who() .. ', ' .. o:BaseOnly()) end "
                          "function Missing(o) Probe.Record(tostring(o.Unknown) .. ' ' .. tostring(o[1])) end"),
              "");

    ScriptTestObject base("a");
    ScriptTestDerived derived("b");
    ScriptTestMostDerived mostDerived("c");
    VisTypedEngineObject_cl plain;
    EXPECT_EQ(CallWith("Describe", &base), "");
    EXPECT_EQ(CallWith("Describe", &derived), "");
    // This class has no wrapper of its own: Who comes from the nearest base that has one,
    // ScriptTestDerived, and BaseOnly from one level further up.
    EXPECT_EQ(CallWith("Describe", &mostDerived), "");
    EXPECT_EQ(CallWith("Missing", &derived), "");
    // No wrapper covers the plain type, so the method is nil and the error is Lua's own.
    EXPECT_NE(CallWith("Describe", &plain).find("attempt to call method 'Who' (a nil value)"), std::string::npos);
    EXPECT_EQ(Records(), (std::vector<std::string>{"base wrapper: a, base only: a", "derived wrapper: b, base only: b",
                                                   "derived wrapper: c, base only: c", "nil nil"}));
}

// Holds heap memory when it throws, so a long jump over it would leak.
int LookUp(lua_State* L) {
    const std::string owned(100, 'x');
    std::vector<int> moreOwned(50, 1);
    std::string key;
    // Argument 1 is read but 2 is reported, which lets the cases below see the number lowered. In
    // object:LookUp(5) argument 1 is the object itself, so the read fails there as well and the
    // message says 1.
    if (!LUA_GetValue(L, 1, key))
        LUA_ThrowArgumentError(2, "Expected const char*");
    if (key == "plain")
        LUA_ThrowError("plain failure");
    if (key == "std")
        throw std::runtime_error("standard failure");
    // 50 / 25 is 2, so "key" becomes "keyxx". Using both containers here keeps them alive across
    // the throws above.
    lua_pushstring(L, (key + owned.substr(0, moreOwned.size() / 25)).c_str());
    return 1;
}

TEST_F(VLuaHelpersTest, ArgumentErrorsAreRaisedAfterTheBodyReturned) {
    const luaL_Reg functions[] = {{"LookUp", &LUA_SafeFunction<&LookUp>}, {nullptr, nullptr}};
    luaL_register(m_L, "Lib", functions);
    lua_pop(m_L, 1);
    const luaL_Reg methods[] = {{"LookUp", &LUA_SafeFunction<&LookUp>}, {nullptr, nullptr}};
    ASSERT_TRUE(LUA_CreateWrapperClass(m_L, "ScriptTestObject", ScriptTestObject::GetClassTypeId(), methods));
    ScriptTestObject object("o");
    LUA_CreateObjectProxy(m_L, &object);
    lua_setglobal(m_L, "object");

    struct Case {
        const char* szCode;
        const char* szError;
    };
    // The position in front of a message is the script line that made the call, hence "test:2:"
    // for the case with a line break. The function name also comes from the call: called through
    // the local f, LookUp is reported as 'f'.
    const Case cases[] = {
        {"assert(Lib.LookUp('key') == 'keyxx')", ""},
        {"Lib.LookUp(5)", "test:1: bad argument #2 to 'LookUp' (Expected const char*)"},
        {"Lib.LookUp()", "test:1: bad argument #2 to 'LookUp' (Expected const char*)"},
        {"local f = Lib.LookUp\nf(true)", "test:2: bad argument #2 to 'f' (Expected const char*)"},
        // A method call leaves out the object: Lua lowers the number by one.
        {"object:LookUp(5)", "test:1: bad argument #1 to 'LookUp' (Expected const char*)"},
        {"Lib.LookUp('plain')", "test:1: plain failure"},
        {"Lib.LookUp('std')", "test:1: standard failure"},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(RunLua(m_L, testCase.szCode), testCase.szError) << testCase.szCode;
    // A script may catch the error and go on.
    EXPECT_EQ(RunLua(m_L, "local ok, message = pcall(Lib.LookUp, 1) Probe.Record(tostring(ok) .. ' ' .. message)"), "");
    EXPECT_EQ(Records(), std::vector<std::string>{"false bad argument #2 to '?' (Expected const char*)"});
}

// Lua's allocator that refuses every growth once armed.
void* RefusingAllocator(void* ud, void* ptr, size_t oldSize, size_t newSize) {
    // A new size of zero is Lua's request to free the block.
    if (newSize == 0) {
        std::free(ptr);
        return nullptr;
    }
    // Shrinking still works while armed, because Lua relies on an allocator not failing when a
    // block gets no larger.
    if (*static_cast<bool*>(ud) && newSize > oldSize)
        return nullptr;
    return std::realloc(ptr, newSize);
}

// Runs out of memory while its error text is pushed: Lua's memory error then jumps over the caller.
int FailsWithoutMemory(lua_State* L) {
    void* ud = nullptr;
    // Fetches the flag through the allocator's user data and arms it only now, since creating the
    // state and entering the function need memory themselves.
    lua_getallocf(L, &ud);
    *static_cast<bool*>(ud) = true;
    // The text of 200 characters is new to the state, so pushing it needs an allocation, which is
    // refused.
    LUA_ThrowError(std::string(200, 'e').c_str());
    return 0;
}

TEST(VLuaCallSafelyTest, AnErrorTextThatFindsNoMemoryGivesLuasMemoryError) {
    bool armed = false;
    lua_State* L = lua_newstate(&RefusingAllocator, &armed);
    ASSERT_NE(L, nullptr);
    lua_pushcfunction(L, &LUA_SafeFunction<&FailsWithoutMemory>);
    EXPECT_EQ(lua_pcall(L, 0, 0, 0), LUA_ERRMEM);
    // Disarmed before the state is used again.
    armed = false;
    // Lua creates this text together with the state, so reporting it needs no new memory.
    EXPECT_STREQ(lua_tostring(L, -1), "not enough memory");
    lua_close(L);
}

TEST_F(VLuaHelpersTest, ProxyOfADestroyedObjectReadsAsNoObject) {
    const luaL_Reg methods[] = {{"Who", &LUA_SafeFunction<&BaseWho>}, {nullptr, nullptr}};
    ASSERT_TRUE(LUA_CreateWrapperClass(m_L, "ScriptTestObject", ScriptTestObject::GetClassTypeId(), methods));
    auto pObject = std::make_unique<ScriptTestObject>("gone");
    LUA_CreateObjectProxy(m_L, pObject.get());
    // The global keeps the userdata alive after its object is destroyed.
    lua_setglobal(m_L, "kept");
    EXPECT_EQ(RunLua(m_L, "Probe.Record(kept:Who())"), "");
    // Destroying the object empties its proxy. The value stays a userdata, but it no longer counts
    // as an engine object, and its wrapper methods read as nil instead of reaching freed memory.
    pObject.reset();

    EXPECT_EQ(RunLua(m_L, "Probe.Record(tostring(Probe.IsObject(kept)) .. ' ' .. type(kept) .. ' ' .. "
                          "tostring(kept.Who) .. ' ' .. Probe.Name(kept))"),
              "");
    lua_getglobal(m_L, "kept");
    EXPECT_EQ(LUA_GetNativeObject(m_L, -1, nullptr), nullptr);
    lua_pop(m_L, 1);
    EXPECT_EQ(Records(), (std::vector<std::string>{"base wrapper: gone", "false userdata nil none"}));

    // A new object gets a live proxy of its own, not the emptied one.
    ScriptTestObject next("next");
    LUA_CreateObjectProxy(m_L, &next);
    lua_getglobal(m_L, "kept");
    // The emptied proxy is on top at -1, the new one below it at -2.
    EXPECT_FALSE(lua_rawequal(m_L, -1, -2));
    EXPECT_EQ(LUA_GetNativeObject(m_L, -2, nullptr), &next);
    lua_pop(m_L, 2);
}

TEST_F(VLuaHelpersTest, LocalsTableIsANewTable) {
    LUA_CreateLocalsTable(m_L);
    LUA_CreateLocalsTable(m_L);
    EXPECT_TRUE(lua_istable(m_L, -1));
    // Two calls give two distinct tables, so locals stored in one do not appear in the other.
    EXPECT_FALSE(lua_rawequal(m_L, -1, -2));
    EXPECT_EQ(lua_objlen(m_L, -1), 0u);
    lua_pop(m_L, 2);
}

} // namespace
