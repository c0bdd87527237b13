#pragma once

#include "game/signals/SignalPortTable.h"
#include "game/support/SingletonGuard.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace QL {

class GameEntity;
class GameTimer;
class SignalRegistry;

// Which balls exist, which is the match ball (tag "activeBall") and who holds which: the holder map (ball key to
// holder key, or "notHolded") mirrored by the tag "hasBall" on the holder. Entities are looked up by key every
// time, so a removed one reads as none. Every 2 s of real time on the game clock, balls that lie still out of view
// and are neither held, kinematic nor the match ball are removed.
class TL_BallManager : public Singleton<TL_BallManager> {
    friend class Singleton<TL_BallManager>;

    TL_BallManager();

public:
    static constexpr float kCleanupInterval = 2.0f;
    static constexpr const char* kNotHeld = "notHolded";

    virtual ~TL_BallManager();
    TL_BallManager(const TL_BallManager&) = delete;
    TL_BallManager& operator=(const TL_BallManager&) = delete;

    // A ball of the blueprint at the origin, in the game, with IsResetted, lit by every light and casting shadows,
    // entered as not held. It is neither tagged "activeBall" nor placed.
    GameEntity* CreateBall();
    GameEntity* GetActiveBall() const;
    GameEntity* GetBallHolder(const GameEntity* ball) const;
    // The first ball in key order that the entity holds.
    GameEntity* GetHeldBall(const GameEntity* holder) const;
    void SetBallHolder(GameEntity* holder, GameEntity* ball);
    void ReleaseBall(GameEntity* holder, GameEntity* ball);
    // False for a ball without an entry.
    bool IsBallHeld(const GameEntity* ball) const;
    std::vector<GameEntity*> CollectBalls() const;

    // Set by the game set-up from its set-up blueprint; "noBluePrint" until then.
    void SetBallBlueprintName(const std::string& name) { m_ballBlueprintName = name; }
    const std::string& GetBallBlueprintName() const { return m_ballBlueprintName; }
    const std::map<std::string, std::string>& GetHolderMap() const { return m_holders; }
    int GetCleanupTimerId() const { return m_cleanupTimerId; }

    void OnGameEnded(int result);
    void OnUpdateSceneBegin();

private:
    GameTimer* FindCleanupTimer() const;
    void CreateCleanupTimer();
    void RemoveStrayBalls();

    SignalPortTable m_ports;
    std::shared_ptr<SignalRegistry> m_registry;
    std::string m_ballBlueprintName = "noBluePrint";
    std::map<std::string, std::string> m_holders;
    // The game clock's timer id (the clock may be recreated): -1 for none.
    int m_cleanupTimerId = -1;
};

} // namespace QL
