/*
 * Runs console command lines through the action manager and checks command lookup, argument
 * parsing and printed text. Foo copies what it is given into g_seen, and each action returns its
 * own number, so a result tells which one ran. The actions belong to two modules, of which the
 * fixture registers only the first. The manager is reached through Vision and keeps its state
 * between tests, so TearDown takes back the modules, the sink and the captured lines.
 */
#include <platform/base/VAction.h>
#include <platform/base/VActionManager.h>
#include <platform/base/VModule.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

VModule g_actionModule("Test Actions", "Test Author", "Console actions of the tests");
// SetUp leaves this module out, so ElsewhereAction stays unknown until a test registers it.
VModule g_otherActionModule("Other Test Actions", "Test Author", "Actions outside the registered module");

// What Foo saw on its last run. No test line expects -1 for the count or the integer, so a field
// that was not filled in shows up as a mismatch.
struct Seen {
    int calls = 0;
    std::string command;
    std::string raw;
    int count = -1;
    bool isInt = false;
    int intValue = -1;
    bool isBool = false;
    bool boolValue = false;
    std::string arg2;
};
Seen g_seen;

class Foo : public VAction {
    V_DECLARE_DYNCREATE(Foo)
    int Execute(VArgList& args) override {
        // Argument 1 is read as an integer and as a bool whatever it holds, even when it is
        // absent, which pins the fallback values 0 and false. The count leaves out the command:
        // "Foo 1" gives 1.
        ++g_seen.calls;
        g_seen.command = args.GetArg(0);
        g_seen.raw = args.GetRawArgs();
        g_seen.count = args.GetArgCount();
        g_seen.isInt = args.IsInt(1);
        g_seen.intValue = args.GetInt(1);
        g_seen.isBool = args.IsBool(1);
        g_seen.boolValue = args.GetBool(1);
        g_seen.arg2 = args.GetArg(2);
        return 7;
    }
};

class PrintingAction : public VAction {
    V_DECLARE_DYNCREATE(PrintingAction)
    int Execute(VArgList& args) override {
        // The lone percent sign must come out unchanged, while the next call does format its
        // arguments.
        Print("Usage: PrintingAction 100%");
        Print("Scoring %d Goal(s) for %s.", args.GetInt(1), "home");
        return 1;
    }
};

class StartDialogAction : public VAction {
    V_DECLARE_DYNCREATE(StartDialogAction)
    int Execute(VArgList&) override { return 2; }
};

class ElsewhereAction : public VAction {
    V_DECLARE_DYNCREATE(ElsewhereAction)
    int Execute(VArgList&) override { return 3; }
};

// An action implemented this way answers to its class name. V_IMPLEMENT_ACTION gives
// StartDialogAction a command and a help text of its own instead.
V_IMPLEMENT_DYNCREATE(Foo, VAction, &g_actionModule)
V_IMPLEMENT_DYNCREATE(PrintingAction, VAction, &g_actionModule)
V_IMPLEMENT_ACTION(StartDialogAction, VAction, &g_actionModule, "StartDialog", "arg 1: dialog id")
V_IMPLEMENT_DYNCREATE(ElsewhereAction, VAction, &g_otherActionModule)

} // namespace

// Outside the anonymous namespace: nothing instantiates it, and its type functions must still be emitted.
namespace actiontest {
// Declared without dynamic creation. Its module is registered, yet its name must be as unknown to
// Execute as a misspelt one.
class AbstractAction : public VAction {
    V_DECLARE_DYNAMIC(AbstractAction)
};
V_IMPLEMENT_DYNAMIC(AbstractAction, VAction, &g_actionModule)
} // namespace actiontest

namespace {

class VActionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen = Seen();
        Actions().RegisterModule(&g_actionModule);
        Actions().ClearPrintedLines();
        // The lambda holds the fixture's this pointer, so the sink must be removed before the
        // fixture is destroyed; TearDown does that.
        Actions().SetOutputSink([this](const char* text) { m_sunk.emplace_back(text); });
    }
    void TearDown() override {
        Actions().UnregisterModule(&g_actionModule);
        // Most tests never register this module; the call then returns false, which is ignored
        // here.
        Actions().UnregisterModule(&g_otherActionModule);
        Actions().SetOutputSink(nullptr);
        Actions().ClearPrintedLines();
    }
    VActionManager& Actions() { return Vision::GetActionManager(); }
    std::vector<std::string> m_sunk;
};

TEST_F(VActionManagerTest, LineIsSplitIntoCommandAndArguments) {
    // The raw text is what follows the command, trimmed at both ends, line break included, but
    // with its quotes kept. Quotes join words into one argument: -3 "two words" counts 2, and
    // argument 2 is the text without quotes. 0 and 1 pass as integer and as bool, T and false only
    // as bool, 500 and -3 only as integer.
    struct Case {
        const char* line;
        const char* raw;
        int count;
        bool isInt;
        int intValue;
        bool isBool;
        bool boolValue;
        const char* arg2;
    } cases[] = {
        {"Foo 1", "1", 1, true, 1, true, true, ""},
        {"Foo T", "T", 1, false, 0, true, true, ""},
        {"Foo -h", "-h", 1, false, 0, false, false, ""},
        {"Foo --help", "--help", 1, false, 0, false, false, ""},
        {"Foo", "", 0, false, 0, false, false, ""},
        {"  foo \t false  \r\n", "false", 1, false, 0, true, false, ""},
        {"FOO 500 extra words", "500 extra words", 3, true, 500, false, false, "extra"},
        {"Foo -3 \"two words\"", "-3 \"two words\"", 2, true, -3, false, false, "two words"},
        {"Foo 0", "0", 1, true, 0, true, false, ""},
    };
    for (const Case& c : cases) {
        // The reset lets calls be compared with 1 for each line instead of a running total.
        g_seen = Seen();
        EXPECT_EQ(Actions().Execute(c.line), 7) << c.line;
        EXPECT_EQ(g_seen.calls, 1) << c.line;
        EXPECT_EQ(g_seen.raw, c.raw) << c.line;
        EXPECT_EQ(g_seen.count, c.count) << c.line;
        EXPECT_EQ(g_seen.isInt, c.isInt) << c.line;
        EXPECT_EQ(g_seen.intValue, c.intValue) << c.line;
        EXPECT_EQ(g_seen.isBool, c.isBool) << c.line;
        EXPECT_EQ(g_seen.boolValue, c.boolValue) << c.line;
        EXPECT_EQ(g_seen.arg2, c.arg2) << c.line;
    }
}

TEST_F(VActionManagerTest, UnknownCommandsHaveTheirOwnResult) {
    for (const char* line : {"Bar 1", "", "   ", "Fo", "Foo1", "AbstractAction", "VAction", "ElsewhereAction"})
        EXPECT_EQ(Actions().Execute(line), VActionManager::kUnknownCommand) << line;
    EXPECT_EQ(Actions().Execute(nullptr), VActionManager::kUnknownCommand);
    // Shows that near misses such as "Fo" and "Foo1" were not matched to Foo by prefix.
    EXPECT_EQ(g_seen.calls, 0);
}

TEST_F(VActionManagerTest, ActionsAreCommandsOnlyWhileTheirModuleIsRegistered) {
    // SetUp has registered the module already, so a second registration is refused.
    EXPECT_FALSE(Actions().RegisterModule(&g_actionModule));
    ASSERT_TRUE(Actions().UnregisterModule(&g_actionModule));
    EXPECT_FALSE(Actions().UnregisterModule(&g_actionModule));
    EXPECT_EQ(Actions().Execute("Foo 1"), VActionManager::kUnknownCommand);
    // Registering the module with the type manager does not make its actions commands.
    Vision::GetTypeManager().RegisterModule(&g_actionModule);
    EXPECT_EQ(Actions().Execute("Foo 1"), VActionManager::kUnknownCommand);
    // Has to be undone here, since TearDown unregisters modules from the action manager only.
    Vision::GetTypeManager().UnregisterModule(&g_actionModule);

    EXPECT_TRUE(Actions().RegisterModule(&g_actionModule));
    EXPECT_EQ(Actions().Execute("Foo 1"), 7);
    EXPECT_TRUE(Actions().RegisterModule(&g_otherActionModule));
    EXPECT_EQ(Actions().Execute("ElsewhereAction"), 3);
    EXPECT_FALSE(Actions().RegisterModule(nullptr));
}

TEST_F(VActionManagerTest, ActionWithItsOwnCommandAndHelpText) {
    EXPECT_EQ(Actions().Execute("StartDialog intro"), 2);
    EXPECT_EQ(Actions().Execute("startdialog"), 2);
    // The command replaces the class name and is not a second name for it.
    EXPECT_EQ(Actions().Execute("StartDialogAction intro"), VActionManager::kUnknownCommand);
    EXPECT_STREQ(Actions().GetHelpText("StartDialog"), "arg 1: dialog id");
    // An action without a help text yields an empty string, not null.
    EXPECT_STREQ(Actions().GetHelpText("Foo"), "");
    EXPECT_EQ(Actions().FindAction("StartDialog"), StartDialogAction::GetClassTypeId());
    EXPECT_EQ(Actions().FindAction("Foo"), Foo::GetClassTypeId());
}

TEST_F(VActionManagerTest, PrintedTextIsCapturedAndSentToTheSink) {
    EXPECT_EQ(Actions().Execute("PrintingAction 3"), 1);
    const std::vector<std::string> expected = {"Usage: PrintingAction 100%", "Scoring 3 Goal(s) for home."};
    EXPECT_EQ(Actions().GetPrintedLines(), expected);
    EXPECT_EQ(m_sunk, expected);
    Actions().ClearPrintedLines();
    EXPECT_TRUE(Actions().GetPrintedLines().empty());
}

TEST_F(VActionManagerTest, DefaultSinkIsStandardOutput) {
    // A null sink brings back the default, which adds a newline to the output; the captured line
    // stays without one.
    Actions().SetOutputSink(nullptr);
    testing::internal::CaptureStdout();
    Actions().Print("Hud enabled.");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Hud enabled.\n");
    EXPECT_EQ(Actions().GetPrintedLines(), std::vector<std::string>{"Hud enabled."});
    EXPECT_TRUE(m_sunk.empty());
}

TEST_F(VActionManagerTest, CaptureKeepsTheMostRecentLines) {
    for (size_t i = 0; i < VActionManager::kMaxPrintedLines + 5; ++i)
        Actions().Print(std::to_string(i).c_str());
    // The loop printed 0 to kMaxPrintedLines + 4, five lines too many, so 0 to 4 have dropped off
    // the front and "5" is the oldest one left.
    const std::vector<std::string>& lines = Actions().GetPrintedLines();
    ASSERT_EQ(lines.size(), VActionManager::kMaxPrintedLines);
    EXPECT_EQ(lines.front(), "5");
    EXPECT_EQ(lines.back(), std::to_string(VActionManager::kMaxPrintedLines + 4));
}

} // namespace
