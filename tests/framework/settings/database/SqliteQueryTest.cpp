/*
 * Checks the cursor that walks over a result. A query comes from the connection already standing
 * on its first row, NextRow moves it on, and IsEnd tells when the rows have run out. Columns are
 * addressed by index from 0 or by name. The query owns its statement, and Finalize, a failing step
 * or a move leaves it without one. From then on its calls throw, which is a different state from
 * standing at the end.
 */
#include "settings/database/SqliteQuery.h"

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
using SqliteQueryTest = tltest::ScratchDatabaseTest;

const char* const kNoStatement = "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer";

// With a copy, two queries would finalize the same statement. Ownership can only be moved.
static_assert(!std::is_copy_constructible<SqliteQuery>::value, "a statement has exactly one owning query");
static_assert(!std::is_copy_assignable<SqliteQuery>::value, "a statement has exactly one owning query");

TEST_F(SqliteQueryTest, DescribesItsColumns) {
    SqliteQuery query = m_database.Query("select ID, NAME, SCORE, DATA, 7 as SEVEN from T order by ID");
    ASSERT_EQ(5, query.GetColumnCount());
    EXPECT_STREQ("NAME", query.GetColumnName(1));
    EXPECT_STREQ("REAL", query.GetColumnDeclType(2));
    // Only a plain table column has a declared type; for an expression such as 7 the result is
    // null, which callers must expect.
    EXPECT_EQ(nullptr, query.GetColumnDeclType(4));
    // The data type belongs to the value in the current row, not to the column's declaration. Row
    // 1 has no NULL, so here the two agree.
    EXPECT_EQ(SQLITE_INTEGER, query.GetColumnDataType(0));
    EXPECT_EQ(SQLITE_TEXT, query.GetColumnDataType(1));
    EXPECT_EQ(SQLITE_FLOAT, query.GetColumnDataType(2));
    EXPECT_EQ(SQLITE_BLOB, query.GetColumnDataType(3));
    EXPECT_EQ(3, query.GetColumnIndex("DATA"));
    EXPECT_EQ(4, query.GetColumnIndex("SEVEN"));
}

// With two columns selected the valid indices are 0 and 1, so -1 and 2 lie just outside on either
// side. SCORE exists in T but was not selected, so its name is unknown to this query.
TEST_F(SqliteQueryTest, RefusesUnknownNamesAndIndices) {
    SqliteQuery query = m_database.Query("select ID, NAME from T");
    const char* const badName = "CPPSQLITE_ERROR[1000]: Invalid field name requested";
    const char* const badIndex = "CPPSQLITE_ERROR[1000]: Invalid field index requested";
    int length = 0;
    const std::function<void()> byName[] = {
        [&] { query.GetColumnIndex("name"); }, // names compare with case
        [&] { query.GetColumnIndex("SCORE"); },
        [&] { query.GetColumnIndex(nullptr); },
        [&] { query.GetInt("id"); },
        [&] { query.GetFloat("X"); },
        [&] { query.GetText("Name"); },
        [&] { query.GetBlob("X", length); },
        [&] { query.IsNull("X"); },
    };
    for (const auto& call : byName)
        ExpectSqliteError(call, 1000, badName);
    const std::function<void()> byIndex[] = {
        [&] { query.GetColumnName(-1); },    [&] { query.GetColumnName(2); },   [&] { query.GetColumnDeclType(2); },
        [&] { query.GetColumnDataType(2); }, [&] { query.GetInt(2); },          [&] { query.GetFloat(-1); },
        [&] { query.GetText(2); },           [&] { query.GetBlob(2, length); }, [&] { query.IsNull(2); },
    };
    for (const auto& call : byIndex)
        ExpectSqliteError(call, 1000, badIndex);
}

TEST_F(SqliteQueryTest, ReadsValuesAndDefaultsForNull) {
    SqliteQuery query = m_database.Query("select ID, NAME, SCORE, DATA from T order by ID");
    EXPECT_EQ(1, query.GetInt("ID"));
    EXPECT_STREQ("one", query.GetText("NAME", "none"));
    EXPECT_DOUBLE_EQ(1.5, query.GetFloat("SCORE", 9.0));
    int length = 0;
    const unsigned char* blob = query.GetBlob("DATA", length);
    ASSERT_EQ(2, length);
    EXPECT_EQ(0x00, blob[0]);
    EXPECT_EQ(0xFF, blob[1]);
    EXPECT_FALSE(query.IsNull("NAME"));

    query.NextRow();
    ASSERT_FALSE(query.IsEnd());
    EXPECT_TRUE(query.IsNull(1));
    // The second argument stands in for NULL only; row 1 returned its stored values in spite of
    // the defaults. Without a default, a NULL text reads as an empty string and not as a null
    // pointer.
    EXPECT_STREQ("none", query.GetText(1, "none"));
    EXPECT_STREQ("", query.GetText("NAME"));
    EXPECT_EQ(-4, query.GetInt(1, -4));
    EXPECT_DOUBLE_EQ(9.0, query.GetFloat(2, 9.0));
    EXPECT_EQ(nullptr, query.GetBlob(3, length));
    // The length was 2 from the row before, so GetBlob has to write it for NULL too.
    EXPECT_EQ(0, length);

    query.NextRow();
    EXPECT_DOUBLE_EQ(-2.25, query.GetFloat(2));
    EXPECT_FALSE(query.IsNull(3)); // the empty blob is not NULL
    // An empty blob and a NULL both report length 0, so only IsNull tells them apart.
    query.GetBlob(3, length);
    EXPECT_EQ(0, length);

    query.NextRow();
    EXPECT_TRUE(query.IsEnd());
    // At the end there is no row; names remain and values read as NULL.
    EXPECT_STREQ("NAME", query.GetColumnName(1));
    EXPECT_STREQ("", query.GetText(1));
    EXPECT_EQ(5, query.GetInt(0, 5));
}

TEST_F(SqliteQueryTest, AFailingStepDropsTheStatement) {
    // The first row gives abs(-5) = 5. The second holds the smallest 64-bit integer, for which abs
    // overflows, so the failure comes in the middle of the result.
    m_database.Execute("create table N (ID INTEGER, V); insert into N values (1, -5), (2, -9223372036854775807 - 1)");
    SqliteQuery query = m_database.Query("select abs(V) from N");
    EXPECT_EQ(5, query.GetInt(0));
    ExpectSqliteError([&] { query.NextRow(); }, SQLITE_ERROR, "SQLITE_ERROR[1]: integer overflow");
    // After the failure IsEnd throws and does not answer true, so a loop that catches the error
    // from NextRow cannot simply carry on with this query.
    ExpectSqliteError([&] { query.IsEnd(); }, 1000, kNoStatement);
}

TEST_F(SqliteQueryTest, WithoutAStatementEveryOperationThrows) {
    SqliteQuery finalized = m_database.Query("select ID from T");
    finalized.Finalize();
    // A second Finalize does nothing and does not throw.
    finalized.Finalize();
    SqliteQuery empty;
    int length = 0;
    // A finalized query and one that never had a statement must behave alike. The missing
    // statement is reported ahead of any complaint about a name or an index.
    for (SqliteQuery* query : {&finalized, &empty}) {
        const std::function<void()> calls[] = {
            [&] { query->GetColumnCount(); },
            [&] { query->GetColumnIndex("ID"); },
            [&] { query->GetColumnName(0); },
            [&] { query->GetColumnDeclType(0); },
            [&] { query->GetColumnDataType(0); },
            [&] { query->GetInt(0); },
            [&] { query->GetFloat("ID"); },
            [&] { query->GetText(0); },
            [&] { query->GetBlob(0, length); },
            [&] { query->IsNull(0); },
            [&] { query->IsEnd(); },
            [&] { query->NextRow(); },
        };
        for (const auto& call : calls)
            ExpectSqliteError(call, 1000, kNoStatement);
    }
}

TEST_F(SqliteQueryTest, MovingHandsTheStatementOver) {
    SqliteQuery first = m_database.Query("select ID from T order by ID");
    SqliteQuery second(std::move(first));
    ExpectSqliteError([&] { first.IsEnd(); }, 1000, kNoStatement);
    EXPECT_EQ(1, second.GetInt(0));

    SqliteQuery third = m_database.Query("select NAME from T order by ID");
    // Assigning finalizes the statement third held and takes second's; the sanitiser build catches a double
    // finalize or a leaked statement.
    third = std::move(second);
    ExpectSqliteError([&] { second.GetInt(0); }, 1000, kNoStatement);
    // The position moves along with the statement: second stood on row 1, so one step brings third
    // to ID 2.
    third.NextRow();
    EXPECT_EQ(2, third.GetInt(0));
    SqliteQuery& alias = third;
    // Moving a query onto itself must change nothing. An assignment that finalized its old
    // statement without checking for this would destroy the very one it is about to take.
    third = std::move(alias);
    EXPECT_EQ(2, third.GetInt(0));
}

} // namespace
} // namespace QL
