#pragma once

#include "game/support/SingletonGuard.h"

#include <platform/core/render/VColorRef.h>

#include <string>
#include <vector>

class VisMatrix3x3_cl;
class VisModel_cl;
class VisVector_cl;

namespace QL {

class NavCell;
class NavMesh;

// Builds one navigation mesh per model file, links its cells, draws meshes and deletes them. A mesh's index is its
// position in the list. Holders keep a CheckedHandle<NavMesh, NavMeshManager>.
class NavMeshManager : public Singleton<NavMeshManager> {
    friend class Singleton<NavMeshManager>;

public:
    NavMeshManager(const NavMeshManager&) = delete;
    NavMeshManager& operator=(const NavMeshManager&) = delete;

    // The model's triangles placed by rotation and position (scaling is not applied), unlinked; none when a mesh
    // of that model file exists. Triangles with equal corners or an index beyond the vertices are skipped.
    NavMesh* BuildMesh(const VisModel_cl& model, const VisVector_cl& position, const VisMatrix3x3_cl& rotation);
    // Builds and links the mesh of every entity keyed "NAVMESH" that has a model and no live mesh yet.
    void LoadSceneMeshes();
    // -1 when the mesh is not listed.
    int GetMeshIndex(const NavMesh* mesh) const;
    NavMesh* GetMesh(int index) const;
    // Deletes a listed mesh; the later ones move up by one.
    void RemoveMesh(const NavMesh* mesh);
    void Clear();
    // Removes, deletes and unlinks the cells under the parents of the obstacle entities; returns how many.
    int CutObstacleCells(NavMesh* mesh);
    // Sides lifted by the lift along world z, yellow or red on a link conflict; numbers, centre cubes and the
    // conflict's fills and "LINK_ERROR".
    void DrawMesh(int meshIndex, float lift, bool drawCentres, bool drawNumbers) const;
    // One cell's sides 7 above it.
    void DrawCellOutline(int cellIndex, const VColorRef& color, int meshIndex) const;

    int GetMeshCount() const { return static_cast<int>(m_entries.size()); }
    const std::string& GetModelFileName(int index) const { return m_entries[static_cast<size_t>(index)].modelFile; }
    // Distinguishes this instance from every other one the process created.
    unsigned int GetSerial() const { return m_uiSerial; }

private:
    NavMeshManager();
    ~NavMeshManager();

    struct Entry {
        NavMesh* mesh;
        std::string modelFile;
    };
    std::vector<Entry> m_entries;
    unsigned int m_uiSerial;
};

} // namespace QL
