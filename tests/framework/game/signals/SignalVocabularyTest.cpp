/*
 * Checks a table of 302 expected signal identifiers against the name table and the global
 * registry. Each row pairs the address of a Signals object with the name, code and scope it should
 * have, and the tests read these back by identifier, by name and by walking the registry. A probe
 * object fires a signal of its own during static initialisation, which adds one more signal to
 * that registry. The global registry outlives the single test, so ports put on it are taken off
 * before their targets die.
 */
#include "game/signals/GlobalSignalId.h"
#include "game/signals/SignalId.h"
#include "game/signals/SignalKey.h"
#include "game/signals/SignalNameTable.h"
#include "game/signals/SignalPortTable.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace QL;

namespace {

// A static initialiser outside the vocabulary files: it declares, connects and fires a global signal of its own,
// using only its own identifier, since the vocabulary objects may not be built yet.
const char* const kProbeName = "VocabularyTest_StaticProbe";
// Declaring the identifier is enough to put its signal in the global registry: nothing here calls
// AddSignal for it, yet HasSignal finds it. It must stay above g_probe, because objects in one
// source file are initialised from top to bottom and g_probe uses it in its constructor.
const GlobalSignalId<int> kProbeSignal(kProbeName);

// Makes a whole signal round trip in its constructor and keeps the result for a test to read
// later. The ports hold a pointer to this object, so it must stay at one address while they are
// registered.
class StaticProbe {
public:
    // The member initialisers, including the zero for m_received, run before this body, so they
    // cannot overwrite what the handler stores.
    StaticProbe() : m_registry(SignalRegistry::GetInstance()) {
        m_ports.Connect(kProbeSignal, &StaticProbe::OnProbe, this);
        m_registry->RegisterPorts(m_ports);
        // Fires last, once the handler is connected and the table is registered. OnProbe runs
        // while g_probe is still under construction, when a const object may still change its
        // members.
        m_registry->Fire<int>(kProbeSignal, 7);
    }
    // Takes the ports off before this object is gone, so the registry keeps no handler pointing at
    // it. The shared pointer in m_registry keeps the registry alive until this body has finished,
    // whatever else is destroyed at exit.
    ~StaticProbe() { m_registry->UnregisterPorts(m_ports); }
    int GetReceived() const { return m_received; }

private:
    void OnProbe(int value) { m_received = value; }

    std::shared_ptr<SignalRegistry> m_registry;
    SignalPortTable m_ports;
    int m_received = 0;
};
// Built during static initialisation, so the fire is over before a test body runs. At exit it is
// destroyed before kProbeSignal, in reverse order of construction.
const StaticProbe g_probe;

struct VocabularyEntry {
    // Holds an address and not a copy, so the tests question the vocabulary object itself and the
    // table can be filled without reading it.
    const SignalId* id;
    const char* name;
    int code;
    // True when the global registry must hold the signal exactly once, false when it must not hold
    // it. True does not tie the signal to that registry: EnterLimbo is also added to a local one
    // below.
    bool global;
};

// Takes the identifier and its text from one token, so the two cannot drift apart. Any_Key with 0
// and true yields { &Signals::Any_Key, "Any_Key", 0, true }. The # operator uses the argument as
// written, while the name after Signals:: is macro-expanded first, so a name that is also a macro
// would differ between the two fields.
#define VOCABULARY_ENTRY(Name, Code, Global)                                                                           \
    { &Signals::Name, #Name, Code, Global }

// Rows are grouped by scope, global first, and by rising code within a scope. The totals in the
// tests are written by hand and must follow a new row: a global signal with code 4 would raise 302
// to 303, the {true, 4} count from 16 to 17 and each 121 to 122. A row with false leaves 121
// alone.
const VocabularyEntry kVocabulary[] = {
    VOCABULARY_ENTRY(Any_Button, 0, true),
    VOCABULARY_ENTRY(Any_Key, 0, true),
    VOCABULARY_ENTRY(ApplyDisplaySetting, 0, true),
    VOCABULARY_ENTRY(ApplyImpulseOnBall, 0, true),
    VOCABULARY_ENTRY(BallRelocated, 0, true),
    VOCABULARY_ENTRY(BlendedIn, 0, true),
    VOCABULARY_ENTRY(BlendedOut, 0, true),
    VOCABULARY_ENTRY(BlendToBlack, 0, true),
    VOCABULARY_ENTRY(BottomActionBtn, 0, true),
    VOCABULARY_ENTRY(CheckupDone, 0, true),
    VOCABULARY_ENTRY(ComputeCreditsGain, 0, true),
    VOCABULARY_ENTRY(EngineDeInit, 0, true),
    VOCABULARY_ENTRY(EngineInit, 0, true),
    VOCABULARY_ENTRY(EnterLimbo, 0, true),
    VOCABULARY_ENTRY(GameDeInit, 0, true),
    VOCABULARY_ENTRY(GameInit, 0, true),
    VOCABULARY_ENTRY(GameOver, 0, true),
    VOCABULARY_ENTRY(GameStarted, 0, true),
    VOCABULARY_ENTRY(GameTimeEnded, 0, true),
    VOCABULARY_ENTRY(HideAllLabels, 0, true),
    VOCABULARY_ENTRY(HideCursor, 0, true),
    VOCABULARY_ENTRY(HideMessage, 0, true),
    VOCABULARY_ENTRY(HideTooltip, 0, true),
    VOCABULARY_ENTRY(IntroDone, 0, true),
    VOCABULARY_ENTRY(LeaveLimbo, 0, true),
    VOCABULARY_ENTRY(LeftActionBtn, 0, true),
    VOCABULARY_ENTRY(LeftMenuItem, 0, true),
    VOCABULARY_ENTRY(LeftShoulderBtn, 0, true),
    VOCABULARY_ENTRY(LeftTriggerBtn, 0, true),
    VOCABULARY_ENTRY(LoadingDone, 0, true),
    VOCABULARY_ENTRY(LogoDone, 0, true),
    VOCABULARY_ENTRY(MouseOverItem, 0, true),
    VOCABULARY_ENTRY(NewRound, 0, true),
    VOCABULARY_ENTRY(NewSong, 0, true),
    VOCABULARY_ENTRY(NextMenuItem, 0, true),
    VOCABULARY_ENTRY(OpenLoadMenu, 0, true),
    VOCABULARY_ENTRY(OpenMainMenu, 0, true),
    VOCABULARY_ENTRY(OpenPauseMenu, 0, true),
    VOCABULARY_ENTRY(OpenSaveMenu, 0, true),
    VOCABULARY_ENTRY(OpenSettingsDialog, 0, true),
    VOCABULARY_ENTRY(PopCameraFocus, 0, true),
    VOCABULARY_ENTRY(PopGameState, 0, true),
    VOCABULARY_ENTRY(PopInputFocus, 0, true),
    VOCABULARY_ENTRY(PredictBallCollisionWithKeepersPlane, 0, true),
    VOCABULARY_ENTRY(PrevMenuItem, 0, true),
    VOCABULARY_ENTRY(ProfileChanged, 0, true),
    VOCABULARY_ENTRY(PushCameraFocus, 0, true),
    VOCABULARY_ENTRY(PushGameState, 0, true),
    VOCABULARY_ENTRY(PushInputFocus, 0, true),
    VOCABULARY_ENTRY(QuickLoad, 0, true),
    VOCABULARY_ENTRY(QuickSave, 0, true),
    VOCABULARY_ENTRY(QuitGame, 0, true),
    VOCABULARY_ENTRY(RenderDebug, 0, true),
    VOCABULARY_ENTRY(RestartRequired, 0, true),
    VOCABULARY_ENTRY(ReverseTab, 0, true),
    VOCABULARY_ENTRY(RevertDisplaySetting, 0, true),
    VOCABULARY_ENTRY(RightActionBtn, 0, true),
    VOCABULARY_ENTRY(RightMenuItem, 0, true),
    VOCABULARY_ENTRY(RightShoulderBtn, 0, true),
    VOCABULARY_ENTRY(RightTriggerBtn, 0, true),
    VOCABULARY_ENTRY(SceneClicked, 0, true),
    VOCABULARY_ENTRY(ScoreChange, 0, true),
    VOCABULARY_ENTRY(SelectNextPlayer, 0, true),
    VOCABULARY_ENTRY(ShowAllLabels, 0, true),
    VOCABULARY_ENTRY(ShowCredits, 0, true),
    VOCABULARY_ENTRY(ShowCursor, 0, true),
    VOCABULARY_ENTRY(SkipAllEntitiesActions, 0, true),
    VOCABULARY_ENTRY(SkipTime, 0, true),
    VOCABULARY_ENTRY(Space_Key, 0, true),
    VOCABULARY_ENTRY(Start_Button, 0, true),
    VOCABULARY_ENTRY(StartDialogMode, 0, true),
    VOCABULARY_ENTRY(StartFlyMode, 0, true),
    VOCABULARY_ENTRY(StartPhysXDebugState, 0, true),
    VOCABULARY_ENTRY(StopDialogMode, 0, true),
    VOCABULARY_ENTRY(Tab, 0, true),
    VOCABULARY_ENTRY(ToggleFullscreen, 0, true),
    VOCABULARY_ENTRY(TopActionBtn, 0, true),
    VOCABULARY_ENTRY(TransitionDone, 0, true),
    VOCABULARY_ENTRY(UpdateHUD, 0, true),
    VOCABULARY_ENTRY(UpdatePhysxFinish, 0, true),
    VOCABULARY_ENTRY(UpdateSceneBegin, 0, true),
    VOCABULARY_ENTRY(UpdateSceneFinished, 0, true),
    VOCABULARY_ENTRY(ActivateInGameMusic, 1, true),
    VOCABULARY_ENTRY(ImpulseForceChanged, 1, true),
    VOCABULARY_ENTRY(ActivateMenu, 2, true),
    VOCABULARY_ENTRY(GameEnded, 2, true),
    VOCABULARY_ENTRY(JumpTime, 2, true),
    VOCABULARY_ENTRY(LoadGame, 2, true),
    VOCABULARY_ENTRY(MiniGameEvent, 2, true),
    VOCABULARY_ENTRY(RelocateBall, 2, true),
    VOCABULARY_ENTRY(SelectMenuItem, 2, true),
    VOCABULARY_ENTRY(SetRunLevel, 2, true),
    VOCABULARY_ENTRY(ShowLetter, 2, true),
    VOCABULARY_ENTRY(ToggleDebugDisplay, 2, true),
    VOCABULARY_ENTRY(ChangeCameraFOV, 3, true),
    VOCABULARY_ENTRY(GameTimeFactorChanged, 3, true),
    VOCABULARY_ENTRY(SetMasterVolume, 3, true),
    VOCABULARY_ENTRY(SetMusicVolume, 3, true),
    VOCABULARY_ENTRY(SetSoundVolume, 3, true),
    VOCABULARY_ENTRY(SetVoiceVolume, 3, true),
    VOCABULARY_ENTRY(BlendToImage, 4, true),
    VOCABULARY_ENTRY(EditPreset, 4, true),
    VOCABULARY_ENTRY(GameStateChanged, 4, true),
    VOCABULARY_ENTRY(GameTimeChanged, 4, true),
    VOCABULARY_ENTRY(GoalScored, 4, true),
    VOCABULARY_ENTRY(OpenConfirmDialog, 4, true),
    VOCABULARY_ENTRY(OpenNotifyDialog, 4, true),
    VOCABULARY_ENTRY(PlaySoundA, 4, true),
    VOCABULARY_ENTRY(RelocatePlayer, 4, true),
    VOCABULARY_ENTRY(ResumeGame, 4, true),
    VOCABULARY_ENTRY(RuleViolation, 4, true),
    VOCABULARY_ENTRY(SaveGame, 4, true),
    VOCABULARY_ENTRY(ShowAttributes, 4, true),
    VOCABULARY_ENTRY(ShowMessage, 4, true),
    VOCABULARY_ENTRY(StartNewGame, 4, true),
    VOCABULARY_ENTRY(StopSound, 4, true),
    VOCABULARY_ENTRY(ImpulseOnBall, 5, true),
    VOCABULARY_ENTRY(ChangeCameraFocus, 6, true),
    VOCABULARY_ENTRY(ChangeInputFocus, 6, true),
    VOCABULARY_ENTRY(ShowTooltip, 6, true),
    VOCABULARY_ENTRY(StartGameLogicTask, 6, true),
    VOCABULARY_ENTRY(ActivateEntityCollision, 0, false),
    VOCABULARY_ENTRY(ActivateHullPhysics, 0, false),
    VOCABULARY_ENTRY(AnimStartFromJumpBlend, 0, false),
    VOCABULARY_ENTRY(Break, 0, false),
    VOCABULARY_ENTRY(CancelAction, 0, false),
    VOCABULARY_ENTRY(CancelAllActions, 0, false),
    VOCABULARY_ENTRY(CharChar_Collision, 0, false),
    VOCABULARY_ENTRY(CharNet_collision, 0, false),
    VOCABULARY_ENTRY(CharWorld_Collision, 0, false),
    VOCABULARY_ENTRY(ClearMotionQue, 0, false),
    VOCABULARY_ENTRY(CutsceneEntered, 0, false),
    VOCABULARY_ENTRY(CutsceneLeft, 0, false),
    VOCABULARY_ENTRY(DeactivateEntityCollision, 0, false),
    VOCABULARY_ENTRY(DisableAI, 0, false),
    VOCABULARY_ENTRY(DisableAttractor, 0, false),
    VOCABULARY_ENTRY(DisableAvoidance, 0, false),
    VOCABULARY_ENTRY(DisableCameraInput, 0, false),
    VOCABULARY_ENTRY(DisableFSM, 0, false),
    VOCABULARY_ENTRY(DisableIdling, 0, false),
    VOCABULARY_ENTRY(DisableInput, 0, false),
    VOCABULARY_ENTRY(DisableInteraction, 0, false),
    VOCABULARY_ENTRY(DisableInteractionInput, 0, false),
    VOCABULARY_ENTRY(DisableMovementInput, 0, false),
    VOCABULARY_ENTRY(DisablePhysics, 0, false),
    VOCABULARY_ENTRY(DisableRespawn, 0, false),
    VOCABULARY_ENTRY(DisableSensor, 0, false),
    VOCABULARY_ENTRY(DisableTrigger, 0, false),
    VOCABULARY_ENTRY(DropBall, 0, false),
    VOCABULARY_ENTRY(DropItem, 0, false),
    VOCABULARY_ENTRY(DropToFloor, 0, false),
    VOCABULARY_ENTRY(EnableAI, 0, false),
    VOCABULARY_ENTRY(EnableAttractor, 0, false),
    VOCABULARY_ENTRY(EnableAvoidance, 0, false),
    VOCABULARY_ENTRY(EnableCameraInput, 0, false),
    VOCABULARY_ENTRY(EnableDefaultPhysic, 0, false),
    VOCABULARY_ENTRY(EnableFSM, 0, false),
    VOCABULARY_ENTRY(EnableIdling, 0, false),
    VOCABULARY_ENTRY(EnableInput, 0, false),
    VOCABULARY_ENTRY(EnableInteraction, 0, false),
    VOCABULARY_ENTRY(EnableInteractionInput, 0, false),
    VOCABULARY_ENTRY(EnableMovementInput, 0, false),
    VOCABULARY_ENTRY(EnablePhysics, 0, false),
    VOCABULARY_ENTRY(EnableRespawn, 0, false),
    VOCABULARY_ENTRY(EnableSensor, 0, false),
    VOCABULARY_ENTRY(EnableTrigger, 0, false),
    VOCABULARY_ENTRY(EnterGame, 0, false),
    VOCABULARY_ENTRY(FootFloorContact, 0, false),
    VOCABULARY_ENTRY(Hide, 0, false),
    VOCABULARY_ENTRY(HideSelector, 0, false),
    VOCABULARY_ENTRY(Interaction, 0, false),
    VOCABULARY_ENTRY(Jump, 0, false),
    VOCABULARY_ENTRY(JumpAndThrow, 0, false),
    VOCABULARY_ENTRY(JumpStop, 0, false),
    VOCABULARY_ENTRY(LandedAfterJump, 0, false),
    VOCABULARY_ENTRY(LeaveGame, 0, false),
    VOCABULARY_ENTRY(Linked, 0, false),
    VOCABULARY_ENTRY(LostBall, 0, false),
    VOCABULARY_ENTRY(MakeBallDynamic, 0, false),
    VOCABULARY_ENTRY(MakeBallKinematic, 0, false),
    VOCABULARY_ENTRY(ModelChanged, 0, false),
    VOCABULARY_ENTRY(Mounted, 0, false),
    VOCABULARY_ENTRY(Moved, 0, false),
    VOCABULARY_ENTRY(PassEnd, 0, false),
    VOCABULARY_ENTRY(PhysicsUpdateBegin, 0, false),
    VOCABULARY_ENTRY(PhysicsUpdateFinished, 0, false),
    VOCABULARY_ENTRY(PreThink, 0, false),
    VOCABULARY_ENTRY(PutDown, 0, false),
    VOCABULARY_ENTRY(ResetCamera, 0, false),
    VOCABULARY_ENTRY(Respawn, 0, false),
    VOCABULARY_ENTRY(Run, 0, false),
    VOCABULARY_ENTRY(Show, 0, false),
    VOCABULARY_ENTRY(ShowSelector, 0, false),
    VOCABULARY_ENTRY(SkipAction, 0, false),
    VOCABULARY_ENTRY(SkipAllActions, 0, false),
    VOCABULARY_ENTRY(SpeedDown, 0, false),
    VOCABULARY_ENTRY(SpeedUp, 0, false),
    VOCABULARY_ENTRY(StartCatchBall, 0, false),
    VOCABULARY_ENTRY(Stop, 0, false),
    VOCABULARY_ENTRY(StopAllAnimations, 0, false),
    VOCABULARY_ENTRY(StopFollowingEntity, 0, false),
    VOCABULARY_ENTRY(TakeBallEnd, 0, false),
    VOCABULARY_ENTRY(Think, 0, false),
    VOCABULARY_ENTRY(ThrowBallBegin, 0, false),
    VOCABULARY_ENTRY(ThrowBegin, 0, false),
    VOCABULARY_ENTRY(ThrowLoadBarCalculation, 0, false),
    VOCABULARY_ENTRY(ThrowOffTarget, 0, false),
    VOCABULARY_ENTRY(TurnFinished, 0, false),
    VOCABULARY_ENTRY(TurnStop, 0, false),
    VOCABULARY_ENTRY(Unlink, 0, false),
    VOCABULARY_ENTRY(Unlinked, 0, false),
    VOCABULARY_ENTRY(Unmount, 0, false),
    VOCABULARY_ENTRY(Unmounted, 0, false),
    VOCABULARY_ENTRY(UpdateCharacterPhysics, 0, false),
    VOCABULARY_ENTRY(Walk, 0, false),
    VOCABULARY_ENTRY(WalkBack, 0, false),
    VOCABULARY_ENTRY(Crouch, 1, false),
    VOCABULARY_ENTRY(KeepedBall, 1, false),
    VOCABULARY_ENTRY(GoalCountChanged, 2, false),
    VOCABULARY_ENTRY(BallFloor_Collision, 3, false),
    VOCABULARY_ENTRY(BallGoal_Collision, 3, false),
    VOCABULARY_ENTRY(BallNet_Collision, 3, false),
    VOCABULARY_ENTRY(BallWall_Collision, 3, false),
    VOCABULARY_ENTRY(BallWorld_Collision, 3, false),
    VOCABULARY_ENTRY(SetAnimationSpeed, 3, false),
    VOCABULARY_ENTRY(SetBallFlightTimeTimePass, 3, false),
    VOCABULARY_ENTRY(ThrowBallRelease, 3, false),
    VOCABULARY_ENTRY(ThrowRelease, 3, false),
    VOCABULARY_ENTRY(Turn, 3, false),
    VOCABULARY_ENTRY(Turn90, 3, false),
    VOCABULARY_ENTRY(Zoom, 3, false),
    VOCABULARY_ENTRY(AnimationEnded, 4, false),
    VOCABULARY_ENTRY(AnimationEvent, 4, false),
    VOCABULARY_ENTRY(AnimationStarted, 4, false),
    VOCABULARY_ENTRY(BlendOutAllLayerAnimations, 4, false),
    VOCABULARY_ENTRY(ChangeCameraState, 4, false),
    VOCABULARY_ENTRY(ChangeCharacterModel, 4, false),
    VOCABULARY_ENTRY(ChangeLabel, 4, false),
    VOCABULARY_ENTRY(DialogStarted, 4, false),
    VOCABULARY_ENTRY(DialogStopped, 4, false),
    VOCABULARY_ENTRY(DisableRegion, 4, false),
    VOCABULARY_ENTRY(DoOpenDoor, 4, false),
    VOCABULARY_ENTRY(DoTalkToNPC, 4, false),
    VOCABULARY_ENTRY(DoWalkToLocator, 4, false),
    VOCABULARY_ENTRY(EnableRegion, 4, false),
    VOCABULARY_ENTRY(FindPathToLocator, 4, false),
    VOCABULARY_ENTRY(LinkTo, 4, false),
    VOCABULARY_ENTRY(PlayerStatUpdated, 4, false),
    VOCABULARY_ENTRY(SetAnimation, 4, false),
    VOCABULARY_ENTRY(SetAnimationState, 4, false),
    VOCABULARY_ENTRY(StopAllLayerAnimations, 4, false),
    VOCABULARY_ENTRY(TakeItem, 4, false),
    VOCABULARY_ENTRY(TalkTo, 4, false),
    VOCABULARY_ENTRY(Align, 5, false),
    VOCABULARY_ENTRY(ApplyForceOnBall, 5, false),
    VOCABULARY_ENTRY(ApplyForceOnBallKmh, 5, false),
    VOCABULARY_ENTRY(ChangeCameraOffset, 5, false),
    VOCABULARY_ENTRY(FindPathToPosition, 5, false),
    VOCABULARY_ENTRY(FreeLook, 5, false),
    VOCABULARY_ENTRY(GoToPosition, 5, false),
    VOCABULARY_ENTRY(MoveCrossTarget, 5, false),
    VOCABULARY_ENTRY(MoveKinematicBall, 5, false),
    VOCABULARY_ENTRY(MoveTo, 5, false),
    VOCABULARY_ENTRY(OverrideMotionDelta, 5, false),
    VOCABULARY_ENTRY(PassBallOnPoint, 5, false),
    VOCABULARY_ENTRY(PassBallOnPointUsingSpeedVec, 5, false),
    VOCABULARY_ENTRY(RunTo, 5, false),
    VOCABULARY_ENTRY(ShootBallToPoint, 5, false),
    VOCABULARY_ENTRY(StartTurningForPass, 5, false),
    VOCABULARY_ENTRY(Teleport, 5, false),
    VOCABULARY_ENTRY(ThrowBallToPoint, 5, false),
    VOCABULARY_ENTRY(ThrowToGoalRegion, 5, false),
    VOCABULARY_ENTRY(TurnToPosition, 5, false),
    VOCABULARY_ENTRY(AnimationEndData, 6, false),
    VOCABULARY_ENTRY(AnimationEventData, 6, false),
    VOCABULARY_ENTRY(BallKeeper_Collision, 6, false),
    VOCABULARY_ENTRY(BallPlayer_Collision, 6, false),
    VOCABULARY_ENTRY(DisablePlayerBallCollision, 6, false),
    VOCABULARY_ENTRY(EnablePlayerBallCollision, 6, false),
    VOCABULARY_ENTRY(FindPathToLocatorTask, 6, false),
    VOCABULARY_ENTRY(FindPathToPositionTask, 6, false),
    VOCABULARY_ENTRY(GoToTask, 6, false),
    VOCABULARY_ENTRY(Mount, 6, false),
    VOCABULARY_ENTRY(PassBegin, 6, false),
    VOCABULARY_ENTRY(PlayAnimationTask, 6, false),
    VOCABULARY_ENTRY(PlayerAquiresBall, 6, false),
    VOCABULARY_ENTRY(PressButton, 6, false),
    VOCABULARY_ENTRY(Relocate, 6, false),
    VOCABULARY_ENTRY(StartFollowingEntity, 6, false),
    VOCABULARY_ENTRY(TakeBallBegin, 6, false),
    VOCABULARY_ENTRY(Touch, 6, false),
    VOCABULARY_ENTRY(TriggerEntered, 6, false),
    VOCABULARY_ENTRY(TriggerLeft, 6, false),
    VOCABULARY_ENTRY(TurnToTask, 6, false),
    VOCABULARY_ENTRY(VirtualHit, 6, false),
    VOCABULARY_ENTRY(WaitForColActivation, 6, false),
    VOCABULARY_ENTRY(CustomPassHandling, 7, false),
    VOCABULARY_ENTRY(GetFuturePos, 7, false),
    VOCABULARY_ENTRY(GetPhysicActor, 7, false),
    VOCABULARY_ENTRY(InitClothComponent, 7, false),
    VOCABULARY_ENTRY(DoGoalKeeperAction, 8, false),
    VOCABULARY_ENTRY(StartKeeping, 8, false),
};

#undef VOCABULARY_ENTRY

} // namespace

// Without delivery m_received would still be 0, so 7 proves that the constructor's fire reached
// the handler. The signal must also still be in the registry afterwards.
TEST(SignalVocabularyTest, StaticInitialiserInAnotherFileDeclaresAndFiresItsOwnGlobalSignal) {
    EXPECT_EQ(g_probe.GetReceived(), 7);
    EXPECT_TRUE(SignalRegistry::GetInstance()->HasSignal(kProbeSignal));
}

// Asks for the same facts by three routes: the identifier object, the name table and a key made
// from the bare name. Code that holds only a name must get the same signal code as code that holds
// the identifier.
TEST(SignalVocabularyTest, EveryIdentifierRegisteredItsNameAndCode) {
    std::set<std::string> names;
    for (const VocabularyEntry& entry : kVocabulary) {
        // Adds the row's name to failure messages. The checks are EXPECT, so the loop goes on and
        // one run reports all the wrong rows.
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.id->GetName(), entry.name);
        EXPECT_EQ(entry.id->GetCode(), entry.code);
        EXPECT_TRUE(SignalNameTable::Contains(entry.name));
        EXPECT_EQ(SignalNameTable::GetCode(entry.name), entry.code);
        EXPECT_EQ(SignalKey::FromName(entry.name).GetCode(), entry.code);
        names.insert(entry.name);
    }
    // A set keeps one copy of a repeated name, so this counts distinct names: 303 rows with one
    // name listed twice would still give 302. The next test counts rows and would catch that.
    EXPECT_EQ(names.size(), 302u);
}

// Takes scope from the live registry and code from the name table, not from the columns of the
// row. If Hide were registered globally, {false, 0} would fall from 95 to 94 and {true, 0} would
// rise from 82 to 83.
TEST(SignalVocabularyTest, CountsPerScopeAndCode) {
    const std::shared_ptr<SignalRegistry> global = SignalRegistry::GetInstance();
    std::map<std::pair<bool, int>, int> counts;
    for (const VocabularyEntry& entry : kVocabulary)
        ++counts[{global->HasSignal(*entry.id), SignalNameTable::GetCode(entry.name)}];

    // The global counts add up to 121 and the others to 181, together the 302 names. Map equality
    // also rejects extra keys, so a single signal under an unlisted pair such as {true, 7} fails
    // the test.
    const std::map<std::pair<bool, int>, int> expected = {
        {{true, 0}, 82},  {{true, 1}, 2},   {{true, 2}, 10}, {{true, 3}, 6},  {{true, 4}, 16},  {{true, 5}, 1},
        {{true, 6}, 4},   {{false, 0}, 95}, {{false, 1}, 2}, {{false, 2}, 1}, {{false, 3}, 12}, {{false, 4}, 22},
        {{false, 5}, 20}, {{false, 6}, 23}, {{false, 7}, 4}, {{false, 8}, 2},
    };
    EXPECT_EQ(counts, expected);
}

// Compares in both directions. The first loop starts from the registry and finds entries that do
// not belong there; the second starts from the table and finds global signals that are absent or
// present twice.
TEST(SignalVocabularyTest, GlobalRegistryHoldsExactlyTheGlobalSignalsOnce) {
    std::map<std::string, const VocabularyEntry*> byName;
    for (const VocabularyEntry& entry : kVocabulary)
        byName[entry.name] = &entry;

    std::map<std::string, int> seen;
    for (const auto& item : *SignalRegistry::GetInstance()) {
        const std::string& name = item.first.GetName();
        // Counts by name and not by key, so two registry entries with the same name give 2 and
        // fail in the second loop.
        ++seen[name];
        // The probe is global but has no row, so looking it up would fail the assertion below.
        if (name == kProbeName)
            continue;
        SCOPED_TRACE(name);
        const auto it = byName.find(name);
        // Must be ASSERT, because the lines below dereference the iterator. Another global signal
        // declared in this test program would end the test here unless it is skipped like the
        // probe.
        ASSERT_NE(it, byName.end()) << "not a vocabulary name";
        EXPECT_TRUE(it->second->global);
        EXPECT_EQ(item.second->GetCode(), it->second->code);
        EXPECT_EQ(item.first.GetCode(), it->second->code);
    }
    int globals = 0;
    for (const VocabularyEntry& entry : kVocabulary) {
        SCOPED_TRACE(entry.name);
        // operator[] inserts 0 for a name the registry did not have. A row with false such as Hide
        // then compares 0 with 0, while a missing global signal compares 0 with 1.
        EXPECT_EQ(seen[entry.name], entry.global ? 1 : 0);
        globals += entry.global ? 1 : 0;
    }
    EXPECT_EQ(globals, 121);
    EXPECT_EQ(SignalRegistry::GetInstance()->GetSize(), 121u + 1u); // and the probe above
}

// Lookup goes by exact spelling, including case and underscores: CharNet_collision is known and
// CharNet_Collision is not. Tidying an odd spelling in the vocabulary would therefore change which
// names resolve.
TEST(SignalVocabularyTest, NamesAreKnownOnlyAsWritten) {
    const std::pair<const char*, bool> cases[] = {
        {"PlaySoundA", true},         {"PlaySound", false}, {"CharNet_collision", true},
        {"CharNet_Collision", false}, {"Any_Key", true},    {"AnyKey", false},
        {"gameinit", false},          {"GameInit", true},   {"PredictBallCollisionWithKeepersPlane", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(SignalNameTable::Contains(c.first), c.second);
        if (!c.second) {
            EXPECT_EQ(SignalId::FromName(c.first).GetCode(), kUnknownSignalCode);
            // Asked a second time because FromName has run in between: looking up an unknown name
            // must not add it to the name table.
            EXPECT_FALSE(SignalNameTable::Contains(c.first));
        }
    }
}

// One identifier serves two registries that keep separate ports. After the entity's fire the
// counters are 1 and 0, so nothing reaches the global registry; its own fire then brings
// globalCalls to 1.
TEST(SignalVocabularyTest, LimboSignalsServeAsGlobalAndEntitySignals) {
    const std::shared_ptr<SignalRegistry> global = SignalRegistry::GetInstance();
    EXPECT_TRUE(global->HasSignal(Signals::EnterLimbo));
    EXPECT_TRUE(global->HasSignal(Signals::LeaveLimbo));

    SignalRegistry entity;
    entity.AddSignal<void>(Signals::EnterLimbo);
    int entityCalls = 0;
    int globalCalls = 0;
    entity.RegisterPort(std::make_shared<SignalPortT<void>>(Signals::EnterLimbo, [&] { ++entityCalls; }));
    // Kept in a variable, unlike the entity's port, because UnregisterPort needs the same pointer
    // again. The lambda refers to the local globalCalls, so this port must not stay in the global
    // registry after the test returns.
    const auto globalPort = std::make_shared<SignalPortT<void>>(Signals::EnterLimbo, [&] { ++globalCalls; });
    global->RegisterPort(globalPort);
    entity.Fire<void>(Signals::EnterLimbo);
    EXPECT_EQ(entityCalls, 1);
    EXPECT_EQ(globalCalls, 0);
    global->Fire<void>(Signals::EnterLimbo);
    EXPECT_EQ(globalCalls, 1);
    // The checks above are EXPECT and not ASSERT, so a wrong count still reaches this clean-up.
    global->UnregisterPort(globalPort);
}

// Sends a string, a vector and an object pointer through signals whose rows carry the codes 4, 5
// and 6. Each handler turns its argument into text, so one list shows both the values and the
// order of delivery.
TEST(SignalVocabularyTest, GlobalSignalsFireWithTheirArgumentTypes) {
    const std::shared_ptr<SignalRegistry> global = SignalRegistry::GetInstance();
    std::vector<std::string> trace;
    struct Owner {
        std::vector<std::string>& trace;
        void OnGameStateChanged(std::string name) { trace.push_back("state " + name); }
        // The cast drops the decimals that std::to_string prints for a floating-point value,
        // giving "250" and not "250.000000".
        void OnImpulse(VisVector_cl v) { trace.push_back("impulse " + std::to_string(static_cast<int>(v.z))); }
        // Null gets a text of its own, so a delivered null can be told from a call that never
        // came.
        void OnFocus(VisTypedEngineObject_cl* object) { trace.push_back(object ? "focus" : "no focus"); }
    } owner{trace};
    SignalPortTable ports;
    ports.Connect(Signals::GameStateChanged, &Owner::OnGameStateChanged, &owner);
    ports.Connect(Signals::ImpulseOnBall, &Owner::OnImpulse, &owner);
    ports.Connect(Signals::ChangeCameraFocus, &Owner::OnFocus, &owner);
    global->RegisterPorts(ports);
    // The explicit type makes a std::string from the literal, to match the handler's parameter.
    // The nullptr below needs its pointer type spelled out for the same reason.
    global->Fire<std::string>(Signals::GameStateChanged, "MainMenu3d");
    global->Fire<VisVector_cl>(Signals::ImpulseOnBall, VisVector_cl(0, 0, 250));
    global->Fire<VisTypedEngineObject_cl*>(Signals::ChangeCameraFocus, nullptr);
    // Must run before owner and trace go out of scope, since the ports point to owner and the
    // registry lives on.
    global->UnregisterPorts(ports);
    EXPECT_EQ(trace, (std::vector<std::string>{"state MainMenu3d", "impulse 250", "no focus"}));
}
