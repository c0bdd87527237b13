#include "game/support/LogFile.h"

#include "support/TestEnvironment.h"

#include <platform/windows/MessageBox.h>

#include <gtest/gtest.h>

#include <boost/regex.hpp>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

using namespace QL;

namespace {

class StdinFromDevNull {
public:
    StdinFromDevNull() : m_saved(dup(STDIN_FILENO)) {
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        close(devNull);
    }
    ~StdinFromDevNull() {
        dup2(m_saved, STDIN_FILENO);
        close(m_saved);
    }

private:
    int m_saved;
};

const char* const kBlockLines = "message: m\nfile: src/a.cpp(12)\nexpression (a > b) failed in function QL::A::F\n";

} // namespace

// The log's state is process-wide and only ever switches on: the untouched state is checked in a fresh
// process.
TEST(LogFileTest, UntouchedLogWritesNothingAndDefaultsToTheWorkingFolder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string expected = std::filesystem::current_path().string() + "/Logfile.txt";
            bool ok = LogFile::GetPath() == expected && !LogFile::IsFileLoggingOn() && !LogFile::IsConsoleOpen() &&
                      !LogFile::IsDebuggerOutputOn();
            LogFile::WriteFile("lost");
            LogFile::WriteConsole("lost");
            LogFile::WriteDebugger("lost");
            ok = ok && !std::filesystem::exists(expected);
            std::fflush(stdout);
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^$");
}

TEST(LogFileTest, SetPathAddsOneSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\logs", "D:\\logs\\a.txt"}, {"D:\\logs\\", "D:\\logs\\a.txt"}, {"/tmp/logs/", "/tmp/logs/a.txt"}};
    for (const auto& c : cases) {
        LogFile::SetPath(c.first, "a.txt");
        EXPECT_EQ(LogFile::GetPath(), c.second) << c.first;
    }
}

TEST(LogFileTest, WithoutAFolderTheFileIsInTheWorkingFolder) {
    LogFile::SetPath("", "here.txt");
    EXPECT_EQ(LogFile::GetPath(), "here.txt");
    LogFile::Start();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::current_path() / "here.txt"));
    LogFile::WriteFile("line");
    EXPECT_EQ(tltest::ReadTextFile("here.txt"), "line");
}

TEST(LogFileTest, StartEmptiesTheFileAndWritesAppend) {
    const std::string folder = tltest::MakeTempDir("log");
    const std::string file = folder + "/run.txt";
    tltest::WriteTextFile(file, "old contents\n");
    LogFile::SetPath(folder, "run.txt"); // folder\run.txt: the back-slash is a separator on disk
    LogFile::Start();
    EXPECT_TRUE(LogFile::IsFileLoggingOn());
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(tltest::ReadTextFile(file), "");

    LogFile::WriteFile("first");
    LogFile::WriteFile(LogFile::FormatLine("second", false));
    EXPECT_EQ(tltest::ReadTextFile(file), "first\tsecond\n");

    LogFile::SetPath(folder + "/missing-folder", "x.txt");
    LogFile::WriteFile("lost silently");
    EXPECT_FALSE(std::filesystem::exists(folder + "/missing-folder"));
}

TEST(LogFileTest, ConsoleShowsTheActiveLogAndItsWrites) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string folder = tltest::MakeTempDir("log");
            const std::string notice = "LogFile active:\n" + folder + "/console.txt\n";
            LogFile::SetPath(folder + "/", "console.txt");
            testing::internal::CaptureStdout();
            LogFile::WriteConsole("before");
            bool opened = LogFile::OpenConsole();
            LogFile::Start();
            LogFile::WriteConsole("after\n");
            const std::string first = testing::internal::GetCapturedStdout();
            // With logging already on, opening the console shows the notice at once.
            testing::internal::CaptureStdout();
            bool reopened = LogFile::OpenConsole();
            const std::string second = testing::internal::GetCapturedStdout();
            bool ok = opened && reopened && LogFile::IsConsoleOpen() && first == notice + "after\n" && second == notice;
            if (!ok)
                std::fprintf(stderr, "first: [%s]\nsecond: [%s]\n", first.c_str(), second.c_str());
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(LogFileTest, DebuggerOutputOnlyWhenEnabled) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LogFile::WriteDebugger("hidden");
            LogFile::EnableDebuggerOutput();
            LogFile::WriteDebugger("shown");
            std::_Exit(LogFile::IsDebuggerOutputOn() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^shown$");
}

TEST(LogFileTest, FormatLine) {
    EXPECT_EQ(LogFile::FormatLine("x", false), "\tx\n");
    const std::string timed = LogFile::FormatLine("x", true);
    EXPECT_TRUE(boost::regex_match(timed, boost::regex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9] \\| x\\n"))) << timed;
}

TEST(LogFileTest, BlocksEndWithTheirRules) {
    EXPECT_EQ(LogFile::FormatAssert("a > b", "src/a.cpp", 12, "QL::A::F", "m"),
              std::string("--- ASSERT ---\n") + kBlockLines + "--------------");
    EXPECT_EQ(LogFile::FormatVerify("a > b", "src/a.cpp", 12, "QL::A::F", "m"),
              std::string("--- VERIFY ---\n") + kBlockLines + "--------------");
    EXPECT_EQ(LogFile::FormatWarning("a > b", "src/a.cpp", 12, "QL::A::F", "m"),
              std::string("--- WARNING ---\n") + kBlockLines + "---------------");
}

TEST(LogFileTest, BlockLinesHaveThePrefixAndAnEmptyMessage) {
    const char* const rest = "message: \nfile: f.cpp(3)\nexpression (e) failed in function fn\n";
    EXPECT_EQ(LogFile::FormatAssertLine("e", "f.cpp", 3, "fn", false),
              std::string("\t--- ASSERT ---\n") + rest + "--------------");
    EXPECT_EQ(LogFile::FormatVerifyLine("e", "f.cpp", 3, "fn", false),
              std::string("\t--- VERIFY ---\n") + rest + "--------------");
    EXPECT_EQ(LogFile::FormatWarningLine("e", "f.cpp", 3, "fn", false),
              std::string("\t--- WARNING ---\n") + rest + "---------------");
    const std::string timed = LogFile::FormatWarningLine("e", "f.cpp", 3, "fn", true);
    EXPECT_TRUE(boost::regex_match(timed, boost::regex("\\d\\d:\\d\\d:\\d\\d \\| --- WARNING ---\\n.*---------------")))
        << timed;
}

namespace {

class AssertionBoxTest : public testing::Test {
protected:
    void SetUp() override { ClearMessageBoxRecords(); }
    void TearDown() override {
        unsetenv("TL_MESSAGEBOX_ANSWER");
        ClearMessageBoxRecords();
    }
    StdinFromDevNull m_stdin;
};

} // namespace

TEST_F(AssertionBoxTest, IgnoreWarnsOnceMoreAndGoesOn) {
    setenv("TL_MESSAGEBOX_ANSWER", "IGNORE", 1);
    ShowAssertionBox("a > b", "src/a.cpp", 12, "QL::A::F", "m");

    const std::vector<MessageBoxRecord>& boxes = GetMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Assertion failed!");
    EXPECT_EQ(boxes[0].flags, MB_ABORTRETRYIGNORE | MB_ICONERROR | MB_DEFBUTTON2);
    EXPECT_EQ(boxes[0].text, std::string("--- ASSERT ---\n") + kBlockLines + "--------------\n\n" +
                                 "-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*-*\n"
                                 "Press [Abort] to quit the application.\n"
                                 "Press [Retry] to debug the application.\n"
                                 "Press [Ignore] to continue execution (even if it may crash).");
    EXPECT_EQ(boxes[0].answer, IDIGNORE);
    EXPECT_EQ(boxes[1].caption, "Warning");
    EXPECT_EQ(boxes[1].flags, MB_ICONWARNING);
    EXPECT_EQ(boxes[1].text,
              "You are Ignoring a failed assertion.\nThis may result in undefined behavior!\nYou have been warned.");
}

TEST_F(AssertionBoxTest, RetryWithoutADebuggerGoesOn) {
    for (const char* answer : {"RETRY", static_cast<const char*>(nullptr)}) { // Retry is the default button
        ClearMessageBoxRecords();
        if (answer)
            setenv("TL_MESSAGEBOX_ANSWER", answer, 1);
        else
            unsetenv("TL_MESSAGEBOX_ANSWER");
        ShowAssertionBox("x", "f.cpp", 1, "fn", "");
        ASSERT_EQ(GetMessageBoxRecords().size(), 1u);
        EXPECT_EQ(GetMessageBoxRecords()[0].answer, IDRETRY);
    }
}

TEST_F(AssertionBoxTest, AbortEndsTheProcessWithSigabrt) {
    setenv("TL_MESSAGEBOX_ANSWER", "abort", 1);
    EXPECT_EXIT(ShowAssertionBox("x", "f.cpp", 1, "fn", "fatal"), testing::KilledBySignal(SIGABRT),
                "Assertion failed!");
}
