/*
 * Tests the world manager's entity lookups, scene loading, archive format and script functions
 * against a real engine world. Entities enter its registry when they initialise or change a tag,
 * and the tests read them back by key, by tag or in creation order. The main fixture frees the
 * scene and the entities after each test, while one derived fixture builds archives by hand and
 * another loads the engine plug-in to get a Lua state. Counting entities record how often they are
 * de-initialised and destroyed, which shows that clearing the world handles each one once.
 */
#include "game/core/WorldManager.h"

#include "game/components/AnimationComponent.h"
#include "game/core/GameManager.h"
#include "game/entities/EntityRegistry.h"
#include "game/entities/GameEntity.h"
#include "game/support/ProblemReporter.h"
#include "media/sound/SoundSystem.h"
#include "media/video/VideoManager.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/engineplugin/IVScriptManager.h>

#include "framework/game/EntityTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <string>
#include <vector>

using namespace QL;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Holds the test's entity class. SetUp registers the module so that CreateEntity can find
// CountedEntity by its class name.
VModule g_worldTestModule("World Test Module", "Throwline tests", "Entities of the world manager tests");

// Counts its de-initialisations and its destruction, so a double free shows as a count of two (and under
// AddressSanitizer as a fault).
class CountedEntity : public GameEntity {
    V_DECLARE_DYNCREATE(CountedEntity)

public:
    ~CountedEntity() override { ++s_destroyed; }
    void DeInitFunction() override {
        // Asked before the base class runs, so a second call on an entity that is no longer
        // initialised does not raise the count.
        if (IsInitialised())
            ++s_deInitialised;
        GameEntity::DeInitFunction();
    }

    static int s_destroyed;
    static int s_deInitialised;
};

int CountedEntity::s_destroyed = 0;
int CountedEntity::s_deInitialised = 0;

V_IMPLEMENT_DYNCREATE(CountedEntity, GameEntity, &g_worldTestModule)

class WorldManagerTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        Vision::RegisterModule(&g_worldTestModule);
        CountedEntity::s_destroyed = 0;
        CountedEntity::s_deInitialised = 0;
        // Starts without data directories, so a test sees the assembled game data only after it
        // calls MountData.
        VisFile_cl::RemoveAllDataDirectories();
    }

    void TearDown() override {
        // Editor mode goes off first, since in the editor unloading a scene and removing entities
        // do nothing and the cleanup below would leave them behind. The module goes last, after
        // the entities of its class are gone.
        Vision::Editor.SetInEditor(false);
        Vision::LoadWorld(nullptr);
        EntityTest::TearDown();
        // The test court's ambience and video wall made them on first use.
        SoundSystem::DestroyInstance();
        VideoManager::DestroyInstance();
        VisFile_cl::RemoveAllDataDirectories();
        Vision::UnregisterModule(&g_worldTestModule);
    }

    static WorldManager* World() { return WorldManager::GetInstance(); }

    static std::vector<std::string> Keys(const std::vector<GameEntity*>& entities) {
        std::vector<std::string> keys;
        for (const GameEntity* entity : entities)
            keys.push_back(entity->GetObjectKey());
        return keys;
    }

    // Creates the entity without initialising it, so the test chooses which ones to initialise.
    // The template keeps a bare pointer to the variable string, so that string has to live until
    // CreateEntity returns.
    static CountedEntity* NewCounted(const char* key) {
        VisEntityTemplate_cl entityTemplate;
        entityTemplate.m_pszClassName = "CountedEntity";
        entityTemplate.m_pszKey = key;
        const std::string variables = "blueprint=\"" + EntityBlueprint() + "\"";
        entityTemplate.m_pszVarString = variables.c_str();
        entityTemplate.m_bCallInitFunction = false;
        return dynamic_cast<CountedEntity*>(Vision::Game.CreateEntity(entityTemplate));
    }

    // The working folder the build assembles: the committed data and the character model made from it.
    static void MountData() {
        // A failed assertion here leaves just this helper and not the test, so each caller also
        // asserts that its scene loaded.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory((std::string(TL_BINARY_DIR) + "/game/data").c_str()));
    }
};

// ---- keys ----

TEST_F(WorldManagerTest, EmptyAndDuplicateKeysAreRenamedWithAReport) {
    struct Case {
        const char* key;
        const char* registeredAs;
        bool reported;
    };
    // The entities stay registered, so each case builds on those before it. A taken key loses its
    // number and gets the lowest free one from 2: the second player3 becomes player2, the third
    // finds 2 and 3 taken and becomes player4. An empty key starts from GameEntity. Keys differ by
    // case, so Player3 is free.
    const Case cases[] = {
        {"player3", "player3", false}, {"player3", "player2", true}, {"player3", "player4", true},
        {"", "GameEntity", true},      {"", "GameEntity2", true},    {"GameEntity2", "GameEntity3", true},
        {"Player3", "Player3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " -> " + c.registeredAs);
        GameEntity* entity = CreateEntity(c.key, EntityBlueprint().c_str());
        ASSERT_NE(entity, nullptr);
        EXPECT_STREQ(entity->GetObjectKey(), c.registeredAs);
        EXPECT_EQ(World()->FindEntity(c.registeredAs), entity);
        const std::vector<std::string> reports = TakeReports();
        if (c.reported)
            EXPECT_THAT(reports, ElementsAre(HasSubstr(std::string("WorldManager: there is an entity with an empty or "
                                                                   "duplicate key \"") +
                                                       c.key +
                                                       "\". It will be renamed.\r\n\r\nsrc\\game\\WorldManager(126) : "
                                                       "expression (bValidKey) failed in function "
                                                       "QL::WorldManager::AddEntity")));
        else
            EXPECT_THAT(reports, IsEmpty());
    }
    EXPECT_EQ(World()->GetEntityRegistry()->GetCount(), 7u);
}

TEST_F(WorldManagerTest, MakeUniqueKeyFindsTheFirstFreeKeyWithoutRenaming) {
    CreateEntity("ball", EntityBlueprint().c_str());
    CreateEntity("cone2", EntityBlueprint().c_str());
    CreateEntity("GameEntity", EntityBlueprint().c_str());
    // A free key comes back unchanged even when it ends in a number, as ball7 does. For cone2,
    // which is taken, the number goes up to 3 and no further digit is appended.
    EXPECT_EQ(World()->MakeUniqueKey("ball"), "ball2");
    EXPECT_EQ(World()->MakeUniqueKey("ball7"), "ball7");
    EXPECT_EQ(World()->MakeUniqueKey("cone2"), "cone3");
    EXPECT_EQ(World()->MakeUniqueKey(""), "GameEntity2");
    EXPECT_EQ(World()->MakeUniqueKey("goal"), "goal");
    EXPECT_NE(World()->FindEntity("ball"), nullptr);
    EXPECT_EQ(PendingReports(), 0);
}

// ---- lookups ----

TEST_F(WorldManagerTest, TagLookupsFollowCreationOrder) {
    std::vector<std::string> created;
    for (int i = 0; i < 24; ++i) {
        // As 7 and 24 share no factor, this yields every number from 0 to 23 once, in the order 0,
        // 7, 14, 21, 4 and so on. A list sorted by key would therefore differ from creation order.
        const std::string key = "e" + std::to_string((i * 7) % 24);
        created.push_back(key);
        GameEntity* entity = CreateEntity(key.c_str(), EntityBlueprint().c_str());
        if (i % 2 == 0)
            entity->AddTag("Carrier");
    }
    std::vector<std::string> carriers;
    for (size_t i = 0; i < created.size(); i += 2)
        carriers.push_back(created[i]);
    // The tag was added as Carrier and is asked for in other spellings, so tag lookups ignore
    // case, unlike key lookups.
    EXPECT_EQ(Keys(World()->FindEntitiesByTag("CARRIER")), carriers);
    EXPECT_STREQ(World()->FindEntityByTag("carrier")->GetObjectKey(), "e0");
    EXPECT_EQ(Keys(World()->GetEntitiesInCreationOrder()), created);
    EXPECT_EQ(World()->FindEntityByTag("nobody"), nullptr);
    EXPECT_THAT(World()->FindEntitiesByTag("nobody"), IsEmpty());
    EXPECT_EQ(World()->FindEntity(""), nullptr);
}

// ---- scenes ----

TEST_F(WorldManagerTest, AMissingSceneIsReportedAndItsNameKept) {
    EXPECT_FALSE(World()->LoadScene("Scenes\\Nowhere.vscene"));
    EXPECT_EQ(World()->GetSceneName(), "Scenes\\Nowhere.vscene");
    ProblemReporter& reporter = ProblemReporter::GetInstance();
    reporter.AddEntriesToVReport(0);
    const std::vector<VReportMessage::Group> groups = reporter.GetGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].reportType, REPORT_MISSING_SCENE);
    EXPECT_EQ(groups[0].title, "Missing scene");
    EXPECT_EQ(groups[0].category, 2);
    ASSERT_EQ(groups[0].entries.size(), 1u);
    EXPECT_THAT(groups[0].entries[0], HasSubstr("The scene 'Scenes\\Nowhere.vscene' could not be loaded.\r\n\r\n"
                                                "src\\game\\WorldManager(41) : expression (sceneLoaded) failed in "
                                                "function QL::WorldManager::LoadScene"));
}

TEST_F(WorldManagerTest, TheTestCourtLoadsWithItsMarkersSetUp) {
    MountData();
    Vision::EngineLog.Clear();
    ASSERT_TRUE(World()->LoadScene("Scenes\\TestCourt.vscene"));
    // The light cones need the engine plug-in, which is not loaded here.
    EXPECT_THAT(Vision::EngineLog.GetLines(),
                ElementsAre("Scenes\\TestCourt.vscene(93): unknown element 'lightcone' skipped",
                            "Scenes\\TestCourt.vscene(94): unknown element 'lightcone' skipped"));
    EXPECT_EQ(PendingReports(), 0);
    EXPECT_EQ(World()->GetSceneName(), "Scenes\\TestCourt.vscene");
    EXPECT_EQ(Vision::World.GetStaticMeshInstanceCount(), 17);
    EXPECT_EQ(Vision::World.GetLightSourceCount(), 2);
    // Mesh instances are found regardless of case, and the object keeps its own spelling, as the
    // next check shows.
    ASSERT_NE(Vision::World.SearchStaticMeshInstance("CONE1"), nullptr);
    EXPECT_STREQ(Vision::World.SearchStaticMeshInstance("CONE1")->GetObjectKey(), "cone1");

    EXPECT_EQ(Keys(World()->FindEntitiesByTag("marker")),
              (std::vector<std::string>{"marker1", "marker1_top", "marker2"}));
    GameEntity* top = World()->FindEntity("marker1_top");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->IsInitialised());
    EXPECT_EQ(top->GetTags(), (std::set<std::string>{"marker", "scenery"}));
    EXPECT_EQ(top->GetParentEntity(), World()->FindEntity("marker1"));
    EXPECT_TRUE(top->GetPosition().IsEqual(VisVector_cl(500, 0, 100), 1e-3f));

    // The character: its model loaded, and the animation component its blueprint lists playing the start state.
    EXPECT_EQ(Keys(World()->GetEntitiesInCreationOrder()),
              (std::vector<std::string>{"marker1", "marker1_top", "marker2", "player"}));
    GameEntity* player = World()->FindEntity("player");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsInitialised());
    EXPECT_TRUE(player->GetTags().empty());
    ASSERT_NE(player->GetMesh(), nullptr);
    EXPECT_NE(player->GetMesh()->GetSkeleton(), nullptr);
    EXPECT_EQ(player->Components().Count(), 1);
    const AnimationComponent* animation = player->GetComponentOfType<AnimationComponent>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetName(), "XMLData\\blueprints\\characters\\player.xml");
    EXPECT_EQ(animation->GetConfigName(), "anim\\player");
    EXPECT_TRUE(animation->IsSetUp());
    ASSERT_NE(animation->GetCurrentState(), nullptr);
    EXPECT_EQ(animation->GetCurrentState()->GetName(), "locomotion");
    // The component's top mixer feeds the mesh's final pose, so the animation really drives the
    // skeleton and is not just set up.
    EXPECT_EQ(player->GetAnimConfig()->GetFinalResult()->GetSkeletalAnimInput(), animation->GetTopMixer());
}

TEST_F(WorldManagerTest, UnloadingTheSceneKeepsEntitiesMadeByCodeAndTurnsTheFogOff) {
    MountData();
    ASSERT_TRUE(World()->LoadScene("Scenes\\TestCourt.vscene"));
    GameEntity* ball = CreateEntity("ball", EntityBlueprint().c_str());
    Vision::World.SetEnableLinearDepthFog(true);

    World()->UnloadScene();
    EXPECT_FALSE(Vision::World.IsLinearDepthFogEnabled());
    EXPECT_EQ(Vision::World.GetStaticMeshInstanceCount(), 0);
    EXPECT_EQ(Vision::World.GetLightSourceCount(), 0);
    EXPECT_EQ(World()->FindEntity("marker1"), nullptr);
    // The ball was made by code after the scene loaded, and it is the one entity left. The unload
    // removes what the scene brought and not all entities.
    EXPECT_EQ(Keys(World()->GetEntitiesInCreationOrder()), std::vector<std::string>{"ball"});
    EXPECT_EQ(World()->FindEntity("ball"), ball);
}

TEST_F(WorldManagerTest, InsideTheEditorScenesAndEntitiesAreLeftAlone) {
    MountData();
    ASSERT_TRUE(World()->LoadScene("Scenes\\TestCourt.vscene"));
    Vision::World.SetEnableLinearDepthFog(true);
    Vision::Editor.SetInEditor(true);

    // The refused load leaves the old name and files no report, unlike a missing scene outside the
    // editor, whose name is kept and which is reported.
    EXPECT_FALSE(World()->LoadScene("Scenes\\Other.vscene"));
    EXPECT_EQ(World()->GetSceneName(), "Scenes\\TestCourt.vscene");
    World()->UnloadScene();
    World()->RemoveAllEntities();
    Vision::Game.FreeRemovedEntities();
    EXPECT_TRUE(Vision::World.IsLinearDepthFogEnabled());
    EXPECT_EQ(Vision::World.GetStaticMeshInstanceCount(), 17);
    EXPECT_EQ(Keys(World()->GetEntitiesInCreationOrder()),
              (std::vector<std::string>{"marker1", "marker1_top", "marker2", "player"}));
    EXPECT_EQ(World()->GetEntityRegistry()->GetCount(), 4u);
    EXPECT_EQ(PendingReports(), 0);
}

TEST_F(WorldManagerTest, ClearingTheWorldFreesEveryEntityOnce) {
    CountedEntity* initialised = NewCounted("initialised");
    initialised->InitFunction();
    CountedEntity* queued = NewCounted("queued");
    queued->InitFunction();
    // Queues an entity that the clearing will meet again, which is the case where it could be
    // freed twice. It is still registered at this point.
    Vision::Game.RemoveEntity(queued);
    // Indexed by a tag change alone: it never initialised, so it never leaves the registry by itself.
    CountedEntity* indexedOnly = NewCounted("indexed");
    indexedOnly->AddTag("loose");
    ASSERT_EQ(World()->GetEntityRegistry()->GetCount(), 3u);

    GameManager::GetInstance()->ClearWorld();
    EXPECT_EQ(World()->GetEntityRegistry()->GetCount(), 0u);
    EXPECT_EQ(Vision::Game.GetEntityCount(), 0);
    // A second pass must find nothing left to free. Two de-initialisations are expected, since the
    // third entity never initialised, but three destructions.
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(CountedEntity::s_deInitialised, 2);
    EXPECT_EQ(CountedEntity::s_destroyed, 3);
}

TEST_F(WorldManagerTest, ARegisteredEntityIsFoundUnderItsNewKeyOnly) {
    GameEntity* entity = CreateEntity("old", EntityBlueprint().c_str());
    GameEntity* other = CreateEntity("other", EntityBlueprint().c_str());
    entity->AddTag("team");
    ASSERT_EQ(World()->FindEntity("old"), entity);

    // Renaming moves the entity within the registry: the old key finds nothing, the tag still
    // finds the entity and the count stays at 2, so no second record is added.
    entity->SetObjectKey("new");
    EXPECT_EQ(World()->FindEntity("new"), entity);
    EXPECT_EQ(World()->FindEntity("old"), nullptr);
    EXPECT_EQ(World()->FindEntitiesByTag("team"), std::vector<GameEntity*>{entity});
    EXPECT_EQ(World()->GetEntityRegistry()->GetCount(), 2u);
    EXPECT_EQ(World()->FindEntity("other"), other);

    // One that was never registered stays out of the registry.
    GameEntity* loose = NewEntity("loose", EntityBlueprint().c_str());
    loose->SetObjectKey("renamed");
    EXPECT_EQ(World()->FindEntity("renamed"), nullptr);
    EXPECT_FALSE(World()->GetEntityRegistry()->Contains(loose));
}

TEST_F(WorldManagerTest, LateTagChangesAndDeInitialisationDoNotCreateTheManagerAgain) {
    GameEntity* entity = CreateEntity("late", EntityBlueprint().c_str());
    ASSERT_TRUE(WorldManager::HasInstance());
    // The entity outlives the manager here. The calls below would concern the registry if there
    // were one, and they have to look for a manager without creating it, which GetInstance would
    // do.
    WorldManager::DestroyInstance();

    entity->AddTag("after");
    entity->RemoveTag("after");
    entity->SetTags({"x"});
    entity->ClearTags();
    entity->SetObjectKey("renamed");
    entity->DeInitFunction();
    EXPECT_FALSE(WorldManager::HasInstance());
}

// ---- archive ----

class WorldManagerArchiveTest : public WorldManagerTest {
protected:
    // Builds an archive by hand. The count is written as given while the number of null references
    // is separate, so the two can disagree.
    static std::vector<uint8_t> Section(int32_t version, int32_t count, int references) {
        std::vector<uint8_t> bytes;
        VArchive ar("forged", bytes);
        ar << version << count;
        for (int i = 0; i < references; ++i)
            ar << static_cast<VTypedObject*>(nullptr);
        ar << VArchive::kEndMarker;
        ar.Close();
        return bytes;
    }
};

TEST_F(WorldManagerArchiveTest, TheEntitiesRoundTripAndRegisterThroughTheirInitialisation) {
    CreateEntity("b", EntityBlueprint().c_str());
    CreateEntity("a", EntityBlueprint().c_str());
    std::vector<uint8_t> bytes;
    {
        VArchive ar("save", bytes);
        WriteWorldManager(ar);
        ar.Close();
    }
    // Frees the originals, so the loaded entities get their keys back. Otherwise b and a would be
    // taken and the copies renamed with a report.
    World()->RemoveAllEntities();
    Vision::Game.FreeRemovedEntities();

    VArchive ar("load", bytes.data(), bytes.size());
    ASSERT_TRUE(ReadWorldManager(ar)) << ar.GetErrorText();
    // Reading creates the entities but does not register them. Closing the archive initialises
    // them, and that puts them in the registry, in the saved order b, a and not sorted by key.
    EXPECT_EQ(World()->GetEntityRegistry()->GetCount(), 0u);
    ar.Close();
    EXPECT_EQ(Keys(World()->GetEntitiesInCreationOrder()), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(PendingReports(), 0);
}

TEST_F(WorldManagerArchiveTest, ADamagedCountFailsTheReadCleanly) {
    struct Case {
        int32_t count;
        int references;
    };
    // A negative count, one far larger than the data, and one that claims three references where
    // there is one. Each must put the archive into its error state and register nothing.
    for (const Case& c : {Case{-1, 0}, Case{0x7fffffff, 1}, Case{3, 1}}) {
        SCOPED_TRACE(c.count);
        const std::vector<uint8_t> bytes = Section(2, c.count, c.references);
        VArchive ar("load", bytes.data(), bytes.size());
        EXPECT_FALSE(ReadWorldManager(ar));
        EXPECT_TRUE(ar.IsError());
        EXPECT_EQ(World()->GetEntityRegistry()->GetCount(), 0u);
        ProblemReporter::GetInstance().ResetAll();
    }
}

TEST_F(WorldManagerArchiveTest, AVersionOneListIsReadAndDropped) {
    std::vector<uint8_t> bytes;
    {
        VArchive ar("old", bytes);
        ar << int32_t(1) << uint32_t(2);
        ar << static_cast<VTypedObject*>(nullptr) << static_cast<VTypedObject*>(nullptr);
        // The number behind the marker shows that the old list is read to its exact end: stopping
        // too early or too late would not give 77.
        ar << VArchive::kEndMarker << int32_t(77);
        ar.Close();
    }
    VArchive ar("load", bytes.data(), bytes.size());
    EXPECT_TRUE(ReadWorldManager(ar));
    int32_t next = 0;
    ar >> next;
    EXPECT_EQ(next, 77);
}

// ---- scripts ----

class WorldManagerScriptTest : public WorldManagerTest {
protected:
    void SetUp() override {
        WorldManagerTest::SetUp();
        // The plug-in has to be loaded before the script manager's Lua state is fetched. The state
        // is borrowed and is not closed by the test.
        ASSERT_TRUE(Vision::GetPlugins().LoadEnginePlugin("VisionEnginePlugin"));
        m_L = Vision::GetScriptManager()->GetMasterState();
        WorldManager::RegisterScriptFunctions(m_L);
    }
    void TearDown() override {
        // The reverse of SetUp: the world and its entities go while the plug-in is still loaded.
        WorldManagerTest::TearDown();
        Vision::GetPlugins().UnloadEnginePlugin("VisionEnginePlugin");
    }

    // The error message, or "" when the chunk ran.
    std::string Run(const char* code) {
        // A chunk that fails to compile is not called. Either failure leaves its message on the
        // Lua stack, and it is copied before the pop, because the pointer from lua_tostring is not
        // guaranteed to stay valid afterwards.
        if (luaL_loadstring(m_L, code) != 0 || lua_pcall(m_L, 0, 0, 0) != 0) {
            const std::string message = lua_tostring(m_L, -1);
            lua_pop(m_L, 1);
            return message;
        }
        return "";
    }

    lua_State* m_L = nullptr;
};

TEST_F(WorldManagerScriptTest, ScriptsFindEntitiesByKeyAndByTag) {
    // Created in the order c, a, b, so the script's checks on list positions fail if the table is
    // sorted by key. Lua lists count from 1, so list[1] is c.
    for (const char* key : {"c", "a", "b"})
        CreateEntity(key, EntityBlueprint().c_str())->AddTag("t");
    CreateEntity("untagged", EntityBlueprint().c_str());
    EXPECT_EQ(Run("local W = WorldManager\n"
                  "local list = W.GetGameEntitiesByTag('T')\n"
                  "assert(#list == 3, 'count ' .. #list)\n"
                  "assert(list[1] == W.GetGameEntity('c') and list[2] == W.GetGameEntity('a') and\n"
                  "       list[3] == W.GetGameEntity('b'), 'order')\n"
                  "assert(W.GetGameEntity('nobody') == nil, 'unknown key')\n"
                  "assert(next(W.GetGameEntitiesByTag('none')) == nil, 'empty table')\n"),
              "");
}

TEST_F(WorldManagerScriptTest, ANonStringKeyRaisesTheArgumentError) {
    // A number is refused although Lua itself would turn it into a string. The message begins with
    // the code because luaL_loadstring names a chunk after its source.
    EXPECT_EQ(Run("WorldManager.GetGameEntity(5)"),
              "[string \"WorldManager.GetGameEntity(5)\"]:1: bad argument #2 to 'GetGameEntity' (Expected const "
              "char*)");
    EXPECT_THAT(Run("WorldManager.GetGameEntitiesByTag()"),
                HasSubstr("bad argument #2 to 'GetGameEntitiesByTag' (Expected const char*)"));
}

} // namespace
