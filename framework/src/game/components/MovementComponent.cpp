/*
 * Turns locomotion signals into a new Moving value, an animation request and the start or end of
 * idling. Handlers test Moving first, so a repeated walk, run or stop signal changes nothing.
 * While the entity idles, OnPreThink runs a timer that puts the body to sleep, and the end of
 * idling wakes it. Game, limbo and physics signals create and remove the body, so code that
 * forwards to it first checks that there is one. Without an owner the state reads as standing and
 * writes are dropped.
 */
#include "game/components/MovementComponent.h"

#include "game/attributes/Attributes.h"
#include "game/components/EnginePhysicsMovementBody.h"
#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <cfloat>
#include <cmath>

namespace QL {

V_IMPLEMENT_DYNCREATE(MovementComponent, IEntityComponent, &g_qlAuxiliaryModule)

namespace {

constexpr unsigned char kArchiveVersion = 1;
// Lower bound for the frame time in OnTurn. With a frame time of 0 the turn threshold would be 0
// too, and the smallest yaw would start a turn on the spot.
constexpr float kMinFrameTime = 0.001f;
// A turn request larger than this many frame times, while standing, starts turning on the spot.
constexpr float kTurnOnSpotFrames = 5.0f;
constexpr float kResetCameraDistance = 100.0f;
constexpr float kSleepAfterIdle = 5.0f;
constexpr float kIdleMarkStart = 2.0f;
constexpr float kTurn90Angle = 90.0f;
constexpr float kDebugLineHeight = 200.0f;
constexpr float kDebugLineLength = 150.0f;

// Stored in the Moving attribute as plain ints, so other readers depend on the numbers. 0 is also
// what GetMoving returns without an owner, which therefore counts as standing.
enum Moving { kNotInGame = -1, kStanding = 0, kWalking = 1, kWalkingBack = 2, kRunning = 3, kTurning = 4 };

} // namespace

MovementComponent::MovementComponent() {
    // The type after the class is the signal's payload and has to match the handler's parameter. A
    // pointer to a virtual member dispatches when called, so overrides in derived classes are
    // reached through these same registrations.
    Listen<MovementComponent>(Signals::EnterGame, &MovementComponent::OnEnterGame, this);
    Listen<MovementComponent>(Signals::LeaveGame, &MovementComponent::OnLeaveGame, this);
    Listen<MovementComponent>(Signals::Walk, &MovementComponent::OnWalk, this);
    Listen<MovementComponent>(Signals::Run, &MovementComponent::OnRun, this);
    Listen<MovementComponent>(Signals::Stop, &MovementComponent::OnStop, this);
    Listen<MovementComponent, float>(Signals::Turn, &MovementComponent::OnTurn, this);
    Listen<MovementComponent, float>(Signals::Turn90, &MovementComponent::OnTurn90, this);
    Listen<MovementComponent>(Signals::TurnStop, &MovementComponent::OnTurnStop, this);
    Listen<MovementComponent, std::string>(Signals::AnimationEnded, &MovementComponent::OnAnimationEnded, this);
    Listen<MovementComponent, VisVector_cl>(Signals::Teleport, &MovementComponent::OnTeleport, this);
    Listen<MovementComponent, VisVector_cl>(Signals::Align, &MovementComponent::OnAlign, this);
    Listen<MovementComponent>(Signals::Moved, &MovementComponent::OnMoved, this);
    Listen<MovementComponent>(Signals::PreThink, &MovementComponent::OnPreThink, this);
    Listen<MovementComponent>(Signals::Think, &MovementComponent::OnThink, this);
    Listen<MovementComponent>(Signals::PhysicsUpdateBegin, &MovementComponent::OnPhysicsUpdateBeginSignal, this);
    Listen<MovementComponent>(Signals::PhysicsUpdateFinished, &MovementComponent::OnPhysicsUpdateFinishedSignal, this);
    Listen<MovementComponent>(Signals::RenderDebug, &MovementComponent::OnRenderDebugSignal, this);
    Listen<MovementComponent>(Signals::EnterLimbo, &MovementComponent::OnEnterLimbo, this);
    Listen<MovementComponent>(Signals::LeaveLimbo, &MovementComponent::OnLeaveLimbo, this);
    Listen<MovementComponent>(Signals::EnablePhysics, &MovementComponent::OnEnablePhysics, this);
    Listen<MovementComponent>(Signals::DisablePhysics, &MovementComponent::OnDisablePhysics, this);
    Listen<MovementComponent>(Signals::EnableIdling, &MovementComponent::OnEnableIdling, this);
    Listen<MovementComponent>(Signals::DisableIdling, &MovementComponent::OnDisableIdling, this);
    Listen<MovementComponent>(Signals::ActivateEntityCollision, &MovementComponent::OnActivateEntityCollision, this);
    Listen<MovementComponent>(Signals::DeactivateEntityCollision, &MovementComponent::OnDeactivateEntityCollision,
                              this);
    Listen<MovementComponent, int>(Signals::ToggleDebugDisplay, &MovementComponent::OnToggleDebugDisplay, this);
    Listen<MovementComponent, VisVector_cl>(Signals::OverrideMotionDelta, &MovementComponent::OnOverrideMotionDelta,
                                            this);

    Provide<void>(Signals::EnableIdling);
    Provide<void>(Signals::DisableIdling);
    Provide<std::string>(Signals::SetAnimation);
    Provide<std::string>(Signals::StopAllLayerAnimations);
    Provide<void>(Signals::ResetCamera);
    Provide<VisVector_cl>(Signals::Teleport);
    Provide<VisVector_cl>(Signals::Align);
    Provide<void>(Signals::TurnFinished);
    Provide<VisVector_cl>(Signals::OverrideMotionDelta);
}

// Releases the body reference without calling DestroyPhysics, so OnLeaveGame or OnDetached has to
// run first.
MovementComponent::~MovementComponent() = default;

// ---- component ----

void MovementComponent::Serialize(VArchive& ar) {
    IVObjectComponent::Serialize(ar);
    if (ar.IsSaving()) {
        ar << kArchiveVersion << m_physicsEnabled << m_inLimbo;
        return;
    }
    unsigned char version = 0;
    ar >> version;
    if (version < 1)
        return;
    // Read into locals first, so that a failed read leaves both members as they were.
    bool physicsEnabled = m_physicsEnabled;
    bool inLimbo = m_inLimbo;
    ar >> physicsEnabled >> inLimbo;
    if (ar.IsError())
        return;
    // Loading can remove a body but does not build one; that is left to OnEnterGame and the limbo
    // and physics signals.
    m_physicsEnabled = physicsEnabled;
    m_inLimbo = inLimbo;
    // A body exists only while physics is enabled and the entity is out of limbo.
    if (!m_physicsEnabled || m_inLimbo)
        RemoveMovementBody();
}

void MovementComponent::SetupFromBlueprint(const Blueprint&) {}

void MovementComponent::OnAttached() { SetMoving(kStanding); }

void MovementComponent::OnDetached() {
    RemoveMovementBody();
    SetMoving(kNotInGame);
}

// ---- life cycle ----

void MovementComponent::OnEnterGame() {
    // In the editor, entering the game builds a body only in play mode; in other modes just the
    // Moving state is set.
    const bool editorOutsidePlay =
        Vision::Editor.IsInEditor() && Vision::Editor.GetMode() != VisEditorManager_cl::kModePlayingGame;
    if (m_physicsEnabled && !m_inLimbo && !editorOutsidePlay)
        CreateMovementBody();
    SetMoving(kStanding);
}

void MovementComponent::OnLeaveGame() {
    RemoveMovementBody();
    SetMoving(kNotInGame);
}

void MovementComponent::OnPreThink() {
    const float frameTime = Vision::GetTimer().GetTimeDifference();
    if (m_idlingEnabled && m_idling) {
        // With this class's interval of FLT_MAX the mark is passed once per idle phase. At an idle
        // time of 2.01 it moves from 2 to 2.01 + FLT_MAX, which rounds to FLT_MAX and stays out of
        // reach. An override that returns a finite interval gets repeated marks.
        if (m_idleMark < m_idleTime)
            m_idleMark = m_idleTime + GetIdleVariationInterval();
        // Sleep is called again on each later frame of the same idle phase, so a body has to
        // accept repeated calls.
        if (m_idleTime > kSleepAfterIdle)
            SleepBody();
        m_idleTime += frameTime;
    }
    // SetIdling does not look at m_idlingEnabled, so a stop signal can start idling while it is
    // disabled. That idling is ended here on the next frame.
    if (!m_idlingEnabled && m_idling)
        SetIdling(false);
    if (m_debugDisplay) {
        GameEntity* owner = GetOwner();
        if (!owner)
            return;
        const VisVector_cl start = owner->GetPosition() + VisVector_cl(0.0f, 0.0f, kDebugLineHeight);
        const VisVector_cl end = start + GetFacing() * kDebugLineLength;
        unsigned char r = 255, g = 255, b = 255;
        switch (GetMoving()) {
        case kTurning:
            g = b = 0;
            break;
        case kWalking:
            r = g = 0;
            break;
        case kStanding:
            r = b = 0;
            break;
        default:
            break;
        }
        Vision::Game.DrawSingleLine(start, end, r, g, b, 1.0f);
    }
}

void MovementComponent::OnThink() {}

void MovementComponent::OnAnimationEnded(std::string) {}

// ---- locomotion ----

void MovementComponent::OnWalk() {
    if (GetMoving() == kWalking)
        return;
    // Idling ends first, so the layer stop and the body's wake-up go out before the jog animation
    // is requested.
    SetIdling(false);
    SetMoving(kWalking);
    FireAnimation("anim_jog_forward");
}

void MovementComponent::OnWalkBackwards() {
    if (GetMoving() == kWalkingBack)
        return;
    SetIdling(false);
    SetMoving(kWalkingBack);
    FireAnimation("anim_jog_backwards");
}

void MovementComponent::OnRun() {
    if (GetMoving() == kRunning)
        return;
    SetIdling(false);
    SetMoving(kRunning);
    FireAnimation("anim_runcycle");
}

void MovementComponent::OnStop() {
    if (GetMoving() == kStanding)
        return;
    // Entering idle requests an idle animation of its own; the jog-to-idle request comes after it
    // and is the last one sent.
    SetIdling(true);
    SetMoving(kStanding);
    FireAnimation("anim_jog_to_idle");
}

// Either starts a turn on the spot or rotates the owner directly. The yaw that starts a turn is
// not added to the rotation, and further yaw is ignored while the state stays at turning. Small
// requests, and requests made while walking or running, are applied as they come.
void MovementComponent::OnTurn(float yaw) {
    const float frameTime = std::max(Vision::GetTimer().GetTimeDifference(), kMinFrameTime);
    const int moving = GetMoving();
    // Scaling by the frame time makes this a limit on turning speed. At a frame time of 0.02 it is
    // 5 * 0.02 = 0.1, so a yaw of 0.3 starts a left turn and 0.05 is applied directly.
    if (moving == kStanding && std::fabs(yaw) > kTurnOnSpotFrames * frameTime) {
        SetIdling(false);
        SetMoving(kTurning);
        FireAnimation(yaw > 0.0f ? "anim_idle_jog_left" : "anim_idle_jog_right");
        return;
    }
    if (moving == kTurning)
        return;
    if (GameEntity* owner = GetOwner())
        owner->SetRotationDelta(yaw, 0.0f, 0.0f);
}

// Fires TurnFinished once the facing is 90 degrees away from where it was on the first call. The
// reference doubles as a flag: zero means that no turn is being measured and the next call takes a
// new one.
void MovementComponent::OnTurn90(float yaw) {
    // Sampled before OnTurn, so rotation applied by this call is first measured on the next one.
    const VisVector_cl facing = GetFacing();
    if (m_turnReference == VisVector_cl(0.0f, 0.0f, 0.0f))
        m_turnReference = facing;
    OnTurn(yaw);
    if (VisMath_cl::AngleBetweenVectors(m_turnReference, facing) >= kTurn90Angle) {
        Fire<void>(Signals::TurnFinished);
        m_turnReference = VisVector_cl(0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void MovementComponent::OnTurnStop() {
    // Only a turn on the spot is ended here; a walking or running entity keeps its state and
    // animation.
    if (GetMoving() != kTurning)
        return;
    SetIdling(true);
    SetMoving(kStanding);
    FireAnimation("anim_idle_01");
    m_turnReference = VisVector_cl(0.0f, 0.0f, 0.0f, 0.0f);
}

void MovementComponent::OnTeleport(VisVector_cl position) {
    GameEntity* owner = GetOwner();
    if (owner) {
        const VisVector_cl old = owner->GetPosition();
        owner->SetPosition(position);
        // Compares with the position the owner has after SetPosition, not the requested one. A
        // jump of 150 resets the camera, one of 60 does not.
        if (old.GetDistance(owner->GetPosition()) > kResetCameraDistance)
            Fire<void>(Signals::ResetCamera);
    }
    if (m_body)
        m_body->SyncToEntity();
    // Restarts the count towards sleep, so OnPreThink waits another five idle seconds before it
    // calls SleepBody.
    m_idleTime = 0.0f;
}

void MovementComponent::OnAlign(VisVector_cl orientation) {
    if (GameEntity* owner = GetOwner())
        owner->SetOrientation(orientation);
    if (m_body)
        m_body->SyncToEntity();
}

void MovementComponent::OnMoved() {
    if (m_body)
        m_body->SyncToEntity();
}

// ---- body ----

void MovementComponent::CreateMovementBody() {
    // Replacing an existing body would skip its DestroyPhysics, so a further request for a body
    // leaves the first in place.
    if (m_body)
        return;
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    const VisBoundingBox_cl box(VisVector_cl(-20.0f, -20.0f, 0.0f, 1.0f), VisVector_cl(20.0f, 20.0f, 180.0f, 1.0f));
    // Stored before CreatePhysics runs, so code reached from there already finds the body through
    // GetMovementBody.
    m_body = CreateEnginePhysicsMovementBody(owner, box);
    m_body->CreatePhysics();
}

void MovementComponent::RemoveMovementBody() {
    if (!m_body)
        return;
    // Held until DestroyPhysics returns, whatever its handlers do to the slot.
    const MovementBodyPtr body = m_body;
    body->DestroyPhysics();
    m_body = nullptr;
}

float MovementComponent::GetIdleVariationInterval() { return FLT_MAX; }

void MovementComponent::PlayIdleAnimation() { FireAnimation("anim_idle_01"); }

void MovementComponent::SetAnimationConfigFlag(bool on) {
    GameEntity* owner = GetOwner();
    VisAnimConfig_cl* config = owner ? owner->GetAnimConfig() : nullptr;
    if (!config)
        return;
    const unsigned int flags = config->GetFlags();
    // Touches the configuration only when the motion delta bit changes, and keeps the other bits.
    if (((flags & VIS_ANIMCONFIG_MOTIONDELTA) != 0) == on)
        return;
    config->SetFlags(on ? flags | VIS_ANIMCONFIG_MOTIONDELTA : flags & ~VIS_ANIMCONFIG_MOTIONDELTA);
}

// ---- idling ----

void MovementComponent::SetIdling(bool on) {
    // Acts on changes only, so a repeated call neither restarts the idle animation nor resets the
    // timer. m_idling starts out true, so SetIdling(true) has no effect until idling has been
    // ended once.
    if (on && !m_idling) {
        m_idling = true;
        m_idleTime = 0.0f;
        m_idleMark = kIdleMarkStart;
        GameEntity* owner = GetOwner();
        // An owner with this tag bypasses PlayIdleAnimation, so an override of that method is not
        // asked.
        if (owner && owner->HasTag("HasBall"))
            FireAnimation("anim_idle_dribble");
        else
            PlayIdleAnimation();
    } else if (!on && m_idling) {
        m_idling = false;
        Fire<std::string>(Signals::StopAllLayerAnimations, "idle");
        WakeBody();
    }
}

void MovementComponent::WakeBody() {
    if (m_body)
        m_body->Wake();
}

void MovementComponent::SleepBody() {
    if (m_body)
        m_body->Sleep();
}

// ---- attributes ----

int MovementComponent::GetMoving() const {
    const GameEntity* owner = GetOwner();
    return owner ? owner->GetIntAttribute(Attributes::Moving) : 0;
}

void MovementComponent::SetMoving(int value) {
    if (GameEntity* owner = GetOwner())
        owner->SetIntAttribute(Attributes::Moving, value);
}

int MovementComponent::GetMovingActionState() const {
    const GameEntity* owner = GetOwner();
    return owner ? owner->GetIntAttribute(Attributes::movingActionState) : 0;
}

void MovementComponent::SetMovingActionState(int value) {
    if (GameEntity* owner = GetOwner())
        owner->SetIntAttribute(Attributes::movingActionState, value);
}

int MovementComponent::GetJumpCategory() const {
    const GameEntity* owner = GetOwner();
    return owner ? owner->GetIntAttribute(Attributes::JumpCategoryAttribute) : 0;
}

void MovementComponent::SetJumpCategory(int value) {
    if (GameEntity* owner = GetOwner())
        owner->SetIntAttribute(Attributes::JumpCategoryAttribute, value);
}

int MovementComponent::GetDesiredMovingAction() const {
    const GameEntity* owner = GetOwner();
    return owner ? owner->GetIntAttribute(Attributes::DesiredMovingAction) : 0;
}

void MovementComponent::SetDesiredMovingAction(int value) {
    if (GameEntity* owner = GetOwner())
        owner->SetIntAttribute(Attributes::DesiredMovingAction, value);
}

// ---- helpers ----

VisVector_cl MovementComponent::GetFacing() const {
    const GameEntity* owner = GetOwner();
    if (!owner)
        return VisVector_cl(0.0f, 0.0f, 0.0f);
    const float* m = owner->GetRotationMatrix().GetFloatArray();
    // For an unrotated owner the array is 1, 0, 0, 0, 1, 0, 0, 0, 1; elements 1, 4 and 7 give (0,
    // 1, 0), so the facing is (0, -1, 0).
    return VisVector_cl(-m[1], -m[4], -m[7]);
}

void MovementComponent::FireAnimation(const char* name) { Fire<std::string>(Signals::SetAnimation, name); }

// ---- signal handlers ----

void MovementComponent::OnPhysicsUpdateBeginSignal() {
    if (m_body)
        m_body->OnPhysicsUpdateBegin();
}

void MovementComponent::OnPhysicsUpdateFinishedSignal() {
    if (m_body)
        m_body->OnPhysicsUpdateFinished();
}

void MovementComponent::OnRenderDebugSignal() {
    if (m_body)
        m_body->RenderDebug();
}

void MovementComponent::OnEnterLimbo() {
    // Set before the body is removed, so that an EnablePhysics signal arriving during
    // DestroyPhysics does not ask for a new one.
    m_inLimbo = true;
    RemoveMovementBody();
}

void MovementComponent::OnLeaveLimbo() {
    m_inLimbo = false;
    // If physics was disabled during limbo, leaving limbo builds nothing, and the body waits for
    // OnEnablePhysics.
    if (m_physicsEnabled)
        CreateMovementBody();
}

void MovementComponent::OnEnablePhysics() {
    m_physicsEnabled = true;
    if (!m_inLimbo)
        CreateMovementBody();
}

void MovementComponent::OnDisablePhysics() {
    m_physicsEnabled = false;
    RemoveMovementBody();
}

void MovementComponent::OnEnableIdling() { m_idlingEnabled = true; }

void MovementComponent::OnDisableIdling() {
    m_idlingEnabled = false;
    if (m_idling)
        SetIdling(false);
}

void MovementComponent::OnActivateEntityCollision() {
    if (m_body)
        m_body->ActivateCollision();
}

void MovementComponent::OnDeactivateEntityCollision() {
    if (m_body)
        m_body->DeactivateCollision();
}

// The value sets the state instead of flipping it: sending 1 twice leaves the display on, and 0 or
// less turns it off.
void MovementComponent::OnToggleDebugDisplay(int value) { m_debugDisplay = value > 0; }

void MovementComponent::OnOverrideMotionDelta(VisVector_cl value) { m_overrideMotionDelta = value; }

} // namespace QL
