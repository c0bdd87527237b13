/*
 * Checks how navigation meshes are built from models, linked cell to cell, renumbered, drawn and
 * cut by obstacles. Data flows from model triangles through BuildMesh into densely indexed cells,
 * and LinkCells then joins cells that share an edge, so a mesh built directly has no links until
 * that call. LoadSceneMeshes does both steps for the entities in the world. The manager is a
 * singleton that finds meshes by index and by model file name. Coordinates change from world order
 * to navigation order on building and back again on drawing.
 */
#include "Game/AI/Navigation/NavMeshManager.h"

#include "Game/AI/Navigation/NavMesh.h"
#include "Game/AI/Navigation/NavMeshEntity.h"
#include "Game/AI/Navigation/ObstacleEntity.h"

#include "game/AI/Navigation/NavigationTestSupport.h"

#include <platform/core/math/VisMatrix3x3_cl.h>

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>

using namespace QL;
using aitest::AddGroundCell;
using aitest::MakeModel;

namespace {

class NavMeshManagerTest : public aitest::NavigationTest {
protected:
    // Entities made here get their mesh only when LoadSceneMeshes runs, whereas Build goes
    // straight to the manager without an entity.
    static NavMeshEntity* NewMeshEntity(const char* model, const VisVector_cl& position) {
        return dynamic_cast<NavMeshEntity*>(Vision::Game.CreateEntity("NavMeshEntity", position, model));
    }
    static NavMesh* Build(const VisModel_cl& model, const VisVector_cl& position = VisVector_cl()) {
        return NavMeshManager::GetInstance()->BuildMesh(model, position, VisMatrix3x3_cl());
    }
};

TEST_F(NavMeshManagerTest, TheSceneBuildsOneLinkedMeshPerModelFile) {
    NavMeshEntity* first = NewMeshEntity("NavFloor.model", VisVector_cl(0, 0, 0));
    NavMeshEntity* second = NewMeshEntity("NavFloor.model", VisVector_cl(5000, 0, 0));
    // A number is set beforehand to show that an entity whose model file already has a mesh is
    // left untouched: it gets no mesh and keeps its 4.
    second->SetMeshID(4);
    NavMeshManager::GetInstance()->LoadSceneMeshes();
    ASSERT_NE(first->GetMesh(), nullptr);
    EXPECT_EQ(first->GetMeshID(), 0);
    EXPECT_EQ(second->GetMesh(), nullptr);
    EXPECT_EQ(second->GetMeshID(), 4);
    EXPECT_EQ(NavMeshManager::GetInstance()->GetMeshCount(), 1);

    // Eight triangles over nine shared vertices: 16 inner sides linked, every link both ways.
    const NavMesh* mesh = first->GetMesh();
    // Eight triangles have 24 sides. Eight of them form the outer border, which leaves 16, or 8
    // shared edges counted once from either cell.
    ASSERT_EQ(mesh->GetCellCount(), 8);
    int links = 0;
    for (const NavCell* cell : mesh->GetCells()) {
        EXPECT_EQ(cell->GetLinkErrorCell(), nullptr);
        for (int k = 0; k < 3; ++k) {
            if (const NavCell* other = cell->GetLink(k)) {
                ++links;
                // The neighbour may hold the link on any of its three sides, so all are tried. A
                // one-way link would let a path enter a cell and not come back.
                EXPECT_TRUE(other->GetLink(0) == cell || other->GetLink(1) == cell || other->GetLink(2) == cell);
            }
        }
    }
    EXPECT_EQ(links, 16);

    // A second load keeps the live mesh.
    NavMesh* kept = first->GetMesh();
    // The pointer must survive a repeated load, since others such as event clusters hold it.
    NavMeshManager::GetInstance()->LoadSceneMeshes();
    EXPECT_EQ(first->GetMesh(), kept);
}

TEST_F(NavMeshManagerTest, BadTrianglesAreSkippedAndIndexesStayDense) {
    const std::vector<VisVector_cl> corners = {VisVector_cl(0, 0, 0), VisVector_cl(100, 0, 0), VisVector_cl(0, 100, 0),
                                               VisVector_cl(100, 100, 0)};
    // A triangle with two equal corners, one with an index beyond the vertices, then a good one.
    VSmartPtr<VisModel_cl> model = MakeModel("Models/bad.model", corners, {0, 0, 1, 0, 1, 9, 0, 1, 2, 2, 1, 3});
    NavMesh* mesh = Build(*model);
    ASSERT_EQ(mesh->GetCellCount(), 2);
    EXPECT_EQ(mesh->GetCell(0)->GetIndex(), 0);
    EXPECT_EQ(mesh->GetCell(1)->GetIndex(), 1);
    // Unlinked until LinkCells.
    EXPECT_EQ(mesh->GetCell(0)->GetLink(0), nullptr);

    // The leading slash is removed before the name is stored, so this model and the later one
    // without a slash count as the same file. It has index 1 because the bad model took 0. A model
    // without triangles still yields a mesh, not null.
    VSmartPtr<VisModel_cl> empty = MakeModel("/Models/empty.model", {}, {});
    NavMesh* emptyMesh = Build(*empty);
    ASSERT_NE(emptyMesh, nullptr);
    EXPECT_EQ(emptyMesh->GetCellCount(), 0);
    EXPECT_EQ(NavMeshManager::GetInstance()->GetModelFileName(1), "Models/empty.model");
    // The name is the key: exact and case-sensitive.
    EXPECT_EQ(Build(*MakeModel("Models/empty.model", {}, {})), nullptr);
    EXPECT_NE(Build(*MakeModel("Models/Empty.model", {}, {})), nullptr);
}

TEST_F(NavMeshManagerTest, ACounterClockwiseWorldTriangleHasItsInteriorOnThePositiveSides) {
    VSmartPtr<VisModel_cl> model = MakeModel(
        "Models/one.model", {VisVector_cl(0, 0, 0), VisVector_cl(100, 0, 0), VisVector_cl(0, 100, 0)}, {0, 1, 2});
    VisMatrix3x3_cl rotation;
    rotation.SetIdentity();
    NavMesh* mesh = NavMeshManager::GetInstance()->BuildMesh(*model, VisVector_cl(1000, 2000, 30), rotation);
    ASSERT_EQ(mesh->GetCellCount(), 1);
    NavCell* cell = mesh->GetCell(0);
    // World (1000, 2000, 30) is navigation (1000, 30, 2000).
    EXPECT_EQ(cell->GetVertex(0), SteerVector(1000, 30, 2000));
    // Exchanging y and z mirrors the triangle, so two corners swap to keep the winding. The
    // model's third corner, world (1000, 2100, 30), therefore becomes vertex 1, and its second
    // corner becomes vertex 2.
    EXPECT_EQ(cell->GetVertex(1), SteerVector(1000, 30, 2100));
    EXPECT_EQ(cell->GetVertex(2), SteerVector(1100, 30, 2000));
    // Point-in-cell checks depend on this sign: the centre must lie on the positive side of each
    // edge.
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(cell->GetSide(k).SignedDistance(cell->GetCentreXZ()), 0.0f);
    // The normal has to point up, and a flat cell reports the same height of 30 at any place on
    // its plane.
    EXPECT_GT(cell->GetPlane().m_normal.y, 0.0f);
    EXPECT_FLOAT_EQ(cell->GetPlane().HeightAt(1010, 2010), 30.0f);
}

TEST_F(NavMeshManagerTest, SharedVerticesLinkOnlyWhenBitIdentical) {
    // This is the next float above 100, the smallest possible difference. The two triangles share
    // corner 2 exactly, but corners 1 and 3 differ by that one step, so they have no common edge
    // and stay unlinked.
    const float apart = std::nextafter(100.0f, 200.0f);
    VSmartPtr<VisModel_cl> model = MakeModel("Models/apart.model",
                                             {VisVector_cl(0, 0, 0), VisVector_cl(100, 0, 0), VisVector_cl(0, 100, 0),
                                              VisVector_cl(apart, 0, 0), VisVector_cl(100, 100, 0)},
                                             {0, 1, 2, 2, 3, 4});
    NavMesh* mesh = Build(*model);
    mesh->LinkCells();
    for (const NavCell* cell : mesh->GetCells())
        EXPECT_FALSE(cell->GetLink(0) || cell->GetLink(1) || cell->GetLink(2));
}

TEST_F(NavMeshManagerTest, AThirdCellOnAnEdgeIsALinkError) {
    // The error text is global and outlives a mesh, so it is cleared before the empty text can
    // mean that linking found no conflict.
    ClearNavLinkErrorText();
    NavMesh clean;
    AddGroundCell(clean, 0, 0, 0, 10, 10, 0);
    AddGroundCell(clean, 10, 0, 0, 10, 10, 10);
    clean.LinkCells();
    EXPECT_STREQ(GetNavLinkErrorText(), "");

    const SteerVector a(1.5f, 2.25f, -3.5f), b(1.5f, 2.25f, 20.0f);
    NavMesh mesh;
    // Three cells lie on the edge between a and b, and their first side is that edge in each case.
    // They get the indexes 0, 1 and 2 that appear in the message.
    NavCell* p = mesh.AddCell(a, b, SteerVector(10, 0, 0));
    NavCell* q = mesh.AddCell(b, a, SteerVector(-10, 0, 0));
    NavCell* r = mesh.AddCell(a, b, SteerVector(20, 0, 5));
    mesh.LinkCells();
    // The late cell takes over the link: p first pairs with q, then r replaces q and is noted as
    // p's conflict. q still points at p, so links are not mutual after a conflict.
    EXPECT_EQ(p->GetLink(0), r);
    EXPECT_EQ(q->GetLink(0), p);
    EXPECT_EQ(r->GetLink(0), p);
    EXPECT_EQ(p->GetLinkErrorCell(), r);
    EXPECT_EQ(q->GetLinkErrorCell(), nullptr);
    EXPECT_STREQ(GetNavLinkErrorText(),
                 "LinkError: 2 -> 0 Already Linked with 1 at Vertex:   1.50 ,   2.25 ,  -3.50\n");
}

TEST_F(NavMeshManagerTest, RemovingAMeshMovesTheLaterOnesUp) {
    NavMesh* first = Build(*MakeModel("Models/a.model", {}, {}));
    NavMesh* second = Build(*MakeModel("Models/b.model", {}, {}));
    NavMesh* third = Build(*MakeModel("Models/c.model", {}, {}));
    NavMeshManager* manager = NavMeshManager::GetInstance();
    EXPECT_EQ(manager->GetMeshIndex(third), 2);
    // A mesh index is a position in the list and not a lasting id: b moves from 1 to 0 and c from
    // 2 to 1. Code that keeps an index across a removal would reach another mesh.
    manager->RemoveMesh(first);
    EXPECT_EQ(manager->GetMeshIndex(second), 0);
    EXPECT_EQ(manager->GetMeshIndex(third), 1);
    EXPECT_EQ(manager->GetMesh(2), nullptr);
    EXPECT_EQ(manager->GetMesh(-1), nullptr);
    // Removing the same pointer again finds no entry and leaves the two remaining meshes alone.
    manager->RemoveMesh(first);
    EXPECT_EQ(manager->GetMeshCount(), 2);
    manager->Clear();
    EXPECT_EQ(manager->GetMesh(0), nullptr);
}

TEST_F(NavMeshManagerTest, TheDebugDrawingShowsSidesAndConflicts) {
    NavMesh* mesh = Build(*MakeModel(
        "Models/two.model", {VisVector_cl(0, 0, 0), VisVector_cl(100, 0, 0), VisVector_cl(0, 100, 0)}, {0, 1, 2}));
    NavMeshManager* manager = NavMeshManager::GetInstance();
    manager->DrawMesh(0, 3.0f, true, true);
    // Drawn hands over the items gathered since the last call, so each count below covers one
    // drawing only.
    std::vector<VisDrawList_cl::Item3D> items = Drawn();
    ASSERT_EQ(items.size(), 5u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(items[k].m_kind, "line");
        EXPECT_EQ(items[k].m_color, VColorRef(255, 255, 0));
        EXPECT_EQ(items[k].m_position.z, 3.0f);
    }
    EXPECT_EQ(items[3].m_kind, "message");
    EXPECT_EQ(items[3].m_text, "0");
    // The cell number floats 2 above the drawing height of 3, while the cube stays on the ground
    // at 0.
    EXPECT_FLOAT_EQ(items[3].m_position.z, 5.0f);
    EXPECT_EQ(items[4].m_kind, "cube");
    EXPECT_EQ(items[4].m_fSize, 2.0f);
    EXPECT_EQ(items[4].m_position.z, 0.0f);

    NavCell* other = mesh->AddCell(SteerVector(0, 0, 0), SteerVector(0, 0, -100), SteerVector(100, 0, 0));
    // The conflict is set by hand, without LinkCells, so only the drawing is under examination.
    mesh->GetCell(0)->SetLinkErrorCell(other);
    manager->DrawMesh(0, 10.0f, false, false);
    items = Drawn();
    // With both switches off the number and the cube disappear. Cell 0 gives three red lines, the
    // error label and a red triangle, then comes a grey item, and cell 1 ends with its three
    // yellow lines: 3 + 1 + 1 + 1 + 3 = 9.
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].m_color, VColorRef(255, 0, 0));
    EXPECT_EQ(items[3].m_text, "LINK_ERROR");
    EXPECT_FLOAT_EQ(items[3].m_position.z, 7.0f);
    EXPECT_EQ(items[4].m_kind, "triangle");
    EXPECT_EQ(items[4].m_color, VColorRef(255, 0, 0));
    EXPECT_EQ(items[4].m_iRenderState[0], 2);
    EXPECT_EQ(items[4].m_iFlags, 3);
    EXPECT_EQ(items[4].m_position.z, 0.0f);
    EXPECT_EQ(items[5].m_color, VColorRef(127, 127, 127));
    EXPECT_EQ(items[6].m_color, VColorRef(255, 255, 0));

    manager->DrawCellOutline(1, VColorRef(0, 0, 255), 0);
    items = Drawn();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].m_color, VColorRef(0, 0, 255));
    EXPECT_EQ(items[0].m_position.z, 7.0f);
    // The mesh has cells 0 and 1, so cell 2 is out of range, and there is no mesh 5. Bad numbers
    // draw nothing.
    manager->DrawCellOutline(2, VColorRef(0, 0, 255), 0);
    manager->DrawCellOutline(0, VColorRef(0, 0, 255), 5);
    manager->DrawMesh(5, 1.0f, true, true);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(NavMeshManagerTest, CuttingObstacleCellsDeletesThemAndWallsTheirNeighbours) {
    NavMesh* mesh = NavMeshManager::GetInstance()->BuildMesh(*MakeModel("Models/cut.model", {}, {}), VisVector_cl(),
                                                             VisMatrix3x3_cl());
    NavCell* first = AddGroundCell(*mesh, 0, 0, 0, 10, 10, 0);
    AddGroundCell(*mesh, 10, 0, 0, 10, 10, 10);
    NavCell* third = AddGroundCell(*mesh, 20, 0, 20, 10, 30, 0);
    mesh->LinkCells();
    // A reference to the cell about to be cut is planted, so the cut has to clear conflict
    // pointers as well as links.
    third->SetLinkErrorCell(mesh->GetCell(1));
    ASSERT_EQ(first->GetLink(1), mesh->GetCell(1));

    // The obstacle's parent stands over the second cell (world y is navigation z).
    VisBaseEntity_cl* crate = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(8, 8, 0));
    VisBaseEntity_cl* obstacle = Vision::Game.CreateEntity("ObstacleEntity", VisVector_cl(8, 8, 0));
    // The obstacle counts only once it is attached to a parent, whose position decides which cell
    // is cut.
    obstacle->ModSysConnect(crate);
    // Without a parent an obstacle cuts nothing.
    Vision::Game.CreateEntity("ObstacleEntity", VisVector_cl(2, 2, 0));

    // The result is the number of cells removed. The surviving cell objects stay where they are,
    // so first and third remain valid pointers, but third drops from index 2 to 1.
    EXPECT_EQ(NavMeshManager::GetInstance()->CutObstacleCells(mesh), 1);
    ASSERT_EQ(mesh->GetCellCount(), 2);
    EXPECT_EQ(mesh->GetCell(0), first);
    EXPECT_EQ(mesh->GetCell(1), third);
    EXPECT_EQ(third->GetIndex(), 1);
    // A null link is a wall, so the side that led into the cut cell is now closed.
    EXPECT_EQ(first->GetLink(1), nullptr);
    EXPECT_EQ(third->GetLinkErrorCell(), nullptr);
    // Drawing walks the cells and their conflict pointers, and would touch the deleted cell if one
    // reference to it had been left.
    NavMeshManager::GetInstance()->DrawMesh(0, 1.0f, true, true);
    EXPECT_FALSE(Drawn().empty());
    EXPECT_EQ(NavMeshManager::GetInstance()->CutObstacleCells(nullptr), 0);
}

} // namespace
