#pragma once

#include "settings/database/SqliteQuery.h"
#include "settings/database/SqliteStatement.h"
#include "settings/database/SqliteTable.h"

struct sqlite3;

namespace QL {

// One connection to an SQLite database. Every failure throws `CppSQLite3Exception`; every operation but
// Close and SetBusyTimeout needs an open connection ("Database not open").
class SqliteDatabase {
public:
    static constexpr int kDefaultBusyTimeoutMs = 60000;

    SqliteDatabase() = default;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    ~SqliteDatabase();

    // Read-only opening never creates a file; a writable one creates a missing file. An open connection is
    // closed first.
    void Open(const char* path, bool readOnly = true);
    void Close();
    bool IsOpen() const { return m_database != nullptr; }

    // Runs the SQL text (any number of statements); the rows changed by the last one.
    int Execute(const char* sql);
    // The first statement of the text, stepped to its first row.
    SqliteQuery Query(const char* sql);
    // The first column of the first row as int.
    int ExecuteScalar(const char* sql);
    bool TableExists(const char* name);
    SqliteTable GetTable(const char* sql);
    SqliteStatement Compile(const char* sql);
    long long GetLastRowId();
    // Kept for the next Open as well.
    void SetBusyTimeout(int milliseconds);

private:
    void CheckDatabase() const;

    sqlite3* m_database = nullptr;
    int m_busyTimeoutMs = kDefaultBusyTimeoutMs;
};

} // namespace QL
