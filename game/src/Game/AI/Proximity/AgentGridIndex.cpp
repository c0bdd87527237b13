/*
 * Creates grid members that hold an agent, and whose neighbour search fills a list of agents by
 * way of CollectNear.
 */
#include "Game/AI/Proximity/AgentGridIndex.h"

#include "Game/AI/Proximity/GridMember.h"

namespace QL {

namespace {

class AgentMember : public GridMember {
public:
    using GridMember::GridMember;

    // Declaring this overload hides the base's others of the same name; the using line below makes
    // them visible again.
    void FindNeighbours(const SteerVector& centre, float radius, std::vector<SteeringAgent*>& agents) override {
        CollectNear(centre, radius, agents);
    }
    using GridMember::FindNeighbours;
};

} // namespace

GridMember* AgentGridIndex::CreateMember(void* object) { return new AgentMember(&GetGrid(), object); }

} // namespace QL
