/*
 * Builds the two indexes over the same volume and stamps the instance with a fresh serial, by
 * which handles can tell a later grid from this one.
 */
#include "Game/AI/Proximity/NeighbourGrid.h"

#include "Game/AI/Proximity/AgentGridIndex.h"
#include "Game/AI/Proximity/ObstacleGridIndex.h"

namespace QL {

namespace {

const SteerVector kGridCentre(0.0f, 0.0f, 0.0f);
const SteerVector kGridSize(13000.0f, 1600.0f, 13000.0f);
// Bins are 13000 / 200 = 65 wide on x and z, but 1600 / 200 = 8 high.
constexpr float kGridDivisions = 200.0f;

unsigned int g_lastGridSerial = 0;

} // namespace

NeighbourGrid::NeighbourGrid()
    : m_pAgentIndex(new AgentGridIndex(kGridCentre, kGridSize, kGridDivisions, kGridDivisions, kGridDivisions)),
      m_pObstacleIndex(new ObstacleGridIndex(kGridCentre, kGridSize, kGridDivisions, kGridDivisions, kGridDivisions)),
      m_uiSerial(++g_lastGridSerial) {}

NeighbourGrid::~NeighbourGrid() {
    m_pAgentIndex->GetGrid().Clear();
    m_pObstacleIndex->GetGrid().Clear();
    delete m_pAgentIndex;
    delete m_pObstacleIndex;
}

} // namespace QL
