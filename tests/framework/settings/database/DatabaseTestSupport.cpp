/*
 * Prepares the databases the tests run on. MakeDatabase hands an SQL file to the tl_makedb tool in
 * a child process and waits for it, while MakeDatabaseFromText only writes the file and goes the
 * same way. The fixture needs no child process: its SetUp fills a new file through the wrapper
 * itself.
 */
#include "framework/settings/database/DatabaseTestSupport.h"

#include "support/TestEnvironment.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace tltest {

bool MakeDatabase(const std::string& sqlPath, const std::string& databasePath) {
    const std::string tool = std::string(TL_BINARY_DIR) + "/tools/database/tl_makedb";
    // The array becomes the child's argv, so it starts with the tool's own path and ends with a
    // null pointer.
    std::vector<char*> arguments = {const_cast<char*>(tool.c_str()), const_cast<char*>(sqlPath.c_str()),
                                    const_cast<char*>(databasePath.c_str()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, tool.c_str(), nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    // A tool ended by a signal has no exit code, so WIFEXITED is tested first and such a run
    // counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool MakeDatabaseFromText(const std::string& sql, const std::string& databasePath) {
    const std::string sqlPath = databasePath + ".sql";
    WriteTextFile(sqlPath, sql);
    return MakeDatabase(sqlPath, databasePath);
}

void ScratchDatabaseTest::SetUp() {
    m_path = MakeTempDir("sqlite") + "/scratch.db";
    m_database.Open(m_path.c_str(), false);
    m_database.Execute("create table T (ID INTEGER, NAME TEXT, SCORE REAL, DATA BLOB);"
                       "insert into T values (1, 'one', 1.5, x'00ff');"
                       "insert into T values (2, NULL, NULL, NULL);"
                       "insert into T values (3, 'three', -2.25, x'');");
}

std::string SampleDatabasePath() { return std::string(TL_BINARY_DIR) + "/game/data/DataBase/TL_DATA_BASE.db"; }

} // namespace tltest
