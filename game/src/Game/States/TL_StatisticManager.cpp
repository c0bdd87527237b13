/*
 * Keeps a match's numbers in two places: a flat table of named statistics that grows during play,
 * and per-team tables rebuilt from the players at each collection. A player's flat key ends in the
 * team name, so contributions of teammates meet under one name. A game start clears the flat table
 * but not the collected ones. Collecting with emit also settles the experience reward through the
 * profile manager, which has to happen before the points are committed.
 */
#include "Game/States/TL_StatisticManager.h"

#include "Game/Components/TL_WatchComponent.h"
#include "Game/States/TL_ProfileManager.h"
#include "game/attributes/AttributeId.h"
#include "game/attributes/AttributeRecord.h"
#include "game/core/WorldManager.h"
#include "game/entities/GameEntity.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/support/StringUtils.h"

#include <cmath>
#include <vector>

namespace QL {

namespace {

const char* const kHome = "Home";
const char* const kGuest = "Guest";
const char* const kPlayerTag = "Player";
const char* const kTeamAttribute = "Team";
const char* const kSideAttribute = "Side";

// Created with 0 at game start so that they can be read before anyone scores; other names are
// missing until first set or added.
const char* const kRoundStatistics[] = {"Score Home",           "Score Guest",
                                        "Goal shots kept Home", "Goal shots kept Guest",
                                        "Goal shots made Home", "Goal shots made Guest"};

const int32_t kExperienceMilestone = 5000;
const int kMilestoneEvent = 16;
const int32_t kMilestoneCredits = 400;

std::vector<GameEntity*> FindPlayers() {
    if (!WorldManager::HasInstance())
        return {};
    return WorldManager::GetInstance()->FindEntitiesByTag(kPlayerTag);
}

// "%i" of a value truncated toward zero; values beyond the int range print as its ends, NaN as 0.
int TruncatedScore(float value) {
    if (std::isnan(value))
        return 0;
    // 2147483647.f rounds to 2147483648, the first value that does not fit, so this comparison
    // catches everything too large for the cast.
    if (value >= 2147483647.f)
        return 2147483647;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    if (value <= -2147483648.f)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

} // namespace

// Both sides get a table here, so GetSideStatistics finds them before the first collection.
TL_StatisticManager::TL_StatisticManager() : m_globalSignals(SignalRegistry::GetInstance()) {
    m_sideStatistics[kHome] = m_emptyHomeStatistics;
    m_sideStatistics[kGuest] = m_emptyGuestStatistics;
    Connect(Signals::GameStarted, &TL_StatisticManager::OnGameStarted, this);
    m_globalSignals->RegisterPorts(*this);
}

TL_StatisticManager::~TL_StatisticManager() { m_globalSignals->UnregisterPorts(*this); }

void TL_StatisticManager::OnGameStarted() {
    m_statistics.clear();
    for (const char* name : kRoundStatistics)
        m_statistics[name] = 0.f;
    m_emptyHomeStatistics.clear();
    m_emptyGuestStatistics.clear();
}

void TL_StatisticManager::CollectGameStatistics(bool resetAttributes, bool emit) {
    if (emit) {
        // The milestone check reads the game's earnings, so the signal goes out ahead of it.
        m_globalSignals->Fire<void>(Signals::ComputeCreditsGain);
        CheckExperienceMilestone();
    }
    const std::vector<GameEntity*> players = FindPlayers();

    // Clearing drops teams that no longer have players. Home and Guest are put back so that they
    // exist even when no player is found.
    m_sideStatistics.clear();
    m_sideStatistics[kHome] = m_emptyHomeStatistics;
    m_sideStatistics[kGuest] = m_emptyGuestStatistics;

    for (GameEntity* player : players) {
        if (!player)
            continue;
        // A team name not seen yet gets a new table here.
        StatisticTable& side = m_sideStatistics[GetTeamName(player)];
        std::vector<AttributeRecord> attributes;
        player->GetAttributes(attributes);
        for (const AttributeRecord& attribute : attributes) {
            // Equal attribute names of teammates add up: 2 and 3 give 5. The value is added before
            // the entity's attribute is set to 0, or the table would lose it.
            if (attribute.GetType() == kAttributeFloat) {
                side[attribute.GetName()] += attribute.GetFloat();
                if (resetAttributes)
                    player->SetFloatAttribute(attribute.GetId(), 0.f);
            } else if (attribute.GetType() == kAttributeInt) {
                side[attribute.GetName()] += static_cast<float>(attribute.GetInt());
                if (resetAttributes)
                    player->SetIntAttribute(attribute.GetId(), 0);
            }
        }
        // Rule counters go into the same table and add to an attribute of the same name. They are
        // only read: resetAttributes does not reach them.
        if (const TL_WatchComponent* watch = player->GetComponentOfType<TL_WatchComponent>()) {
            for (const auto& counter : watch->GetCounters())
                side[counter.first] += counter.second;
        }
    }
}

bool TL_StatisticManager::GetSideStatistics(int side, StatisticTable& statistics) const {
    const auto found = m_sideStatistics.find(side == 1 ? kGuest : kHome);
    if (found == m_sideStatistics.end())
        return false;
    statistics = found->second;
    return true;
}

// The lookup has to precede the assignment, since operator[] creates a missing name.
bool TL_StatisticManager::SetStatistic(const std::string& name, float value) {
    const bool existed = m_statistics.count(name) != 0;
    m_statistics[name] = value;
    return existed;
}

bool TL_StatisticManager::GetStatistic(const std::string& name, float& value) const {
    const auto found = m_statistics.find(name);
    if (found == m_statistics.end())
        return false;
    value = found->second;
    return true;
}

// emplace leaves an existing entry alone and returns its position, so a score of 2 plus 1 becomes
// 3 and the result is false.
bool TL_StatisticManager::AddStatistic(const std::string& name, float value) {
    const auto inserted = m_statistics.emplace(name, value);
    if (!inserted.second)
        inserted.first->second += value;
    return inserted.second;
}

// "Score" and a player of team "Home" give "Score Home", the form that the score text and the
// lifetime totals look up.
std::string TL_StatisticManager::PlayerKey(const std::string& name, const GameEntity* player) const {
    return name + " " + GetTeamName(player);
}

// Inverts the result of SetStatistic to match AddPlayerStatistic. False means either that the key
// existed or that there is no player.
bool TL_StatisticManager::SetPlayerStatistic(const std::string& name, const GameEntity* player, float value) {
    if (!player)
        return false;
    return !SetStatistic(PlayerKey(name, player), value);
}

bool TL_StatisticManager::AddPlayerStatistic(const std::string& name, const GameEntity* player, float value) {
    if (!player)
        return false;
    return AddStatistic(PlayerKey(name, player), value);
}

bool TL_StatisticManager::GetPlayerStatistic(const std::string& name, const GameEntity* player, float& value) const {
    if (!player)
        return false;
    return GetStatistic(PlayerKey(name, player), value);
}

int TL_StatisticManager::GetSideAttribute(const GameEntity* player) const {
    return player ? player->GetIntAttribute(AttributeId::FromName(kSideAttribute)) : 0;
}

std::string TL_StatisticManager::GetTeamName(const GameEntity* player) const {
    return player ? player->GetStringAttribute(AttributeId::FromName(kTeamAttribute)) : std::string();
}

// emplace inserts only when the score is missing, so an existing one is read unchanged; 2.9 shows
// as "2".
std::string TL_StatisticManager::GetScoreText(int side) {
    const auto score = m_statistics.emplace(side == 1 ? "Score Guest" : "Score Home", 0.f).first;
    return FormatString("%i", TruncatedScore(score->second));
}

// With 4800 stored and 250 earned, the sum 5050 passes 5000 and the reward is paid. The award
// stands last in the condition because it writes to the profile and must not run before the mark
// is reached. Its false result on a repeat keeps the credits from being paid twice.
void TL_StatisticManager::CheckExperienceMilestone() {
    TL_ProfileManager* profile = TL_ProfileManager::GetInstance();
    const int64_t stored = profile->GetExperiencePoints();
    const int64_t earned = profile->GetGameExperiencePoints();
    // Runs before the game's points are committed: the game that reaches the mark earns the reward.
    if (stored < kExperienceMilestone && stored + earned >= kExperienceMilestone &&
        profile->AwardGeneralAchievement(TL_ProfileManager::kGeneralAchievementFiveThousandXps)) {
        m_globalSignals->Fire<int>(Signals::MiniGameEvent, kMilestoneEvent);
        // The credits join the game's earnings and reach the stored balance only when credits are
        // committed.
        profile->AddCredits(kMilestoneCredits);
    }
}

} // namespace QL
