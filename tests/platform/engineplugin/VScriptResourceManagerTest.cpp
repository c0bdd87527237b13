/*
 * Covers the script manager's side of scripting: when it is available, how files become instances,
 * and who holds them. The manager object outlives the plugin, but it has a master Lua state and is
 * the engine's script manager only while the plugin is loaded. Loading a file either gives no
 * instance and one error, or gives an instance even if its top-level code failed. Links to objects
 * hold a reference, and they end when replaced, moved, cleared, when the object dies or when the
 * plugin unloads.
 */
#include <platform/engineplugin/VScriptResourceManager.h>

#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/engineplugin/VLuaHelpers.h>

#include "platform/engineplugin/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using scripttest::ErrorRecorder;
using scripttest::Records;
using scripttest::RunLua;
using scripttest::ScriptTestObject;

class VScriptResourceManagerTest : public scripttest::ScriptTest {
protected:
    // Dereferences the engine's current manager, which is null while the plugin is unloaded.
    // Between an unload and the next load, use VScriptResourceManager::GlobalManager() instead.
    IVScriptManager& Manager() { return *Vision::GetScriptManager(); }
};

TEST_F(VScriptResourceManagerTest, IsTheGlobalManagerOnlyWhileThePluginIsLoaded) {
    EXPECT_EQ(Vision::GetScriptManager(), &VScriptResourceManager::GlobalManager());
    Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin");
    EXPECT_EQ(Vision::GetScriptManager(), nullptr);
    EXPECT_EQ(VScriptResourceManager::GlobalManager().GetMasterState(), nullptr);
    // Without a master state the manager gives back no instance, even for a file that loads in
    // other tests.
    EXPECT_EQ(VScriptResourceManager::GlobalManager().CreateScriptInstanceFromFile("Scripts\\setup.lua"), nullptr);

    // Loaded again, the master state is a new one.
    ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
    ASSERT_NE(Vision::GetScriptManager(), nullptr);
    EXPECT_EQ(RunLua(Manager().GetMasterState(), "assert(Probe == nil)"), "");
}

TEST_F(VScriptResourceManagerTest, UnreadableFilesGiveNoInstanceAndOneError) {
    struct Case {
        const char* szFileName;
        const char* szMessage;
    };
    const Case cases[] = {
        {"Scripts\\missing.lua", "cannot open Scripts\\missing.lua"},
        {"", "cannot open "},
        {"Scripts\\syntax.lua", "Scripts\\syntax.lua:2: <name> or '...' expected near 'return'"},
    };
    for (const Case& testCase : cases) {
        ErrorRecorder errors;
        EXPECT_EQ(Manager().CreateScriptInstanceFromFile(testCase.szFileName), nullptr);
        ASSERT_EQ(errors.m_errors.size(), 1u) << testCase.szFileName;
        EXPECT_EQ(errors.m_errors[0].m_pInstance, nullptr);
        EXPECT_EQ(errors.m_errors[0].m_message, testCase.szMessage);
        // The file could not be opened or parsed, so no Lua code ran and there is neither an
        // instance nor a call stack to report.
        EXPECT_EQ(errors.m_errors[0].m_iDepth, 0);
        EXPECT_TRUE(errors.m_errors[0].m_callStack.empty());
    }
}

TEST_F(VScriptResourceManagerTest, FailingChunkKeepsWhatItDefinedAndNamesItsInstance) {
    ErrorRecorder errors;
    // The handler holds and drops a reference while the instance is still being made.
    errors.m_action = [](VScriptErrorDataObject& data) { VSmartPtr<VScriptInstance> spHold(data.m_pInstance); };
    VSmartPtr<VScriptInstance> spInstance = Manager().CreateScriptInstanceFromFile("Scripts\\chunkfail.lua");
    ASSERT_NE(spInstance, nullptr);
    // Dropping the handler's reference must not destroy the half-made instance; afterwards the
    // returned pointer holds the only one.
    EXPECT_EQ(spInstance->GetRefCount(), 1);
    // Code above the failing line has already run, so its function stays callable, while what
    // comes after the error was not reached.
    EXPECT_TRUE(spInstance->HasFunction("DefinedBeforeTheError"));
    EXPECT_FALSE(spInstance->HasFunction("NeverDefined"));
    ASSERT_EQ(errors.m_errors.size(), 1u);
    EXPECT_EQ(errors.m_errors[0].m_pInstance, spInstance.GetPtr());
    EXPECT_EQ(errors.m_errors[0].m_message, "Scripts\\chunkfail.lua:2: the chunk stops here");
    ASSERT_EQ(errors.m_errors[0].m_callStack.size(), 2u);
    EXPECT_EQ(errors.m_errors[0].m_callStack[1].m_scriptName, "Scripts\\chunkfail.lua");
    EXPECT_EQ(errors.m_errors[0].m_callStack[1].m_iLine, 2);
    // Top-level code has no function name, so its frame is reported as "main chunk".
    EXPECT_EQ(errors.m_errors[0].m_callStack[1].m_functionName, "main chunk");
}

TEST_F(VScriptResourceManagerTest, AttachedInstanceBelongsToItsObjectUntilItIsDestroyed) {
    VSmartPtr<VScriptInstance> spFirst = Manager().CreateScriptInstanceFromFile("Scripts\\setup.lua");
    VSmartPtr<VScriptInstance> spSecond = Manager().CreateScriptInstanceFromFile("Scripts\\setup.lua");
    ASSERT_NE(spFirst, nullptr);
    ASSERT_NE(spSecond, nullptr);
    auto pEntity = std::make_unique<ScriptTestObject>("entity");
    ScriptTestObject other("other");
    EXPECT_EQ(Manager().GetScriptInstance(pEntity.get()), nullptr);

    Manager().SetScriptInstance(pEntity.get(), spFirst);
    EXPECT_EQ(Manager().GetScriptInstance(pEntity.get()), spFirst.GetPtr());
    EXPECT_EQ(spFirst->GetOwner(), pEntity.get());
    // One reference belongs to the local pointer and one to the manager's link.
    EXPECT_EQ(spFirst->GetRefCount(), 2);

    Manager().SetScriptInstance(pEntity.get(), spSecond);
    EXPECT_EQ(spFirst->GetOwner(), nullptr);
    EXPECT_EQ(spFirst->GetRefCount(), 1);
    EXPECT_EQ(spSecond->GetOwner(), pEntity.get());

    // Moving an instance to another object takes it from the first.
    Manager().SetScriptInstance(&other, spSecond);
    EXPECT_EQ(Manager().GetScriptInstance(pEntity.get()), nullptr);
    EXPECT_EQ(spSecond->GetOwner(), &other);
    Manager().SetScriptInstance(&other, nullptr);
    EXPECT_EQ(spSecond->GetOwner(), nullptr);
    EXPECT_EQ(spSecond->GetRefCount(), 1);

    Manager().SetScriptInstance(pEntity.get(), spFirst);
    // The address is kept only as a lookup key for after the object's death; the test does not
    // read through it.
    VisTypedEngineObject_cl* pGone = pEntity.get();
    pEntity.reset();
    EXPECT_EQ(Manager().GetScriptInstance(pGone), nullptr);
    EXPECT_EQ(spFirst->GetOwner(), nullptr);
    EXPECT_EQ(spFirst->GetRefCount(), 1);
}

TEST_F(VScriptResourceManagerTest, HeldInstancesAnswerNothingOnceThePluginIsUnloaded) {
    VSmartPtr<VScriptInstance> spHeld = Manager().CreateScriptInstanceFromFile("Scripts\\counter.lua");
    VSmartPtr<VScriptInstance> spAttached = Manager().CreateScriptInstanceFromFile("Scripts\\setup.lua");
    ASSERT_NE(spHeld, nullptr);
    ScriptTestObject owner("owner");
    Manager().SetScriptInstance(&owner, spAttached);
    LUA_CreateObjectProxy(Manager().GetMasterState(), &owner);
    // Takes the proxy off the stack and stores it as a global, so the master state still refers to
    // a living object when the unload closes it.
    lua_setglobal(Manager().GetMasterState(), "kept");

    Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin");
    ErrorRecorder errors;
    EXPECT_FALSE(spHeld->HasFunction("Increment"));
    EXPECT_FALSE(spHeld->ExecuteFunction("Increment"));
    EXPECT_FALSE(spAttached->ExecuteFunctionArg("OnSetup", "*"));
    // Unloading ended the link: the owner is cleared and the manager's reference is gone, although
    // the object itself is still alive.
    EXPECT_EQ(spAttached->GetOwner(), nullptr);
    EXPECT_EQ(spAttached->GetRefCount(), 1);
    // Calls on an instance whose state is gone return false quietly, without an error callback.
    EXPECT_TRUE(errors.m_errors.empty());
    EXPECT_TRUE(Records().empty());

    // A new state does not mistake the old instances for its own.
    ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
    EXPECT_FALSE(spHeld->HasFunction("Increment"));
    // The old instances are released while a different state is open, so their cleanup has to cope
    // with their own state being gone.
    spHeld = nullptr;
    spAttached = nullptr;
}

} // namespace
