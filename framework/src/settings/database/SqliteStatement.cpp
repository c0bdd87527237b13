/*
 * Wraps one compiled SQLite statement for repeated use: bind parameters, run it with Execute or
 * Query, reset, run again. Failures surface as CppSQLite3Exception, carrying either SQLite's
 * result code or kWrapperError when a handle is missing. The statement handle has one owner at a
 * time; moves hand it over and Finalize gives it up.
 */
#include "settings/database/SqliteStatement.h"

#include "settings/database/CppSQLite3Exception.h"

#include <sqlite3.h>

#include <utility>

namespace QL {

namespace {

void CheckBind(int result, const char* message) {
    if (result != SQLITE_OK)
        throw CppSQLite3Exception(result, message);
}

} // namespace

SqliteStatement::SqliteStatement(sqlite3* database, sqlite3_stmt* statement)
    : m_database(database), m_statement(statement) {}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_database(std::exchange(other.m_database, nullptr)), m_statement(std::exchange(other.m_statement, nullptr)) {}

// If finalizing the old statement throws, nothing has been taken from the other object yet, so it
// keeps its statement.
SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) {
    if (this != &other) {
        Finalize();
        m_database = std::exchange(other.m_database, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

SqliteStatement::~SqliteStatement() {
    // An exception leaving a destructor ends the program, and Finalize can throw.
    try {
        Finalize();
    } catch (const CppSQLite3Exception&) {
    }
}

void SqliteStatement::CheckDatabase() const {
    if (!m_database)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Database not open");
}

void SqliteStatement::CheckStatement() const {
    if (!m_statement)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Null Virtual Machine pointer");
}

int SqliteStatement::Execute() {
    CheckDatabase();
    CheckStatement();
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_DONE || result == SQLITE_ROW) {
        // The count is read before the reset. SQLite updates it only for INSERT, UPDATE and
        // DELETE, so after a SELECT it still shows an earlier statement's number.
        const int changes = sqlite3_changes(m_database);
        sqlite3_reset(m_statement);
        return changes;
    }
    // The message is fetched first because sqlite3_errmsg describes the latest call on the
    // connection, and the reset is another one.
    CppSQLite3Exception error(result, sqlite3_errmsg(m_database));
    sqlite3_reset(m_statement);
    throw error;
}

// The first step happens here, so the returned query already stands on its first row or at its
// end. The statement is not reset on success: the query reads its columns from it. Until a reset,
// Bind throws with SQLITE_MISUSE.
SqliteQuery SqliteStatement::Query() {
    CheckDatabase();
    CheckStatement();
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_DONE)
        return SqliteQuery(m_database, m_statement, true, false);
    if (result == SQLITE_ROW)
        return SqliteQuery(m_database, m_statement, false, false);
    CppSQLite3Exception error(result, sqlite3_errmsg(m_database));
    sqlite3_reset(m_statement);
    throw error;
}

void SqliteStatement::Bind(int parameter, const char* value) {
    CheckStatement();
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away at once. A
    // null value binds NULL.
    CheckBind(sqlite3_bind_text(m_statement, parameter, value, -1, SQLITE_TRANSIENT), "Error binding string param");
}

void SqliteStatement::Bind(int parameter, int value) {
    CheckStatement();
    CheckBind(sqlite3_bind_int(m_statement, parameter, value), "Error binding int param");
}

void SqliteStatement::Bind(int parameter, double value) {
    CheckStatement();
    CheckBind(sqlite3_bind_double(m_statement, parameter, value), "Error binding double param");
}

void SqliteStatement::Bind(int parameter, const unsigned char* value, int length) {
    CheckStatement();
    // Stays in place for a negative length, or a positive one without a buffer, so CheckBind
    // throws.
    int result = SQLITE_MISUSE;
    if (length > 0 && value)
        result = sqlite3_bind_blob(m_statement, parameter, value, length, SQLITE_TRANSIENT);
    else if (length == 0)
        result = sqlite3_bind_zeroblob(m_statement, parameter, 0);
    CheckBind(result, "Error binding blob param");
}

void SqliteStatement::BindNull(int parameter) {
    CheckStatement();
    CheckBind(sqlite3_bind_null(m_statement, parameter), "Error binding NULL param");
}

void SqliteStatement::Reset() {
    CheckStatement();
    // sqlite3_reset repeats the error of the last failed step, so this can throw although the
    // statement was reset. Bound values survive it.
    const int result = sqlite3_reset(m_statement);
    if (result != SQLITE_OK)
        throw CppSQLite3Exception(result, sqlite3_errmsg(m_database));
}

void SqliteStatement::Finalize() {
    // The member is cleared before the call that may fail, so a second Finalize or the destructor
    // never finalizes the handle twice.
    sqlite3_stmt* statement = std::exchange(m_statement, nullptr);
    if (statement) {
        const int result = sqlite3_finalize(statement);
        if (result != SQLITE_OK)
            throw CppSQLite3Exception(result, sqlite3_errmsg(m_database));
    }
}

} // namespace QL
