/*
 * Defines the game's attribute keys as constants, grouped by the kind of value they name.
 * Constructing each one enters its string and type code in the AttributeTypeRegistry. The string,
 * not the C++ identifier, is what lookups compare and what records write to archives, so changing
 * a string cuts the link to saved values. The included header matters for linkage: constants at
 * namespace scope are local to their file unless an extern declaration comes first.
 */
#include "game/attributes/Attributes.h"

namespace QL {
namespace Attributes {

// none
const AttributeKey Void("Void", kAttributeNone);

// bool
const AttributeKey Looking("Looking", kAttributeBool);
// The codes in this group make a record archive its value as a bool. A number set under such a key
// is held as it is but saved as true or false, so 5 comes back as true.
const AttributeKey IsOpen("IsOpen", kAttributeBool);
const AttributeKey HasMoved("HasMoved", kAttributeBool);
const AttributeKey HasAction("HasAction", kAttributeBool);
const AttributeKey IsJumping("IsJumping", kAttributeBool);
const AttributeKey IsEndJumping("IsEndJumping", kAttributeBool);
// Case is part of the name: lookups compare bytes, so "AllowTargeting" would be a different
// attribute without a registered type.
const AttributeKey allowTargeting("allowTargeting", kAttributeBool);
const AttributeKey blockMoving("blockMoving", kAttributeBool);
const AttributeKey blockThrowing("blockThrowing", kAttributeBool);
const AttributeKey playerRuleViolation("playerRuleViolation", kAttributeBool);
const AttributeKey blockJumping("blockJumping", kAttributeBool);
const AttributeKey blockInput("blockInput", kAttributeBool);
const AttributeKey IsThrowing("IsThrowing", kAttributeBool);
const AttributeKey IsBashThrowing("IsBashThrowing", kAttributeBool);
const AttributeKey IsJumpThrowing("IsJumpThrowing", kAttributeBool);
const AttributeKey WaitForPass("WaitForPass", kAttributeBool);
const AttributeKey JumpShotMade("JumpShotMade", kAttributeBool);
const AttributeKey IsThrowAnimActive("IsThrowAnimActive", kAttributeBool);
const AttributeKey IsJumpAnimActive("IsJumpAnimActive", kAttributeBool);
const AttributeKey AnimBashThrowing("AnimBashThrowing", kAttributeBool);
const AttributeKey AnimThrowing("AnimThrowing", kAttributeBool);
const AttributeKey AnimJumping("AnimJumping", kAttributeBool);
const AttributeKey IsPassKeeper("IsPassKeeper", kAttributeBool);
const AttributeKey NormalThrowKeyPressed("NormalThrowKeyPressed", kAttributeBool);
const AttributeKey ThrowKeyPressed("ThrowKeyPressed", kAttributeBool);
const AttributeKey BashThrowKeyPressed("BashThrowKeyPressed", kAttributeBool);
const AttributeKey PassKeyPressed("PassKeyPressed", kAttributeBool);
const AttributeKey GrabReady("GrabReady", kAttributeBool);
const AttributeKey IsResetted("IsResetted", kAttributeBool);
const AttributeKey PassRequested("PassRequested", kAttributeBool);
const AttributeKey IsInTheAir("IsInTheAir", kAttributeBool);
// The verb belongs to the name only; this is a bool attribute like its neighbours.
const AttributeKey GetCustomPassKeyHandling("GetCustomPassKeyHandling", kAttributeBool);
const AttributeKey WantsAnimationEndedSignals("WantsAnimationEndedSignals", kAttributeBool);
const AttributeKey WantsAnimationEventSignals("WantsAnimationEventSignals", kAttributeBool);

// int
const AttributeKey Moving("Moving", kAttributeInt);
const AttributeKey Difficulty("Difficulty", kAttributeInt);
const AttributeKey CurrentConditionState("CurrentConditionState", kAttributeInt);
const AttributeKey KeeperState("KeeperState", kAttributeInt);
const AttributeKey moveState("moveState", kAttributeInt);
const AttributeKey movingActionState("movingActionState", kAttributeInt);
const AttributeKey DesiredMovingAction("DesiredMovingAction", kAttributeInt);
const AttributeKey JumpCategoryAttribute("JumpCategoryAttribute", kAttributeInt);

// float
const AttributeKey RespawnTime("RespawnTime", kAttributeFloat);
// An int set under a float key is widened when saved, so 5 is written as 5.0.
const AttributeKey RespawnDist("RespawnDist", kAttributeFloat);
const AttributeKey ThrowStrength("ThrowStrength", kAttributeFloat);

// string
const AttributeKey CharacterModel("CharacterModel", kAttributeString);
// Strings do not convert to or from numbers. A number set under one of these keys reads as an
// empty string and is saved as one.
const AttributeKey Caption("Caption", kAttributeString);
const AttributeKey Tooltip("Tooltip", kAttributeString);
const AttributeKey Icon("Icon", kAttributeString);
const AttributeKey Detection("Detection", kAttributeString);
const AttributeKey Location("Location", kAttributeString);
const AttributeKey GameName("GameName", kAttributeString);
const AttributeKey Target("Target", kAttributeString);
const AttributeKey Entity("Entity", kAttributeString);
const AttributeKey Tag("Tag", kAttributeString);
const AttributeKey Name("Name", kAttributeString);
const AttributeKey AnimationThrowName("AnimationThrowName", kAttributeString);
// This names a stored string, not a call; the value is whatever was last set under the name.
const AttributeKey GetPhysXCollectionPath("GetPhysXCollectionPath", kAttributeString);
const AttributeKey ActiveAnimationName("ActiveAnimationName", kAttributeString);

// vector
const AttributeKey GetFuturePosAttrib("GetFuturePosAttrib", kAttributeVector);

// engine object
const AttributeKey GetPhysicActorAttrib("GetPhysicActorAttrib", kAttributeObject);

} // namespace Attributes
} // namespace QL
