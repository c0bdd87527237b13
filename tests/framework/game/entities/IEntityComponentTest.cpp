/*
 * Attaches small helper components to real entities and checks which handlers run when signals are
 * fired, before, during and after attachment. The helpers declare what they provide and listen to
 * in their constructors; attaching hands those declarations to the owner's port table, where
 * providers and listeners of one signal meet, and detaching takes them back out. Listeners append
 * to a Trace owned by the test, so a trace has to outlive the listeners writing to it. The last
 * part registers a second module's classes under the game's own names, to check that type
 * recognition goes by registered name while ownership does not.
 */
#include "game/entities/IEntityComponent.h"

#include "game/signals/Signals.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/base/VModule.h>
#include <platform/base/VRefCounter.h>

#include <gmock/gmock.h>

using namespace QL;
using testing::ElementsAre;
using Trace = std::vector<std::string>;

namespace {

// The id is built on the first call, so it does not depend on the order in which static objects
// are initialised. The helpers and the tests all refer to the same object.
const SignalId& Ping() {
    static const SignalId id("TestComponentPing", 0);
    return id;
}

// Provides Ping and Teleport.
class ProviderComponent : public IEntityComponent {
public:
    // There is no owner yet at this point. The component keeps the declarations itself, which is
    // why the same object can be attached, detached and attached again.
    ProviderComponent() {
        Provide<void>(Ping());
        Provide<VisVector_cl>(Signals::Teleport);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {
        ++m_attached;
        // The signals must already be in the owner's table when OnAttached runs, so that a
        // component can use them from there. The null check keeps the flag false when the owner is
        // not a game entity.
        m_ownerHadPingOnAttach = GetOwner() && GetOwner()->HasSignal(Ping());
    }
    void OnDetached() override {
        ++m_detached;
        // The owner is still reachable inside OnDetached and is cleared only afterwards; tests
        // compare this pointer with the entity and then expect GetOwner to be null.
        m_ownerOnDetach = GetOwner();
    }

    int m_attached = 0;
    int m_detached = 0;
    bool m_ownerHadPingOnAttach = false;
    GameEntity* m_ownerOnDetach = nullptr;
};

// Listens to Ping, Teleport and the global LoadingDone; records "<name>.<signal>".
class ListenerComponent : public IEntityComponent {
public:
    // Holds the trace by reference, so tests declare the trace before the listener: locals are
    // destroyed in reverse order and the listener goes first.
    explicit ListenerComponent(Trace& trace, const char* name = "x") : m_trace(trace), m_label(name) {
        Listen<ListenerComponent>(Ping(), &ListenerComponent::OnPing, this);
        // The second template argument is the payload type. It is the same VisVector_cl that
        // Provide, Fire and Broadcast use for Teleport.
        Listen<ListenerComponent, VisVector_cl>(Signals::Teleport, &ListenerComponent::OnTeleport, this);
        Listen<ListenerComponent>(Signals::LoadingDone, &ListenerComponent::OnLoadingDone, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

    void OnPing() {
        m_trace.push_back(m_label + ".Ping");
        // Most tests leave the hook empty, and calling an empty std::function throws. The entry is
        // recorded before the hook runs, so it is in the trace even if the hook detaches a
        // component.
        if (m_onPing)
            m_onPing();
    }
    // The x coordinate serves as a tag that tells one shot from another: a target of (2, 0, 0) is
    // recorded as "x.Teleport2".
    void OnTeleport(VisVector_cl target) { m_trace.push_back(m_label + ".Teleport" + std::to_string(int(target.x))); }
    void OnLoadingDone() { m_trace.push_back(m_label + ".LoadingDone"); }

    Trace& m_trace;
    std::string m_label;
    std::function<void()> m_onPing;
};

// Provides Ping and listens to it itself.
class SelfComponent : public IEntityComponent {
public:
    // With provider and listener in one object, the call count shows whether the component has
    // been connected through an owner, without a second component.
    SelfComponent() {
        Provide<void>(Ping());
        Listen<SelfComponent>(Ping(), &SelfComponent::OnPing, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnPing() { ++m_calls; }

    int m_calls = 0;
};

// Inherits the counters of ProviderComponent, so a test can see that neither OnAttached nor
// OnDetached ran after the refusal.
class RefusingComponent : public ProviderComponent {
public:
    bool CanAttachToObject(VisTypedEngineObject_cl*, std::string& errorText) override {
        errorText = "refused";
        return false;
    }
};

class IEntityComponentTest : public gametest::EntityTest {};

// Attaches provider and listener in both orders, since a listener may arrive before anything
// provides its signal and must be connected later.
TEST_F(IEntityComponentTest, AListenerMeetsAProviderWhicheverComesFirst) {
    for (bool providerFirst : {true, false}) {
        SCOPED_TRACE(providerFirst ? "provider first" : "listener first");
        Trace trace;
        GameEntity* entity = NewEntity("a");
        GameEntity* other = NewEntity("b");
        VSmartPtr<ProviderComponent> provider = new ProviderComponent();
        VSmartPtr<ListenerComponent> listener = new ListenerComponent(trace);
        // Sits on the other entity and shares the trace, so a signal leaking across entities would
        // appear as "elsewhere.Ping".
        VSmartPtr<ListenerComponent> elsewhere = new ListenerComponent(trace, "elsewhere");
        ASSERT_TRUE(other->AddComponent(elsewhere));
        if (providerFirst) {
            ASSERT_TRUE(entity->AddComponent(provider));
            ASSERT_TRUE(entity->AddComponent(listener));
        } else {
            ASSERT_TRUE(entity->AddComponent(listener));
            ASSERT_TRUE(entity->AddComponent(provider));
        }
        // The signal can be fired through the component or through its entity. Each route reaches
        // the listener once, hence two equal entries.
        provider->Fire<void>(Ping());
        entity->Fire<void>(Ping());
        EXPECT_THAT(trace, ElementsAre("x.Ping", "x.Ping"));
        EXPECT_FALSE(other->HasSignal(Ping()));
        // The trace ends with this round, so the entities go first; otherwise the next round would
        // start with entities still holding listeners from this one.
        FreeAllEntities();
    }
}

// The entity provides Teleport by itself and the component provides it again. Two providers of one
// signal must not double the delivery: the shots tagged 1 and 2 arrive once each.
TEST_F(IEntityComponentTest, OneSignalProvidedByTheEntityAndAComponent) {
    Trace trace;
    GameEntity* entity = NewEntity("a");
    VSmartPtr<ListenerComponent> listener = new ListenerComponent(trace);
    VSmartPtr<ProviderComponent> provider = new ProviderComponent();
    entity->AddComponent(listener);
    entity->AddComponent(provider);

    entity->Broadcast<VisVector_cl>(Signals::Teleport, VisVector_cl(1.0f, 0.0f, 0.0f));
    provider->Fire<VisVector_cl>(Signals::Teleport, VisVector_cl(2.0f, 0.0f, 0.0f));
    EXPECT_THAT(trace, ElementsAre("x.Teleport1", "x.Teleport2"));

    // Detaching the component takes its entry out, not the entity's own.
    entity->RemoveComponent(provider);
    EXPECT_TRUE(entity->HasSignal(Signals::Teleport));
    trace.clear();
    entity->Broadcast<VisVector_cl>(Signals::Teleport, VisVector_cl(3.0f, 0.0f, 0.0f));
    // The detached provider no longer has a way to the listener, so shot 4 is lost while shot 3,
    // sent by the entity, still arrives.
    provider->Fire<VisVector_cl>(Signals::Teleport, VisVector_cl(4.0f, 0.0f, 0.0f));
    EXPECT_THAT(trace, ElementsAre("x.Teleport3"));
}

// Follows one provider through attach, detach and attach again, checking the callbacks, the owner
// pointer and the port table at each stage.
TEST_F(IEntityComponentTest, DetachingTakesSignalsAndHandlersBack) {
    Trace trace;
    GameEntity* entity = NewEntity("a");
    VSmartPtr<ProviderComponent> provider = new ProviderComponent();
    VSmartPtr<ListenerComponent> listener = new ListenerComponent(trace);
    entity->AddComponent(provider);
    entity->AddComponent(listener);
    EXPECT_EQ(provider->m_attached, 1);
    EXPECT_TRUE(provider->m_ownerHadPingOnAttach);
    EXPECT_EQ(provider->GetOwner(), entity);

    ASSERT_TRUE(entity->RemoveComponent(provider));
    EXPECT_EQ(provider->m_detached, 1);
    EXPECT_EQ(provider->m_ownerOnDetach, entity);
    EXPECT_EQ(provider->GetOwner(), nullptr);
    EXPECT_FALSE(entity->HasSignal(Ping()));
    // The listener is still attached here, yet hears neither call: the provider has lost its owner
    // and the entity no longer has a Ping to fire.
    provider->Fire<void>(Ping());
    entity->Fire<void>(Ping());
    EXPECT_TRUE(trace.empty());

    // The listener leaves the entity's table; attached again, the provider reaches nobody but the entity's
    // own ports.
    ASSERT_TRUE(entity->RemoveComponent(listener));
    // Both components are gone by now, so the two ports left are those the entity has without any
    // component.
    EXPECT_EQ(entity->GetPortTable()->GetSize(), 2u);
    // Attaching the same object again hands its declarations over once more; nothing has to be
    // declared a second time. The silence below is due to the listener being away.
    ASSERT_TRUE(entity->AddComponent(provider));
    provider->Fire<void>(Ping());
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(provider->m_attached, 2);
}

// Even a component listening to its own signal is connected through the owner's table, so firing
// without an owner does nothing. The same call counts once after attachment.
TEST_F(IEntityComponentTest, BeforeAttachmentAFireReachesNoHandler) {
    VSmartPtr<SelfComponent> component = new SelfComponent();
    component->Fire<void>(Ping());
    EXPECT_EQ(component->m_calls, 0);

    GameEntity* entity = NewEntity("a");
    entity->AddComponent(component);
    component->Fire<void>(Ping());
    EXPECT_EQ(component->m_calls, 1);
}

// Declarations are handed over at the moment of attaching. One made later is kept in the component
// and reaches the entity at the next attachment, which is why the test removes and adds the
// component again.
TEST_F(IEntityComponentTest, DeclarationsAfterAttachmentStayLocal) {
    Trace trace;
    GameEntity* entity = NewEntity("a");
    VSmartPtr<ListenerComponent> listener = new ListenerComponent(trace);
    VSmartPtr<SelfComponent> late = new SelfComponent();
    entity->AddComponent(listener);
    entity->AddComponent(late);
    const SignalId pong("TestComponentPong", 0);
    late->Provide<void>(pong);
    EXPECT_FALSE(entity->HasSignal(pong));

    entity->RemoveComponent(late);
    entity->AddComponent(late);
    EXPECT_TRUE(entity->HasSignal(pong));
}

TEST_F(IEntityComponentTest, AComponentHasOneOwnerAtATime) {
    GameEntity* first = NewEntity("a");
    GameEntity* second = NewEntity("b");
    VSmartPtr<ProviderComponent> provider = new ProviderComponent();
    ASSERT_TRUE(first->AddComponent(provider));
    EXPECT_FALSE(second->AddComponent(provider));
    // Calling SetOwner directly goes past AddComponent, so the setter itself has to keep the first
    // owner. Had it switched over, Ping would show up in the second entity's table and m_attached
    // would be 2.
    provider->SetOwner(second);
    EXPECT_EQ(provider->GetOwner(), first);
    EXPECT_FALSE(second->HasSignal(Ping()));
    EXPECT_EQ(provider->m_attached, 1);
    // Detaching twice hands back once.
    provider->SetOwner(nullptr);
    provider->SetOwner(nullptr);
    EXPECT_FALSE(first->HasSignal(Ping()));
}

// A refusal must leave no trace: no callback, no signal in the table, and nothing to remove
// afterwards. A null component is turned down the same way.
TEST_F(IEntityComponentTest, ARefusedComponentIsNotAttached) {
    GameEntity* entity = NewEntity("a");
    VSmartPtr<RefusingComponent> refusing = new RefusingComponent();
    EXPECT_FALSE(entity->AddComponent(refusing));
    EXPECT_FALSE(entity->AddComponent(nullptr));
    EXPECT_EQ(refusing->m_attached, 0);
    EXPECT_FALSE(entity->HasSignal(Ping()));
    // Not attached here: no OnDetached.
    EXPECT_FALSE(entity->RemoveComponent(refusing));
    EXPECT_EQ(refusing->m_detached, 0);
}

// The engine lets a component sit on any entity, but signals need a game entity. On a plain one
// attaching succeeds, while the component stays unconnected and even its own Ping does not come
// back.
TEST_F(IEntityComponentTest, AnOwnerThatIsNotAGameEntityGetsNothing) {
    VisBaseEntity_cl* plain = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    VSmartPtr<SelfComponent> component = new SelfComponent();
    ASSERT_TRUE(plain->AddComponent(component));
    // The qualified call asks the engine's base class, which knows the real owner; the component's
    // own GetOwner gives null because that owner is not a GameEntity.
    EXPECT_EQ(component->IVObjectComponent::GetOwner(), plain);
    EXPECT_EQ(component->GetOwner(), nullptr);
    EXPECT_EQ(component->GetRootEntity(), nullptr);
    component->Fire<void>(Ping());
    EXPECT_EQ(component->m_calls, 0);
    EXPECT_TRUE(plain->RemoveComponent(component));
}

// Messages sent to the component itself must not be passed on to its entity or be taken for
// changes to it.
TEST_F(IEntityComponentTest, MessagesToAComponentAreIgnored) {
    Trace trace;
    GameEntity* entity = CreateEntity("a", EntityBlueprint().c_str());
    // The entity listens to the signal that matches the first message, so a component forwarding
    // it would leave an entry in the trace.
    entity->Listen(std::make_shared<SignalPortT<void>>(Signals::PhysicsUpdateBegin,
                                                       [&trace] { trace.push_back("PhysicsUpdateBegin"); }));
    VSmartPtr<SelfComponent> component = new SelfComponent();
    entity->AddComponent(component);
    Vision::Game.SendMsg(component, VIS_MSG_PHYSICS_UPDATE_BEGIN, 0, 0);
    // The message carries the variable's name as a pointer in an integer parameter, hence the
    // cast.
    Vision::Game.SendMsg(component, VIS_MSG_VARIABLE_CHANGED, reinterpret_cast<intptr_t>("blueprint"), 0);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(component->m_calls, 0);
    EXPECT_EQ(PendingReports(), 0);
    EXPECT_EQ(component->GetOwner(), entity);
}

TEST_F(IEntityComponentTest, OnlyComponentsPresentWhenTheEntityEntersTheGameHearGlobalSignals) {
    Trace trace;
    const std::shared_ptr<SignalRegistry> global = SignalRegistry::GetInstance();
    // The set-up keeps only the components its blueprint lists.
    GameEntity* early = NewEntity("early", tltest::FixturePath("blueprints/BaseComponent.xml").c_str());
    VSmartPtr<ListenerComponent> before = new ListenerComponent(trace, "before");
    early->AddComponent(before);
    // Entering the game is the moment when listeners are connected to the global registry, so this
    // call has to follow AddComponent for "before" to be heard.
    early->InitFunction();

    // CreateEntity returns an entity already in the game, so "after" comes too late for the global
    // signal although it is attached like the other.
    GameEntity* inGame = CreateEntity("late", EntityBlueprint().c_str());
    VSmartPtr<ListenerComponent> after = new ListenerComponent(trace, "after");
    inGame->AddComponent(after);

    global->Fire<void>(Signals::LoadingDone);
    EXPECT_THAT(trace, ElementsAre("before.LoadingDone"));

    // Detached and destroyed while its entity stays in the game: the next global fire must not reach it.
    trace.clear();
    early->RemoveComponent(before);
    // Gives up the test's own reference. A handler left in the global registry would now point to
    // a destroyed object.
    before = nullptr;
    global->Fire<void>(Signals::LoadingDone);
    EXPECT_TRUE(trace.empty());
}

// InitFunction has connected the listener to the global registry as well, so freeing the entity
// must undo both links; the last fire checks the global one.
TEST_F(IEntityComponentTest, DeInitialisationDetachesEveryComponent) {
    Trace trace;
    GameEntity* entity = NewEntity("a", EntityBlueprint().c_str());
    VSmartPtr<ProviderComponent> provider = new ProviderComponent();
    VSmartPtr<ListenerComponent> listener = new ListenerComponent(trace);
    entity->AddComponent(provider);
    entity->AddComponent(listener);
    entity->InitFunction();

    entity->Free();
    EXPECT_EQ(provider->m_detached, 1);
    EXPECT_EQ(provider->GetOwner(), nullptr);
    EXPECT_EQ(listener->GetOwner(), nullptr);
    EXPECT_EQ(entity->Components().Count(), 0);
    SignalRegistry::GetInstance()->Fire<void>(Signals::LoadingDone);
    EXPECT_TRUE(trace.empty());
}

TEST_F(IEntityComponentTest, AHandlerMayDetachTheFiringComponent) {
    Trace trace;
    GameEntity* entity = NewEntity("a");
    auto* provider = new ProviderComponent();
    VSmartPtr<ListenerComponent> listener = new ListenerComponent(trace);
    entity->AddComponent(provider);
    entity->AddComponent(listener);
    // The entity's collection holds the only reference: detaching destroys the provider mid-fire.
    listener->m_onPing = [entity, provider] { entity->RemoveComponent(provider); };
    // The handler removes the provider while this call is still going through the handlers, so the
    // fire must not touch the removed component afterwards. The second fire finds no Ping and adds
    // nothing.
    entity->Fire<void>(Ping());
    EXPECT_THAT(trace, ElementsAre("x.Ping"));
    EXPECT_FALSE(entity->HasSignal(Ping()));
    entity->Fire<void>(Ping());
    EXPECT_THAT(trace, ElementsAre("x.Ping"));
}

TEST_F(IEntityComponentTest, SerialisableUnlessFlagBitZero) {
    VSmartPtr<SelfComponent> component = new SelfComponent();
    EXPECT_TRUE(component->IsSerializable());
    component->SetComponentFlags(VIS_OBJECTCOMPONENTFLAG_NOSERIALIZE);
    EXPECT_FALSE(component->IsSerializable());
    // The value 2 has bit zero clear, so the component is serialisable again. This also shows that
    // the setter replaces the flags: if it added them, the earlier bit would still be set.
    component->SetComponentFlags(2);
    EXPECT_TRUE(component->IsSerializable());
    EXPECT_EQ(component->GetComponentID(), 0);
    EXPECT_EQ(component->GetName(), "");
    component->SetName("Player.xml");
    EXPECT_EQ(component->GetName(), "Player.xml");
}

// The search starts at the component's owner and climbs to the top, so a component on the child
// yields the root. Without an owner there is nowhere to start and the result is null.
TEST_F(IEntityComponentTest, TheRootEntityIsTheOwnersTopmostGameEntity) {
    GameEntity* root = NewEntity("root");
    GameEntity* child = NewEntity("child");
    root->AttachChild(child);
    VSmartPtr<SelfComponent> component = new SelfComponent();
    EXPECT_EQ(component->GetRootEntity(), nullptr);
    child->AddComponent(component);
    EXPECT_EQ(component->GetRootEntity(), root);
}

} // namespace

// Classes registered under the game's names by another module.
namespace othermodule {

VModule g_otherModule("Other Test Module", "Tests", "classes named like the game's");

// Inside this namespace the name means this class, not the one in QL. The two are unrelated in C++
// and share just the name they are registered under.
class IEntityComponent : public IVObjectComponent {
    V_DECLARE_DYNCREATE(IEntityComponent)
};
class DerivedComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(DerivedComponent)
};
class GameEntity : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(GameEntity)
};
class DerivedEntity : public GameEntity {
    V_DECLARE_DYNCREATE(DerivedEntity)
};

// Each record names its parent class. That link lets DerivedComponent be recognised as an
// IEntityComponent although its own name differs.
V_IMPLEMENT_DYNCREATE(IEntityComponent, IVObjectComponent, &g_otherModule)
V_IMPLEMENT_DYNCREATE(DerivedComponent, IEntityComponent, &g_otherModule)
V_IMPLEMENT_DYNCREATE(GameEntity, VisBaseEntity_cl, &g_otherModule)
V_IMPLEMENT_DYNCREATE(DerivedEntity, GameEntity, &g_otherModule)

} // namespace othermodule

namespace {

TEST_F(IEntityComponentTest, ClassesAreRecognisedByTheirRecordNames) {
    VSmartPtr<othermodule::IEntityComponent> foreign = new othermodule::IEntityComponent();
    VSmartPtr<othermodule::DerivedComponent> derived = new othermodule::DerivedComponent();
    VSmartPtr<SelfComponent> own = new SelfComponent();
    VSmartPtr<IVObjectComponent> plain = new IVObjectComponent();
    EXPECT_TRUE(IsEntityComponent(foreign));
    EXPECT_TRUE(IsEntityComponent(derived));
    EXPECT_TRUE(IsEntityComponent(own));
    EXPECT_FALSE(IsEntityComponent(plain));
    EXPECT_FALSE(IsEntityComponent(nullptr));
    EXPECT_EQ(GetTypeName(derived), "DerivedComponent");
    // SelfComponent declares no record of its own, so it reports the one inherited from
    // IEntityComponent. DerivedComponent above has its own and reports that.
    EXPECT_EQ(GetTypeName(own), "IEntityComponent");
    EXPECT_EQ(GetTypeName(nullptr), "");

    auto* foreignEntity = new othermodule::DerivedEntity();
    auto* plainEntity = new VisBaseEntity_cl();
    EXPECT_TRUE(IsGameEntity(foreignEntity));
    EXPECT_TRUE(IsGameEntity(NewEntity("own")));
    EXPECT_FALSE(IsGameEntity(plainEntity));
    // A component is not an entity, even if its class carries one of the game's names; null is
    // refused as well.
    EXPECT_FALSE(IsGameEntity(foreign));
    EXPECT_FALSE(IsGameEntity(nullptr));

    // A component attached to a foreign "GameEntity" has no hub to hand over to.
    VSmartPtr<SelfComponent> attached = new SelfComponent();
    // IsGameEntity accepted this entity by name, but that does not make it a QL::GameEntity. Code
    // that needs the owner must therefore still check GetOwner for null.
    ASSERT_TRUE(foreignEntity->AddComponent(attached));
    EXPECT_EQ(attached->GetOwner(), nullptr);
    EXPECT_TRUE(foreignEntity->RemoveComponent(attached));
}

} // namespace
