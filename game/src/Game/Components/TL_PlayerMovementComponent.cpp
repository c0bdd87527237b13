/*
 * Turns movement, throw, jump, pass and catch signals into animations, turning steps and state
 * attributes on the owning entity. Move requests store a desired action first, and ResumeMovement
 * later turns that action into an idle, jog or run once a block, jump, throw or one-shot animation
 * is over. Work that spans frames, such as aiming, approaching a pass, recovering from exhaustion
 * and the timeouts, advances in OnThink, while OnAnimationEnded closes the phases that an
 * animation opened. Much of the state lives in the owner's attributes (blockMoving, IsJumping,
 * IsThrowing and others), so flags have to be cleared before ResumeMovement is called. The slow
 * motion started by a jump throw changes global clocks and must be undone on every way out.
 */
#include "Game/Components/TL_PlayerMovementComponent.h"

#include "Game/Components/AnimationEventInfo.h"
#include "Game/Components/CapsuleMovementBody.h"
#include "Game/States/TL_ProfileManager.h"
#include "Game/States/TL_SelectionLogic.h"
#include "Game/States/TL_StatisticManager.h"
#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/core/TimeManager.h"
#include "game/core/WorldManager.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "game/support/CRand.h"
#include "media/sound/SoundSystem.h"

#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/scene/VTerrain.h>
#include <platform/core/scene/VTerrainManager.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/physics/NxController.h>
#include <platform/physics/vPhysXModule.h>
#include <platform/physics/vPhysXObject.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_PlayerMovementComponent, MovementComponent, &g_tlSerializeModule)

namespace {

// Values of the base's moving state. kUndetermined is stored just before ResumeMovement to defeat
// the "already in this state" tests in StartJog, OnRun and OnStop, so that the animation is fired
// again.
enum Moving {
    kUndetermined = -1,
    kIdle = 0,
    kJogging = 1,
    kRunning = 3,
    kBaseTurning = 4,
    kThrowing = 9,
    kJumping = 10,
    kLanding = 13,
    kStopping = 14,
};

// kJumpRequested holds from the first OnJump until FinishAim and marks the aim as belonging to a
// jump. kBashThrow and kRunThrow are the throws from the ground.
enum ThrowKind { kJumpRequested = 0, kBashThrow = 3, kRunThrow = 4, kNoThrow = 5 };
// Read by OnAnimStartFromJumpBlend to choose between a jump throw and a landing without a throw.
// It rests at kNoThrowAsked, and only OnThrowBegin changes it to kThrowAsked.
enum JumpPhase { kThrowAsked = 0, kNoThrowAsked = 3 };
enum JumpZone { kLeftWing = 0, kRightWing = 1, kBackCourt = 2 };
enum ConditionState { kNoExertion = 0, kJogExertion = 1, kRunExertion = 2, kResting = 3 };

// Lower bound for the time step of a turn, see GetDt.
constexpr float kMinFrameTime = 0.001f;
constexpr float kIdleVariantDelay = 5.0f;
constexpr int kIdleVariantCount = 5;
// Longest time in seconds that blockMoving may stay set without a break before OnThink resets the
// player.
constexpr float kRuleSeconds = 3.0f;
// Angles here are in degrees and turn speeds in degrees per second.
constexpr float kJogTurnTolerance = 2.0f;
constexpr float kRunTurnTolerance = 5.0f;
constexpr float kDefaultTurnSpeed = 180.0f;
constexpr float kLargeTurnDelay = 0.12f;
constexpr float kLargeTurnSpeed = 250.0f;
constexpr float kMovingTurnSpeed = 120.0f;
constexpr float kStandingTurnSpeed = 70.0f;
constexpr float kAimTurnSpeed = 210.0f;
constexpr float kAimMovingTurnSpeed = 170.0f;
constexpr float kTurnDoneAngle = 3.0f;
constexpr float kAimTolerance = 12.0f;
constexpr float kWingAimX = 1300.0f;
constexpr float kGoalAimX = 2000.0f;
constexpr float kAimHeight = 100.0f;
constexpr float kCatchReach = 20.0f;
const VisVector_cl kGravityVelocity(0.0f, 0.0f, -8.0f);
// Passed to StartTurn to change the turning speed without firing an animation.
const char* const kNoAnimation = "_";
const char* const kSoundSet = "SOUND_SET_PLAYER";
const char* const kGoalShots = "Goal shots made";

const char* const kIdleVariants[kIdleVariantCount] = {"anim_customize_idle_02", "anim_idle_03",
                                                      "anim_customize_idle_03", "anim_idle_02", "anim_idle_04"};

// Compares the text, not the pointers, because one side is a std::string.
bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&name](const char* candidate) { return name == candidate; });
}

// The names in this and the following lists do not overlap, so an ended animation matches at most
// one group in OnAnimationEnded.
bool IsLanding(const std::string& name) {
    return IsOneOf(name, {"anim_sprungwurf_ohne_wurf_01", "anim_sprungwurf_weit_ohne_wurf_02",
                          "anim_sprungwurf_rechtsaussen_ohne_wurf_01", "anim_sprungwurf_linksaussen_ohne_wurf_01"});
}

bool IsThrow(const std::string& name) {
    return IsOneOf(name, {"anim_schlagwurf_02", "anim_wurf_normal", "anim_sprungwurf_wurf_01", "anim_wurf_aus_lauf",
                          "anim_sprungwurf_weit_wurf_02", "anim_sprungwurf_linksaussen_wurf_01",
                          "anim_sprungwurf_rechtsaussen_wurf_01"});
}

bool IsCatch(const std::string& name) {
    return IsOneOf(name, {"anim_catch_0_deg", "anim_catch_45_deg", "anim_catch_-45_deg", "anim_catch_90_deg",
                          "anim_catch_-90_deg", "anim_catch_135_deg", "anim_catch_-135_deg", "anim_catch_180_deg",
                          "anim_catch_01"});
}

bool IsStop(const std::string& name) {
    return IsOneOf(name, {"anim_jog_to_idle", "anim_jog_to_idle_ball", "anim_jog_to_idle_ball_exhausted",
                          "anim_jog_to_idle_exhausted", "anim_run_to_idle_ball"});
}

bool IsLargeTurn(const std::string& name) {
    return IsOneOf(name, {"anim_idle_jog_left", "anim_idle_jog_right", "anim_jog_180_cw", "anim_jog_180_ccw"});
}

bool IsMediumTurn(const std::string& name) {
    return IsOneOf(name, {"anim_rotate_ccw", "anim_rotate_cw", "anim_rotate_ccw_ball", "anim_rotate_cw_ball"});
}

bool IsIdleVariant(const std::string& name) {
    return std::any_of(std::begin(kIdleVariants), std::end(kIdleVariants),
                       [&name](const char* variant) { return name == variant; });
}

// A NaN root comes from the square root of a negative number, which means the flight never reaches
// the target's height. A negative root lies in the past.
bool IsValidRoot(float t) { return !std::isnan(t) && t >= 0.0f; }

// Gives null for a null entity and for a physics object of another type, so callers need one test
// only.
vPhysXObject* PhysicsObjectOf(const VisBaseEntity_cl* entity) {
    return entity ? dynamic_cast<vPhysXObject*>(entity->GetPhysicsObject()) : nullptr;
}

} // namespace

// Returns the seconds until the entity, flying freely from its present velocity, reaches the
// target's height, choosing the crossing that passes nearer the target. Returns -1 when there is
// no physics object or no crossing ahead.
float BallisticTimeToPoint(const VisBaseEntity_cl* entity, const VisVector_cl& target) {
    const vPhysXObject* object = PhysicsObjectOf(entity);
    if (!object)
        return -1.0f;
    // While the simulation drives the object, its own position is used instead of the entity's.
    const VisVector_cl position = object->TakesPoseFromSimulation() ? object->GetPosition() : entity->GetPosition();
    // Dividing by 100 brings velocity and positions to the scale of the 9.81 used below.
    const VisVector_cl v = object->GetVelocity() / 100.0f;
    const VisVector_cl p = position / 100.0f;
    const VisVector_cl q = target / 100.0f;

    const VisVector_cl h(v.x, v.y, 0.0f);
    // The angle between two vectors has no sign, so a velocity that does not point upward gets a
    // negative elevation here before the conversion to radians.
    float elevation = VisMath_cl::AngleBetweenVectors(h, v);
    if (!(v.z > 0.0f))
        elevation = -elevation;
    elevation *= 0.01745329252f;
    const float speed = v.GetLength();
    const float g = -9.81f;
    const float dz = q.z - p.z;

    // Solves dz = vz * t - 9.81 / 2 * t * t. With vz = 9.81 and dz = 3.68, lift is 1 and root
    // about 0.5, which gives t1 = 1.5 on the way down and t2 = 0.5 on the way up. As root is never
    // negative, t1 is never the earlier one.
    const float lift = -(std::sin(elevation) * speed) / g;
    const float root = std::sqrt(lift * lift + 2.0f * dz / g);
    const float t1 = lift + root;
    const float t2 = lift - root;
    const bool valid1 = IsValidRoot(t1);
    const bool valid2 = IsValidRoot(t2);
    if (!valid1 && !valid2)
        return -1.0f;

    const VisVector_cl heading = h.GetNormalized();
    // The height is set to the target's, so the distance measures only the horizontal miss at time
    // t.
    const auto distanceAt = [&](float t) {
        VisVector_cl point = p + heading * (t * speed * std::cos(elevation));
        point.z = p.z + dz;
        return point.GetDistance(q);
    };
    const float distance1 = valid1 ? distanceAt(t1) : 0.0f;
    const float distance2 = valid2 ? distanceAt(t2) : 0.0f;
    // A miss of up to 0.1, which is 10 world units, counts as a hit, and the later crossing is
    // tried first. Without a hit the crossing with the smaller miss wins, or the only valid one.
    if (valid1 && distance1 <= 0.1f)
        return t1;
    if (valid2 && distance2 <= 0.1f)
        return t2;
    if (valid1 && valid2)
        return distance1 < distance2 ? t1 : t2;
    return valid1 ? t1 : t2;
}

// Connects the signals to their handlers and registers the signals this component provides. No
// state changes here.
TL_PlayerMovementComponent::TL_PlayerMovementComponent() {
    using Self = TL_PlayerMovementComponent;
    // Stop, Run, Think, AnimationEnded, EnterGame, LeaveGame, EnablePhysics and DisablePhysics reach the
    // overrides through the base's connections.
    Listen<Self, VisVector_cl>(Signals::MoveTo, &Self::OnMoveTo, this);
    Listen<Self, VisVector_cl>(Signals::RunTo, &Self::OnRunTo, this);
    Listen<Self>(Signals::Jump, &Self::OnJump, this);
    Listen<Self>(Signals::JumpStop, &Self::OnJumpStop, this);
    Listen<Self>(Signals::AnimStartFromJumpBlend, &Self::OnAnimStartFromJumpBlend, this);
    Listen<Self>(Signals::ThrowBegin, &Self::OnThrowBegin, this);
    Listen<Self, float>(Signals::ThrowRelease, &Self::OnThrowRelease, this);
    // The release of the ball ends the slow motion that a jump throw began. The float it carries
    // is not used.
    Listen<Self, float>(Signals::ThrowBallRelease, &Self::EndSlowMotion, this);
    Listen<Self, VisTypedEngineObject_cl*>(Signals::PassBegin, &Self::OnPassBegin, this);
    Listen<Self, VisVector_cl>(Signals::StartTurningForPass, &Self::OnStartTurningForPass, this);
    Listen<Self>(Signals::StartCatchBall, &Self::StartCatch, this);
    Listen<Self, VisTypedEngineObject_cl*>(Signals::TakeBallBegin, &Self::OnTakeBallBegin, this);
    Listen<Self, float>(Signals::SetBallFlightTimeTimePass, &Self::OnSetBallFlightTimeTimePass, this);
    Listen<Self>(Signals::DropBall, &Self::OnDropBall, this);
    Listen<Self>(Signals::EnableDefaultPhysic, &Self::EnableDefaultPhysic, this);
    Listen<Self>(Signals::ActivateHullPhysics, &Self::OnActivateHullPhysics, this);

    Provide<void>(Signals::EnableDefaultPhysic);
    Provide<void>(Signals::DropToFloor);
    Provide<void>(Signals::DisableInput);
    Provide<void>(Signals::EnableInput);
    Provide<std::string>(Signals::StopAllLayerAnimations);
    Provide<void>(Signals::StopAllAnimations);
    Provide<float>(Signals::SetAnimationSpeed);
    Provide<std::string>(Signals::SetAnimationState);
    Provide<void>(Signals::DisableMovementInput);
    Provide<void>(Signals::EnableMovementInput);
    Provide<void>(Signals::Stop);
    Provide<void>(Signals::TurnStop);
    Provide<void>(Signals::ThrowBallBegin);
    Provide<void>(Signals::ThrowLoadBarCalculation);
    Provide<float>(Signals::GameTimeFactorChanged);
    Provide<VisVector_cl>(Signals::StartTurningForPass);
    Provide<void>(Signals::StartCatchBall);
    Provide<VisTypedEngineObject_cl*>(Signals::PassBegin);
    Provide<std::string>(Signals::SetAnimation);
    Provide<VisVector_cl>(Signals::OverrideMotionDelta);
    Provide<void>(Signals::ClearMotionQue);
    Provide<void>(Signals::TakeBallEnd);
}

// The time scales are global and would stay slowed after this object is gone, so they are restored
// first. SetBall(nullptr) gives back the memory hold on the ball.
TL_PlayerMovementComponent::~TL_PlayerMovementComponent() {
    RestoreSlowMotion();
    SetBall(nullptr);
}

// ---- component ----

void TL_PlayerMovementComponent::SetupFromBlueprint(const Blueprint& properties) {
    properties.GetInt("exhausted", m_exhaustedThreshold);
    properties.GetInt("regenerated", m_regeneratedThreshold);
    properties.GetFloat("positionContextY", m_positionContextY);
    properties.GetFloat("positionContextX", m_positionContextX);
    properties.GetFloat("CatchFrontFactor", m_catchFrontFactor);
    properties.GetFloat("CatchFrontSideFactor", m_catchFrontSideFactor);
    properties.GetFloat("CatchSideFactor", m_catchSideFactor);
    properties.GetFloat("CatchBehindSideFactor", m_catchBehindSideFactor);
    properties.GetFloat("CatchBehindFactor", m_catchBehindFactor);
    // The division is between whole numbers: 250 becomes 2 and 99 becomes 0, and StartSlowMotion
    // treats 0 as switched off.
    int strength = 0;
    if (properties.GetInt("SlomoStrength", strength))
        m_slowMotionStrength = strength / 100;
}

void TL_PlayerMovementComponent::OnAttached() {
    MovementComponent::OnAttached();
    SetAnimationConfigFlag(true);
    SetConditionState(kNoExertion);
}

const char* TL_PlayerMovementComponent::GetComponentName() const { return "TL_PlayerMovementComponent"; }

// ---- life cycle and body ----

void TL_PlayerMovementComponent::OnEnterGame() {
    // The first terrain's sectors are requested before EnableDefaultPhysic creates the body, and
    // the base is told last, when the body exists.
    const VTerrainManager& terrains = VTerrainManager::GlobalManager();
    if (terrains.GetResourceCount() > 0)
        if (VTerrain* terrain = terrains.GetResourceByIndex(0))
            terrain->EnsureSectorRangeLoaded(0, 0, -1, -1);
    EnableDefaultPhysic();
    MovementComponent::OnEnterGame();
}

void TL_PlayerMovementComponent::OnLeaveGame() {
    RestoreSlowMotion();
    MovementComponent::OnLeaveGame();
}

void TL_PlayerMovementComponent::CreateMovementBody() {
    // A body that is already held is kept. Whoever wants a new one has to call ReleaseMovementBody
    // first.
    if (GetMovementBody())
        return;
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // The qualifier is needed because this method has the same name as the free function and would
    // hide it.
    VSmartPtr<CapsuleMovementBody> body = QL::CreateMovementBody(owner);
    SetMovementBody(body);
    body->CreatePhysics();
}

void TL_PlayerMovementComponent::ReleaseMovementBody() { RemoveMovementBody(); }

// Replaces whatever body is held, including the convex hull from OnActivateHullPhysics, with a new
// capsule, then switches the controller's gravity and collision on. Without the release,
// CreateMovementBody would return early and leave the old body in place.
void TL_PlayerMovementComponent::EnableDefaultPhysic() {
    ReleaseMovementBody();
    CreateMovementBody();
    GameEntity* owner = GetOwner();
    // Fetched only after the new body has been created, since that step sets up the owner's
    // physics.
    vPhysXObject* object = PhysicsObjectOf(owner);
    if (!object)
        return;
    object->SetControllerGravityEnabled(true);
    if (NxController* controller = object->GetController())
        controller->setCollision(true);
    object->SetControllerGravityVelocity(kGravityVelocity);
    object->MoveController(VisVector_cl(0.0f, 0.0f, 0.0f));
}

void TL_PlayerMovementComponent::OnActivateHullPhysics() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // The held body is replaced without being destroyed: the hull takes over the owner's physics object.
    VSmartPtr<CapsuleMovementBody> body = QL::CreateMovementBody(owner);
    SetMovementBody(body);
    body->CreateConvexHull();
}

// False installs an override of the owner's motion delta in the physics module, true removes it.
// The stored flag keeps a repeated call from installing or removing twice, and it changes even
// when module or owner is null. The base call runs every time.
void TL_PlayerMovementComponent::SetAnimationConfigFlag(bool on) {
    GameEntity* owner = GetOwner();
    vPhysXModule* module = vPhysXModule::GetInstance();
    if (!on && !IsMotionDeltaOverridden()) {
        if (module && owner)
            module->SetMotionDeltaOverride(owner, GetOverrideMotionDelta());
        SetMotionDeltaOverridden(true);
    } else if (on && IsMotionDeltaOverridden()) {
        if (module && owner)
            module->RemoveMotionDeltaOverride(owner);
        SetMotionDeltaOverridden(false);
    }
    MovementComponent::SetAnimationConfigFlag(on);
}

// ---- states ----

void TL_PlayerMovementComponent::StartJog() {
    // Move requests can come every frame, so a jog under way must return here, or its animation
    // and timer would restart each time.
    if (GetMoving() == kJogging || GetBool(Attributes::blockMoving))
        return;
    SetMoving(kJogging);
    m_jogTime = 0.0f;
    FireMovementAnimation(JogName());
    SetConditionState(kJogExertion);
}

// Reached from movement requests through ResumeMovement, when the desired action is 2. As in
// StartJog, a run under way is left alone.
void TL_PlayerMovementComponent::OnRun() {
    if (GetMoving() == kRunning || GetBool(Attributes::blockMoving))
        return;
    SetIdling(false);
    SetMoving(kRunning);
    FireMovementAnimation(RunName());
    // The run shares the jog's timer: both count from the start of the movement.
    m_jogTime = 0.0f;
    SetConditionState(kRunExertion);
}

// The desired action is set to 0 even while moving is blocked. When the block ends, ResumeMovement
// then leads to standing instead of an outdated jog or run.
void TL_PlayerMovementComponent::OnStop() {
    Fire<void>(Signals::ClearMotionQue);
    SetDesiredMovingAction(0);
    if (GetBool(Attributes::blockMoving))
        return;
    const bool ball = HasBall();
    const int moving = GetMoving();
    // Standing, stopping and jumping keep their animation, but the condition state still changes
    // to resting at the end.
    if (moving == kIdle || moving == kStopping || GetBool(Attributes::IsJumping)) {
        // No animation change.
    } else if (moving == kJogging) {
        // After a jog shorter than kStopThreshold the player goes straight to idle. After a longer
        // one a stopping animation plays, and its end in OnAnimationEnded leads on to idle.
        if (m_jogTime >= kStopThreshold) {
            SetMoving(kStopping);
            // The exhausted pair is named the other way round from every other pair.
            if (m_exhausted)
                FireMovementAnimation(ball ? "anim_jog_to_idle_exhausted" : "anim_jog_to_idle_ball_exhausted");
            else
                FireMovementAnimation(ball ? "anim_jog_to_idle_ball" : "anim_jog_to_idle");
        } else {
            SetMoving(kIdle);
            FireMovementAnimation(IdleName());
        }
    } else if (moving == kRunning) {
        // The animation played and the name recorded differ when the player has the ball, so
        // FireMovementAnimation, which uses one name for both, does not fit here.
        SetMoving(kStopping);
        FireAnimation(ball ? "anim_run_to_idle_ball" : "anim_jog_to_idle");
        if (GameEntity* owner = GetOwner())
            owner->SetStringAttribute(Attributes::ActiveAnimationName,
                                      ball ? "anim_jog_to_idle_ball" : "anim_jog_to_idle");
    } else {
        SetMoving(kIdle);
        FireMovementAnimation(IdleName());
    }
    SetConditionState(kResting);
}

// Turns the stored desired action (0 stop, 1 jog, 2 run) into a state. It does nothing during a
// jump or throw, so the code that ends one clears IsJumping and IsThrowing first. Callers that
// need the animation restarted store kUndetermined first: after a stopping animation the state is
// still kStopping, and OnStop would otherwise change nothing.
void TL_PlayerMovementComponent::ResumeMovement() {
    if (GetBool(Attributes::IsJumping) || GetBool(Attributes::IsThrowing))
        return;
    ClearTurn();
    switch (GetDesiredMovingAction()) {
    case 0:
        OnStop();
        break;
    case 1:
        StartJog();
        break;
    case 2:
        OnRun();
        break;
    default:
        break;
    }
}

void TL_PlayerMovementComponent::OnThink() {
    // Timers use the plain frame time, without the lower bound that turning uses.
    const float frameTime = GetFrameTime();
    if (GetBool(Attributes::blockMoving))
        m_blockedTime += frameTime;
    else
        m_blockedTime = 0.0f;
    // Way out of a block that no animation end has cleared: after more than 3 seconds in a row the
    // player is reset. A single frame without blockMoving starts the count again.
    if (m_blockedTime > kRuleSeconds)
        ResetPlayerState();
    // Runs in every state and is zeroed when a jog or run starts, so OnStop reads the time since
    // that start.
    m_jogTime += frameTime;

    if (GetMoving() == kIdle)
        m_playerIdleTime += frameTime;
    else
        m_playerIdleTime = 0.0f;
    // If PlayIdleVariant declines, the playing flag stays false and the attempt is repeated on the
    // next frame.
    if (!m_exhausted && m_playerIdleTime > kIdleVariantDelay && !m_idleVariantPlaying)
        PlayIdleVariant();

    // Once the player has the ball, the override set by OnStartTurningForPass is no longer wanted.
    if (IsMotionDeltaOverridden() && HasBall())
        SetAnimationConfigFlag(true);

    // Exhaustion begins and ends at different limits, which avoids flipping back and forth around
    // one value. With limits of 20 and 50, a player who drops to 19 on a run request stays
    // exhausted at 30 and recovers above 50. kUndetermined makes ResumeMovement fire the normal
    // animation in place of the exhausted one.
    if (m_exhausted) {
        const GameEntity* owner = GetOwner();
        const float condition = owner ? owner->GetFloatAttribute(AttributeId::FromName("CurrentCondition")) : 0.0f;
        if (condition > static_cast<float>(m_regeneratedThreshold)) {
            m_exhausted = false;
            SetMoving(kUndetermined);
            ResumeMovement();
        }
    }

    // An aim is paused, not cancelled, while the player lacks the ball.
    if (m_aiming && HasBall())
        UpdateAim();
    if (m_approachingPass)
        UpdatePassApproach();
}

void TL_PlayerMovementComponent::PlayIdleVariant() {
    // Only the selected player without the ball plays variants.
    if (HasBall() || !IsSelectedPlayer())
        return;
    // Stays set until OnAnimationEnded sees the end of the variant, or until a reset, so OnThink
    // does not start another on top.
    m_idleVariantPlaying = true;
    int variant = CRand::Next() % kIdleVariantCount;
    // Draws again until the index differs from the last one, so the same variant never plays twice
    // in a row.
    while (variant == m_lastIdleVariant)
        variant = CRand::Next() % kIdleVariantCount;
    m_lastIdleVariant = variant;
    FireAnimation(kIdleVariants[variant]);
}

void TL_PlayerMovementComponent::OnAnimationEnded(std::string name) {
    if (IsLanding(name))
        OnJumpStop();
    if (IsThrow(name))
        OnThrowFinished();
    // Lifts the block that OnPassBegin set for the length of the pass animation.
    if (name == "anim_pass_regular_01")
        SetBool(Attributes::blockThrowing, false);
    if (IsCatch(name))
        EndCatch();
    // The end of a stop or large turn must not resume movement if a jump or throw has since taken
    // over. The moving state is tested as well because OnThrowBegin enters kThrowing without
    // setting IsThrowing.
    const bool free = !GetBool(Attributes::IsJumping) && !GetBool(Attributes::IsThrowing) && GetMoving() != kThrowing;
    if (IsStop(name) && free) {
        SetMoving(kUndetermined);
        ResumeMovement();
    }
    if (IsLargeTurn(name) && free) {
        ClearTurn();
        SetMoving(kUndetermined);
        ResumeMovement();
    }
    if (name == "anim_rot_90_cw" || name == "anim_rot_90_ccw")
        ResumeMovement();
    if (IsMediumTurn(name)) {
        ClearTurn();
        SetMoving(kUndetermined);
        ResumeMovement();
    }
    // Variants follow one another while the player keeps standing without the ball. Otherwise
    // kUndetermined lets OnStop fire the plain idle animation.
    if (IsIdleVariant(name)) {
        m_idleVariantPlaying = false;
        if (m_playerIdleTime > kIdleVariantDelay && !HasBall()) {
            PlayIdleVariant();
        } else {
            SetMoving(kUndetermined);
            OnStop();
        }
    }

    // The game logic hears of ended animations only if it has set WantsAnimationEndedSignals.
    if (!WorldManager::HasInstance())
        return;
    GameEntity* logic = WorldManager::GetInstance()->FindEntityByTag("GameLogic");
    if (!logic || !logic->GetBoolAttribute(Attributes::WantsAnimationEndedSignals))
        return;
    // Lives on the stack, so a receiver must not keep the pointer beyond the broadcast.
    AnimationEventInfo info;
    info.SetEntity(GetOwner());
    info.SetEventName("");
    info.SetAnimationName(name);
    logic->Broadcast<VisTypedEngineObject_cl*>(Signals::AnimationEndData, &info, false);
}

// ---- moving and turning ----

void TL_PlayerMovementComponent::OnMoveTo(VisVector_cl direction) {
    // Stored before the block is tested, so the jog can begin through ResumeMovement once moving
    // is allowed again.
    SetDesiredMovingAction(1);
    if (GetBool(Attributes::blockMoving))
        return;
    // Compares the request with the direction last adopted, not with the facing. While a turn
    // runs, m_desiredDirection keeps its old value, so each further request continues the turn,
    // and the new direction is adopted only when TurnTowards returns false. During a pass approach
    // the angle is taken as 0, which skips turning.
    const float angle = m_approachingPass ? 0.0f : VisMath_cl::AngleBetweenVectors(direction, m_desiredDirection);
    const bool turning = angle > kJogTurnTolerance && TurnTowards(direction);
    if (!turning) {
        m_desiredDirection = direction;
        m_turnSpeed = kDefaultTurnSpeed;
        StartJog();
    }
    // Comes last and so replaces the state that TurnTowards may have set.
    SetConditionState(kJogExertion);
}

void TL_PlayerMovementComponent::OnRunTo(VisVector_cl direction) {
    // OnMoveTo sets this back to 1 when an exhausted player is made to jog instead.
    SetDesiredMovingAction(2);
    if (GetBool(Attributes::blockMoving))
        return;
    const GameEntity* owner = GetOwner();
    const float condition = owner ? owner->GetFloatAttribute(AttributeId::FromName("CurrentCondition")) : 0.0f;
    if (m_exhausted && !m_approachingPass) {
        // While exhausted, a run request becomes a jog until OnThink sees enough recovery. A pass
        // approach skips this test and depends on the current condition alone.
        OnMoveTo(direction);
    } else if (condition < static_cast<float>(m_exhaustedThreshold)) {
        m_exhausted = true;
        OnMoveTo(direction);
    } else {
        const float angle = m_approachingPass ? 0.0f : VisMath_cl::AngleBetweenVectors(direction, m_desiredDirection);
        const bool turning = angle > kRunTurnTolerance && TurnTowards(direction);
        if (!turning) {
            m_desiredDirection = direction;
            m_turnSpeed = kDefaultTurnSpeed;
            // With the desired action at 2 this ends in OnRun, but it also clears the turn state
            // and respects a running jump or throw.
            ResumeMovement();
        }
    }
    SetConditionState(kRunExertion);
}

VisVector_cl TL_PlayerMovementComponent::GetFlatFacing() const {
    VisVector_cl facing = GetFacing();
    facing.z = 0.0f;
    return facing;
}

// Sign of the turn, from the vertical part of the cross product. Facing (1, 0, 0) with direction
// (0, 1, 0) gives -1, which StepTurn turns into a positive yaw. Parallel and exactly opposite
// directions give 0 and therefore also -1.
float TL_PlayerMovementComponent::GetSide(const VisVector_cl& direction) const {
    return direction.Cross(GetFlatFacing()).z > 0.0f ? 1.0f : -1.0f;
}

// Advances a turn by one frame and returns true while it has to go on. The caller must call it
// again each frame, since nothing here continues by itself.
bool TL_PlayerMovementComponent::TurnTowards(const VisVector_cl& direction) {
    const float angle = VisMath_cl::AngleBetweenVectors(direction, GetFlatFacing());
    const float side = GetSide(direction);
    const int moving = GetMoving();
    const bool onTheMove = moving == kJogging || moving == kRunning;
    // A large turn needs more than 0.12 seconds of turning first. A request for 180 degrees
    // therefore starts in the medium branch at 70 or 120 degrees per second and changes to 250
    // after the delay.
    if (angle > 130.0f && m_turnTimer > kLargeTurnDelay) {
        // The animation is fired only on entry. Later frames just keep the speed up.
        if (m_largeTurn) {
            m_turnSpeed = kLargeTurnSpeed;
        } else {
            const char* name = onTheMove ? (side > 0.0f ? "anim_jog_180_ccw" : "anim_jog_180_cw")
                                         : (side > 0.0f ? "anim_idle_jog_right" : "anim_idle_jog_left");
            StartTurn(name, kLargeTurnSpeed);
            m_largeTurn = true;
            m_mediumTurn = false;
        }
        // Once a large turn has begun, the medium branch is closed to it, so the speed stays at
        // 250 below 130 degrees too. Below 50 degrees neither branch applies and the last speed is
        // kept.
        SetConditionState(moving == kRunning ? kRunExertion : kJogExertion);
    } else if (angle > 50.0f && !m_largeTurn) {
        if (onTheMove) {
            StartTurn(kNoAnimation, kMovingTurnSpeed);
            SetConditionState(moving == kRunning ? kRunExertion : kJogExertion);
        } else {
            if (m_mediumTurn) {
                StartTurn(kNoAnimation, kStandingTurnSpeed);
            } else {
                const bool ball = HasBall();
                const char* name = side > 0.0f ? (ball ? "anim_rotate_cw_ball" : "anim_rotate_cw")
                                               : (ball ? "anim_rotate_ccw_ball" : "anim_rotate_ccw");
                StartTurn(name, kStandingTurnSpeed);
            }
            SetConditionState(kResting);
        }
        m_mediumTurn = true;
    }
    // Counts only the frames spent turning, because ClearTurn zeroes it as soon as the turn is
    // done.
    m_turnTimer += GetFrameTime();
    if (!StepTurn(angle, side)) {
        ClearTurn();
        return false;
    }
    return true;
}

// Turning for an aim, driven by UpdateAim from OnThink. It blocks moving so that move requests
// cannot turn the player elsewhere, and it does not lift the block: the end of the throw or
// landing, or a reset, does that.
bool TL_PlayerMovementComponent::TurnInPlace(const VisVector_cl& direction) {
    SetBool(Attributes::blockMoving, true);
    const float angle = VisMath_cl::AngleBetweenVectors(direction, GetFlatFacing());
    const float side = GetSide(direction);
    const int moving = GetMoving();
    const bool onTheMove = moving == kJogging || moving == kRunning;
    if (angle > 170.0f) {
        if (onTheMove)
            StartTurn(kNoAnimation, kAimTurnSpeed);
        else
            StartTurn(side > 0.0f ? "anim_idle_jog_left" : "anim_idle_jog_right", kAimTurnSpeed);
        SetConditionState(kJogExertion);
    } else if (angle > 70.0f) {
        if (onTheMove) {
            StartTurn(kNoAnimation, kAimMovingTurnSpeed);
            SetConditionState(kJogExertion);
        } else {
            StartTurn(side > 0.0f ? "anim_idle_jog_right" : "anim_idle_jog_left", kAimTurnSpeed);
            SetConditionState(kResting);
        }
    }
    return StepTurn(angle, side);
}

// Rotates by at most one frame's step and returns false when the turn is done. At 250 degrees per
// second and 0.02 seconds the step is 5: 90 degrees left turns by 5 and goes on, 4 left turns by
// exactly 4 and ends, so it never overshoots. With a step of 1.4, a remainder of 2.5 ends the turn
// without rotating, being within kTurnDoneAngle.
bool TL_PlayerMovementComponent::StepTurn(float angle, float side) {
    const float step = side > 0.0f ? -m_turnSpeed * GetDt() : m_turnSpeed * GetDt();
    if (angle < std::fabs(step)) {
        RotateBy(step < 0.0f ? -angle : angle);
        return false;
    }
    if (angle > kTurnDoneAngle) {
        RotateBy(step);
        return true;
    }
    return false;
}

void TL_PlayerMovementComponent::StartTurn(const char* name, float speed) {
    // In this state neither the animation nor the speed is touched.
    if (GetMoving() == kBaseTurning)
        return;
    if (std::string(name) != kNoAnimation)
        FireAnimation(name);
    m_turnSpeed = speed;
}

void TL_PlayerMovementComponent::RotateBy(float yaw) {
    if (GameEntity* owner = GetOwner())
        owner->IncRotationDelta(yaw, 0.0f, 0.0f);
}

void TL_PlayerMovementComponent::ClearTurn() {
    m_turnTimer = 0.0f;
    m_mediumTurn = false;
    m_largeTurn = false;
}

// ---- throws and jumps ----

void TL_PlayerMovementComponent::OnThrowBegin() {
    // A throw from the ground passes through here twice. The first call starts the aim, and
    // FinishAim makes the second with m_aimed set, which plays the throw. A throw already under
    // way is refused by the kThrowing test.
    if (!HasBall() || GetBool(Attributes::blockThrowing) || GetMoving() == kThrowing)
        return;
    // During a jump, or while aiming for one, the request is only noted. OnAnimStartFromJumpBlend
    // acts on it later.
    if (GetBool(Attributes::IsJumping) || m_throwKind == kJumpRequested) {
        if (GetBool(Attributes::ThrowKeyPressed)) {
            m_jumpPhase = kThrowAsked;
            SetBool(Attributes::allowTargeting, true);
        }
        return;
    }
    if (!m_aimed) {
        m_aiming = true;
        if (GetBool(Attributes::ThrowKeyPressed)) {
            // The kind is fixed at the key press, because the desired action can still change
            // while moving is blocked.
            m_throwKind = GetDesiredMovingAction() == 2 ? kRunThrow : kBashThrow;
            SetBool(Attributes::blockMoving, true);
            SetBool(Attributes::blockJumping, true);
            SetBool(Attributes::allowTargeting, true);
        }
        return;
    }
    // The aim may have started without the throw key, and then no kind was chosen and nothing is
    // thrown.
    if (m_throwKind != kBashThrow && m_throwKind != kRunThrow)
        return;
    PlayThrowSound("PLAYER_THROW");
    // Must precede the end of the animation, where OnThrowFinished clears the flags and
    // ResumeMovement leaves this state.
    SetMoving(kThrowing);
    SetBool(Attributes::allowTargeting, true);
    FireAnimation(m_throwKind == kBashThrow ? "anim_schlagwurf_02" : "anim_wurf_aus_lauf");
    CountGoalShot(1);
}

void TL_PlayerMovementComponent::UpdateAim() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // The direction is worked out once per aim and then kept, even if the player's position
    // changes. FinishAim and a reset arm it again. With Side -1 and the back court zone the point
    // is (-2000, 0, 100).
    if (m_aimPending) {
        m_aimPending = false;
        const float side = static_cast<float>(owner->GetIntAttribute(AttributeId::FromName("Side")));
        const VisVector_cl aimPoint(side * (m_jumpZone == kLeftWing ? kWingAimX : kGoalAimX), 0.0f, kAimHeight);
        m_aimDirection = (aimPoint - owner->GetPosition()).GetNormalized();
    }
    // Within 12 degrees the aim is good enough and TurnInPlace is not called at all, so no further
    // rotation happens.
    if (VisMath_cl::AngleBetweenVectors(GetFacing(), m_aimDirection) > kAimTolerance && TurnInPlace(m_aimDirection))
        return;
    FinishAim();
}

void TL_PlayerMovementComponent::FinishAim() {
    m_aimPending = true;
    // Later move requests are compared with this direction, so it has to match the facing the aim
    // ended with.
    m_desiredDirection = GetFacing();
    // True only for the nested call below and cleared after it, so the next throw or jump has to
    // aim again.
    m_aimed = true;
    // OnThrowBegin would return at once if this were still set.
    SetBool(Attributes::blockThrowing, false);
    m_aiming = false;
    if (m_throwKind != kJumpRequested) {
        OnThrowBegin();
    } else {
        // Has to change before the call, since OnJump refuses to run while the kind is
        // kJumpRequested.
        m_throwKind = kNoThrow;
        OnJump();
    }
    m_aimed = false;
}

void TL_PlayerMovementComponent::OnJump() {
    // Like a ground throw, a jump takes two calls: the first chooses the zone and starts the aim,
    // the second, from FinishAim, leaves the ground.
    if (m_approachingPass || GetBool(Attributes::IsJumping) || GetBool(Attributes::blockJumping) ||
        m_throwKind == kJumpRequested || !HasBall())
        return;
    if (!m_aimed) {
        SetBool(Attributes::allowTargeting, true);
        // Comes before the aim because UpdateAim picks its target point by the zone.
        ChooseJumpZone();
        m_aiming = true;
        SetBool(Attributes::blockMoving, true);
        m_throwKind = kJumpRequested;
        Fire<void>(Signals::ThrowBallBegin);
        return;
    }
    SetMoving(kJumping);
    SetBool(Attributes::IsJumping, true);
    // The category carries the kind of jump to OnAnimStartFromJumpBlend: 3 right wing, 2 left
    // wing, 1 from a run, 0 otherwise.
    if (m_jumpZone == kRightWing) {
        SetJumpCategory(3);
        FireAnimation("anim_sprungwurf_rechtsaussen_sprung_01");
    } else if (m_jumpZone == kLeftWing) {
        SetJumpCategory(2);
        FireAnimation("anim_sprungwurf_linksaussen_sprung_01");
    } else {
        const int category = GetDesiredMovingAction() == 2 ? 1 : 0;
        SetJumpCategory(category);
        FireAnimation(category == 1 ? "anim_sprungwurf_weit_sprung_02" : "anim_sprungwurf_sprung_01");
    }
    m_aimed = false;
}

void TL_PlayerMovementComponent::ChooseJumpZone() {
    const GameEntity* owner = GetOwner();
    if (!owner)
        return;
    const VisVector_cl position = owner->GetPosition();
    const float y = m_positionContextY;
    const float x = m_positionContextX;
    // The two sides mirror each other. With limits of 1000 in x and 500 in y, a player at (-1200,
    // 600) with Side -1 is on the right wing, and one at (1200, 600) with Side 1 is on the left.
    // Positions exactly on a limit count as back court.
    if (owner->GetIntAttribute(AttributeId::FromName("Side")) == -1) {
        if (position.y > y && position.x < -x)
            m_jumpZone = kRightWing;
        else if (position.y < -y && position.x < -x)
            m_jumpZone = kLeftWing;
        else
            m_jumpZone = kBackCourt;
    } else {
        if (position.y > y && position.x > x)
            m_jumpZone = kLeftWing;
        else if (position.y < -y && position.x > x)
            m_jumpZone = kRightWing;
        else
            m_jumpZone = kBackCourt;
    }
}

// The point in a jump where it becomes either a throw or a landing, depending on whether
// OnThrowBegin noted a request. Moving and throwing stay blocked until OnThrowFinished or
// OnJumpStop.
void TL_PlayerMovementComponent::OnAnimStartFromJumpBlend() {
    SetBool(Attributes::blockMoving, true);
    SetBool(Attributes::blockThrowing, true);
    const int category = GetJumpCategory();
    if (m_jumpPhase == kThrowAsked) {
        SetMoving(kThrowing);
        SetBool(Attributes::IsThrowing, true);
        // Put back at once, so the next jump does not start with a throw already requested.
        m_jumpPhase = kNoThrowAsked;
        m_throwKind = kNoThrow;
        FireAnimation(category == 3   ? "anim_sprungwurf_rechtsaussen_wurf_01"
                      : category == 2 ? "anim_sprungwurf_linksaussen_wurf_01"
                      : category != 0 ? "anim_sprungwurf_weit_wurf_02"
                                      : "anim_sprungwurf_wurf_01");
        PlayThrowSound("PLAYER_JUMPTHROW");
        StartSlowMotion();
        SetBool(Attributes::JumpShotMade, true);
        CountGoalShot(2);
    } else if (m_jumpPhase == kNoThrowAsked) {
        // The wing landings are named the other way round.
        FireAnimation(category == 3   ? "anim_sprungwurf_linksaussen_ohne_wurf_01"
                      : category == 2 ? "anim_sprungwurf_rechtsaussen_ohne_wurf_01"
                      : category != 0 ? "anim_sprungwurf_weit_ohne_wurf_02"
                                      : "anim_sprungwurf_ohne_wurf_01");
        SetBool(Attributes::allowTargeting, false);
        SetBool(Attributes::blockThrowing, true);
        SetMoving(kLanding);
        SetConditionState(kResting);
    }
}

void TL_PlayerMovementComponent::OnJumpStop() {
    // The flags go first, because ResumeMovement does nothing while IsJumping is set and its
    // targets refuse to start a movement while blockMoving is set.
    for (AttributeId id : {AttributeId(Attributes::IsJumping), AttributeId(Attributes::blockMoving),
                           AttributeId(Attributes::blockThrowing), AttributeId(Attributes::IsInTheAir)})
        SetBool(id, false);
    ResumeMovement();
}

void TL_PlayerMovementComponent::OnThrowFinished() {
    // Covers both ground and jump throws, hence the longer list: OnThrowBegin also sets
    // blockJumping and allowTargeting.
    for (AttributeId id : {AttributeId(Attributes::IsJumping), AttributeId(Attributes::IsThrowing),
                           AttributeId(Attributes::IsBashThrowing), AttributeId(Attributes::blockMoving),
                           AttributeId(Attributes::blockThrowing), AttributeId(Attributes::blockJumping),
                           AttributeId(Attributes::allowTargeting), AttributeId(Attributes::IsInTheAir)})
        SetBool(id, false);
    m_jumpPhase = kNoThrowAsked;
    ResumeMovement();
}

void TL_PlayerMovementComponent::OnThrowRelease(float strength) {
    // Stored before the signal, so its receivers can already read the new strength.
    if (GameEntity* owner = GetOwner())
        owner->SetFloatAttribute(Attributes::ThrowStrength, strength);
    Fire<void>(Signals::ThrowLoadBarCalculation);
}

// ---- slow motion ----

void TL_PlayerMovementComponent::StartSlowMotion() {
    // Below 1 the strength switches the effect off; a second start while active changes nothing.
    if (m_slowMotionStrength < 1 || m_slowMotionActive)
        return;
    // A strength of 2 gives a divisor of 3, so a scale of 1 drops to about 0.33. Both scales are
    // saved before they change, which lets RestoreSlowMotion put back the exact values.
    const float divisor = 1.0f + static_cast<float>(m_slowMotionStrength);
    TimeManager* clock = TimeManager::GetInstance();
    m_savedTimeFactor = clock->m_timeScale;
    m_savedTimerScale = Vision::Timer.GetSlowMotionTimeScale();
    clock->m_timeScale = m_savedTimeFactor / divisor;
    Vision::Timer.SetSlowMotionTimeScale(m_savedTimerScale / divisor);
    m_slowMotionActive = true;
}

void TL_PlayerMovementComponent::EndSlowMotion(float) { RestoreSlowMotion(); }

void TL_PlayerMovementComponent::RestoreSlowMotion() {
    // Does nothing without an active slow motion, so the several callers need not know whether one
    // is running.
    if (!m_slowMotionActive)
        return;
    m_slowMotionActive = false;
    // The time manager may already be gone when this runs from the destructor.
    if (TimeManager::HasInstance())
        TimeManager::GetInstance()->m_timeScale = m_savedTimeFactor;
    Vision::Timer.SetSlowMotionTimeScale(m_savedTimerScale);
}

// ---- passes and catches ----

void TL_PlayerMovementComponent::OnPassBegin(VisTypedEngineObject_cl*) {
    // Throwing stays blocked until anim_pass_regular_01 ends.
    SetBool(Attributes::blockThrowing, true);
    SetMovingActionState(1);
    FireAnimation("anim_pass_regular_01");
}

void TL_PlayerMovementComponent::OnStartTurningForPass(VisVector_cl target) {
    // From here OnThink calls UpdatePassApproach every frame, until EndCatch or a reset clears
    // m_approachingPass.
    m_passTarget = target;
    m_approachingPass = true;
    SetAnimationConfigFlag(false);
}

void TL_PlayerMovementComponent::UpdatePassApproach() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // Lets the catch start only once per pass. EndCatch arms it again.
    if (m_catchPending) {
        VisBaseEntity_cl* ball = GetBall();
        const float t = BallisticTimeToPoint(ball, m_passTarget);
        const float angle = ball ? VisMath_cl::AngleBetweenVectors(
                                       GetFacing(), (ball->GetPosition() - owner->GetPosition()).GetNormalized())
                                 : 0.0f;
        // Each factor is the lead time in seconds for its catch animation. The angle limits match
        // those in StartCatch, and the two must be changed together, or the lead would belong to
        // another animation.
        const float lead = angle > 160.0f   ? m_catchBehindFactor
                           : angle > 130.0f ? m_catchBehindSideFactor
                           : angle > 70.0f  ? m_catchSideFactor
                           : angle > 35.0f  ? m_catchFrontSideFactor
                                            : m_catchFrontFactor;
        // With the ball 100 degrees to the side and a side factor of 0.5, the catch starts when
        // half a second of flight or less remains. A time of -1 meets the condition for any factor
        // of zero or more.
        if (lead >= t) {
            StartCatch();
            m_catchPending = false;
        }
    }
    MoveTowardPoint(m_passTarget);
    m_desiredDirection = GetFacing();
}

void TL_PlayerMovementComponent::MoveTowardPoint(const VisVector_cl& target) {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // Height is ignored, so only the distance on the ground counts.
    VisVector_cl offset = target - owner->GetPosition();
    offset.z = 0.0f;
    // Within 20 units the player has arrived and gets the input back. Further away input stays
    // blocked, and the last desired action decides whether he stands, jogs or runs to the point.
    if (offset.GetLength() <= kCatchReach) {
        SetBool(Attributes::blockInput, false);
        return;
    }
    SetBool(Attributes::blockInput, true);
    switch (GetDesiredMovingAction()) {
    case 0:
        OnStop();
        break;
    case 1:
        OnMoveTo(offset.GetNormalized());
        break;
    case 2:
        OnRunTo(offset.GetNormalized());
        break;
    default:
        break;
    }
}

// Picks the animation by the angle to the ball and the side it is on: 100 degrees with a positive
// cross product gives anim_catch_90_deg. Exactly 35 degrees still counts as the front, and so does
// a missing owner or ball.
void TL_PlayerMovementComponent::StartCatch() {
    const GameEntity* owner = GetOwner();
    const VisBaseEntity_cl* ball = GetBall();
    const char* name = "anim_catch_0_deg";
    if (owner && ball) {
        const VisVector_cl toBall = (ball->GetPosition() - owner->GetPosition()).GetNormalized();
        const VisVector_cl facing = GetFacing();
        const float angle = VisMath_cl::AngleBetweenVectors(facing, toBall);
        const bool positive = toBall.Cross(facing).z > 0.0f;
        if (angle > 160.0f)
            name = "anim_catch_180_deg";
        else if (angle > 130.0f)
            name = positive ? "anim_catch_135_deg" : "anim_catch_-135_deg";
        else if (angle > 70.0f)
            name = positive ? "anim_catch_90_deg" : "anim_catch_-90_deg";
        else if (angle > 35.0f)
            name = positive ? "anim_catch_45_deg" : "anim_catch_-45_deg";
    }
    FireAnimation(name);
    SetBool(Attributes::blockThrowing, true);
    SetMovingActionState(2);
}

void TL_PlayerMovementComponent::EndCatch() {
    // Reverses what the approach and StartCatch set up: input, throwing and the motion delta
    // override, and it arms m_catchPending for the next pass. ResumeMovement comes last, when all
    // of that is in place.
    SetBool(Attributes::blockInput, false);
    m_catchPending = true;
    m_approachingPass = false;
    SetBool(Attributes::blockThrowing, false);
    if (IsMotionDeltaOverridden())
        SetAnimationConfigFlag(true);
    SetMoving(kUndetermined);
    ResumeMovement();
}

void TL_PlayerMovementComponent::OnTakeBallBegin(VisTypedEngineObject_cl* ball) {
    // An object of another type becomes null here, and SetBall then drops the ball held before.
    SetBall(dynamic_cast<VisBaseEntity_cl*>(ball));
}

void TL_PlayerMovementComponent::OnSetBallFlightTimeTimePass(float seconds) { m_ballFlightTime = seconds; }

// The memory hold keeps the object readable but not alive, so a ball that has been disposed of is
// reported as null.
VisBaseEntity_cl* TL_PlayerMovementComponent::GetBall() const {
    return m_pBall && m_pBall->IsAlive() ? m_pBall : nullptr;
}

// The new hold is taken before the old one is given up. The early return for the same ball keeps
// the count of holds at one.
void TL_PlayerMovementComponent::SetBall(VisBaseEntity_cl* ball) {
    if (ball == m_pBall)
        return;
    if (ball)
        ball->AddMemoryHold();
    if (m_pBall)
        m_pBall->RemoveMemoryHold();
    m_pBall = ball;
}

// ---- reset ----

void TL_PlayerMovementComponent::OnDropBall() { ResetPlayerState(); }

// Brings the player back to a neutral state after a dropped ball or a block that lasted too long.
// The desired action is kept, so ResumeMovement at the end takes up what was last asked for.
void TL_PlayerMovementComponent::ResetPlayerState() {
    SetBool(Attributes::playerRuleViolation, true);
    for (AttributeId id : {AttributeId(Attributes::IsJumping), AttributeId(Attributes::blockMoving),
                           AttributeId(Attributes::blockThrowing), AttributeId(Attributes::IsInTheAir),
                           AttributeId(Attributes::IsThrowing), AttributeId(Attributes::IsBashThrowing),
                           AttributeId(Attributes::blockJumping), AttributeId(Attributes::allowTargeting)})
        SetBool(id, false);
    m_aiming = false;
    m_aimed = false;
    m_exhausted = false;
    m_approachingPass = false;
    m_jumpPhase = kNoThrowAsked;
    m_throwKind = kNoThrow;
    m_jumpZone = kBackCourt;
    m_catchPending = true;
    // A reset can cut off a jump throw before its ball release, which would otherwise have ended
    // the slow motion.
    RestoreSlowMotion();
    ClearTurn();
    m_blockedTime = 0.0f;
    m_jogTime = 0.0f;
    m_playerIdleTime = 0.0f;
    m_idleVariantPlaying = false;
    m_lastIdleVariant = kNoIdleVariant;
    m_aimPending = true;
    m_desiredDirection = VisVector_cl(0.0f, 0.0f, 0.0f);
    m_turnSpeed = kDefaultTurnSpeed;
    // None of the four categories that OnJump assigns. Each jump sets its own before use.
    SetJumpCategory(5);
    SetMoving(kUndetermined);
    ResumeMovement();
}

// ---- calls out ----

void TL_PlayerMovementComponent::PlayThrowSound(const char* group) const {
    const GameEntity* owner = GetOwner();
    if (!owner)
        return;
    SoundSystem* sounds = SoundSystem::GetInstance();
    // A sound of this group that is still playing is not doubled.
    if (sounds->CountPlaying(kSoundSet, group) == 0)
        sounds->PlaySound3D(owner->GetPosition(), kSoundSet, group, nullptr, false);
}

void TL_PlayerMovementComponent::CountGoalShot(int experiencePoints) const {
    // The shot is counted for any player, the experience points only for the selected one.
    TL_StatisticManager::GetInstance()->AddPlayerStatistic(kGoalShots, GetOwner(), 1.0f);
    if (IsSelectedPlayer())
        TL_ProfileManager::GetInstance()->AddExperiencePoints(experiencePoints);
    SignalRegistry::GetInstance()->Fire<void>(Signals::ScoreChange);
}

bool TL_PlayerMovementComponent::IsSelectedPlayer() const {
    const GameEntity* owner = GetOwner();
    // Without a selection logic nobody is selected yet.
    return owner && TL_SelectionLogic::HasInstance() && TL_SelectionLogic::GetInstance()->GetSelectedPlayer() == owner;
}

// ---- helpers ----

void TL_PlayerMovementComponent::FireMovementAnimation(const std::string& name) {
    // Also records the name in ActiveAnimationName.
    FireAnimation(name.c_str());
    if (GameEntity* owner = GetOwner())
        owner->SetStringAttribute(Attributes::ActiveAnimationName, name);
}

// Goes by the owner's tag, not by m_pBall, so the two can differ.
bool TL_PlayerMovementComponent::HasBall() const {
    const GameEntity* owner = GetOwner();
    return owner && owner->HasTag("HasBall");
}

// Reads as false without an owner.
bool TL_PlayerMovementComponent::GetBool(AttributeId id) const {
    const GameEntity* owner = GetOwner();
    return owner && owner->GetBoolAttribute(id);
}

void TL_PlayerMovementComponent::SetBool(AttributeId id, bool value) {
    if (GameEntity* owner = GetOwner())
        owner->SetBoolAttribute(id, value);
}

void TL_PlayerMovementComponent::SetConditionState(int state) {
    if (GameEntity* owner = GetOwner())
        owner->SetIntAttribute(Attributes::CurrentConditionState, state);
}

float TL_PlayerMovementComponent::GetFrameTime() const { return Vision::GetTimer().GetTimeDifference(); }

float TL_PlayerMovementComponent::GetDt() const { return std::max(GetFrameTime(), kMinFrameTime); }

// The name depends on ball and exhaustion at the moment of the call. When either changes, the
// animation has to be fired again to show it.
std::string TL_PlayerMovementComponent::IdleName() const {
    const bool ball = HasBall();
    if (m_exhausted)
        return ball ? "anim_idle_ball_exhausted" : "anim_idle_exhausted";
    return ball ? "anim_idle_dribble" : "anim_idle_01";
}

std::string TL_PlayerMovementComponent::JogName() const {
    const bool ball = HasBall();
    if (m_exhausted)
        return ball ? "anim_jog_ball_exhausted" : "anim_jog_exhausted_01";
    return ball ? "anim_jog_dribble" : "anim_jog_forward";
}

// Unlike idle and jog, the run has no exhausted form.
std::string TL_PlayerMovementComponent::RunName() const { return HasBall() ? "anim_runcycle_ball" : "anim_runcycle"; }

} // namespace QL
