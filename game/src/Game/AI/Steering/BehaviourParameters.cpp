#include "Game/AI/Steering/BehaviourParameters.h"

namespace QL {

void PathRecord::Reset() {
    PolylinePath* pathway = m_pPathway;
    const void* source = m_pPointSource;
    *this = PathRecord();
    m_pPathway = pathway;
    m_pPointSource = source;
}

void BehaviourParameters::ClearLastForces() {
    m_path.m_lastForce = kSteerZero;
    m_target.m_lastForce = kSteerZero;
    m_flee.m_lastForce = kSteerZero;
    m_neighbour.m_lastForce = kSteerZero;
    m_obstacle.m_lastForce = kSteerZero;
}

} // namespace QL
