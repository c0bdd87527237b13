#pragma once

#include "Game/AI/Proximity/SpatialIndex.h"

namespace QL {

// The index whose members hold an agent and fill agent lists.
class AgentGridIndex : public SpatialIndex {
public:
    using SpatialIndex::SpatialIndex;

    // The object must be an agent (SteeringAgent).
    GridMember* CreateMember(void* object) override;
};

} // namespace QL
