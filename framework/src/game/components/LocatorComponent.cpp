/*
 * Answers Relocate by moving the object it names to the owner's placement. Any 3D object gets
 * position and rotation; a GameEntity is also sent signals and given the owner's Location.
 */
#include "game/components/LocatorComponent.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"

#include <platform/base/VArchive.h>
#include <platform/core/scene/VisObject3D_cl.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(LocatorComponent, IEntityComponent, &g_tlSerializeModule)

LocatorComponent::LocatorComponent() {
    Provide<VisTypedEngineObject_cl*>(Signals::Relocate);
    Listen<LocatorComponent, VisTypedEngineObject_cl*>(Signals::Relocate, &LocatorComponent::OnRelocate, this);
}

LocatorComponent::~LocatorComponent() = default;

void LocatorComponent::Serialize(VArchive& ar) {
    IEntityComponent::Serialize(ar);
    if (ar.IsSaving()) {
        ar << kArchiveVersion << VArchive::kEndMarker;
        return;
    }
    char version = 0;
    int32_t marker = 0;
    // Both values are read and dropped, which leaves the archive behind this record.
    ar >> version >> marker;
}

void LocatorComponent::SetupFromBlueprint(const Blueprint& properties) { properties.GetVector3("offset", m_offset); }

void LocatorComponent::OnAttached() {
    // OnRelocate reads this attribute from the owner, so it is created here.
    if (GameEntity* owner = GetOwner())
        owner->AddStringAttribute(Attributes::Location, "");
}

void LocatorComponent::OnDetached() {}

const char* LocatorComponent::GetComponentName() const { return "LocatorComponent"; }

void LocatorComponent::OnRelocate(VisTypedEngineObject_cl* target) {
    GameEntity* owner = GetOwner();
    // A null target or one that is no 3D object gives null here and is ignored.
    auto* object = dynamic_cast<VisObject3D_cl*>(target);
    if (!owner || !object)
        return;
    const VisMatrix3x3_cl rotation = owner->GetRotationMatrix();
    // The offset turns with the owner: at (5, 0, 0) after a half turn about z, offset (1, 0, 0)
    // leads to (4, 0, 0).
    object->SetPosition(owner->GetPosition() + rotation * m_offset);
    object->SetRotationMatrix(rotation);

    auto* entity = dynamic_cast<GameEntity*>(object);
    if (!entity)
        return;
    // Fired after the placement, so that handlers find the new position.
    entity->Fire<void>(Signals::ResetCamera);
    entity->Fire<void>(Signals::Moved, true);
    entity->SetStringAttribute(Attributes::Location, owner->GetStringAttribute(Attributes::Location));
}

} // namespace QL
