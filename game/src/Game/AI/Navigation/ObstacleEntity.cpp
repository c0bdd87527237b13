/*
 * Gives a marker entity a sphere in ObstacleManager that stands for the object the marker is
 * attached to. InitFunction sets the key and creates the sphere, and ThinkFunction then moves it
 * after the parent. The radius is computed once, at creation. The manager keeps the sphere, and
 * the entity reaches it through a checked handle. In the editor the UpdateSceneBegin signal draws
 * an outline computed afresh from the parent, so it needs no sphere.
 */
#include "Game/AI/Navigation/ObstacleEntity.h"

#include "Game/AI/Obstacles/TrackedSphereShape.h"

#include "game/core/Modules.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/render/IVRenderInterface.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>

#include <cstring>

namespace QL {

V_IMPLEMENT_DYNCREATE(ObstacleEntity, BaseEntity, &g_qlAuxiliaryModule)
V_IMPLEMENT_VARTABLE(ObstacleEntity, "ObstacleEntity")

namespace {
// NavMeshManager::CutObstacleCells searches for the same text, so the two must change together.
constexpr const char* kObstacleKey = "OBSTACLE";
} // namespace

void ObstacleEntity::BuildVarList(VisVariableList_cl* pVarList) {
    VisVariable_cl::ClearActiveCategory();
    BaseEntity::BuildVarList(pVarList);
    pVarList->Add(VisVariable_cl::Enum("drawObstacle", "Draw the Obstacle.", "DRAW_OBSTACLE",
                                       "HIDE_OBSTACLE,DRAW_OBSTACLE", &ObstacleEntity::m_iDrawObstacle));
}

ObstacleEntity::ObstacleEntity() {
    m_ports.Connect(Signals::UpdateSceneBegin, &ObstacleEntity::OnUpdateSceneBegin, 0, this);
}

ObstacleEntity::~ObstacleEntity() = default;

void ObstacleEntity::Serialize(VArchive& ar) {
    VisBaseEntity_cl::Serialize(ar);
    if (ar.IsSaving()) {
        ar << static_cast<int32_t>(kArchiveVersion) << VArchive::kEndMarker;
        return;
    }
    int32_t version = 0, marker = 0;
    // Neither value is used; reading them moves the archive past this entity's data.
    ar >> version >> marker;
    SetObjectKey(kObstacleKey);
}

void ObstacleEntity::InitFunction() {
    VisBaseEntity_cl::InitFunction();
    SignalRegistry::GetInstance()->RegisterPorts(m_ports);
    // The key must be set before CreateSphere, which refuses any other key.
    SetObjectKey(kObstacleKey);
    CreateSphere();
}

void ObstacleEntity::DeInitFunction() {
    VisBaseEntity_cl::DeInitFunction();
    SignalRegistry::GetInstance()->UnregisterPorts(m_ports);
}

void ObstacleEntity::ThinkFunction() { FollowPosition(); }

void ObstacleEntity::OnUpdateSceneBegin() {
    if (Vision::Editor.IsInEditor())
        DrawInEditor();
}

VisVector_cl ObstacleEntity::GetFollowedPosition() const {
    const VisObject3D_cl* parent = GetParent();
    return parent ? parent->GetPosition() : GetPosition();
}

// The larger unscaled extent is chosen first and then scaled by its own axis. A 4 by 6 box with
// parent scaling 1 and own scaling 2 gives 2 * 6 / 2 = 6. The tie rule matters when the parent's
// scaling differs by axis: a 4 by 4 box scaled 1 in x and 3 in y, with own scaling 1, gives 6 when
// y wins and 2 when x wins.
float ObstacleEntity::ComputeRadius(bool tieTakesY) const {
    const float ownScaling = GetScaling().x;
    const VisBaseEntity_cl* parent = dynamic_cast<const VisBaseEntity_cl*>(GetParent());
    // A model that does not load counts as none.
    const VisModel_cl* model = parent && parent->HasModel()
                                   ? VisModelManager_cl::GlobalManager().LoadModel(parent->GetModelFileName())
                                   : nullptr;
    // Without a parent model the entity's own x scaling is itself the radius.
    if (!model)
        return ownScaling;
    const VisBoundingBox_cl& box = model->GetBoundingBox();
    const float dx = box.GetMax().x - box.GetMin().x;
    const float dy = box.GetMax().y - box.GetMin().y;
    const VisVector_cl& scaling = parent->GetScaling();
    const bool takeY = tieTakesY ? dx <= dy : !(dy <= dx);
    const float d = takeY ? dy * scaling.y : dx * scaling.x;
    return ownScaling * d / 2.0f;
}

void ObstacleEntity::CreateSphere() {
    // Testing the handle keeps a second InitFunction from adding another sphere while the first
    // one's manager lives.
    if (HasModel() || m_sphere.Get() || std::strcmp(GetObjectKey(), kObstacleKey) != 0)
        return;
    const VisVector_cl position = GetFollowedPosition();
    // Engine z is passed second because height is the second coordinate in navigation space, the
    // same swap that ToSteer makes in FollowPosition.
    TrackedSphereShape* sphere =
        ObstacleManager::GetInstance()->AddSphere(position.x, position.z, position.y, ComputeRadius(true));
    m_sphere = CheckedHandle<TrackedSphereShape, ObstacleManager>(sphere);
}

void ObstacleEntity::FollowPosition() {
    TrackedSphereShape* sphere = m_sphere.Get();
    if (!sphere) {
        m_sphere.Reset();
        return;
    }
    const SteerVector position = ToSteer(GetFollowedPosition());
    // An obstacle at rest causes no move.
    if (position != sphere->GetCentre())
        sphere->MoveTo(position);
}

void ObstacleEntity::DrawInEditor() {
    if (m_iDrawObstacle != 1 || HasModel() || std::strcmp(GetObjectKey(), kObstacleKey) != 0)
        return;
    VisRenderContext_cl::GetCurrentContext()->GetRenderInterface()->RenderSphere(
        GetFollowedPosition(), ComputeRadius(false), VColorRef(0, 255, 0, 255), VSimpleRenderState_t(1, 1), 3, 14, 14);
}

VArchive& operator>>(VArchive& ar, ObstacleEntity*& entity) {
    entity = ar.ReadObject<ObstacleEntity>();
    return ar;
}

} // namespace QL
