/*
 * Ties a component's own signals and handlers to the entity that owns it. The constructor makes
 * two empty tables; SetOwner hands their entries to the entity on attachment and takes the same
 * entries back when the owner becomes null. The type helpers at the end work on a plain
 * typed-object pointer.
 */
#include "game/entities/IEntityComponent.h"

#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"

#include <cstring>

namespace QL {

V_IMPLEMENT_DYNAMIC(IEntityComponent, IVObjectComponent, &g_qlBaseModule)

IEntityComponent::IEntityComponent()
    : IVObjectComponent(0, 0), m_signals(std::make_shared<SignalRegistry>()),
      m_ports(std::make_shared<SignalPortTable>()) {}

IEntityComponent::~IEntityComponent() {
    // Other holders may still share these tables, so they are emptied, not just released.
    m_ports->Clear();
    m_signals->Clear();
}

void IEntityComponent::MessageFunction(int, intptr_t, intptr_t) {}

void IEntityComponent::SetOwner(VisTypedEngineObject_cl* pOwner) {
    VisTypedEngineObject_cl* current = IVObjectComponent::GetOwner();
    if (pOwner) {
        // An owned component ignores a further owner, even the same one, so moving it takes
        // SetOwner(nullptr) first; that call takes its entries out of the old entity.
        if (current)
            return;
        IVObjectComponent::SetOwner(pOwner);
        GameEntity* entity = dynamic_cast<GameEntity*>(pOwner);
        // An owner of another class is kept, but nothing is connected to it.
        if (!entity)
            return;
        // Handlers first: both entity operations connect in both directions, so the order in which components
        // arrive does not matter.
        for (const auto& port : *m_ports)
            entity->Listen(port.second);
        for (const auto& signal : *m_signals)
            entity->Provide(signal.second);
        return;
    }

    if (!current)
        return;
    if (GameEntity* entity = dynamic_cast<GameEntity*>(current)) {
        // A component leaving an entity that stays in the game keeps no global connection either.
        const std::shared_ptr<SignalRegistry> global = SignalRegistry::GetInstance();
        for (const auto& port : *m_ports) {
            entity->Unlisten(port.second);
            global->UnregisterPort(port.second);
        }
        for (const auto& signal : *m_signals)
            entity->Unprovide(signal.second);
    }
    IVObjectComponent::SetOwner(nullptr);
}

bool IEntityComponent::IsSerializable() const {
    return (GetComponentFlags() & VIS_OBJECTCOMPONENTFLAG_NOSERIALIZE) == 0;
}

GameEntity* IEntityComponent::GetOwner() const { return dynamic_cast<GameEntity*>(IVObjectComponent::GetOwner()); }

GameEntity* IEntityComponent::GetRootEntity() const {
    GameEntity* owner = GetOwner();
    return owner ? owner->GetRootEntity() : nullptr;
}

bool IsEntityComponent(const VTypedObject* object) {
    if (!object)
        return false;
    if (object->IsOfType(IEntityComponent::GetClassTypeId()))
        return true;
    // Falls back to names, from the object's own type up through its bases, for a type record that
    // bears the name but failed the check above.
    for (const VType* type = object->GetTypeId(); type; type = type->GetBaseClass()) {
        if (std::strcmp(type->GetClassName(), "IEntityComponent") == 0)
            return true;
    }
    return false;
}

std::string GetTypeName(const VTypedObject* object) {
    const VType* type = object ? object->GetTypeId() : nullptr;
    // A null object or a missing type record gives an empty string.
    return type ? type->GetClassName() : "";
}

} // namespace QL
