/*
 * Carries an event point record on an engine entity and takes itself out of the manager's lists
 * when it goes. The constructor binds the scene-update handler to a port, InitFunction registers
 * the ports, and DeInitFunction unregisters them before the manager drops the entity. Saving and
 * loading pass the record through the entity's own archive stream.
 */
#include "Game/AI/Navigation/EventPointEntity.h"

#include "Game/AI/Navigation/EventPointManager.h"

#include "game/core/Modules.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisEditorManager_cl.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(EventPointEntity, BaseEntity, &g_qlAuxiliaryModule)

EventPointEntity::EventPointEntity() {
    m_ports.Connect(Signals::UpdateSceneBegin, &EventPointEntity::OnUpdateSceneBegin, 0, this);
}

EventPointEntity::~EventPointEntity() = default;

void EventPointEntity::Serialize(VArchive& ar) {
    VisBaseEntity_cl::Serialize(ar);
    if (ar.IsSaving()) {
        ar << static_cast<int32_t>(kArchiveVersion);
        m_point.Write(ar);
        ar << VArchive::kEndMarker;
        return;
    }
    int32_t version = 0, marker = 0;
    ar >> version;
    // With a version of 0 or less no record is read and the point keeps its current values; the
    // marker is read either way.
    if (version > 0)
        m_point.Read(ar);
    ar >> marker;
    SetObjectKey("EVENTPOINT");
    SetVisibleBitmask(0);
}

void EventPointEntity::InitFunction() {
    SetObjectKey("EVENTPOINT");
    m_point.m_fRadius = kPointRadius;
    SignalRegistry::GetInstance()->RegisterPorts(m_ports);
}

void EventPointEntity::DeInitFunction() {
    SignalRegistry::GetInstance()->UnregisterPorts(m_ports);
    // Scene unloads and loaded games free point entities long before the manager goes.
    if (EventPointManager::HasInstance())
        EventPointManager::GetInstance()->RemoveEntity(this);
}

void EventPointEntity::FollowPosition() { m_point.m_position = ToSteer(GetPosition()); }

void EventPointEntity::OnUpdateSceneBegin() {
    // Outside the editor this handler leaves the point's position as it was loaded or set.
    if (Vision::Editor.IsInEditor())
        FollowPosition();
}

VArchive& operator>>(VArchive& ar, EventPointEntity*& entity) {
    entity = ar.ReadObject<EventPointEntity>();
    return ar;
}

} // namespace QL
