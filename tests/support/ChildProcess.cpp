/*
 * Forks, points the child's output at two files, replaces the child with a new run of this program
 * limited to one test, then waits and reads the files back.
 */
#include "support/ChildProcess.h"

#include "support/TestEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace tltest {

ChildResult RunTestInChild(const std::string& testName, const std::string& childVariable,
                           const std::vector<std::pair<std::string, std::string>>& environment,
                           const std::string& folder) {
    const std::string out = folder + "/child.out";
    const std::string err = folder + "/child.err";
    const std::string filter = "--gtest_filter=" + testName;
    // The child inherits a copy of unwritten output, and its freopen would flush that copy, so the
    // text would appear twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(childVariable.c_str(), "1", 1);
        for (const auto& [name, value] : environment)
            setenv(name.c_str(), value.c_str(), 1);
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
            _exit(127);
        execl("/proc/self/exe", "tests", filter.c_str(), static_cast<char*>(nullptr));
        // _exit skips the exit handlers and static destructors copied from the parent.
        _exit(127);
    }
    ChildResult result;
    int status = 0;
    // If fork fails there is nothing to wait for, and the status stays -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.out = ReadTextFile(out);
    result.err = ReadTextFile(err);
    return result;
}

bool IsChild(const std::string& childVariable) { return std::getenv(childVariable.c_str()) != nullptr; }

} // namespace tltest
