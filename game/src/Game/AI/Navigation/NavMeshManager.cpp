/*
 * Keeps a list of navigation meshes, at most one per model file, and owns them through raw
 * pointers that RemoveMesh and Clear delete. LoadSceneMeshes takes the path from scene to mesh: it
 * finds the keyed entities, has BuildMesh turn their models into cells, links the cells and gives
 * the entity its handle and index. CutObstacleCells then can take out cells under obstacles. An
 * index is a list position, so it holds only until an earlier mesh is removed; the draw methods
 * take such an index and do nothing when it is out of range.
 */
#include "Game/AI/Navigation/NavMeshManager.h"

#include "Game/AI/Navigation/NavMesh.h"
#include "Game/AI/Navigation/NavMeshEntity.h"

#include "game/support/StringUtils.h"

#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace QL {

namespace {

// Incremented before use, so the first manager gets serial 1 and a later one gets a new number
// even if it is created at the same address.
unsigned int g_lastNavMeshManagerSerial = 0;

const VColorRef kYellow(255, 255, 0, 255);
const VColorRef kRed(255, 0, 0, 255);
const VColorRef kGrey(127, 127, 127, 255);

// The one conversion of a model vertex, so that a vertex shared by triangles gives bit-identical corners.
SteerVector NavigationCorner(const VisVector_cl& modelPosition, const VisVector_cl& position,
                             const VisMatrix3x3_cl& rotation) {
    // Rotation comes before translation, so the model turns about its own origin and not about the
    // world's.
    const VisVector_cl world = rotation * modelPosition + position;
    return ToSteer(world);
}

// The lift is added after ToEngine because height is z in engine space but y in navigation space.
VisVector_cl Lifted(const SteerVector& point, float lift) { return ToEngine(point) + VisVector_cl(0.0f, 0.0f, lift); }

void DrawSides(const NavCell& cell, float lift, const VColorRef& color) {
    // The modulo closes the triangle: the sides run 0 to 1, 1 to 2 and 2 to 0.
    for (int k = 0; k < 3; ++k)
        Vision::Game.DrawSingleLine(Lifted(cell.GetVertex(k), lift), Lifted(cell.GetVertex((k + 1) % 3), lift), color.r,
                                    color.g, color.b, 1.0f);
}

void FillCell(const NavCell& cell, const VColorRef& color) {
    Vision::Game.DrawSingleTriangle(ToEngine(cell.GetVertex(0)), ToEngine(cell.GetVertex(1)),
                                    ToEngine(cell.GetVertex(2)), color, 2, 3);
}

} // namespace

NavMeshManager::NavMeshManager() : m_uiSerial(++g_lastNavMeshManagerSerial) {}

NavMeshManager::~NavMeshManager() { Clear(); }

// The manager owns the returned mesh, so the caller must not delete it. To build the same model
// file again, for example at a new placement, the caller has to remove the listed mesh first.
NavMesh* NavMeshManager::BuildMesh(const VisModel_cl& model, const VisVector_cl& position,
                                   const VisMatrix3x3_cl& rotation) {
    const std::string name = GetResourceFileName(model.GetFilename());
    for (const Entry& entry : m_entries) {
        if (entry.modelFile == name)
            return nullptr;
    }
    NavMesh* mesh = new NavMesh();
    std::vector<uint16_t> indices;
    model.CopyModelTriangleIndices(indices);
    std::vector<VisVector_cl> vertices;
    model.CopyModelVertices(vertices);
    std::vector<SteerVector> corners;
    // Corners keep the order of the vertices, so a model index picks the matching entry in both
    // lists.
    corners.reserve(vertices.size());
    for (const VisVector_cl& vertex : vertices)
        corners.push_back(NavigationCorner(vertex, position, rotation));
    // Adding 3 to i avoids the unsigned wrap that size() - 3 would give on an empty list. Leftover
    // indices are ignored: with 8 of them, i takes 0 and 3 and the last two are unused.
    for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
        // Model data is outside input: an index that names no vertex drops its triangle.
        if (indices[i] >= corners.size() || indices[i + 1] >= corners.size() || indices[i + 2] >= corners.size())
            continue;
        const SteerVector& p0 = corners[indices[i]];
        const SteerVector& p1 = corners[indices[i + 1]];
        const SteerVector& p2 = corners[indices[i + 2]];
        // Two equal corners span no area, so the triangle's cross product would be zero and give
        // no plane normal.
        if (p0 == p1 || p1 == p2 || p0 == p2)
            continue;
        // The swap of the second and third corners keeps the interior on the positive side after the axis swap.
        mesh->AddCell(p0, p2, p1);
    }
    // The mesh is listed even when no triangle passed the tests, so a result that is not null can
    // still have no cells.
    m_entries.push_back(Entry{mesh, name});
    return mesh;
}

void NavMeshManager::LoadSceneMeshes() {
    std::vector<VisBaseEntity_cl*> entities;
    Vision::Game.SearchEntity("NAVMESH", entities);
    for (VisBaseEntity_cl* found : entities) {
        NavMeshEntity* entity = dynamic_cast<NavMeshEntity*>(found);
        // Skipping entities with a live mesh lets a repeated call build just what is still absent.
        if (!entity || entity->GetMesh() || !entity->HasModel())
            continue;
        VisModel_cl* model = VisModelManager_cl::GlobalManager().LoadModel(entity->GetModelFileName());
        if (!model)
            continue;
        NavMesh* mesh = BuildMesh(*model, entity->GetPosition(), entity->GetRotationMatrix());
        if (!mesh)
            continue;
        // Linking waits until BuildMesh has added the last cell, since neighbours can come
        // anywhere in the triangle list.
        mesh->LinkCells();
        entity->SetMesh(mesh);
        entity->SetMeshID(GetMeshIndex(mesh));
    }
}

// Compares addresses without following the pointer, so null simply gives -1.
int NavMeshManager::GetMeshIndex(const NavMesh* mesh) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].mesh == mesh)
            return static_cast<int>(i);
    }
    return -1;
}

NavMesh* NavMeshManager::GetMesh(int index) const {
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return nullptr;
    return m_entries[static_cast<size_t>(index)].mesh;
}

// Of meshes 0, 1 and 2, removing 1 turns 2 into 1, so a stored index must be looked up again
// afterwards. An unlisted mesh is left alone.
void NavMeshManager::RemoveMesh(const NavMesh* mesh) {
    const int index = GetMeshIndex(mesh);
    if (index < 0)
        return;
    delete m_entries[static_cast<size_t>(index)].mesh;
    m_entries.erase(m_entries.begin() + index);
}

void NavMeshManager::Clear() {
    for (Entry& entry : m_entries)
        delete entry.mesh;
    m_entries.clear();
}

// Takes at most one cell per obstacle, the one found at its parent's position; the obstacle's size
// plays no part. Obstacles without a parent are skipped.
int NavMeshManager::CutObstacleCells(NavMesh* mesh) {
    if (!mesh)
        return 0;
    std::vector<VisBaseEntity_cl*> obstacles;
    Vision::Game.SearchEntity("OBSTACLE", obstacles);
    int removed = 0;
    for (VisBaseEntity_cl* obstacle : obstacles) {
        const VisObject3D_cl* parent = obstacle->GetParent();
        if (!parent)
            continue;
        NavCell* cell = mesh->FindCellAt(ToSteer(parent->GetPosition()));
        if (!cell)
            continue;
        // Deleted, and every side that led into it becomes a wall.
        mesh->RemoveCells({cell});
        ++removed;
    }
    // Renumbering can wait until the loop ends because the loop finds cells by position, not by
    // number.
    if (removed > 0)
        mesh->RenumberCells();
    return removed;
}

void NavMeshManager::DrawMesh(int meshIndex, float lift, bool drawCentres, bool drawNumbers) const {
    const NavMesh* mesh = GetMesh(meshIndex);
    if (!mesh)
        return;
    for (const NavCell* cell : mesh->GetCells()) {
        const NavCell* conflict = cell->GetLinkErrorCell();
        DrawSides(*cell, lift, conflict ? kRed : kYellow);
        if (drawNumbers) {
            // With the lift of 3 that NavMeshEntity passes, the number stands 5 above the centre,
            // below the "LINK_ERROR" text at 7.
            const std::string number = std::to_string(cell->GetIndex());
            Vision::Game.DrawMessage3D(number.c_str(), Lifted(cell->GetCentre(), lift + 2.0f));
        }
        if (drawCentres)
            Vision::Game.DrawCube(ToEngine(cell->GetCentre()), 2.0f, kYellow);
        if (conflict) {
            Vision::Game.DrawMessage3D("LINK_ERROR", Lifted(cell->GetCentre(), 7.0f));
            // Both cells of the conflict are filled at their real height, this one red and its
            // counterpart grey.
            FillCell(*cell, kRed);
            FillCell(*conflict, kGrey);
        }
    }
}

void NavMeshManager::DrawCellOutline(int cellIndex, const VColorRef& color, int meshIndex) const {
    const NavMesh* mesh = GetMesh(meshIndex);
    const NavCell* cell = mesh ? mesh->GetCell(cellIndex) : nullptr;
    if (cell)
        DrawSides(*cell, 7.0f, color);
}

} // namespace QL
