/*
 * Checks how a cloth behaves in the running physics scene: hanging, overlap queries, directed
 * pushes, group switches, mesh output, sleep, parameters and anchors. Grid builds a sheet whose
 * node numbers are known in advance, MakeCloth puts it into gScene, RowHolder supplies a static
 * box to anchor it to, and Frames then advances the simulation. The expectations name single nodes
 * by number, so they depend on node i being vertex i of the description. Two tests also read the
 * Bullet soft body directly, where lengths are in metres instead of centimetres.
 */
#include "PhysicsTestSupport.h"

#include <platform/physics/NxCloth.h>
#include <platform/physics/NxPhysicsSDK.h>

#include <BulletSoftBody/btSoftBody.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace physicstest {
namespace {

// In centimetres. Node r * columns + c of a grid starts at x = 10c, y = 10r, which is how the node
// numbers in the tests below are found.
constexpr float kSpacing = 10.0f;

// A flat grid of columns × rows nodes, spacing 10 cm, in the x-y plane at height z, starting at the origin.
NxClothDesc Grid(int columns, int rows, float z, const char* name = "sheet") {
    NxClothDesc desc;
    desc.name = name;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            desc.vertices.emplace_back(c * kSpacing, r * kSpacing, z);
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            // Each cell is split along the diagonal from i to up + 1. With 20 columns, r = 1 and c
            // = 2 give i = 22, right = 23 and up = 42, hence the triangles 22, 23, 43 and 22, 43,
            // 42, both wound the same way.
            const unsigned int i = static_cast<unsigned int>(r * columns + c);
            const unsigned int right = i + 1, up = i + static_cast<unsigned int>(columns);
            desc.triangles.insert(desc.triangles.end(), {i, right, up + 1, i, up + 1, up});
        }
    return desc;
}

// The half edges go unchanged into the shape's dimensions, so a half edge of 10 makes a box 20 cm
// wide. The description carries a single shape, which callers reach as getShape(0).
NxActorDesc Box(const char* name, NxActorBodyType type, const VisVector_cl& centre, const VisVector_cl& halfEdges,
                int group = 0) {
    NxActorDesc desc;
    desc.name = name;
    desc.bodyType = type;
    desc.globalPosition = centre;
    NxShapeDesc shape;
    shape.type = NX_SHAPE_BOX;
    shape.dimensions = halfEdges;
    shape.group = group;
    desc.shapes.push_back(shape);
    return desc;
}

class NxClothTest : public PhysicsTest {
protected:
    void SetUp() override {
        // The base class goes first because gScene is used right after it.
        PhysicsTest::SetUp();
        gScene->setGravity(VisVector_cl(0.0f, 0.0f, -981.0f));
    }

    // Returns null when the scene refuses the description, so flags and group are set on a real
    // cloth only. Group 7 is the one the group switch test pairs with 12.
    static NxCloth* MakeCloth(const NxClothDesc& desc, unsigned int flags) {
        NxCloth* cloth = gScene->CreateCloth(desc);
        if (cloth) {
            cloth->setFlags(flags);
            cloth->setGroup(7);
        }
        return cloth;
    }

    // A holder along the row of nodes at y = row spacing, as thin as the cloth's default thickness allows.
    static NxActor* RowHolder(int row, int columns, float z) {
        // For 20 columns the centre is at x = 95 and the half length is 100, so the box runs from
        // -5 to 195 and reaches 5 cm past the end nodes at 0 and 190.
        return gScene->CreateCollectionActor(Box("holder", NX_ACTOR_STATIC,
                                                 VisVector_cl(0.5f * (columns - 1) * kSpacing, row * kSpacing, z),
                                                 VisVector_cl(0.5f * columns * kSpacing, 0.5f, 0.5f), 8));
    }

    // The filter is a plain function pointer, so a lambda passed here can't capture. If it picks
    // no node the result is 0, which would satisfy an upper bound without testing anything.
    static float MaxDistanceFromStart(const NxCloth& cloth, const NxClothDesc& desc, bool (*pick)(int)) {
        float maximum = 0.0f;
        for (int i = 0; i < cloth.getNumberOfParticles(); ++i)
            if (pick(i))
                maximum = std::max(maximum, cloth.GetNodePosition(i).GetDistance(desc.vertices[size_t(i)]));
        return maximum;
    }
};

TEST_F(NxClothTest, AGridAnchoredAlongOneEdgeHangsDownAndSettlesWithTheAnchoredNodesInPlace) {
    const NxClothDesc desc = Grid(20, 10, 300.0f);
    NxCloth* cloth = MakeCloth(desc, 0x320);
    ASSERT_NE(cloth, nullptr);
    EXPECT_EQ(cloth->getNumberOfParticles(), 200);
    EXPECT_EQ(cloth->getNumberOfTriangles(), 2 * 19 * 9);
    // Row 9 is the last row, nodes 180 to 199; these are the ones the filter below selects.
    NxActor* holder = RowHolder(9, 20, 300.0f);
    ASSERT_NE(holder, nullptr);
    cloth->attachToShape(holder->getShape(0), 0);

    // The long run lets the swing die out, since the last expectation wants the cloth asleep.
    Frames(600);
    EXPECT_LT(MaxDistanceFromStart(*cloth, desc, [](int i) { return i >= 180; }), 0.5f);
    // The free edge hangs below the holder by about the sheet's length.
    EXPECT_LT(cloth->GetNodePosition(0).z, 300.0f - 70.0f);
    // Row 0 starts 90 cm from the held row, so hanging straight down puts it near z = 210. The two
    // bounds, 230 and 190, allow 20 cm either way for folds and stretch.
    EXPECT_GT(cloth->GetNodePosition(0).z, 300.0f - 110.0f);
    EXPECT_TRUE(cloth->isSleeping());
}

TEST_F(NxClothTest, TheOverlapTestFindsTheTrianglesABoxTouchesAndNoneThirtyCentimetresAway) {
    NxCloth* cloth = MakeCloth(Grid(20, 10, 100.0f), 0x300);
    ASSERT_NE(cloth, nullptr);
    struct Case {
        VisVector_cl centre;
        bool overlaps;
    } cases[] = {
        {{95.0f, 45.0f, 110.0f}, true},   // a 20 cm box whose lower face touches the sheet
        {{95.0f, 45.0f, 100.0f}, true},   // around it
        {{95.0f, 45.0f, 140.0f}, false},  // thirty centimetres above the sheet
        {{-40.0f, 45.0f, 100.0f}, false}, // thirty centimetres beside its edge
    };
    for (const Case& c : cases) {
        NxBounds3 box;
        box.set(c.centre - VisVector_cl(10.0f, 10.0f, 10.0f), c.centre + VisVector_cl(10.0f, 10.0f, 10.0f));
        // Starts at a wrong value on purpose: a query that finds nothing must write 0 here, or the
        // check of count against the expected result fails.
        unsigned int count = 99;
        const unsigned int* indices = nullptr;
        EXPECT_EQ(cloth->overlapAABBTriangles(box, count, indices), c.overlaps) << c.centre.z;
        EXPECT_EQ(count > 0, c.overlaps);
        for (unsigned int i = 0; i < count; ++i)
            EXPECT_LT(indices[i], static_cast<unsigned int>(cloth->getNumberOfTriangles()));
    }
    // A tilted triangle whose bounding box holds the box's corner, while the triangle itself passes it by.
    NxClothDesc single;
    single.name = "slant";
    single.vertices = {{0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 100.0f}, {0.0f, 100.0f, 100.0f}};
    single.triangles = {0, 1, 2};
    NxCloth* slant = MakeCloth(single, 0);
    ASSERT_NE(slant, nullptr);
    NxBounds3 corner;
    // The triangle lies in the plane z = x + y. In this box x + y is at least 160 while z is at
    // most 10, so they can't meet, although the triangle's bounds run from 0 to 100 on each axis
    // and contain the box.
    corner.set(VisVector_cl(80.0f, 80.0f, 0.0f), VisVector_cl(95.0f, 95.0f, 10.0f));
    unsigned int count = 0;
    const unsigned int* indices = nullptr;
    EXPECT_FALSE(slant->overlapAABBTriangles(corner, count, indices));
}

TEST_F(NxClothTest, ADirectedAccelerationMovesTheNodesWithinItsRadiusAndLeavesTheFartherOnes) {
    const NxClothDesc desc = Grid(21, 21, 100.0f);
    NxCloth* cloth = MakeCloth(desc, 0x200);
    ASSERT_NE(cloth, nullptr);
    // Without damping the centre node keeps its speed, which the comparison of the two frames at
    // the end relies on.
    cloth->setDampingCoefficient(0.0f);
    const VisVector_cl centre(100.0f, 100.0f, 100.0f);
    cloth->addDirectedForceAtPos(centre, VisVector_cl(0.0f, 0.0f, 600.0f), 55.0f, NX_ACCELERATION);
    Frames(1);
    for (int i = 0; i < cloth->getNumberOfParticles(); ++i) {
        const float distance = desc.vertices[size_t(i)].GetDistance(centre);
        const float moved = cloth->GetNodePosition(i).GetDistance(desc.vertices[size_t(i)]);
        // Nodes between 30 and 65 cm go unchecked: near the rim the push may be weak, and one
        // spacing beyond the radius a node can still be tugged by a pushed neighbour.
        if (distance < 30.0f) {
            EXPECT_GT(moved, 0.1f) << i;
        } else if (distance > 55.0f + kSpacing) {
            // Within a step the links pass on only the second-order stretch.
            EXPECT_LT(moved, 0.005f) << i;
        }
    }
    // A second frame gets no more push: the acceleration was for one step.
    const float before = cloth->GetNodePosition(220).z;
    // This is the distance covered in the first frame, not a speed per second. Node 220 is row 10,
    // column 10 of 21, exactly at the centre of the push. Were the acceleration still acting, the
    // second frame would cover clearly more than this distance, and the 1 % margin would be
    // exceeded.
    const float speed = before - 100.0f;
    Frames(1);
    EXPECT_LT(cloth->GetNodePosition(220).z - before, speed * 1.01f);
}

TEST_F(NxClothTest, GroupSwitchesActOnTheClothAndABallBulgesIt) {
    gScene->CreateCollectionActor(
        Box("block", NX_ACTOR_STATIC, VisVector_cl(95.0f, 45.0f, 50.0f), VisVector_cl(30.0f, 30.0f, 10.0f), 12));
    // The block's top is at z = 60, 10 cm below the sheet. Node 89 is row 4, column 9, at (90,
    // 40), above the block, so it must stay up near 60.
    NxCloth* resting = MakeCloth(Grid(20, 10, 70.0f, "resting"), 0x320);
    Frames(120);
    EXPECT_GT(resting->GetNodePosition(89).z, 55.0f);
    gScene->releaseCloth(*resting);
    EXPECT_EQ(gScene->getNbCloths(), 0);

    // 7 is the group MakeCloth assigns and 12 the block's. With the pair off, the same sheet from
    // the same height must drop through the block.
    gScene->setGroupCollisionFlag(7, 12, false);
    NxCloth* falling = MakeCloth(Grid(20, 10, 70.0f, "falling"), 0x320);
    Frames(120);
    EXPECT_LT(falling->GetNodePosition(89).z, 20.0f);
    gScene->releaseCloth(*falling);

    // A net held along two edges, the ball (group 9) dropped onto it at under 3 m/s.
    NxCloth* net = MakeCloth(Grid(20, 10, 100.0f, "net"), 0x300);
    net->attachToShape(RowHolder(0, 20, 100.0f)->getShape(0), 0);
    net->attachToShape(RowHolder(9, 20, 100.0f)->getShape(0), 0);
    // From 125 down to the net at 100 the ball's centre falls 25 cm, which gives the square root
    // of 2 * 981 * 25, about 221 cm/s.
    NxActor* ball = Ball(VisVector_cl(95.0f, 45.0f, 125.0f));
    ball->getShape(0)->setGroup(9);
    Frames(30);
    EXPECT_LT(net->GetNodePosition(89).z, 99.0f);
}

TEST_F(NxClothTest, TheReceiveBuffersHoldNodeIAtVertexIAtTheGivenStrideAndNeverPastTheMaxima) {
    const NxClothDesc desc = Grid(4, 3, 50.0f);
    NxCloth* cloth = MakeCloth(desc, 0x200);
    ASSERT_NE(cloth, nullptr);
    struct Record {
        float position[3];
        float normal[3];
        float pad[2];
    };
    static_assert(sizeof(Record) == 32, "32-byte records");
    // One record more than the 12 vertices of the grid. The thirteenth keeps its -1 filling and
    // shows whether anything was written past the maximum.
    std::vector<Record> records(13, Record{{-1, -1, -1}, {-1, -1, -1}, {-1, -1}});
    std::vector<unsigned int> indices(100, 12345u);
    unsigned int vertexCount = 0, indexCount = 0;
    NxMeshData data;
    // Positions and normals are interleaved in the same records, so both streams start inside
    // record 0 and advance by the full record size.
    data.verticesPosBegin = &records[0].position;
    data.verticesNormalBegin = &records[0].normal;
    data.verticesPosByteStride = data.verticesNormalByteStride = 32;
    data.maxVertices = 12;
    data.numVerticesPtr = &vertexCount;
    data.indicesBegin = indices.data();
    data.indicesByteStride = 4;
    // The grid has 6 cells, so 12 triangles and 36 indices. A maximum of 30 cuts the output to the
    // first 10 triangles.
    data.maxIndices = 30;
    data.numIndicesPtr = &indexCount;
    cloth->setMeshData(data);
    Frames(3);
    EXPECT_EQ(vertexCount, 12u);
    EXPECT_EQ(indexCount, 30u);
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_NEAR(records[i].position[0], desc.vertices[i].x, 1e-3f);
        EXPECT_NEAR(records[i].position[1], desc.vertices[i].y, 1e-3f);
        EXPECT_NEAR(records[i].position[2], desc.vertices[i].z, 1e-3f);
        // The sheet is flat, so its normals lie along z. The sign depends on the winding and is
        // left open.
        EXPECT_NEAR(std::fabs(records[i].normal[2]), 1.0f, 1e-3f);
    }
    EXPECT_EQ(records[12].position[0], -1.0f);
    for (size_t i = 0; i < 30; ++i)
        EXPECT_EQ(indices[i], desc.triangles[i]);
    EXPECT_EQ(indices[30], 12345u);
}

TEST_F(NxClothTest, ASleepingClothWakesWhenTheBallHitsItAndSleepsAgainWhenStill) {
    NxCloth* net = MakeCloth(Grid(20, 10, 100.0f), 0x300);
    net->attachToShape(RowHolder(0, 20, 100.0f)->getShape(0), 0);
    net->attachToShape(RowHolder(9, 20, 100.0f)->getShape(0), 0);
    // Sleep is forced and then held over ten frames, so that the later waking can be put down to
    // the ball.
    net->putToSleep();
    EXPECT_TRUE(net->isSleeping());
    Frames(10);
    EXPECT_TRUE(net->isSleeping());
    NxActor* ball = Ball(VisVector_cl(95.0f, 45.0f, 115.0f));
    Frames(20);
    EXPECT_FALSE(net->isSleeping());
    EXPECT_LT(net->GetNodePosition(89).z, 99.0f);
    // The ball has to go, or its weight would stay on the net and the last check would no longer
    // be about an unloaded net coming to rest.
    gScene->releaseActor(*ball);
    Frames(600);
    EXPECT_TRUE(net->isSleeping());
}

TEST_F(NxClothTest, ParametersKeepTheirDefaultsUntilSetAndRefuseWhatIsNotFinite) {
    NxCloth* cloth = MakeCloth(Grid(3, 3, 0.0f), 0x320);
    ASSERT_NE(cloth, nullptr);
    EXPECT_STREQ(cloth->getName(), "sheet");
    EXPECT_EQ(cloth->getFlags(), 0x320u);
    EXPECT_EQ(cloth->getThickness(), NxCloth::kDefaultThickness);
    EXPECT_EQ(cloth->getSolverIterations(), NxCloth::kDefaultSolverIterations);
    EXPECT_EQ(cloth->getSleepLinearVelocity(), NxCloth::kDefaultSleepLinearVelocity);
    cloth->setStretchingStiffness(0.8f);
    // Beyond the valid range: the value is limited to 1, as the expectation on the second material
    // shows.
    cloth->setBendingStiffness(2.0f);
    cloth->setCollisionResponseCoefficient(0.4f);
    cloth->setDampingCoefficient(0.3f);
    cloth->setSolverIterations(8);
    // 2 cm becomes a collision margin of 0.02 on the Bullet side.
    cloth->setThickness(2.0f);
    cloth->setFriction(0.6f);
    cloth->setPressure(3.0f);
    cloth->setAttachmentResponseCoefficient(0.9f);
    cloth->setSleepLinearVelocity(5.0f);
    // Comes after the valid 0.6, so that the check of kDF below proves the refused value left the
    // earlier one in place.
    cloth->setFriction(NAN);
    const btSoftBody* body = cloth->GetSoftBody();
    EXPECT_FLOAT_EQ(body->m_materials[0]->m_kLST, 0.8f);
    EXPECT_FLOAT_EQ(body->m_materials[1]->m_kLST, 1.0f);
    EXPECT_FLOAT_EQ(body->m_cfg.kCHR, 0.4f);
    EXPECT_FLOAT_EQ(body->m_cfg.kDP, 0.3f);
    EXPECT_EQ(body->m_cfg.piterations, 8);
    EXPECT_FLOAT_EQ(body->getCollisionShape()->getMargin(), 0.02f);
    EXPECT_FLOAT_EQ(body->m_cfg.kDF, 0.6f);
    // Pressure is inert while its flag is clear.
    EXPECT_FLOAT_EQ(body->m_cfg.kPR, 0.0f);
    EXPECT_FLOAT_EQ(body->m_cfg.kAHR, 0.9f);
    EXPECT_TRUE(LogContains("refused a friction that is not finite"));
    // Adds bit 0x1 to the flags, and the pressure stored earlier takes effect without being set
    // again.
    cloth->setFlags(0x321);
    EXPECT_FLOAT_EQ(body->m_cfg.kPR, 3.0f);
    // Clears bits 0x1 and 0x100 together; the damping of 0.3 then drops to 0 in the soft body.
    cloth->setFlags(0x220);
    EXPECT_FLOAT_EQ(body->m_cfg.kDP, 0.0f);
}

TEST_F(NxClothTest, RefusedClothsAndReleasingAnAnchorActorLeaveNothingDangling) {
    NxClothDesc unused = Grid(3, 3, 0.0f);
    // Vertex 9 is used by no triangle, which is enough for a refusal.
    unused.vertices.emplace_back(500.0f, 0.0f, 0.0f);
    NxClothDesc outOfRange = Grid(3, 3, 0.0f);
    // A 3 by 3 grid has vertices 0 to 8, so 9 is the first index out of range.
    outOfRange.triangles[4] = 9;
    NxClothDesc empty;
    empty.name = "empty";
    for (const NxClothDesc* desc : {&unused, &outOfRange, &empty})
        EXPECT_EQ(gScene->CreateCloth(*desc), nullptr);
    EXPECT_EQ(gScene->getNbCloths(), 0);

    NxActorDesc arm =
        Box("arm", NX_ACTOR_KINEMATIC, VisVector_cl(95.0f, 90.0f, 100.0f), VisVector_cl(100.0f, 1.0f, 1.0f), 12);
    NxActor* actor = gScene->CreateCollectionActor(arm);
    ASSERT_NE(actor, nullptr);
    NxCloth* cloth = MakeCloth(Grid(20, 10, 100.0f), 0x320);
    cloth->attachToShape(actor->getShape(0), 0);
    // One anchor for each of the 20 nodes in the row at y = 90, which the arm covers.
    EXPECT_EQ(cloth->GetSoftBody()->m_anchors.size(), 20);
    actor->moveGlobalPosition(VisVector_cl(95.0f, 90.0f, 110.0f));
    Frames(2);
    EXPECT_NEAR(cloth->GetNodePosition(190).z, 110.0f, 1.0f);
    // A Bullet anchor points at the body it holds to. The anchors must therefore go with the
    // actor, or the frames that follow would read a freed body.
    gScene->releaseActor(*actor);
    EXPECT_EQ(cloth->GetSoftBody()->m_anchors.size(), 0);
    Frames(5);
    EXPECT_EQ(gScene->getNbCloths(), 1);
}

} // namespace
} // namespace physicstest
