/*
 * Runs the entity set-up of GameManager on fixture blueprints and checks the components, tags,
 * table rows and script instances that result. Test components log their SetupFromBlueprint calls
 * in Setups(), and fixture scripts call SetupProbe.Record, which fills ScriptRecords(); both lists
 * are shared and emptied before each test. Create makes an entity and so runs the set-up once, and
 * assigning its "blueprint" variable runs it again on the same entity. Tests that need table rows
 * must call InstallDatabase before they create entities.
 */
#include "game/core/GameManager.h"

#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/entities/IEntityComponent.h"
#include "game/support/ProblemReporter.h"
#include "settings/database/DatabaseManager.h"

#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/engineplugin/IVScriptManager.h>
#include <platform/engineplugin/VLuaHelpers.h>
#include <platform/engineplugin/VScriptComponent.h>
#include <platform/engineplugin/VScriptInstance.h>
#include <platform/engineplugin/VScriptResource.h>
#include <platform/engineplugin/VScriptResourceManager.h>

#include "framework/game/EntityTestSupport.h"
#include "framework/settings/database/DatabaseTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace QL;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// Being a sorted map, it compares by content, so the order of attributes in a blueprint does not
// matter to the tests.
typedef std::map<std::string, std::string> Attributes;

// One SetupFromBlueprint call: the component's class, its name then, and the node's attributes.
struct SetupCall {
    // Kept for its identity: equal addresses in two passes prove that the component was reused and
    // not replaced.
    const IEntityComponent* m_component;
    std::string m_class;
    std::string m_name;
    Attributes m_attributes;
};

// A function-local static is built at its first use, so nothing depends on the order in which
// globals are initialised.
std::vector<SetupCall>& Setups() {
    static std::vector<SetupCall> setups;
    return setups;
}

std::vector<std::string>& ScriptRecords() {
    static std::vector<std::string> records;
    return records;
}

// Copies names and values out of the node, so a recorded call stays as it was even if the node is
// changed or freed later.
Attributes AttributesOf(const Blueprint& node) {
    Attributes attributes;
    for (const std::string& name : node.GetAttributeNames()) {
        std::string value;
        node.GetString(name, value);
        attributes[name] = value;
    }
    return attributes;
}

// The classes below are bound to this module by V_IMPLEMENT_DYNCREATE; the fixture registers it
// before and unregisters it after each test.
VModule g_setupTestModule("Setup Test Module", "Throwline tests", "Components of the set-up tests");

class RecordingComponent : public IEntityComponent {
public:
    void SetupFromBlueprint(const Blueprint& properties) override {
        // Runs in the base class, yet the type name is that of the derived object. GetName is read
        // during the call, so the tests also see that the name was assigned before the set-up.
        Setups().push_back({this, GetTypeName(this), GetName(), AttributesOf(properties)});
    }
    void OnAttached() override {}
    void OnDetached() override {}
};

// The names AComp and ZComp sort apart, which the order checks rely on. The type record names
// IEntityComponent as base, because RecordingComponent declares no type record of its own.
class AComp : public RecordingComponent {
    V_DECLARE_DYNCREATE(AComp)
};

class ZComp : public RecordingComponent {
    V_DECLARE_DYNCREATE(ZComp)
};

// An engine class that is no entity component.
class SetupPlainObject : public VisTypedEngineObject_cl {
    V_DECLARE_DYNCREATE(SetupPlainObject)
};

// An engine component: not the set-up's to remove.
class EngineComp : public IVObjectComponent {
    V_DECLARE_DYNCREATE(EngineComp)
};

// Keeps the node it was set up from and reads it later, as a component may.
class KeepComp : public IEntityComponent {
    V_DECLARE_DYNCREATE(KeepComp)

public:
    void SetupFromBlueprint(const Blueprint& properties) override { m_node = &properties; }
    void OnAttached() override {}
    void OnDetached() override {}

    // Gives "-" when there is no node or the node lacks the attribute, because GetString then
    // leaves the value as it was.
    std::string Read(const char* attribute) const {
        std::string value = "-";
        if (m_node)
            m_node->GetString(attribute, value);
        return value;
    }

private:
    // Not owned. The pointer stays good only while the manager keeps the node alive, which is what
    // the KeptTable test exercises by reading it after further set-ups.
    const Blueprint* m_node = nullptr;
};

V_IMPLEMENT_DYNCREATE(KeepComp, IEntityComponent, &g_setupTestModule)
V_IMPLEMENT_DYNCREATE(AComp, IEntityComponent, &g_setupTestModule)
V_IMPLEMENT_DYNCREATE(ZComp, IEntityComponent, &g_setupTestModule)
V_IMPLEMENT_DYNCREATE(SetupPlainObject, VisTypedEngineObject_cl, &g_setupTestModule)
V_IMPLEMENT_DYNCREATE(EngineComp, IVObjectComponent, &g_setupTestModule)

// SetupProbe.Record(entity, n): "<key>:<n>", or "none:<n>" when the value is no game entity.
int RecordSetup(lua_State* L) {
    // Lua arguments count from 1: the entity first, the number second. A value that is no
    // GameEntity gives a null pointer, recorded as "none".
    GameEntity* entity = LUA_GetNativeObject<GameEntity>(L, 1);
    int count = 0;
    LUA_GetValue(L, 2, count);
    ScriptRecords().push_back(std::string(entity ? entity->GetObjectKey() : "none") + ":" + std::to_string(count));
    // The return value is the number of results handed to Lua, here none.
    return 0;
}

class GameManagerSetupTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        Vision::RegisterModule(&g_setupTestModule);
        Setups().clear();
        ScriptRecords().clear();
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(tltest::FixturePath("managers/data").c_str()));
        // The plugin has to be loaded before the next line, which takes the master Lua state from
        // the script manager.
        ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
        lua_State* L = Vision::GetScriptManager()->GetMasterState();
        // The pair of nulls marks the end of the list for luaL_register.
        const luaL_Reg functions[] = {{"Record", &RecordSetup}, {nullptr, nullptr}};
        luaL_register(L, "SetupProbe", functions);
        // luaL_register leaves the SetupProbe table on the stack; popping it keeps the shared
        // master state balanced from test to test.
        lua_pop(L, 1);
    }

    void TearDown() override {
        // Comes first, while the script plugin and the test module still exist, since the entities
        // carry components of both.
        EntityTest::TearDown();
        Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin");
        VisFile_cl::RemoveAllDataDirectories();
        Vision::UnregisterModule(&g_setupTestModule);
        // Drops the instance, so the next test does not go on with this test's database.
        DatabaseManager::DestroyInstance();
        // Empty unless InstallDatabase ran, in which case the working folder has to be restored
        // for the tests that follow.
        if (!m_previousFolder.empty())
            fs::current_path(m_previousFolder);
    }

    // The sample database in a working folder of the test's own.
    void InstallDatabase() {
        // Must be taken before the folder changes, as TearDown returns to it.
        m_previousFolder = fs::current_path();
        const std::string folder = tltest::MakeTempDir("setup");
        // From here on relative paths mean the temporary folder, so the copy below lands in its
        // own data/DataBase and the sample file itself is not touched.
        fs::current_path(folder);
        fs::create_directories("data/DataBase");
        fs::copy_file(tltest::SampleDatabasePath(), "data/DataBase/TL_DATA_BASE.db");
    }

    static std::string BlueprintPath(const char* name) { return std::string("XMLData\\blueprints\\") + name + ".xml"; }

    // The default id of -1 stands for no id: such an entity gets no "id:" tag and no table row.
    // The cast gives null when the created object is no GameEntity, so callers assert the result
    // first.
    static GameEntity* Create(const char* key, const char* blueprint, int id = -1) {
        return dynamic_cast<GameEntity*>(GameManager::GetInstance()->CreateEntityDeferred(
            key, nullptr, BlueprintPath(blueprint).c_str(), id, VisVector_cl(0, 0, 0), VisVector_cl(0, 0, 0)));
    }

    // Class names in the order of the calls, with one entry for each call; a component set up
    // twice would appear twice.
    static std::vector<std::string> SetupClasses() {
        std::vector<std::string> classes;
        for (const SetupCall& setup : Setups())
            classes.push_back(setup.m_class);
        return classes;
    }

    // Class names in the order of the entity's own list, which also holds components that were
    // never set up from a blueprint.
    static std::vector<std::string> ComponentClasses(const GameEntity& entity) {
        std::vector<std::string> classes;
        for (int i = 0; i < entity.Components().Count(); ++i)
            classes.push_back(GetTypeName(entity.Components().GetAt(i)));
        return classes;
    }

    // Null when the entity has no script instance, which is also the answer once the script plugin
    // is unloaded.
    static VScriptInstance* ScriptOf(GameEntity* entity) {
        return VScriptResourceManager::GlobalManager().GetScriptInstance(entity);
    }

    fs::path m_previousFolder;
};

// ---- components and tags ----

TEST_F(GameManagerSetupTest, ComponentsAreSetUpInClassNameOrderAndNamedAfterTheBlueprint) {
    GameEntity* entity = Create("player", "Setup", 3);
    ASSERT_NE(entity, nullptr);
    EXPECT_THAT(SetupClasses(), ElementsAre("AComp", "ZComp"));
    for (const SetupCall& setup : Setups())
        EXPECT_EQ(setup.m_name, BlueprintPath("Setup"));
    // Index 0 is the AComp call; its node carries just its own attribute, not those of the parent
    // or of ZComp.
    EXPECT_EQ(Setups()[0].m_attributes, (Attributes{{"value", "a"}}));
    // The script component stands last, after the components named by the blueprint.
    EXPECT_THAT(ComponentClasses(*entity), ElementsAre("AComp", "ZComp", "VScriptComponent"));
    // The tag "id:3" comes from the id given to Create; "a" and "b" come from the blueprint.
    EXPECT_EQ(entity->GetTags(), (std::set<std::string>{"a", "b", "id:3"}));
    EXPECT_EQ(PendingReports(), 0);
}

TEST_F(GameManagerSetupTest, ASecondSetUpReconfiguresAndRemovesOnlyStaleEntityComponents) {
    GameEntity* entity = Create("player", "Setup", 3);
    ASSERT_NE(entity, nullptr);
    VSmartPtr<EngineComp> engineComponent = new EngineComp();
    ASSERT_TRUE(entity->AddComponent(engineComponent));
    // Remembered to show below that both further set-ups work on this same object.
    const IVObjectComponent* aComp = entity->GetComponentOfType(AComp::GetClassTypeId());

    // Without this the two calls from Create would be counted with those of the second pass, four
    // instead of two.
    Setups().clear();
    ASSERT_TRUE(GameManager::GetInstance()->SetupEntity(entity));
    ASSERT_EQ(Setups().size(), 2u);
    EXPECT_EQ(Setups()[0].m_component, aComp);
    // Same four components as before the call: nothing is attached twice, and the engine component
    // added by hand is left alone.
    EXPECT_THAT(ComponentClasses(*entity), ElementsAre("AComp", "ZComp", "VScriptComponent", "EngineComp"));

    // A blueprint without ZComp and without tags: ZComp goes, the tags and the engine components stay.
    Setups().clear();
    // Assigning the variable is enough to run the set-up, with no call to SetupEntity; the
    // component that stays is renamed after the new blueprint.
    ASSERT_TRUE(entity->SetVariable("blueprint", BlueprintPath("NoScript").c_str()));
    EXPECT_THAT(SetupClasses(), ElementsAre("AComp"));
    EXPECT_EQ(Setups()[0].m_component, aComp);
    EXPECT_EQ(Setups()[0].m_name, BlueprintPath("NoScript"));
    EXPECT_THAT(ComponentClasses(*entity), ElementsAre("AComp", "VScriptComponent", "EngineComp"));
    EXPECT_EQ(entity->GetTags(), (std::set<std::string>{"a", "b", "id:3"}));
}

TEST_F(GameManagerSetupTest, AClassThatIsNoEntityComponentIsReportedAndSkipped) {
    GameEntity* entity = Create("odd", "NotComponent");
    ASSERT_NE(entity, nullptr);
    // The two bad entries do not end the set-up: the good classes of the same blueprint are still
    // attached and configured.
    EXPECT_THAT(SetupClasses(), ElementsAre("AComp", "ZComp"));
    EXPECT_THAT(ComponentClasses(*entity), ElementsAre("AComp", "ZComp"));
    // An unknown class and a known class of the wrong kind give the same message, and each is
    // reported once.
    EXPECT_THAT(TakeReports(), ElementsAre(HasSubstr("GameManager: there is no component 'NoSuchComponent'."),
                                           HasSubstr("GameManager: there is no component 'SetupPlainObject'.")));
}

TEST_F(GameManagerSetupTest, AMissingComponentIsReportedAsBadConfigurationWithItsCheckSite) {
    ASSERT_NE(Create("odd", "NotComponent"), nullptr);
    ProblemReporter& reporter = ProblemReporter::GetInstance();
    // Moves the pending entries into report groups, so GetGroups has to be read after it. Both
    // entries share a report type and therefore fall into a single group.
    reporter.AddEntriesToVReport(0);
    const std::vector<VReportMessage::Group> groups = reporter.GetGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].reportType, 2);
    // The site, with its number, is matched as plain text. It does not follow the position of the
    // check in the source, so a change to the reported text has to be repeated here.
    const char* site = "\r\n\r\nsrc\\game\\GameManager(331) : expression () failed in function "
                       "QL::GameManager::SetupEntity";
    EXPECT_THAT(groups[0].entries,
                ElementsAre(HasSubstr(std::string("GameManager: there is no component 'NoSuchComponent'.") + site),
                            HasSubstr(std::string("GameManager: there is no component 'SetupPlainObject'.") + site)));
}

TEST_F(GameManagerSetupTest, AMissingBlueprintIsReportedWithTheGamesCheckSite) {
    GameEntity* entity = NewEntity("lost", "XMLData\\blueprints\\Lost.xml");
    // The set-up is called directly, so that its result can be seen; on failure the entity is left
    // without components.
    EXPECT_FALSE(GameManager::GetInstance()->SetupEntity(entity));
    EXPECT_TRUE(entity->Components().Count() == 0);

    ProblemReporter::GetInstance().SaveToFile("setup");
    // Read back from the file that SaveToFile has just written, to check the text as it ends up in
    // the log.
    const std::string log = tltest::ReadTextFile(ProblemReporter::kReportFileName);
    EXPECT_THAT(log, HasSubstr("PROBLEM"));
    EXPECT_THAT(log, HasSubstr("GameManager: there is no blueprint \"XMLData\\blueprints\\Lost.xml\" for entity with "
                               "key \"lost\"\r\n"));
    EXPECT_THAT(log, HasSubstr("src\\game\\GameManager(262) : expression (pEntityBlueprint != 0) failed in function "
                               "QL::GameManager::SetupEntity\r\n"));
}

// ---- table data ----

TEST_F(GameManagerSetupTest, EachEntityGetsItsOwnRowAndTheCachedNodeStaysAsRead) {
    InstallDatabase();
    GameEntity* first = Create("first", "Table", 1);
    GameEntity* second = Create("second", "Table", 2);
    GameEntity* plain = Create("plain", "Table");
    ASSERT_TRUE(first && second && plain);
    ASSERT_EQ(Setups().size(), 3u);

    EXPECT_EQ(Setups()[0].m_attributes.at("NAME"), "Brandt");
    EXPECT_EQ(Setups()[0].m_attributes.at("LoadDataFromTable"), "player");
    EXPECT_EQ(Setups()[0].m_attributes.count("value"), 0u);
    // Twelve columns plus LoadDataFromTable make 13. The file's own "value" is no column, so it is
    // missing from a node filled from a row.
    EXPECT_EQ(Setups()[0].m_attributes.size(), 13u) << "the twelve columns and the table name";
    EXPECT_EQ(Setups()[1].m_attributes.at("NAME"), "Keller");
    // Numeric columns arrive as text too: id 2 is read as "2".
    EXPECT_EQ(Setups()[1].m_attributes.at("ID"), "2");
    // Without an id: the file's attributes, never a row.
    EXPECT_EQ(Setups()[2].m_attributes, (Attributes{{"LoadDataFromTable", "player"}, {"value", "file"}}));

    // Looked up after all three set-ups. Had a row been written into the cached node itself,
    // "value" would be gone and the entity without an id would have received a player's data.
    const Blueprint* cached = GameManager::GetInstance()->FindBlueprint(BlueprintPath("Table"));
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(AttributesOf(*cached->GetChild("AComp")),
              (Attributes{{"LoadDataFromTable", "player"}, {"value", "file"}}));
    EXPECT_EQ(PendingReports(), 0);
}

TEST_F(GameManagerSetupTest, AComponentMayKeepTheNodeOfItsRowWhileOtherEntitiesAreSetUp) {
    InstallDatabase();
    // KeepComp holds on to its node, so two entities of one blueprint need separate copies; with a
    // shared one, the second set-up would turn Brandt into Keller.
    GameEntity* first = Create("first", "KeptTable", 1);
    GameEntity* second = Create("second", "KeptTable", 2);
    GameEntity* plain = Create("plain", "KeptTable");
    ASSERT_TRUE(first && second && plain);
    // The first entity is set up again: its component moves to a new copy, the others keep theirs.
    ASSERT_TRUE(first->SetVariable("blueprint", BlueprintPath("KeptTable").c_str()));
    // Uses id 1 again after the first entity has moved to a new copy, so the same row must serve
    // two entities at once without either losing its node.
    GameEntity* third = Create("third", "KeptTable", 1);
    ASSERT_NE(third, nullptr);

    // A "-" is what Read gives for a missing attribute. Entities with an id have NAME but no
    // "value"; the plain one has it the other way round.
    const struct {
        GameEntity* entity;
        const char* name;
        const char* value;
    } cases[] = {{first, "Brandt", "-"}, {second, "Keller", "-"}, {plain, "-", "file"}, {third, "Brandt", "-"}};
    for (const auto& c : cases) {
        // Adds the entity's key to a failure message, since all four cases share the same checks.
        SCOPED_TRACE(c.entity->GetObjectKey());
        const KeepComp* component = c.entity->GetComponentOfType<KeepComp>();
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->Read("NAME"), c.name);
        EXPECT_EQ(component->Read("value"), c.value);
        EXPECT_EQ(component->Read("LoadDataFromTable"), "player");
    }
}

TEST_F(GameManagerSetupTest, ATableNameThatIsNoGameTableGivesOnlyTheTableName) {
    InstallDatabase();
    // The blueprint names sqlite_master, the schema table that every SQLite database has, so the
    // refusal cannot come from a table that does not exist.
    ASSERT_NE(Create("sneaky", "Refused", 1), nullptr);
    // The component is still set up once, with the table name as its single attribute.
    ASSERT_EQ(Setups().size(), 1u);
    EXPECT_EQ(Setups()[0].m_attributes, (Attributes{{"LoadDataFromTable", "sqlite_master"}}));
    EXPECT_THAT(TakeReports(), ElementsAre(HasSubstr("sqlite_master")));
}

// ---- scripts ----

TEST_F(GameManagerSetupTest, TheScriptIsAttachedOnceAndGetsTheEntityAtEverySetUp) {
    GameEntity* entity = Create("player", "Setup", 3);
    ASSERT_NE(entity, nullptr);
    // A record is the entity's key and the number the script passes. The number rises with each
    // set-up of one instance, so "player:3" later proves that the script's state lived on, and
    // "other:1" that a new instance began afresh.
    EXPECT_THAT(ScriptRecords(), ElementsAre("player:1"));
    VScriptInstance* instance = ScriptOf(entity);
    ASSERT_NE(instance, nullptr);
    // The blueprint's script name has been placed below the Scripts folder.
    EXPECT_STREQ(instance->GetResource()->GetFilename(), "Scripts\\setup.lua");
    VScriptComponent* component = entity->GetComponentOfType<VScriptComponent>();
    ASSERT_NE(component, nullptr);
    // The component on the entity and the resource manager must agree on one instance.
    EXPECT_EQ(component->GetScriptInstance(), instance);

    // The same script named in another case and with another separator keeps the instance and its state.
    ASSERT_TRUE(entity->SetVariable("blueprint", BlueprintPath("CaseScript").c_str()));
    EXPECT_EQ(ScriptOf(entity), instance);
    // Without "script" the instance stays and OnSetup runs again.
    ASSERT_TRUE(entity->SetVariable("blueprint", BlueprintPath("NoScript").c_str()));
    EXPECT_EQ(ScriptOf(entity), instance);
    EXPECT_THAT(ScriptRecords(), ElementsAre("player:1", "player:2", "player:3"));

    // Another entity of the blueprint gets an instance of its own.
    GameEntity* other = Create("other", "Setup");
    ASSERT_NE(other, nullptr);
    // Both entities run the same script file, but the state must not be shared between them.
    EXPECT_NE(ScriptOf(other), instance);
    EXPECT_THAT(ScriptRecords(), ElementsAre("player:1", "player:2", "player:3", "other:1"));
}

TEST_F(GameManagerSetupTest, AScriptThatCannotBeLoadedGivesNoInstance) {
    // Each round starts from an entity with a working script, so the null afterwards proves that
    // the old instance was taken away, not merely that none was made.
    for (const char* blueprint : {"Escape", "MissingScript", "BrokenScript"}) {
        SCOPED_TRACE(blueprint);
        GameEntity* entity = Create(blueprint, "Setup");
        ASSERT_NE(entity, nullptr);
        ASSERT_NE(ScriptOf(entity), nullptr);
        // Create has already left a record; it is removed so that the list shows calls from the
        // failed script alone.
        ScriptRecords().clear();
        ASSERT_TRUE(entity->SetVariable("blueprint", BlueprintPath(blueprint).c_str()));
        EXPECT_EQ(ScriptOf(entity), nullptr);
        EXPECT_THAT(ScriptRecords(), IsEmpty());
    }
}

TEST_F(GameManagerSetupTest, WithoutTheScriptManagerTheSetUpGoesOn) {
    // Undoes the loading done by SetUp. The blueprint still names a script, so the set-up meets a
    // script it cannot run and has to configure the components all the same.
    Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin");
    GameEntity* entity = Create("player", "Setup", 3);
    ASSERT_NE(entity, nullptr);
    EXPECT_THAT(SetupClasses(), ElementsAre("AComp", "ZComp"));
    EXPECT_EQ(ScriptOf(entity), nullptr);
}

} // namespace
