#pragma once

#include "Game/AI/Navigation/NavMeshManager.h"
#include "Game/AI/Obstacles/CheckedHandle.h"

#include "game/entities/BaseEntity.h"
#include "game/signals/SignalPortTable.h"

#include <string>

class VArchive;

namespace QL {

class NavMesh;

// A model whose triangles become a navigation mesh at the AI start (or in the editor). Its children are event
// clusters.
class NavMeshEntity : public BaseEntity {
    V_DECLARE_DYNCREATE(NavMeshEntity)
    V_DECLARE_VARTABLE(NavMeshEntity)

public:
    static constexpr int kArchiveVersion = 1;

    NavMeshEntity();
    ~NavMeshEntity() override;

    // The engine entity, version 1, MeshID and the end marker. The mesh is not stored: a loaded entity has none,
    // takes its model's file name and its key.
    void Serialize(VArchive& ar) override;
    // The key "NAVMESH", the ports, trace accuracy 7.
    void InitFunction() override;
    // Removes its mesh while the manager that holds it lives; the ports.
    void DeInitFunction() override;

    // Builds a mesh when the model's file name changed; then MeshID follows the mesh.
    void UpdateModel();
    // The mesh (rebuilt once per switch-on) and the event points under the clusters, shown or hidden.
    void DrawInEditor();

    // None once the manager is gone.
    NavMesh* GetMesh() const { return m_mesh.Get(); }
    const CheckedHandle<NavMesh, NavMeshManager>& GetMeshHandle() const { return m_mesh; }
    void SetMesh(NavMesh* mesh) { m_mesh = CheckedHandle<NavMesh, NavMeshManager>(mesh); }
    int GetMeshID() const { return m_iMeshID; }
    void SetMeshID(int meshID) { m_iMeshID = meshID; }
    const std::string& GetStoredModelFileName() const { return m_modelFileName; }
    int GetDrawMesh() const { return m_iDrawMesh; }
    int GetDrawCellCenter() const { return m_iDrawCellCenter; }
    int GetDrawMeshID() const { return m_iDrawMeshID; }
    int GetDrawEventPoints() const { return m_iDrawEventPoints; }

private:
    void OnUpdateSceneBegin();
    // The mesh of the entity's model at its placement; none without a model.
    NavMesh* BuildFromModel();
    // The model's file name as the manager lists it; "" without a model.
    std::string CurrentModelFileName() const;

    SignalPortTable m_ports;
    CheckedHandle<NavMesh, NavMeshManager> m_mesh;
    std::string m_modelFileName;
    int m_iMeshID = -1;
    int m_iDrawMesh = 1;
    int m_iDrawCellCenter = 1;
    int m_iDrawMeshID = 1;
    int m_iDrawEventPoints = 1;
    bool m_bRebuiltForDrawing = false;
};

VArchive& operator>>(VArchive& ar, NavMeshEntity*& entity);

} // namespace QL
