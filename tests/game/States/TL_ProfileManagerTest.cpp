/*
 * Checks how the profile manager turns rounds into stored progress: credits, experience points,
 * medals, owned assets and statistic totals. The tests reach it through Profile(), which creates
 * it on demand, drive it by direct calls or global signals, and then read the text left in the
 * profile store. Manager and store are shared singletons, so a test destroys them where a case
 * needs a fresh state. Earnings stay in the manager until a commit, commits and awards write to
 * the store, and the GameEnded signal brings the store to the file.
 */
#include "Game/States/TL_ProfileManager.h"

#include "game/States/ProgressTestSupport.h"

#include "game/signals/Signals.h"
#include "settings/database/AssetRecord.h"

#include <platform/base/input/VInputDeviceManagerPC.h>

#include <gmock/gmock.h>

#include <climits>
#include <ctime>

using namespace QL;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class TL_ProfileManagerTest : public progresstest::ProgressTest {
protected:
    // Reads the ID through each pointer without a null test, so a list that still holds a null
    // entry fails here instead of passing unnoticed.
    static std::vector<int> Ids(const TL_ProfileManager::AssetList& assets) {
        std::vector<int> ids;
        for (const AssetRecord* asset : assets)
            ids.push_back(asset->ID);
        return ids;
    }
};

// ---- signals and reset ----

TEST_F(TL_ProfileManagerTest, ConnectsItsFourHandlersToTheGlobalSignalsUntilDestroyed) {
    AddActiveUser();
    EXPECT_EQ(Profile().GetSize(), 4u);
    std::vector<std::string> connected;
    // The names are compared as an ordered list, so connecting the same four handlers in another
    // order fails the test too.
    for (const SignalPortPtr& port : Profile().GetConnectionOrder())
        connected.push_back(port->GetName());
    EXPECT_EQ(connected, (std::vector<std::string>{Signals::GameEnded.GetName(), Signals::ProfileChanged.GetName(),
                                                   Signals::GameStarted.GetName(), Signals::StartNewGame.GetName()}));

    // The lambdas capture nothing and therefore convert to plain function pointers, which lets
    // signals with different argument types share one table.
    struct Case {
        const char* name;
        void (*fire)();
    };
    const Case resets[] = {
        {"GameStarted", [] { FireGlobal<void>(Signals::GameStarted); }},
        {"StartNewGame", [] { FireGlobal<std::string>(Signals::StartNewGame, std::string("MINIGAME_TRAINING")); }},
    };
    for (const Case& c : resets) {
        // Both earnings are built up again for each signal, because the previous case has just set
        // them to zero and a second zero would prove nothing.
        ASSERT_TRUE(Profile().AddCredits(30));
        ASSERT_TRUE(Profile().AddExperiencePoints(20));
        c.fire();
        EXPECT_EQ(Profile().GetGameCredits(), 0) << c.name;
        EXPECT_EQ(Profile().GetGameExperiencePoints(), 0) << c.name;
    }

    FireGlobal<int>(Signals::GameEnded, 0);
    EXPECT_TRUE(std::filesystem::exists(m_profileFile)) << "GameEnded saves";
    FireGlobal<void>(Signals::ProfileChanged);
    EXPECT_FALSE(Stored("data", "lastlogin").empty());

    // From here on the test must not call Profile(), which would create a new manager with its own
    // connections. A handler left over from the old one would show up as a new login stamp.
    TL_ProfileManager::DestroyInstance();
    SetStored("data", "lastlogin", "");
    FireGlobal<void>(Signals::ProfileChanged);
    FireGlobal<void>(Signals::GameStarted);
    FireGlobal<int>(Signals::GameEnded, 1);
    EXPECT_EQ(Stored("data", "lastlogin"), "") << "a destroyed manager hears nothing";
}

TEST_F(TL_ProfileManagerTest, TheGameStampIsTheLowThirtyTwoBitsOfTheCalendarTime) {
    AddActiveUser();
    // The cast comes before the shift because 5 << 32 does not fit an int. The sum is 21476071047,
    // and dropping the upper part (5 * 4294967296) leaves 1234567.
    SetTime((__time64_t(5) << 32) + 1234567);
    // The stamp is taken when the game starts, so the time has to be set before this call; the
    // award below writes that stamp.
    Profile().OnGameStarted();
    ASSERT_TRUE(Profile().AwardAchievement("MINIGAME_X", 1));
    EXPECT_EQ(Stored("achievements", "MINIGAME_X_BRONZE"), "1234567");

    // All 32 bits set must be written as the unsigned 4294967295. Printed as a signed number it
    // would be "-1", the text that reads as a medal not won.
    SetTime(__time64_t(0xFFFFFFFF));
    Profile().OnGameStarted();
    ASSERT_TRUE(Profile().AwardAchievement("MINIGAME_X", 2));
    EXPECT_EQ(Stored("achievements", "MINIGAME_X_SILVER"), "4294967295");
}

// ---- earnings ----

TEST_F(TL_ProfileManagerTest, EarningsFollowTheClampAndRefusalRules) {
    struct Case {
        const char* label;
        const char* storedCredits;
        int32_t earnedBefore;
        int32_t amount;
        bool result;
        int32_t earnedAfter;
    };
    // The result tells whether the earnings changed. With 30 earned, -50 is cut to -30 and leaves
    // 0, while -10 leaves 20; with 0 earned, nothing can be taken and the call is refused. A
    // negative stored balance refuses both gains and losses, and text without a number counts as
    // 0.
    const Case cases[] = {
        {"negative amount clamped to the earnings", "", 30, -50, true, 0},
        {"negative amount within the earnings", "", 30, -10, true, 20},
        {"negative amount with nothing earned", "", 0, -50, false, 0},
        {"zero amount", "", 0, 0, false, 0},
        {"zero amount with earnings", "100", 30, 0, false, 30},
        {"positive amount", "100", 0, 25, true, 25},
        {"stored balance negative", "-7", 0, 25, false, 0},
        {"stored balance negative, negative amount", "-7", 30, -5, false, 30},
        {"stored text without a number", "abc", 0, 5, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new manager starts with zero earnings. The stored balances are reset as well, because
        // a -7 left by an earlier case would refuse the earnings set up below.
        TL_ProfileManager::DestroyInstance();
        SetStored("data", "credits", "");
        SetStored("data", "experientspoints", "");
        // A zero amount is refused, so the assertions would fail for the cases that start with
        // nothing earned.
        if (c.earnedBefore > 0) {
            ASSERT_TRUE(Profile().AddCredits(c.earnedBefore));
            ASSERT_TRUE(Profile().AddExperiencePoints(c.earnedBefore));
        }
        // The case's balance goes in only after the earnings exist: with "-7" stored first, the 30
        // could not be earned. The same text serves both balances, since credits and experience
        // points follow the same rules.
        SetStored("data", "credits", c.storedCredits);
        SetStored("data", "experientspoints", c.storedCredits);
        EXPECT_EQ(Profile().AddCredits(c.amount), c.result);
        EXPECT_EQ(Profile().GetGameCredits(), c.earnedAfter);
        EXPECT_EQ(Profile().AddExperiencePoints(c.amount), c.result);
        EXPECT_EQ(Profile().GetGameExperiencePoints(), c.earnedAfter);
    }
}

TEST_F(TL_ProfileManagerTest, StoredBalancesReadAsTheirLeadingNumberClampedToThirtyTwoBits) {
    struct Case {
        const char* text;
        int32_t value;
    };
    // Leading blanks and a plus sign are accepted and reading stops at the first character that is
    // no digit, so "  12abc" gives 12. Large numbers stop at INT32_MAX. A negative number reads as
    // -1 whatever its size, so "-7" and "-99999999999" give the same result.
    const Case cases[] = {
        {"", 0},
        {"40", 40},
        {"  12abc", 12},
        {"+8", 8},
        {"-7", -1},
        {"x5", 0},
        {"99999999999", INT32_MAX},
        {"-99999999999", -1},
        {"2147483647", INT32_MAX},
    };
    for (const Case& c : cases) {
        SetStored("data", "credits", c.text);
        SetStored("data", "experientspoints", c.text);
        EXPECT_EQ(Profile().GetCredits(), c.value) << "'" << c.text << "'";
        EXPECT_EQ(Profile().GetExperiencePoints(), c.value) << "'" << c.text << "'";
    }
}

TEST_F(TL_ProfileManagerTest, CommitsWriteStoredPlusEarnedAndKeepTheEarnings) {
    AddActiveUser();
    SetStored("data", "credits", "");
    SetStored("data", "experientspoints", "250");
    ASSERT_TRUE(Profile().AddCredits(40));
    ASSERT_TRUE(Profile().AddExperiencePoints(15));
    // The two commits are independent: credits become 0 + 40 = 40 and experience points 250 + 15 =
    // 265.
    Profile().CommitCredits();
    Profile().CommitExperiencePoints();
    EXPECT_EQ(Stored("data", "credits"), "40");
    EXPECT_EQ(Stored("data", "experientspoints"), "265");
    // A commit leaves the earnings readable for the rest of the round; they return to zero when a
    // game starts, not here.
    EXPECT_EQ(Profile().GetGameCredits(), 40);
    EXPECT_EQ(Profile().GetGameExperiencePoints(), 15);
    EXPECT_FALSE(std::filesystem::exists(m_profileFile)) << "commits do not save";

    // A stored balance gone negative reads -1 and the commit writes it back with the zero earnings.
    TL_ProfileManager::DestroyInstance();
    SetStored("data", "credits", "-7");
    // The refusal leaves the earnings at zero, so the commit below writes -1 + 0. The original -7
    // is lost, because the getter has already turned it into -1.
    EXPECT_FALSE(Profile().AddCredits(10));
    Profile().CommitCredits();
    EXPECT_EQ(Stored("data", "credits"), "-1");
}

// The two balances reach the limit by different ways. The credits are already cut to 2147483647
// when read, before 500 is added. The experience points fit when read, but 2147483600 + 500 =
// 2147484100 is 453 above the limit, so the sum itself has to be clamped.
TEST_F(TL_ProfileManagerTest, HugeStoredValuesClampAndCommitsDoNotOverflow) {
    SetStored("data", "credits", "99999999999");
    SetStored("data", "experientspoints", "2147483600");
    EXPECT_EQ(Profile().GetCredits(), INT32_MAX);
    ASSERT_TRUE(Profile().AddCredits(500));
    ASSERT_TRUE(Profile().AddExperiencePoints(500));
    Profile().CommitCredits();
    Profile().CommitExperiencePoints();
    EXPECT_EQ(Stored("data", "credits"), "2147483647");
    EXPECT_EQ(Stored("data", "experientspoints"), "2147483647");

    // Earnings themselves stop at the top of the range.
    ASSERT_TRUE(Profile().AddCredits(INT32_MAX));
    EXPECT_EQ(Profile().GetGameCredits(), INT32_MAX);
    // INT32_MIN has no positive counterpart in 32 bits, so simply negating the amount to compare
    // it with the earnings would overflow. The loss is limited to what was earned and leaves 0.
    ASSERT_TRUE(Profile().AddCredits(INT32_MIN));
    EXPECT_EQ(Profile().GetGameCredits(), 0);
}

TEST_F(TL_ProfileManagerTest, TrainingRefusesExperiencePointsAndSkipsBothCommits) {
    AddActiveUser();
    SetStored("data", "credits", "100");
    SetStored("data", "experientspoints", "200");
    // Earned before the training entity exists, as it would be refused afterwards. This gives the
    // experience commit below something it could wrongly write.
    ASSERT_TRUE(Profile().AddExperiencePoints(5));
    // The presence of an entity with this tag is what switches the manager to the training rules;
    // the manager itself is told nothing.
    CreateTaggedEntity("training", "MiniGameTrainingLogic");

    EXPECT_FALSE(Profile().AddExperiencePoints(10));
    EXPECT_EQ(Profile().GetGameExperiencePoints(), 5);
    EXPECT_TRUE(Profile().AddCredits(30)) << "credits are still earned";
    // 30 credits and 5 experience points are waiting at this point, so unchanged balances prove
    // that the commits were skipped rather than adding zero.
    Profile().CommitCredits();
    Profile().CommitExperiencePoints();
    EXPECT_EQ(Stored("data", "credits"), "100");
    EXPECT_EQ(Stored("data", "experientspoints"), "200");
}

// ---- achievements ----

TEST_F(TL_ProfileManagerTest, MedalStatesFollowTheGameStamp) {
    AddActiveUser();
    // The state is 0 for a medal not won, 1 for one won in the running game and 2 for one won in
    // an earlier game. It follows from comparing the stored stamp with that of the current game.
    EXPECT_EQ(Profile().GetAchievementState("MINIGAME_COUNTERBLAST", 3), 0);
    ASSERT_TRUE(Profile().AwardAchievement("MINIGAME_COUNTERBLAST", 3));
    EXPECT_EQ(Profile().GetAchievementState("MINIGAME_COUNTERBLAST", 3), 1);
    const std::string firstStamp = Stored("achievements", "MINIGAME_COUNTERBLAST_GOLD");
    EXPECT_EQ(firstStamp, std::to_string(kFirstStamp));

    SetTime(kSecondStamp);
    // Starting a game takes the new stamp. The medal still carries the first one, so its state
    // moves from 1 to 2 without a write to the store.
    Profile().OnGameStarted();
    EXPECT_EQ(Profile().GetAchievementState("MINIGAME_COUNTERBLAST", 3), 2);
    // A medal won earlier cannot be won again, and the refusal must leave the old stamp alone; a
    // fresh stamp would make the medal look newly won.
    EXPECT_FALSE(Profile().AwardAchievement("MINIGAME_COUNTERBLAST", 3));
    EXPECT_EQ(Stored("achievements", "MINIGAME_COUNTERBLAST_GOLD"), firstStamp);

    // "-1" reads as not won, and can be won.
    SetStored("achievements", "MINIGAME_COUNTERBLAST_SILVER", "-1");
    EXPECT_EQ(Profile().GetAchievementState("MINIGAME_COUNTERBLAST", 2), 0);
    EXPECT_TRUE(Profile().AwardAchievement("MINIGAME_COUNTERBLAST", 2));
    EXPECT_EQ(Stored("achievements", "MINIGAME_COUNTERBLAST_SILVER"), std::to_string(kSecondStamp));
    EXPECT_FALSE(std::filesystem::exists(m_profileFile)) << "awards do not save";
}

TEST_F(TL_ProfileManagerTest, AchievementLevelIsTheHighestMedalWon) {
    AddActiveUser();
    EXPECT_EQ(Profile().GetAchievementLevel("MINIGAME_1"), 0);
    // Indexed with level - 1, so level 3 belongs to "_GOLD". These suffixes form the stored keys,
    // and changing one would hide medals already saved under it.
    const char* const suffixes[] = {"_BRONZE", "_SILVER", "_GOLD", "_PLATIN", "_SPECIAL"};
    for (int level = 1; level <= 5; ++level) {
        // Medals are awarded from the lowest level up, so each one becomes the highest and the
        // expected level rises by one per pass.
        ASSERT_TRUE(Profile().AwardAchievement("MINIGAME_1", level));
        EXPECT_FALSE(Stored("achievements", std::string("MINIGAME_1") + suffixes[level - 1]).empty());
        EXPECT_EQ(Profile().GetAchievementLevel("MINIGAME_1"), level);
    }
    // Only won medals count: a gold alone, a later "-1" above it.
    SetStored("achievements", "MINIGAME_2_GOLD", "1");
    // Level 5 has an entry, but "-1" means not won, so the gold at level 3 decides. The missing
    // bronze and silver do not matter.
    SetStored("achievements", "MINIGAME_2_SPECIAL", "-1");
    EXPECT_EQ(Profile().GetAchievementLevel("MINIGAME_2"), 3);
}

TEST_F(TL_ProfileManagerTest, TheFiveThousandPointsAchievementIsAwardedOnce) {
    AddActiveUser();
    EXPECT_EQ(Profile().GetGeneralAchievementState(6), 0);
    EXPECT_TRUE(Profile().AwardGeneralAchievement(6));
    // The spelling of the key is part of the stored format and has to stay as it is for saved
    // profiles to be found.
    EXPECT_EQ(Stored("achievements", "General_Achivements_FIVE_K_XPS"), std::to_string(kFirstStamp));
    EXPECT_EQ(Profile().GetGeneralAchievementState(6), 1);
    // Refused within the same game as well as in a later one: both state 1 and state 2 block a
    // second award.
    EXPECT_FALSE(Profile().AwardGeneralAchievement(6));
    SetTime(kSecondStamp);
    Profile().OnGameStarted();
    EXPECT_EQ(Profile().GetGeneralAchievementState(6), 2);
    EXPECT_FALSE(Profile().AwardGeneralAchievement(6));
}

// Medal levels run from 1 to 5, so 0, 6 and -1 have no key to write to, and neither have the
// general kinds 3 and 0. Such awards return false, so a caller never announces something that was
// not stored.
TEST_F(TL_ProfileManagerTest, AwardsThatWouldStoreNothingFailAndStoreNothing) {
    const int32_t user = AddActiveUser();
    EXPECT_FALSE(Profile().AwardAchievement("MINIGAME_1", 0));
    EXPECT_FALSE(Profile().AwardAchievement("MINIGAME_1", 6));
    EXPECT_FALSE(Profile().AwardAchievement("MINIGAME_1", -1));
    EXPECT_FALSE(Profile().AwardGeneralAchievement(3));
    EXPECT_FALSE(Profile().AwardGeneralAchievement(3)) << "still nothing to report as new";
    EXPECT_FALSE(Profile().AwardGeneralAchievement(0));
    EXPECT_EQ(Profile().GetGeneralAchievementState(3), 0);
    EXPECT_EQ(Profile().GetAchievementState("MINIGAME_1", 6), 0);

    // Looks under the keys a badly built name could end in, such as the general prefix without a
    // kind or the minigame name without a medal suffix.
    for (const char* key : {"General_Achivements_UNKNOWN", "General_Achivements", "MINIGAME_1", ""})
        EXPECT_EQ(Store().GetUserValue(user, "achievements", key), "") << key;
}

// The selected section is state shared by everyone who uses the store. Code that writes a value
// after calling one of these getters depends on where the getter left it.
TEST_F(TL_ProfileManagerTest, AchievementGettersLeaveTheirSectionSelected) {
    const int32_t user = AddActiveUser();
    struct Case {
        const char* label;
        void (*call)();
        const char* section;
    };
    // Zero and other invalid arguments differ: level 0 and kind 0 return before a section is
    // selected, while level 7 and kind 3 also yield nothing but still switch to "achievements".
    const Case cases[] = {
        {"GetAchievementState", [] { Profile().GetAchievementState("A", 1); }, "achievements"},
        {"GetAchievementState of level 7", [] { Profile().GetAchievementState("A", 7); }, "achievements"},
        {"GetAchievementLevel", [] { Profile().GetAchievementLevel("A"); }, "achievements"},
        {"GetGeneralAchievementState", [] { Profile().GetGeneralAchievementState(6); }, "achievements"},
        {"GetGeneralAchievementState of kind 3", [] { Profile().GetGeneralAchievementState(3); }, "achievements"},
        {"GetAchievementState of level 0 selects nothing", [] { Profile().GetAchievementState("A", 0); }, "before"},
        {"GetGeneralAchievementState of kind 0 selects nothing", [] { Profile().GetGeneralAchievementState(0); },
         "before"},
        {"GetCredits", [] { Profile().GetCredits(); }, "data"},
        {"AddOwnedAsset", [] { Profile().AddOwnedAsset(1); }, "data"},
    };
    for (const Case& c : cases) {
        // Selects a neutral section first, so the section left by the previous case cannot be
        // mistaken for the work of this call.
        Store().SetSection("before");
        c.call();
        // SetValue takes no section and writes to the selected one. Finding the probe under the
        // expected section therefore shows which one the call left behind.
        Store().SetValue("probe", c.label);
        EXPECT_EQ(Store().GetUserValue(user, c.section, "probe"), c.label);
    }
}

// ---- assets ----

TEST_F(TL_ProfileManagerTest, AddOwnedAssetAppendsUnlessOwned) {
    struct Case {
        const char* before;
        int id;
        bool result;
        const char* after;
    };
    // Ids are compared as whole entries, not as text: 1 is not found inside "3,12" or "13" and
    // gets appended. A refused id leaves the text as it was, including the double comma in
    // "3,,12".
    const Case cases[] = {
        {"3,12", 7, true, "3,12,7"}, {"", 5, true, "5"},           {"3,12", 12, false, "3,12"},
        {"3,12", 1, true, "3,12,1"}, {"3,,12", 3, false, "3,,12"}, {"13", 1, true, "13,1"},
    };
    for (const Case& c : cases) {
        SetStored("data", "assets", c.before);
        EXPECT_EQ(Profile().AddOwnedAsset(c.id), c.result) << c.before << " + " << c.id;
        EXPECT_EQ(Stored("data", "assets"), c.after);
    }
}

TEST_F(TL_ProfileManagerTest, OwnedAssetsFollowTheProfileOrderAndSkipUnknownIds) {
    SetStored("data", "assets", "12, 5,99,8,3");
    // The null entry must be gone after the first call, which shows that the getter clears the
    // list before filling it.
    TL_ProfileManager::AssetList assets = {nullptr};
    // The result keeps the order of the profile text, not of the ids. The blank before 5 is
    // ignored, and 99 is dropped because the database has no such asset.
    EXPECT_THAT(Ids(Profile().GetOwnedAssets(assets, "")), ElementsAre(12, 5, 8, 3));
    EXPECT_THAT(Ids(Profile().GetOwnedAssets(assets, "TRICOT")), ElementsAre(12, 3));
    EXPECT_THAT(Ids(Profile().GetOwnedAssets(assets, "HATS")), IsEmpty());
    SetStored("data", "assets", "");
    EXPECT_THAT(Profile().GetOwnedAssets(assets, ""), IsEmpty());
}

TEST_F(TL_ProfileManagerTest, AvailableAssetsComeInAscendingIdOrder) {
    // One list serves all three calls. Each call replaces its content: the second expects 12
    // entries, not the 4 shoes followed by 12 more.
    TL_ProfileManager::AssetList assets;
    EXPECT_THAT(Ids(Profile().GetAvailableAssets(assets, "SHOES")), ElementsAre(5, 6, 7, 10));
    EXPECT_THAT(Ids(Profile().GetAvailableAssets(assets, "")), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    EXPECT_THAT(Profile().GetAvailableAssets(assets, "HATS"), IsEmpty());
}

TEST_F(TL_ProfileManagerTest, AssetListsHoldTheDatabaseRecordsThemselves) {
    SetStored("data", "assets", "6");
    TL_ProfileManager::AssetList owned;
    Profile().GetOwnedAssets(owned, "SHOES");
    ASSERT_EQ(owned.size(), 1u);
    // The lists hold borrowed pointers into the database, not copies, so callers must not delete
    // the records.
    EXPECT_EQ(owned[0], &DatabaseManager::GetInstance()->GetAssets().at(6));
    // Listing an asset as owned does not set its flag; the flag changes only with the assignment
    // below, and then for everyone who looks at the record.
    EXPECT_FALSE(Profile().GetAssetById(6)->owned);
    owned[0]->owned = true;
    EXPECT_TRUE(Profile().GetAssetById(6)->owned);

    TL_ProfileManager::AssetList available;
    Profile().GetAvailableAssets(available, "SHOES");
    // In ascending id order the shoes are 5, 6, 7 and 10, so index 1 is asset 6, the same record
    // as the owned one.
    EXPECT_EQ(available[1], owned[0]);
    EXPECT_EQ(Profile().GetAssetById(0), nullptr);
    EXPECT_EQ(Profile().GetAssetById(99), nullptr);
}

TEST(TL_ProfileManagerTokenizeTest, AppendsEveryMaximalRunWithoutADelimiter) {
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    };
    // Delimiters at the start, at the end or in a row produce no empty tokens, so ",,3,,12," gives
    // just 3 and 12. Each character of the delimiter text separates by itself: " ;" splits at a
    // blank as well as at a semicolon.
    const Case cases[] = {
        {"3,12,7", ",", {"3", "12", "7"}}, {",,3,,12,", ",", {"3", "12"}}, {"", ",", {}}, {",,,", ",", {}},
        {"a b;c", " ;", {"a", "b", "c"}},  {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        // Unlike the asset getters, Tokenize appends. The entry already present has to survive in
        // front of the new tokens.
        std::vector<std::string> tokens = {"kept"};
        TL_ProfileManager::Tokenize(c.text, tokens, c.delimiters);
        std::vector<std::string> expected = {"kept"};
        expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
        EXPECT_EQ(tokens, expected) << "'" << c.text << "'";
    }
}

// ---- profile change ----

TEST_F(TL_ProfileManagerTest, ProfileChangeStampsTheLoginAndAppliesTheProfileBindings) {
    struct tm local = {};
    // The tm structure counts years from 1900 and months from 0, so 110 and 2 stand for March
    // 2010, written as "05.03.2010" below.
    local.tm_year = 2010 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 9;
    local.tm_min = 7;
    // A negative value lets mktime work out daylight saving time. Since mktime reads the fields as
    // local time, the expected text holds in any time zone.
    local.tm_isdst = -1;
    SetTime(static_cast<__time64_t>(mktime(&local)));

    AddActiveUser();
    // Control 59 has no default binding: only this text binds it, to the Z key.
    SetStored("controls", "map", "version_1.3.1" + FormatString("%x:%x;", 59 * 8, 0x18000000u | CT_KB_Z));
    // The reference is taken once and used after the bindings are reloaded, so the test relies on
    // the map object staying the same.
    GameInputMap& map = ControlsConfig::GetInstance()->GetInputMap();
    // Presses Z, lets the devices update, reads the trigger and releases the key again. The second
    // update is needed so that the next call does not start with the key still held.
    auto zHeld = [&map] {
        VInputInjection::KeyDown(CT_KB_Z);
        VInputDeviceManagerPC::Update();
        const float value = map.GetTriggerState(59);
        VInputInjection::KeyUp(CT_KB_Z);
        VInputDeviceManagerPC::Update();
        return value;
    };
    // Starts from bindings without the profile's text. The check below proves that Z does nothing
    // yet, so a later reaction must come from the profile change.
    ControlsConfig::GetInstance()->LoadBindings("", true);
    ASSERT_EQ(zHeld(), 0.f);

    // Creates the manager if it does not exist, since its handlers must be connected before the
    // signal fires.
    Profile();
    FireGlobal<void>(Signals::ProfileChanged);
    EXPECT_EQ(Stored("data", "lastlogin"), "05.03.2010 - 09:07");
    EXPECT_NE(zHeld(), 0.f);
    EXPECT_EQ(ControlsConfig::GetInstance()->SerializeBindings(), Stored("controls", "map"));

    // A profile without bindings gets the defaults.
    SetStored("controls", "map", "");
    FireGlobal<void>(Signals::ProfileChanged);
    EXPECT_EQ(zHeld(), 0.f);
}

// ---- game end ----

class TL_ProfileManagerGameEndTest : public TL_ProfileManagerTest {
protected:
    void SetUp() override {
        TL_ProfileManagerTest::SetUp();
        // The fixture file is copied into place before Load() reads it. The expected totals in
        // these tests build on its values.
        tltest::WriteTextFile(m_profileFile,
                              tltest::ReadTextFile(tltest::FixturePath("progress/progress.profile.cfg")));
        ASSERT_TRUE(Store().Load());
        // InFile() and the tests name user 4711 directly, so a fixture with another active user
        // should stop here.
        ASSERT_EQ(Store().GetActiveUserId(), 4711);
        Statistics().OnGameStarted();
    }

    // The value in the file, as a fresh store reads it at the next start.
    std::string InFile(const std::string& section, const std::string& key) {
        // Dropping the store discards what was only in memory. After this call, Store() returns
        // the reloaded store, so direct GetUserValue calls that follow also check the file.
        ProfileStore::DestroyInstance();
        EXPECT_TRUE(Store().Load());
        return Store().GetUserValue(4711, section, key);
    }
};

TEST_F(TL_ProfileManagerGameEndTest, AddsTheHomeStatisticsThatExistTruncatedAndSaves) {
    Profile();
    SetStored("stats", "kept", "4");
    SetStored("stats", "targetThrows", "");
    SetStored("stats", "totalThrows", "10");
    // Fractions are cut towards zero: 2.9 adds 2 to the fixture's 3 goals, giving 5, and -1.5
    // turns 4 kept shots into 3. Rounding down would give 2 there.
    Statistics().SetStatistic("Score Home", 2.9f);
    Statistics().SetStatistic("Goal shots kept Home", -1.5f);
    Statistics().SetStatistic("Throws on target Home", 3.f);
    // Belongs to the other side and must not reach the profile; added in, it would raise the goals
    // to 12.
    Statistics().SetStatistic("Score Guest", 7.f);

    FireGlobal<int>(Signals::GameEnded, 0);
    EXPECT_EQ(InFile("stats", "goals"), "5");
    EXPECT_EQ(Store().GetUserValue(4711, "stats", "kept"), "3");
    EXPECT_EQ(Store().GetUserValue(4711, "stats", "targetThrows"), "3");
    EXPECT_EQ(Store().GetUserValue(4711, "stats", "totalThrows"), "10") << "no \"Throws Home\": kept as it was";
    EXPECT_EQ(Store().GetUserValue(4711, "stats", "ballPoss"), "") << "no \"Ballpossession Home\"";
}

TEST_F(TL_ProfileManagerGameEndTest, EachHomeStatisticGoesToItsOwnTotal) {
    struct Case {
        const char* statistic;
        const char* key;
    };
    // "Throws" is also the start of "Throws on target", so a statistic has to be found by its full
    // name for the two totals to stay apart.
    const Case cases[] = {{"Score", "goals"},
                          {"Goal shots kept", "kept"},
                          {"Throws on target", "targetThrows"},
                          {"Throws", "totalThrows"},
                          {"Ballpossession", "ballPoss"}};
    Profile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statistic);
        // With the same 10 everywhere, a value that lands on the wrong key is visible: only the
        // total of the current case may become 10 + 7 = 17.
        for (const Case& other : cases)
            SetStored("stats", other.key, "10");
        // The manager adds a round's statistics once, so it needs a reset before each case. The
        // statistics are reset too, or those of the previous case would be added again.
        Profile().OnGameStarted();
        Statistics().OnGameStarted();
        Statistics().SetStatistic(std::string(c.statistic) + " Home", 7.f);
        Statistics().SetStatistic(std::string(c.statistic) + " Guest", 50.f);
        FireGlobal<int>(Signals::GameEnded, 1);
        for (const Case& other : cases)
            EXPECT_EQ(InFile("stats", other.key), &other == &c ? "17" : "10") << other.key;
    }
}

TEST_F(TL_ProfileManagerGameEndTest, ARoundsStatisticsAreAddedOnceUntilTheNextReset) {
    Profile();
    Statistics().SetStatistic("Score Home", 2.f);
    FireGlobal<int>(Signals::GameEnded, 1);
    EXPECT_EQ(InFile("stats", "goals"), "5");

    // The removal of the game logic at shutdown ends the same round again.
    SetStored("data", "credits", "120");
    // The score is still 2, so adding it a second time would give 7. The credits changed in
    // between must reach the file all the same, because the guard covers the totals and not the
    // save.
    FireGlobal<int>(Signals::GameEnded, 2);
    EXPECT_EQ(InFile("stats", "goals"), "5");
    EXPECT_EQ(Store().GetUserValue(4711, "data", "credits"), "120") << "the save still runs";

    struct Case {
        const char* label;
        void (*reset)();
    };
    // Three ways to begin a round: either signal or the direct call. Each has to allow the next
    // game end to add its statistics again.
    const Case resets[] = {
        {"StartNewGame", [] { FireGlobal<std::string>(Signals::StartNewGame, std::string("MINIGAME_1")); }},
        {"GameStarted", [] { FireGlobal<void>(Signals::GameStarted); }},
        {"OnGameStarted", [] { Profile().OnGameStarted(); }},
    };
    int goals = 5;
    for (const Case& c : resets) {
        c.reset();
        Statistics().OnGameStarted();
        Statistics().AddStatistic("Score Home", 3.f);
        // Ends each round twice. The goals should go 8, 11, 14; without the guard every round
        // would add 6.
        FireGlobal<int>(Signals::GameEnded, 0);
        FireGlobal<int>(Signals::GameEnded, 2);
        goals += 3;
        EXPECT_EQ(InFile("stats", "goals"), std::to_string(goals)) << c.label;
    }
}

TEST_F(TL_ProfileManagerGameEndTest, TotalsAreClampedToThirtyTwoBits) {
    Profile();
    SetStored("stats", "goals", "2147483000");
    SetStored("stats", "kept", "-99999999999");
    // This is far beyond 32 bits, so it must be limited before it becomes an integer; converting
    // such a float directly is undefined.
    Statistics().SetStatistic("Score Home", 1.0e12f);
    // The stored total is first cut to -2147483648, and 5 less must stay there instead of wrapping
    // to a positive number. Unlike the balances, a negative total keeps its value and does not
    // read as -1.
    Statistics().SetStatistic("Goal shots kept Home", -5.f);
    FireGlobal<int>(Signals::GameEnded, 1);
    EXPECT_EQ(InFile("stats", "goals"), "2147483647");
    EXPECT_EQ(Store().GetUserValue(4711, "stats", "kept"), "-2147483648");
}

TEST_F(TL_ProfileManagerGameEndTest, WithoutAnActiveUserNothingIsWritten) {
    ProfileStore::DestroyInstance();
    // The file copied in by SetUp has to go, or the last check would find it even though the game
    // end wrote nothing. The new store is not loaded, so it has no active user.
    std::filesystem::remove(m_profileFile);
    ASSERT_EQ(Store().GetActiveUserId(), 0);
    Profile();
    Statistics().SetStatistic("Score Home", 2.f);
    FireGlobal<int>(Signals::GameEnded, 1);
    EXPECT_EQ(Store().GetUserValue(0, "stats", "goals"), "2") << "user 0 holds the totals in memory";
    EXPECT_FALSE(std::filesystem::exists(m_profileFile));
}

} // namespace
