/*
 * Checks that SqliteBuffer formats as SQLite's own printf does, where %Q quotes a string, doubles
 * the quotes inside it and writes a null pointer as a bare NULL. There is no text before the first
 * Format or after Clear.
 */
#include "settings/database/SqliteBuffer.h"

#include <gtest/gtest.h>

namespace QL {
namespace {

TEST(SqliteBufferTest, FormatsWithSqlitePrintf) {
    SqliteBuffer buffer;
    EXPECT_EQ(nullptr, buffer.GetText());
    EXPECT_STREQ("select * from PLAYER where Team_ID = (12);",
                 buffer.Format("select * from PLAYER where Team_ID = (%i);", 12));
    EXPECT_STREQ("'it''s' NULL", buffer.Format("%Q %Q", "it's", static_cast<const char*>(nullptr)));
    EXPECT_STREQ("'it''s' NULL", static_cast<const char*>(buffer));
    buffer.Clear();
    EXPECT_EQ(nullptr, buffer.GetText());
}

} // namespace
} // namespace QL
