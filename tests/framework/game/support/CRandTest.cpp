/*
 * Checks that CRand::Next hands out scripted values in order, starting over at the end, and draws
 * from std::rand when no script is set. The script is static state that outlives a test, so the
 * fixture clears it after each one.
 */
#include <framework/src/game/support/CRand.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using QL::CRand;

namespace {

class CRandTest : public ::testing::Test {
protected:
    void TearDown() override { CRand::ClearScript(); }
};

TEST_F(CRandTest, ScriptedValuesComeInOrderAndStartOver) {
    struct Case {
        std::vector<int> script;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{3}, {3, 3, 3}},
        {{4, 0, 2}, {4, 0, 2, 4, 0}},
        {{1, 1, 7}, {1, 1, 7, 1}},
    };
    for (const Case& c : cases) {
        CRand::SetScript(c.script);
        std::vector<int> drawn;
        for (size_t i = 0; i < c.expected.size(); ++i)
            drawn.push_back(CRand::Next());
        EXPECT_EQ(drawn, c.expected);
    }
}

TEST_F(CRandTest, WithoutAScriptItDrawsFromTheCLibrary) {
    CRand::SetScript({9, 9});
    // Uses up one of the two values, so the script is dropped in mid-sequence.
    CRand::Next();
    for (bool bCleared : {true, false}) {
        if (bCleared)
            CRand::ClearScript();
        else
            CRand::SetScript({});
        std::srand(1234u);
        const int a = std::rand();
        const int b = std::rand();
        // The same seed replays the sequence, so a and b are what Next must return.
        std::srand(1234u);
        EXPECT_EQ(CRand::Next(), a);
        EXPECT_EQ(CRand::Next(), b);
    }
}

} // namespace
