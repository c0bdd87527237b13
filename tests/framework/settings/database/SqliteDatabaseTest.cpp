/*
 * Checks the connection wrapper: opening, running statements, and the error each failure gives.
 * The closed suite works on connections of its own, the other on the fixture's table T with three
 * rows. Code 1000 marks errors raised by the wrapper itself, while the other codes are SQLite's
 * result codes. Several tests run a further query after an error, because a failed call must leave
 * the connection usable.
 */
#include "settings/database/SqliteDatabase.h"

#include "framework/settings/database/DatabaseTestSupport.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

namespace QL {
namespace {

using tltest::ExpectSqliteError;
using SqliteDatabaseTest = tltest::ScratchDatabaseTest;

const char* const kNotOpen = "CPPSQLITE_ERROR[1000]: Database not open";

TEST(SqliteDatabaseClosedTest, EveryOperationNeedsAnOpenConnection) {
    SqliteDatabase database;
    const std::function<void()> calls[] = {
        [&] { database.Execute("select 1"); },
        [&] { database.Query("select 1"); },
        [&] { database.ExecuteScalar("select 1"); },
        [&] { database.TableExists("T"); },
        [&] { database.GetTable("select 1"); },
        [&] { database.Compile("select 1"); },
        [&] { database.GetLastRowId(); },
    };
    for (const auto& call : calls)
        ExpectSqliteError(call, 1000, kNotOpen);
    // Unlike the calls above, these are allowed without a connection and must not throw.
    database.Close();
    database.SetBusyTimeout(10);
    EXPECT_FALSE(database.IsOpen());
}

TEST(SqliteDatabaseClosedTest, ReadOnlyOpenNeverCreatesTheFile) {
    const std::string path = tltest::MakeTempDir("sqlite") + "/missing.db";
    SqliteDatabase database;
    // Open without a second argument is read-only. The failed call must leave the object closed
    // and no empty file behind.
    ExpectSqliteError([&] { database.Open(path.c_str()); }, SQLITE_CANTOPEN,
                      "SQLITE_CANTOPEN[14]: unable to open database file");
    EXPECT_FALSE(database.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SqliteDatabaseClosedTest, AFileThatIsNoDatabaseFailsAtTheFirstQuery) {
    const std::string path = tltest::MakeTempDir("sqlite") + "/text.db";
    const std::string text = "this is not a database, only a text file of some length to look at\n";
    tltest::WriteTextFile(path, text);
    SqliteDatabase database;
    // Open succeeds because SQLite does not read the file's header until a statement needs the
    // database, so a caller learns of a bad file only from its first query.
    database.Open(path.c_str());
    // 26 is SQLITE_NOTADB, beyond the named codes; SQLite's text says what is wrong.
    ExpectSqliteError([&] { database.Query("select * from TEAM"); }, SQLITE_NOTADB,
                      "UNKNOWN_ERROR[26]: file is not a database");
    database.Close();
    EXPECT_EQ(text, tltest::ReadTextFile(path));
}

TEST_F(SqliteDatabaseTest, ReadOnlyConnectionRefusesWrites) {
    m_database.Close();
    m_database.Open(m_path.c_str());
    ExpectSqliteError([&] { m_database.Execute("insert into T values (4, 'four', 0, NULL)"); }, SQLITE_READONLY,
                      "SQLITE_READONLY[8]: attempt to write a readonly database");
    // The refused insert left the three rows as they were, and reading still works on this
    // connection.
    EXPECT_EQ(3, m_database.ExecuteScalar("select count(*) from T"));
}

TEST_F(SqliteDatabaseTest, ExecuteReturnsTheChangesAndKeepsTheLastRowId) {
    // The count is of rows changed: IDs 2 and 3 match the condition, so 2.
    EXPECT_EQ(2, m_database.Execute("update T set SCORE = 0 where ID >= 2"));
    EXPECT_EQ(1, m_database.Execute("insert into T (ID, NAME) values (4, 'four')"));
    // ID is not declared as a primary key, so this is SQLite's own row number and not the ID
    // column. The first three rows took 1 to 3, and the new one gets 4, which happens to equal its
    // ID.
    EXPECT_EQ(4, m_database.GetLastRowId());
    ExpectSqliteError([&] { m_database.Execute("insert into NOPE values (1)"); }, SQLITE_ERROR,
                      "SQLITE_ERROR[1]: no such table: NOPE");
}

TEST_F(SqliteDatabaseTest, ScalarQueriesNeedARowAndAColumn) {
    EXPECT_EQ(3, m_database.ExecuteScalar("select count(*) from T"));
    EXPECT_EQ(1, m_database.ExecuteScalar("select ID from T order by ID"));
    // No row is an error and not a zero, so a caller can tell a missing row from a stored 0.
    ExpectSqliteError([&] { m_database.ExecuteScalar("select ID from T where ID = 99"); }, 1000,
                      "CPPSQLITE_ERROR[1000]: Invalid scalar query");
}

TEST_F(SqliteDatabaseTest, TableExistsTakesTheNameAsData) {
    EXPECT_TRUE(m_database.TableExists("T"));
    EXPECT_FALSE(m_database.TableExists("U"));
    // Pasted into an SQL string, this name would close the quote and add a condition that is true
    // for each row. Taken as data, it is just a table that does not exist.
    EXPECT_FALSE(m_database.TableExists("U' or '1'='1"));
    EXPECT_FALSE(m_database.TableExists(nullptr));
}

TEST_F(SqliteDatabaseTest, QueryStepsToTheFirstRow) {
    SqliteQuery rows = m_database.Query("select ID from T order by ID");
    ASSERT_FALSE(rows.IsEnd());
    EXPECT_EQ(1, rows.GetInt(0));
    // An empty result is not an error: the query starts at its end and still knows its columns.
    SqliteQuery none = m_database.Query("select ID from T where ID = 99");
    EXPECT_TRUE(none.IsEnd());
    EXPECT_EQ(1, none.GetColumnCount());
}

TEST_F(SqliteDatabaseTest, QueryFailuresCarryTheirCodes) {
    // A failed prepare and a failed step both give SQLite's text.
    ExpectSqliteError([&] { m_database.Query("select * from NOPE"); }, SQLITE_ERROR,
                      "SQLITE_ERROR[1]: no such table: NOPE");
    ExpectSqliteError([&] { m_database.Query("selec 1"); }, SQLITE_ERROR,
                      "SQLITE_ERROR[1]: near \"selec\": syntax error");
    // This statement compiles and fails only when it runs, since the smallest 64-bit integer has
    // no positive counterpart. Query reports it because it already makes the first step.
    ExpectSqliteError([&] { m_database.Query("select abs(-9223372036854775807 - 1)"); }, SQLITE_ERROR,
                      "SQLITE_ERROR[1]: integer overflow");
    // SQLite accepts empty SQL but produces no statement for it, so the wrapper reports the
    // missing statement with its own code.
    ExpectSqliteError([&] { m_database.Query(""); }, 1000, "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    // The connection is still usable afterwards.
    EXPECT_EQ(3, m_database.ExecuteScalar("select count(*) from T"));
}

TEST_F(SqliteDatabaseTest, CompileFailureCarriesSqliteText) {
    ExpectSqliteError([&] { m_database.Compile("select * from NOPE where ID = ?"); }, SQLITE_ERROR,
                      "SQLITE_ERROR[1]: no such table: NOPE");
}

// A query may outlive Close: it keeps its current row readable and is finalized afterwards, while
// the connection already counts as closed.
TEST_F(SqliteDatabaseTest, CloseWhileAQueryIsOpenReleasesEverything) {
    SqliteQuery query = m_database.Query("select ID from T");
    m_database.Close();
    EXPECT_FALSE(m_database.IsOpen());
    EXPECT_EQ(1, query.GetInt(0));
    query.Finalize();
}

TEST_F(SqliteDatabaseTest, BusyTimeoutApplies) {
    SqliteDatabase other;
    // With a timeout of 0 SQLite reports a lock at once and does not wait for it to clear.
    other.SetBusyTimeout(0);
    other.Open(m_path.c_str(), false);
    // An exclusive transaction keeps readers of other connections out as well, so a plain count is
    // enough to meet the lock. After the commit the same connection reads 3 + 1 = 4 rows.
    m_database.Execute("begin exclusive; insert into T (ID) values (9);");
    ExpectSqliteError([&] { other.ExecuteScalar("select count(*) from T"); }, SQLITE_BUSY,
                      "SQLITE_BUSY[5]: database is locked");
    m_database.Execute("commit");
    EXPECT_EQ(4, other.ExecuteScalar("select count(*) from T"));
}

} // namespace
} // namespace QL
