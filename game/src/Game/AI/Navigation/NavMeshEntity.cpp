/*
 * Ties a scene entity's model to a navigation mesh that NavMeshManager owns; the entity holds a
 * checked handle to it and its list index. In the editor the UpdateSceneBegin signal runs
 * UpdateModel, which builds a mesh when the model's file name changes, and then DrawInEditor,
 * which shows the mesh and its event points. Outside the editor that handler returns at once, and
 * a mesh arrives through SetMesh. DeInitFunction has the manager delete the mesh and takes out the
 * ports that InitFunction registered.
 */
#include "Game/AI/Navigation/NavMeshEntity.h"

#include "Game/AI/Navigation/EventClusterEntity.h"
#include "Game/AI/Navigation/EventPointEntity.h"

#include "game/core/Modules.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/support/StringUtils.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(NavMeshEntity, BaseEntity, &g_qlAuxiliaryModule)
V_IMPLEMENT_VARTABLE(NavMeshEntity, "NavMeshEntity")

namespace {

// Null stands both for an entity without a model and for a load that gives none, so callers test
// the result once.
VisModel_cl* ModelOf(const VisBaseEntity_cl& entity) {
    return entity.HasModel() ? VisModelManager_cl::GlobalManager().LoadModel(entity.GetModelFileName()) : nullptr;
}

} // namespace

void NavMeshEntity::BuildVarList(VisVariableList_cl* pVarList) {
    VisVariable_cl::ClearActiveCategory();
    BaseEntity::BuildVarList(pVarList);
    // A name's position in the list is the stored value: HIDE_MESH is 0 and SHOW_MESH is 1, the
    // value DrawInEditor compares with. Reordering the names would invert the switch.
    pVarList->Add(VisVariable_cl::Enum("drawMesh", "Draw the Mesh.", "SHOW_MESH", "HIDE_MESH,SHOW_MESH",
                                       &NavMeshEntity::m_iDrawMesh));
    pVarList->Add(VisVariable_cl::Enum("drawCellCenter", "Draw the CellCenter", "SHOW_CELLCENTER",
                                       "HIDE_CELLCENTER,SHOW_CELLCENTER", &NavMeshEntity::m_iDrawCellCenter));
    pVarList->Add(VisVariable_cl::Enum("drawMeshID", "Draw the MeshID", "SHOW_MESHID", "HIDE_MESHID,SHOW_MESHID",
                                       &NavMeshEntity::m_iDrawMeshID));
    pVarList->Add(VisVariable_cl::Enum("drawEventPoints", "Draw the EventPoints.", "SHOW_EVENTPOINT",
                                       "HIDE_EVENTPOINT,SHOW_EVENTPOINT", &NavMeshEntity::m_iDrawEventPoints));
}

NavMeshEntity::NavMeshEntity() {
    m_ports.Connect(Signals::UpdateSceneBegin, &NavMeshEntity::OnUpdateSceneBegin, 0, this);
}

NavMeshEntity::~NavMeshEntity() = default;

void NavMeshEntity::Serialize(VArchive& ar) {
    VisBaseEntity_cl::Serialize(ar);
    if (ar.IsSaving()) {
        ar << static_cast<int32_t>(kArchiveVersion) << static_cast<int32_t>(m_iMeshID) << VArchive::kEndMarker;
        return;
    }
    // meshID is read into a local so that a failed read leaves m_iMeshID as it was.
    int32_t version = 0, meshID = -1, marker = 0;
    ar >> version;
    if (version > 0) {
        ar >> meshID;
        if (!ar.IsError())
            m_iMeshID = meshID;
    }
    ar >> marker;
    // Taking the loaded model's name here makes UpdateModel see no change, so loading alone does
    // not start a build.
    m_modelFileName = CurrentModelFileName();
    SetObjectKey("NAVMESH");
}

void NavMeshEntity::InitFunction() {
    // NavMeshManager::LoadSceneMeshes finds the entity by this key.
    SetObjectKey("NAVMESH");
    SignalRegistry::GetInstance()->RegisterPorts(m_ports);
    SetTraceAccuracy(7);
}

void NavMeshEntity::DeInitFunction() {
    // A mesh of a manager that is gone was deleted with it; its address may belong to a new mesh by now.
    if (NavMesh* mesh = m_mesh.Get())
        NavMeshManager::GetInstance()->RemoveMesh(mesh);
    m_mesh.Reset();
    SignalRegistry::GetInstance()->UnregisterPorts(m_ports);
}

void NavMeshEntity::OnUpdateSceneBegin() {
    if (!Vision::Editor.IsInEditor())
        return;
    UpdateModel();
    DrawInEditor();
}

std::string NavMeshEntity::CurrentModelFileName() const {
    const VisModel_cl* model = ModelOf(*this);
    return model ? GetResourceFileName(model->GetFilename()) : std::string();
}

NavMesh* NavMeshEntity::BuildFromModel() {
    const VisModel_cl* model = ModelOf(*this);
    return model ? NavMeshManager::GetInstance()->BuildMesh(*model, GetPosition(), GetRotationMatrix()) : nullptr;
}

// An empty name, from a missing or unloadable model, counts as no change and leaves the current
// mesh in place.
void NavMeshEntity::UpdateModel() {
    const std::string name = CurrentModelFileName();
    if (!name.empty() && name != m_modelFileName) {
        // Stored before the build, so a build that gives no mesh is not tried again on the next
        // update.
        m_modelFileName = name;
        // The previous mesh stays with the manager.
        SetMesh(BuildFromModel());
    }
    if (NavMesh* mesh = m_mesh.Get())
        m_iMeshID = NavMeshManager::GetInstance()->GetMeshIndex(mesh);
}

void NavMeshEntity::DrawInEditor() {
    if (!m_mesh.Get())
        return;
    if (m_iDrawMesh == 1) {
        if (!m_bRebuiltForDrawing) {
            NavMeshManager* manager = NavMeshManager::GetInstance();
            // The removal must come first: BuildMesh returns null while a mesh of the same model
            // file is listed.
            manager->RemoveMesh(m_mesh.Get());
            SetMesh(BuildFromModel());
            m_iMeshID = manager->GetMeshIndex(m_mesh.Get());
            m_bRebuiltForDrawing = true;
        }
        // Looked up again on each draw because indices shift: with three meshes, rebuilding number
        // 0 puts it at 2 and moves the others to 0 and 1. A rebuild that gave no mesh yields -1
        // and draws nothing.
        m_iMeshID = NavMeshManager::GetInstance()->GetMeshIndex(m_mesh.Get());
        if (m_iMeshID != -1)
            NavMeshManager::GetInstance()->DrawMesh(m_iMeshID, 3.0f, m_iDrawCellCenter == 1, m_iDrawMeshID == 1);
    } else {
        // The next switch-on rebuilds the mesh at the entity's placement then.
        m_bRebuiltForDrawing = false;
    }
    // Event points have their own switch and are handled even when the mesh is hidden, but the
    // test at the top skips them when there is no live mesh.
    for (int c = 0; c < GetChildCount(); ++c) {
        const EventClusterEntity* cluster = dynamic_cast<const EventClusterEntity*>(GetChild(c));
        if (!cluster)
            continue;
        for (int p = 0; p < cluster->GetChildCount(); ++p) {
            EventPointEntity* point = dynamic_cast<EventPointEntity*>(cluster->GetChild(p));
            if (!point)
                continue;
            if (m_iDrawEventPoints == 1) {
                point->SetVisibleBitmask(0xFFFFFFFFu);
                point->GetPoint().Draw();
            } else {
                point->SetVisibleBitmask(0);
            }
        }
    }
}

VArchive& operator>>(VArchive& ar, NavMeshEntity*& entity) {
    entity = ar.ReadObject<NavMeshEntity>();
    return ar;
}

} // namespace QL
