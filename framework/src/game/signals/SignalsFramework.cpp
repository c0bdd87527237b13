/*
 * Defines the identifiers through which engine-layer signals are fired and connected, in two
 * kinds. The GlobalSignalId objects fix their argument type as a template argument and declare
 * their signal in the global registry, while the SignalId objects pair a name with a type code and
 * leave it to an entity or component registry to hold the entry. A fire looks the entry up by
 * name, compares the entry's code with that of the fired type and calls nothing on a mismatch. The
 * quoted name, not the C++ variable, is therefore what ties the two sides together.
 */
#include "game/signals/Signals.h"

namespace QL::Signals {

// Engine-layer framework: game states, focus, entity life cycle, movement, animation, camera, graphics, physics

// global, no argument
const GlobalSignalId<void> EnterLimbo("EnterLimbo");
// The extern declarations in the included header give these const objects external linkage.
// Without its declaration there, a definition would be local to this file and other files could
// not link to it.
const GlobalSignalId<void> LeaveLimbo("LeaveLimbo");

// global, int
const GlobalSignalId<int> SetRunLevel("SetRunLevel");

// global, float
const GlobalSignalId<float> ChangeCameraFOV("ChangeCameraFOV");
// The first declaration of a name fixes its type. Had this name already been declared with int,
// the float declaration would add nothing, and float fires would compare code 3 with the entry's 2
// and call no handler.
const GlobalSignalId<float> GameTimeFactorChanged("GameTimeFactorChanged");

// global, std::string
const GlobalSignalId<std::string> GameStateChanged("GameStateChanged");

// global, VisTypedEngineObject_cl*
const GlobalSignalId<VisTypedEngineObject_cl*> ChangeCameraFocus("ChangeCameraFocus");
const GlobalSignalId<VisTypedEngineObject_cl*> ChangeInputFocus("ChangeInputFocus");

// entity-local, no argument
const SignalId ActivateEntityCollision("ActivateEntityCollision", SignalTypeCode<void>::kValue);
// The argument type is only a run-time number here, so a changed code still compiles everywhere.
// Callers' Fire<T>, entries added with AddSignal<T> and the type noted beside the header
// declaration have to change with it.
const SignalId ActivateHullPhysics("ActivateHullPhysics", SignalTypeCode<void>::kValue);
const SignalId DeactivateEntityCollision("DeactivateEntityCollision", SignalTypeCode<void>::kValue);
const SignalId DisableCameraInput("DisableCameraInput", SignalTypeCode<void>::kValue);
const SignalId DisableIdling("DisableIdling", SignalTypeCode<void>::kValue);
const SignalId DisableInput("DisableInput", SignalTypeCode<void>::kValue);
const SignalId DisableInteractionInput("DisableInteractionInput", SignalTypeCode<void>::kValue);
const SignalId DisableMovementInput("DisableMovementInput", SignalTypeCode<void>::kValue);
const SignalId DisablePhysics("DisablePhysics", SignalTypeCode<void>::kValue);
const SignalId DisableRespawn("DisableRespawn", SignalTypeCode<void>::kValue);
const SignalId EnableCameraInput("EnableCameraInput", SignalTypeCode<void>::kValue);
const SignalId EnableDefaultPhysic("EnableDefaultPhysic", SignalTypeCode<void>::kValue);
const SignalId EnableIdling("EnableIdling", SignalTypeCode<void>::kValue);
const SignalId EnableInput("EnableInput", SignalTypeCode<void>::kValue);
const SignalId EnableInteractionInput("EnableInteractionInput", SignalTypeCode<void>::kValue);
const SignalId EnableMovementInput("EnableMovementInput", SignalTypeCode<void>::kValue);
const SignalId EnablePhysics("EnablePhysics", SignalTypeCode<void>::kValue);
const SignalId EnableRespawn("EnableRespawn", SignalTypeCode<void>::kValue);
const SignalId EnterGame("EnterGame", SignalTypeCode<void>::kValue);
const SignalId Hide("Hide", SignalTypeCode<void>::kValue);
const SignalId HideSelector("HideSelector", SignalTypeCode<void>::kValue);
const SignalId Interaction("Interaction", SignalTypeCode<void>::kValue);
const SignalId LeaveGame("LeaveGame", SignalTypeCode<void>::kValue);
const SignalId Linked("Linked", SignalTypeCode<void>::kValue);
const SignalId ModelChanged("ModelChanged", SignalTypeCode<void>::kValue);
const SignalId Moved("Moved", SignalTypeCode<void>::kValue);
const SignalId PhysicsUpdateBegin("PhysicsUpdateBegin", SignalTypeCode<void>::kValue);
const SignalId PhysicsUpdateFinished("PhysicsUpdateFinished", SignalTypeCode<void>::kValue);
const SignalId PreThink("PreThink", SignalTypeCode<void>::kValue);
const SignalId ResetCamera("ResetCamera", SignalTypeCode<void>::kValue);
const SignalId Respawn("Respawn", SignalTypeCode<void>::kValue);
const SignalId Run("Run", SignalTypeCode<void>::kValue);
const SignalId Show("Show", SignalTypeCode<void>::kValue);
const SignalId ShowSelector("ShowSelector", SignalTypeCode<void>::kValue);
const SignalId Stop("Stop", SignalTypeCode<void>::kValue);
const SignalId StopAllAnimations("StopAllAnimations", SignalTypeCode<void>::kValue);
const SignalId Think("Think", SignalTypeCode<void>::kValue);
const SignalId TurnFinished("TurnFinished", SignalTypeCode<void>::kValue);
const SignalId TurnStop("TurnStop", SignalTypeCode<void>::kValue);
const SignalId Unlink("Unlink", SignalTypeCode<void>::kValue);
const SignalId Unlinked("Unlinked", SignalTypeCode<void>::kValue);
const SignalId UpdateCharacterPhysics("UpdateCharacterPhysics", SignalTypeCode<void>::kValue);
const SignalId Walk("Walk", SignalTypeCode<void>::kValue);
// With T as void, Fire takes the identifier alone; passing a value as well does not compile.
const SignalId WalkBack("WalkBack", SignalTypeCode<void>::kValue);

// entity-local, bool
const SignalId Crouch("Crouch", SignalTypeCode<bool>::kValue);

// entity-local, float
const SignalId SetAnimationSpeed("SetAnimationSpeed", SignalTypeCode<float>::kValue);
// Fire<float>(Turn, 90) converts the int to 90.0f and matches an entry of code 3. Fire<int>(Turn,
// 90) compiles too, but its code 2 differs from 3, so it silently does nothing.
const SignalId Turn("Turn", SignalTypeCode<float>::kValue);
// Lookup goes by the name as a whole, so firing this does not reach handlers connected to Turn.
const SignalId Turn90("Turn90", SignalTypeCode<float>::kValue);
const SignalId Zoom("Zoom", SignalTypeCode<float>::kValue);

// entity-local, std::string
const SignalId AnimationEnded("AnimationEnded", SignalTypeCode<std::string>::kValue);
// A literal converts to std::string when fired, so a null char pointer must not be passed.
const SignalId AnimationEvent("AnimationEvent", SignalTypeCode<std::string>::kValue);
const SignalId AnimationStarted("AnimationStarted", SignalTypeCode<std::string>::kValue);
const SignalId BlendOutAllLayerAnimations("BlendOutAllLayerAnimations", SignalTypeCode<std::string>::kValue);
const SignalId ChangeCameraState("ChangeCameraState", SignalTypeCode<std::string>::kValue);
const SignalId ChangeCharacterModel("ChangeCharacterModel", SignalTypeCode<std::string>::kValue);
const SignalId DisableRegion("DisableRegion", SignalTypeCode<std::string>::kValue);
const SignalId EnableRegion("EnableRegion", SignalTypeCode<std::string>::kValue);
const SignalId LinkTo("LinkTo", SignalTypeCode<std::string>::kValue);
const SignalId SetAnimation("SetAnimation", SignalTypeCode<std::string>::kValue);
const SignalId SetAnimationState("SetAnimationState", SignalTypeCode<std::string>::kValue);
const SignalId StopAllLayerAnimations("StopAllLayerAnimations", SignalTypeCode<std::string>::kValue);

// entity-local, VisVector_cl
const SignalId Align("Align", SignalTypeCode<VisVector_cl>::kValue);
// A signal carries at most one argument, so the three components travel together as one vector.
const SignalId ChangeCameraOffset("ChangeCameraOffset", SignalTypeCode<VisVector_cl>::kValue);
const SignalId FreeLook("FreeLook", SignalTypeCode<VisVector_cl>::kValue);
const SignalId OverrideMotionDelta("OverrideMotionDelta", SignalTypeCode<VisVector_cl>::kValue);
const SignalId Teleport("Teleport", SignalTypeCode<VisVector_cl>::kValue);

// entity-local, VisTypedEngineObject_cl*
const SignalId PressButton("PressButton", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
// Only the pointer is copied to each handler, so the object has to outlive the call. Fire passes a
// null pointer on unchanged.
const SignalId Relocate("Relocate", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId Touch("Touch", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId VirtualHit("VirtualHit", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);

} // namespace QL::Signals
