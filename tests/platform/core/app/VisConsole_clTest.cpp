/*
 * Tests the engine console: lines printed to it are kept and can be echoed to standard output, and
 * typed lines run as actions through the action manager. ExecuteLine runs a line at once, while
 * text from AddInputText or a file descriptor waits for the FrameStart phase. The test actions
 * report into g_executed, which shows what ran and in which order. Console and action manager are
 * shared by all the tests, so the fixture sets both up before each test and puts them back
 * afterwards.
 */
#include <platform/base/VAction.h>
#include <platform/base/VActionManager.h>
#include <platform/base/VModule.h>
#include <platform/base/VisionBase.h>
#include <platform/core/app/VisConsole_cl.h>
#include <platform/core/app/VisFramePhases_cl.h>
#include <platform/core/app/VisionApp_cl.h>

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

VModule g_consoleTestModule("Console Test Actions", "Throwline tests", "actions of the console tests");
// The tests call the actions by name and hold no objects of them, so the actions report here.
std::vector<std::string> g_executed;

class EchoArgs : public VAction {
    V_DECLARE_DYNCREATE(EchoArgs)
    int Execute(VArgList& args) override {
        g_executed.emplace_back(args.GetRawArgs());
        Print("echo: %s", args.GetRawArgs());
        return 1;
    }
};
// Declared without a command name or description, so the command is called EchoArgs like the class
// and Help lists it without a text.
V_IMPLEMENT_DYNCREATE(EchoArgs, VAction, &g_consoleTestModule)

class CountAction : public VAction {
    V_DECLARE_DYNCREATE(CountAction)
    int Execute(VArgList&) override {
        g_executed.emplace_back("count");
        return 1;
    }
};
// The command name Count differs from the class name. The tests also type it as count, so upper
// and lower case make no difference.
V_IMPLEMENT_ACTION(CountAction, VAction, &g_consoleTestModule, "Count", "counts one")

class VisConsoleTest : public testing::Test {
protected:
    void SetUp() override {
        g_executed.clear();
        Vision::GetActionManager().RegisterModule(&g_consoleTestModule);
        Console().ClearLines();
        Console().SetEchoToStandardOutput(false);
    }
    void TearDown() override {
        // The descriptor is detached first, so the pass that follows deals only with text already
        // queued. It comes before the module is unregistered and keeps waiting lines out of the
        // next test.
        Console().SetInputFd(-1);
        Console().ProcessInput();
        Console().SetEchoToStandardOutput(true);
        Vision::GetActionManager().UnregisterModule(&g_consoleTestModule);
    }
    static VisConsole_cl& Console() { return Vision::GetConsole(); }
    static void RunFrameStart() { Vision::GetFramePhases().Run(VisFramePhase::FrameStart); }
};

} // namespace

TEST_F(VisConsoleTest, OutputTextLineKeepsTheLineAndEchoesIt) {
    Console().SetEchoToStandardOutput(true);
    testing::internal::CaptureStdout();
    Console().OutputTextLine("//Enter 'Help' for help (use PageUp and PageDown to scroll text).");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "//Enter 'Help' for help (use PageUp and PageDown to scroll text).\n");
    ASSERT_EQ(Console().GetLines().size(), 1u);
    EXPECT_EQ(Console().GetLines()[0], "//Enter 'Help' for help (use PageUp and PageDown to scroll text).");
}

TEST_F(VisConsoleTest, HeightAndSecondStateFlagAreRecorded) {
    Console().SetConsoleHeight(450, 1);
    Console().SetSecondStateFlag(false);
    EXPECT_EQ(Console().GetConsoleHeight(), 450);
    EXPECT_TRUE(Console().GetConsoleHeightFlag());
    EXPECT_FALSE(Console().GetSecondStateFlag());
    // Put back because the console outlives this test.
    Console().SetSecondStateFlag(true);
}

TEST_F(VisConsoleTest, TypedLinesRunThroughTheActionManagerAndPrintIntoTheConsole) {
    // Blanks around the arguments are dropped and the one between them stays, so the action
    // receives "one two".
    Console().ExecuteLine("EchoArgs  one two ");
    Console().ExecuteLine("count");
    // A line of blanks runs nothing and prints no message about an unknown command.
    Console().ExecuteLine("   ");
    EXPECT_EQ(g_executed, (std::vector<std::string>{"one two", "count"}));
    EXPECT_EQ(Console().GetLines(), (std::vector<std::string>{"echo: one two"}));
}

TEST_F(VisConsoleTest, UnknownCommandsAndHelp) {
    Console().ExecuteLine("Nonsense 1 2");
    EXPECT_EQ(Console().GetLines(), (std::vector<std::string>{"Unknown command: Nonsense"}));
    Console().ClearLines();
    Console().ExecuteLine("help");
    // This refers to the console's own list, so the has check below also sees what the second Help
    // prints after ClearLines.
    const std::vector<std::string>& lines = Console().GetLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Available commands:");
    EXPECT_EQ(lines[1], "  Help - lists the available commands");
    auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(has("  Count - counts one"));
    EXPECT_TRUE(has("  EchoArgs"));
    EXPECT_TRUE(g_executed.empty());

    Vision::GetActionManager().UnregisterModule(&g_consoleTestModule);
    Console().ClearLines();
    Console().ExecuteLine("Help");
    EXPECT_FALSE(has("  EchoArgs"));
    Console().ExecuteLine("EchoArgs x");
    EXPECT_EQ(Console().GetLines().back(), "Unknown command: EchoArgs");
    // Registered again so that TearDown finds the module in the state it expects.
    Vision::GetActionManager().RegisterModule(&g_consoleTestModule);
}

TEST_F(VisConsoleTest, FedLinesRunAtTheNextFrameStartInOrderAndPartialLinesWait) {
    // Only a and b are complete lines, and the carriage return does not become part of the
    // argument. "EchoArgs c" waits until "d" and a line break arrive, then runs with "cd".
    Console().AddInputText("EchoArgs a\r\nEchoArgs b\nEchoArgs c");
    EXPECT_TRUE(g_executed.empty());
    RunFrameStart();
    EXPECT_EQ(g_executed, (std::vector<std::string>{"a", "b"}));
    Console().AddInputText("d\n");
    RunFrameStart();
    EXPECT_EQ(g_executed, (std::vector<std::string>{"a", "b", "cd"}));
}

TEST_F(VisConsoleTest, APipeIsReadWithoutBlockingUntilItsEnd) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Console().SetInputFd(fds[0]);

    RunFrameStart(); // nothing there: returns at once
    EXPECT_TRUE(g_executed.empty());

    // The last piece has no line break yet, so the first two lines run and "EchoArgs par" is held
    // back.
    const std::string first = "EchoArgs 1\nCount\nEchoArgs par";
    ASSERT_EQ(write(fds[1], first.data(), first.size()), static_cast<ssize_t>(first.size()));
    RunFrameStart();
    EXPECT_EQ(g_executed, (std::vector<std::string>{"1", "count"}));

    const std::string rest = "tial";
    ASSERT_EQ(write(fds[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    // With the only write end closed, the reader meets the end of the input. If it stayed open,
    // the pipe would merely look empty and the last line would keep waiting.
    close(fds[1]);
    RunFrameStart();
    // The end of the input completes the last line, and reading stops.
    EXPECT_EQ(g_executed, (std::vector<std::string>{"1", "count", "partial"}));
    EXPECT_EQ(Console().GetInputFd(), -1);
    // The console only stops using the descriptor; closing the read end is left to the test.
    close(fds[0]);
}

TEST_F(VisConsoleTest, ConsoleInputRunsAtTheStartOfTheNextFrame) {
    VisRunConfig_cl config;
    Vision::SetRunConfig(config);
    VSmartPtr<VisionApp_cl> spApp = new VisionApp_cl();
    ASSERT_TRUE(spApp->InitEngine());
    // Leaves a mark in a later phase, so the trace shows that the fed line ran before it. The mark
    // appears once because Run goes through a single frame here.
    const int iBegin = Vision::GetFramePhases().Add(VisFramePhase::PreThink, [] { g_executed.push_back("prethink"); });
    Console().AddInputText("Count\n");
    EXPECT_TRUE(g_executed.empty());
    ASSERT_TRUE(spApp->Run());
    EXPECT_EQ(g_executed, (std::vector<std::string>{"count", "prethink"}));
    Vision::GetFramePhases().Remove(iBegin);
    spApp->DeInitEngine();
}

TEST_F(VisConsoleTest, TheRunConfigurationSwitchesStandardInputOn) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The pipe takes the place of the process's standard input, and this copy is what brings the
    // real one back at the end.
    const int iSavedStdin = dup(STDIN_FILENO);
    ASSERT_GE(iSavedStdin, 0);
    ASSERT_EQ(dup2(fds[0], STDIN_FILENO), STDIN_FILENO);
    close(fds[0]);

    VisRunConfig_cl config;
    config.m_bConsoleInput = true;
    Vision::SetRunConfig(config);
    VSmartPtr<VisionApp_cl> spApp = new VisionApp_cl();
    ASSERT_TRUE(spApp->InitEngine());
    EXPECT_EQ(Console().GetInputFd(), STDIN_FILENO);
    // Both lines are written and the pipe is closed before Run, so a single frame finds all the
    // input and its end. That is why the descriptor is -1 afterwards.
    const std::string input = "Count\nEchoArgs last\n";
    ASSERT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(fds[1]);
    ASSERT_TRUE(spApp->Run());
    EXPECT_EQ(g_executed, (std::vector<std::string>{"count", "last"}));
    EXPECT_EQ(Console().GetInputFd(), -1);
    spApp->DeInitEngine();
    // The run configuration is global too, so later tests must not inherit the console input
    // switched on here.
    Vision::SetRunConfig(VisRunConfig_cl());

    dup2(iSavedStdin, STDIN_FILENO);
    close(iSavedStdin);
}
