/*
 * Tests how DatabaseManager loads the game database into records keyed by id and how SelectById
 * reads single rows as text. The manager loads when GetInstance first creates it, so a test puts
 * the database file in place before that call, and uses DestroyInstance or LoadAll to load again.
 * A load either succeeds as a whole or leaves an error text. Refused table names are passed to
 * ProblemReporter, whose pending entries the tests count.
 */
#include "settings/database/DatabaseManager.h"

#include "framework/settings/database/DatabaseTestSupport.h"
#include "game/support/ProblemReporter.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace QL {
namespace {

namespace fs = std::filesystem;

// All columns of PLAYER, spelled as in the schema; the row SelectById returns for an unknown id
// must have each of them as a key.
const char* const kPlayerColumns[] = {
    "ID",   "NAME",    "FORENAME", "NICKNAME", "NUMBER",          "AGE",
    "CITY", "COUNTRY", "TEAM_ID",  "POSITION", "f_ConditionBase", "f_CurrentCondition"};

// The schema of the game database, for building broken variants of it.
const std::string kTeamTable = "CREATE TABLE TEAM (ID INTEGER, NAME TEXT);";
const std::string kCountriesTable = "CREATE TABLE COUNTRIES (ID INTEGER, COUNTRYS TEXT);";
// Desc and Default are SQL keywords, hence the quotes; without them the statement would not parse.
const std::string kAssetsTable =
    "CREATE TABLE ASSETS (ID INTEGER, Name TEXT, \"Desc\" TEXT, Type TEXT, ResourcePath TEXT, GUIImg TEXT, "
    "GUIImgMouseOver TEXT, BrandImage TEXT, ModifierType TEXT, ModifierValue INTEGER, Credits INTEGER, Color TEXT, "
    "\"Default\" INTEGER, Achievement INTEGER);";
const std::string kUserAssetsTable = "CREATE TABLE USERASSETS (AssetID INTEGER);";
// The spelling of the column names matters down to the case, because fields are looked up by exact
// name. The two f_ columns are TEXT, so their numbers stay strings.
const std::string kPlayerTable =
    "CREATE TABLE PLAYER (ID INTEGER, NAME TEXT, FORENAME TEXT, NICKNAME TEXT, NUMBER INTEGER, AGE INTEGER, "
    "CITY TEXT, COUNTRY TEXT, TEAM_ID INTEGER, POSITION TEXT, f_ConditionBase TEXT, f_CurrentCondition TEXT);";

// Each test runs in a working folder of its own, where the manager finds data//DataBase//TL_DATA_BASE.db.
class DatabaseManagerTest : public testing::Test {
protected:
    // The manager's path is relative, so the working folder decides which database it opens. The
    // reporter is emptied because it is shared by the whole process and the tests count its
    // entries.
    void SetUp() override {
        m_previousFolder = fs::current_path();
        m_folder = tltest::MakeTempDir("game");
        fs::current_path(m_folder);
        ProblemReporter::GetInstance().ResetAll();
    }

    // The working folder belongs to the process; if it stayed changed, later tests would resolve
    // their relative paths inside this test's folder.
    void TearDown() override {
        ProblemReporter::GetInstance().ResetAll();
        DatabaseManager::DestroyInstance();
        fs::current_path(m_previousFolder);
    }

    // The same file the manager opens by its relative path, given in full so that the helpers do
    // not depend on the working folder.
    std::string DatabaseFile() const { return m_folder + "/data/DataBase/TL_DATA_BASE.db"; }

    // copy_file throws if the target exists, so this works once per test and only while no other
    // database has been built there.
    void InstallSample() {
        fs::create_directories(fs::path(DatabaseFile()).parent_path());
        fs::copy_file(tltest::SampleDatabasePath(), DatabaseFile());
    }

    fs::path m_previousFolder;
    std::string m_folder;
};

TEST_F(DatabaseManagerTest, LoadsTheSampleDatabase) {
    InstallSample();
    DatabaseManager* manager = DatabaseManager::GetInstance();
    ASSERT_TRUE(manager->IsLoaded()) << manager->GetLoadError();
    EXPECT_EQ("", manager->GetLoadError());
    EXPECT_EQ(2u, manager->GetTeams().size());
    EXPECT_EQ(6u, manager->GetPlayers().size());
    EXPECT_EQ(3u, manager->GetCountries().size());
    EXPECT_EQ(12u, manager->GetAssets().size());
    EXPECT_EQ(0u, manager->GetUserAssets().size());

    // Texts arrive as the ISO-8859-15 bytes the build stored.
    EXPECT_EQ("S\xFC"
              "dstadt F\xFC"
              "chse",
              manager->GetTeams().at(2).NAME);
    // The literal can stay in one piece because 's' is no hex digit. In the one above, the 'd' and
    // 'c' after \xFC would be read as part of the escape, which is why it is split.
    EXPECT_EQ("\xD6sterreich", manager->GetCountries().at(2).COUNTRYS);
    const PlayerRecord& player = manager->GetPlayers().at(3);
    EXPECT_EQ("Wei\xDF", player.NAME);
    EXPECT_EQ(9, player.NUMBER);
    EXPECT_EQ(1, player.TEAM_ID);
    // A number in a TEXT column remains text, sign included.
    EXPECT_EQ("-1", player.POSITION);
    EXPECT_EQ("0.85", player.f_ConditionBase);
    EXPECT_EQ("0.8", player.f_CurrentCondition);

    // insert reports false for a type that is already in the set, so a second default asset of the
    // same type fails inside the loop. The comparison after it then requires exactly one default
    // for each of the three types.
    std::set<std::string> defaultTypes;
    std::set<int> achievements;
    for (const auto& entry : manager->GetAssets()) {
        EXPECT_FALSE(entry.second.owned);
        if (entry.second.Default) {
            EXPECT_TRUE(defaultTypes.insert(entry.second.Type).second) << entry.second.Type;
        }
        if (entry.second.Achievement)
            achievements.insert(entry.first);
    }
    EXPECT_EQ((std::set<std::string>{"PANTS", "SHOES", "TRICOT"}), defaultTypes);
    EXPECT_EQ((std::set<int>{3, 10}), achievements);
    const AssetRecord& asset = manager->GetAssets().at(2);
    EXPECT_EQ("ASSET_TRICOT_STRIPES_DESC", asset.Desc);
    EXPECT_EQ("gui\\images\\shop\\tricot_stripes.tga", asset.GUIImg);
    EXPECT_EQ(150, asset.Credits);
}

// Uses a database with awkward rows: a repeated asset id, NULL fields, flags other than 0 and 1,
// and a player whose team does not exist.
TEST_F(DatabaseManagerTest, AppliesTheLoadingRules) {
    ASSERT_TRUE(tltest::MakeDatabase(tltest::FixturePath("database/edge_cases.sql"), DatabaseFile()));
    DatabaseManager* manager = DatabaseManager::GetInstance();
    ASSERT_TRUE(manager->IsLoaded()) << manager->GetLoadError();

    // The later of two rows with one id.
    const AssetRecord& repeated = manager->GetAssets().at(5);
    EXPECT_EQ("ASSET_NEW", repeated.Name);
    EXPECT_EQ("PANTS", repeated.Type);
    EXPECT_EQ("SPEED", repeated.ModifierType);
    EXPECT_EQ(3, repeated.ModifierValue);
    EXPECT_TRUE(repeated.Achievement);
    // Any non-zero flag is true, NULL gives the default.
    const AssetRecord& flags = manager->GetAssets().at(6);
    EXPECT_TRUE(flags.Default);
    EXPECT_FALSE(flags.Achievement);
    EXPECT_EQ("", flags.BrandImage);
    EXPECT_EQ("", flags.Color);
    EXPECT_EQ(0, flags.ModifierValue);
    EXPECT_EQ(0, flags.Credits);
    EXPECT_EQ(2u, manager->GetAssets().size());
    EXPECT_EQ(2u, manager->GetUserAssets().size());
    EXPECT_EQ(6, manager->GetUserAssets().at(6).AssetID);

    // The player of team 7, which TEAM does not list, is not loaded.
    EXPECT_EQ(2u, manager->GetPlayers().size());
    EXPECT_EQ(0u, manager->GetPlayers().count(3));
    // A row of NULLs is still loaded as long as its id and team are valid: texts become empty and
    // numbers 0.
    const PlayerRecord& blank = manager->GetPlayers().at(2);
    EXPECT_EQ(2, blank.ID);
    EXPECT_EQ("", blank.NAME);
    EXPECT_EQ(0, blank.NUMBER);
    EXPECT_EQ(0, blank.AGE);
    EXPECT_EQ("", blank.POSITION);
    EXPECT_EQ(2, blank.TEAM_ID);
    EXPECT_EQ("0.25", manager->GetPlayers().at(1).f_CurrentCondition);

    // The shop's marks do not survive a reload.
    manager->GetAssets().at(5).owned = true;
    ASSERT_TRUE(manager->LoadAll());
    EXPECT_FALSE(manager->GetAssets().at(5).owned);
}

// Both rows have id 9, and the one read last stays. Team 1 is read first and stores 'of team 1',
// then team 3 overwrites it. Reading in the order of either table would end with team 1 and give
// the other name.
TEST_F(DatabaseManagerTest, PlayersAreReadTeamByTeamInAscendingTeamId) {
    // One player id in two teams, the row of the higher team first in the table and TEAM listed
    // downwards: only the per-team order decides which row is kept.
    ASSERT_TRUE(tltest::MakeDatabaseFromText(kTeamTable + kCountriesTable + kAssetsTable + kUserAssetsTable +
                                                 kPlayerTable +
                                                 "INSERT INTO TEAM VALUES (3, 'C');"
                                                 "INSERT INTO TEAM VALUES (1, 'A');"
                                                 "INSERT INTO PLAYER (ID, NAME, TEAM_ID) VALUES (9, 'of team 3', 3);"
                                                 "INSERT INTO PLAYER (ID, NAME, TEAM_ID) VALUES (9, 'of team 1', 1);"
                                                 "INSERT INTO PLAYER (ID, NAME, TEAM_ID) VALUES (4, 'only', 1);",
                                             DatabaseFile()));
    DatabaseManager* manager = DatabaseManager::GetInstance();
    ASSERT_TRUE(manager->IsLoaded()) << manager->GetLoadError();
    ASSERT_EQ(2u, manager->GetPlayers().size());
    EXPECT_EQ("of team 3", manager->GetPlayers().at(9).NAME);
    EXPECT_EQ(3, manager->GetPlayers().at(9).TEAM_ID);
    // Shows that team 1 was read at all, and that its row 9 was replaced, not skipped along with
    // the team.
    EXPECT_EQ("only", manager->GetPlayers().at(4).NAME);
}

// Letter case is ignored for the table name, but the keys of the row keep the schema's spelling.
// All values arrive as text, also those of INTEGER columns.
TEST_F(DatabaseManagerTest, SelectByIdReadsTheRowOfAnyCaseOfTheName) {
    InstallSample();
    DatabaseManager* manager = DatabaseManager::GetInstance();
    for (const char* table : {"PLAYER", "player", "Player"}) {
        SCOPED_TRACE(table);
        const DatabaseManager::Row row = manager->SelectById(table, 1);
        EXPECT_EQ(12u, row.size());
        EXPECT_EQ("1", row.at("ID"));
        EXPECT_EQ("Brandt", row.at("NAME"));
        EXPECT_EQ("1", row.at("TEAM_ID"));
        EXPECT_EQ("0.9", row.at("f_ConditionBase"));
    }
    // An accepted name must not leave a report behind, whatever its case.
    EXPECT_EQ(0, ProblemReporter::GetInstance().GetPendingEntryCount());
    const DatabaseManager::Row asset = manager->SelectById("assets", 10);
    EXPECT_EQ("ASSET_SHOES_PLATINUM_DESC", asset.at("Desc"));
    EXPECT_EQ("0", asset.at("Default"));
    EXPECT_EQ("1", asset.at("Achievement"));
    EXPECT_EQ("S\xFC"
              "dstadt F\xFC"
              "chse",
              manager->SelectById("TEAM", 2).at("NAME"));
    EXPECT_EQ("Schweiz", manager->SelectById("countries", 3).at("COUNTRYS"));
    // USERASSETS has no ID column: the query fails and the row stays empty.
    EXPECT_TRUE(manager->SelectById("USERASSETS", 1).empty());
}

// An unknown id can be told from a refused table: here the row has all twelve columns with empty
// values, there it has no columns at all.
TEST_F(DatabaseManagerTest, SelectByIdWithoutARowGivesEveryColumnEmpty) {
    InstallSample();
    const DatabaseManager::Row row = DatabaseManager::GetInstance()->SelectById("PLAYER", 9999);
    ASSERT_EQ(12u, row.size());
    for (const char* column : kPlayerColumns) {
        // Checked fatally before at(), which would throw for a missing key and hide which column
        // it was.
        ASSERT_EQ(1u, row.count(column)) << column;
        EXPECT_EQ("", row.at(column)) << column;
    }
}

// The name must match a known table as a whole: extra SQL, a leading space, a plural or an empty
// name are refused, and so is a real table of SQLite that does not belong to the game.
TEST_F(DatabaseManagerTest, SelectByIdRefusesOtherTableNames) {
    InstallSample();
    DatabaseManager* manager = DatabaseManager::GetInstance();
    // The last name is seven characters long, with a zero byte at the end. It differs from PLAYER
    // only by its length, so a comparison of C strings would let it through.
    for (const std::string& table :
         {std::string("PLAYER where 1=1 --"), std::string("sqlite_master"), std::string("PLAYER;"),
          std::string(" PLAYER"), std::string("PLAYERS"), std::string(""), std::string("PLAYER\0", 7)}) {
        SCOPED_TRACE(table);
        ProblemReporter& reporter = ProblemReporter::GetInstance();
        // Emptied for each name, so that one pending entry means one refusal.
        reporter.ResetAll();
        EXPECT_TRUE(manager->SelectById(table, 1).empty());
        ASSERT_EQ(1, reporter.GetPendingEntryCount());
        reporter.SaveToFile("Database");
        const std::string report = tltest::ReadTextFile(ProblemReporter::kReportFileName);
        EXPECT_NE(std::string::npos, report.find("==== Bad configuration ===="));
        // c_str() cuts the name at its first zero byte, as the report does; for the last name both
        // show just PLAYER.
        EXPECT_NE(std::string::npos,
                  report.find("The table '" + std::string(table.c_str()) + "' is not a table of the game database."))
            << report;
    }
}

// SQLite's default way of opening creates a missing file, which would turn this failure into an
// empty database. The folder is therefore checked after the load and again after SelectById.
TEST_F(DatabaseManagerTest, MissingDatabaseFailsWithoutCreatingIt) {
    DatabaseManager* manager = DatabaseManager::GetInstance();
    EXPECT_FALSE(manager->IsLoaded());
    EXPECT_EQ("SQLITE_CANTOPEN[14]: unable to open database file", manager->GetLoadError());
    EXPECT_EQ("Could not open the game database data/DataBase/TL_DATA_BASE.db: "
              "SQLITE_CANTOPEN[14]: unable to open database file",
              manager->GetLoadFailureText());
    EXPECT_FALSE(fs::exists(m_folder + "/data"));
    EXPECT_TRUE(manager->SelectById("PLAYER", 1).empty());
    EXPECT_TRUE(manager->GetAssets().empty());
    EXPECT_FALSE(fs::exists(m_folder + "/data"));
}

// The 2048 bytes lack the SQLite header, which shows when the content is read. The name table has
// no entry for code 26, hence UNKNOWN_ERROR, and the file must not be altered.
TEST_F(DatabaseManagerTest, FileThatIsNoDatabaseFailsAndStaysAsItWas) {
    const std::string text(2048, 'z');
    tltest::WriteTextFile(DatabaseFile(), text);
    DatabaseManager* manager = DatabaseManager::GetInstance();
    EXPECT_FALSE(manager->IsLoaded());
    EXPECT_EQ("UNKNOWN_ERROR[26]: file is not a database", manager->GetLoadError());
    EXPECT_EQ(text, tltest::ReadTextFile(DatabaseFile()));
}

// One faulty table voids everything: the teams are expected to be empty even where TEAM itself is
// correct and has a row.
TEST_F(DatabaseManagerTest, BrokenSchemaFailsTheWholeLoad) {
    // Some faults need a row to show. PLAYER is queried per team, so its absence is noticed once
    // TEAM has an entry, and a missing column is noticed when a row is read. In the last case SQL
    // accepts Team_ID for TEAM_ID, as it ignores case, but the field lookup does not.
    const struct {
        const char* what;
        std::string sql;
        const char* error;
    } cases[] = {
        {"no PLAYER table",
         kTeamTable + kCountriesTable + kAssetsTable + kUserAssetsTable + "INSERT INTO TEAM VALUES (1, 'A');",
         "SQLITE_ERROR[1]: no such table: PLAYER"},
        {"no USERASSETS table", kTeamTable + kCountriesTable + kAssetsTable + kPlayerTable,
         "SQLITE_ERROR[1]: no such table: USERASSETS"},
        {"a column missing",
         kTeamTable + kCountriesTable + kUserAssetsTable + kPlayerTable +
             "CREATE TABLE ASSETS (ID INTEGER, Name TEXT);"
             "INSERT INTO ASSETS VALUES (1, 'A');",
         "CPPSQLITE_ERROR[1000]: Invalid field name requested"},
        {"a column named in another case",
         kTeamTable + kCountriesTable + kAssetsTable + kUserAssetsTable +
             "CREATE TABLE PLAYER (ID INTEGER, NAME TEXT, FORENAME TEXT, "
             "NICKNAME TEXT, NUMBER INTEGER, AGE INTEGER, CITY TEXT, COUNTRY TEXT, "
             "Team_ID INTEGER, POSITION TEXT, f_ConditionBase TEXT, "
             "f_CurrentCondition TEXT);"
             "INSERT INTO TEAM VALUES (1, 'A');"
             "INSERT INTO PLAYER (ID, Team_ID) VALUES (1, 1);",
         "CPPSQLITE_ERROR[1000]: Invalid field name requested"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // On the first round there is nothing to remove, which is no error. Later rounds must not
        // build on the previous schema.
        fs::remove(DatabaseFile());
        ASSERT_TRUE(tltest::MakeDatabaseFromText(c.sql, DatabaseFile()));
        // The existing instance would keep the result of its own load, so it has to go before the
        // new file is read.
        DatabaseManager::DestroyInstance();
        DatabaseManager* manager = DatabaseManager::GetInstance();
        EXPECT_FALSE(manager->IsLoaded());
        EXPECT_EQ(c.error, manager->GetLoadError());
        EXPECT_TRUE(manager->GetTeams().empty());
        EXPECT_TRUE(manager->GetAssets().empty());
    }
}

// A failed load is kept as well: the second GetInstance returns the same unloaded object without
// another attempt. Only after DestroyInstance does the installed file get read.
TEST_F(DatabaseManagerTest, IsALazySingleton) {
    DatabaseManager* first = DatabaseManager::GetInstance();
    EXPECT_EQ(first, DatabaseManager::GetInstance());
    EXPECT_FALSE(first->IsLoaded());
    InstallSample();
    DatabaseManager::DestroyInstance();
    DatabaseManager* second = DatabaseManager::GetInstance();
    EXPECT_TRUE(second->IsLoaded());
    DatabaseManager::DestroyInstance();
    // Destroying without an instance must be harmless, as TearDown will do it once more.
    DatabaseManager::DestroyInstance();
}

// Covers the helper that the other tests build their databases with; a half-built file left behind
// could be mistaken for a valid one.
TEST_F(DatabaseManagerTest, BuildToolRefusesBadSqlAndLeavesNoFile) {
    const std::string target = m_folder + "/tool/out.db";
    // The first statement succeeds and the second fails, so a file may already exist by the time
    // the error occurs.
    EXPECT_FALSE(tltest::MakeDatabaseFromText("CREATE TABLE A (ID INTEGER); INSERT INTO B VALUES (1);", target));
    EXPECT_FALSE(fs::exists(target));
    // A character ISO-8859-15 lacks.
    EXPECT_FALSE(
        tltest::MakeDatabaseFromText("CREATE TABLE A (T TEXT); INSERT INTO A VALUES ('\xE2\x84\xA2');", target));
    EXPECT_FALSE(fs::exists(target));
    // The euro sign does exist in ISO-8859-15, so this text can be converted. The earlier failures
    // do not stop the same target from being built now.
    EXPECT_TRUE(
        tltest::MakeDatabaseFromText("CREATE TABLE A (T TEXT); INSERT INTO A VALUES ('\xE2\x82\xAC');", target));
    EXPECT_TRUE(fs::exists(target));
}

} // namespace
} // namespace QL
