#include "Game/AI/Proximity/AgentGridIndex.h"

#include "Game/AI/Proximity/GridMember.h"

namespace QL {

namespace {

class AgentMember : public GridMember {
public:
    using GridMember::GridMember;

    void FindNeighbours(const SteerVector& centre, float radius, std::vector<SteeringAgent*>& agents) override {
        const BinGrid* grid = GetGrid();
        if (!grid)
            return;
        const float point[3] = {centre.x, centre.y, centre.z};
        grid->ForEachNear(
            point, radius,
            [](void* object, float, void* list) {
                static_cast<std::vector<SteeringAgent*>*>(list)->push_back(static_cast<SteeringAgent*>(object));
            },
            &agents);
    }
    using GridMember::FindNeighbours;
};

} // namespace

GridMember* AgentGridIndex::CreateMember(void* object) { return new AgentMember(&GetGrid(), object); }

} // namespace QL
