/*
 * Defines the identifiers of the game layer's signals, each a constant built from its own name as
 * text. They come in two kinds: a GlobalSignalId has its argument type as a template parameter,
 * while a SignalId, used for signals local to an entity, is one class for all argument types and
 * takes the type as a code at construction. Nothing here sends or handles a signal; the constants
 * only give each signal an identity and a payload type. Definitions are grouped by scope first and
 * argument type second, so a signal whose payload changes belongs in another group.
 */
#include "game/signals/Signals.h"

namespace QL::Signals {

// Game layer: game flow, menus, AI, actions, ball handling, throwing, keeper and match events

// global, no argument
const GlobalSignalId<void> ApplyImpulseOnBall("ApplyImpulseOnBall");
// Carries no argument, unlike RelocateBall further down, which takes an int. GlobalSignalId<void>
// and GlobalSignalId<int> are distinct types to the compiler, so the difference shows in the type
// of the constant.
const GlobalSignalId<void> BallRelocated("BallRelocated");
const GlobalSignalId<void> CheckupDone("CheckupDone");
const GlobalSignalId<void> ComputeCreditsGain("ComputeCreditsGain");
const GlobalSignalId<void> GameOver("GameOver");
// Bare, whereas GameTimeChanged carries a string: the end of the time comes without a text of its
// own.
const GlobalSignalId<void> GameTimeEnded("GameTimeEnded");
const GlobalSignalId<void> HideAllLabels("HideAllLabels");
// Carries no text, so it cannot say which message is meant; ShowMessage in the string group does
// carry one.
const GlobalSignalId<void> HideMessage("HideMessage");
const GlobalSignalId<void> IntroDone("IntroDone");
const GlobalSignalId<void> LogoDone("LogoDone");
const GlobalSignalId<void> NewSong("NewSong");
const GlobalSignalId<void> OpenLoadMenu("OpenLoadMenu");
const GlobalSignalId<void> OpenMainMenu("OpenMainMenu");
const GlobalSignalId<void> OpenPauseMenu("OpenPauseMenu");
const GlobalSignalId<void> OpenSaveMenu("OpenSaveMenu");
const GlobalSignalId<void> OpenSettingsDialog("OpenSettingsDialog");
// The three Pop signals have no argument, so none of them can name what is to be removed. The
// three matching Push signals below are just as bare and cannot name what is added.
const GlobalSignalId<void> PopCameraFocus("PopCameraFocus");
const GlobalSignalId<void> PopGameState("PopGameState");
const GlobalSignalId<void> PopInputFocus("PopInputFocus");
const GlobalSignalId<void> PredictBallCollisionWithKeepersPlane("PredictBallCollisionWithKeepersPlane");
const GlobalSignalId<void> PushCameraFocus("PushCameraFocus");
const GlobalSignalId<void> PushGameState("PushGameState");
const GlobalSignalId<void> PushInputFocus("PushInputFocus");
const GlobalSignalId<void> QuickLoad("QuickLoad");
const GlobalSignalId<void> QuickSave("QuickSave");
const GlobalSignalId<void> QuitGame("QuitGame");
const GlobalSignalId<void> SceneClicked("SceneClicked");
const GlobalSignalId<void> SelectNextPlayer("SelectNextPlayer");
const GlobalSignalId<void> ShowAllLabels("ShowAllLabels");
const GlobalSignalId<void> ShowCredits("ShowCredits");
// Global, while SkipAction and SkipAllActions are entity-local. Here the argument type is part of
// the constant's class; there it is only a code stored at construction.
const GlobalSignalId<void> SkipAllEntitiesActions("SkipAllEntitiesActions");
const GlobalSignalId<void> SkipTime("SkipTime");
const GlobalSignalId<void> StartDialogMode("StartDialogMode");
const GlobalSignalId<void> StartFlyMode("StartFlyMode");
const GlobalSignalId<void> StartPhysXDebugState("StartPhysXDebugState");
const GlobalSignalId<void> StopDialogMode("StopDialogMode");
const GlobalSignalId<void> TransitionDone("TransitionDone");
const GlobalSignalId<void> UpdateHUD("UpdateHUD");
const GlobalSignalId<void> UpdatePhysxFinish("UpdatePhysxFinish");

// global, bool
const GlobalSignalId<bool> ImpulseForceChanged("ImpulseForceChanged");

// global, int
const GlobalSignalId<int> JumpTime("JumpTime");
// Takes an int, but SaveGame takes a std::string, so the value given to one cannot be handed on to
// the other as it is.
const GlobalSignalId<int> LoadGame("LoadGame");
const GlobalSignalId<int> RelocateBall("RelocateBall");
const GlobalSignalId<int> ShowLetter("ShowLetter");
const GlobalSignalId<int> ToggleDebugDisplay("ToggleDebugDisplay");

// global, std::string
const GlobalSignalId<std::string> EditPreset("EditPreset");
const GlobalSignalId<std::string> GameTimeChanged("GameTimeChanged");
// Goals and score are told in three shapes: a global string here, an entity-local int in
// GoalCountChanged, and a global signal without argument in the GUI's ScoreChange.
const GlobalSignalId<std::string> GoalScored("GoalScored");
const GlobalSignalId<std::string> OpenConfirmDialog("OpenConfirmDialog");
const GlobalSignalId<std::string> OpenNotifyDialog("OpenNotifyDialog");
const GlobalSignalId<std::string> RelocatePlayer("RelocatePlayer");
const GlobalSignalId<std::string> ResumeGame("ResumeGame");
const GlobalSignalId<std::string> RuleViolation("RuleViolation");
const GlobalSignalId<std::string> SaveGame("SaveGame");
const GlobalSignalId<std::string> ShowAttributes("ShowAttributes");
const GlobalSignalId<std::string> ShowMessage("ShowMessage");
const GlobalSignalId<std::string> StartNewGame("StartNewGame");

// global, VisVector_cl
const GlobalSignalId<VisVector_cl> ImpulseOnBall("ImpulseOnBall");

// global, VisTypedEngineObject_cl*
const GlobalSignalId<VisTypedEngineObject_cl*> StartGameLogicTask("StartGameLogicTask");

// entity-local, no argument
const SignalId AnimStartFromJumpBlend("AnimStartFromJumpBlend", SignalTypeCode<void>::kValue);
const SignalId Break("Break", SignalTypeCode<void>::kValue);
// SignalTypeCode<void> stands for no argument. SignalId is the same class in every group from here
// on, so the code is the only place where a definition states its payload, and the constant's
// static type does not reveal it to the compiler.
const SignalId CancelAction("CancelAction", SignalTypeCode<void>::kValue);
// Cancelling one action and cancelling all are two ids, not one id with a flag, and so are
// SkipAction and SkipAllActions. A receiver registered for one is not thereby registered for the
// other.
const SignalId CancelAllActions("CancelAllActions", SignalTypeCode<void>::kValue);
const SignalId ClearMotionQue("ClearMotionQue", SignalTypeCode<void>::kValue);
const SignalId CutsceneEntered("CutsceneEntered", SignalTypeCode<void>::kValue);
const SignalId CutsceneLeft("CutsceneLeft", SignalTypeCode<void>::kValue);
// The seven Disable signals from here to DisableTrigger each have an Enable twin further down. A
// switch is a pair of ids without argument, not one id with a bool, so a new switch needs both
// definitions.
const SignalId DisableAI("DisableAI", SignalTypeCode<void>::kValue);
const SignalId DisableAttractor("DisableAttractor", SignalTypeCode<void>::kValue);
const SignalId DisableAvoidance("DisableAvoidance", SignalTypeCode<void>::kValue);
const SignalId DisableFSM("DisableFSM", SignalTypeCode<void>::kValue);
const SignalId DisableInteraction("DisableInteraction", SignalTypeCode<void>::kValue);
const SignalId DisableSensor("DisableSensor", SignalTypeCode<void>::kValue);
const SignalId DisableTrigger("DisableTrigger", SignalTypeCode<void>::kValue);
const SignalId DropBall("DropBall", SignalTypeCode<void>::kValue);
const SignalId DropItem("DropItem", SignalTypeCode<void>::kValue);
const SignalId DropToFloor("DropToFloor", SignalTypeCode<void>::kValue);
const SignalId EnableAI("EnableAI", SignalTypeCode<void>::kValue);
const SignalId EnableAttractor("EnableAttractor", SignalTypeCode<void>::kValue);
const SignalId EnableAvoidance("EnableAvoidance", SignalTypeCode<void>::kValue);
const SignalId EnableFSM("EnableFSM", SignalTypeCode<void>::kValue);
const SignalId EnableInteraction("EnableInteraction", SignalTypeCode<void>::kValue);
const SignalId EnableSensor("EnableSensor", SignalTypeCode<void>::kValue);
const SignalId EnableTrigger("EnableTrigger", SignalTypeCode<void>::kValue);
const SignalId FootFloorContact("FootFloorContact", SignalTypeCode<void>::kValue);
const SignalId Jump("Jump", SignalTypeCode<void>::kValue);
const SignalId JumpAndThrow("JumpAndThrow", SignalTypeCode<void>::kValue);
const SignalId JumpStop("JumpStop", SignalTypeCode<void>::kValue);
const SignalId LandedAfterJump("LandedAfterJump", SignalTypeCode<void>::kValue);
const SignalId LostBall("LostBall", SignalTypeCode<void>::kValue);
const SignalId MakeBallDynamic("MakeBallDynamic", SignalTypeCode<void>::kValue);
const SignalId MakeBallKinematic("MakeBallKinematic", SignalTypeCode<void>::kValue);
const SignalId Mounted("Mounted", SignalTypeCode<void>::kValue);
// The end of a pass carries nothing, while PassBegin carries an engine object. A receiver that
// needs that object at the end has to keep it from the beginning.
const SignalId PassEnd("PassEnd", SignalTypeCode<void>::kValue);
const SignalId PutDown("PutDown", SignalTypeCode<void>::kValue);
const SignalId SkipAction("SkipAction", SignalTypeCode<void>::kValue);
const SignalId SkipAllActions("SkipAllActions", SignalTypeCode<void>::kValue);
const SignalId SpeedDown("SpeedDown", SignalTypeCode<void>::kValue);
const SignalId SpeedUp("SpeedUp", SignalTypeCode<void>::kValue);
const SignalId StartCatchBall("StartCatchBall", SignalTypeCode<void>::kValue);
// Names no entity; the object travels only with StartFollowingEntity.
const SignalId StopFollowingEntity("StopFollowingEntity", SignalTypeCode<void>::kValue);
// Bare like PassEnd, with the engine object given in TakeBallBegin.
const SignalId TakeBallEnd("TakeBallEnd", SignalTypeCode<void>::kValue);
// ThrowBallBegin and ThrowBegin carry nothing, while ThrowBallRelease and ThrowRelease carry a
// float, so the number is given at the release and not at the start. The two pairs are separate
// signals although their payloads match.
const SignalId ThrowBallBegin("ThrowBallBegin", SignalTypeCode<void>::kValue);
const SignalId ThrowBegin("ThrowBegin", SignalTypeCode<void>::kValue);
const SignalId ThrowLoadBarCalculation("ThrowLoadBarCalculation", SignalTypeCode<void>::kValue);
const SignalId ThrowOffTarget("ThrowOffTarget", SignalTypeCode<void>::kValue);
// Needs no object, whereas Mount carries one. Mounted and Unmounted are both bare, so neither
// tells what was mounted.
const SignalId Unmount("Unmount", SignalTypeCode<void>::kValue);
const SignalId Unmounted("Unmounted", SignalTypeCode<void>::kValue);

// entity-local, bool
const SignalId KeepedBall("KeepedBall", SignalTypeCode<bool>::kValue);

// entity-local, int
const SignalId GoalCountChanged("GoalCountChanged", SignalTypeCode<int>::kValue);

// entity-local, float
const SignalId SetBallFlightTimeTimePass("SetBallFlightTimeTimePass", SignalTypeCode<float>::kValue);
const SignalId ThrowBallRelease("ThrowBallRelease", SignalTypeCode<float>::kValue);
const SignalId ThrowRelease("ThrowRelease", SignalTypeCode<float>::kValue);

// entity-local, std::string
const SignalId ChangeLabel("ChangeLabel", SignalTypeCode<std::string>::kValue);
// Unlike the pass signals, both ends of a dialog carry a string, so a receiver of DialogStopped
// gets a text as well.
const SignalId DialogStarted("DialogStarted", SignalTypeCode<std::string>::kValue);
const SignalId DialogStopped("DialogStopped", SignalTypeCode<std::string>::kValue);
const SignalId DoOpenDoor("DoOpenDoor", SignalTypeCode<std::string>::kValue);
const SignalId DoTalkToNPC("DoTalkToNPC", SignalTypeCode<std::string>::kValue);
const SignalId DoWalkToLocator("DoWalkToLocator", SignalTypeCode<std::string>::kValue);
// One of four FindPath signals that differ in payload: a string here, a vector in
// FindPathToPosition, and an engine object in the two whose names end in Task.
const SignalId FindPathToLocator("FindPathToLocator", SignalTypeCode<std::string>::kValue);
const SignalId PlayerStatUpdated("PlayerStatUpdated", SignalTypeCode<std::string>::kValue);
const SignalId TakeItem("TakeItem", SignalTypeCode<std::string>::kValue);
const SignalId TalkTo("TalkTo", SignalTypeCode<std::string>::kValue);

// entity-local, VisVector_cl
const SignalId ApplyForceOnBall("ApplyForceOnBall", SignalTypeCode<VisVector_cl>::kValue);
// Has the same type code as ApplyForceOnBall, so the code cannot show that a vector was meant for
// the other signal; only the choice of id tells them apart.
const SignalId ApplyForceOnBallKmh("ApplyForceOnBallKmh", SignalTypeCode<VisVector_cl>::kValue);
const SignalId FindPathToPosition("FindPathToPosition", SignalTypeCode<VisVector_cl>::kValue);
const SignalId GoToPosition("GoToPosition", SignalTypeCode<VisVector_cl>::kValue);
const SignalId MoveCrossTarget("MoveCrossTarget", SignalTypeCode<VisVector_cl>::kValue);
const SignalId MoveKinematicBall("MoveKinematicBall", SignalTypeCode<VisVector_cl>::kValue);
const SignalId MoveTo("MoveTo", SignalTypeCode<VisVector_cl>::kValue);
const SignalId PassBallOnPoint("PassBallOnPoint", SignalTypeCode<VisVector_cl>::kValue);
// An id states a single argument type, so a point and a speed cannot travel here as two separate
// values. The payload is one VisVector_cl, the same as for PassBallOnPoint.
const SignalId PassBallOnPointUsingSpeedVec("PassBallOnPointUsingSpeedVec", SignalTypeCode<VisVector_cl>::kValue);
const SignalId RunTo("RunTo", SignalTypeCode<VisVector_cl>::kValue);
const SignalId ShootBallToPoint("ShootBallToPoint", SignalTypeCode<VisVector_cl>::kValue);
const SignalId StartTurningForPass("StartTurningForPass", SignalTypeCode<VisVector_cl>::kValue);
const SignalId ThrowBallToPoint("ThrowBallToPoint", SignalTypeCode<VisVector_cl>::kValue);
const SignalId ThrowToGoalRegion("ThrowToGoalRegion", SignalTypeCode<VisVector_cl>::kValue);
const SignalId TurnToPosition("TurnToPosition", SignalTypeCode<VisVector_cl>::kValue);

// entity-local, VisTypedEngineObject_cl*
const SignalId DisablePlayerBallCollision("DisablePlayerBallCollision",
                                          SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
// In contrast to the Enable signals without argument, this one and its Disable twin carry an
// engine object, so a receiver learns which object is concerned.
const SignalId EnablePlayerBallCollision("EnablePlayerBallCollision", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId FindPathToLocatorTask("FindPathToLocatorTask", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId FindPathToPositionTask("FindPathToPositionTask", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
// The type code names the engine's base class and stays the same whatever derived object is
// passed. Sender and receiver therefore have to agree on the actual class by the signal, not by
// the code.
const SignalId GoToTask("GoToTask", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId Mount("Mount", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId PassBegin("PassBegin", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId PlayAnimationTask("PlayAnimationTask", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
// Constant and text share this spelling; a rename has to cover both to keep them alike.
const SignalId PlayerAquiresBall("PlayerAquiresBall", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId StartFollowingEntity("StartFollowingEntity", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId TakeBallBegin("TakeBallBegin", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId TriggerEntered("TriggerEntered", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId TriggerLeft("TriggerLeft", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId TurnToTask("TurnToTask", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId WaitForColActivation("WaitForColActivation", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);

// entity-local, GenericSignalData*
const SignalId GetFuturePos("GetFuturePos", SignalTypeCode<GenericSignalData*>::kValue);
// The pointer leads to non-const data, so the type leaves room for a receiver to write a result
// into it for the sender to read.
const SignalId GetPhysicActor("GetPhysicActor", SignalTypeCode<GenericSignalData*>::kValue);
const SignalId InitClothComponent("InitClothComponent", SignalTypeCode<GenericSignalData*>::kValue);

// entity-local, GoalKeeperAction
const SignalId DoGoalKeeperAction("DoGoalKeeperAction", SignalTypeCode<GoalKeeperAction>::kValue);
// The argument type is GoalKeeperAction itself, not a pointer to it. SignalTypeCode must supply a
// kValue for a type before an id can be defined with it, which also holds for any new argument
// type.
const SignalId StartKeeping("StartKeeping", SignalTypeCode<GoalKeeperAction>::kValue);

} // namespace QL::Signals
