/*
 * Checks how CommandLine splits a text into words and gathers them into a map from option name to
 * value. The parsed state lives in a singleton that GetInstance creates on demand, so it is
 * destroyed after each test, and before each table case, to keep options from carrying over.
 */
#include "game/support/CommandLine.h"

#include <gtest/gtest.h>

using namespace QL;
using Options = std::map<std::string, std::string>;

namespace {
class CommandLineTest : public testing::Test {
protected:
    void TearDown() override { CommandLine::DestroyInstance(); }
};
} // namespace

TEST_F(CommandLineTest, OptionsTakeTheFollowingWordsAsTheirValue) {
    struct Case {
        const char* text;
        Options expected;
    };
    // An option enters the map only with a value word, so "-editor" leaves no entry. A repeated
    // option adds to its value: "-x 1 -y -x 2" gives "1 2". In "-location=arena level" the name
    // ends at the equals sign and only the next word counts as value.
    const Case cases[] = {
        {"-location arena2 extra", {{"location", "arena2 extra"}}},
        {"-editor", {}},
        {"x -a-b y", {{"", "x"}, {"a", "y"}}},                           // only the first dash names the option
        {"-location a-b c", {{"b", "c"}}},                               // a value with a dash names a new option
        {"-location   arena2\t\textra", {{"location", "arena2 extra"}}}, // joined with single blanks
        {"-x 1 -y -x 2", {{"x", "1 2"}}},
        {"--headless -location=arena level", {{"location", "level"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        CommandLine::DestroyInstance();
        CommandLine* commandLine = CommandLine::GetInstance();
        commandLine->Parse(c.text);
        EXPECT_EQ(commandLine->GetOptions(), c.expected) << "\"" << c.text << "\"";
    }
}

TEST_F(CommandLineTest, HasAndGetEnterAbsentOptionsWithTheEmptyValue) {
    CommandLine* commandLine = CommandLine::GetInstance();
    commandLine->Parse("-location arena2 extra -editor");
    EXPECT_TRUE(commandLine->Has("location"));
    EXPECT_EQ(commandLine->Get("location"), "arena2 extra");
    EXPECT_EQ(commandLine->GetOptions().count("editor"), 0u);
    // The lookup itself inserts the name, so the count has to be read before this call to see 0
    // and after it to see 1.
    EXPECT_FALSE(commandLine->Has("editor"));
    EXPECT_EQ(commandLine->GetOptions().count("editor"), 1u);
    EXPECT_EQ(commandLine->Get("missing"), "");
    EXPECT_EQ(commandLine->GetOptions().at("missing"), "");
}

TEST_F(CommandLineTest, KeepsTheWords) {
    CommandLine* commandLine = CommandLine::GetInstance();
    commandLine->Parse("x  -a-b y");
    EXPECT_EQ(commandLine->GetWords(), (std::vector<std::string>{"x", "-a-b", "y"}));
}

TEST_F(CommandLineTest, IsASingleton) {
    CommandLine* first = CommandLine::GetInstance();
    first->Parse("-location arena2");
    EXPECT_EQ(CommandLine::GetInstance(), first);
    CommandLine::DestroyInstance();
    CommandLine::DestroyInstance();
    // Must come before the next GetInstance, which creates a fresh object without the parsed
    // options.
    EXPECT_FALSE(CommandLine::HasInstance());
    EXPECT_FALSE(CommandLine::GetInstance()->Has("location"));
}
