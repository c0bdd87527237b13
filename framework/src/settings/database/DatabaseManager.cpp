/*
 * Loads the game database into maps keyed by id and looks up single rows by table name. Loading
 * empties the old state, opens the file and sends one query per table through a shared loop, with
 * a small reader function for each record type. Players come last, because their queries are built
 * from the ids of the loaded teams. An exception of the SQLite wrapper ends either path here:
 * loading drops what it has read and keeps the message, while a lookup returns what it has.
 */
#include "settings/database/DatabaseManager.h"

#include "game/support/ProblemReporter.h"
#include "settings/database/CppSQLite3Exception.h"
#include "settings/database/SqliteBuffer.h"

#include <platform/base/VFileHelper.h>

namespace QL {

namespace {

// The tables a row may be asked of, in the spelling of the schema.
const char* const kSelectableTables[] = {"PLAYER", "TEAM", "COUNTRIES", "ASSETS", "USERASSETS"};

// Only text is raised to upper case, so name must itself be in upper case: "team" matches "TEAM",
// but nothing would match a name "team".
bool EqualsIgnoringCase(const std::string& text, const char* name) {
    size_t i = 0;
    for (; i < text.size() && name[i]; ++i) {
        const unsigned char a = static_cast<unsigned char>(text[i]);
        const unsigned char b = static_cast<unsigned char>(name[i]);
        if ((a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) != b)
            return false;
    }
    // Both must end together, or a prefix would match: "TEAMS" against "TEAM" leaves the loop at i
    // = 4 with a letter left over.
    return i == text.size() && !name[i];
}

// Returns the array's own spelling rather than the caller's, so SelectById puts one of these
// constants into its SQL text.
const char* FindSelectableTable(const std::string& table) {
    for (const char* name : kSelectableTables) {
        if (EqualsIgnoringCase(table, name))
            return name;
    }
    return nullptr;
}

// Reads the query's rows until its end, each replacing an earlier record of its id, then finalizes it.
template <class Record, class ReadRecord>
void LoadRecords(SqliteQuery query, std::map<int, Record>& records, ReadRecord readRecord) {
    while (!query.IsEnd()) {
        Record record;
        const int id = readRecord(query, record);
        records[id] = record;
        query.NextRow();
    }
    query.Finalize();
}

// The readers ask for columns by name, with regard to case. A missing column throws as soon as a
// row is read and so fails the whole load; a NULL value gives 0 or an empty text.
int ReadTeam(const SqliteQuery& query, TeamRecord& team) {
    team.ID = query.GetInt("ID", 0);
    team.NAME = query.GetText("NAME", "");
    return team.ID;
}

int ReadCountry(const SqliteQuery& query, CountryRecord& country) {
    country.ID = query.GetInt("ID", 0);
    country.COUNTRYS = query.GetText("COUNTRYS", "");
    return country.ID;
}

int ReadAsset(const SqliteQuery& query, AssetRecord& asset) {
    asset.ID = query.GetInt("ID", 0);
    asset.Name = query.GetText("Name", "");
    asset.Desc = query.GetText("Desc", "");
    asset.Type = query.GetText("Type", "");
    asset.ResourcePath = query.GetText("ResourcePath", "");
    asset.GUIImg = query.GetText("GUIImg", "");
    asset.GUIImgMouseOver = query.GetText("GUIImgMouseOver", "");
    asset.BrandImage = query.GetText("BrandImage", "");
    asset.ModifierType = query.GetText("ModifierType", "");
    asset.Color = query.GetText("Color", "");
    asset.ModifierValue = query.GetInt("ModifierValue", 0);
    asset.Credits = query.GetInt("Credits", 0);
    asset.owned = false;
    asset.Default = query.GetInt("Default", 0) != 0;
    asset.Achievement = query.GetInt("Achievement", 0) != 0;
    return asset.ID;
}

int ReadUserAsset(const SqliteQuery& query, UserAssetRecord& userAsset) {
    userAsset.AssetID = query.GetInt("AssetID", 0);
    return userAsset.AssetID;
}

int ReadPlayer(const SqliteQuery& query, PlayerRecord& player) {
    player.ID = query.GetInt("ID", 0);
    player.NAME = query.GetText("NAME", "");
    player.FORENAME = query.GetText("FORENAME", "");
    player.NICKNAME = query.GetText("NICKNAME", "");
    player.NUMBER = query.GetInt("NUMBER", 0);
    player.AGE = query.GetInt("AGE", 0);
    player.CITY = query.GetText("CITY", "");
    player.COUNTRY = query.GetText("COUNTRY", "");
    player.TEAM_ID = query.GetInt("TEAM_ID", 0);
    player.POSITION = query.GetText("POSITION", "");
    player.f_ConditionBase = query.GetText("f_ConditionBase", "");
    player.f_CurrentCondition = query.GetText("f_CurrentCondition", "");
    return player.ID;
}

} // namespace

DatabaseManager::DatabaseManager() { LoadAll(); }

DatabaseManager::~DatabaseManager() { m_database.Close(); }

bool DatabaseManager::LoadAll() {
    Clear();
    try {
        LoadTables();
        m_loaded = true;
    } catch (const CppSQLite3Exception& error) {
        // Drops the tables read before the failure. The message is stored afterwards, because
        // Clear empties m_loadError too.
        Clear();
        m_loadError = error.GetErrorMessage();
    }
    return m_loaded;
}

void DatabaseManager::LoadTables() {
    m_database.Open(kDatabasePath, true);
    LoadRecords(m_database.Query("select * from TEAM"), m_teams, ReadTeam);
    LoadRecords(m_database.Query("select * from COUNTRIES"), m_countries, ReadCountry);
    LoadRecords(m_database.Query("select * from ASSETS"), m_assets, ReadAsset);
    LoadRecords(m_database.Query("select * from USERASSETS"), m_userAssets, ReadUserAsset);
    // Only players of a known team are loaded.
    SqliteBuffer sql;
    // The teams must already be in m_teams. A team with id 7 gives "select * from PLAYER where
    // Team_ID = (7);", and its rows join those of the earlier teams. Each Format frees the
    // previous text, which is no longer needed by then.
    for (const auto& team : m_teams)
        LoadRecords(m_database.Query(sql.Format("select * from PLAYER where Team_ID = (%i);", team.first)), m_players,
                    ReadPlayer);
}

void DatabaseManager::Clear() {
    m_players.clear();
    m_teams.clear();
    m_countries.clear();
    m_assets.clear();
    m_userAssets.clear();
    m_database.Close();
    m_loaded = false;
    m_loadError.clear();
}

std::string DatabaseManager::GetLoadFailureText() const {
    // The path as the system opens it, not in the game's Windows form.
    return "Could not open the game database " + VFileHelper::NormalizeSeparators(kDatabasePath) + ": " + m_loadError;
}

DatabaseManager::Row DatabaseManager::SelectById(const std::string& table, int id) {
    Row row;
    // Table names come from blueprint data: only the game's own tables may be named.
    const char* tableName = FindSelectableTable(table);
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, tableName != nullptr,
                         "The table '%s' is not a table of the game database.", table.c_str()))
        return row;
    try {
        SqliteBuffer sql;
        // A table name cannot be bound as a parameter, so it is formatted in, while the id is
        // bound. After a failed load the connection is closed and Compile throws, which gives an
        // empty row.
        SqliteStatement statement = m_database.Compile(sql.Format("select * from %s where ID = ?;", tableName));
        statement.Bind(1, id);
        SqliteQuery query = statement.Query();
        // Needs no look at IsEnd: the column names exist even when no row was found, and GetText
        // then returns the default.
        for (int column = 0; column < query.GetColumnCount(); ++column)
            row[query.GetColumnName(column)] = query.GetText(column, "");
    } catch (const CppSQLite3Exception&) {
        // The row as far as it was read.
    }
    return row;
}

} // namespace QL
