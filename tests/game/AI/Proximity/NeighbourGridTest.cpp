/*
 * Tests the shared grid that holds one spatial index for agents and one for obstacles. An index
 * creates members, a member enters its index at the first SetPosition, and its neighbour searches
 * read that same index. The cases cover both orders of destruction, member first and grid first,
 * and the reuse of pages over many cycles. TearDown drops the shared instance, so each test starts
 * with empty indexes.
 */
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Proximity/AgentGridIndex.h"
#include "Game/AI/Proximity/GridMember.h"
#include "Game/AI/Proximity/ObstacleGridIndex.h"

#include <gmock/gmock.h>

#include <memory>

using namespace QL;
using testing::ElementsAre;

namespace {

class NeighbourGridTest : public testing::Test {
protected:
    void TearDown() override { NeighbourGrid::DestroyInstance(); }

    // Only addresses, made from ints: the tests compare these pointers, and nothing may
    // dereference them as the type they claim to be.
    SteeringAgent* Agent(int n) { return reinterpret_cast<SteeringAgent*>(&m_objects[n]); }
    ObstacleShape* Obstacle(int n) { return reinterpret_cast<ObstacleShape*>(&m_objects[n]); }

    int m_objects[8] = {};
};

TEST_F(NeighbourGridTest, BothIndexesSpanTheCourtAndItsSurroundings) {
    NeighbourGrid* grid = NeighbourGrid::GetInstance();
    EXPECT_TRUE(NeighbourGrid::HasInstance());
    for (const SpatialIndex* index : {static_cast<const SpatialIndex*>(grid->GetAgentIndex()),
                                      static_cast<const SpatialIndex*>(grid->GetObstacleIndex())}) {
        const BinGrid& bins = index->GetGrid();
        EXPECT_THAT(std::vector<float>(bins.GetOrigin(), bins.GetOrigin() + 3), ElementsAre(-6500, -800, -6500));
        EXPECT_THAT(std::vector<float>(bins.GetSize(), bins.GetSize() + 3), ElementsAre(13000, 1600, 13000));
        EXPECT_THAT(std::vector<int>(bins.GetDivisions(), bins.GetDivisions() + 3), ElementsAre(200, 200, 200));
        EXPECT_EQ(index->CountAll(), 0);
    }
    NeighbourGrid::DestroyInstance();
    EXPECT_FALSE(NeighbourGrid::HasInstance());
    // With no instance left, a further call must do nothing; TearDown depends on that too.
    NeighbourGrid::DestroyInstance();
}

TEST_F(NeighbourGridTest, MembersEnterAtTheirFirstPositionAndFillTheirKindOfList) {
    AgentGridIndex* agents = NeighbourGrid::GetInstance()->GetAgentIndex();
    ObstacleGridIndex* obstacles = NeighbourGrid::GetInstance()->GetObstacleIndex();
    std::unique_ptr<GridMember> a(agents->CreateMember(Agent(0)));
    std::unique_ptr<GridMember> b(agents->CreateMember(Agent(1)));
    std::unique_ptr<GridMember> o(obstacles->CreateMember(Obstacle(2)));
    EXPECT_EQ(agents->CountAll(), 0);
    a->SetPosition(SteerVector(0, 0, 0));
    b->SetPosition(SteerVector(3, 0, 0));
    o->SetPosition(SteerVector(1, 0, 0));
    EXPECT_EQ(agents->CountAll(), 2);
    EXPECT_EQ(obstacles->CountAll(), 1);

    // The entry already in the list shows that the search appends. The result includes the
    // searching member's own object, and Agent(1) leads as the later arrival in the same bin.
    std::vector<SteeringAgent*> foundAgents = {Agent(7)};
    std::vector<ObstacleShape*> foundObstacles;
    a->FindNeighbours(SteerVector(0, 0, 0), 5.0f, foundAgents);
    // An agent member adds nothing to an obstacle list, even with an obstacle one unit away.
    a->FindNeighbours(SteerVector(0, 0, 0), 5.0f, foundObstacles);
    EXPECT_THAT(foundAgents, ElementsAre(Agent(7), Agent(1), Agent(0)));
    EXPECT_TRUE(foundObstacles.empty());
    o->FindNeighbours(SteerVector(0, 0, 0), 5.0f, foundObstacles);
    EXPECT_THAT(foundObstacles, ElementsAre(Obstacle(2)));

    b.reset();
    EXPECT_EQ(agents->CountAll(), 1);
}

TEST_F(NeighbourGridTest, AMemberThatOutlivesItsGridIsInertAndCleanToDelete) {
    std::unique_ptr<GridMember> member(NeighbourGrid::GetInstance()->GetAgentIndex()->CreateMember(Agent(0)));
    member->SetPosition(SteerVector(10, 0, 10));
    NeighbourGrid::DestroyInstance();
    EXPECT_FALSE(member->GetEntry().IsLinked());

    AgentGridIndex* fresh = NeighbourGrid::GetInstance()->GetAgentIndex();
    EXPECT_EQ(fresh->CountAll(), 0);
    // The member stays tied to the destroyed grid and does not move over to the new one: it enters
    // no list and finds nothing.
    member->SetPosition(SteerVector(20, 0, 20));
    std::vector<SteeringAgent*> found;
    member->FindNeighbours(SteerVector(20, 0, 20), 100.0f, found);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(fresh->CountAll(), 0);
    member.reset();
    EXPECT_EQ(fresh->CountAll(), 0);
}

TEST_F(NeighbourGridTest, DestroyAndCreateCyclesAllocateNoFurtherPages) {
    std::unique_ptr<GridMember> first(NeighbourGrid::GetInstance()->GetAgentIndex()->CreateMember(Agent(0)));
    first->SetPosition(SteerVector(-2000, 100, 1000));
    // Warm-up cycle along the same path as the loop, so the baseline already includes the pages
    // this position needs.
    first.reset();
    NeighbourGrid::DestroyInstance();
    const int pages = BinGrid::GetAllocatedPageCount();
    for (int cycle = 0; cycle < 50; ++cycle) {
        std::unique_ptr<GridMember> member(NeighbourGrid::GetInstance()->GetAgentIndex()->CreateMember(Agent(0)));
        member->SetPosition(SteerVector(-2000, 100, 1000));
        member.reset();
        NeighbourGrid::DestroyInstance();
    }
    EXPECT_EQ(BinGrid::GetAllocatedPageCount(), pages);
}

} // namespace
