/*
 * Checks how a signal name and its type code are held by an identifier, by the name table and by a
 * key. Constructing an identifier from a name and a code enters both in the table; lookups by name
 * read the code back from there and add nothing. The table is static and keeps a name after its
 * identifier is gone, so the names registered here differ from test to test.
 */
#include "game/signals/SignalId.h"
#include "game/signals/SignalKey.h"
#include "game/signals/SignalNameTable.h"
#include "game/signals/SignalTypeCode.h"

#include <gtest/gtest.h>

#include <string>

using QL::kUnknownSignalCode;
using QL::SignalId;
using QL::SignalKey;
using QL::SignalNameTable;

TEST(SignalIdTest, ConstructionRegistersNameAndCode) {
    const SignalId id("IdTest_Registered", 3);
    EXPECT_EQ(id.GetName(), "IdTest_Registered");
    EXPECT_EQ(id.GetCode(), 3);
    EXPECT_TRUE(SignalNameTable::Contains("IdTest_Registered"));
    EXPECT_EQ(SignalNameTable::GetCode("IdTest_Registered"), 3);
}

// The table works first come, first served: 2 is entered by the first identifier and the later 4
// does not replace it, so lookups by name answer 2 while the second identifier still says 4.
TEST(SignalIdTest, SecondIdentifierOfANameKeepsTheFirstCodeInTheTable) {
    const SignalId first("IdTest_TwoCodes", 2);
    const SignalId second("IdTest_TwoCodes", 4);
    EXPECT_EQ(second.GetCode(), 4); // the identifier keeps what it was given
    EXPECT_EQ(SignalNameTable::GetCode("IdTest_TwoCodes"), 2);
    EXPECT_EQ(SignalKey::FromName("IdTest_TwoCodes").GetCode(), 2);
    EXPECT_EQ(SignalId::FromName("IdTest_TwoCodes").GetCode(), 2);
    EXPECT_EQ(SignalId::FromName("IdTest_TwoCodes").GetName(), "IdTest_TwoCodes");
}

TEST(SignalIdTest, DestroyedIdentifierLeavesItsNameInTheTable) {
    { const SignalId temporary("IdTest_Temporary", 5); }
    EXPECT_TRUE(SignalNameTable::Contains("IdTest_Temporary"));
    EXPECT_EQ(SignalKey::FromName("IdTest_Temporary").GetCode(), 5);
}

TEST(SignalIdTest, CopiesKeepNameAndCode) {
    const SignalId original("IdTest_Copied", 1);
    const SignalId copy = original;
    EXPECT_EQ(copy.GetName(), "IdTest_Copied");
    EXPECT_EQ(copy.GetCode(), 1);
}

TEST(SignalIdTest, UnknownNamesGiveTheUnknownCodeAndStayUnknown) {
    const SignalId known("IdTest_Case_x", 0);
    // The registered IdTest_Case_x must not answer for a name in other case or for its own
    // beginning. Contains is asked after both lookups, so it also shows that looking a name up
    // does not register it.
    for (const std::string name : {"IdTest_NeverRegistered", "", "IdTest_Case_X", "IdTest_Case_"}) {
        SCOPED_TRACE(name);
        const SignalKey key = SignalKey::FromName(name);
        const SignalId id = SignalId::FromName(name);
        EXPECT_EQ(key.GetCode(), kUnknownSignalCode);
        EXPECT_EQ(key.GetName(), name);
        EXPECT_EQ(id.GetCode(), kUnknownSignalCode);
        EXPECT_EQ(id.GetName(), name);
        EXPECT_FALSE(SignalNameTable::Contains(name));
        EXPECT_EQ(SignalNameTable::GetCode(name), kUnknownSignalCode);
    }
    EXPECT_TRUE(SignalNameTable::Contains("IdTest_Case_x"));
}

TEST(SignalKeyTest, CopiesNameAndCodeFromAnIdentifier) {
    const SignalId id("IdTest_KeySource", 6);
    const SignalKey key(id);
    EXPECT_EQ(key.GetName(), "IdTest_KeySource");
    EXPECT_EQ(key.GetCode(), 6);
}

TEST(SignalKeyTest, OrdersAndComparesByNameAloneBytewise) {
    struct Case {
        SignalKey left;
        SignalKey right;
        bool less;
        bool equal;
    };
    // The code takes no part: Alpha with 7 still sorts before Beta with 0. In the last row 0xE4
    // counts as 228 and follows z, which is 122; as a signed char it would be -28 and come first.
    const Case cases[] = {
        {SignalKey("Same", 0), SignalKey("Same", 8), false, true},
        {SignalKey("Same", 8), SignalKey("Same", 0), false, true},
        {SignalKey("Alpha", 7), SignalKey("Beta", 0), true, false},
        {SignalKey("Beta", 0), SignalKey("Alpha", 7), false, false},
        {SignalKey("Zed", 0), SignalKey("alpha", 0), true, false}, // upper case sorts before lower case
        {SignalKey("CharNet_Collision", 0), SignalKey("CharNet_collision", 0), true, false},
        {SignalKey("Play", 4), SignalKey("PlaySoundA", 4), true, false},
        {SignalKey("z", 0), SignalKey("\xE4", 0), true, false}, // bytes compare unsigned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left.GetName() + " / " + c.right.GetName());
        EXPECT_EQ(c.left < c.right, c.less);
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}
