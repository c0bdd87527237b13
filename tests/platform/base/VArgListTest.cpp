/*
 * Checks how a command's argument text is split and converted. Each test builds a VArgList from a
 * command word and raw text and reads it back by index, where 0 is the command and the arguments
 * start at 1. Asking for a missing or unconvertible argument gives a neutral value, not an error.
 */
#include <platform/base/VArgList.h>

#include <gtest/gtest.h>

namespace {

TEST(VArgListTest, BooleanAndIntegerArguments) {
    // In this table only "1" and "0" are boolean and integer at once. 2147483648 is one above the
    // largest int: it is refused rather than clamped, and GetInt() then gives 0.
    struct Case {
        const char* word;
        bool isBool;
        bool boolValue;
        bool isInt;
        int intValue;
    } cases[] = {
        {"T", true, true, false, 0},
        {"t", true, true, false, 0},
        {"F", true, false, false, 0},
        {"TRUE", true, true, false, 0},
        {"False", true, false, false, 0},
        {"1", true, true, true, 1},
        {"0", true, false, true, 0},
        {"yes", false, false, false, 0},
        {"2", false, false, true, 2},
        {"-5", false, false, true, -5},
        {"+3", false, false, true, 3},
        {"2147483647", false, false, true, 2147483647},
        {"-2147483648", false, false, true, -2147483647 - 1},
        {"2147483648", false, false, false, 0},
        {"99999999999999999999", false, false, false, 0},
        {"1.5", false, false, false, 0},
        {"12abc", false, false, false, 0},
        {"0x10", false, false, false, 0},
        {"-h", false, false, false, 0},
    };
    for (const Case& c : cases) {
        VArgList args("Cmd", c.word);
        EXPECT_EQ(args.IsBool(1), c.isBool) << c.word;
        EXPECT_EQ(args.GetBool(1), c.boolValue) << c.word;
        EXPECT_EQ(args.IsInt(1), c.isInt) << c.word;
        EXPECT_EQ(args.GetInt(1), c.intValue) << c.word;
    }
}

TEST(VArgListTest, ArgumentsByIndex) {
    // The outer spaces are trimmed from the raw text, while the inner tab and the quotes stay. The
    // closing "" counts as the fourth argument, so only the count tells it apart from the missing
    // index 5.
    VArgList args("Say", "  hello \"big world\"\tagain \"\" ");
    EXPECT_STREQ(args.GetRawArgs(), "hello \"big world\"\tagain \"\"");
    ASSERT_EQ(args.GetArgCount(), 4);
    EXPECT_STREQ(args.GetArg(0), "Say");
    EXPECT_STREQ(args.GetArg(1), "hello");
    EXPECT_STREQ(args.GetArg(2), "big world");
    EXPECT_STREQ(args.GetArg(3), "again");
    EXPECT_STREQ(args.GetArg(4), "");
    EXPECT_STREQ(args.GetArg(5), "");
    EXPECT_STREQ(args.GetArg(-1), "");
    EXPECT_FALSE(args.IsBool(0));
    EXPECT_FALSE(args.IsInt(7));
}

TEST(VArgListTest, UnclosedQuoteRunsToTheEnd) {
    VArgList args("Say", "a \"b c");
    ASSERT_EQ(args.GetArgCount(), 2);
    EXPECT_STREQ(args.GetArg(2), "b c");
}

TEST(VArgListTest, EmptyList) {
    VArgList args;
    EXPECT_EQ(args.GetArgCount(), 0);
    EXPECT_STREQ(args.GetRawArgs(), "");
    EXPECT_STREQ(args.GetCommand(), "");
    VArgList nulls(nullptr, nullptr);
    EXPECT_EQ(nulls.GetArgCount(), 0);
}

} // namespace
