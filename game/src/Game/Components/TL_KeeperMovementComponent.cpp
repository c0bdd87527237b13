/*
 * Drives a goalkeeper by animation names and a small state kept in an attribute on the owner.
 * Orders and ball events arrive as signals, are turned into names such as a step, a save or an
 * idle, and mostly pass through PlayKeeperAnimation, which stores the state matching the name.
 * When an animation ends, the state decides whether the keeper returns to idle or plays out a
 * pending celebration or anger. The class also swaps the keeper's physics body between the default
 * one and a convex hull.
 */
#include "Game/Components/TL_KeeperMovementComponent.h"

#include "Game/Components/AnimationEventInfo.h"
#include "Game/Components/CapsuleMovementBody.h"
#include "Game/Components/TL_BallManager.h"
#include "Game/States/TL_SelectionLogic.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/core/WorldManager.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "game/support/CRand.h"
#include "game/support/MersenneTwister.h"

#include <platform/core/scene/VTerrain.h>
#include <platform/core/scene/VTerrainManager.h>
#include <platform/physics/NxController.h>
#include <platform/physics/vPhysXObject.h>

#include <algorithm>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_KeeperMovementComponent, MovementComponent, &g_tlSerializeModule)

namespace {

constexpr const char* kGameLogicTag = "GameLogic";
constexpr const char* kTeamAttribute = "Team";
constexpr const char* kOverlayLayer = "overlay";

// By the order's direction 1 to 8, counter-clockwise from right.
const char* const kStepNames[] = {"MOVERIGHT", "MOVEFORTHRIGHT", "MOVEFORWARD",  "MOVEFORTHLEFT",
                                  "MOVELEFT",  "MOVEBACKLEFT",   "MOVEBACKWARD", "MOVEBACKRIGHT"};
// Rows O (top), M, U (bottom) of five columns RR, R, M, L, LL.
const char* const kSaveNames[] = {"KEEP_RRO", "KEEP_RO", "KEEP_MO", "KEEP_LO", "KEEP_LLO",
                                  "KEEP_RRM", "KEEP_RM", "KEEP_MM", "KEEP_LM", "KEEP_LLM",
                                  "KEEP_RRU", "KEEP_RU", "KEEP_MU", "KEEP_LU", "KEEP_LLU"};
constexpr int kColumns = 5;
constexpr int kRows = 3;

} // namespace

TL_KeeperMovementComponent::TL_KeeperMovementComponent() {
    // Stop, Think, AnimationEnded, EnterGame and the limbo and physics switches reach the overridden slots through
    // the base's connections; connecting them again would run each twice.
    using Self = TL_KeeperMovementComponent;
    Listen<Self>(Signals::ActivateHullPhysics, &Self::OnActivateHullPhysics, this);
    Listen<Self>(Signals::EnableDefaultPhysic, &Self::OnEnableDefaultPhysic, this);
    Listen<Self, GoalKeeperAction>(Signals::DoGoalKeeperAction, &Self::OnDoGoalKeeperAction, this);
    Listen<Self, GoalKeeperAction>(Signals::StartKeeping, &Self::OnStartKeeping, this);
    Listen<Self, bool>(Signals::KeepedBall, &Self::OnKeepedBall, this);
    Listen<Self>(Signals::LostBall, &Self::OnLostBall, this);
    Listen<Self, VisTypedEngineObject_cl*>(Signals::PlayerAquiresBall, &Self::OnPlayerAquiresBall, this);
    Listen<Self, VisTypedEngineObject_cl*>(Signals::PassBegin, &Self::OnPassBegin, this);
    Listen<Self, std::string>(Signals::GoalScored, &Self::OnGoalScored, this);
    Listen<Self>(Signals::StartCatchBall, &Self::OnStartCatchBall, this);

    // StopAllLayerAnimations is the base's.
    Provide<void>(Signals::EnableDefaultPhysic);
    Provide<void>(Signals::DropToFloor);
    Provide<void>(Signals::DisableInput);
    Provide<void>(Signals::EnableInput);
    Provide<void>(Signals::StopAllAnimations);
    Provide<float>(Signals::SetAnimationSpeed);
    Provide<std::string>(Signals::SetAnimationState);
    Provide<void>(Signals::DisableMovementInput);
    Provide<void>(Signals::EnableMovementInput);
    Provide<void>(Signals::Stop);
    Provide<void>(Signals::TurnStop);
    Provide<GoalKeeperAction>(Signals::StartKeeping);
    Provide<bool>(Signals::KeepedBall);
    Provide<void>(Signals::LostBall);
    Provide<VisTypedEngineObject_cl*>(Signals::PlayerAquiresBall);
    Provide<void>(Signals::DisableAI);
    Provide<void>(Signals::EnableAI);
    Provide<std::string>(Signals::BlendOutAllLayerAnimations);
    Provide<VisTypedEngineObject_cl*>(Signals::PassBegin);
    Provide<void>(Signals::StartCatchBall);
}

TL_KeeperMovementComponent::~TL_KeeperMovementComponent() = default;

void TL_KeeperMovementComponent::SetupFromBlueprint(const Blueprint& /*properties*/) {}

void TL_KeeperMovementComponent::OnAttached() {
    MovementComponent::OnAttached();
    // The state lives in an attribute of the owner, so it can be stored only while there is one;
    // without an owner SetKeeperState does nothing and GetKeeperState reports idle.
    SetKeeperState(kIdle);
}

const char* TL_KeeperMovementComponent::GetComponentName() const { return "TL_KeeperMovementComponent"; }

// ---- names ----

int TL_KeeperMovementComponent::ClassifyKeeperAnimation(const std::string& name) {
    // Case-sensitive search for a part of the name, so speed and random suffixes do not matter:
    // KEEP_RO2 and KEEP_HAMPELMANN1 both count as keeping. New animation names must contain one of
    // these parts or they are treated as idle.
    if (name.find("KEEP") != std::string::npos)
        return kKeeping;
    if (name.find("ANGRY") != std::string::npos)
        return kSulking;
    if (name.find("HAPPY") != std::string::npos)
        return kCelebrating;
    if (name.find("MOVE") != std::string::npos)
        return kMoving;
    if (name.find("PassBall") != std::string::npos)
        return kPassing;
    if (name.find("anim_catch") != std::string::npos)
        return kCatching;
    return kIdle;
}

// Variants outside 0 to 2, among them the -1 used for a calm idle, add no suffix.
const char* TL_KeeperMovementComponent::SpeedSuffix(int variant) {
    switch (variant) {
    case 0:
        return "_SLOW";
    case 1:
        return "_FAST";
    case 2:
        return "_JUMP";
    default:
        return "";
    }
}

std::string TL_KeeperMovementComponent::RandomSuffix(int n) {
    if (n <= 0)
        return std::string();
    // Gives 1 to n: with n = 4 a draw of 10 becomes 10 % 4 + 1 = 3. With n = 1 the suffix is
    // always 1, though a number is still drawn. Results of 100 and more give an empty suffix.
    const unsigned int value = GetRandomGenerator().Next() % static_cast<unsigned int>(n) + 1u;
    return value < 100u ? std::to_string(value) : std::string();
}

const char* TL_KeeperMovementComponent::SaveAnimationName(int column, int row) {
    // The column is clamped like the row: unclamped, a shot just wide of one post sent the keeper to the other.
    const int clampedRow = std::clamp(row, 0, kRows - 1);
    const int clampedColumn = std::clamp(column, -2, 2);
    // Columns run from -2 to 2 and rows from 0 at the bottom to 2 at the top, while the table
    // starts with the top row, so the row is flipped. Column 1, row 2 gives 3 + 5 * 0 = 3,
    // KEEP_LO; column 0, row 0 gives 2 + 5 * 2 = 12, KEEP_MU.
    const int index = (clampedColumn + 2) + kColumns * (kRows - 1 - clampedRow);
    if (index < 0 || index >= kColumns * kRows)
        return nullptr;
    return kSaveNames[index];
}

// ---- state ----

int TL_KeeperMovementComponent::GetKeeperState() const {
    const GameEntity* owner = GetOwner();
    return owner ? owner->GetIntAttribute(Attributes::KeeperState) : kIdle;
}

void TL_KeeperMovementComponent::SetKeeperState(int state) {
    if (GameEntity* owner = GetOwner())
        owner->SetIntAttribute(Attributes::KeeperState, state);
}

// True when the selected player holds the active ball. A missing manager, ball or selected player
// counts as no.
bool TL_KeeperMovementComponent::HumanHasBall() const {
    if (!TL_BallManager::HasInstance() || !TL_SelectionLogic::HasInstance())
        return false;
    TL_BallManager* balls = TL_BallManager::GetInstance();
    GameEntity* ball = balls->GetActiveBall();
    GameEntity* human = TL_SelectionLogic::GetInstance()->GetSelectedPlayer();
    return ball && human && balls->GetBallHolder(ball) == human;
}

// ---- animations ----

void TL_KeeperMovementComponent::PlayKeeperAnimation(std::string name) {
    // A pending outcome replaces the requested name, unless the human has the ball; then the
    // requested animation plays and the outcome is lost, because the state is overwritten below.
    // While passing or catching the request is dropped, so a caller that must get through has to
    // reset the state first, as BackToIdle does.
    const bool humanHasBall = HumanHasBall();
    const int state = GetKeeperState();
    if (state == kCelebrationPending && !humanHasBall)
        name = "HAPPY" + RandomSuffix(4);
    else if (state == kAngerPending && !humanHasBall)
        name = "ANGRY" + RandomSuffix(4);
    else if (state == kPassing || state == kCatching)
        return;
    // The state is stored before the animation is fired, so code reached from the fire already
    // reads the new one.
    SetKeeperState(ClassifyKeeperAnimation(name));
    FireAnimation(name.c_str());
}

// Variant -1 plays IDLE1 and variant 0 plays IDLE_SLOW1. It goes through PlayKeeperAnimation, so
// with an outcome pending it can start a celebration or anger instead.
void TL_KeeperMovementComponent::PlayIdle(int variant) {
    PlayKeeperAnimation(std::string("IDLE") + SpeedSuffix(variant) + RandomSuffix(1));
}

void TL_KeeperMovementComponent::OnStop() {
    // The nearer the ball, the livelier the idle, from no suffix through _SLOW and _FAST to _JUMP.
    // The tests go from far to near and rely on the calm distance being the largest and the fast
    // one the smallest. Without a ball or an owner the slow idle is used.
    int variant = 0;
    GameEntity* ball = TL_BallManager::HasInstance() ? TL_BallManager::GetInstance()->GetActiveBall() : nullptr;
    GameEntity* owner = GetOwner();
    if (ball && owner) {
        const float distance = ball->GetPosition().GetDistance(owner->GetPosition());
        if (distance > kCalmDistance)
            variant = -1;
        else if (distance > kSlowDistance)
            variant = 0;
        else if (distance > kFastDistance)
            variant = 1;
        else
            variant = 2;
    }
    PlayIdle(variant);
}

void TL_KeeperMovementComponent::BackToIdle() {
    // Resetting the state first is what lets the idle through: PlayKeeperAnimation refuses it
    // while passing or catching and would replace it while an outcome is pending.
    SetKeeperState(kIdle);
    OnStop();
}

void TL_KeeperMovementComponent::OnAnimationEnded(std::string name) {
    const int state = GetKeeperState();
    switch (state) {
    case kCelebrationPending:
    case kAngerPending: {
        GameEntity* ball = TL_BallManager::HasInstance() ? TL_BallManager::GetInstance()->GetActiveBall() : nullptr;
        // Once someone holds the ball again, play has gone on and the pending outcome is dropped
        // in favour of idle. Here the end of whichever animation was running is enough, since a
        // pending state has no animation of its own yet.
        if (ball && TL_BallManager::GetInstance()->GetBallHolder(ball))
            BackToIdle();
        else
            PlayKeeperAnimation((state == kCelebrationPending ? "HAPPY" : "ANGRY") + RandomSuffix(4));
        break;
    }
    // A step ends only with its own animation: the idle it replaced ends when its fade-out is over, well before.
    case kMoving:
    case kCelebrating:
    case kKeeping:
    case kSulking:
    case kPassing:
    case kCatching:
        // Compares the kind and not the exact name, so the end of any KEEP animation finishes a
        // save, while a late end of an idle leaves it running.
        if (ClassifyKeeperAnimation(name) == state)
            BackToIdle();
        break;
    // Reached by a finished idle, among others: the next one is chosen anew from the current ball
    // distance.
    default:
        BackToIdle();
        break;
    }

    // The game logic hears of the end only if it asked for it by attribute, and after the keeper
    // has already changed state.
    GameEntity* logic =
        WorldManager::HasInstance() ? WorldManager::GetInstance()->FindEntityByTag(kGameLogicTag) : nullptr;
    if (logic && logic->GetBoolAttribute(Attributes::WantsAnimationEndedSignals)) {
        // This lives on the stack, so a receiver must not keep the pointer beyond the broadcast.
        AnimationEventInfo info(GetOwner(), std::string(), name);
        logic->Broadcast<VisTypedEngineObject_cl*>(Signals::AnimationEndData, &info);
    }
}

// The empty override keeps the base's think handling from running for a keeper.
void TL_KeeperMovementComponent::OnThink() {}

// ---- orders ----

void TL_KeeperMovementComponent::OnDoGoalKeeperAction(GoalKeeperAction action) {
    const int state = GetKeeperState();
    // A running save cannot be interrupted by a new order. Saves and blocks are handled next,
    // ahead of the idle test, so they can cut into a step.
    if (state == kKeeping)
        return;
    if (action.kind == kKindSave || action.kind == kKindBlock) {
        OnStartKeeping(action);
        return;
    }
    // An idle order is accepted during a step too, and it ends the step by setting the state back
    // to idle.
    if (action.direction == 0 || action.variant == -1) {
        PlayIdle(action.variant);
        return;
    }
    // A step starts only from idle, so repeated orders do not restart the one in progress.
    if (state != kIdle)
        return;
    if (action.direction < 1 || action.direction > 8)
        return;
    // Direction 3 with variant 1 plays MOVEFORWARD_FAST. The range test above keeps the table
    // index within 0 to 7.
    PlayKeeperAnimation(std::string(kStepNames[action.direction - 1]) + SpeedSuffix(action.variant));
}

void TL_KeeperMovementComponent::OnStartKeeping(GoalKeeperAction action) {
    // Also reached directly by the StartKeeping signal, where the test for a running save does not
    // apply. Kinds other than block and save are ignored. A save at column -2, row 2 plays
    // KEEP_RRO1 or KEEP_RRO2.
    if (action.kind == kKindBlock) {
        PlayKeeperAnimation("KEEP_HAMPELMANN" + RandomSuffix(3));
    } else if (action.kind == kKindSave) {
        if (const char* save = SaveAnimationName(action.zone.column, action.zone.row))
            PlayKeeperAnimation(save + RandomSuffix(2));
    }
}

// ---- outcomes ----

bool TL_KeeperMovementComponent::OutcomeDrawn() const {
    const GameEntity* owner = GetOwner();
    if (!owner || owner->HasAttribute(Attributes::IsPassKeeper))
        return false;
    // The remainder is compared with the chance as a percentage, and each call draws anew, so two
    // events in a row are decided independently.
    return CRand::Next() % 100 < kOutcomeChance;
}

void TL_KeeperMovementComponent::OnKeepedBall(bool /*kept*/) {
    // Only marks the outcome. When it replaces the keeping state, the end of the save animation
    // lands in the pending branch of OnAnimationEnded, and the celebration starts there.
    if (OutcomeDrawn())
        SetKeeperState(kCelebrationPending);
}

void TL_KeeperMovementComponent::OnLostBall() {
    if (OutcomeDrawn())
        SetKeeperState(kAngerPending);
}

void TL_KeeperMovementComponent::OnGoalScored(std::string team) {
    if (!OutcomeDrawn())
        return;
    // The owner needs no test here, because OutcomeDrawn returns true only when there is one.
    const std::string own = GetOwner()->GetStringAttribute(AttributeId(kAttributeString, kTeamAttribute));
    SetKeeperState(team == own ? kCelebrationPending : kAngerPending);
}

// ---- ball flow ----

void TL_KeeperMovementComponent::OnPassBegin(VisTypedEngineObject_cl* /*receiver*/) { FireAnimation("PassBall"); }

// Fired directly, as for a pass, so the stored keeper state and a pending outcome stay untouched.
void TL_KeeperMovementComponent::OnStartCatchBall() { FireAnimation("anim_catch"); }

void TL_KeeperMovementComponent::OnPlayerAquiresBall(VisTypedEngineObject_cl* /*player*/) {
    // The overlay layer is blended out before the idle starts, and the AI is enabled last, once
    // the idle has been requested.
    Fire<std::string>(Signals::BlendOutAllLayerAnimations, kOverlayLayer);
    PlayIdle(0);
    Fire<void>(Signals::EnableAI);
}

// ---- body ----

void TL_KeeperMovementComponent::CreateMovementBody() {
    // An existing body is kept, whichever kind it is, so switching kinds needs a release or a
    // replacement first.
    if (GetMovementBody())
        return;
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // The QL qualifier is needed: inside the class the plain name finds this member function,
    // which hides the free one.
    VSmartPtr<CapsuleMovementBody> body = QL::CreateMovementBody(owner);
    SetMovementBody(body);
    body->CreatePhysics();
}

void TL_KeeperMovementComponent::ReleaseMovementBody() { MovementComponent::RemoveMovementBody(); }

void TL_KeeperMovementComponent::OnActivateHullPhysics() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // Unlike CreateMovementBody this does not stop at an existing body but sets a new one in its
    // place, with a convex hull as its shape.
    VSmartPtr<CapsuleMovementBody> body = QL::CreateMovementBody(owner);
    SetMovementBody(body);
    body->CreateConvexHull();
}

void TL_KeeperMovementComponent::OnEnableDefaultPhysic() {
    // Without the release, CreateMovementBody would return early and a hull body would stay in
    // use.
    ReleaseMovementBody();
    CreateMovementBody();
    GameEntity* owner = GetOwner();
    // Looked up after the new body is created. The settings below apply only if the owner's
    // physics object is of this type, and the controller is tested separately because it may be
    // absent.
    vPhysXObject* object = owner ? dynamic_cast<vPhysXObject*>(owner->GetPhysicsObject()) : nullptr;
    if (!object)
        return;
    object->SetControllerGravityEnabled(true);
    if (NxController* controller = object->GetController())
        controller->setCollision(true);
    // Starts the keeper with a downward velocity of 8 along z, followed by a move of zero length.
    object->SetControllerGravityVelocity(VisVector_cl(0.0f, 0.0f, -8.0f));
    object->MoveController(VisVector_cl(0.0f, 0.0f, 0.0f));
}

void TL_KeeperMovementComponent::OnEnterGame() {
    // The first terrain's sectors are requested before the body is created, and the body is in
    // place before the base's own handler runs. A level without terrain skips the first step.
    VTerrainManager& terrains = VTerrainManager::GlobalManager();
    if (terrains.GetResourceCount() > 0) {
        if (VTerrain* terrain = terrains.GetResourceByIndex(0))
            terrain->EnsureSectorRangeLoaded(0, 0, -1, -1);
    }
    OnEnableDefaultPhysic();
    MovementComponent::OnEnterGame();
}

} // namespace QL
