#pragma once

#include "game/support/SingletonGuard.h"
#include "settings/database/AssetRecord.h"
#include "settings/database/CountryRecord.h"
#include "settings/database/PlayerRecord.h"
#include "settings/database/SqliteDatabase.h"
#include "settings/database/TeamRecord.h"
#include "settings/database/UserAssetRecord.h"

#include <map>
#include <string>

namespace QL {

// The game's read-only database of players, teams, countries and shop assets, loaded whole at creation.
// Every failure of the database stays in here: a failed load is kept as IsLoaded and GetLoadError for the
// start-up to report, and a failed row query gives an empty or partial row.
class DatabaseManager : public Singleton<DatabaseManager> {
public:
    typedef std::map<int, PlayerRecord> PlayerMap;
    typedef std::map<int, TeamRecord> TeamMap;
    typedef std::map<int, CountryRecord> CountryMap;
    typedef std::map<int, AssetRecord> AssetMap;
    typedef std::map<int, UserAssetRecord> UserAssetMap;
    // Column name → value text.
    typedef std::map<std::string, std::string> Row;

    // Relative to the working folder and opened by SQLite directly, so its case on disk must match.
    static constexpr const char* kDatabasePath = "data//DataBase//TL_DATA_BASE.db";

    // Opens the database read-only and reads every table; all or nothing. False when the file cannot be
    // opened, is no database, or a table cannot be read.
    bool LoadAll();
    bool IsLoaded() const { return m_loaded; }
    // The wrapper's message for the failed load, empty after a successful one.
    const std::string& GetLoadError() const { return m_loadError; }
    // "Could not open the game database data/DataBase/TL_DATA_BASE.db: " + GetLoadError(): the fatal text
    // the start-up shows before it gives up.
    std::string GetLoadFailureText() const;

    // Every column of the first row with the id in one of the tables PLAYER, TEAM, COUNTRIES, ASSETS and
    // USERASSETS (named in any case); with no such row every column is there with an empty value. Any other
    // table name gives an empty row and a configuration report.
    Row SelectById(const std::string& table, int id);

    // The shop marks the owned flags in place.
    AssetMap& GetAssets() { return m_assets; }
    const PlayerMap& GetPlayers() const { return m_players; }
    const TeamMap& GetTeams() const { return m_teams; }
    const CountryMap& GetCountries() const { return m_countries; }
    const UserAssetMap& GetUserAssets() const { return m_userAssets; }

private:
    // GetInstance creates and loads the manager on first use; DestroyInstance closes the connection.
    friend class Singleton<DatabaseManager>;

    DatabaseManager();
    ~DatabaseManager();
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    void LoadTables();
    void Clear();

    PlayerMap m_players;
    TeamMap m_teams;
    CountryMap m_countries;
    AssetMap m_assets;
    UserAssetMap m_userAssets;
    SqliteDatabase m_database;
    bool m_loaded = false;
    std::string m_loadError;
};

} // namespace QL
