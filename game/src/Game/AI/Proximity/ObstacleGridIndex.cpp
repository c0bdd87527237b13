#include "Game/AI/Proximity/ObstacleGridIndex.h"

#include "Game/AI/Proximity/GridMember.h"

namespace QL {

namespace {

class ObstacleMember : public GridMember {
public:
    using GridMember::GridMember;

    void FindNeighbours(const SteerVector& centre, float radius, std::vector<ObstacleShape*>& obstacles) override {
        const BinGrid* grid = GetGrid();
        if (!grid)
            return;
        const float point[3] = {centre.x, centre.y, centre.z};
        grid->ForEachNear(
            point, radius,
            [](void* object, float, void* list) {
                static_cast<std::vector<ObstacleShape*>*>(list)->push_back(static_cast<ObstacleShape*>(object));
            },
            &obstacles);
    }
    using GridMember::FindNeighbours;
};

} // namespace

GridMember* ObstacleGridIndex::CreateMember(void* object) { return new ObstacleMember(&GetGrid(), object); }

} // namespace QL
