#pragma once

#include "game/signals/SignalPortTable.h"
#include "game/support/SingletonGuard.h"

#include <map>
#include <memory>
#include <string>

namespace QL {

class GameEntity;
class SignalRegistry;

// The numbers of the running match: named statistics that players and rules add to during the game, and the
// per-side tables built from the players' attributes and rule counters when a game's statistics are collected.
class TL_StatisticManager : public SignalPortTable, public Singleton<TL_StatisticManager> {
    friend class Singleton<TL_StatisticManager>;

public:
    // Statistic name -> value.
    using StatisticTable = std::map<std::string, float>;
    // Side name ("Home", "Guest" or any other team text) -> its table.
    using SideTable = std::map<std::string, StatisticTable>;

    // Clears the statistics and creates the score and goal-shot statistics of both teams with 0. The side
    // tables of the last collection stay readable.
    void OnGameStarted();
    // With `emit`: ComputeCreditsGain, then the experience milestone. Then rebuilds the side tables from every
    // "Player" entity: its int and float attributes (each set to 0 on the entity with `resetAttributes`) and
    // its rule counters.
    void CollectGameStatistics(bool resetAttributes, bool emit);
    // Side 1 is "Guest", any other number "Home". Copies the side's table; true when the side exists.
    bool GetSideStatistics(int side, StatisticTable& statistics) const;
    // Every side of the last collection, other teams included.
    const SideTable& GetSides() const { return m_sideStatistics; }

    // True when the name existed before.
    bool SetStatistic(const std::string& name, float value);
    // False, and the output unchanged, for a missing name; nothing is created.
    bool GetStatistic(const std::string& name, float& value) const;
    // Creates the name with the value or adds the value; true when the name was new.
    bool AddStatistic(const std::string& name, float value);
    // The key is name + " " + the player's team name; true when the key was new.
    bool SetPlayerStatistic(const std::string& name, const GameEntity* player, float value);
    bool AddPlayerStatistic(const std::string& name, const GameEntity* player, float value);
    bool GetPlayerStatistic(const std::string& name, const GameEntity* player, float& value) const;
    // The player's int attribute "Side"; 0 without a player.
    int GetSideAttribute(const GameEntity* player) const;
    // The player's string attribute "Team"; empty without a player.
    std::string GetTeamName(const GameEntity* player) const;
    // The score of "Score Guest" for side 1, else of "Score Home", as "%i" of the value truncated toward
    // zero; a missing score is created with 0.
    std::string GetScoreText(int side);

    // Awards the five-thousand-experience-points achievement to the game that reaches the mark: then fires
    // MiniGameEvent 16 and adds 400 credits to the game's earnings.
    void CheckExperienceMilestone();

private:
    TL_StatisticManager();
    ~TL_StatisticManager();

    std::string PlayerKey(const std::string& name, const GameEntity* player) const;

    StatisticTable m_statistics;
    SideTable m_sideStatistics;
    StatisticTable m_emptyHomeStatistics;
    StatisticTable m_emptyGuestStatistics;
    std::shared_ptr<SignalRegistry> m_globalSignals;
};

} // namespace QL
