#pragma once

namespace QL {

class GameEntity;

// The game-layer operations that the framework's round handling calls: the statistics, the profile's earnings and
// the selection. The framework includes no game header; the game implements this and the application installs it
// before GameInit. While none is installed, the framework skips these calls.
class IGameLayerServices {
public:
    virtual ~IGameLayerServices() = default;

    // TL_StatisticManager::CollectGameStatistics.
    virtual void CollectGameStatistics(bool resetAttributes, bool emit) = 0;
    // TL_ProfileManager::CommitExperiencePoints and CommitCredits.
    virtual void CommitExperiencePoints() = 0;
    virtual void CommitCredits() = 0;
    // TL_SelectionLogic::Reset and GetSelectedPlayer (none when no field player is under human control).
    virtual void SelectionReset() = 0;
    virtual GameEntity* GetSelectedPlayer() = 0;

    // The installed services, none at first. Not owned: the installer keeps the object alive while installed and
    // installs none before destroying it.
    static void Install(IGameLayerServices* services);
    static IGameLayerServices* Get();
};

} // namespace QL
