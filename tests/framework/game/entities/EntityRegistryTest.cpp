/*
 * Checks the registry that finds game entities by key and by tag. Some tests use the world
 * manager's registry, which entities enter and update themselves when they are initialised or
 * their tags change. Others fill a local registry by hand, so that insertion, removal and printed
 * output can be checked in isolation. Keys are unique and case-sensitive, whereas a tag ignores
 * case and may belong to several entities. Both indexes have to stay in step when entities are
 * reindexed, removed or freed.
 */
#include "game/entities/EntityRegistry.h"

#include "framework/game/EntityTestSupport.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace QL;
using testing::UnorderedElementsAre;

namespace {

class EntityRegistryTest : public gametest::EntityTest {
protected:
    // The game creates the world manager before any entity; tag changes do not create it.
    void SetUp() override {
        gametest::EntityTest::SetUp();
        // Called only for its side effect of creating the instance. Without it, tests that set
        // tags before calling World() would have no registry for their entities to enter.
        WorldManager::GetInstance();
    }

    static EntityRegistry& World() { return *WorldManager::GetInstance()->GetEntityRegistry(); }

    // How a pointer is printed depends on the standard library, so expected texts are built with
    // the stream operator instead of a fixed format.
    static std::string Address(const void* pointer) {
        std::ostringstream text;
        text << pointer;
        return text.str();
    }
};

TEST_F(EntityRegistryTest, KeysAreCaseSensitiveWhileTagsAreNot) {
    GameEntity* upper = NewEntity("Ball");
    GameEntity* lower = NewEntity("ball");
    // These entities were never initialised; the tag change alone enters them in the world's
    // registry, under both key and tag.
    upper->SetTags({"Ball"});
    lower->SetTags({"ball"});

    EXPECT_EQ(World().GetCount(), 2u);
    EXPECT_EQ(World().FindByKey("Ball"), upper);
    EXPECT_EQ(World().FindByKey("ball"), lower);
    EXPECT_EQ(World().FindByKey("BALL"), nullptr);
    // Both tags fold to the same entry, so either spelling finds both entities, while the keys
    // above stay distinct.
    EXPECT_THAT(World().FindByTag("ball"), UnorderedElementsAre(upper, lower));
    EXPECT_THAT(World().FindByTag("BALL"), UnorderedElementsAre(upper, lower));
    EXPECT_THAT(World().GetAll(), UnorderedElementsAre(upper, lower));
}

TEST_F(EntityRegistryTest, TagChangesReindexTheEntity) {
    GameEntity* player = CreateEntity("player1");
    player->AddTag("Player");
    player->AddTag("HasBall");
    EXPECT_THAT(World().FindByTag("PLAYER"), UnorderedElementsAre(player));
    EXPECT_THAT(World().FindByTag("hasball"), UnorderedElementsAre(player));

    // Removal ignores case too, and it must drop only this one tag entry: the key and the other
    // tag are checked right after.
    player->RemoveTag("HASBALL");
    EXPECT_TRUE(World().FindByTag("hasball").empty());
    EXPECT_EQ(World().FindByKey("player1"), player);
    EXPECT_THAT(World().FindByTag("player"), UnorderedElementsAre(player));

    // An entity that loses its last tag stays registered by key.
    player->ClearTags();
    EXPECT_TRUE(World().FindByTag("player").empty());
    EXPECT_TRUE(World().Contains(player));
}

TEST_F(EntityRegistryTest, EmptyAndUnknownLookupsFindNothing) {
    // One entity is registered so that the empty results come from the lookups and not from an
    // empty registry.
    CreateEntity("keeper");
    EXPECT_EQ(World().FindByKey(""), nullptr);
    EXPECT_EQ(World().FindByKey("nobody"), nullptr);
    EXPECT_TRUE(World().FindByTag("nothing").empty());
}

TEST_F(EntityRegistryTest, ARefusedInsertionPrintsBothEntitiesAndKeepsTheFirst) {
    EntityRegistry registry;
    GameEntity* first = NewEntity("player");
    GameEntity* second = NewEntity("player");
    second->SetTags({"Second"});
    registry.Insert(first);

    // Capturing starts after the first insertion, so the text holds the message of the refused one
    // alone.
    testing::internal::CaptureStdout();
    registry.Insert(second);
    const std::string output = testing::internal::GetCapturedStdout();

    // The padding after "insertion of entity" makes both prefixes 26 characters long, so the two
    // addresses line up.
    EXPECT_EQ(output, "insertion of entity       " + Address(second) + " with key 'player'\n" +
                          "failed, because of entity " + Address(first) + " with key 'player'!\n");
    // The comparison above would accept whatever form Address() prints; this one also pins it to
    // 0x followed by lower-case hex digits.
    EXPECT_THAT(output, testing::MatchesRegex("insertion of entity       0x[0-9a-f]+ with key 'player'\n"
                                              "failed, because of entity 0x[0-9a-f]+ with key 'player'!\n"));
    EXPECT_EQ(registry.FindByKey("player"), first);
    EXPECT_EQ(registry.GetCount(), 1u);
    // Contains and GetCount follow the key index, so a refused entity is not contained even though
    // the tag lookup below returns it. Code that walks tag results must not assume that each
    // entity is also found by its key.
    EXPECT_FALSE(registry.Contains(second));
    // The tags go in all the same.
    EXPECT_THAT(registry.FindByTag("second"), UnorderedElementsAre(second));
}

TEST_F(EntityRegistryTest, ASecondInsertionOfOneEntityIsRefused) {
    EntityRegistry registry;
    GameEntity* entity = NewEntity("ball");
    registry.Insert(entity);
    testing::internal::CaptureStdout();
    // Insert does not skip an entity that is already present: the entity collides with its own
    // key, and the message names the same address twice.
    registry.Insert(entity);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "insertion of entity       " + Address(entity) +
                                                          " with key 'ball'\nfailed, because of entity " +
                                                          Address(entity) + " with key 'ball'!\n");
    EXPECT_EQ(registry.GetCount(), 1u);
}

TEST_F(EntityRegistryTest, RemoveAndReindex) {
    EntityRegistry registry;
    GameEntity* entity = NewEntity("ball");
    GameEntity* other = NewEntity("goal");
    // Removing an entity that was never registered has no effect.
    registry.Remove(other);
    EXPECT_EQ(registry.GetCount(), 0u);

    // Reindex also registers an entity that was not registered.
    registry.Reindex(entity);
    EXPECT_TRUE(registry.Contains(entity));
    registry.Insert(other);
    registry.Remove(entity);
    EXPECT_FALSE(registry.Contains(entity));
    EXPECT_EQ(registry.FindByKey("ball"), nullptr);
    EXPECT_EQ(registry.FindByKey("goal"), other);
}

TEST_F(EntityRegistryTest, KeysAndEntitiesConvertInListOrder) {
    EntityRegistry registry;
    GameEntity* ball = NewEntity("ball");
    GameEntity* goal = NewEntity("goal");
    registry.Insert(ball);
    registry.Insert(goal);
    // The result follows the order of the argument, not of insertion: ball went in first, but goal
    // is asked for first.
    EXPECT_EQ(registry.GetKeys({goal, ball}), (std::vector<std::string>{"goal", "ball"}));
    // Each requested key gets its own slot, with null for an unknown or empty key, so results can
    // be matched to keys by position.
    EXPECT_EQ(registry.FindByKeys({"goal", "nobody", "ball", ""}),
              (std::vector<GameEntity*>{goal, nullptr, ball, nullptr}));
}

TEST_F(EntityRegistryTest, DumpListsEntitiesThenSortedTags) {
    EntityRegistry registry;
    GameEntity* entity = NewEntity("ball");
    entity->SetTags({"Zeta", "alpha"});
    registry.Insert(entity);

    testing::internal::CaptureStdout();
    registry.Dump();
    const std::string a = Address(entity);
    // Tags are printed in lower case and sorted, so "Zeta" and "alpha" come out as 'alpha', then
    // 'zeta'. Every entity of a tag follows on its own line after a tab.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "==================== dumping all entities =========================\n"
              "GameEntity " +
                  a +
                  " with key ball\n"
                  "==================== dumping all entities by tag =========================\n"
                  "'alpha':\n\t" +
                  a + "\n'zeta':\n\t" + a + "\n");
}

TEST_F(EntityRegistryTest, DumpOfTwoEntitiesSharingATag) {
    EntityRegistry registry;
    GameEntity* first = NewEntity("a");
    GameEntity* second = NewEntity("b");
    first->SetTags({"team"});
    second->SetTags({"team"});
    registry.Insert(first);
    registry.Insert(second);

    testing::internal::CaptureStdout();
    registry.Dump();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("GameEntity " + Address(first) + " with key a\n"), std::string::npos);
    EXPECT_NE(output.find("GameEntity " + Address(second) + " with key b\n"), std::string::npos);
    const size_t tag = output.find("'team':\n");
    ASSERT_NE(tag, std::string::npos);
    // The heading 'team': with its line end is 8 characters long, so this skips to the first
    // entry. It is the only tag, so nothing else may follow the two entries.
    const std::string entries = output.substr(tag + 8);
    // The order of entities that share a tag is not fixed, so both orders pass.
    EXPECT_TRUE(entries == "\t" + Address(first) + "\n\t" + Address(second) + "\n" ||
                entries == "\t" + Address(second) + "\n\t" + Address(first) + "\n")
        << entries;
}

TEST_F(EntityRegistryTest, FreeAllOnAnEmptyRegistryDoesNothing) {
    EntityRegistry registry;
    registry.FreeAll();
    EXPECT_EQ(registry.GetCount(), 0u);
}

TEST_F(EntityRegistryTest, FreeAllFreesEveryEntityEvenOneNeverInitialised) {
    GameEntity* initialised = CreateEntity("player");
    GameEntity* tagged = NewEntity("prop");
    // Entered by the tag change alone: its DeInitFunction does nothing, so it does not leave on its own.
    tagged->AddTag("Prop");
    ASSERT_EQ(World().GetCount(), 2u);

    // FreeAll has to clear the key and the tag index itself, since the second entity would
    // otherwise stay listed after being freed.
    World().FreeAll();
    EXPECT_EQ(World().GetCount(), 0u);
    EXPECT_TRUE(World().FindByTag("prop").empty());
    // A freed entity remains readable until the engine removes it, so its state can still be asked
    // for here.
    EXPECT_TRUE(initialised->IsFreed());
    EXPECT_TRUE(tagged->IsFreed());
    EXPECT_FALSE(initialised->IsInitialised());
}

TEST_F(EntityRegistryTest, AnEntityDestroyedWhileRegisteredLeavesTheRegistry) {
    GameEntity* tagged = NewEntity("prop");
    tagged->AddTag("Prop");
    tagged->Free();
    // Free only marks the entity; this call destroys it. By then it must have left both indexes,
    // or the registry would keep a dangling pointer.
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(World().GetCount(), 0u);
    EXPECT_TRUE(World().FindByTag("prop").empty());
}

} // namespace
