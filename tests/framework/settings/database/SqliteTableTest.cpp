/*
 * Checks the table that GetTable returns: its size and cell readers, the exact errors for bad
 * rows, columns and names, and what is left once it holds no result. The fixture supplies the
 * scratch database as m_database, whose table T has three rows. SetRow chooses the row that later
 * reads use, so the order of calls within a test matters. Failing calls are wrapped in lambdas and
 * handed to ExpectSqliteError with the expected code and message.
 */
#include "settings/database/SqliteTable.h"

#include "framework/settings/database/DatabaseTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <utility>

namespace QL {
namespace {

using tltest::ExpectSqliteError;
using SqliteTableTest = tltest::ScratchDatabaseTest;

TEST_F(SqliteTableTest, HoldsTheWholeResult) {
    SqliteTable table = m_database.GetTable("select ID, NAME, SCORE from T order by ID");
    ASSERT_EQ(3, table.GetColumnCount());
    ASSERT_EQ(3, table.GetRowCount());
    EXPECT_STREQ("SCORE", table.GetColumnName(2));
    EXPECT_EQ(1, table.GetColumnIndex("NAME"));
    EXPECT_EQ(0, table.GetCurrentRow());
    EXPECT_EQ(1, table.GetInt("ID"));
    EXPECT_STREQ("one", table.GetText(1));
    EXPECT_DOUBLE_EQ(1.5, table.GetFloat("SCORE"));

    // Row 1 holds nulls in NAME and SCORE, so the readers give back the caller's fallback, whether
    // the column is named or numbered.
    table.SetRow(1);
    EXPECT_TRUE(table.IsNull("NAME"));
    EXPECT_STREQ("none", table.GetText("NAME", "none"));
    EXPECT_EQ(-1, table.GetInt(1, -1));
    EXPECT_DOUBLE_EQ(4.0, table.GetFloat(2, 4.0));

    table.SetRow(2);
    // The fallback 7 is not used here: it replaces a null, not a text that fails to parse.
    EXPECT_EQ(0, table.GetInt("NAME", 7)); // atoi of "three"
    EXPECT_DOUBLE_EQ(-2.25, table.GetFloat(2));
    EXPECT_FALSE(table.IsNull(1));
}

TEST_F(SqliteTableTest, RefusesBadRowsColumnsAndNames) {
    SqliteTable table = m_database.GetTable("select ID, NAME from T");
    const char* const badRow = "CPPSQLITE_ERROR[1000]: Invalid row index requested";
    const char* const badIndex = "CPPSQLITE_ERROR[1000]: Invalid field index requested";
    const char* const badName = "CPPSQLITE_ERROR[1000]: Invalid field name requested";
    // Rows and columns count from 0, so row 3 and column 2 are the first ones past the end. "id"
    // fails although ID exists, because names are matched by case.
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { table.SetRow(-1); }, badRow},         {[&] { table.SetRow(3); }, badRow},
        {[&] { table.GetColumnName(2); }, badIndex}, {[&] { table.GetText(-1); }, badIndex},
        {[&] { table.GetInt(2); }, badIndex},        {[&] { table.GetFloat(2); }, badIndex},
        {[&] { table.IsNull(2); }, badIndex},        {[&] { table.GetColumnIndex("id"); }, badName},
        {[&] { table.GetText("SCORE"); }, badName},  {[&] { table.GetInt(nullptr); }, badName},
    };
    for (const auto& c : cases)
        ExpectSqliteError(c.call, 1000, c.message);
    // Errors from SQLite itself carry its own code and text instead of 1000.
    ExpectSqliteError([&] { m_database.GetTable("select * from NOPE"); }, SQLITE_ERROR,
                      "SQLITE_ERROR[1]: no such table: NOPE");
}

TEST_F(SqliteTableTest, EmptyResultHasNoRowToRead) {
    SqliteTable table = m_database.GetTable("select ID from T where ID = 99");
    EXPECT_EQ(0, table.GetRowCount());
    ExpectSqliteError([&] { table.SetRow(0); }, 1000, "CPPSQLITE_ERROR[1000]: Invalid row index requested");
}

TEST_F(SqliteTableTest, WithoutResultsEveryOperationThrows) {
    SqliteTable finalized = m_database.GetTable("select ID from T");
    // The move takes the result along and leaves the source as empty as a finalized or
    // default-built table.
    SqliteTable moved(std::move(finalized));
    EXPECT_EQ(3, moved.GetRowCount());
    SqliteTable finished = m_database.GetTable("select ID from T");
    finished.Finalize();
    SqliteTable empty;
    for (SqliteTable* table : {&finalized, &finished, &empty}) {
        const std::function<void()> calls[] = {
            [&] { table->GetColumnCount(); }, [&] { table->GetRowCount(); }, [&] { table->GetColumnIndex("ID"); },
            [&] { table->GetColumnName(0); }, [&] { table->GetInt(0); },     [&] { table->GetFloat("ID"); },
            [&] { table->GetText(0); },       [&] { table->IsNull(0); },     [&] { table->SetRow(0); },
        };
        for (const auto& call : calls)
            ExpectSqliteError(call, 1000, "CPPSQLITE_ERROR[1000]: Null Results pointer");
    }
    // Assigning from an empty table drops the three rows that moved held until now.
    moved = std::move(finished);
    ExpectSqliteError([&] { moved.GetRowCount(); }, 1000, "CPPSQLITE_ERROR[1000]: Null Results pointer");
}

} // namespace
} // namespace QL
