/*
 * Opens an SQLite connection and runs SQL on it in four ways: at once, as rows, as a whole table,
 * or as a compiled statement to be bound and run later. Query and Compile prepare alike, but Query
 * also takes the first step, so its result already stands on a row or at the end. The scalar and
 * table checks build on these two. Where a handle or statement has to be released after a failure,
 * the error text is copied first.
 */
#include "settings/database/SqliteDatabase.h"

#include "settings/database/CppSQLite3Exception.h"

#include <sqlite3.h>

namespace QL {

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::CheckDatabase() const {
    if (!m_database)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Database not open");
}

void SqliteDatabase::Open(const char* path, bool readOnly) {
    Close();
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* database = nullptr;
    const int result = sqlite3_open_v2(path ? path : "", &database, flags, nullptr);
    if (result != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails. The message belongs to that
        // handle, so the exception copies it before the handle is closed. m_database is not set,
        // so IsOpen stays false.
        CppSQLite3Exception error(result, database ? sqlite3_errmsg(database) : sqlite3_errstr(result));
        sqlite3_close(database);
        throw error;
    }
    m_database = database;
    // The timeout is a setting of the connection, so each Open has to apply it anew.
    sqlite3_busy_timeout(m_database, m_busyTimeoutMs);
}

void SqliteDatabase::Close() {
    if (m_database) {
        // The _v2 form defers the release while a query still holds a statement, instead of failing.
        sqlite3_close_v2(m_database);
        m_database = nullptr;
    }
}

int SqliteDatabase::Execute(const char* sql) {
    CheckDatabase();
    char* message = nullptr;
    const int result = sqlite3_exec(m_database, sql, nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        // The message was allocated by sqlite3_exec; passing true makes the exception free it.
        if (message)
            throw CppSQLite3Exception(result, message, true);
        throw CppSQLite3Exception(result, sqlite3_errmsg(m_database));
    }
    return sqlite3_changes(m_database);
}

SqliteQuery SqliteDatabase::Query(const char* sql) {
    CheckDatabase();
    sqlite3_stmt* statement = nullptr;
    const int prepared = sqlite3_prepare_v2(m_database, sql, -1, &statement, nullptr);
    if (prepared != SQLITE_OK) {
        // SQLite's own text says why ("file is not a database", "no such table: TEAM").
        CppSQLite3Exception error(prepared, sqlite3_errmsg(m_database));
        sqlite3_finalize(statement);
        throw error;
    }
    if (!statement) // empty text or only a comment: nothing to run
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Null Virtual Machine pointer");
    // SQLITE_DONE on this first step means a result without rows, or a statement such as an update
    // that has already finished. The query then still knows its columns and reports its end at
    // once.
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE)
        return SqliteQuery(m_database, statement, true, true);
    if (result == SQLITE_ROW)
        return SqliteQuery(m_database, statement, false, true);
    CppSQLite3Exception error(result, sqlite3_errmsg(m_database));
    sqlite3_finalize(statement);
    throw error;
}

int SqliteDatabase::ExecuteScalar(const char* sql) {
    SqliteQuery query = Query(sql);
    if (query.IsEnd() || query.GetColumnCount() < 1)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Invalid scalar query");
    return query.GetInt(0);
}

// Counts instead of selecting the name, so a row comes back even for a missing table, with 0 in
// it. The comparison regards case: "team" does not find TEAM. Views are not counted.
bool SqliteDatabase::TableExists(const char* name) {
    // The name is bound, never formatted into the SQL text.
    SqliteStatement statement = Compile("select count(*) from sqlite_master where type='table' and name=?");
    statement.Bind(1, name ? name : "");
    SqliteQuery query = statement.Query();
    if (query.IsEnd() || query.GetColumnCount() < 1)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Invalid scalar query");
    return query.GetInt(0) > 0;
}

SqliteTable SqliteDatabase::GetTable(const char* sql) {
    CheckDatabase();
    char** results = nullptr;
    int rowCount = 0;
    int columnCount = 0;
    char* message = nullptr;
    const int result = sqlite3_get_table(m_database, sql, &results, &rowCount, &columnCount, &message);
    if (result != SQLITE_OK) {
        sqlite3_free_table(results);
        if (message)
            throw CppSQLite3Exception(result, message, true);
        throw CppSQLite3Exception(result, sqlite3_errmsg(m_database));
    }
    // rowCount leaves out the heading row: for 2 rows of 3 columns, results holds 9 strings, the
    // first three being the column names.
    return SqliteTable(results, rowCount, columnCount);
}

// Compiles the first statement of the text and ignores the rest. Nothing runs yet, so parameters
// can still be bound.
SqliteStatement SqliteDatabase::Compile(const char* sql) {
    CheckDatabase();
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v2(m_database, sql, -1, &statement, nullptr);
    if (result != SQLITE_OK) {
        CppSQLite3Exception error(result, sqlite3_errmsg(m_database));
        sqlite3_finalize(statement);
        throw error;
    }
    if (!statement)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Null Virtual Machine pointer");
    return SqliteStatement(m_database, statement);
}

long long SqliteDatabase::GetLastRowId() {
    CheckDatabase();
    return sqlite3_last_insert_rowid(m_database);
}

void SqliteDatabase::SetBusyTimeout(int milliseconds) {
    m_busyTimeoutMs = milliseconds;
    if (m_database)
        sqlite3_busy_timeout(m_database, m_busyTimeoutMs);
}

} // namespace QL
