#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tltest {

struct ChildResult {
    int status = -1; // the exit status; -1 when the child did not exit normally
    std::string out;
    std::string err;
};

// Runs one test of this test program again in a child process, with the variables set in its environment
// (OpenAL, for one, reads its driver once per process). The child sees `childVariable` set to "1"; its standard
// output and error go to files below `folder`.
ChildResult RunTestInChild(const std::string& testName, const std::string& childVariable,
                           const std::vector<std::pair<std::string, std::string>>& environment,
                           const std::string& folder);

// True in the child that RunTestInChild started.
bool IsChild(const std::string& childVariable);

} // namespace tltest
