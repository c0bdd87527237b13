#pragma once

#include "settings/database/SqliteQuery.h"

struct sqlite3;
struct sqlite3_stmt;

namespace QL {

// A compiled statement with parameters bound by 1-based index. It owns and finalizes its statement; the
// queries it runs read through that statement and must end before it is reset, finalized or destroyed.
// Move-only.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Runs the statement to its end and resets it; the number of rows changed.
    int Execute();
    SqliteQuery Query();

    void Bind(int parameter, const char* value);
    void Bind(int parameter, int value);
    void Bind(int parameter, double value);
    // A blob of length 0 binds the empty blob, not NULL; a negative length or a missing buffer is refused.
    void Bind(int parameter, const unsigned char* value, int length);
    void BindNull(int parameter);

    void Reset();
    void Finalize();

private:
    friend class SqliteDatabase;

    SqliteStatement(sqlite3* database, sqlite3_stmt* statement);

    void CheckDatabase() const;
    void CheckStatement() const;

    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

} // namespace QL
