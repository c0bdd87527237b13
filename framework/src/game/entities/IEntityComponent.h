#pragma once

#include "game/signals/SignalId.h"
#include "game/signals/SignalPortTable.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/SignalTypeCode.h"

#include <platform/core/scene/IVObjectComponent.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

class VTypedObject;

namespace QL {

class Blueprint;
class GameEntity;

// The base of every component the game attaches to a GameEntity. A component declares its signals and
// handlers in its constructor, on tables of its own; when it is attached, it hands both to the entity, whose
// hub connects them with those of the entity and its other components. So components talk only through entity
// signals and attributes. Signals and handlers declared after attachment stay local until the next attachment.
class IEntityComponent : public IVObjectComponent {
    V_DECLARE_DYNAMIC(IEntityComponent)

public:
    IEntityComponent();
    ~IEntityComponent() override;

    // Engine messages to a component are ignored.
    void MessageFunction(int iID, intptr_t iParamA, intptr_t iParamB) override;
    // Attaching to a game entity hands the handlers over, then the signals; detaching takes both back and
    // disconnects the handlers from global signals too. A second owner is ignored; an owner that is not a game
    // entity is recorded and gets nothing.
    void SetOwner(VisTypedEngineObject_cl* pOwner) override;
    // True unless component flag bit 0 is set.
    bool IsSerializable() const override;

    // Reads the component's settings from its properties node: the child of the entity's blueprint named like
    // the component class.
    virtual void SetupFromBlueprint(const Blueprint& properties) = 0;
    // After the entity attached the component (GameEntity::AddComponent): components create their attributes
    // here.
    virtual void OnAttached() = 0;
    // Before the entity detaches the component (GameEntity::RemoveComponent).
    virtual void OnDetached() = 0;

    // The owning game entity, or none.
    GameEntity* GetOwner() const;
    // The owner's topmost game-entity ancestor; none without an owner.
    GameEntity* GetRootEntity() const;
    // What the set-up gives: the name of the entity's blueprint.
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetName() const { return m_name; }

    const std::shared_ptr<SignalRegistry>& GetSignalRegistry() const { return m_signals; }
    const std::shared_ptr<SignalPortTable>& GetPortTable() const { return m_ports; }

    // The component's own tables; declare in the constructor, before attachment.
    // Declares a signal of argument type T on the component.
    template <class T> void Provide(const SignalId& id) { m_signals->AddSignal<T>(id); }
    // Fires a signal of the component's: once attached, its handlers on the entity and its components run.
    template <class T, std::enable_if_t<std::is_void_v<T>, int> = 0> void Fire(const SignalId& id) {
        m_signals->Fire<void>(id);
    }
    template <class T, std::enable_if_t<!std::is_void_v<T>, int> = 0>
    void Fire(const SignalId& id, SignalNonDeducedT<T> argument) {
        m_signals->Fire<T>(id, argument);
    }
    // Declares a handler: the member function of the object, for the signal of the id's name.
    template <class Class, class T>
    void Listen(const SignalId& id, void (Class::*handler)(T), SignalNonDeducedT<Class>* object) {
        m_ports->Connect<Class, T>(id, handler, object);
    }
    template <class Class, class T = void, std::enable_if_t<std::is_void_v<T>, int> = 0>
    void Listen(const SignalId& id, void (Class::*handler)(), SignalNonDeducedT<Class>* object) {
        m_ports->Connect<Class>(id, handler, object);
    }

private:
    std::string m_name;
    std::shared_ptr<SignalRegistry> m_signals;
    std::shared_ptr<SignalPortTable> m_ports;
};

// True for an object of the IEntityComponent record, or whose record or a base record is named
// "IEntityComponent".
bool IsEntityComponent(const VTypedObject* object);
// The class name of the object's type record; "" for none.
std::string GetTypeName(const VTypedObject* object);

} // namespace QL
