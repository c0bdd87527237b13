/*
 * Checks how CppSQLite3Exception turns a result code and a text into "NAME[code]: text", and who
 * owns that text. The first tests cover the name lookup and the empty tail, the later ones the
 * handover of an SQLite allocation and the independence of copies.
 */
#include "settings/database/CppSQLite3Exception.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace QL {
namespace {

// Besides the named codes, the table probes the edges of the gaps: 26, 99, 102, 999, 1001 and -1
// all fall back to UNKNOWN_ERROR. Code 5 with "text" gives "SQLITE_BUSY[5]: text".
TEST(CppSQLite3ExceptionTest, NamesEveryCodeAndFormatsTheMessage) {
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {0, "SQLITE_OK"},          {1, "SQLITE_ERROR"},     {2, "SQLITE_INTERNAL"},  {3, "SQLITE_PERM"},
        {4, "SQLITE_ABORT"},       {5, "SQLITE_BUSY"},      {6, "SQLITE_LOCKED"},    {7, "SQLITE_NOMEM"},
        {8, "SQLITE_READONLY"},    {9, "SQLITE_INTERRUPT"}, {10, "SQLITE_IOERR"},    {11, "SQLITE_CORRUPT"},
        {12, "SQLITE_NOTFOUND"},   {13, "SQLITE_FULL"},     {14, "SQLITE_CANTOPEN"}, {15, "SQLITE_PROTOCOL"},
        {16, "SQLITE_EMPTY"},      {17, "SQLITE_SCHEMA"},   {18, "SQLITE_TOOBIG"},   {19, "SQLITE_CONSTRAINT"},
        {20, "SQLITE_MISMATCH"},   {21, "SQLITE_MISUSE"},   {22, "SQLITE_NOLFS"},    {23, "SQLITE_AUTH"},
        {24, "SQLITE_FORMAT"},     {25, "SQLITE_RANGE"},    {26, "UNKNOWN_ERROR"},   {99, "UNKNOWN_ERROR"},
        {100, "SQLITE_ROW"},       {101, "SQLITE_DONE"},    {102, "UNKNOWN_ERROR"},  {999, "UNKNOWN_ERROR"},
        {1000, "CPPSQLITE_ERROR"}, {1001, "UNKNOWN_ERROR"}, {-1, "UNKNOWN_ERROR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_STREQ(c.name, CppSQLite3Exception::GetErrorCodeName(c.code));
        const CppSQLite3Exception error(c.code, "text");
        EXPECT_EQ(c.code, error.GetErrorCode());
        EXPECT_EQ(std::string(c.name) + "[" + std::to_string(c.code) + "]: text", error.GetErrorMessage());
    }
}

// A null message is allowed and reads the same as an empty one; the separator after the bracket
// stays.
TEST(CppSQLite3ExceptionTest, NoMessageLeavesTheTailEmpty) {
    EXPECT_STREQ("CPPSQLITE_ERROR[1000]: ", CppSQLite3Exception(1000, nullptr).GetErrorMessage());
    EXPECT_STREQ("SQLITE_ERROR[1]: ", CppSQLite3Exception(1, "").GetErrorMessage());
}

TEST(CppSQLite3ExceptionTest, TakesOverAnSqliteMessageWhenTold) {
    // The sanitiser build reports a leak if the message is not released.
    char* owned = sqlite3_mprintf("%s", "no such table: X");
    // Passing true hands the allocation over, so the test must not free it as well.
    const CppSQLite3Exception error(1, owned, true);
    EXPECT_STREQ("SQLITE_ERROR[1]: no such table: X", error.GetErrorMessage());
}

TEST(CppSQLite3ExceptionTest, CopiesOwnTheirMessage) {
    CppSQLite3Exception* original = new CppSQLite3Exception(5, "busy");
    const CppSQLite3Exception copy(*original);
    CppSQLite3Exception assigned(0, nullptr);
    assigned = *original;
    // Deleted before the copies are read: a copy sharing the original's buffer would now point at
    // freed memory.
    delete original;
    EXPECT_EQ(5, copy.GetErrorCode());
    EXPECT_STREQ("SQLITE_BUSY[5]: busy", copy.GetErrorMessage());
    EXPECT_EQ(5, assigned.GetErrorCode());
    EXPECT_STREQ("SQLITE_BUSY[5]: busy", assigned.GetErrorMessage());
    CppSQLite3Exception& self = assigned;
    // Releasing the old text before copying the new one would lose it here, as both are the same.
    assigned = self;
    EXPECT_STREQ("SQLITE_BUSY[5]: busy", assigned.GetErrorMessage());
}

} // namespace
} // namespace QL
