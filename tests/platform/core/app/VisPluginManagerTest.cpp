/*
 * Checks loading and unloading of statically registered plugins, with a plugin that counts its own
 * initialisations. Registration ties a name to a getter function; a load looks up the name, calls
 * the getter and initialises the plugin it returns. The manager, the engine log and the
 * TL_FAIL_PLUGIN_LOAD variable outlive a test, so the fixture resets them.
 */
#include <platform/core/app/IVisPlugin_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class CountingPlugin : public IVisPlugin_cl {
public:
    void InitEnginePlugin() override {
        ++m_iInits;
        // A load of itself from inside the initialisation must not initialise it twice.
        m_bReloadResult = Vision::GetPlugins().LoadEnginePlugin("TestCountingPlugin");
    }
    void DeInitEnginePlugin() override { ++m_iDeInits; }
    const char* GetPluginName() override { return "TestCountingPlugin"; }

    int m_iInits = 0;
    int m_iDeInits = 0;
    bool m_bReloadResult = false;
};

CountingPlugin& GetCountingPlugin() {
    // A local static is built on first use, so the getter works whenever it is called, and its
    // address stays the same for the pointer comparisons below.
    static CountingPlugin plugin;
    return plugin;
}

IVisPlugin_cl* GetEnginePlugin_TestCountingPlugin() { return &GetCountingPlugin(); }
// Stands for a plugin that is registered but has no object to offer, which makes its load fail.
IVisPlugin_cl* GetEnginePlugin_Missing() { return nullptr; }

// Objects at namespace scope register before the tests start. Within this file they are
// constructed in the order written, so this getter is the one that holds the name
// TestCountingPlugin.
const VisStaticPluginRegistration_cl g_countingRegistration("TestCountingPlugin", &GetEnginePlugin_TestCountingPlugin);
const VisStaticPluginRegistration_cl g_missingRegistration("TestMissingPlugin", &GetEnginePlugin_Missing);
// A second registration of a known name is ignored.
const VisStaticPluginRegistration_cl g_duplicateRegistration("TestCountingPlugin", &GetEnginePlugin_Missing);

class VisPluginManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Vision::GetEngineLog().Clear();
        // Assigning a fresh value sets the counters to zero but keeps the object, so its address
        // stays valid.
        GetCountingPlugin() = CountingPlugin();
    }
    void TearDown() override {
        // A plugin left loaded would not be initialised by the next test's load, and its count
        // would stay 0. When nothing is loaded the call just returns false.
        Vision::GetPlugins().UnloadEnginePlugin("TestCountingPlugin");
        unsetenv("TL_FAIL_PLUGIN_LOAD");
    }
};

TEST_F(VisPluginManagerTest, LoadInitialisesOnceAndUnloadDeInitialises) {
    VisPluginManager_cl& plugins = Vision::GetPlugins();
    EXPECT_TRUE(plugins.IsEnginePluginKnown("TestCountingPlugin"));
    EXPECT_FALSE(plugins.IsEnginePluginLoaded("TestCountingPlugin"));

    EXPECT_TRUE(plugins.LoadEnginePlugin("TestCountingPlugin"));
    // Loading a loaded plugin succeeds without initialising it again.
    EXPECT_TRUE(plugins.LoadEnginePlugin("TestCountingPlugin"));
    EXPECT_EQ(GetCountingPlugin().m_iInits, 1);
    EXPECT_TRUE(GetCountingPlugin().m_bReloadResult);
    EXPECT_EQ(plugins.GetLoadedEnginePlugin("TestCountingPlugin"), &GetCountingPlugin());

    EXPECT_TRUE(plugins.UnloadEnginePlugin("TestCountingPlugin"));
    // Loads are not counted: one unload undoes both loads above, so a second has nothing left to
    // do.
    EXPECT_FALSE(plugins.UnloadEnginePlugin("TestCountingPlugin"));
    EXPECT_EQ(GetCountingPlugin().m_iDeInits, 1);
    EXPECT_EQ(plugins.GetLoadedEnginePlugin("TestCountingPlugin"), nullptr);

    // The repeated load and the nested one leave no lines of their own.
    EXPECT_EQ(Vision::GetEngineLog().GetLines(),
              (std::vector<std::string>{"Plugin loaded: TestCountingPlugin", "Plugin unloaded: TestCountingPlugin"}));
}

TEST_F(VisPluginManagerTest, LoadFailsWithNothingInitialised) {
    struct Case {
        const char* szName;
        const char* szFailSwitch;
    };
    // In order: a name never registered, a known name in the wrong case, a getter that returns
    // null, and a working plugin whose load is made to fail by the variable.
    const Case cases[] = {
        {"NoSuchPlugin", nullptr},
        {"testcountingplugin", nullptr},
        {"TestMissingPlugin", nullptr},
        {"TestCountingPlugin", "TestCountingPlugin"},
    };
    for (const Case& testCase : cases) {
        if (testCase.szFailSwitch)
            setenv("TL_FAIL_PLUGIN_LOAD", testCase.szFailSwitch, 1);
        else
            unsetenv("TL_FAIL_PLUGIN_LOAD");
        Vision::GetEngineLog().Clear();
        EXPECT_FALSE(Vision::GetPlugins().LoadEnginePlugin(testCase.szName)) << testCase.szName;
        EXPECT_FALSE(Vision::GetPlugins().IsEnginePluginLoaded(testCase.szName));
        EXPECT_EQ(Vision::GetEngineLog().GetLines(),
                  (std::vector<std::string>{std::string("Plugin load failed: ") + testCase.szName}));
        EXPECT_FALSE(Vision::GetPlugins().UnloadEnginePlugin(testCase.szName));
    }
    // Even the last case, where the plugin object exists, must fail before InitEnginePlugin is
    // called.
    EXPECT_EQ(GetCountingPlugin().m_iInits, 0);
    EXPECT_EQ(GetCountingPlugin().m_iDeInits, 0);
}

TEST_F(VisPluginManagerTest, FailSwitchNamesOnlyOnePlugin) {
    // The variable holds another plugin's name, so this load is not affected.
    setenv("TL_FAIL_PLUGIN_LOAD", "VisionEnginePlugin", 1);
    EXPECT_TRUE(Vision::GetPlugins().LoadEnginePlugin("TestCountingPlugin"));
    EXPECT_EQ(GetCountingPlugin().m_iInits, 1);
}

} // namespace
