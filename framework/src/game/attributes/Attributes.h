/*
 * Declares the shared attribute keys, so that code can name an attribute by a constant instead of
 * a string literal. A key converts implicitly to an AttributeId and can be passed straight to the
 * getters and setters of AttributeContainer. Each declaration needs a definition with the same
 * identifier in Attributes.cpp, which is also where the type code is chosen; the group headings
 * here merely mirror it.
 */
#pragma once

#include "game/attributes/AttributeKey.h"

// The attribute vocabulary of the game. Each key registers its name and type code from its static
// initialiser; use them from code that runs after static initialisation.
namespace QL {
namespace Attributes {

// none
extern const AttributeKey Void;

// bool
extern const AttributeKey Looking;
// Being extern, each key is one object for the whole program and registers once, however many
// files include this header.
extern const AttributeKey IsOpen;
extern const AttributeKey HasMoved;
extern const AttributeKey HasAction;
extern const AttributeKey IsJumping;
extern const AttributeKey IsEndJumping;
extern const AttributeKey allowTargeting;
extern const AttributeKey blockMoving;
extern const AttributeKey blockThrowing;
extern const AttributeKey playerRuleViolation;
extern const AttributeKey blockJumping;
extern const AttributeKey blockInput;
extern const AttributeKey IsThrowing;
extern const AttributeKey IsBashThrowing;
extern const AttributeKey IsJumpThrowing;
extern const AttributeKey WaitForPass;
extern const AttributeKey JumpShotMade;
extern const AttributeKey IsThrowAnimActive;
extern const AttributeKey IsJumpAnimActive;
extern const AttributeKey AnimBashThrowing;
extern const AttributeKey AnimThrowing;
extern const AttributeKey AnimJumping;
extern const AttributeKey IsPassKeeper;
extern const AttributeKey NormalThrowKeyPressed;
extern const AttributeKey ThrowKeyPressed;
extern const AttributeKey BashThrowKeyPressed;
extern const AttributeKey PassKeyPressed;
extern const AttributeKey GrabReady;
extern const AttributeKey IsResetted;
extern const AttributeKey PassRequested;
extern const AttributeKey IsInTheAir;
extern const AttributeKey GetCustomPassKeyHandling;
extern const AttributeKey WantsAnimationEndedSignals;
extern const AttributeKey WantsAnimationEventSignals;

// int
extern const AttributeKey Moving;
// GetInt is the matching getter for this group; a missing attribute reads as 0, which cannot be
// told from a stored 0 without Contains.
extern const AttributeKey Difficulty;
extern const AttributeKey CurrentConditionState;
extern const AttributeKey KeeperState;
extern const AttributeKey moveState;
extern const AttributeKey movingActionState;
extern const AttributeKey DesiredMovingAction;
extern const AttributeKey JumpCategoryAttribute;

// float
extern const AttributeKey RespawnTime;
// GetFloat also accepts a bool or an int held under these names.
extern const AttributeKey RespawnDist;
extern const AttributeKey ThrowStrength;

// string
extern const AttributeKey CharacterModel;
// Only GetString yields the content of this group; the numeric getters give 0 for a text, even for
// one made of digits.
extern const AttributeKey Caption;
extern const AttributeKey Tooltip;
extern const AttributeKey Icon;
extern const AttributeKey Detection;
extern const AttributeKey Location;
extern const AttributeKey GameName;
extern const AttributeKey Target;
extern const AttributeKey Entity;
extern const AttributeKey Tag;
extern const AttributeKey Name;
extern const AttributeKey AnimationThrowName;
extern const AttributeKey GetPhysXCollectionPath;
extern const AttributeKey ActiveAnimationName;

// vector
extern const AttributeKey GetFuturePosAttrib;

// engine object
extern const AttributeKey GetPhysicActorAttrib;

} // namespace Attributes
} // namespace QL
