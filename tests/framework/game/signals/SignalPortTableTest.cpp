/*
 * Checks the path from an owner's handlers to a fired signal. An owner creates ports in its
 * SignalPortTable, a registry connects them to its entries when the table is registered, and a
 * fire calls the connected ports in the order of their connection. Handlers write to a trace, so
 * most tests compare one list of strings that shows both who was called and when. Later tests
 * cover owners that register with the global registry, and ports that receive the signal in their
 * own OnSignal override. An entry must exist before a port is registered, or the port stays
 * unconnected.
 */
#include "game/signals/SignalPortTable.h"
#include "game/signals/SignalId.h"
#include "game/signals/SignalNameTable.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/support/ProblemReporter.h"

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/math/VisVector_cl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace QL;

namespace {

// A function-local static is built on first use and then lives to the end of the program, so the
// fixture and the tests share one identifier whatever the order of initialisation across source
// files. The code has to fit the type the signal is added with in SetUp: 0 for void here, 2 for
// int and 4 for string below.
const SignalId& VoidSignal() {
    static const SignalId id("PortTest_Void", 0);
    return id;
}
const SignalId& IntSignal() {
    static const SignalId id("PortTest_Int", 2);
    return id;
}
const SignalId& StringSignal() {
    static const SignalId id("PortTest_String", 4);
    return id;
}

// A handler object with one port per signal kind; it registers only when asked, so a test picks the order.
class Listener {
public:
    // The trace is held by reference and has to outlive the listener; several listeners write to
    // the same one, which is what makes their relative order visible.
    Listener(std::string name, std::vector<std::string>& trace) : m_name(std::move(name)), m_trace(trace) {}

    void OnVoid() { m_trace.push_back(m_name); }
    void OnVoidAgain() { m_trace.push_back(m_name + " again"); }
    void OnInt(int value) { m_trace.push_back(m_name + " " + std::to_string(value)); }
    void OnString(std::string value) { m_trace.push_back(m_name + " " + value); }

    // Ports created here are bound to the listener's address. A test that ends without
    // unregistering leaves them connected in the fixture's registry and relies on nothing being
    // fired once the listener is gone.
    SignalPortTable m_ports;

private:
    std::string m_name;
    std::vector<std::string>& m_trace;
};

class SignalPortTableTest : public testing::Test {
protected:
    // The fixture is built anew for each test, so every test starts with exactly one entry per
    // signal and no connected ports.
    void SetUp() override {
        m_registry.AddSignal<void>(VoidSignal());
        m_registry.AddSignal<int>(IntSignal());
        m_registry.AddSignal<std::string>(StringSignal());
    }
    // The trace follows this order of fires first and the order of connection second: a listener
    // with one port per signal yields "a", "a 1", "a s" in whatever order its ports were created.
    void FireAll() {
        m_registry.Fire<void>(VoidSignal());
        m_registry.Fire<int>(IntSignal(), 1);
        m_registry.Fire<std::string>(StringSignal(), "s");
    }

    SignalRegistry m_registry;
    std::vector<std::string> m_trace;
};

} // namespace

TEST_F(SignalPortTableTest, ConnectCreatesPortsWithoutConnectingThem) {
    Listener a("a", m_trace);
    const SignalPortPtr voidPort = a.m_ports.Connect(VoidSignal(), &Listener::OnVoid, &a);
    const SignalPortPtr intPort = a.m_ports.Connect(IntSignal(), &Listener::OnInt, &a);
    const SignalPortPtr withPriority = a.m_ports.Connect(StringSignal(), &Listener::OnString, 0, &a);
    // Covers the form with explicit template arguments and a priority. This port is created last
    // but answers the void signal, which FireAll sends first, so "a again" is expected second in
    // the trace, ahead of "a 1" and "a s".
    a.m_ports.Connect<Listener, void>(VoidSignal(), &Listener::OnVoidAgain, 0, &a);
    EXPECT_EQ(a.m_ports.GetSize(), 4u);
    EXPECT_EQ(voidPort->GetName(), "PortTest_Void");
    EXPECT_EQ(voidPort->GetCode(), 0);
    EXPECT_EQ(intPort->GetCode(), 2);
    EXPECT_EQ(withPriority->GetCode(), 4);
    EXPECT_FALSE(m_registry.Find(VoidSignal())->IsConnected(voidPort));

    // Creating a port only puts it in the table. A fire before registration must therefore reach
    // nobody, although the registry already has entries for all three names.
    FireAll();
    EXPECT_TRUE(m_trace.empty());
    m_registry.RegisterPorts(a.m_ports);
    FireAll();
    EXPECT_EQ(m_trace, (std::vector<std::string>{"a", "a again", "a 1", "a s"}));
}

TEST_F(SignalPortTableTest, TableKeepsPortsByNameThenInsertionOrder) {
    Listener a("a", m_trace);
    const SignalPortPtr v1 = a.m_ports.Connect(VoidSignal(), &Listener::OnVoid, &a);
    const SignalPortPtr i1 = a.m_ports.Connect(IntSignal(), &Listener::OnInt, &a);
    const SignalPortPtr v2 = a.m_ports.Connect(VoidSignal(), &Listener::OnVoid, &a);
    const SignalPortPtr s1 = a.m_ports.Connect(StringSignal(), &Listener::OnString, &a);

    std::vector<SignalPortPtr> order;
    for (const auto& item : a.m_ports)
        order.push_back(item.second);
    // Iteration sorts by name, so PortTest_Int comes before PortTest_String and PortTest_Void, and
    // the two void ports keep their order of insertion. The connection order below ignores names
    // and is purely the order of creation.
    EXPECT_EQ(order, (std::vector<SignalPortPtr>{i1, s1, v1, v2}));
    EXPECT_EQ(a.m_ports.GetConnectionOrder(), (std::vector<SignalPortPtr>{v1, i1, v2, s1}));
    // Taking a port from the middle must close the gap in the connection order without disturbing
    // the others.
    ASSERT_TRUE(a.m_ports.Remove(i1));
    EXPECT_EQ(a.m_ports.GetConnectionOrder(), (std::vector<SignalPortPtr>{v1, v2, s1}));

    auto range = a.m_ports.GetRange(SignalKey(VoidSignal()));
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_EQ(range.first->second, v1);
}

TEST_F(SignalPortTableTest, InsertAndRemoveGivenPorts) {
    Listener a("a", m_trace);
    const SignalPortPtr own = a.m_ports.Connect(VoidSignal(), &Listener::OnVoid, &a);
    // A port made outside the table, with a lambda in place of a member function. Insert files it
    // under its name behind the port already there, which is why it is looked for at the second
    // place of the range.
    const auto handed = std::make_shared<SignalPortT<void>>(VoidSignal(), [this] { m_trace.push_back("handed"); });
    a.m_ports.Insert(handed);
    EXPECT_EQ(a.m_ports.GetSize(), 2u);
    EXPECT_EQ(std::next(a.m_ports.GetRange(SignalKey(VoidSignal())).first)->second, handed);

    // Has the same name as the ports in the table but is another object. Remove goes by the
    // identity of the port, so a match by name alone must not take one out.
    const auto stranger = std::make_shared<SignalPortT<void>>(VoidSignal());
    EXPECT_FALSE(a.m_ports.Remove(stranger));
    EXPECT_TRUE(a.m_ports.Remove(handed)); // found through its typed pointer as well
    EXPECT_FALSE(a.m_ports.Remove(handed));
    ASSERT_EQ(a.m_ports.GetSize(), 1u);
    EXPECT_EQ(a.m_ports.begin()->second, own);
    a.m_ports.Clear();
    EXPECT_TRUE(a.m_ports.IsEmpty());
    EXPECT_TRUE(a.m_ports.GetConnectionOrder().empty());
}

TEST_F(SignalPortTableTest, RegisteringTwiceConnectsNoHandlerTwice) {
    Listener a("a", m_trace);
    Listener b("b", m_trace);
    a.m_ports.Connect(VoidSignal(), &Listener::OnVoid, &a);
    b.m_ports.Connect(VoidSignal(), &Listener::OnVoid, &b);
    m_registry.RegisterPorts(a.m_ports);
    m_registry.RegisterPorts(b.m_ports);
    m_registry.RegisterPorts(a.m_ports); // already connected: keeps its place before b
    // A single port goes through the same check for an existing connection as a whole table does.
    // Were it appended again, the trace would end in a second "a".
    m_registry.RegisterPort(a.m_ports.begin()->second);

    m_registry.Fire<void>(VoidSignal());
    EXPECT_EQ(m_trace, (std::vector<std::string>{"a", "b"}));
}

TEST_F(SignalPortTableTest, TwoPortsOfOneOwnerRunInCreationOrder) {
    Listener a("a", m_trace);
    a.m_ports.Connect(IntSignal(), &Listener::OnInt, &a);
    // Created in the reverse of the order in which the class declares the handlers, so the
    // expected trace can only come from the order of creation.
    a.m_ports.Connect(VoidSignal(), &Listener::OnVoidAgain, &a);
    a.m_ports.Connect(VoidSignal(), &Listener::OnVoid, &a);
    m_registry.RegisterPorts(a.m_ports);

    m_registry.Fire<void>(VoidSignal());
    EXPECT_EQ(m_trace, (std::vector<std::string>{"a again", "a"}));
}

TEST_F(SignalPortTableTest, HandlersRunInOwnerRegistrationOrder) {
    Listener a("a", m_trace);
    Listener b("b", m_trace);
    Listener c("c", m_trace);
    // Ports are created in the order a, b, c but registered as c, a, b. A fire has to give "c 1",
    // "a 1", "b 1", which tells the two orders apart.
    for (Listener* l : {&a, &b, &c})
        l->m_ports.Connect(IntSignal(), &Listener::OnInt, l);
    for (Listener* l : {&c, &a, &b}) // registration order, not creation order
        m_registry.RegisterPorts(l->m_ports);

    m_registry.Fire<int>(IntSignal(), 1);
    EXPECT_EQ(m_trace, (std::vector<std::string>{"c 1", "a 1", "b 1"}));

    m_trace.clear();
    // Unregistering drops a's place altogether. The others close up and keep their order, and a
    // later registration is treated like that of a newcomer.
    m_registry.UnregisterPorts(a.m_ports);
    m_registry.Fire<int>(IntSignal(), 2);
    EXPECT_EQ(m_trace, (std::vector<std::string>{"c 2", "b 2"}));

    m_trace.clear();
    m_registry.RegisterPorts(a.m_ports); // registering again puts it at the back
    m_registry.Fire<int>(IntSignal(), 3);
    EXPECT_EQ(m_trace, (std::vector<std::string>{"c 3", "b 3", "a 3"}));
}

TEST_F(SignalPortTableTest, UnregisterMirrorsRegister) {
    Listener a("a", m_trace);
    const SignalPortPtr voidPort = a.m_ports.Connect(VoidSignal(), &Listener::OnVoid, &a);
    const SignalPortPtr intPort = a.m_ports.Connect(IntSignal(), &Listener::OnInt, &a);
    m_registry.UnregisterPorts(a.m_ports); // nothing connected yet: nothing happens
    m_registry.RegisterPorts(a.m_ports);
    EXPECT_TRUE(m_registry.Find(VoidSignal())->IsConnected(voidPort));

    // Unregistering one port leaves its neighbour from the same table connected. The table still
    // holds both, so the call for the whole table that follows meets a port that is already
    // disconnected and must pass over it.
    m_registry.UnregisterPort(intPort);
    EXPECT_FALSE(m_registry.Find(IntSignal())->IsConnected(intPort));
    EXPECT_TRUE(m_registry.Find(VoidSignal())->IsConnected(voidPort));
    m_registry.UnregisterPorts(a.m_ports);
    EXPECT_FALSE(m_registry.Find(VoidSignal())->IsConnected(voidPort));
    m_registry.UnregisterPorts(a.m_ports);
    FireAll();
    EXPECT_TRUE(m_trace.empty());
}

TEST_F(SignalPortTableTest, PortWithoutAnEntryStaysUnconnected) {
    // The name gets into the name table through this constructor, but the fixture's registry has
    // no entry for it. A name known to the table is not yet a signal that can be fired.
    const SignalId missing("PortTest_Missing", 0);
    Listener a("a", m_trace);
    a.m_ports.Connect(missing, &Listener::OnVoid, &a);
    a.m_ports.Connect(VoidSignal(), &Listener::OnVoidAgain, &a);
    // The port without an entry must not stop the run through the table: the void port created
    // after it is still connected, as "a again" shows.
    m_registry.RegisterPorts(a.m_ports);
    m_registry.Fire<void>(VoidSignal());
    m_registry.Fire<void>(missing);
    EXPECT_EQ(m_trace, (std::vector<std::string>{"a again"}));

    // An entry added later is not connected until registration runs again.
    m_registry.AddSignal<void>(missing);
    m_registry.Fire<void>(missing);
    EXPECT_EQ(m_trace.size(), 1u);
    // Running the registration again connects the port that found no entry before and leaves the
    // void port as it was, connected once.
    m_registry.RegisterPorts(a.m_ports);
    m_registry.Fire<void>(missing);
    EXPECT_EQ(m_trace, (std::vector<std::string>{"a again", "a"}));
    m_registry.UnregisterPorts(a.m_ports);
}

TEST_F(SignalPortTableTest, PortOfAnUnknownNameStaysUnconnectedWithoutAReport) {
    const SignalId unknown = SignalId::FromName("PortTest_NeverDeclared");
    ASSERT_EQ(unknown.GetCode(), kUnknownSignalCode);
    // Both counts are baselines, as earlier tests in the same program may have left entries. They
    // are taken before Connect, so they cover the creation of the port too, while the captured
    // stderr covers registration, fire and unregistration.
    const int pendingReports = ProblemReporter::GetInstance().GetPendingEntryCount();
    const size_t logLines = Vision::GetEngineLog().GetLines().size();
    Listener a("a", m_trace);
    const SignalPortPtr port = a.m_ports.Connect(unknown, &Listener::OnVoid, &a);

    testing::internal::CaptureStderr();
    m_registry.RegisterPorts(a.m_ports);
    m_registry.Fire<void>(unknown);
    m_registry.UnregisterPorts(a.m_ports);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(m_trace.empty());
    EXPECT_FALSE(m_registry.HasSignal(unknown));
    EXPECT_FALSE(SignalNameTable::Contains("PortTest_NeverDeclared"));
    EXPECT_EQ(ProblemReporter::GetInstance().GetPendingEntryCount(), pendingReports);
    EXPECT_EQ(Vision::GetEngineLog().GetLines().size(), logLines);
}

TEST_F(SignalPortTableTest, RegistrationConnectsToTheFirstEntryOfANameOnly) {
    // SetUp has already added this signal, so the name now has two entries, and the range lists
    // them in order of insertion.
    m_registry.AddSignal<void>(VoidSignal());
    const SignalEntryPtr first = m_registry.GetRange(SignalKey(VoidSignal())).first->second;
    const SignalEntryPtr second = std::next(m_registry.GetRange(SignalKey(VoidSignal())).first)->second;
    Listener a("a", m_trace);
    const SignalPortPtr port = a.m_ports.Connect(VoidSignal(), &Listener::OnVoid, &a);
    m_registry.RegisterPorts(a.m_ports);
    EXPECT_TRUE(first->IsConnected(port));
    EXPECT_FALSE(second->IsConnected(port));

    // The entity wiring connects a port to further entries itself.
    second->Connect(port);
    EXPECT_TRUE(second->IsConnected(port));
    // Unregistration looks up the first entry of the name, just as registration does. The
    // connection made by hand to the second entry survives it and has to be undone by hand on that
    // entry.
    m_registry.UnregisterPorts(a.m_ports);
    EXPECT_FALSE(first->IsConnected(port));
    EXPECT_TRUE(second->IsConnected(port));
    second->Disconnect(port);
    EXPECT_FALSE(second->IsConnected(port));
}

TEST_F(SignalPortTableTest, WholeTableOverloadsTakeASharedTable) {
    auto table = std::make_shared<SignalPortTable>();
    Listener a("a", m_trace);
    table->Connect(StringSignal(), &Listener::OnString, &a);
    m_registry.RegisterPorts(table);
    // An empty pointer is accepted by both overloads and has no effect; the connection made from
    // the real table stays as it is.
    m_registry.RegisterPorts(std::shared_ptr<SignalPortTable>());
    m_registry.Fire<std::string>(StringSignal(), "x");
    m_registry.UnregisterPorts(table);
    m_registry.UnregisterPorts(std::shared_ptr<SignalPortTable>());
    m_registry.Fire<std::string>(StringSignal(), "y");
    EXPECT_EQ(m_trace, (std::vector<std::string>{"a x"}));
}

TEST_F(SignalPortTableTest, ConnectedPortOutlivesItsTable) {
    // A weak pointer watches the port without keeping it alive, so expired() tells when the last
    // owner has let go.
    std::weak_ptr<SignalPort> port;
    {
        Listener a("a", m_trace);
        port = a.m_ports.Connect(VoidSignal(), &Listener::OnVoid, &a);
        m_registry.RegisterPorts(a.m_ports);
        // Gives up the table's reference. From here on the port is owned by its connection alone,
        // and the fire below still reaches the handler.
        a.m_ports.Clear();
        EXPECT_FALSE(port.expired()); // the connection holds it
        m_registry.Fire<void>(VoidSignal());
        // The table is empty, so the port has to be unregistered by itself. lock() yields a
        // temporary owner for the call; when that goes at the end of the statement, nothing holds
        // the port any more. This has to happen while the listener the port points to still
        // exists.
        m_registry.UnregisterPort(port.lock());
    }
    EXPECT_TRUE(port.expired());
    EXPECT_EQ(m_trace, (std::vector<std::string>{"a"}));
}

TEST_F(SignalPortTableTest, HandlersOfABaseClassBindToADerivedOwner) {
    struct Derived : Listener {
        using Listener::Listener;
    };
    Derived d("d", m_trace);
    // The member function belongs to Listener while the owner is a Derived, so Connect has to take
    // the two as separate types and convert the owner to the base.
    d.m_ports.Connect(IntSignal(), &Listener::OnInt, &d);
    m_registry.RegisterPorts(d.m_ports);
    m_registry.Fire<int>(IntSignal(), 5);
    EXPECT_EQ(m_trace, (std::vector<std::string>{"d 5"}));
}

namespace {

// The manager pattern: ports created in the constructor, registered with the global registry at its end, and
// unregistered in the destructor through the pointer kept from registration.
class TestManager {
public:
    // The members are complete before the body runs, so the ports are created in an existing table
    // and registered last. The pointer that is kept also holds a reference, so the registry cannot
    // go before its manager.
    explicit TestManager(std::vector<std::string>& trace) : m_trace(trace), m_registry(SignalRegistry::GetInstance()) {
        m_ports.Connect(Signals::RenderDebug, &TestManager::OnRenderDebug, this);
        m_ports.Connect(Signals::SetRunLevel, &TestManager::OnSetRunLevel, 0, this);
        m_registry->RegisterPorts(m_ports);
    }
    // Runs before the members are destroyed, so the table still lists its ports. Without this call
    // the registry would keep ports that point to a destroyed manager.
    ~TestManager() { m_registry->UnregisterPorts(m_ports); }

private:
    void OnRenderDebug() { m_trace.push_back("render debug"); }
    void OnSetRunLevel(int level) { m_trace.push_back("run level " + std::to_string(level)); }

    std::vector<std::string>& m_trace;
    std::shared_ptr<SignalRegistry> m_registry;
    SignalPortTable m_ports;
};

// An owner with an initialisation step of its own registers there instead.
class TestSection {
public:
    explicit TestSection(std::vector<std::string>& trace) : m_trace(trace) {
        m_ports.Connect(Signals::RenderDebug, &TestSection::OnRenderDebug, this);
    }
    // May run after an explicit DeInit or without any Init; DeInit does nothing once the registry
    // pointer is empty, which covers both.
    ~TestSection() { DeInit(); }
    void Init() {
        m_registry = SignalRegistry::GetInstance();
        m_registry->RegisterPorts(m_ports);
    }
    // Clearing the pointer marks the section as unregistered. Init can be called again afterwards
    // and puts the section at the back of the order.
    void DeInit() {
        if (m_registry)
            m_registry->UnregisterPorts(m_ports);
        m_registry.reset();
    }

private:
    void OnRenderDebug() { m_trace.push_back("section"); }

    std::vector<std::string>& m_trace;
    std::shared_ptr<SignalRegistry> m_registry;
    SignalPortTable m_ports;
};

} // namespace

// The section exists from the start but is silent until Init, so the first two fires reach the
// manager alone. Both owners must be gone before the last two fires, as the global registry is
// shared by the whole program and would otherwise still call them.
TEST(SignalOwnerTest, ManagersConnectOnConstructionAndDisconnectOnDestruction) {
    const std::shared_ptr<SignalRegistry> global = SignalRegistry::GetInstance();
    std::vector<std::string> trace;
    {
        TestSection section(trace);
        TestManager manager(trace);
        global->Fire<void>(Signals::RenderDebug);
        global->Fire<int>(Signals::SetRunLevel, 2);
        section.Init(); // registered after the manager, so it runs after it
        global->Fire<void>(Signals::RenderDebug);
        section.DeInit();
        global->Fire<void>(Signals::RenderDebug);
    }
    global->Fire<void>(Signals::RenderDebug);
    global->Fire<int>(Signals::SetRunLevel, 1);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"render debug", "run level 2", "render debug", "section", "render debug"}));
}

// Self-bound ports: a class derived from the port receives the argument in its OnSignal override.
namespace {

// The general template has no definition, so a type added to the list without a sample of its own
// fails to link. The float sample 0.25 is exact in binary, which lets the test compare with ==.
template <class T> T SampleValue();
template <> bool SampleValue<bool>() { return true; }
template <> int SampleValue<int>() { return 17; }
template <> float SampleValue<float>() { return 0.25f; }
template <> std::string SampleValue<std::string>() { return "OnSpeed"; }
template <> VisVector_cl SampleValue<VisVector_cl>() { return VisVector_cl(1.0f, 2.0f, 3.0f); }
// Plain storage whose address stands in for an object. The pointer is carried and compared but not
// followed, so no real entity has to be built.
alignas(8) char g_entity[8];
template <> VisTypedEngineObject_cl* SampleValue<VisTypedEngineObject_cl*>() {
    return reinterpret_cast<VisTypedEngineObject_cl*>(g_entity);
}

// Hands no handler to the base class, which makes the port call its own OnSignal. Values are
// collected rather than counted so that the test sees both how often it was called and with what.
template <class T> class RecordingListener : public SignalPortT<T> {
public:
    explicit RecordingListener(const SignalId& id) : SignalPortT<T>(id) {}
    void OnSignal(T value) override { m_received.push_back(value); }
    std::vector<T> m_received;
};

// Void needs a class of its own, since neither a parameter nor a vector of type void can be
// formed; it counts calls instead.
class VoidRecordingListener : public SignalPortT<void> {
public:
    explicit VoidRecordingListener(const SignalId& id) : SignalPortT<void>(id) {}
    void OnSignal() override { ++m_calls; }
    int m_calls = 0;
};

template <class T> class SelfBoundPortTest : public testing::Test {};
using ListenerTypes = testing::Types<bool, int, float, std::string, VisVector_cl, VisTypedEngineObject_cl*>;
TYPED_TEST_SUITE(SelfBoundPortTest, ListenerTypes);

} // namespace

TYPED_TEST(SelfBoundPortTest, OverrideReceivesTheArgument) {
    using T = TypeParam;
    // The code is part of the name, such as PortTest_SelfBound2 for int. With one name for all
    // types the table would keep the code of whichever type ran first.
    const SignalId id("PortTest_SelfBound" + std::to_string(SignalTypeCode<T>::kValue), SignalTypeCode<T>::kValue);
    SignalRegistry registry;
    registry.AddSignal<T>(id);
    auto listener = std::make_shared<RecordingListener<T>>(id);
    EXPECT_EQ(listener->GetCode(), SignalTypeCode<T>::kValue);
    registry.RegisterPort(listener);
    const auto plain = std::make_shared<SignalPortT<T>>(id); // the base OnSignal does nothing
    registry.RegisterPort(plain);

    registry.template Fire<T>(id, SampleValue<T>());
    ASSERT_EQ(listener->m_received.size(), 1u);
    EXPECT_TRUE(listener->m_received[0] == SampleValue<T>());

    registry.UnregisterPort(listener);
    registry.template Fire<T>(id, SampleValue<T>());
    EXPECT_EQ(listener->m_received.size(), 1u);
}

TEST(SelfBoundPortTest, VoidOverrideIsCalled) {
    const SignalId id("PortTest_SelfBound0", 0);
    SignalRegistry registry;
    registry.AddSignal<void>(id);
    auto listener = std::make_shared<VoidRecordingListener>(id);
    registry.RegisterPort(listener);
    registry.RegisterPort(std::make_shared<SignalPortT<void>>(id));
    registry.Fire<void>(id);
    EXPECT_EQ(listener->m_calls, 1);
}

namespace {

// A listener held only by the connection, which drops itself during its own call.
class SelfRemovingListener : public SignalPortT<int> {
public:
    SelfRemovingListener(const SignalId& id, SignalRegistry& registry, int& destroyed)
        : SignalPortT<int>(id), m_registry(registry), m_destroyed(destroyed) {}
    ~SelfRemovingListener() override { ++m_destroyed; }
    void OnSignal(int value) override {
        // The registry gives up its reference here and the pointer from lock() ends with the
        // statement. What keeps the object alive for the next line is the reference held by the
        // running fire.
        m_registry.UnregisterPort(m_self.lock());
        m_value = value; // still alive until the call returns
    }

    // Weak on purpose: an owning pointer to itself would keep the listener alive for good, and the
    // count of destroyed listeners would stay 0. It is set by the test after construction, when a
    // shared owner exists.
    std::weak_ptr<SelfRemovingListener> m_self;

private:
    SignalRegistry& m_registry;
    int& m_destroyed;
    int m_value = 0;
};

} // namespace

TEST(SelfBoundPortTest, PortDroppingItselfLivesUntilItsCallReturns) {
    const SignalId id("PortTest_SelfRemoving", 2);
    SignalRegistry registry;
    registry.AddSignal<int>(id);
    int destroyed = 0;
    int laterCalls = 0;
    {
        auto listener = std::make_shared<SelfRemovingListener>(id, registry, destroyed);
        listener->m_self = listener;
        registry.RegisterPort(listener);
    }
    // Stands behind the listener that drops itself. It must run in that same fire and in the next
    // one, so a removal during a fire must neither skip nor repeat the port that follows.
    registry.RegisterPort(std::make_shared<SignalPortT<int>>(id, [&](int) { ++laterCalls; }));
    EXPECT_EQ(destroyed, 0);

    registry.Fire<int>(id, 4);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(laterCalls, 1);
    registry.Fire<int>(id, 5);
    EXPECT_EQ(laterCalls, 2);
}
