/*
 * Gives access to a complete result set that SQLite delivered as one flat array of strings. Each
 * read goes through GetValue, which picks a cell of the current row; the typed getters convert
 * that text or fall back to the caller's default. Calls by name first look up the column index.
 * Once the array is released or moved away, these reads throw.
 */
#include "settings/database/SqliteTable.h"

#include "settings/database/CppSQLite3Exception.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace QL {

// Takes ownership of the array, which must come from sqlite3_get_table because Finalize releases
// it with sqlite3_free_table. The row count leaves out the leading row of names.
SqliteTable::SqliteTable(char** results, int rowCount, int columnCount)
    : m_results(results), m_rowCount(rowCount), m_columnCount(columnCount) {}

// The source is left empty with a null array, so only one object frees it.
SqliteTable::SqliteTable(SqliteTable&& other) noexcept
    : m_results(std::exchange(other.m_results, nullptr)), m_rowCount(std::exchange(other.m_rowCount, 0)),
      m_columnCount(std::exchange(other.m_columnCount, 0)), m_currentRow(std::exchange(other.m_currentRow, 0)) {}

SqliteTable& SqliteTable::operator=(SqliteTable&& other) noexcept {
    if (this != &other) {
        Finalize();
        m_results = std::exchange(other.m_results, nullptr);
        m_rowCount = std::exchange(other.m_rowCount, 0);
        m_columnCount = std::exchange(other.m_columnCount, 0);
        m_currentRow = std::exchange(other.m_currentRow, 0);
    }
    return *this;
}

SqliteTable::~SqliteTable() { Finalize(); }

void SqliteTable::CheckResults() const {
    if (!m_results)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Null Results pointer");
}

int SqliteTable::GetColumnCount() const {
    CheckResults();
    return m_columnCount;
}

int SqliteTable::GetRowCount() const {
    CheckResults();
    return m_rowCount;
}

// With duplicate names the first column wins. A null or unknown name throws instead of giving -1,
// so the result can be used as an index unchecked.
int SqliteTable::GetColumnIndex(const char* name) const {
    CheckResults();
    if (name) {
        for (int index = 0; index < m_columnCount; ++index) {
            if (m_results[index] && std::strcmp(name, m_results[index]) == 0)
                return index;
        }
    }
    throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Invalid field name requested");
}

const char* SqliteTable::GetColumnName(int index) const {
    CheckResults();
    if (index < 0 || index >= m_columnCount)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Invalid field index requested");
    return m_results[index];
}

const char* SqliteTable::GetValue(int index) const {
    CheckResults();
    if (index < 0 || index >= m_columnCount)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Invalid field index requested");
    // A table without rows has no current row to read.
    if (m_currentRow >= m_rowCount)
        return nullptr;
    // The names fill the first m_columnCount cells, hence the + 1. With 3 columns, row 1 and index
    // 2, the cell is (1 + 1) * 3 + 2 = 8.
    return m_results[(m_currentRow + 1) * m_columnCount + index];
}

// The default stands in for NULL only: text that is no number, such as "abc", gives 0, and "12abc"
// gives 12.
int SqliteTable::GetInt(int index, int nullValue) const {
    const char* value = GetValue(index);
    return value ? std::atoi(value) : nullValue;
}

int SqliteTable::GetInt(const char* name, int nullValue) const { return GetInt(GetColumnIndex(name), nullValue); }

double SqliteTable::GetFloat(int index, double nullValue) const {
    const char* value = GetValue(index);
    return value ? std::atof(value) : nullValue;
}

double SqliteTable::GetFloat(const char* name, double nullValue) const {
    return GetFloat(GetColumnIndex(name), nullValue);
}

// The pointer leads into the result array and is valid only until Finalize, a move assignment to
// this table or its destruction.
const char* SqliteTable::GetText(int index, const char* nullValue) const {
    const char* value = GetValue(index);
    return value ? value : nullValue;
}

const char* SqliteTable::GetText(const char* name, const char* nullValue) const {
    return GetText(GetColumnIndex(name), nullValue);
}

// Also true for each valid column of a table without rows.
bool SqliteTable::IsNull(int index) const { return GetValue(index) == nullptr; }

bool SqliteTable::IsNull(const char* name) const { return IsNull(GetColumnIndex(name)); }

void SqliteTable::SetRow(int row) {
    CheckResults();
    // Without rows the upper bound is -1, so even row 0 is refused.
    if (row < 0 || row > m_rowCount - 1)
        throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, "Invalid row index requested");
    m_currentRow = row;
}

// May be called repeatedly. The counts go back to zero with the array, leaving the state of a
// default-constructed table.
void SqliteTable::Finalize() {
    if (m_results)
        sqlite3_free_table(m_results);
    m_results = nullptr;
    m_rowCount = 0;
    m_columnCount = 0;
    m_currentRow = 0;
}

} // namespace QL
