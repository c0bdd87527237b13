/*
 * Exercises the manager of the tracked obstacle shapes through the ways of filling it: single
 * spheres, scene file nodes and the bounding boxes of keyed entities. Added shapes also enter the
 * obstacle index of the shared neighbour grid, which the tests read back through Query or a count.
 * Manager, grid and the engine's entity list outlive a single test, so TearDown clears all three.
 * Steering vectors have y up and engine vectors z up, so expected positions swap y and z wherever
 * the two meet.
 */
#include "Game/AI/Obstacles/ObstacleManager.h"
#include "Game/AI/Obstacles/AvoidanceHit.h"
#include "Game/AI/Obstacles/CheckedHandle.h"
#include "Game/AI/Obstacles/TrackedBoxShape.h"
#include "Game/AI/Obstacles/TrackedRectShape.h"
#include "Game/AI/Obstacles/TrackedSphereShape.h"
#include "Game/AI/Proximity/GridMember.h"
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Proximity/ObstacleGridIndex.h"
#include "Game/AI/Steering/SteeringAgent.h"

#include "game/support/LogFile.h"

#include <platform/core/physics/VisionPhysicsObject_cl.h>
#include <platform/core/render/VisDrawList_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include "support/TestEnvironment.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace QL;
using testing::ElementsAre;

namespace {

// The tolerance is wider than the 1e-5 that suits small coordinates: near 200 neighbouring floats
// are about 1.5e-5 apart, so a single rounding step would already exceed it.
void ExpectNear(const SteerVector& actual, const SteerVector& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ObstacleManagerTest : public testing::Test {
protected:
    // The manager goes before the grid, because destroying it takes its shapes out of the grid's
    // obstacle index.
    void TearDown() override {
        ObstacleManager::DestroyInstance();
        NeighbourGrid::DestroyInstance();
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            entity->Free();
        Vision::Game.FreeRemovedEntities();
    }
    // Collects the shapes whose grid entries lie within r of c. The callback captures nothing, so
    // the result list travels through the last argument.
    static std::vector<ObstacleShape*> Query(const SteerVector& c, float r) {
        std::vector<ObstacleShape*> found;
        const float centre[3] = {c.x, c.y, c.z};
        NeighbourGrid::GetInstance()->GetObstacleIndex()->GetGrid().ForEachNear(
            centre, r,
            [](void* object, float, void* list) {
                // The cast back from void* is valid only if the grid was given an ObstacleShape
                // pointer; one to a derived type could differ in address.
                static_cast<std::vector<ObstacleShape*>*>(list)->push_back(static_cast<ObstacleShape*>(object));
            },
            &found);
        return found;
    }
    // The lines the log gained while the call ran.
    static std::vector<std::string> LogLinesOf(const std::function<void()>& call) {
        // A new folder and a restarted log keep earlier lines out of the result. The file is read
        // without stopping the log, so the lines must have been written out when the call returns.
        const std::string folder = tltest::MakeTempDir("obstaclelog");
        LogFile::SetPath(folder, "Logfile.txt");
        LogFile::Start();
        call();
        std::istringstream text(tltest::ReadTextFile(folder + "/Logfile.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }
};

TEST_F(ObstacleManagerTest, AddSpherePlacesItsGridMemberAtTheCentre) {
    TrackedSphereShape* sphere = ObstacleManager::GetInstance()->AddSphere(10, 20, 30, 5);
    EXPECT_EQ(sphere->GetCentre(), SteerVector(10, 20, 30));
    EXPECT_EQ(sphere->GetRadius(), 5.0f);
    EXPECT_EQ(sphere->GetSide(), SteerVector(0, 0, 1));
    EXPECT_EQ(sphere->GetForward(), SteerVector(1, 0, 0));
    EXPECT_EQ(sphere->GetUp(), SteerVector(0, 1, 0));
    EXPECT_EQ(sphere->GetKind(), kObstacleSphere);
    EXPECT_EQ(sphere->GetSeenFrom(), kSeenFromOutside);
    const BinEntry& entry = sphere->GetGridMember()->GetEntry();
    EXPECT_THAT(std::vector<float>(entry.m_position, entry.m_position + 3), ElementsAre(10, 20, 30));
    EXPECT_THAT(ObstacleManager::GetInstance()->GetShapes(), ElementsAre(sphere));

    // A move has to update the centre, the frame's position and the grid entry together; the small
    // query at the new place would come back empty if the entry stayed behind.
    sphere->MoveTo(SteerVector(-100, 0, 40));
    EXPECT_EQ(sphere->GetCentre(), SteerVector(-100, 0, 40));
    EXPECT_EQ(sphere->GetPosition(), SteerVector(-100, 0, 40));
    EXPECT_THAT(Query(SteerVector(-100, 0, 40), 1.0f), ElementsAre(sphere));
}

TEST_F(ObstacleManagerTest, TheGridFindsASphereByItsCentreOnly) {
    ObstacleShape* sphere = ObstacleManager::GetInstance()->AddSphere(0, 0, 0, 5);
    // The point (4, 0, 0) is inside the sphere of radius 5, but the grid compares the distance to
    // the centre, 4, with the query radius: 5 finds it, 2 does not. A search must therefore allow
    // for the size of the obstacles.
    EXPECT_THAT(Query(SteerVector(4, 0, 0), 5.0f), ElementsAre(sphere));
    EXPECT_TRUE(Query(SteerVector(4, 0, 0), 2.0f).empty());
}

TEST_F(ObstacleManagerTest, HandlesReadAsGoneOnceTheirManagerIsDestroyed) {
    CheckedHandle<TrackedSphereShape, ObstacleManager> handle(ObstacleManager::GetInstance()->AddSphere(0, 0, 0, 1));
    EXPECT_FALSE(handle.IsGone());
    ObstacleManager::DestroyInstance();
    EXPECT_TRUE(handle.IsGone());
    EXPECT_FALSE(ObstacleManager::HasInstance());
    // A new manager must not revive an old handle, so the handle cannot go by whether some
    // instance exists.
    ObstacleManager::GetInstance();
    EXPECT_TRUE(handle.IsGone());
    // The grid itself was not destroyed here, so a count of zero shows that the shapes left it
    // along with their manager.
    EXPECT_EQ(NeighbourGrid::GetInstance()->GetObstacleIndex()->CountAll(), 0);
    const CheckedHandle<TrackedSphereShape, ObstacleManager> empty;
    EXPECT_TRUE(empty.IsGone());
}

TEST_F(ObstacleManagerTest, DestroyingWithoutAManagerDoesNothing) {
    // The call must also not create a manager just to destroy it, which the next check would
    // reveal.
    ObstacleManager::DestroyInstance();
    EXPECT_FALSE(ObstacleManager::HasInstance());
}

TEST_F(ObstacleManagerTest, TheSceneFileGivesItsBoxesAndRectanglesWithUnitAxes) {
    ObstacleManager* manager = ObstacleManager::GetInstance();
    const std::vector<std::string> lines =
        LogLinesOf([manager] { manager->ReadSceneFile(tltest::FixturePath("ai/obstacles.xml")); });
    const std::vector<ObstacleShape*>& shapes = manager->GetShapes();
    ASSERT_EQ(shapes.size(), 3u);

    const auto* crate = dynamic_cast<const TrackedBoxShape*>(shapes[0]);
    ASSERT_NE(crate, nullptr);
    // Sizes are the lengths of the node's scaled axes. The crate is turned by 30 degrees, so its
    // lengths come from a square root and need a tolerance, unlike the wall's below.
    EXPECT_NEAR(crate->GetWidth(), 200.0f, 1e-3f);
    EXPECT_NEAR(crate->GetHeight(), 50.0f, 1e-3f);
    EXPECT_NEAR(crate->GetDepth(), 100.0f, 1e-3f);
    ExpectNear(crate->GetSide(), SteerVector(0.8660254f, 0, 0.5f));
    ExpectNear(crate->GetForward(), SteerVector(-0.5f, 0, 0.8660254f));
    ExpectNear(crate->GetUp(), SteerVector(0, 1, 0));
    // A box node's position is the middle of its base, so the shape is raised by half its height,
    // 50 / 2 = 25. The grid entry keeps the node's own y of 0.
    ExpectNear(crate->GetPosition(), SteerVector(100, 25, 200));
    const BinEntry& entry = crate->GetGridMember()->GetEntry();
    EXPECT_THAT(std::vector<float>(entry.m_position, entry.m_position + 3), ElementsAre(100, 0, 200));

    const auto* wall = dynamic_cast<const TrackedRectShape*>(shapes[1]);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetWidth(), 400.0f);
    EXPECT_EQ(wall->GetHeight(), 300.0f);
    EXPECT_EQ(wall->GetSide(), SteerVector(1, 0, 0));
    EXPECT_EQ(wall->GetUp(), SteerVector(0, 1, 0));
    EXPECT_EQ(wall->GetForward(), SteerVector(0, 0, -1));
    // A rectangle is not raised: its y stays 10 although it is 300 high.
    EXPECT_EQ(wall->GetPosition(), SteerVector(-300, 10, 500));

    const auto* boxPlane = dynamic_cast<const TrackedBoxShape*>(shapes[2]);
    ASSERT_NE(boxPlane, nullptr);
    EXPECT_EQ(boxPlane->GetWidth(), 2.0f);
    EXPECT_EQ(boxPlane->GetHeight(), 6.0f);
    EXPECT_EQ(boxPlane->GetDepth(), 4.0f);
    // This one is built as a box, so it is raised as well: 6 / 2 = 3.
    EXPECT_EQ(boxPlane->GetPosition(), SteerVector(0, 3, 0));

    // One line for each malformed node, naming the file and the object.
    ASSERT_EQ(lines.size(), 4u);
    const char* skipped[] = {"box_without_matrix", "box_seventeen", "box_no_separators", "box_flat"};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_THAT(lines[i], testing::HasSubstr("ai/obstacles.xml"));
        EXPECT_THAT(lines[i], testing::HasSubstr(skipped[i]));
    }
}

TEST_F(ObstacleManagerTest, AScaledRotatedBoxIsHitOnItsNearFace) {
    ObstacleManager* manager = ObstacleManager::GetInstance();
    manager->ReadSceneFile(tltest::FixturePath("ai/obstacles.xml"));
    auto* crate = dynamic_cast<TrackedBoxShape*>(manager->GetShapes()[0]);
    ASSERT_NE(crate, nullptr);
    SteeringAgent agent;
    // The agent starts 300 from the centre along the box's forward axis and looks back at it. Half
    // the depth is 50, so the face is 300 - 50 = 250 away, measured with the axes at unit length
    // and not at their scaled length.
    const SteerVector start = crate->GetPosition() + crate->GetForward() * 300.0f;
    agent.PlaceAt(start.x, start.y, start.z);
    agent.AlignToUnitForward(-crate->GetForward());
    AvoidanceHit hit;
    hit.Clear();
    crate->FindPathIntersection(agent, hit);
    ASSERT_TRUE(hit.m_bHit);
    EXPECT_NEAR(hit.m_fDistance, 250.0f, 1e-3f);
    EXPECT_EQ(hit.m_pShape, crate);
    // The path runs through the centre, so the direction from the centre to the surface point is
    // the forward axis itself.
    ExpectNear(hit.m_steerHint, crate->GetForward());
}

TEST_F(ObstacleManagerTest, AMissingFileOrRootAddsNothing) {
    ObstacleManager* manager = ObstacleManager::GetInstance();
    // The calls run one after another on the same manager, so a failed read must leave it usable
    // for the next.
    manager->ReadSceneFile(tltest::FixturePath("ai/missing.xml"));
    manager->ReadSceneFile(tltest::FixturePath("ai/obstacles_noroot.xml"));
    manager->LoadSceneFile(tltest::FixturePath("ai/missing.xml"));
    EXPECT_TRUE(manager->GetShapes().empty());
}

// The key decides which entities are treated at all, the bounding box whether a shape is added.
// The entity without a box still gets its physics object; the one without the key gets neither,
// despite its box.
TEST_F(ObstacleManagerTest, PhysicsBoxesComeFromEveryObstacleEntityWithABox) {
    VisBaseEntity_cl* first = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(100, 200, 0));
    VisBaseEntity_cl* second = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(-50, 0, 10));
    VisBaseEntity_cl* boxless = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    VisBaseEntity_cl* other = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    for (VisBaseEntity_cl* e : {first, second, boxless})
        e->SetObjectKey("OBSTACLE");
    first->SetCustomBoundingBox(VisBoundingBox_cl(VisVector_cl(-10, -20, 0), VisVector_cl(10, 20, 30)));
    second->SetCustomBoundingBox(VisBoundingBox_cl(VisVector_cl(0, 0, 0), VisVector_cl(4, 6, 8)));
    other->SetCustomBoundingBox(VisBoundingBox_cl(VisVector_cl(0, 0, 0), VisVector_cl(4, 6, 8)));

    ObstacleManager* manager = ObstacleManager::GetInstance();
    manager->AddPhysicsBoxes();
    ASSERT_EQ(manager->GetShapes().size(), 2u);
    const auto* a = dynamic_cast<const TrackedBoxShape*>(manager->GetShapes()[0]);
    const auto* b = dynamic_cast<const TrackedBoxShape*>(manager->GetShapes()[1]);
    ASSERT_TRUE(a && b);
    // Width comes from the engine's x extent, height from z and depth from y: 20, 30 and 40. The
    // position is the middle of the box, not the entity's origin: (100, 200, 15) in engine axes,
    // (100, 15, 200) in steering axes.
    EXPECT_EQ(a->GetWidth(), 20.0f);
    EXPECT_EQ(a->GetHeight(), 30.0f);
    EXPECT_EQ(a->GetDepth(), 40.0f);
    EXPECT_EQ(a->GetPosition(), SteerVector(100, 15, 200));
    EXPECT_EQ(a->GetSide(), SteerVector(1, 0, 0));
    EXPECT_EQ(a->GetUp(), SteerVector(0, 1, 0));
    EXPECT_EQ(a->GetForward(), SteerVector(0, 0, 1));
    // An off-centre box shows the offset: (-50, 0, 10) + (2, 3, 4) = (-48, 3, 14), with y and z
    // then swapped.
    EXPECT_EQ(b->GetPosition(), SteerVector(-48, 14, 3));
    EXPECT_EQ(NeighbourGrid::GetInstance()->GetObstacleIndex()->CountAll(), 2);
    for (VisBaseEntity_cl* e : {first, second, boxless}) {
        const auto* physics = dynamic_cast<const VisionPhysicsObject_cl*>(e->GetPhysicsObject());
        ASSERT_NE(physics, nullptr);
        EXPECT_EQ(physics->GetObjectCollision(), 2);
        EXPECT_EQ(physics->GetWorldCollision(), 2);
        EXPECT_EQ(physics->GetRotationCollision(), 3);
        EXPECT_TRUE(physics->IsStatic());
    }
    EXPECT_EQ(other->GetPhysicsObject(), nullptr);
}

TEST_F(ObstacleManagerTest, DebugDrawingByKind) {
    ObstacleManager* manager = ObstacleManager::GetInstance();
    manager->AddSphere(1, 2, 3, 4);
    const SteerVector unit[4] = {SteerVector(2, 0, 0), SteerVector(0, 0, 4), SteerVector(0, 6, 0),
                                 SteerVector(10, 0, 20)};
    // The name selects the kind, and the same rows are read differently. For the box the second
    // row is depth and the third height; for the rectangle the second row is its up axis and
    // height, and the third gives just the forward direction.
    manager->AddShapeFromNode("a_box", unit);
    manager->AddShapeFromNode("a_plane", unit);
    VisDrawList_cl& list = VisNullRenderer_cl::GetInstance().GetCurrentDrawList();
    list.Clear();
    manager->DebugDraw();
    // A copy is needed, as the list is cleared before the items are checked.
    const std::vector<VisDrawList_cl::Item3D> items = list.Get3D();
    list.Clear();
    ASSERT_EQ(items.size(), 3u);

    EXPECT_EQ(items[0].m_kind, "sphere");
    EXPECT_EQ(items[0].m_position, VisVector_cl(1, 3, 2));
    EXPECT_EQ(items[0].m_fRadius, 4.0f);
    EXPECT_EQ(items[0].m_color, VColorRef(0, 255, 0, 255));
    EXPECT_THAT(items[0].m_iRenderState, ElementsAre(1, 1));
    EXPECT_EQ(items[0].m_iFlags, 3);
    EXPECT_THAT(items[0].m_iSegments, ElementsAre(14, 14));

    // The box: width 2 along x, height 6 along the steering up axis, depth 4 along z, raised by 3.
    EXPECT_EQ(items[1].m_kind, "box");
    EXPECT_EQ(items[1].m_color, VColorRef(255, 255, 255, 255));
    EXPECT_EQ(items[1].m_fWidth, 1.0f);
    // The two points are opposite corners around the centre (10, 3, 20): x 10 ± 1, z 20 ± 2 and y
    // 3 ± 3, written in engine order.
    EXPECT_EQ(items[1].m_position, VisVector_cl(11, 22, 6));
    EXPECT_EQ(items[1].m_end, VisVector_cl(9, 18, 0));

    // The rectangle: width 2, height 4 along its up axis, a quarter unit thick along forward.
    EXPECT_EQ(items[2].m_kind, "box");
    EXPECT_EQ(items[2].m_color, VColorRef(0, 255, 0, 255));
    // The rectangle stays centred on y = 0, with 0.25 to either side of its plane.
    EXPECT_EQ(items[2].m_position, VisVector_cl(11, 22, 0.25f));
    EXPECT_EQ(items[2].m_end, VisVector_cl(9, 18, -0.25f));

    // The manager pointer is dangling from here on, so the rest asks for the instance again and
    // gets a new one without shapes.
    ObstacleManager::DestroyInstance();
    ObstacleManager::GetInstance()->GetShapes();
    list.Clear();
    ObstacleManager::GetInstance()->DebugDraw();
    EXPECT_TRUE(list.Get3D().empty());
}

} // namespace
