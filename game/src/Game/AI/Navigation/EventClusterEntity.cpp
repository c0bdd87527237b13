/*
 * Ties a cluster record to a scene entity. Saving and loading pass through the record's Write and
 * Read, and the object key lets the cluster factory's scene search find the entity. TakeParentMesh
 * supplies the mesh handle that the factory copies into the record.
 */
#include "Game/AI/Navigation/EventClusterEntity.h"

#include "Game/AI/Navigation/EventClusterFactory.h"
#include "Game/AI/Navigation/NavMeshEntity.h"

#include "game/core/Modules.h"

#include <platform/base/VArchive.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(EventClusterEntity, BaseEntity, &g_qlAuxiliaryModule)

EventClusterEntity::EventClusterEntity() = default;

EventClusterEntity::~EventClusterEntity() = default;

void EventClusterEntity::Serialize(VArchive& ar) {
    VisBaseEntity_cl::Serialize(ar);
    if (ar.IsSaving()) {
        ar << static_cast<int32_t>(kArchiveVersion);
        m_cluster.Write(ar);
        ar << VArchive::kEndMarker;
        return;
    }
    int32_t version = 0, marker = 0;
    ar >> version;
    if (version > 0)
        m_cluster.Read(ar);
    ar >> marker;
    SetObjectKey("EVENTCLUSTER");
}

void EventClusterEntity::InitFunction() { SetObjectKey("EVENTCLUSTER"); }

void EventClusterEntity::DeInitFunction() {
    // The factory holds plain pointers to entities, so this one must be taken out; without a
    // factory there is nothing to do.
    if (EventClusterFactory::HasInstance())
        EventClusterFactory::GetInstance()->RemoveEntity(this);
}

void EventClusterEntity::TakeParentMesh() {
    VisObject3D_cl* parent = GetParent();
    // Without a parent the earlier handle stays, whereas a parent of another class clears it.
    if (!parent)
        return;
    const NavMeshEntity* meshEntity = dynamic_cast<const NavMeshEntity*>(parent);
    m_mesh = meshEntity ? meshEntity->GetMeshHandle() : CheckedHandle<NavMesh, NavMeshManager>();
}

VArchive& operator>>(VArchive& ar, EventClusterEntity*& entity) {
    entity = ar.ReadObject<EventClusterEntity>();
    return ar;
}

} // namespace QL
