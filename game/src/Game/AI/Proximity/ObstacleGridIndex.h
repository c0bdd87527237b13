#pragma once

#include "Game/AI/Proximity/SpatialIndex.h"

namespace QL {

// The index whose members hold an obstacle shape and fill obstacle lists.
class ObstacleGridIndex : public SpatialIndex {
public:
    using SpatialIndex::SpatialIndex;

    // The object must be an obstacle shape (ObstacleShape).
    GridMember* CreateMember(void* object) override;
};

} // namespace QL
