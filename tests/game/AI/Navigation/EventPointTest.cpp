/*
 * Exercises event points and the clusters that group them, from scene loading through slot
 * scattering, picking, occupancy and drawing to serialization and freeing. The managers are
 * singletons reached through GetInstance, so the tests work on shared state, and the fixture
 * brackets each test by saving the random generator and registering the serialize module. Points
 * and clusters refer to one another by number rather than by pointer, which is why many checks
 * feed in a number that names nothing. Positions use navigation order with y as height, while
 * entities, drawings and stored records use world order with z as height.
 */
#include "Game/AI/Navigation/EventPoint.h"

#include "Game/AI/Navigation/EventCluster.h"
#include "Game/AI/Navigation/EventClusterEntity.h"
#include "Game/AI/Navigation/EventClusterFactory.h"
#include "Game/AI/Navigation/EventPointEntity.h"
#include "Game/AI/Navigation/EventPointManager.h"
#include "Game/AI/Navigation/NavMeshEntity.h"
#include "Game/AI/Players/AIManager.h"
#include "Game/AI/Steering/AIAgent.h"

#include "game/AI/Navigation/NavigationTestSupport.h"
#include "game/support/MersenneTwister.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace QL;
using aitest::ExpectNear;

namespace {

// Keeps ids in visiting order and keeps repeats, so one comparison checks the order, the gaps and
// the duplicates of a walk.
class CountingVisitor : public EventPointVisitor {
public:
    void Visit(EventPoint& point) override { m_ids.push_back(point.m_iId); }
    std::vector<int> m_ids;
};

class EventPointTest : public aitest::NavigationTest {
protected:
    // The base fixture goes up first and comes down last. The generator is copied by value, so a
    // test that reseeds it leaves the following tests' random sequence as it was.
    void SetUp() override {
        NavigationTest::SetUp();
        m_savedGenerator = GetRandomGenerator();
        Vision::RegisterModule(&g_tlSerializeModule);
    }
    void TearDown() override {
        Vision::UnregisterModule(&g_tlSerializeModule);
        GetRandomGenerator() = m_savedGenerator;
        NavigationTest::TearDown();
    }
    // The result passes through dynamic_cast, so a created entity of some other class would come
    // back as null. The position is in world order.
    static EventPointEntity* NewPoint(const VisVector_cl& position) {
        return dynamic_cast<EventPointEntity*>(Vision::Game.CreateEntity("EventPointEntity", position));
    }
    MersenneTwister m_savedGenerator;
};

TEST_F(EventPointTest, TheSceneNumbersClustersBySearchAndPointsByRegistration) {
    ASSERT_TRUE(Vision::LoadWorld("NavTest.vscene"));
    // Meshes are loaded before clusters because the cluster is expected to hold the floor's mesh,
    // compared by pointer further down.
    NavMeshManager::GetInstance()->LoadSceneMeshes();
    EventClusterFactory::GetInstance()->LoadSceneClusters();
    const std::vector<EventCluster>& clusters = EventClusterFactory::GetInstance()->GetClusters();
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(clusters[0].m_iClusterIndex, 0);
    EXPECT_EQ(clusters[0].m_pointIds, (std::vector<int>{0, 1}));
    NavMeshEntity* floor = dynamic_cast<NavMeshEntity*>(Vision::Game.SearchEntity("NAVMESH"));
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(floor->GetMesh(), nullptr);
    EXPECT_EQ(clusters[0].m_mesh.Get(), floor->GetMesh());

    EventPointManager* points = EventPointManager::GetInstance();
    ASSERT_EQ(points->GetPointCount(), 2);
    const EventPoint* a = points->FindPoint(0);
    const EventPoint* b = points->FindPoint(1);
    EXPECT_EQ(a->m_position, SteerVector(300, 0, 200));
    EXPECT_EQ(b->m_position, SteerVector(-300, 0, 200));
    EXPECT_EQ(a->m_iClusterIndex, 0);
    EXPECT_EQ(a->m_fRadius, 90.0f);
    EXPECT_EQ(a->m_direction, SteerVector(1, 0, 0));
    EXPECT_EQ(points->FindPointEntity(1)->GetPoint().m_iId, 1);
    // Ids run from 0 to 1 here, so 2 is the first number past the end and must give null instead
    // of an out-of-range access. The cluster lookup with 1 checks the same bound.
    EXPECT_EQ(points->FindPoint(2), nullptr);
    EXPECT_EQ(EventClusterFactory::GetInstance()->FindCluster(0)->m_pointIds.size(), 2u);
    EXPECT_EQ(EventClusterFactory::GetInstance()->FindCluster(1), nullptr);

    CountingVisitor visitor;
    // Cluster 7 does not exist and is passed over without ending the walk. Cluster 0 is named
    // twice and is walked twice, which gives 0, 1, 0, 1 with no removal of duplicates.
    EventClusterFactory::GetInstance()->ForEachPointOf(visitor, {0, 7, 0});
    EXPECT_EQ(visitor.m_ids, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(EventPointTest, SlotsAreScatteredAroundThePoint) {
    // A fixed seed makes the scattered distances the same on every run.
    GetRandomGenerator().Seed(77);
    EventPoint point;
    point.m_position = SteerVector(300, 10, 400);
    point.m_fRadius = 90.0f;
    // Leftover occupancy and a reservation are planted so that the checks after ScatterSlots prove
    // it resets both and does not merely move the slots.
    point.m_occupants[1] = 4;
    point.m_bReserved = true;
    point.ScatterSlots();
    EXPECT_EQ(point.CountOccupiedSlots(), 0);
    EXPECT_FALSE(point.m_bReserved);
    // The slots are laid out from the direction that leads from the world origin to the point. For
    // (300, 10, 400) the length is about 500.1, so the height part of the unit is about 0.02.
    const SteerVector unit = point.m_position / point.m_position.Length();
    float previous = 0.0f;
    for (int j = 0; j < EventPoint::kSlotCount; ++j) {
        const SteerVector offset = point.m_slots[j] - point.m_position;
        const float distance = offset.Length();
        // The bounds are fractions of the radius: 0.5 * 90 = 45 and 0.92 * 90 = 82.8. The small
        // margin absorbs float rounding.
        EXPECT_GE(distance, 45.0f - 1e-3f);
        EXPECT_LE(distance, 82.8f + 1e-3f);
        // Turned about the height axis only: the height part is the unit's.
        EXPECT_NEAR(offset.y / distance, unit.y, 1e-4f);
        const float angle = std::atan2(offset.x, offset.z);
        if (j > 0) {
            // Successive slots turn by 120 degrees towards smaller angles. Adding 720 before fmod
            // keeps the value positive when atan2 wraps: from -170 to 70 degrees the difference is
            // -240, then 480, then 120.
            float step = (previous - angle) * 57.29578f;
            step = std::fmod(step + 720.0f, 360.0f);
            EXPECT_NEAR(step, 120.0f, 0.05f);
        }
        previous = angle;
    }
    // A point at the origin has no direction to turn.
    EventPoint origin;
    origin.m_fRadius = 90.0f;
    // With a zero position no unit vector can be formed, so the slots must collapse onto the point
    // and not turn into NaN.
    origin.ScatterSlots();
    for (const SteerVector& slot : origin.m_slots)
        EXPECT_EQ(slot, kSteerZero);
}

TEST_F(EventPointTest, APointIsDrawnOnlyWithAnOccupiedSlot) {
    EventPoint point;
    point.m_iId = 3;
    point.m_position = SteerVector(10, 20, 30);
    point.m_slots[0] = SteerVector(11, 20, 30);
    point.Draw();
    // Slot positions alone draw nothing; it takes an occupant number to make the point visible.
    EXPECT_TRUE(Drawn().empty());
    point.m_occupants[0] = 5;
    point.Draw();
    const std::vector<VisDrawList_cl::Item3D> items = Drawn();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].m_text, "EP:3");
    // Navigation (10, 20, 30) is world (10, 30, 20). The label stands 5 above that, the line
    // starts 6 above it, and the line ends 10 above the slot, where the agent's label is placed
    // too.
    EXPECT_EQ(items[0].m_position, VisVector_cl(10, 30, 25));
    EXPECT_EQ(items[1].m_kind, "line");
    EXPECT_EQ(items[1].m_position, VisVector_cl(10, 30, 26));
    EXPECT_EQ(items[1].m_end, VisVector_cl(11, 30, 30));
    EXPECT_EQ(items[1].m_color, VColorRef(255, 255, 255));
    EXPECT_EQ(items[2].m_text, "AI:5");
    EXPECT_EQ(items[2].m_position, VisVector_cl(11, 30, 30));
    EXPECT_EQ(items[3].m_kind, "line");
    EXPECT_EQ(items[4].m_kind, "line");
}

TEST_F(EventPointTest, PickingSkipsFullAndReservedPoints) {
    EventPointManager* manager = EventPointManager::GetInstance();
    EventCluster cluster;
    for (int i = 0; i < 4; ++i) {
        EventPointEntity* entity = NewPoint(VisVector_cl(100.0f * (i + 1), 0, 0));
        manager->AddPoint(entity);
        cluster.m_pointIds.push_back(entity->GetPoint().m_iId);
    }
    // Point 0 is empty, point 1 has one of its three slots taken, point 2 has two taken and point
    // 3 is empty but reserved. That leaves 0 and 1 as the acceptable picks.
    manager->FindPoint(1)->m_occupants[0] = 1;
    manager->FindPoint(2)->m_occupants[0] = 1;
    manager->FindPoint(2)->m_occupants[2] = 2;
    manager->FindPoint(3)->m_bReserved = true;
    // Either of two points may come back, so the pick is repeated to give a wrong candidate many
    // chances to show up.
    for (int i = 0; i < 50; ++i) {
        const EventPoint* picked = cluster.PickPoint(1, 0);
        ASSERT_NE(picked, nullptr);
        EXPECT_TRUE(picked->m_iId == 0 || picked->m_iId == 1);
    }
    EXPECT_EQ(cluster.PickPoint(3, 3), nullptr);
    // The distance is to the nearest point: 250 lies 50 from both the point at 200 and the one at
    // 300.
    EXPECT_FLOAT_EQ(cluster.DistanceTo(SteerVector(250, 0, 0)), 50.0f);
    // A cluster without points answers with a huge distance, so it loses a comparison for the
    // nearest cluster without a special case.
    EXPECT_GT(EventCluster().DistanceTo(kSteerZero), 1e37f);
    CountingVisitor visitor;
    manager->ForEachPoint(visitor);
    EXPECT_EQ(visitor.m_ids, (std::vector<int>{0, 1, 2, 3}));

    manager->DrawMarkers();
    const std::vector<VisDrawList_cl::Item3D> markers = Drawn();
    // Four points give two items apiece, a cube followed by its id label, and occupancy or
    // reservation does not hide a marker.
    ASSERT_EQ(markers.size(), 8u);
    EXPECT_EQ(markers[0].m_kind, "cube");
    EXPECT_EQ(markers[0].m_fSize, 180.0f);
    EXPECT_EQ(markers[1].m_text, "ID:0");
    EXPECT_EQ(markers[1].m_position, VisVector_cl(100, 0, 10));
    manager->HideAll();
    EXPECT_EQ(manager->FindPointEntity(0)->GetVisibleBitmask(), 0u);
}

TEST_F(EventPointTest, OccupantsAndVisitorsAreAgentsOfTheManager) {
    // The agents outlive the manager, whose destruction takes its agents off the grid.
    AIAgent home, away, neutral, another;
    AIManager manager;
    home.GetData().m_iSide = 0;
    away.GetData().m_iSide = 1;
    // Registration order gives the agent numbers 0, 1 and 2, which are what slots and visitor
    // lists store. The point is not handed the manager, so it must find the agents through the
    // live one itself.
    manager.RegisterAgent(&home);
    manager.RegisterAgent(&away);
    manager.RegisterAgent(&neutral);
    EventPoint point;
    // Slot 2 names no agent.
    point.m_occupants[0] = 0;
    point.m_occupants[1] = 1;
    point.m_occupants[2] = 17;
    // Number 17 names no agent but still fills its slot, so occupancy is judged by the stored
    // number and not by whether the agent can be found.
    EXPECT_FALSE(point.HasFreeSlot());
    EXPECT_TRUE(point.HasOccupantOfSide1());
    EXPECT_EQ(point.FirstOccupantOfSide1(), &away);
    EXPECT_EQ(point.CountOccupantsOfSide0(), 1);
    // A slot holding -1 is free.
    point.m_occupants[1] = -1;
    EXPECT_TRUE(point.HasFreeSlot());
    EXPECT_FALSE(point.HasOccupantOfSide1());

    // An unknown agent is turned away, and so is one already on the list, so the list holds no
    // duplicates when filled through AddVisitor.
    EXPECT_FALSE(point.AddVisitor(17));
    EXPECT_TRUE(point.AddVisitor(0));
    EXPECT_FALSE(point.AddVisitor(0));
    EXPECT_TRUE(point.AddVisitor(1));
    // A third visitor is refused, whatever its side.
    EXPECT_FALSE(point.AddVisitor(2));
    EXPECT_EQ(point.m_visitors, (std::vector<int>{0, 1}));
    EXPECT_TRUE(point.RemoveVisitor(0));
    EXPECT_FALSE(point.RemoveVisitor(0));
    // Every agent of side 2: a second one is always refused.
    EXPECT_TRUE(point.AddVisitor(2));
    // Writing the list directly leaves one visitor, so there is room by count. Agent 3 has the
    // same default side as agent 2, which makes the side the reason for its refusal.
    point.m_visitors = {2};
    manager.RegisterAgent(&another);
    EXPECT_FALSE(point.AddVisitor(3));
    // A visitor without an agent matches no side.
    point.m_visitors = {40};
    EXPECT_FALSE(point.HasVisitorOfSide(2));
}

TEST_F(EventPointTest, StoredAgentNumbersOutsideTheListNameNobody) {
    EventPoint stored;
    stored.m_occupants[0] = 1;
    // Neither 250 nor -7 names an agent. Read takes them without an error, since no agents are
    // registered yet, and the lookups have to check the range afterwards.
    stored.m_occupants[1] = 250;
    stored.m_visitors = {-7};
    const std::vector<uint8_t> bytes = Archive([&stored](VArchive& ar) { stored.Write(ar); });
    EventPoint point;
    VArchive ar("point", bytes.data(), bytes.size());
    point.Read(ar);
    ASSERT_FALSE(ar.IsError());
    AIAgent first, second;
    AIManager manager;
    second.GetData().m_iSide = 1;
    manager.RegisterAgent(&first);
    manager.RegisterAgent(&second);
    EXPECT_EQ(point.FirstOccupantOfSide1(), &second);
    EXPECT_EQ(point.CountOccupantsOfSide0(), 0);
    EXPECT_FALSE(point.HasVisitorOfSide(2));
    // The stale -7 takes up one of the two visitor places but does not block an agent whose side
    // it cannot match.
    EXPECT_TRUE(point.AddVisitor(0));
}

TEST_F(EventPointTest, ThePointRecordKeepsWorldOrderAndRefusesDamagedCounts) {
    EventPoint point;
    point.m_iId = 4;
    point.m_iClusterIndex = 2;
    point.m_fRadius = 90.0f;
    point.m_bReserved = true;
    point.m_position = SteerVector(1, 2, 3);
    point.m_direction = SteerVector(0, 0, 1);
    point.m_slots[2] = SteerVector(7, 8, 9);
    point.m_occupants[1] = 6;
    point.m_visitors = {5};
    const std::vector<uint8_t> bytes = Archive([&point](VArchive& ar) { point.Write(ar); });
    // The record is 101 bytes. The first 13 hold id, cluster index, radius and flag; position and
    // direction follow, so the slot count sits at byte 37. The visitor count sits at byte 93, with
    // one visitor after it.
    ASSERT_EQ(bytes.size(), 4u + 4 + 4 + 1 + 12 + 12 + 4 + 36 + 4 + 12 + 4 + 4);
    float stored[3];
    std::memcpy(stored, &bytes[13], sizeof(stored));
    // The position (1, 2, 3) is stored as 1, 3, 2 because y and z change places on the way to
    // world order.
    EXPECT_EQ(stored[0], 1.0f);
    EXPECT_EQ(stored[1], 3.0f);
    EXPECT_EQ(stored[2], 2.0f);

    EventPoint copy;
    {
        VArchive ar("point", bytes.data(), bytes.size());
        copy.Read(ar);
        EXPECT_FALSE(ar.IsError());
    }
    // Writing the copy again and comparing bytes covers every stored field at once, including
    // those with no check of their own.
    EXPECT_EQ(Archive([&copy](VArchive& ar) { copy.Write(ar); }), bytes);

    // Four slots do not fit; nothing changes and a report is made.
    std::vector<uint8_t> damaged = bytes;
    const int32_t four = 4;
    std::memcpy(&damaged[37], &four, sizeof(four));
    EventPoint untouched;
    {
        VArchive ar("point", damaged.data(), damaged.size());
        untouched.Read(ar);
        EXPECT_TRUE(ar.IsError());
    }
    // The id comes ahead of the damaged count, yet the point keeps its initial -1. Read must
    // therefore not hand over early fields before the whole record has proved good.
    EXPECT_EQ(untouched.m_iId, -1);
    EXPECT_EQ(TakeReports().size(), 1u);
    // Fewer entries fill the first ones only; a negative count fails.
    for (const int32_t visitors : {3, -1}) {
        damaged = bytes;
        // Byte size - 8 is the visitor count, and one four-byte visitor follows it. A count of 3
        // runs out of data after the first entry, while -1 is invalid in itself.
        std::memcpy(&damaged[bytes.size() - 8], &visitors, sizeof(visitors));
        VArchive ar("point", damaged.data(), damaged.size());
        untouched.Read(ar);
        EXPECT_TRUE(ar.IsError());
    }
    EXPECT_EQ(untouched.m_iId, -1);
    TakeReports();
}

TEST_F(EventPointTest, FreedPointsAndClustersLeaveNoReferenceBehind) {
    ASSERT_TRUE(Vision::LoadWorld("NavTest.vscene"));
    NavMeshManager::GetInstance()->LoadSceneMeshes();
    EventClusterFactory::GetInstance()->LoadSceneClusters();
    EventClusterEntity* cluster = dynamic_cast<EventClusterEntity*>(Vision::Game.SearchEntity("EVENTCLUSTER"));
    ASSERT_NE(cluster, nullptr);
    EventPointEntity* first = EventPointManager::GetInstance()->FindPointEntity(0);
    // Free only marks the entity; the tests rely on FreeRemovedEntities to finish the removal
    // before they look for leftovers.
    first->Free();
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(EventPointManager::GetInstance()->FindPoint(0), nullptr);
    EXPECT_EQ(EventPointManager::GetInstance()->FindPointEntity(0), nullptr);
    // The remaining point keeps id 1. Numbers are not closed up after a removal, since clusters
    // store them.
    EXPECT_NE(EventPointManager::GetInstance()->FindPoint(1), nullptr);
    CountingVisitor visitor;
    EventPointManager::GetInstance()->ForEachPoint(visitor);
    EXPECT_EQ(visitor.m_ids, (std::vector<int>{1}));
    // Drawing has to get past the freed entry too. The call to Drawn then discards the items.
    EventPointManager::GetInstance()->DebugDraw();
    Drawn();

    // The cluster writes a null reference for the freed point, then one new object for the other.
    std::vector<uint8_t> bytes = Archive([cluster](VArchive& ar) { cluster->GetCluster().Write(ar); });
    uint32_t tag = 1;
    // Two object tags follow the first 12 bytes: zero for the null reference and all bits set for
    // an object written for the first time.
    std::memcpy(&tag, &bytes[12], sizeof(tag));
    EXPECT_EQ(tag, 0u);
    std::memcpy(&tag, &bytes[16], sizeof(tag));
    EXPECT_EQ(tag, 0xFFFFFFFFu);

    cluster->Free();
    Vision::Game.FreeRemovedEntities();
    EXPECT_TRUE(EventClusterFactory::GetInstance()->GetEntities().empty());
    bytes = Archive([](VArchive& ar) { ar << *EventClusterFactory::GetInstance(); });
    // An empty factory still writes three words: a leading 1, an entity count of 0 and the end
    // marker.
    ASSERT_EQ(bytes.size(), 12u);
    int32_t words[3];
    std::memcpy(words, bytes.data(), sizeof(words));
    EXPECT_EQ(words[0], 1);
    EXPECT_EQ(words[1], 0);
    EXPECT_EQ(words[2], VArchive::kEndMarker);
}

TEST_F(EventPointTest, TheFactoryRecordsItsClusterEntities) {
    ASSERT_TRUE(Vision::LoadWorld("NavTest.vscene"));
    EventClusterFactory::GetInstance()->LoadSceneClusters();
    const std::vector<uint8_t> bytes = Archive([](VArchive& ar) { ar << EventClusterFactory::GetInstance(); });
    int32_t head[2];
    std::memcpy(head, bytes.data(), sizeof(head));
    // The second word is the number of cluster entities, here the single one of the scene.
    EXPECT_EQ(head[0], 1);
    EXPECT_EQ(head[1], 1);
    int32_t marker = 0;
    std::memcpy(&marker, &bytes[bytes.size() - 4], sizeof(marker));
    EXPECT_EQ(marker, VArchive::kEndMarker);

    // Reading it back materialises the cluster (and its points) and keeps none of them.
    const int before = Vision::Game.GetEntityCount();
    {
        VArchive ar("factory", bytes.data(), bytes.size());
        // Loading creates further entities in the world, but the factory's list must stay at its
        // one entry. Zero remaining bytes shows the reader stopped exactly behind the end marker.
        ar >> *EventClusterFactory::GetInstance();
        EXPECT_FALSE(ar.IsError());
        EXPECT_EQ(ar.GetRemainingBytes(), 0);
        ar.Close();
    }
    EXPECT_GT(Vision::Game.GetEntityCount(), before);
    EXPECT_EQ(EventClusterFactory::GetInstance()->GetEntities().size(), 1u);

    // A count beyond the data fails cleanly.
    std::vector<uint8_t> damaged = {1, 0, 0, 0, 0xFF, 0, 0, 0};
    VArchive ar("factory", damaged.data(), damaged.size());
    EventClusterFactory::GetInstance()->Serialize(ar);
    EXPECT_TRUE(ar.IsError());
    EXPECT_EQ(TakeReports().size(), 1u);
}

} // namespace
