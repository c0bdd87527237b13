/*
 * Runs the string helpers over small tables of inputs and compares each result with the expected
 * one. The cases share no state, so they can be reordered or extended freely. Helpers that write
 * through a reference get a variable that already holds something, which shows whether old content
 * is cleared, kept or changed in place. Loops over cases mostly attach the input to the failure
 * message, because the failing line alone does not tell which row went wrong.
 */
#include "game/support/StringUtils.h"

#include <gtest/gtest.h>

using namespace QL;
using Pieces = std::vector<std::string>;

// An empty piece counts when a delimiter ends it, not when the text does: ",a" gives {"", "a"},
// but "a," gives {"a"} alone. With an empty delimiter the whole text comes back as one piece.
TEST(StringUtilsTest, SplitStringKeepsInnerEmptyPiecesButNoTrailingOne) {
    struct Case {
        const char* text;
        const char* delimiter;
        Pieces expected;
    };
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}}, {"a,", ",", {"a"}}, {",a", ",", {"", "a"}}, {"", ",", {}},
        {"a;b,c", ";,", {"a", "b,c"}}, // only the first character delimits
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        // The stale entry must be gone afterwards, so SplitString has to clear the vector even for
        // the empty text, where it adds nothing.
        Pieces pieces = {"stale"};
        SplitString(c.text, c.delimiter, pieces);
        EXPECT_EQ(pieces, c.expected) << "text \"" << c.text << "\" delimiter \"" << c.delimiter << "\"";
    }
}

// The expected pieces fit a search that starts one character into the piece. In "a,,b" the first
// comma ends "a"; the second is the first character of the next piece and so cannot end it, which
// gives ",b". In "  x y" the first blank becomes a piece and the second one is the delimiter.
TEST(StringUtilsTest, SplitByPatternNeverGivesEmptyPieces) {
    struct Case {
        const char* text;
        const char* pattern;
        Pieces expected;
    };
    const Case cases[] = {
        {"two  words", "\\s+", {"two", "words"}},
        {"a,,b", ",", {"a", ",b"}},    // the second delimiter starts the next piece
        {" x y", "\\s+", {" x", "y"}}, // a leading delimiter stays with the first piece
        {"  x y", "\\s+", {" ", "x", "y"}},
        {"", "\\s+", {}},
        {"one", "\\s+", {"one"}},
        {"a1b22c", "\\d+", {"a", "b", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitByPattern(c.text, c.pattern), c.expected) << "text \"" << c.text << "\"";
}

// Digits and underscores belong to a word, while blanks, commas and semicolons end it. Runs of
// separators therefore produce no empty names.
TEST(StringUtilsTest, ParseNameListTakesTheWordsAndSkipsOtherCharacters) {
    EXPECT_EQ(ParseNameList("a, b ,c"), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(ParseNameList("shirt_01;hat_2 , ,shoes"), (Pieces{"shirt_01", "hat_2", "shoes"}));
    EXPECT_TRUE(ParseNameList(" , ").empty());
}

TEST(StringUtilsTest, ParseKeyValueList) {
    using Map = std::map<std::string, std::string>;
    // A value runs up to the next comma, so "hello world" keeps its inner blank while the blanks
    // around it are dropped.
    EXPECT_EQ(ParseKeyValueList("a = 1, b =, c = hello world"), (Map{{"a", "1"}, {"b", ""}, {"c", "hello world"}}));
    EXPECT_EQ(ParseKeyValueList("volume=0.5 ,loop = true  "), (Map{{"volume", "0.5"}, {"loop", "true"}}));
    // For a repeated key the last value wins.
    EXPECT_EQ(ParseKeyValueList("k = 1, k = 2"), (Map{{"k", "2"}}));
    EXPECT_EQ(ParseKeyValueList("last ="), (Map{{"last", ""}}));
    EXPECT_TRUE(ParseKeyValueList("no pairs here").empty());
}

TEST(StringUtilsTest, JoinStrings) {
    EXPECT_EQ(JoinStrings({}, ", "), "");
    EXPECT_EQ(JoinStrings({"a"}, ", "), "a");
    // An empty piece still gets its separators, so joining does not hide it.
    EXPECT_EQ(JoinStrings({"a", "", "b"}, ", "), "a, , b");
}

TEST(StringUtilsTest, ParseBoolRecognisesSixWordsAndLeavesTheOutputOtherwise) {
    struct Case {
        const char* text;
        bool recognised;
        bool value;
    };
    // Letter case and surrounding whitespace do not matter, but the rest must be one whole word:
    // "yes please" is refused although it starts with a known one.
    const Case cases[] = {
        {" Yes\r\n", true, true},     {"TRUE", true, true}, {"1", true, true},    {"\tno ", true, false},
        {"False", true, false},       {"0", true, false},   {"on", false, false}, {"", false, false},
        {"yes please", false, false}, {"2", false, false},
    };
    for (const Case& c : cases) {
        // Both starting values are needed: with false alone, a parser that wrote false for an
        // unknown word would go unnoticed.
        for (bool initial : {false, true}) {
            bool value = initial;
            EXPECT_EQ(ParseBool(c.text, value), c.recognised) << "\"" << c.text << "\"";
            EXPECT_EQ(value, c.recognised ? c.value : initial) << "\"" << c.text << "\"";
        }
    }
}

TEST(StringUtilsTest, TrimWhitespace) {
    // The vertical tab is not trimmed, although the standard isspace counts it as whitespace in
    // the default locale.
    const std::pair<std::string, std::string> cases[] = {
        {" \t a b \r\n", "a b"}, {"x", "x"}, {" \r\n\t ", ""}, {"", ""}, {"\va\v", "\va\v"}};
    for (const auto& c : cases) {
        std::string text = c.first;
        TrimWhitespace(text);
        EXPECT_EQ(text, c.second);
    }
}

TEST(StringUtilsTest, FormatStringFormatsAndCutsAt4095Characters) {
    EXPECT_EQ(FormatString("%s has %d entries (%.1f%%)", "list", 3, 50.0), "list has 3 entries (50.0%)");
    const std::string big(5000, 'x');
    std::string formatted = FormatString("%s", big.c_str());
    EXPECT_EQ(formatted.size(), 4095u);
    EXPECT_EQ(formatted, big.substr(0, 4095));
    EXPECT_EQ(FormatString("%s", ""), "");
}

// The overload for a std::string must not treat its text as a format. With no arguments behind
// them, "%s" or "%n" would be undefined behaviour in printf. The length limit applies here as
// well.
TEST(StringUtilsTest, FormatStringOfATextCopiesItVerbatim) {
    EXPECT_EQ(FormatString(std::string("100% sure %s %n %d")), "100% sure %s %n %d");
    EXPECT_EQ(FormatString(std::string(5000, '%')).size(), 4095u);
}

// The mark's position is the value's share of the range times the length, rounded down: 0.9 in
// 0..1 over 4 cells is 3.6, so cell 3, and the marker 0.5 lands in cell 2. Where both meet, the
// value's '|' wins over the marker's 'X', as at 5 in the sixth case. Markers outside the range,
// here 20 and -1, are left out instead of clamped.
TEST(StringUtilsTest, FormatRangeBar) {
    struct Case {
        float value, low, high;
        int length;
        std::vector<float> markers;
        const char* expected;
    };
    const Case cases[] = {
        {5, 0, 10, 10, {}, "-----|----"},
        {10, 0, 10, 10, {}, "----------"}, // the maximum falls just past the bar
        {0, 0, 10, 10, {}, "|---------"},
        {-3, 0, 10, 10, {}, "|---------"}, // clamped
        {5, 10, 0, 10, {}, "-----|----"},  // bounds in either order
        {5, 0, 10, 10, {2, 5, 20, -1}, "--X--|----"},
        {0.9f, 0, 1, 4, {0.5f}, "--X|"},
        {1, 1, 1, 5, {1}, "-----"}, // no range: dashes only
        {5, 0, 10, 0, {}, ""},
        {5, 0, 10, -2, {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatRangeBar(c.value, c.low, c.high, c.length, c.markers), c.expected)
            << c.value << " in [" << c.low << ", " << c.high << "] length " << c.length;
}

TEST(StringUtilsTest, ResourceFileNamesLoseOneLeadingSeparator) {
    const struct {
        const char* resource;
        const char* name;
    } cases[] = {{"Models/floor.model", "Models/floor.model"},
                 {"/Models/floor.model", "Models/floor.model"},
                 {"\\Models\\floor.model", "Models\\floor.model"},
                 {"//Models/floor.model", "/Models/floor.model"},
                 {"", ""},
                 {"/", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        EXPECT_EQ(GetResourceFileName(c.resource), c.name);
    }
    // A null resource gives an empty name, the same as an empty text.
    EXPECT_EQ(GetResourceFileName(nullptr), "");
}
