/*
 * Checks statements that are compiled once and run repeatedly with bound values. The cycle is
 * Bind, then Execute or Query, then Bind again; Execute resets the statement itself, while after
 * Query the caller does it with Reset. A query obtained here only borrows the statement, in
 * contrast to one made by the connection. Parameters are numbered from 1, result columns from 0.
 */
#include "settings/database/SqliteStatement.h"

#include "framework/settings/database/DatabaseTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace QL {
namespace {

using tltest::ExpectSqliteError;
using SqliteStatementTest = tltest::ScratchDatabaseTest;

static_assert(!std::is_copy_constructible<SqliteStatement>::value, "a statement is finalized once");

TEST_F(SqliteStatementTest, ExecutesWithBoundValuesAndResets) {
    SqliteStatement insert = m_database.Compile("insert into T values (?, ?, ?, ?)");
    const unsigned char bytes[] = {0x00, 0x27, 0x01};
    insert.Bind(1, 10);
    // A bound value never becomes part of the SQL text, so the quote needs no doubling.
    insert.Bind(2, "it's");
    insert.Bind(3, 0.5);
    insert.Bind(4, bytes, 3);
    EXPECT_EQ(1, insert.Execute());
    // The reset after Execute keeps the statement ready for the next values.
    insert.Bind(1, 11);
    insert.BindNull(2);
    insert.BindNull(3);
    // Length 0 with a valid pointer stores an empty blob and not NULL, which the last checks of
    // this test confirm.
    insert.Bind(4, bytes, 0);
    EXPECT_EQ(1, insert.Execute());

    SqliteStatement select = m_database.Compile("select NAME, SCORE, DATA from T where ID = ?");
    select.Bind(1, 10);
    {
        SqliteQuery row = select.Query();
        ASSERT_FALSE(row.IsEnd());
        EXPECT_STREQ("it's", row.GetText(0));
        EXPECT_DOUBLE_EQ(0.5, row.GetFloat(1));
        int length = 0;
        const unsigned char* data = row.GetBlob(2, length);
        ASSERT_EQ(3, length);
        // The length is given because the first byte is zero and would otherwise end the string at
        // once.
        EXPECT_EQ(std::string("\x00\x27\x01", 3), std::string(reinterpret_cast<const char*>(data), 3));
        row.NextRow();
        EXPECT_TRUE(row.IsEnd());
        // The query leaves the statement to its owner.
        row.Finalize();
    }
    // SQLite refuses new values for a statement that has been stepped and not reset. Finalizing
    // the borrowed query above must also have left the statement alive, or this call would throw.
    select.Reset();
    select.Bind(1, 11);
    // The row borrows the statement and is declared after it, so it is destroyed first.
    SqliteQuery row = select.Query();
    EXPECT_TRUE(row.IsNull(0));
    EXPECT_FALSE(row.IsNull(2));
    // Starting from -1 shows that the 0 really comes from GetBlob.
    int length = -1;
    row.GetBlob(2, length);
    EXPECT_EQ(0, length);
}

TEST_F(SqliteStatementTest, QueryWithoutRowsIsAtItsEnd) {
    SqliteStatement select = m_database.Compile("select NAME from T where ID = ?");
    select.Bind(1, 99);
    SqliteQuery row = select.Query();
    EXPECT_TRUE(row.IsEnd());
    // Column names come from the compiled statement, so they are available without any row.
    EXPECT_STREQ("NAME", row.GetColumnName(0));
}

TEST_F(SqliteStatementTest, BindingOutsideTheParametersFails) {
    // There is a single parameter, so 1 is the only valid index, and 0, 2 and -1 are refused with
    // SQLITE_RANGE. The last case has a valid index but a negative blob length, which SQLite
    // reports as misuse. Here the message names the kind of value being bound, while the code is
    // SQLite's.
    SqliteStatement statement = m_database.Compile("select ?");
    const unsigned char byte = 1;
    const struct {
        std::function<void()> call;
        int code;
        const char* message;
    } cases[] = {
        {[&] { statement.Bind(2, "x"); }, SQLITE_RANGE, "SQLITE_RANGE[25]: Error binding string param"},
        {[&] { statement.Bind(0, 1); }, SQLITE_RANGE, "SQLITE_RANGE[25]: Error binding int param"},
        {[&] { statement.Bind(2, 1.0); }, SQLITE_RANGE, "SQLITE_RANGE[25]: Error binding double param"},
        {[&] { statement.Bind(2, &byte, 1); }, SQLITE_RANGE, "SQLITE_RANGE[25]: Error binding blob param"},
        {[&] { statement.BindNull(-1); }, SQLITE_RANGE, "SQLITE_RANGE[25]: Error binding NULL param"},
        {[&] { statement.Bind(1, &byte, -1); }, SQLITE_MISUSE, "SQLITE_MISUSE[21]: Error binding blob param"},
    };
    for (const auto& c : cases)
        ExpectSqliteError(c.call, c.code, c.message);
}

TEST_F(SqliteStatementTest, FailingExecuteResetsAndReports) {
    m_database.Execute("create table U (ID INTEGER NOT NULL)");
    SqliteStatement insert = m_database.Compile("insert into U values (?)");
    // Binding NULL is accepted; the constraint is only checked when the row is inserted, so the
    // error comes from Execute.
    insert.BindNull(1);
    ExpectSqliteError([&] { insert.Execute(); }, SQLITE_CONSTRAINT,
                      "SQLITE_CONSTRAINT[19]: NOT NULL constraint failed: U.ID");
    // This bind works only because the failed Execute has reset the statement as well; no call to
    // Reset is needed in between.
    insert.Bind(1, 1);
    EXPECT_EQ(1, insert.Execute());
}

TEST_F(SqliteStatementTest, WithoutAStatementOrConnectionEveryOperationThrows) {
    const char* const noStatement = "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer";
    SqliteStatement finalized = m_database.Compile("select 1");
    finalized.Finalize();
    finalized.Finalize();
    const unsigned char byte = 1;
    const std::function<void()> calls[] = {
        [&] { finalized.Execute(); },   [&] { finalized.Query(); },      [&] { finalized.Bind(1, "x"); },
        [&] { finalized.Bind(1, 1); },  [&] { finalized.Bind(1, 1.0); }, [&] { finalized.Bind(1, &byte, 1); },
        [&] { finalized.BindNull(1); }, [&] { finalized.Reset(); },
    };
    // A finalized statement is reported as missing by each of these calls, Execute and Query
    // included, since its connection is still known.
    for (const auto& call : calls)
        ExpectSqliteError(call, 1000, noStatement);

    // A default-constructed statement has neither connection nor statement. Execute and Query look
    // for the connection first and so give the other message, while Bind needs only the statement.
    SqliteStatement empty;
    ExpectSqliteError([&] { empty.Execute(); }, 1000, "CPPSQLITE_ERROR[1000]: Database not open");
    ExpectSqliteError([&] { empty.Query(); }, 1000, "CPPSQLITE_ERROR[1000]: Database not open");
    ExpectSqliteError([&] { empty.Bind(1, 1); }, 1000, noStatement);
}

TEST_F(SqliteStatementTest, MovingHandsTheStatementOver) {
    SqliteStatement first = m_database.Compile("select count(*) from T");
    SqliteStatement second(std::move(first));
    ExpectSqliteError([&] { first.Reset(); }, 1000, "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    SqliteStatement third = m_database.Compile("select 1");
    third = std::move(second);
    // The count of 3 shows that third now runs the statement it took over; its former one would
    // have given 1.
    EXPECT_EQ(3, third.Query().GetInt(0));
}

} // namespace
} // namespace QL
