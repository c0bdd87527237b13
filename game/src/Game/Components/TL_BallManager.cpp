/*
 * Keeps a map from ball key to holder key and answers the who-holds-what queries from it, turning
 * keys into entities through WorldManager at the moment of the call. CreateBall enters a ball as
 * free; SetBallHolder and ReleaseBall change the entry together with the holder's tag. The
 * scene-update signal drives the cleanup: it polls a timer on the game clock, and once that has
 * run past the interval, RemoveStrayBalls asks the tagged balls for their physics actor and
 * removes those with no reason to stay. The end of a game empties the map.
 */
#include "Game/Components/TL_BallManager.h"

#include "game/attributes/Attributes.h"
#include "game/core/GameManager.h"
#include "game/core/TimeManager.h"
#include "game/core/WorldManager.h"
#include "game/entities/GameEntity.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxActor.h>

namespace QL {

namespace {

const char* const kBallTag = "ball";
const char* const kActiveBallTag = "activeBall";
const char* const kHasBallTag = "hasBall";

std::string KeyOf(const GameEntity* entity) { return entity ? entity->GetObjectKey() : std::string(); }

GameEntity* FindByKey(const std::string& key) {
    return WorldManager::HasInstance() ? WorldManager::GetInstance()->FindEntity(key) : nullptr;
}

} // namespace

TL_BallManager::TL_BallManager() : m_registry(SignalRegistry::GetInstance()) {
    // Connected before the timer creates the game clock, so this handler runs before the clock's.
    m_ports.Connect(Signals::GameEnded, &TL_BallManager::OnGameEnded, this);
    m_ports.Connect(Signals::UpdateSceneBegin, &TL_BallManager::OnUpdateSceneBegin, this);
    m_registry->RegisterPorts(m_ports);
    CreateCleanupTimer();
}

// The ports go first, so no signal reaches the object while it is torn down. The lookup also
// covers a clock that is already gone.
TL_BallManager::~TL_BallManager() {
    m_registry->UnregisterPorts(m_ports);
    if (FindCleanupTimer())
        TimeManager::GetInstance()->RemoveTimer(m_cleanupTimerId);
}

void TL_BallManager::CreateCleanupTimer() {
    // Timers are created stopped.
    GameTimer* timer = TimeManager::GetInstance()->CreateTimer();
    timer->m_running = true;
    m_cleanupTimerId = timer->m_id;
}

// Null covers three cases: no timer created yet, no clock, or a clock that does not know the id.
GameTimer* TL_BallManager::FindCleanupTimer() const {
    if (m_cleanupTimerId < 0 || !TimeManager::HasInstance())
        return nullptr;
    for (const auto& timer : TimeManager::GetInstance()->m_timers)
        if (timer->m_id == m_cleanupTimerId)
            return timer.get();
    return nullptr;
}

GameEntity* TL_BallManager::CreateBall() {
    const std::string key = WorldManager::GetInstance()->MakeUniqueKey(kBallTag);
    auto* ball = dynamic_cast<GameEntity*>(
        GameManager::GetInstance()->CreateEntity(key.c_str(), nullptr, m_ballBlueprintName.c_str(),
                                                 VisVector_cl(0.0f, 0.0f, 0.0f), VisVector_cl(0.0f, 0.0f, 0.0f)));
    if (!ball)
        return nullptr;
    ball->SetBoolAttribute(Attributes::IsResetted, true);
    ball->SetLightInfluenceBitMask(0xFFFFFFFFu);
    ball->SetCastShadows(true);
    m_holders.insert({ball->GetObjectKey(), kNotHeld});
    return ball;
}

GameEntity* TL_BallManager::GetActiveBall() const {
    return WorldManager::HasInstance() ? WorldManager::GetInstance()->FindEntityByTag(kActiveBallTag) : nullptr;
}

// A holder key whose entity is gone gives null here, while IsBallHeld still answers true for that
// ball because it reads the map alone.
GameEntity* TL_BallManager::GetBallHolder(const GameEntity* ball) const {
    if (!ball)
        return nullptr;
    const auto it = m_holders.find(KeyOf(ball));
    if (it == m_holders.end() || it->second == kNotHeld)
        return nullptr;
    return FindByKey(it->second);
}

// The map is keyed by ball, so finding a holder's ball means walking it.
GameEntity* TL_BallManager::GetHeldBall(const GameEntity* holder) const {
    if (!holder)
        return nullptr;
    const std::string key = KeyOf(holder);
    for (const auto& [ballKey, holderKey] : m_holders)
        if (holderKey == key)
            return FindByKey(ballKey);
    return nullptr;
}

// Overwrites the ball's entry but tags only the new holder; a former holder keeps "hasBall" until
// ReleaseBall is called for him.
void TL_BallManager::SetBallHolder(GameEntity* holder, GameEntity* ball) {
    if (!holder || !ball)
        return;
    m_holders[KeyOf(ball)] = KeyOf(holder);
    holder->AddTag(kHasBallTag);
}

// The two halves are independent, so either argument may be null: without a ball only the tag
// goes, without a holder only the entry is freed.
void TL_BallManager::ReleaseBall(GameEntity* holder, GameEntity* ball) {
    if (ball)
        m_holders[KeyOf(ball)] = kNotHeld;
    if (holder)
        holder->RemoveTag(kHasBallTag);
}

bool TL_BallManager::IsBallHeld(const GameEntity* ball) const {
    if (!ball)
        return false;
    const auto it = m_holders.find(KeyOf(ball));
    return it != m_holders.end() && it->second != kNotHeld;
}

std::vector<GameEntity*> TL_BallManager::CollectBalls() const {
    return WorldManager::HasInstance() ? WorldManager::GetInstance()->FindEntitiesByTag(kBallTag)
                                       : std::vector<GameEntity*>();
}

void TL_BallManager::OnGameEnded(int) { m_holders.clear(); }

void TL_BallManager::OnUpdateSceneBegin() {
    if (!TimeManager::HasInstance())
        return;
    GameTimer* timer = FindCleanupTimer();
    // A lost timer is replaced and the cleanup waits a full interval again. With a timer present
    // it runs only above 2.0 s, so a reading of exactly 2.0 still waits.
    if (!timer) {
        CreateCleanupTimer();
        return;
    }
    if (timer->m_realTime <= kCleanupInterval)
        return;
    RemoveStrayBalls();
    // The cleanup may have run game code; look the timer up again.
    if (GameTimer* current = FindCleanupTimer()) {
        current->m_realTime = 0.0f;
        current->m_gameTime = 0.0f;
    }
}

void TL_BallManager::RemoveStrayBalls() {
    // CollectBalls returns its own vector, so removing entities inside the loop does not disturb
    // the iteration.
    for (GameEntity* ball : CollectBalls()) {
        GenericSignalData query;
        ball->Fire<GenericSignalData*>(Signals::GetPhysicActor, &query);
        const auto* actor = dynamic_cast<const NxActor*>(query.GetObject(Attributes::GetPhysicActorAttrib));
        // One true condition is enough to keep the ball. The null test on the actor has to stand
        // before the two calls through it, and it also means that a ball which reports no actor is
        // kept.
        const bool keep = ball->HasTag(kActiveBallTag) || ball->WasVisibleLastFrame() || !actor ||
                          actor->readBodyFlag(NX_BF_KINEMATIC) || !actor->isSleeping() || IsBallHeld(ball);
        if (keep)
            continue;
        m_holders.erase(KeyOf(ball));
        Vision::Game.RemoveEntity(ball);
    }
}

} // namespace QL
