#pragma once

#include "settings/database/CppSQLite3Exception.h"
#include "settings/database/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace tltest {

// Runs the build's tl_makedb on the SQL file; true when it succeeded and wrote the database.
bool MakeDatabase(const std::string& sqlPath, const std::string& databasePath);
// The same from SQL text, written to a file beside the database first.
bool MakeDatabaseFromText(const std::string& sql, const std::string& databasePath);

// The sample database the build writes into the game's working folder.
std::string SampleDatabasePath();

// Runs the call and expects it to throw the wrapper's exception with exactly this code and message.
template <class Call> void ExpectSqliteError(Call call, int code, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const QL::CppSQLite3Exception& error) {
        EXPECT_EQ(code, error.GetErrorCode());
        EXPECT_EQ(message, error.GetErrorMessage());
    }
}

// A writable database in a fresh folder holding the table T (ID INTEGER, NAME TEXT, SCORE REAL, DATA BLOB) with
// the rows (1, 'one', 1.5, x'00ff'), (2, NULL, NULL, NULL) and (3, 'three', -2.25, x'').
class ScratchDatabaseTest : public testing::Test {
protected:
    void SetUp() override;

    std::string m_path;
    QL::SqliteDatabase m_database;
};

} // namespace tltest
