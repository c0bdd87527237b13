#pragma once

#include "game/support/SingletonGuard.h"

namespace QL {

class AgentGridIndex;
class ObstacleGridIndex;

// The proximity grid: one index for the steering agents and one for the obstacle shapes, both spanning
// -6500..6500 on x and z and -800..800 on the steering up axis in 200 x 200 x 200 bins.
class NeighbourGrid : public Singleton<NeighbourGrid> {
    friend class Singleton<NeighbourGrid>;

public:
    NeighbourGrid(const NeighbourGrid&) = delete;
    NeighbourGrid& operator=(const NeighbourGrid&) = delete;

    AgentGridIndex* GetAgentIndex() const { return m_pAgentIndex; }
    ObstacleGridIndex* GetObstacleIndex() const { return m_pObstacleIndex; }
    // Distinguishes this instance from every other one the process created.
    unsigned int GetSerial() const { return m_uiSerial; }

private:
    NeighbourGrid();
    // Unlinks every remaining entry first, so members that outlive the grid are in no list.
    ~NeighbourGrid();

    AgentGridIndex* m_pAgentIndex;
    ObstacleGridIndex* m_pObstacleIndex;
    unsigned int m_uiSerial;
};

} // namespace QL
