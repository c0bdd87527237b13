#pragma once

struct sqlite3;
struct sqlite3_stmt;

namespace QL {

// The rows of one executed statement, read one at a time. Exactly one query owns a statement it was given
// to own and finalizes it once; a query over a compiled `SqliteStatement` leaves the statement to it.
// Move-only. Columns read while the query is at its end read as NULL.
class SqliteQuery {
public:
    SqliteQuery() = default;
    SqliteQuery(SqliteQuery&& other) noexcept;
    SqliteQuery& operator=(SqliteQuery&& other);
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;
    ~SqliteQuery();

    int GetColumnCount() const;
    // Exact, case-sensitive match against the column names in order.
    int GetColumnIndex(const char* name) const;
    const char* GetColumnName(int index) const;
    const char* GetColumnDeclType(int index) const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int GetColumnDataType(int index) const;

    // The default is returned for a NULL column.
    int GetInt(int index, int nullValue = 0) const;
    int GetInt(const char* name, int nullValue = 0) const;
    double GetFloat(int index, double nullValue = 0.0) const;
    double GetFloat(const char* name, double nullValue = 0.0) const;
    const char* GetText(int index, const char* nullValue = "") const;
    const char* GetText(const char* name, const char* nullValue = "") const;
    // Null with length 0 for a NULL column.
    const unsigned char* GetBlob(int index, int& length) const;
    const unsigned char* GetBlob(const char* name, int& length) const;
    bool IsNull(int index) const;
    bool IsNull(const char* name) const;

    bool IsEnd() const;
    void NextRow();
    void Finalize();

private:
    friend class SqliteDatabase;
    friend class SqliteStatement;

    SqliteQuery(sqlite3* database, sqlite3_stmt* statement, bool end, bool ownsStatement);

    void CheckStatement() const;
    void CheckIndex(int index) const;

    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    bool m_end = true;
    int m_columnCount = 0;
    bool m_ownsStatement = false;
};

} // namespace QL
