/*
 * Runs the GameManager and WorldManager singletons against real blueprint files and entities. The
 * blueprint tests change the file on disk between lookups and compare pointers, so a cached object
 * can be told from a fresh read. Entity setup is judged by its return value together with what
 * reaches the shared ProblemReporter, and the registry is followed through the destruction of its
 * manager.
 */
#include "game/GameManager.h"

#include "game/Blueprint.h"
#include "game/EntityRegistry.h"

#include "EntityTestSupport.h"

#include <gtest/gtest.h>

using namespace QL;

namespace {

class GameManagerTest : public gametest::EntityTest {};

TEST_F(GameManagerTest, BlueprintsAreLoadedOnceAndCached) {
    const std::string path = tltest::MakeTempDir("blueprints") + "/Ball.xml";
    tltest::WriteTextFile(path, "<Ball tags=\"Ball\"/>");
    GameManager* manager = GameManager::GetInstance();

    Blueprint* first = manager->FindBlueprint(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Ball");
    tltest::WriteTextFile(path, "<Goal tags=\"Goal\"/>");
    // The file already says Goal, so the same pointer with the name Ball shows that the second
    // lookup did not read it again.
    EXPECT_EQ(manager->FindBlueprint(path), first);
    EXPECT_EQ(first->GetName(), "Ball");

    // Reloading reads the file again into the same cached blueprint.
    EXPECT_EQ(manager->GetBlueprint(path, true), first);
    EXPECT_EQ(first->GetName(), "Goal");
}

TEST_F(GameManagerTest, AFailedLoadIsNotCached) {
    const std::string path = tltest::MakeTempDir("blueprints") + "/Late.xml";
    GameManager* manager = GameManager::GetInstance();
    EXPECT_EQ(manager->FindBlueprint(path), nullptr);
    // The file appears only after a lookup has failed. Had that null been remembered for the path,
    // the next lookup would return it again.
    tltest::WriteTextFile(path, "<Late/>");
    Blueprint* loaded = manager->FindBlueprint(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "Late");
}

TEST_F(GameManagerTest, SetupEntityNeedsTheBlueprint) {
    GameEntity* entity = NewEntity("keeper", EntityBlueprint().c_str());
    GameEntity* orphan = NewEntity("", "nowhere.xml");
    EXPECT_TRUE(GameManager::GetInstance()->SetupEntity(entity));
    // Checked before the failing calls, so the entry counted further down cannot come from the
    // successful setup.
    EXPECT_EQ(PendingReports(), 0);
    EXPECT_FALSE(GameManager::GetInstance()->SetupEntity(orphan));
    EXPECT_FALSE(GameManager::GetInstance()->SetupEntity(nullptr));

    QL::ProblemReporter& reporter = QL::ProblemReporter::GetInstance();
    reporter.AddEntriesToVReport(0);
    const std::vector<VReportMessage::Group> groups = reporter.GetGroups();
    // Two setups failed but one entry is expected: a null entity is refused without a report.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].reportType, REPORT_BAD_CONFIGURATION);
    ASSERT_EQ(groups[0].entries.size(), 1u);
    EXPECT_NE(groups[0].entries[0].find("GameManager: there is no blueprint \"nowhere.xml\" for entity with key \"\""),
              std::string::npos)
        << groups[0].entries[0];
}

TEST_F(GameManagerTest, TheWorldManagerOwnsTheRegistry) {
    WorldManager* world = WorldManager::GetInstance();
    ASSERT_NE(world->GetEntityRegistry(), nullptr);
    GameEntity* entity = NewEntity("ball");
    world->AddEntity(entity);
    EXPECT_EQ(world->GetEntityRegistry()->FindByKey("ball"), entity);
    world->RemoveEntity(entity);
    EXPECT_FALSE(world->GetEntityRegistry()->Contains(entity));

    // A new manager starts with an empty registry.
    world->AddEntity(entity);
    // The entity is still registered at this point, so a count of 0 afterwards can only come from
    // a new registry.
    WorldManager::DestroyInstance();
    EXPECT_EQ(WorldManager::GetInstance()->GetEntityRegistry()->GetCount(), 0u);
}

} // namespace
