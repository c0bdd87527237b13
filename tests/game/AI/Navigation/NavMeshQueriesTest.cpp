/*
 * Checks the 2D line and plane geometry of the navigation mesh and the queries built on it, using
 * small meshes whose answers can be worked out by hand. The line, plane and vector cases come
 * first; after them cells are looked up, and points are placed, clamped, moved and traced. Several
 * tests share one two-cell square, where a path either crosses the diagonal link or meets a wall.
 * Positions are in navigation order: y is the height, and a ground point is made of x and z.
 */
#include "Game/AI/Navigation/NavMesh.h"

#include "game/AI/Navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

using namespace QL;
using aitest::AddGroundCell;
using aitest::ExpectNear;

namespace {

// Two cells over the square (0, 0)-(10, 10), sharing the diagonal from (0, 10) to (10, 0); every other side a wall.
struct Square {
    // Both corner lists already have the winding AddGroundCell wants (each cross product is -100),
    // so no corners are swapped and the sides keep the order given. Side 0 of the first cell runs
    // from (0, 0) to (0, 10) and side 1 is the diagonal; tests below address sides by these
    // numbers.
    Square() {
        first = AddGroundCell(mesh, 0, 0, 0, 10, 10, 0);
        second = AddGroundCell(mesh, 10, 0, 0, 10, 10, 10);
        mesh.LinkCells();
    }
    NavMesh mesh;
    NavCell* first;
    NavCell* second;
};

TEST(NavMeshQueriesTest, SegmentPairsFallIntoTheirSixClasses) {
    struct Case {
        NavVector2 a, b, c, e;
        NavSegmentClass result;
        bool writesCrossing;
        NavVector2 crossing;
    };
    // The class tells where the crossing of the two endless lines lies. In the fourth row it is
    // (3, 0), inside the other segment but past this one's end at x = 1. The fifth row is the
    // reverse: (1, 0) is inside this segment, while the other starts only at z = 1.
    const Case cases[] = {
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}, kNavCollinear, false, {}},
        {{0, 0}, {1, 0}, {3, 1}, {3, 2}, kNavLinesCross, true, {3, 0}},
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, kNavSegmentsCross, true, {1, 0}},
        {{0, 0}, {1, 0}, {3, -1}, {3, 1}, kNavCrossesOther, true, {3, 0}},
        {{0, 0}, {2, 0}, {1, 1}, {1, 2}, kNavOtherCrossesThis, true, {1, 0}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}, kNavParallel, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // No row crosses at (-7, -7), so a value still standing there shows that Intersect left
        // the output alone, as it must for collinear and parallel pairs.
        NavVector2 crossing(-7, -7);
        EXPECT_EQ(NavLine2D(c.a, c.b).Intersect(NavLine2D(c.c, c.e), &crossing), c.result);
        EXPECT_EQ(crossing, c.writesCrossing ? c.crossing : NavVector2(-7, -7));
        EXPECT_EQ(NavLine2D(c.a, c.b).Intersect(NavLine2D(c.c, c.e), nullptr), c.result);
    }
}

TEST(NavMeshQueriesTest, LinesPlanesAndVectors) {
    NavLine2D line(NavVector2(0, 0), NavVector2(0, 10));
    // The normal is computed when first needed and then kept. SetEnd has to drop it, because it
    // would still belong to the old direction.
    EXPECT_FALSE(line.HasNormal());
    EXPECT_EQ(line.SignedDistance(NavVector2(3, 5)), 3.0f);
    EXPECT_TRUE(line.HasNormal());
    EXPECT_EQ(line.ClassifyPoint(NavVector2(0, 20)), kNavOnLine);
    EXPECT_EQ(line.ClassifyPoint(NavVector2(-1, 0)), kNavOutside);
    line.SetEnd(NavVector2(10, 0));
    EXPECT_FALSE(line.HasNormal());
    EXPECT_EQ(line.GetNormal(), NavVector2(0, -1));
    // A side of zero length has no normal: every point lies on it.
    NavLine2D point(NavVector2(1, 1), NavVector2(1, 1));
    EXPECT_EQ(point.ClassifyPoint(NavVector2(5, -3)), kNavOnLine);

    EXPECT_EQ(NavVector2(3, 4).GetLength(), 5.0f);
    NavVector2 zero;
    zero.Normalize();
    EXPECT_EQ(zero, NavVector2());

    // These corners satisfy y = x, so the height at (5, 3) is 5. The second plane is the upright z
    // = 0, which has no single height over a ground point, and HeightAt answers 0 for it.
    const NavPlane slope = NavPlane::FromTriangle(SteerVector(0, 0, 0), SteerVector(0, 0, 10), SteerVector(10, 10, 0));
    EXPECT_NEAR(slope.HeightAt(5, 3), 5.0f, 1e-5f);
    const NavPlane wall = NavPlane::FromTriangle(SteerVector(0, 0, 0), SteerVector(0, 10, 0), SteerVector(10, 0, 0));
    EXPECT_EQ(wall.HeightAt(5, 5), 0.0f);
}

TEST(NavMeshQueriesTest, APointOnASharedSideBelongsToTheFirstCell) {
    Square square;
    EXPECT_EQ(square.first->GetLink(1), square.second);
    EXPECT_TRUE(square.first->ContainsPointXZ(NavVector2(5, 5)));
    EXPECT_TRUE(square.second->ContainsPointXZ(NavVector2(5, 5)));
    // The diagonal is x + z = 10, so (5, 5) is in both cells, and the lookups settle the tie for
    // the cell added first.
    EXPECT_EQ(square.mesh.FindCellUnder(SteerVector(5, 0, 5)), square.first);
    EXPECT_EQ(square.mesh.FindCellAt(SteerVector(5, 0, 5)), square.first);
    EXPECT_EQ(square.mesh.FindNearestCell(SteerVector(5, 0, 5)), square.first);
    EXPECT_EQ(square.mesh.FindCellUnder(SteerVector(8, 0, 8)), square.second);
}

TEST(NavMeshQueriesTest, StackedCellsAreToldApartByHeight) {
    NavMesh mesh;
    NavCell* floor = AddGroundCell(mesh, 0, 0, 0, 10, 10, 0, 0.0f);
    NavCell* bridge = AddGroundCell(mesh, 0, 0, 0, 10, 10, 0, 100.0f);
    EXPECT_EQ(mesh.FindNearestCell(SteerVector(2, 30, 2)), floor);
    EXPECT_EQ(mesh.FindNearestCell(SteerVector(2, 80, 2)), bridge);
    // Both planes 50 or more away, and the point inside both: none.
    EXPECT_EQ(mesh.FindNearestCell(SteerVector(2, 150, 2)), nullptr);
    // FindCellUnder looks downwards: from 80 the bridge at 100 is nearer but above, so the floor
    // is the answer. From 560 the bridge is 460 below and found; from 700 it is 600 below and out
    // of reach.
    EXPECT_EQ(mesh.FindCellUnder(SteerVector(2, 80, 2)), floor);
    EXPECT_EQ(mesh.FindCellUnder(SteerVector(2, 560, 2)), bridge);
    EXPECT_EQ(mesh.FindCellUnder(SteerVector(2, 700, 2)), nullptr);
    EXPECT_EQ(mesh.FindCellAt(SteerVector(2, 560, 2)), bridge);
}

TEST(NavMeshQueriesTest, APointBesideTheMeshIsPulledNineTenthsOfTheWay) {
    Square square;
    NavCell* cell = nullptr;
    const SteerVector placed = square.mesh.PlacePointOnMesh(SteerVector(20, 40, 2), &cell);
    EXPECT_EQ(cell, square.second);
    // The second cell's centre is (20/3, 20/3). The line from there to (20, 2) meets the wall x =
    // 10 a quarter of the way along, at z = 5.5, and the point is put at nine tenths of the
    // stretch from centre to wall, about (9.667, 5.617).
    const float centre = 20.0f / 3.0f;
    ExpectNear(placed, SteerVector(centre + (10 - centre) * 0.9f, 0, centre + (5.5f - centre) * 0.9f));
    // Inside: only the height changes.
    EXPECT_EQ(square.mesh.PlacePointOnMesh(SteerVector(2, 40, 2), &cell), SteerVector(2, 0, 2));
    EXPECT_EQ(cell, square.first);
    EXPECT_EQ(square.mesh.FindCellAt(SteerVector(20, 0, 2)), square.second);
}

TEST(NavMeshQueriesTest, CellsClampAndPushPoints) {
    Square square;
    NavVector2 inside(2, 2);
    EXPECT_FALSE(square.first->ClampIntoCell(inside));
    EXPECT_EQ(inside, NavVector2(2, 2));
    SteerVector outside(-10, 7, 1);
    EXPECT_TRUE(square.first->ClampIntoCell(outside));
    EXPECT_EQ(outside.y, 7.0f);
    EXPECT_TRUE(square.first->ContainsPointXZ(NavVector2(outside.x, outside.z)));
    // Side 0 of the first cell is the wall x = 0; a point on it is pushed 0.001 inside.
    NavVector2 onWall(0, 5);
    ASSERT_EQ(square.first->GetSide(0).GetStart().x, 0.0f);
    ASSERT_EQ(square.first->GetSide(0).GetEnd().x, 0.0f);
    EXPECT_TRUE(square.first->PushInsideSide(0, onWall));
    EXPECT_NEAR(onWall.x, 0.001f, 1e-6f);
    // Already 3 inside, so nothing moves and the result is false.
    NavVector2 deep(3, 5);
    EXPECT_FALSE(square.first->PushInsideSide(0, deep));
    NavVector2 beyond(-2, 5);
    EXPECT_TRUE(square.first->PushInsideSide(0, beyond));
    EXPECT_NEAR(beyond.x, 0.001f, 1e-5f);
}

TEST(NavMeshQueriesTest, MotionAlongTheMeshCrossesLinksAndSlidesAlongWalls) {
    Square square;
    // Across the shared side into the second cell.
    SteerVector goal(8, 50, 8);
    NavCell* end = nullptr;
    // The goal goes in as the wanted position and comes back as the one reached, with its height
    // of 50 replaced by that of the mesh.
    square.mesh.MoveAlongMesh(SteerVector(2, 0, 2), square.first, goal, &end);
    EXPECT_EQ(end, square.second);
    EXPECT_EQ(goal, SteerVector(8, 0, 8));

    // Into the wall z = 0: it ends inside, moved along the wall instead of through it.
    goal = SteerVector(4, 50, -10);
    square.mesh.MoveAlongMesh(SteerVector(2, 0, 2), square.first, goal, &end);
    EXPECT_EQ(end, square.first);
    EXPECT_GE(goal.z, 0.0f);
    EXPECT_GT(goal.x, 2.0f);
    EXPECT_TRUE(square.first->ContainsPointXZ(NavVector2(goal.x, goal.z)));
    EXPECT_EQ(goal.y, 0.0f);

    // No motion: only the height is set.
    goal = SteerVector(3, 77, 3);
    square.mesh.MoveAlongMesh(SteerVector(3, 0, 3), square.first, goal, &end);
    EXPECT_EQ(goal, SteerVector(3, 0, 3));
    EXPECT_EQ(end, square.first);
}

TEST(NavMeshQueriesTest, MotionOnDegenerateLinksEnds) {
    // Two copies of one triangle linked to each other on every side: the motion bounces between them for ever.
    NavMesh mesh;
    NavCell* a = AddGroundCell(mesh, 0, 0, 0, 10, 10, 0);
    NavCell* b = AddGroundCell(mesh, 0, 0, 0, 10, 10, 0);
    for (int k = 0; k < 3; ++k) {
        a->SetLink(k, b);
        b->SetLink(k, a);
    }
    SteerVector goal(30, 0, 30);
    NavCell* end = nullptr;
    // The way from (2, 2) to (30, 30) leaves one cell at (5, 5) and enters the other, which covers
    // the same ground. The call must still return; which cell it stops in is left open.
    mesh.MoveAlongMesh(SteerVector(2, 0, 2), a, goal, &end);
    EXPECT_TRUE(end == a || end == b);
    EXPECT_FALSE(mesh.HasClearPath(a, SteerVector(2, 0, 2), nullptr, SteerVector(30, 0, 30)));
}

TEST(NavMeshQueriesTest, ClearPathsFollowLinksAndStopAtWalls) {
    Square square;
    // With the same start and end cell the path counts as clear, even though (-50, -50) is far
    // outside that cell.
    EXPECT_TRUE(square.mesh.HasClearPath(square.first, SteerVector(2, 0, 2), square.first, SteerVector(-50, 0, -50)));
    EXPECT_TRUE(square.mesh.HasClearPath(square.first, SteerVector(2, 0, 2), square.second, SteerVector(8, 0, 8)));
    // The path meets the wall z = 0 at (2, 0).
    EXPECT_FALSE(square.mesh.HasClearPath(square.first, SteerVector(2, 0, 2), square.second, SteerVector(2, 0, -5)));
}

TEST(NavMeshQueriesTest, AnEmptyMeshFindsNothing) {
    NavMesh mesh;
    EXPECT_EQ(mesh.FindNearestCell(SteerVector(1, 2, 3)), nullptr);
    EXPECT_EQ(mesh.FindCellAt(SteerVector(1, 2, 3)), nullptr);
    EXPECT_EQ(mesh.FindCellUnder(SteerVector(1, 2, 3)), nullptr);
    // This address is not followed; being non-null, it shows that PlacePointOnMesh writes null
    // when there is no cell.
    NavCell* cell = reinterpret_cast<NavCell*>(&mesh);
    EXPECT_EQ(mesh.PlacePointOnMesh(SteerVector(1, 2, 3), &cell), SteerVector(1, 2, 3));
    EXPECT_EQ(cell, nullptr);
}

} // namespace
