/*
 * Exercises starting, waiting for and releasing child processes through Win32-style calls on a
 * POSIX system, where kill, waitpid and /proc give a second view of the same child. The fixture
 * prepares a temporary folder with runnable scripts and uses environment variables, inherited by
 * the child, to say where to record, how long to sleep and which code to return. A test sets those
 * first, fills a SHELLEXECUTEINFOA with Launch, passes it to ShellExecuteExA and then waits on the
 * process handle or reads the record. The last tests call SplitParameters and SpawnProgram
 * directly.
 */
#include <platform/windows/Shell.h>

#include "platform/windows/ScopedEnvironment.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A working folder holding "<folder>/tool.exe", a copy of the recording fixture.
class ShellTest : public testing::Test {
protected:
    void SetUp() override {
        m_base = tltest::MakeTempDir("shell");
        // Must come before the relative paths below, which resolve against the current directory,
        // as do the folder names the tests pass to Launch.
        fs::current_path(m_base);
        fs::create_directories("tools/inner");
        fs::copy_file(tltest::FixturePath("windows/record-args.sh"), "tools/tool.exe");
        fs::copy_file(tltest::FixturePath("windows/record-args.sh"), "tools/inner/tool.exe");
        m_record = m_base + "/record.txt";
        m_environment.Set("TL_RECORD_FILE", m_record);
        // Values inherited from the environment of the test run could delay the child or change
        // its exit code, so both stay cleared until a test sets them.
        m_environment.Unset("TL_SLEEP_SECONDS");
        m_environment.Unset("TL_EXIT_CODE");
    }
    // The current directory belongs to the whole process, so it is moved out of this test's folder
    // before the next test.
    void TearDown() override { fs::current_path(tltest::TempRoot()); }

    // Only fills the structure; the test makes the call itself and may change fields before it.
    // SEE_MASK_NOCLOSEPROCESS asks for a process handle in hProcess, which the test then has to
    // close. The pointers are stored as given, so the strings must outlive the call.
    SHELLEXECUTEINFOA Launch(const char* file, const char* parameters, const char* folder) {
        SHELLEXECUTEINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = SEE_MASK_NOCLOSEPROCESS;
        info.lpFile = file;
        info.lpParameters = parameters;
        info.lpDirectory = folder;
        info.nShow = SW_SHOW;
        return info;
    }

    // The child's working folder comes first, then one line for each argument. A missing record
    // file gives an empty list.
    std::vector<std::string> RecordedLines() {
        std::vector<std::string> lines;
        std::ifstream in(m_record);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::string m_base;
    std::string m_record;
    ScopedEnvironment m_environment;
};

// Signal 0 delivers nothing and only checks that the process exists, which also holds for a
// zombie.
bool IsAlive(pid_t pid) { return kill(pid, 0) == 0; }

} // namespace

TEST_F(ShellTest, RunsTheProgramInItsFolderWithExactlyTheArguments) {
    struct Case {
        const char* file;
        const char* parameters;
        const char* folder;
        const char* expectedFolder;
        std::vector<std::string> arguments;
    };
    // In the fourth case blanks split only outside double quotes, and a quoted run joins the text
    // it touches, so d"e f" arrives as the single argument de f. $HOME and '*' arrive unchanged,
    // which shows that no shell expands them.
    const Case cases[] = {
        {"tool.exe", "-checkforupdates", "tools", "tools", {"-checkforupdates"}},
        {"tool.exe", "", "tools", "tools", {}},
        {"tool.exe", nullptr, "tools\\inner", "tools/inner", {}},
        {"inner\\tool.exe",
         "  -a\t\"b  c\" d\"e f\"  $HOME '*' ",
         "tools",
         "tools",
         {"-a", "b  c", "de f", "$HOME", "'*'"}},
        {"tools/tool.exe", "x", nullptr, ".", {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " in " + (c.folder ? c.folder : "(none)"));
        // A record left by the previous case could otherwise pass for the output of this one.
        fs::remove(m_record);
        SHELLEXECUTEINFOA info = Launch(c.file, c.parameters, c.folder);
        ASSERT_TRUE(ShellExecuteExA(&info));
        // Win32 reports success in hInstApp as a value above 32; the failure test checks the other
        // side of that limit.
        EXPECT_GT(reinterpret_cast<ULONG_PTR>(info.hInstApp), 32u);
        ASSERT_NE(info.hProcess, nullptr);
        EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
        // Starts at a value other than the expected 0, so the check below proves that the call
        // wrote the code.
        DWORD exitCode = 1234;
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &exitCode));
        EXPECT_EQ(exitCode, 0u);
        EXPECT_TRUE(CloseHandle(info.hProcess));

        // Resolves symbolic links and the "." of the last case, giving the absolute path that the
        // child records.
        std::vector<std::string> expected{fs::canonical(m_base + "/" + c.expectedFolder).string()};
        expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(RecordedLines(), expected);
    }
}

TEST_F(ShellTest, AMissingOrUnrunnableProgramFailsAtOnce) {
    fs::create_directories("plain");
    tltest::WriteTextFile(m_base + "/plain/data.exe", "not a program");
    struct Case {
        const char* file;
        const char* folder;
        DWORD error;
    };
    const Case cases[] = {
        {"updater.exe", "updater", ERROR_PATH_NOT_FOUND}, // no such folder
        {"missing.exe", "tools", ERROR_FILE_NOT_FOUND},
        {"sh", nullptr, ERROR_FILE_NOT_FOUND},    // never searched on PATH
        {"inner", "tools", ERROR_FILE_NOT_FOUND}, // a folder
        {"data.exe", "plain", ERROR_ACCESS_DENIED},
        {"", "tools", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SHELLEXECUTEINFOA info = Launch(c.file, "-checkforupdates", c.folder);
        // A dummy that isn't null shows that a failed call clears the field instead of leaving it
        // untouched.
        info.hProcess = reinterpret_cast<HANDLE>(1);
        EXPECT_FALSE(ShellExecuteExA(&info));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(info.hProcess, nullptr);
        EXPECT_LE(reinterpret_cast<ULONG_PTR>(info.hInstApp), 32u);
    }
    EXPECT_FALSE(fs::exists(m_record));

    SHELLEXECUTEINFOA edit = Launch("tool.exe", "", "tools");
    // The same file and folder start successfully in other tests, so the verb is what makes this
    // call fail.
    edit.lpVerb = "edit";
    EXPECT_FALSE(ShellExecuteExA(&edit));
}

TEST_F(ShellTest, TimedWaitReturnsAtTheTimeoutAndLeavesTheChildRunning) {
    // Far longer than the wait of 1000 ms below, so the child is still asleep when that wait times
    // out.
    m_environment.Set("TL_SLEEP_SECONDS", "30");
    SHELLEXECUTEINFOA info = Launch("tool.exe", "-checkforupdates", "tools");
    ASSERT_TRUE(ShellExecuteExA(&info));
    const pid_t pid = static_cast<pid_t>(GetProcessId(info.hProcess));
    ASSERT_GT(pid, 0);

    EXPECT_EQ(WaitForSingleObject(info.hProcess, 1000), WAIT_TIMEOUT);
    EXPECT_TRUE(IsAlive(pid));
    // Asking for the code of a running child succeeds but gives STILL_ACTIVE, so the value is an
    // exit code only once a wait has returned WAIT_OBJECT_0.
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &exitCode));
    EXPECT_EQ(exitCode, static_cast<DWORD>(STILL_ACTIVE));

    // A child ended by a signal reads as the error code, and waiting reaps it.
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &exitCode));
    EXPECT_EQ(exitCode, 0xFFFFFFFFu);
    // ECHILD means that there is no such child left to collect, so the wait on the handle has
    // already done it. errno has to be read before another call can change it.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_TRUE(CloseHandle(info.hProcess));
    EXPECT_FALSE(CloseHandle(info.hProcess));
}

TEST_F(ShellTest, ExitCodeOfTheChildIsReported) {
    m_environment.Set("TL_EXIT_CODE", "7");
    SHELLEXECUTEINFOA info = Launch("tool.exe", "", "tools");
    ASSERT_TRUE(ShellExecuteExA(&info));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &exitCode));
    EXPECT_EQ(exitCode, 7u);
    CloseHandle(info.hProcess);
}

TEST_F(ShellTest, AChildLetGoIsReapedWhenItEnds) {
    SHELLEXECUTEINFOA unheld = Launch("tool.exe", "", "tools");
    // Without SEE_MASK_NOCLOSEPROCESS no handle comes back, so this child can be neither waited
    // for nor closed here.
    unheld.fMask = SEE_MASK_DEFAULT;
    ASSERT_TRUE(ShellExecuteExA(&unheld));
    EXPECT_EQ(unheld.hProcess, nullptr);

    // Closing the handle of a child that still runs must not leave a zombie behind once it ends.
    m_environment.Set("TL_SLEEP_SECONDS", "0.2");
    SHELLEXECUTEINFOA held = Launch("tool.exe", "", "tools");
    ASSERT_TRUE(ShellExecuteExA(&held));
    const pid_t pid = static_cast<pid_t>(GetProcessId(held.hProcess));
    ASSERT_TRUE(CloseHandle(held.hProcess));

    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    bool gone = false;
    // A zombie keeps its /proc entry, so reading it fails only after the child has been reaped.
    // The loop allows 1000 rounds of 20 ms, about 20 seconds, for a child that sleeps 0.2 seconds.
    for (int i = 0; i < 1000 && !gone; ++i) {
        std::ifstream in(stat);
        std::string pidText, name, state;
        gone = !(in >> pidText >> name >> state);
        if (!gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(gone) << "the child was left as a zombie";
}

TEST(SplitParametersTest, SplitsOnBlanksWithQuotedGroups) {
    // Blanks alone give no argument, while an empty pair of quotes gives one empty argument.
    // Backslashes are ordinary characters, so Windows paths pass through whole.
    const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
        {nullptr, {}},
        {"", {}},
        {"   ", {}},
        {"-checkforupdates", {"-checkforupdates"}},
        {" a  b\tc ", {"a", "b", "c"}},
        {"\"two words\" x", {"two words", "x"}},
        {"\"\"", {""}},
        {"a\"b c\"d", {"ab cd"}},
        {"C:\\path\\file", {"C:\\path\\file"}},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text ? text : "(null)");
        EXPECT_EQ(SplitParameters(text), expected);
    }
}

TEST(SpawnProgramTest, TheChildInheritsNoFilesBeyondTheStandardStreams) {
    const int fd = open("/dev/null", O_RDONLY); // deliberately without O_CLOEXEC
    // Numbers 0 to 2 are the standard streams, which the child may have open, so the check needs a
    // higher one.
    ASSERT_GE(fd, 3);
    // The shell replaces $$ with its own process id, so the child looks in its own descriptor
    // table and exits with 0 when the number is absent.
    const std::string check = "[ ! -e /proc/$$/fd/" + std::to_string(fd) + " ]";
    pid_t child = SpawnProgram("/bin/sh", {"sh", "-c", check}, "");
    close(fd);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(SpawnProgramTest, TheChildStartsWithTheDefaultActionForTheSignalsAGameIgnoresOrCatches) {
    const int signals[] = {SIGHUP, SIGINT, SIGTERM, SIGPIPE};
    // An ignored signal stays ignored across exec, so the child would inherit this setting unless
    // SpawnProgram resets it.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous[std::size(signals)] = {};
    for (size_t i = 0; i < std::size(signals); ++i)
        sigaction(signals[i], &ignore, &previous[i]);
    const std::string record = tltest::MakeTempDir("signals") + "/status.txt";
    pid_t child = SpawnProgram("/bin/sh", {"sh", "-c", "grep SigIgn /proc/$$/status > " + record}, "");
    // Restored before the first assertion, because a failing ASSERT returns from the test and
    // would leave the signals ignored for later tests.
    for (size_t i = 0; i < std::size(signals); ++i)
        sigaction(signals[i], &previous[i], nullptr);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string line = tltest::ReadTextFile(record);
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
    // Skips the seven characters of "SigIgn:" and reads a hexadecimal mask in which signal n has
    // bit n - 1; SIGINT, number 2, is therefore tested with 1 << 1, or 0x2.
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    for (int signal : signals)
        EXPECT_EQ(ignored & (1ull << (signal - 1)), 0u) << "signal " << signal << " is ignored in the child";
}
