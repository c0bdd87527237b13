/*
 * Checks the debugger functions both without a debugger and under one, which the last test
 * provides by tracing a forked child.
 */
#include <platform/windows/Debug.h>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const int kNoTracing = 99;
}

TEST(DebugTest, WithoutADebuggerNothingBreaksAndOutputIsOnlyRecorded) {
    // A real debugger would stop at the DebugBreak below, so the test is skipped.
    if (IsDebuggerPresent())
        GTEST_SKIP() << "running under a debugger";
    ClearDebugOutputRecords();
    testing::internal::CaptureStderr();
    DebugBreak(); // an unattended SIGTRAP would end this process
    OutputDebugStringA("Failed to retrieve 'alEnable' function address\n");
    // A null text must be ignored; the record below holds a single entry.
    OutputDebugStringA(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(GetDebugOutputRecords(), std::vector<std::string>{"Failed to retrieve 'alEnable' function address\n"});
}

TEST(DebugTest, RecordsKeepOnlyTheMostRecentTexts) {
    ClearDebugOutputRecords();
    for (int i = 0; i < 300; ++i)
        OutputDebugStringA(std::to_string(i).c_str());
    std::vector<std::string> records = GetDebugOutputRecords();
    ASSERT_EQ(records.size(), 256u);
    // 300 texts against room for 256 drop the oldest 44, numbered 0 to 43.
    EXPECT_EQ(records.front(), "44");
    EXPECT_EQ(records.back(), "299");
}

TEST(DebugTest, ATracedProcessSeesItsDebuggerAndBreaks) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child makes its parent the tracer. A separate exit code lets the parent skip the
        // test where this is forbidden.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(kNoTracing);
        bool present = IsDebuggerPresent();
        DebugBreak();
        // Leaves through _exit so that the forked copy does not run the test program's exit
        // handlers.
        _exit(present ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoTracing)
        GTEST_SKIP() << "tracing is not allowed here";
    ASSERT_TRUE(WIFSTOPPED(status)) << "no break while traced";
    EXPECT_EQ(WSTOPSIG(status), SIGTRAP);
    // Passing no signal discards the SIGTRAP, so the child goes on to its _exit.
    ASSERT_EQ(ptrace(PTRACE_CONT, child, nullptr, nullptr), 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the tracer was not seen";
}
