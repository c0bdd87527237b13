#pragma once

#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/scene/VisTypedEngineObject_cl.h>
#include <platform/engineplugin/VScriptErrorDataObject.h>
#include <platform/engineplugin/VScriptInstance.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct lua_State;

namespace scripttest {

// Engine objects for the script tests: a base with a name, a derived and a further derived class.
class ScriptTestObject : public VisTypedEngineObject_cl {
    V_DECLARE_DYNAMIC(ScriptTestObject)
public:
    explicit ScriptTestObject(std::string name) : m_name(std::move(name)) {}
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};

class ScriptTestDerived : public ScriptTestObject {
    V_DECLARE_DYNAMIC(ScriptTestDerived)
public:
    using ScriptTestObject::ScriptTestObject;
};

class ScriptTestMostDerived : public ScriptTestDerived {
    V_DECLARE_DYNAMIC(ScriptTestMostDerived)
public:
    using ScriptTestDerived::ScriptTestDerived;
};

// The Lua library "Probe" the fixture scripts report through:
//   Record(text)   appends the text to Records();
//   Name(value)    the name of a test object's proxy, else "none";
//   IsObject(value) true for the proxy of a live engine object;
//   CallFail()     runs "Fail" of FailInstance() and returns whether it succeeded.
void RegisterProbe(lua_State* L);
std::vector<std::string>& Records();
VSmartPtr<VScriptInstance>& FailInstance();

// Runs a chunk on the state; the error message, or empty on success.
std::string RunLua(lua_State* L, const std::string& code);

// Copies every OnError record; an optional action runs inside the callback.
class ErrorRecorder : public IVisCallbackHandler_cl {
public:
    struct Error {
        VScriptInstance* m_pInstance;
        std::string m_message;
        int m_iDepth;
        std::vector<VScriptCallStackEntry> m_callStack;
    };

    ErrorRecorder();
    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override;

    std::vector<Error> m_errors;
    std::function<void(VScriptErrorDataObject&)> m_action;
};

// Loads the engine plug-in with the script fixtures as data directory and the Probe library on the
// master state; unloads it afterwards.
class ScriptTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    lua_State* m_L = nullptr;
};

} // namespace scripttest
