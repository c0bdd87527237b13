/*
 * Judges each throw of the ball as a goal, a save or a miss and sends out the result.
 * ThrowBallToPoint sets the state to in flight and holds the selected player as shooter; a keeper
 * touched during the flight is held as well. On each Think, OnThink runs CheckFlight or, once a
 * ball touched by a keeper has gone out or stopped, CheckAfterKeeper, and these pass the verdict
 * to OnGoal or OnNoGoal. All steps share m_state: a value that OnThink does not test ends the
 * watch until the next throw. The collision handlers add the sounds.
 */
#include "Game/Components/TL_BallWatchComponent.h"

#include "Game/States/TL_ProfileManager.h"
#include "Game/States/TL_SelectionLogic.h"
#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/core/WorldManager.h"
#include "game/entities/GameEntity.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "media/sound/SoundSystem.h"

#include <platform/base/VArchive.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/scene/VisEntityKeepAlive_cl.h>
#include <platform/physics/NxActor.h>

#include <cmath>
#include <vector>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_BallWatchComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

constexpr char kSerializeVersion = 1;
// The middle of the goal at height 0, 15 cm behind kGoalLine. One point serves both goals because
// positions are mirrored to positive x before they are measured against it.
const VisVector_cl kGoalReferencePoint(2010.0f, 0.0f, 0.0f);

const char* const kBallSet = "SOUND_SET_BALL";
const char* const kAudienceSet = "SOUND_SET_AUDIENCE";

AttributeId TeamAttribute() { return AttributeId(kAttributeString, "Team"); }

// Asked before playing, so that a quick series of touches does not stack the same sound on itself.
bool NonePlaying(const char* set, const char* group) {
    return SoundSystem::GetInstance()->CountPlaying(set, group) == 0;
}

void Play2D(const char* set, const char* group) { SoundSystem::GetInstance()->PlaySound(set, group, nullptr, false); }

void Play3D(const VisVector_cl& position, const char* set, const char* group) {
    SoundSystem::GetInstance()->PlaySound3D(position, set, group, nullptr, false);
}

// The memory hold keeps a removed entity readable, so a non-null slot does not mean the entity is
// still in the game. IsAlive makes that difference and gives callers null for a removed one.
GameEntity* Alive(VisBaseEntity_cl* entity) {
    return entity && entity->IsAlive() ? static_cast<GameEntity*>(entity) : nullptr;
}

// Keeps exactly one hold per filled slot: the same entity again returns early, a new one is held
// before the old one is let go, and null just empties the slot.
void Hold(VisBaseEntity_cl*& slot, VisBaseEntity_cl* entity) {
    if (slot == entity)
        return;
    if (entity)
        entity->AddMemoryHold();
    if (slot)
        slot->RemoveMemoryHold();
    slot = entity;
}

float Length(const VisVector_cl& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

} // namespace

// The collision signals are both provided and listened to here. The payload type has to agree
// wherever a signal is provided, heard or fired; BallNet_Collision, for instance, is a float in
// all three places.
TL_BallWatchComponent::TL_BallWatchComponent() {
    Provide<std::string>(Signals::PlayerStatUpdated);
    Provide<int>(Signals::GoalCountChanged);
    Provide<VisTypedEngineObject_cl*>(Signals::BallKeeper_Collision);
    Provide<VisTypedEngineObject_cl*>(Signals::BallPlayer_Collision);
    Provide<float>(Signals::BallGoal_Collision);
    Provide<float>(Signals::BallFloor_Collision);
    Provide<float>(Signals::BallNet_Collision);
    Provide<float>(Signals::BallWall_Collision);
    Provide<bool>(Signals::KeepedBall);
    Provide<void>(Signals::LostBall);
    Provide<std::string>(Signals::GoalScored);
    Provide<GenericSignalData*>(Signals::GetPhysicActor);

    using Self = TL_BallWatchComponent;
    Listen<Self>(Signals::EnterGame, &Self::HandleEnterGame, this);
    Listen<Self>(Signals::LeaveGame, &Self::HandleLeaveGame, this);
    Listen<Self, int>(Signals::ToggleDebugDisplay, &Self::OnToggleDebugDisplay, this);
    Listen<Self>(Signals::Think, &Self::OnThink, this);
    Listen<Self, VisVector_cl>(Signals::ThrowBallToPoint, &Self::OnThrowBallToPoint, this);
    Listen<Self, VisTypedEngineObject_cl*>(Signals::BallKeeper_Collision, &Self::OnBallKeeperCollision, this);
    Listen<Self, VisTypedEngineObject_cl*>(Signals::BallPlayer_Collision, &Self::OnBallPlayerCollision, this);
    Listen<Self, float>(Signals::BallGoal_Collision, &Self::OnBallGoalCollision, this);
    Listen<Self, float>(Signals::BallFloor_Collision, &Self::OnBallFloorCollision, this);
    Listen<Self, float>(Signals::BallNet_Collision, &Self::OnBallNetCollision, this);
    Listen<Self, float>(Signals::BallWall_Collision, &Self::OnBallWallCollision, this);
    Listen<Self, int>(Signals::RelocateBall, &Self::OnRelocateBall, this);
    Listen<Self, std::string>(Signals::RuleViolation, &Self::OnRuleViolation, this);
    Listen<Self>(Signals::GameTimeEnded, &Self::OnGameTimeEnded, this);
}

// Gives back the two memory holds, which would otherwise outlive the ball.
TL_BallWatchComponent::~TL_BallWatchComponent() {
    SetShooter(nullptr);
    SetKeeper(nullptr);
}

void TL_BallWatchComponent::Serialize(VArchive& ar) {
    IVObjectComponent::Serialize(ar);
    if (ar.IsLoading()) {
        char version = 0;
        // Read although its value is not used, so that the archive stands behind the byte for
        // whatever is loaded next.
        ar >> version;
    } else {
        ar << kSerializeVersion;
    }
}

void TL_BallWatchComponent::SetupFromBlueprint(const Blueprint&) {}

void TL_BallWatchComponent::OnAttached() {}

void TL_BallWatchComponent::OnDetached() {}

const char* TL_BallWatchComponent::GetComponentName() const { return "TL_BallWatchComponent"; }

void TL_BallWatchComponent::OnEnterGame() {}

void TL_BallWatchComponent::OnLeaveGame() {}

GameEntity* TL_BallWatchComponent::GetShooter() const { return Alive(m_shooter); }

GameEntity* TL_BallWatchComponent::GetKeeper() const { return Alive(m_keeper); }

void TL_BallWatchComponent::SetShooter(GameEntity* shooter) { Hold(m_shooter, shooter); }

void TL_BallWatchComponent::SetKeeper(GameEntity* keeper) { Hold(m_keeper, keeper); }

void TL_BallWatchComponent::HandleEnterGame() { OnEnterGame(); }

void TL_BallWatchComponent::HandleLeaveGame() { OnLeaveGame(); }

void TL_BallWatchComponent::OnToggleDebugDisplay(int) {}

// True from a check means the verdict is complete: the state goes back to idle and the entity tied
// to that phase is let go. False means that nothing is decided yet or that the check has already
// left the next state in m_state. A goal from flight is thus kGoal only while OnGoal runs, whereas
// a miss stays at kOut and is not judged again.
void TL_BallWatchComponent::OnThink() {
    if (m_gameTimeEnded)
        return;
    if (m_state == kInFlight) {
        if (CheckFlight()) {
            m_state = kIdle;
            SetShooter(nullptr);
        }
    } else if (m_state == kAfterKeeper) {
        if (CheckAfterKeeper()) {
            m_state = kIdle;
            SetKeeper(nullptr);
        }
    }
}

void TL_BallWatchComponent::OnThrowBallToPoint(VisVector_cl) {
    m_state = kInFlight;
    SetShooter(TL_SelectionLogic::GetInstance()->GetSelectedPlayer());
    // A keeper touched during an earlier throw must not be credited with saving this one.
    SetKeeper(nullptr);
}

// The goal is a box tested with absolute x and y, so one test covers both ends. A ball at (-2030,
// 80, 120) has x 2030 between 1995 and 2100, y 80 below 153 and z 120 not above 205: a goal with
// side -1. A ball over the bar at (2050, 100, 250) is neither in nor wide, so the watch goes on
// until it gets wide or slow.
bool TL_BallWatchComponent::CheckFlight() {
    const VisVector_cl position = GetBallPosition();
    const float x = std::fabs(position.x);
    const float y = std::fabs(position.y);
    const int side = position.x > 0.0f ? 1 : -1;
    if (x > kGoalLine) {
        if (x < kGoalBack && y < kGoalHalfWidth && position.z <= kGoalHeight) {
            m_state = kGoal;
            OnGoal(side);
            return true;
        }
        if (y > kWideOfGoal) {
            // Set before the call, because OnNoGoal reads the state to tell a first verdict from a
            // second and may replace it with kAfterKeeper.
            m_state = kOut;
            OnNoGoal();
            return false;
        }
    }
    if (y > kSideLine) {
        m_state = kOut;
        OnNoGoal();
        return false;
    }
    // Without a physics actor the speed is 0, so the throw ends here as stopped.
    if (GetBallSpeed() < kStopSpeed) {
        m_state = kStopped;
        OnNoGoal();
    }
    return false;
}

// Runs after a keeper's touch, when the ball may still roll in. Being wide or beside the court no
// longer decides anything; only a goal, a clear move away from the goal or a low speed does.
bool TL_BallWatchComponent::CheckAfterKeeper() {
    const VisVector_cl position = GetBallPosition();
    const float x = std::fabs(position.x);
    const float y = std::fabs(position.y);
    const int side = position.x > 0.0f ? 1 : -1;
    if (x > kGoalLine) {
        if (x < kGoalBack && y < kGoalHalfWidth && position.z < kGoalHeight) {
            m_state = kGoal;
            OnGoal(side);
            return false;
        }
    } else if (GetDistanceToGoal() > kFarFromGoal && GetAngleToGoal() > kHeadingAngle) {
        // Saved, as the ball is over 250 cm away and leaving. At (-1700, 0, 0) with velocity (500,
        // 0, 0) the mirrored values are x 1700 and velocity -500, which gives a distance of 310
        // and an angle of 180 degrees.
        OnNoGoal();
        return true;
    }
    if (GetBallSpeed() < kStopSpeed) {
        OnNoGoal();
        return true;
    }
    return false;
}

// With a living keeper this takes two passes. The first, from CheckFlight, only switches to
// kAfterKeeper and sends nothing; the second, from CheckAfterKeeper, announces the save. Without a
// keeper the miss is announced at once.
void TL_BallWatchComponent::OnNoGoal() {
    if (GameEntity* keeper = GetKeeper()) {
        if (m_state != kAfterKeeper) {
            m_state = kAfterKeeper;
            return;
        }
        PlayNoGoalSound();
        {
            // A listener may remove the keeper during the broadcast; the keep-alive holds the
            // object until the call has returned.
            VisEntityKeepAlive_cl hold(keeper);
            keeper->Broadcast<bool>(Signals::KeepedBall, true);
        }
        SetKeeper(nullptr);
        SignalRegistry::GetInstance()->Fire<int>(Signals::MiniGameEvent, 4);
        return;
    }

    PlayNoGoalSound();
    // Without a shooter nobody is told the throw missed or whose keepers held it.
    if (GameEntity* shooter = GetShooter()) {
        {
            VisEntityKeepAlive_cl hold(shooter);
            shooter->Fire<void>(Signals::ThrowOffTarget);
        }
        // Fetched again because a listener of ThrowOffTarget may have removed the shooter.
        if ((shooter = GetShooter()) != nullptr) {
            const std::string team = shooter->GetStringAttribute(TeamAttribute());
            const std::vector<GameEntity*> keepers = WorldManager::GetInstance()->FindEntitiesByTag("Keeper");
            for (GameEntity* keeper : keepers) {
                VisEntityKeepAlive_cl hold(keeper);
                // Only keepers of a team other than the shooter's are told, and each is tested for
                // life because an earlier broadcast may have removed it.
                if (keeper->IsAlive() && keeper->GetStringAttribute(TeamAttribute()) != team)
                    keeper->Broadcast<bool>(Signals::KeepedBall, false);
            }
        }
    }
    SetShooter(nullptr);
    SignalRegistry::GetInstance()->Fire<int>(Signals::MiniGameEvent, 4);
}

void TL_BallWatchComponent::OnGoal(int side) {
    if (NonePlaying(kAudienceSet, "AUDIENCE_GOAL"))
        Play2D(kAudienceSet, "AUDIENCE_GOAL");
    Play2D("SOUND_SET_REFEREE", "REFEREE_GOAL_WHISTLE");

    WorldManager* world = WorldManager::GetInstance();
    std::vector<GameEntity*> losers;
    // With a "GameLogic" entity in the world, all keepers hear of the goal. Otherwise only one
    // does, and its tag carries the opposite sign of the side: a goal at negative x goes to
    // "KEEPER1".
    if (world->FindEntityByTag("GameLogic")) {
        losers = world->FindEntitiesByTag("Keeper");
    } else if (GameEntity* keeper = world->FindEntityByTag(side == -1 ? "KEEPER1" : "KEEPER-1")) {
        losers.push_back(keeper);
    }
    for (GameEntity* keeper : losers) {
        VisEntityKeepAlive_cl hold(keeper);
        if (keeper->IsAlive())
            keeper->Fire<void>(Signals::LostBall);
    }

    // Without a shooter there is no team to credit.
    if (GameEntity* shooter = GetShooter()) {
        VisEntityKeepAlive_cl hold(shooter);
        // Copied before the broadcast, so GoalScored can still name the team if a listener removes
        // the shooter. Any team name that contains "Home" earns the bonus.
        const std::string team = shooter->GetStringAttribute(TeamAttribute());
        if (team.find("Home") != std::string::npos)
            TL_ProfileManager::GetInstance()->AddExperiencePoints(kHomeBonus);
        if (shooter->IsAlive())
            shooter->Broadcast<int>(Signals::GoalCountChanged, 1);
        SignalRegistry::GetInstance()->Fire<std::string>(Signals::GoalScored, team);
    }
    SignalRegistry::GetInstance()->Fire<int>(Signals::MiniGameEvent, 3);
}

void TL_BallWatchComponent::PlayNoGoalSound() {
    if (NonePlaying(kAudienceSet, "AUDIENCE_NOGOAL"))
        Play2D(kAudienceSet, "AUDIENCE_NOGOAL");
}

// Only a touch in flight counts; later ones neither change the keeper nor make a sound. An object
// that is not a game entity clears the slot.
void TL_BallWatchComponent::OnBallKeeperCollision(VisTypedEngineObject_cl* keeper) {
    if (m_state != kInFlight)
        return;
    GameEntity* entity = IsGameEntity(keeper) ? static_cast<GameEntity*>(keeper) : nullptr;
    SetKeeper(entity);
    if (entity && NonePlaying("SOUND_SET_KEEPER", "KEEPER_BALL"))
        Play3D(entity->GetPosition(), "SOUND_SET_KEEPER", "KEEPER_BALL");
}

void TL_BallWatchComponent::OnBallPlayerCollision(VisTypedEngineObject_cl*) {
    if (NonePlaying("SOUND_SET_PLAYER", "PLAYER_BALL"))
        Play3D(GetBallPosition(), "SOUND_SET_PLAYER", "PLAYER_BALL");
}

// Has no check for a sound already playing, so each hit above the threshold is heard.
void TL_BallWatchComponent::OnBallGoalCollision(float force) {
    if (force > kGoalFrameForce)
        Play3D(GetBallPosition(), kBallSet, "BALL_GOALFRAME");
}

void TL_BallWatchComponent::OnBallFloorCollision(float) {
    if (NonePlaying(kBallSet, "BALL_DRIBBLING"))
        Play3D(GetBallPosition(), kBallSet, "BALL_DRIBBLING");
}

void TL_BallWatchComponent::OnBallNetCollision(float speed) {
    // The speed arrives in cm/s, so the threshold of 1000 is 10 m/s.
    if (speed > kNetSpeed)
        Play3D(GetBallPosition(), kBallSet, "BALL_NET");
}

void TL_BallWatchComponent::OnBallWallCollision(float) {
    if (NonePlaying(kBallSet, "BALL_WALL"))
        Play3D(GetBallPosition(), kBallSet, "BALL_WALL");
}

// Ends the watch without a verdict. The held shooter and keeper stay until the next throw replaces
// them.
void TL_BallWatchComponent::OnRelocateBall(int) { m_state = kIdle; }

void TL_BallWatchComponent::OnRuleViolation(std::string) {
    // OnThink tests for neither this state nor kOut, so the throw ends without OnGoal or OnNoGoal
    // being called.
    m_state = kRuleViolation;
    PlayNoGoalSound();
}

// Nothing in this class resets the flag, so no throw is judged from here on, while touches still
// make their sounds.
void TL_BallWatchComponent::OnGameTimeEnded() { m_gameTimeEnded = true; }

VisVector_cl TL_BallWatchComponent::GetBallPosition() const {
    const GameEntity* owner = GetOwner();
    return owner ? owner->GetPosition() : VisVector_cl(0.0f, 0.0f, 0.0f);
}

// Asks the ball for its actor by signal. The query lives on the stack and is read right after
// Fire, so a listener has to answer during the call; the slot starts as null, and the type is
// checked before the cast.
VisVector_cl TL_BallWatchComponent::GetBallVelocity() const {
    GameEntity* owner = GetOwner();
    if (!owner)
        return VisVector_cl(0.0f, 0.0f, 0.0f);
    GenericSignalData query;
    query.SetObject(Attributes::GetPhysicActorAttrib, nullptr);
    owner->Fire<GenericSignalData*>(Signals::GetPhysicActor, &query);
    VisTypedEngineObject_cl* answer = query.GetObject(Attributes::GetPhysicActorAttrib);
    if (!answer || !answer->IsOfType(NxActor::GetClassTypeId()))
        return VisVector_cl(0.0f, 0.0f, 0.0f);
    return static_cast<NxActor*>(answer)->getLinearVelocity();
}

// Dividing by 100 turns cm/s into the m/s that kStopSpeed is given in: 400 cm/s becomes 4.
float TL_BallWatchComponent::GetBallSpeed() const { return Length(GetBallVelocity()) / 100.0f; }

// Folds the court onto its positive half, so that -1800 and 1800 are equally far from the
// reference point.
VisVector_cl TL_BallWatchComponent::GetMirroredPosition() const {
    VisVector_cl position = GetBallPosition();
    position.x = std::fabs(position.x);
    return position;
}

float TL_BallWatchComponent::GetDistanceToGoal() const { return Length(kGoalReferencePoint - GetMirroredPosition()); }

float TL_BallWatchComponent::GetAngleToGoal() const {
    // The velocity is mirrored with the position, so the angle means "moving away from the goal" at both ends.
    VisVector_cl velocity = GetBallVelocity();
    if (GetBallPosition().x < 0.0f)
        velocity.x = -velocity.x;
    return VisMath_cl::AngleBetweenVectors(kGoalReferencePoint - GetMirroredPosition(), velocity);
}

} // namespace QL
