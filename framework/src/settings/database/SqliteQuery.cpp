/*
 * Walks the rows of a prepared statement and reads their columns by index or by name. The
 * statement comes in already stepped, so callers read first, then call NextRow until IsEnd. The
 * value readers go through GetColumnDataType, which checks the index and treats every column past
 * the end as NULL. m_ownsStatement decides whether the statement is finalized here or left to its
 * owner. Once finalized, failed or moved from, the query has no statement and its accessors throw.
 */
#include "settings/database/SqliteQuery.h"

#include "settings/database/CppSQLite3Exception.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace QL {

SqliteQuery::SqliteQuery(sqlite3* database, sqlite3_stmt* statement, bool end, bool ownsStatement)
    : m_database(database), m_statement(statement), m_end(end), m_columnCount(sqlite3_column_count(statement)),
      m_ownsStatement(ownsStatement) {}

// The source gives up both the statement and its ownership, so the two objects cannot both
// finalize it.
SqliteQuery::SqliteQuery(SqliteQuery&& other) noexcept
    : m_database(std::exchange(other.m_database, nullptr)), m_statement(std::exchange(other.m_statement, nullptr)),
      m_end(std::exchange(other.m_end, true)), m_columnCount(std::exchange(other.m_columnCount, 0)),
      m_ownsStatement(std::exchange(other.m_ownsStatement, false)) {}

// Not noexcept, because finalizing the old statement can throw; other is then still untouched.
SqliteQuery& SqliteQuery::operator=(SqliteQuery&& other) {
    if (this != &other) {
        Finalize();
        m_database = std::exchange(other.m_database, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
        m_end = std::exchange(other.m_end, true);
        m_columnCount = std::exchange(other.m_columnCount, 0);
        m_ownsStatement = std::exchange(other.m_ownsStatement, false);
    }
    return *this;
}

SqliteQuery::~SqliteQuery() {
    // An exception leaving a destructor would end the program, so an error from finalizing is
    // dropped here; a caller who wants to see it calls Finalize first.
    try {
        Finalize();
    } catch (const CppSQLite3Exception&) {
    }
}

void SqliteQuery::CheckStatement() const {
    if (!m_statement)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Null Virtual Machine pointer");
}

void SqliteQuery::CheckIndex(int index) const {
    CheckStatement();
    if (index < 0 || index >= m_columnCount)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Invalid field index requested");
}

int SqliteQuery::GetColumnCount() const {
    CheckStatement();
    return m_columnCount;
}

// Compares with regard to case, and the first of several columns with the same name wins.
int SqliteQuery::GetColumnIndex(const char* name) const {
    CheckStatement();
    if (name) {
        for (int index = 0; index < m_columnCount; ++index) {
            const char* columnName = sqlite3_column_name(m_statement, index);
            if (columnName && std::strcmp(name, columnName) == 0)
                return index;
        }
    }
    throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Invalid field name requested");
}

const char* SqliteQuery::GetColumnName(int index) const {
    CheckIndex(index);
    return sqlite3_column_name(m_statement, index);
}

const char* SqliteQuery::GetColumnDeclType(int index) const {
    CheckIndex(index);
    return sqlite3_column_decltype(m_statement, index);
}

int SqliteQuery::GetColumnDataType(int index) const {
    CheckIndex(index);
    // SQLite leaves column values undefined once the statement has run to its end.
    return m_end ? SQLITE_NULL : sqlite3_column_type(m_statement, index);
}

int SqliteQuery::GetInt(int index, int nullValue) const {
    return GetColumnDataType(index) == SQLITE_NULL ? nullValue : sqlite3_column_int(m_statement, index);
}

int SqliteQuery::GetInt(const char* name, int nullValue) const { return GetInt(GetColumnIndex(name), nullValue); }

double SqliteQuery::GetFloat(int index, double nullValue) const {
    return GetColumnDataType(index) == SQLITE_NULL ? nullValue : sqlite3_column_double(m_statement, index);
}

double SqliteQuery::GetFloat(const char* name, double nullValue) const {
    return GetFloat(GetColumnIndex(name), nullValue);
}

// The text belongs to SQLite and lasts at most until the next step or the end of the statement, so
// callers must copy it before NextRow.
const char* SqliteQuery::GetText(int index, const char* nullValue) const {
    if (GetColumnDataType(index) == SQLITE_NULL)
        return nullValue;
    return reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index));
}

const char* SqliteQuery::GetText(const char* name, const char* nullValue) const {
    return GetText(GetColumnIndex(name), nullValue);
}

const unsigned char* SqliteQuery::GetBlob(int index, int& length) const {
    length = 0;
    if (GetColumnDataType(index) == SQLITE_NULL)
        return nullptr;
    // The length is asked for after the data, the order SQLite advises, since reading the blob may
    // convert the value. A blob of zero bytes also gives a null pointer and length 0; IsNull tells
    // it from NULL.
    const unsigned char* data = static_cast<const unsigned char*>(sqlite3_column_blob(m_statement, index));
    length = sqlite3_column_bytes(m_statement, index);
    return data;
}

const unsigned char* SqliteQuery::GetBlob(const char* name, int& length) const {
    return GetBlob(GetColumnIndex(name), length);
}

bool SqliteQuery::IsNull(int index) const { return GetColumnDataType(index) == SQLITE_NULL; }

bool SqliteQuery::IsNull(const char* name) const { return IsNull(GetColumnIndex(name)); }

bool SqliteQuery::IsEnd() const {
    CheckStatement();
    return m_end;
}

void SqliteQuery::NextRow() {
    CheckStatement();
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_DONE) {
        m_end = true;
    } else if (result == SQLITE_ROW) {
        m_end = false;
    } else {
        // The message is copied first, since finalizing or resetting can change it. An owned
        // statement is destroyed, a borrowed one only reset so that its owner can run it again.
        // Clearing m_statement then keeps Finalize from releasing it twice.
        CppSQLite3Exception error(result, sqlite3_errmsg(m_database));
        if (m_ownsStatement)
            sqlite3_finalize(m_statement);
        else
            sqlite3_reset(m_statement);
        m_statement = nullptr;
        m_end = true;
        throw error;
    }
}

void SqliteQuery::Finalize() {
    // Detached before finalizing, so a throw below cannot lead to a second release, and a repeated
    // call does nothing.
    sqlite3_stmt* statement = std::exchange(m_statement, nullptr);
    m_end = true;
    if (statement && m_ownsStatement) {
        const int result = sqlite3_finalize(statement);
        if (result != SQLITE_OK)
            throw CppSQLite3Exception(result, sqlite3_errmsg(m_database));
    }
}

} // namespace QL
