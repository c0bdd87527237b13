/*
 * Checks the statistic manager's two stores through its public calls and the global signals. Named
 * values sit under keys such as "Score Home" and are rebuilt by a game start, while the side
 * tables are rebuilt by a collection pass that sums player attributes and watcher counters by team
 * text. The tests set up players and profile points, run a collection or fire a signal, then read
 * tables, profile and entities back. The order inside a collection matters and is pinned here:
 * credits signal, rebuilding of the sides, zeroing of attributes. The last tests cover the
 * experience milestone, which a collection run with its second flag also checks.
 */
#include "Game/States/TL_StatisticManager.h"

#include "game/States/ProgressTestSupport.h"

#include "game/signals/Signals.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace QL;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Table = TL_StatisticManager::StatisticTable;

namespace {

class TL_StatisticManagerTest : public progresstest::ProgressTest {
protected:
    static Table Side(int side) {
        // The made-up entry shows that GetSideStatistics replaces the caller's table. If it merely
        // added to it, "stale" would survive and each IsEmpty or ElementsAre check built on this
        // helper would fail.
        Table table = {{"stale", 1.f}};
        EXPECT_TRUE(Statistics().GetSideStatistics(side, table));
        return table;
    }
};

// ---- named statistics ----

TEST_F(TL_StatisticManagerTest, GameStartCreatesTheScoreAndGoalShotStatistics) {
    // This key is not among the six a game start creates, so its absence afterwards shows that the
    // whole table is cleared and not just topped up with zero scores.
    Statistics().AddStatistic("Throws Home", 4.f);
    Statistics().OnGameStarted();
    for (const char* name : {"Score Home", "Score Guest", "Goal shots kept Home", "Goal shots kept Guest",
                             "Goal shots made Home", "Goal shots made Guest"}) {
        // Starting from -1 tells a stored zero apart from an output that was not written at all.
        float value = -1.f;
        EXPECT_TRUE(Statistics().GetStatistic(name, value)) << name;
        EXPECT_EQ(value, 0.f) << name;
    }
    float value = -1.f;
    EXPECT_FALSE(Statistics().GetStatistic("Throws Home", value));
    EXPECT_EQ(value, -1.f) << "a missing statistic leaves the output";

    // The global signal does the same.
    Statistics().AddStatistic("Throws Home", 4.f);
    FireGlobal<void>(Signals::GameStarted);
    EXPECT_FALSE(Statistics().GetStatistic("Throws Home", value));
    EXPECT_TRUE(Statistics().GetStatistic("Score Home", value));
}

TEST_F(TL_StatisticManagerTest, HearsGameStartedOnlyWhileItExists) {
    Statistics().AddStatistic("Throws Home", 4.f);
    // No Statistics() call may stand between this and the signal. The accessor makes a new
    // manager, which would hear the signal and create the scores, and the check for an empty
    // manager below would then fail.
    TL_StatisticManager::DestroyInstance();
    // A manager that stayed registered would be reached here after its destruction.
    FireGlobal<void>(Signals::GameStarted);

    float value = -1.f;
    EXPECT_FALSE(Statistics().GetStatistic("Score Home", value)) << "a new manager starts empty";
    Statistics().AddStatistic("Throws Home", 4.f);
    FireGlobal<void>(Signals::GameStarted);
    EXPECT_FALSE(Statistics().GetStatistic("Throws Home", value));
    EXPECT_TRUE(Statistics().GetStatistic("Score Home", value));
}

TEST_F(TL_StatisticManagerTest, ResultsDescribeTheTableBeforeTheChange) {
    // The two calls answer in opposite senses: SetStatistic returns true when the key was already
    // there, AddStatistic when it was not. Callers cannot swap one for the other and keep the same
    // test on the result.
    EXPECT_FALSE(Statistics().SetStatistic("Score Home", 3.f)) << "did not exist";
    EXPECT_TRUE(Statistics().SetStatistic("Score Home", 4.f)) << "existed";
    EXPECT_FALSE(Statistics().AddStatistic("Score Home", 1.5f)) << "not new";
    EXPECT_TRUE(Statistics().AddStatistic("Throws Home", 2.f)) << "new";
    float value = 0.f;
    ASSERT_TRUE(Statistics().GetStatistic("Score Home", value));
    // AddStatistic sums onto the stored value, 4 + 1.5 = 5.5, while for a missing key the amount
    // itself becomes the value, as with the 2 below.
    EXPECT_EQ(value, 5.5f);
    ASSERT_TRUE(Statistics().GetStatistic("Throws Home", value));
    EXPECT_EQ(value, 2.f);
}

TEST_F(TL_StatisticManagerTest, PlayerStatisticsAreKeyedByTheTeamName) {
    // The key is the statistic's name, a space and the team name, so "Score" for this player is
    // the same entry as "Score Home". The side number, 3 for the second player, plays no part in
    // the key.
    GameEntity* home = CreatePlayer("home", "Home", 0);
    GameEntity* away = CreatePlayer("away", "Away", 3);
    EXPECT_EQ(Statistics().GetTeamName(home), "Home");
    EXPECT_EQ(Statistics().GetSideAttribute(away), 3);

    EXPECT_TRUE(Statistics().AddPlayerStatistic("Score", home, 1.f)) << "new key";
    EXPECT_FALSE(Statistics().AddPlayerStatistic("Score", home, 1.f));
    float value = 0.f;
    ASSERT_TRUE(Statistics().GetStatistic("Score Home", value));
    EXPECT_EQ(value, 2.f);
    ASSERT_TRUE(Statistics().GetPlayerStatistic("Score", home, value));
    EXPECT_EQ(value, 2.f);

    // For players the setter returns true when the key is new, the reverse of SetStatistic, which
    // returns true when the key existed.
    EXPECT_TRUE(Statistics().SetPlayerStatistic("Goal shots kept", away, 4.f)) << "new key";
    EXPECT_FALSE(Statistics().SetPlayerStatistic("Goal shots kept", away, 5.f));
    ASSERT_TRUE(Statistics().GetStatistic("Goal shots kept Away", value));
    EXPECT_EQ(value, 5.f);
    value = -1.f;
    // The value was stored under "Goal shots kept Away", so the home player's key is missing. The
    // read reports false and leaves the -1 in place.
    EXPECT_FALSE(Statistics().GetPlayerStatistic("Goal shots kept", home, value));
    EXPECT_EQ(value, -1.f);

    // After a game start the score exists, so the first addition is no longer new.
    Statistics().OnGameStarted();
    EXPECT_FALSE(Statistics().AddPlayerStatistic("Score", home, 1.f));
    ASSERT_TRUE(Statistics().GetStatistic("Score Home", value));
    // The earlier 2 is gone because the game start put the score back to 0, so the sum is 0 + 1.
    EXPECT_EQ(value, 1.f);
}

TEST_F(TL_StatisticManagerTest, WithoutAPlayerNothingIsKeyed) {
    float value = -1.f;
    EXPECT_FALSE(Statistics().AddPlayerStatistic("Score", nullptr, 1.f));
    EXPECT_FALSE(Statistics().SetPlayerStatistic("Score", nullptr, 1.f));
    EXPECT_FALSE(Statistics().GetPlayerStatistic("Score", nullptr, value));
    // "Score " is the key an empty team name would produce. Its absence shows that a null player
    // is turned away before anything is stored, although GetTeamName gives an empty string for
    // null.
    EXPECT_FALSE(Statistics().GetStatistic("Score ", value));
    EXPECT_EQ(Statistics().GetTeamName(nullptr), "");
    EXPECT_EQ(Statistics().GetSideAttribute(nullptr), 0);
}

TEST_F(TL_StatisticManagerTest, ScoreTextCreatesAMissingScoreAndTruncates) {
    struct Case {
        int side;
        const char* name;
        float value;
        const char* text;
    };
    // Side 1 reads the Guest score and the other numbers tried, 2 and -1 included, read Home.
    // Fractions are cut toward zero, so 3.9 gives 3 and -2.7 gives -2. NaN becomes 0, and 1.0e20,
    // which no int can hold, is held at the largest int, 2147483647.
    const Case cases[] = {
        {0, "Score Home", 3.9f, "3"},  {1, "Score Guest", 12.f, "12"}, {2, "Score Home", -2.7f, "-2"},
        {-1, "Score Home", 0.4f, "0"}, {1, "Score Guest", NAN, "0"},   {0, "Score Home", 1.0e20f, "2147483647"},
    };
    for (const Case& c : cases) {
        Statistics().SetStatistic(c.name, c.value);
        EXPECT_EQ(Statistics().GetScoreText(c.side), c.text) << c.side << " " << c.value;
    }

    // With a fresh manager neither score exists. Asking for the text of side 1 is a read that also
    // writes: it creates "Score Guest" at 0 and leaves "Score Home" missing.
    TL_StatisticManager::DestroyInstance();
    float value = -1.f;
    EXPECT_EQ(Statistics().GetScoreText(1), "0");
    EXPECT_TRUE(Statistics().GetStatistic("Score Guest", value));
    EXPECT_EQ(value, 0.f);
    EXPECT_FALSE(Statistics().GetStatistic("Score Home", value));
}

// ---- side tables ----

TEST_F(TL_StatisticManagerTest, BothSidesExistEmptyFromConstruction) {
    EXPECT_THAT(Side(1), IsEmpty());
    EXPECT_THAT(Side(0), IsEmpty());
    EXPECT_THAT(Side(7), IsEmpty()) << "any side but 1 is Home";
    EXPECT_EQ(Statistics().GetSize(), 1u) << "one handler: GameStarted";
}

TEST_F(TL_StatisticManagerTest, CollectionWithBothFlagsFiresFirstThenSumsAndZeroesTheAttributes) {
    AddActiveUser();
    GameEntity* home1 = CreatePlayer("home1", "Home", 0);
    GameEntity* home2 = CreatePlayer("home2", "Home", 0);
    GameEntity* guest = CreatePlayer("guest", "Guest", 1);
    GameEntity* away = CreatePlayer("away", "Away", 2);
    // Int and float attributes are summed by name into one float table. The bool set below must
    // not show up there, and the string "Team" decides the side without being summed.
    home1->SetIntAttributeByName("Passes", 3);
    home1->SetFloatAttributeByName("Distance", 1.5f);
    home1->SetBoolAttributeByName("Captain", true);
    home2->SetIntAttributeByName("Passes", 4);
    guest->SetFloatAttributeByName("Distance", 2.25f);
    away->SetIntAttributeByName("Passes", 9);
    home1->GetComponentOfType<TL_WatchComponent>()->SetCounter("player goals", 2.f);
    home2->GetComponentOfType<TL_WatchComponent>()->SetCounter("player goals", 1.f);
    home2->GetComponentOfType<TL_WatchComponent>()->SetCounter("keeped balls", 0.5f);
    guest->GetComponentOfType<TL_WatchComponent>()->SetCounter("out of bounds", 3.f);

    // A player without a rule watcher contributes its attributes only.
    GameEntity* bare = CreateTaggedEntity("bare", "Player");
    // The Team text alone puts this entity into Home. Its 10 passes count toward the side's total
    // although it has no counters to add.
    bare->SetStringAttributeByName("Team", "Home");
    bare->SetIntAttributeByName("Passes", 10);

    std::vector<std::string> trace;
    // Listeners to this signal work out credits from the finished game, so they must run while the
    // attributes still hold their values. At that moment the side tables are still those of the
    // previous collection, empty here.
    progresstest::GlobalHandler<void> credits(Signals::ComputeCreditsGain, [&] {
        trace.push_back("ComputeCreditsGain");
        EXPECT_EQ(home1->GetIntAttribute(AttributeId::FromName("Passes")), 3) << "before any attribute is zeroed";
        Table home;
        Statistics().GetSideStatistics(0, home);
        EXPECT_THAT(home, IsEmpty()) << "before the sides are rebuilt";
    });
    progresstest::GlobalHandler<int> events(
        Signals::MiniGameEvent, [&](int code) { trace.push_back("MiniGameEvent " + std::to_string(code)); });

    Statistics().CollectGameStatistics(true, true);
    // The absence of a MiniGameEvent is part of the check: no experience was earned in this test,
    // so the milestone is not reached.
    EXPECT_THAT(trace, ElementsAre("ComputeCreditsGain"));

    const float zero = 0.f;
    // Passes come to 3 + 4 + 10 = 17 and player goals to 2 + 1 = 3. A counter that no player
    // raised is still listed with 0, whereas an attribute appears only if some player of the side
    // carries it, which is why Guest below has no Passes.
    EXPECT_THAT(Side(0),
                ElementsAre(Pair("Distance", 1.5f), Pair("Passes", 17.f), Pair("Side", zero), Pair("inside zone", zero),
                            Pair("keeped balls", 0.5f), Pair("out of bounds", zero), Pair("player goals", 3.f),
                            Pair("player goalshots", zero), Pair("throw off target", zero)));
    EXPECT_THAT(Side(1), ElementsAre(Pair("Distance", 2.25f), Pair("Side", 1.f), Pair("inside zone", zero),
                                     Pair("keeped balls", zero), Pair("out of bounds", 3.f), Pair("player goals", zero),
                                     Pair("player goalshots", zero), Pair("throw off target", zero)));

    // Side is an int attribute like the others, so the reset zeroes it too, and the guest and away
    // players read 0 afterwards. Grouping goes by the Team text, so later collections still find
    // the right side.
    for (GameEntity* player : {home1, home2, guest, away, bare}) {
        EXPECT_EQ(player->GetIntAttribute(AttributeId::FromName("Passes")), 0) << player->GetObjectKey();
        EXPECT_EQ(player->GetFloatAttribute(AttributeId::FromName("Distance")), 0.f);
        EXPECT_EQ(player->GetIntAttribute(AttributeId::FromName("Side")), 0);
    }
    EXPECT_TRUE(home1->GetBoolAttribute(AttributeId::FromName("Captain"))) << "other kinds are left";
    EXPECT_EQ(Statistics().GetTeamName(away), "Away") << "strings are left";

    // The third side is there, but only Home and Guest are reachable by number; GameStarted keeps the sides.
    Statistics().OnGameStarted();
    EXPECT_THAT(Side(0), testing::Contains(Pair("Passes", 17.f)));
    // The attributes still exist with the value 0, so Passes stays in the table as a zero entry
    // instead of vanishing.
    Statistics().CollectGameStatistics(false, false);
    EXPECT_THAT(Side(0), testing::Contains(Pair("Passes", zero))) << "rebuilt from the zeroed attributes";
}

TEST_F(TL_StatisticManagerTest, AnyOtherTeamTextMakesASideOfItsOwn) {
    CreatePlayer("away1", "Away", 2)->SetIntAttributeByName("Passes", 9);
    CreatePlayer("away2", "Away", 2)->SetIntAttributeByName("Passes", 1);
    CreatePlayer("none", "", 2)->SetFloatAttributeByName("Distance", 4.f);
    CreatePlayer("lower", "home", 0)->SetIntAttributeByName("Passes", 5);
    Statistics().CollectGameStatistics(false, false);

    EXPECT_THAT(Side(0), IsEmpty());
    EXPECT_THAT(Side(1), IsEmpty());
    const TL_StatisticManager::SideTable& sides = Statistics().GetSides();
    // The sides come in byte order: the empty name first, then the capitals, then "home", which is
    // a different side from "Home" because case counts. Guest and Home are listed even without
    // players.
    EXPECT_THAT(sides, ElementsAre(Pair("", testing::_), Pair("Away", testing::_), Pair("Guest", IsEmpty()),
                                   Pair("Home", IsEmpty()), Pair("home", testing::_)));
    EXPECT_THAT(sides.at("Away"), testing::Contains(Pair("Passes", 10.f)));
    // The Side attribute is summed like the rest, so two players with 2 give 4. The entry is a
    // total and not the number of the side.
    EXPECT_THAT(sides.at("Away"), testing::Contains(Pair("Side", 4.f)));
    EXPECT_THAT(sides.at(""), testing::Contains(Pair("Distance", 4.f)));
    EXPECT_THAT(sides.at("home"), testing::Contains(Pair("Passes", 5.f)));

    // The next collection starts again from Home and Guest.
    for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
        entity->Free();
    Vision::Game.FreeRemovedEntities();
    // With no players left, the sides made for other team texts are dropped, not kept at zero, and
    // just the two standing ones remain.
    Statistics().CollectGameStatistics(false, false);
    EXPECT_THAT(Statistics().GetSides(), ElementsAre(Pair("Guest", IsEmpty()), Pair("Home", IsEmpty())));
}

TEST_F(TL_StatisticManagerTest, CollectionWithoutFlagsFiresNothingAndKeepsTheAttributes) {
    AddActiveUser();
    // 4900 stored plus 300 earned crosses five thousand, so the milestone would be due. That
    // nothing fires shows that the second flag, and not a lack of points, holds it back.
    SetStored("data", "experientspoints", "4900");
    ASSERT_TRUE(Profile().AddExperiencePoints(300));
    GameEntity* home = CreatePlayer("home", "Home", 0);
    home->SetIntAttributeByName("Passes", 3);
    home->SetFloatAttributeByName("Distance", 1.5f);

    int fired = 0;
    progresstest::GlobalHandler<void> credits(Signals::ComputeCreditsGain, [&] { ++fired; });
    progresstest::GlobalHandler<int> events(Signals::MiniGameEvent, [&](int) { ++fired; });
    Statistics().CollectGameStatistics(false, false);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Profile().GetGameCredits(), 0) << "no milestone";
    EXPECT_EQ(home->GetIntAttribute(AttributeId::FromName("Passes")), 3);
    EXPECT_EQ(home->GetFloatAttribute(AttributeId::FromName("Distance")), 1.5f);
    EXPECT_THAT(Side(0), testing::Contains(Pair("Passes", 3.f)));

    // The reset flag alone zeroes without firing.
    Statistics().CollectGameStatistics(true, false);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(home->GetIntAttribute(AttributeId::FromName("Passes")), 0);
}

// ---- the five-thousand-points milestone ----

TEST_F(TL_StatisticManagerTest, TheMilestoneRewardsTheGameThatReachesFiveThousandPoints) {
    struct Case {
        int32_t stored;
        int32_t earned;
        bool fires;
    };
    // The reward needs stored points below 5000 and stored plus earned at 5000 or more. 4900 + 100
    // = 5000 qualifies and 4900 + 99 = 4999 does not. 5000 + 50 does not either, because the mark
    // was already reached before this game.
    const Case cases[] = {
        {4900, 300, true}, {4900, 100, true},  {4999, 1, true},    {0, 6000, true},
        {4900, 99, false}, {5200, 300, false}, {5200, 100, false}, {5000, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.earned));
        // Credits and achievement state live on in these two objects, so each case needs new ones.
        // Without this, the first rewarded case would block or falsify those after it.
        ProfileStore::DestroyInstance();
        TL_ProfileManager::DestroyInstance();
        AddActiveUser();
        SetStored("data", "experientspoints", std::to_string(c.stored));
        ASSERT_TRUE(Profile().AddExperiencePoints(c.earned));

        std::vector<int> events;
        progresstest::GlobalHandler<int> handler(Signals::MiniGameEvent, [&](int code) {
            events.push_back(code);
            EXPECT_EQ(Profile().GetGameCredits(), 0) << "the event comes before the credits";
        });
        Statistics().CollectGameStatistics(true, true);
        EXPECT_EQ(events, c.fires ? std::vector<int>{16} : std::vector<int>{});
        EXPECT_EQ(Profile().GetGameCredits(), c.fires ? 400 : 0);
        EXPECT_EQ(Profile().GetGeneralAchievementState(6), c.fires ? 1 : 0);
        EXPECT_EQ(Stored("data", "experientspoints"), std::to_string(c.stored)) << "nothing committed here";
    }
}

TEST_F(TL_StatisticManagerTest, TheMilestoneIsRewardedOnce) {
    AddActiveUser();
    SetStored("data", "experientspoints", "4900");
    ASSERT_TRUE(Profile().AddExperiencePoints(300));
    int events = 0;
    progresstest::GlobalHandler<int> handler(Signals::MiniGameEvent, [&](int) { ++events; });
    Statistics().CheckExperienceMilestone();
    EXPECT_EQ(events, 1);

    // Another game that would qualify (the stored points were never committed) gets nothing.
    SetTime(kSecondStamp);
    Profile().OnGameStarted();
    // Stored points are still 4900, so the sum of 5200 would qualify again. The achievement state,
    // which is no longer 0 after the first reward, is what differs from a first-time case.
    ASSERT_TRUE(Profile().AddExperiencePoints(300));
    Statistics().CheckExperienceMilestone();
    EXPECT_EQ(events, 1);
    // The 400 credits belonged to the previous game. A second reward would show here, since the
    // count reads 0 after the new game start.
    EXPECT_EQ(Profile().GetGameCredits(), 0);
    EXPECT_EQ(Profile().GetGeneralAchievementState(6), 2);
}

} // namespace
