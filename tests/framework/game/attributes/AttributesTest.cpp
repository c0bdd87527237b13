/*
 * Holds the expected table of built-in attribute names and type codes and compares the registry
 * with it. The first test looks every name up as text, so it covers registration without touching
 * the key objects, and counts the names per code. The second goes through the Attributes constants
 * and checks their conversion to ids. A changed name or code has to be changed in the table too,
 * and an added one also alters the counts.
 */
#include "game/attributes/Attributes.h"

#include "game/attributes/AttributeTypeRegistry.h"

#include <gtest/gtest.h>

using namespace QL;

namespace {

struct Declared {
    const char* name;
    // Written as a plain number instead of the enum constant, so renumbering the constants makes
    // the test fail.
    int type;
};

// The vocabulary as the game's data and scripts know it; names compared byte for byte.
const Declared kDeclared[] = {
    {"Void", 0},
    {"Looking", 1},
    {"IsOpen", 1},
    {"HasMoved", 1},
    {"HasAction", 1},
    {"IsJumping", 1},
    {"IsEndJumping", 1},
    {"allowTargeting", 1},
    {"blockMoving", 1},
    {"blockThrowing", 1},
    {"playerRuleViolation", 1},
    {"blockJumping", 1},
    {"blockInput", 1},
    {"IsThrowing", 1},
    {"IsBashThrowing", 1},
    {"IsJumpThrowing", 1},
    {"WaitForPass", 1},
    {"JumpShotMade", 1},
    {"IsThrowAnimActive", 1},
    {"IsJumpAnimActive", 1},
    {"AnimBashThrowing", 1},
    {"AnimThrowing", 1},
    {"AnimJumping", 1},
    {"IsPassKeeper", 1},
    {"NormalThrowKeyPressed", 1},
    {"ThrowKeyPressed", 1},
    {"BashThrowKeyPressed", 1},
    {"PassKeyPressed", 1},
    {"GrabReady", 1},
    {"IsResetted", 1},
    {"PassRequested", 1},
    {"IsInTheAir", 1},
    {"GetCustomPassKeyHandling", 1},
    {"WantsAnimationEndedSignals", 1},
    {"WantsAnimationEventSignals", 1},
    {"Moving", 2},
    {"Difficulty", 2},
    {"CurrentConditionState", 2},
    {"KeeperState", 2},
    {"moveState", 2},
    {"movingActionState", 2},
    {"DesiredMovingAction", 2},
    {"JumpCategoryAttribute", 2},
    {"RespawnTime", 3},
    {"RespawnDist", 3},
    {"ThrowStrength", 3},
    {"CharacterModel", 4},
    {"Caption", 4},
    {"Tooltip", 4},
    {"Icon", 4},
    {"Detection", 4},
    {"Location", 4},
    {"GameName", 4},
    {"Target", 4},
    {"Entity", 4},
    {"Tag", 4},
    {"Name", 4},
    {"AnimationThrowName", 4},
    {"GetPhysXCollectionPath", 4},
    {"ActiveAnimationName", 4},
    {"GetFuturePosAttrib", 5},
    {"GetPhysicActorAttrib", 6},
};

TEST(AttributesTest, EveryDeclaredNameIsRegisteredWithItsCodeAtStart) {
    // The total equals the sum of the counts per code below: 1 + 34 + 8 + 3 + 14 + 1 + 1 = 62.
    ASSERT_EQ(std::size(kDeclared), 62u);
    // Indexed by type code, so it has room for codes 0 to 6 only; a table entry with a higher code
    // needs a larger array.
    int perType[7] = {};
    for (const Declared& d : kDeclared) {
        SCOPED_TRACE(d.name);
        // Looked up through the registry by name only: a dropped static initialiser shows here.
        EXPECT_TRUE(AttributeTypeRegistry::HasType(d.name, d.type));
        // GetKey also gives code 0 for an unknown name, so for "Void" this line alone would prove
        // nothing; the HasType check before it does.
        EXPECT_EQ(AttributeTypeRegistry::GetKey(d.name).GetType(), d.type);
        ++perType[d.type];
    }
    EXPECT_EQ(perType[0], 1);
    EXPECT_EQ(perType[1], 34);
    EXPECT_EQ(perType[2], 8);
    EXPECT_EQ(perType[3], 3);
    EXPECT_EQ(perType[4], 14);
    EXPECT_EQ(perType[5], 1);
    EXPECT_EQ(perType[6], 1);
}

TEST(AttributesTest, KeysConvertToTheirIds) {
    // Copy initialisation compiles only while the conversion from key to id is implicit; the next
    // check converts explicitly.
    const AttributeId keeper = Attributes::KeeperState;
    EXPECT_EQ(keeper, AttributeId(kAttributeInt, "KeeperState"));
    EXPECT_EQ(AttributeId(Attributes::GetFuturePosAttrib), AttributeId(kAttributeVector, "GetFuturePosAttrib"));
    EXPECT_EQ(Attributes::GetPhysicActorAttrib.GetType(), kAttributeObject);
    EXPECT_EQ(Attributes::Void.GetName(), "Void");
    EXPECT_EQ(Attributes::Void.GetType(), kAttributeNone);
}

} // namespace
