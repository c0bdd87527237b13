/*
 * Checks how a registry finds an entry by name, fires it with a typed argument and copes with
 * changes made by the handlers it is calling. A lookup takes the first entry of a name whatever
 * its code; the fire then goes ahead only if the type's code matches that of the entry. Handlers
 * get copies of the argument in order of connection. The last tests let handlers destroy their
 * owner, another owner, the entry or the registry itself while a fire is still running.
 */
#include "game/signals/SignalRegistry.h"
#include "game/signals/GlobalSignalId.h"
#include "game/signals/SignalId.h"
#include "game/signals/SignalNameTable.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalPortTable.h"
#include "game/signals/SignalT.h"

#include <platform/core/math/VisVector_cl.h>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// A record passed by value, standing in for the keeper action record.
struct TestKeeperOrder {
    int kind = 0;
    int direction = 0;
    VisVector_cl point;
    // Compares field by field, as the typed test checks each received value with ==.
    bool operator==(const TestKeeperOrder& o) const {
        return kind == o.kind && direction == o.direction && point == o.point;
    }
};

} // namespace

// Gives the record a code so that it can travel as a signal argument. The specialisation has to
// stand before the first use of the template with this type, since one declared after that is
// ill-formed.
template <> struct QL::SignalTypeCode<TestKeeperOrder> { static constexpr int kValue = 8; };

using namespace QL;

namespace {

// T is named by the caller and F is deduced from the lambda. The port takes its code from T and
// not from the identifier: an int port made with an id of code 3 still reports 2.
template <class T, class F> SignalPortPtr MakePort(const SignalId& id, F handler) {
    return std::make_shared<SignalPortT<T>>(id, handler);
}

// Picks among entries of the same name by order of insertion, 0 being the one that Find returns.
// The index is not checked and has to be below the number of such entries.
SignalEntryPtr EntryAt(const SignalRegistry& registry, const SignalId& id, int index) {
    auto range = registry.GetRange(SignalKey(id));
    auto it = range.first;
    std::advance(it, index);
    return it->second;
}

} // namespace

TEST(SignalRegistryTest, AddSignalTwiceKeepsBothAndFiresOnlyTheFirst) {
    const SignalId id("RegTest_Twice", 2);
    SignalRegistry registry;
    registry.AddSignal<int>(id);
    registry.AddSignal<int>(id);
    ASSERT_EQ(registry.GetSize(), 2u);
    EXPECT_TRUE(registry.HasSignal(id));

    std::vector<std::string> calls;
    // Two entries of one name are separate objects with separate connections. Each gets its own
    // port here, so a fire that went on to the second entry would show up as "second 9".
    const SignalEntryPtr first = EntryAt(registry, id, 0);
    const SignalEntryPtr second = EntryAt(registry, id, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(registry.Find(id), first);
    const SignalPortPtr firstPort = MakePort<int>(id, [&](int v) { calls.push_back("first " + std::to_string(v)); });
    const SignalPortPtr secondPort = MakePort<int>(id, [&](int v) { calls.push_back("second " + std::to_string(v)); });
    first->Connect(firstPort);
    second->Connect(secondPort);

    registry.Fire<int>(id, 9);
    EXPECT_EQ(calls, std::vector<std::string>{"first 9"});
}

TEST(SignalRegistryTest, LookupIgnoresTheCodeButFireChecksIt) {
    const SignalId asInt("RegTest_CodeCheck", 2);
    const SignalId asFloat("RegTest_CodeCheck", 3);
    SignalRegistry registry;
    registry.AddSignal<int>(asInt);
    registry.AddSignal<float>(asFloat);

    EXPECT_TRUE(registry.HasSignal(asFloat));
    EXPECT_TRUE(registry.HasSignal(SignalId::FromName("RegTest_CodeCheck")));
    ASSERT_NE(registry.Find(asFloat), nullptr);
    EXPECT_EQ(registry.Find(asFloat)->GetCode(), 2); // the first inserted, whatever its code

    int intCalls = 0;
    int floatCalls = 0;
    // Connected directly to the entries, because registration by name would offer both ports to
    // the first entry, the int one, and the float port would be left out.
    EntryAt(registry, asInt, 0)->Connect(MakePort<int>(asInt, [&](int) { ++intCalls; }));
    EntryAt(registry, asFloat, 1)->Connect(MakePort<float>(asFloat, [&](float) { ++floatCalls; }));

    registry.Fire<float>(asFloat, 1.5f); // the first entry is an int signal: nothing happens
    // Find ignores the code, so these calls reach the int entry too and are dropped there: the
    // codes 4 and 0 do not match its 2. The float entry behind it is no fallback either, as the
    // counts show.
    registry.Fire<std::string>(asInt, "text");
    registry.Fire<void>(asInt);
    EXPECT_EQ(intCalls, 0);
    EXPECT_EQ(floatCalls, 0);
    registry.Fire<int>(asFloat, 1); // the id's own code does not matter, the entry's does
    EXPECT_EQ(intCalls, 1);
    EXPECT_EQ(floatCalls, 0);
}

TEST(SignalRegistryTest, NamesAreCaseSensitive) {
    const SignalId lower("RegTest_CharNet_collision", 0);
    const SignalId upper("RegTest_CharNet_Collision", 0);
    SignalRegistry registry;
    // Only one spelling is added at first, so a lookup that ignored case would find it for the
    // other name. Once both are added, separate counters show that a fire stays with its own
    // spelling.
    registry.AddSignal<void>(lower);
    EXPECT_TRUE(registry.HasSignal(lower));
    EXPECT_FALSE(registry.HasSignal(upper));

    registry.AddSignal<void>(upper);
    int lowerCalls = 0;
    int upperCalls = 0;
    registry.Find(lower)->Connect(MakePort<void>(lower, [&] { ++lowerCalls; }));
    registry.Find(upper)->Connect(MakePort<void>(upper, [&] { ++upperCalls; }));
    registry.Fire<void>(lower);
    EXPECT_EQ(lowerCalls, 1);
    EXPECT_EQ(upperCalls, 0);
}

TEST(SignalRegistryTest, UnknownNamesAndWrongCodesDoNothing) {
    const SignalId known("RegTest_Known", 4);
    SignalRegistry registry;
    registry.AddSignal<std::string>(known);
    int calls = 0;
    registry.Find(known)->Connect(MakePort<std::string>(known, [&](std::string) { ++calls; }));

    const SignalId unknown = SignalId::FromName("RegTest_NotAName");
    EXPECT_EQ(registry.Find(unknown), nullptr);
    EXPECT_FALSE(registry.HasSignal(unknown));
    // A fire without an entry and a fire with the wrong type both end quietly. The calls on the
    // unknown name must not enter it in the name table either, which is checked below.
    registry.Fire<void>(unknown);
    registry.Fire<std::string>(unknown, "x");
    registry.Fire<int>(known, 3);
    registry.Fire<void>(known);
    registry.Fire<VisVector_cl>(known, VisVector_cl(1, 2, 3));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(SignalNameTable::Contains("RegTest_NotAName"));

    // The name is known to the name table through the identifier above, yet this registry has no
    // entry for it. Registries do not share their entries.
    SignalRegistry empty;
    empty.Fire<std::string>(known, "nobody");
    EXPECT_EQ(empty.Find(known), nullptr);
}

TEST(SignalRegistryTest, ConnectOfAPortOfAnotherCodeLeavesItUnconnected) {
    const SignalId id("RegTest_OtherCodePort", 3);
    SignalRegistry registry;
    registry.AddSignal<float>(id);
    int calls = 0;
    const SignalPortPtr intPort = MakePort<int>(id, [&](int) { ++calls; });
    EXPECT_EQ(intPort->GetCode(), 2);

    // The entry carries float, code 3, and the port int, code 2. Connect refuses the port, and so
    // does registration through the registry; otherwise a float fire could reach a handler that
    // expects an int.
    registry.Find(id)->Connect(intPort);
    EXPECT_FALSE(registry.Find(id)->IsConnected(intPort));
    registry.RegisterPort(intPort);
    EXPECT_FALSE(registry.Find(id)->IsConnected(intPort));
    registry.Fire<float>(id, 2.0f);
    registry.Fire<int>(id, 2);
    EXPECT_EQ(calls, 0);
}

TEST(SignalRegistryTest, VoidSignalCallsHandlersInConnectionOrder) {
    const SignalId id("RegTest_VoidOrder", 0);
    SignalRegistry registry;
    registry.AddSignal<void>(id);
    std::string trace;
    // Each lambda keeps its own letter by copy and shares the trace by reference. Capturing the
    // letter by reference would leave the handlers with a variable that ends with each pass of the
    // loop.
    for (const char c : std::string("abc"))
        registry.Find(id)->Connect(MakePort<void>(id, [&trace, c] { trace += c; }));
    registry.Fire<void>(id);
    registry.Fire<void>(id);
    EXPECT_EQ(trace, "abcabc");
}

namespace {

// One pair per argument type: Value is what gets fired and Other is what the first handler writes
// over its copy. The two must differ, or a change leaking to the next handler would go unnoticed.
template <class T> struct ArgumentCase;
template <> struct ArgumentCase<bool> {
    static bool Value() { return true; }
    static bool Other() { return false; }
};
template <> struct ArgumentCase<int> {
    static int Value() { return -42; }
    static int Other() { return 7; }
};
template <> struct ArgumentCase<float> {
    static float Value() { return 2.5f; }
    static float Other() { return -1.0f; }
};
template <> struct ArgumentCase<std::string> {
    static std::string Value() { return "GameType01"; }
    static std::string Other() { return "changed"; }
};
template <> struct ArgumentCase<VisVector_cl> {
    static VisVector_cl Value() { return VisVector_cl(100.0f, -50.0f, 12.5f); }
    static VisVector_cl Other() { return VisVector_cl(0, 0, 0, 0); }
};
// Two separate addresses for the pointer types. They are passed on and compared but not followed,
// so the blocks need no real object in them.
alignas(8) char g_objectStorage[2][16];
template <> struct ArgumentCase<VisTypedEngineObject_cl*> {
    static VisTypedEngineObject_cl* Value() { return reinterpret_cast<VisTypedEngineObject_cl*>(g_objectStorage[0]); }
    static VisTypedEngineObject_cl* Other() { return reinterpret_cast<VisTypedEngineObject_cl*>(g_objectStorage[1]); }
};
template <> struct ArgumentCase<GenericSignalData*> {
    static GenericSignalData* Value() { return reinterpret_cast<GenericSignalData*>(g_objectStorage[0]); }
    static GenericSignalData* Other() { return nullptr; }
};
template <> struct ArgumentCase<TestKeeperOrder> {
    static TestKeeperOrder Value() { return TestKeeperOrder{2, 5, VisVector_cl(1, 2, 3)}; }
    static TestKeeperOrder Other() { return TestKeeperOrder{-1, -1, VisVector_cl()}; }
};

template <class T> class SignalArgumentTest : public testing::Test {};
using ArgumentTypes = testing::Types<bool, int, float, std::string, VisVector_cl, VisTypedEngineObject_cl*,
                                     GenericSignalData*, TestKeeperOrder>;
TYPED_TEST_SUITE(SignalArgumentTest, ArgumentTypes);

} // namespace

// Every handler gets its own copy: one that changes its argument changes nothing for the next one or the caller.
TYPED_TEST(SignalArgumentTest, EachHandlerReceivesTheFiredValue) {
    using T = TypeParam;
    // The name table keeps the first code given for a name and outlives the test, so every type
    // gets a name of its own; the test record with code 8 uses RegTest_Argument8.
    const SignalId id("RegTest_Argument" + std::to_string(SignalTypeCode<T>::kValue), SignalTypeCode<T>::kValue);
    SignalRegistry registry;
    registry.AddSignal<T>(id);
    ASSERT_EQ(registry.Find(id)->GetCode(), SignalTypeCode<T>::kValue);

    std::vector<T> received;
    // Records the value first and spoils its parameter afterwards. If handlers shared one
    // argument, the second would record Other, and if the caller's object were passed through, the
    // last check would see it changed.
    registry.Find(id)->Connect(MakePort<T>(id, [&](T value) {
        received.push_back(value);
        value = ArgumentCase<T>::Other();
    }));
    registry.Find(id)->Connect(MakePort<T>(id, [&](T value) { received.push_back(value); }));

    const T sent = ArgumentCase<T>::Value();
    registry.template Fire<T>(id, sent);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[0] == ArgumentCase<T>::Value());
    EXPECT_TRUE(received[1] == ArgumentCase<T>::Value());
    EXPECT_TRUE(sent == ArgumentCase<T>::Value());
}

TEST(SignalRegistryTest, ArgumentsConvertToTheSignalType) {
    const SignalId id("RegTest_Converted", 4);
    SignalRegistry registry;
    registry.AddSignal<std::string>(id);
    std::string received;
    registry.Find(id)->Connect(MakePort<std::string>(id, [&](std::string value) { received = value; }));
    // The signal type is given explicitly, so the literal becomes a std::string on the way in.
    // Deduced from the argument, the type would be a character pointer, which has no match in this
    // signal.
    registry.Fire<std::string>(id, "literal");
    EXPECT_EQ(received, "literal");
}

TEST(SignalRegistryTest, HandlerFiringItsOwnSignalRunsAgainBeforeTheOuterFireReturns) {
    const SignalId id("RegTest_Reentrant", 2);
    SignalRegistry registry;
    registry.AddSignal<int>(id);
    std::vector<std::string> trace;
    // Fires its own signal until depth 2, so three fires are nested. The innermost runs a2 and
    // then b2 to the end before a1 can finish and b1 gets its turn; b0 therefore comes last,
    // although its fire began first.
    registry.Find(id)->Connect(MakePort<int>(id, [&](int depth) {
        trace.push_back("a" + std::to_string(depth));
        if (depth < 2)
            registry.Fire<int>(id, depth + 1);
        trace.push_back("a" + std::to_string(depth) + " done");
    }));
    registry.Find(id)->Connect(MakePort<int>(id, [&](int depth) { trace.push_back("b" + std::to_string(depth)); }));

    registry.Fire<int>(id, 0);
    const std::vector<std::string> expected{"a0", "a1", "a2", "a2 done", "b2", "a1 done", "b1", "a0 done", "b0"};
    EXPECT_EQ(trace, expected);
}

TEST(SignalRegistryTest, HandlerConnectedDuringAFireRunsFromTheNextFire) {
    const SignalId id("RegTest_ConnectDuringFire", 0);
    SignalRegistry registry;
    registry.AddSignal<void>(id);
    std::string trace;
    // Made once outside the handler, so every fire registers the same port. The second fire does
    // so again, which has no effect as the port is already connected.
    const SignalPortPtr late = MakePort<void>(id, [&] { trace += "L"; });
    registry.Find(id)->Connect(MakePort<void>(id, [&] {
        trace += "E";
        registry.RegisterPort(late);
    }));

    registry.Fire<void>(id);
    EXPECT_EQ(trace, "E");
    EXPECT_TRUE(registry.Find(id)->IsConnected(late));
    // The first fire leaves "E", since a port connected while it runs is not called by it. The
    // second adds "E" and then "L", giving "EEL".
    registry.Fire<void>(id);
    EXPECT_EQ(trace, "EEL");
}

TEST(SignalRegistryTest, InsertSharesAGivenEntryUnderItsOwnKey) {
    const SignalId id("RegTest_Shared", 0);
    SignalRegistry component;
    component.AddSignal<void>(id);
    const SignalEntryPtr entry = component.Find(id);

    SignalRegistry entity;
    entity.AddSignal<void>(id);
    // Shares the entry itself, not a copy, so both registries now own one object. In the entity it
    // is filed behind the entry of the same name, and Find still returns the entity's own.
    entity.Insert(entry); // after the entity's own entry of that name
    ASSERT_EQ(entity.GetSize(), 2u);
    EXPECT_EQ(EntryAt(entity, id, 1), entry);
    EXPECT_NE(entity.Find(id), entry);

    int calls = 0;
    // Connected to the shared entry. Firing through the component reaches it because the entry is
    // the first of its name there.
    entry->Connect(MakePort<void>(id, [&] { ++calls; }));
    component.Fire<void>(id);
    EXPECT_EQ(calls, 1);
}

TEST(SignalRegistryTest, RemoveTakesOutOnlyTheGivenEntry) {
    const SignalId id("RegTest_Removed", 1);
    const SignalId other("RegTest_Other", 1);
    SignalRegistry registry;
    registry.AddSignal<bool>(id);
    registry.AddSignal<bool>(other);
    // Added after the other name so that the two entries to tell apart were not inserted one right
    // after the other.
    registry.AddSignal<bool>(id);
    const SignalEntryPtr first = EntryAt(registry, id, 0);
    const SignalEntryPtr second = EntryAt(registry, id, 1);

    SignalRegistry stranger;
    stranger.AddSignal<bool>(id);
    // Removal goes by the entry object and not by its name. A foreign entry, a null pointer and an
    // entry that has already been taken out all give false and leave the registry as it was.
    EXPECT_FALSE(registry.Remove(stranger.Find(id))); // same name, another object
    EXPECT_FALSE(registry.Remove(nullptr));
    EXPECT_EQ(registry.GetSize(), 3u);

    EXPECT_TRUE(registry.Remove(first));
    EXPECT_EQ(registry.GetSize(), 2u);
    // With the first entry gone, the second moves up and is the one found and fired from now on.
    EXPECT_EQ(registry.Find(id), second);
    EXPECT_FALSE(registry.Remove(first));
    EXPECT_TRUE(registry.HasSignal(other));
}

TEST(SignalRegistryTest, RangesListEntriesByNameInInsertionOrder) {
    const SignalId b("RegTest_RangeB", 0);
    const SignalId a("RegTest_RangeA", 2);
    SignalRegistry registry;
    // The name that sorts last is added first. The full listing must start with RegTest_RangeA all
    // the same, while the three RangeB entries keep their order of insertion, with codes 0, 3 and
    // 4.
    registry.AddSignal<void>(b);
    registry.AddSignal<int>(a);
    registry.AddSignal<float>(b);
    registry.AddSignal<std::string>(b);

    std::vector<int> codesOfB;
    // Advances the start of the range itself until it meets the end, so a name without entries
    // would give no pass at all.
    for (auto range = registry.GetRange(SignalKey(b)); range.first != range.second; ++range.first)
        codesOfB.push_back(range.first->second->GetCode());
    EXPECT_EQ(codesOfB, (std::vector<int>{0, 3, 4}));

    std::vector<std::string> all;
    for (const auto& item : registry)
        all.push_back(item.first.GetName() + ":" + std::to_string(item.second->GetCode()));
    EXPECT_EQ(all, (std::vector<std::string>{"RegTest_RangeA:2", "RegTest_RangeB:0", "RegTest_RangeB:3",
                                             "RegTest_RangeB:4"}));

    auto none = registry.GetRange(SignalKey::FromName("RegTest_RangeC"));
    EXPECT_EQ(none.first, none.second);
    registry.Clear();
    EXPECT_EQ(registry.GetSize(), 0u);
}

TEST(SignalRegistryTest, GlobalInstanceIsOneObjectHandedOutByCopy) {
    const std::shared_ptr<SignalRegistry> first = SignalRegistry::GetInstance();
    // The count is compared with itself plus one rather than with a fixed number, as the registry
    // and other owners may hold references of their own.
    const long references = first.use_count();
    const std::shared_ptr<SignalRegistry> second = SignalRegistry::GetInstance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.use_count(), references + 1);
}

TEST(SignalRegistryTest, FirstGlobalDeclarationOfANameWins) {
    const GlobalSignalId<int> first("RegTest_DeclaredTwice");
    const GlobalSignalId<std::string> second("RegTest_DeclaredTwice");
    const std::shared_ptr<SignalRegistry> global = SignalRegistry::GetInstance();
    // Both calls ask for float on a name already declared as int. They report success but add
    // nothing: the range still holds one entry, and its code is 2, not the 3 of float.
    EXPECT_TRUE(DeclareGlobalSignal<float>(first));
    EXPECT_TRUE(DeclareGlobalSignal<float>(SignalId::FromName("RegTest_DeclaredTwice")));

    auto range = global->GetRange(SignalKey(first));
    ASSERT_EQ(std::distance(range.first, range.second), 1);
    const SignalEntryPtr entry = range.first->second;
    EXPECT_EQ(entry->GetCode(), 2);
    EXPECT_EQ(SignalNameTable::GetCode("RegTest_DeclaredTwice"), 2);
    // The global registry is shared with the other tests of the program, so the entry made here is
    // taken out again. The name stays in the name table.
    EXPECT_TRUE(global->Remove(entry));
}

namespace {

// An owner of handler ports as the managers are: it registers in its constructor and unregisters in its destructor
// through the registry pointer it registered with.
class TestOwner {
public:
    // The port is bound to this owner's address, so the owner must not be copied or moved to
    // another place while registered. The registry pointer is shared, which lets the destructor
    // unregister even if the test has given up its own reference.
    TestOwner(std::shared_ptr<SignalRegistry> registry, const SignalId& id, std::string name,
              std::vector<std::string>& trace)
        : m_registry(std::move(registry)), m_name(std::move(name)), m_trace(trace) {
        m_ports.Connect(id, &TestOwner::OnSignal, this);
        m_registry->RegisterPorts(m_ports);
    }
    ~TestOwner() { m_registry->UnregisterPorts(m_ports); }

    // Set by a test after construction to run inside the handler; left empty, the handler only
    // leaves its name in the trace.
    std::function<void()> m_action;

private:
    void OnSignal() {
        // The name is recorded before the action runs, because the action may end the life of this
        // object. Nothing after the action may touch a member.
        m_trace.push_back(m_name);
        // A copy: the action may destroy this owner.
        const std::function<void()> action = m_action;
        if (action)
            action();
    }

    std::shared_ptr<SignalRegistry> m_registry;
    SignalPortTable m_ports;
    std::string m_name;
    std::vector<std::string>& m_trace;
};

class SignalLifetimeTest : public testing::Test {
protected:
    void SetUp() override { m_registry->AddSignal<void>(m_id); }

    SignalId m_id{"RegTest_Lifetime", 0};
    std::shared_ptr<SignalRegistry> m_registry = std::make_shared<SignalRegistry>();
    std::vector<std::string> m_trace;
};

} // namespace

TEST_F(SignalLifetimeTest, OwnerDestroyedByItsOwnHandler) {
    auto first = std::make_unique<TestOwner>(m_registry, m_id, "first", m_trace);
    TestOwner second(m_registry, m_id, "second", m_trace);
    // The owner destroys itself inside its own call: its destructor unregisters the port while
    // that port is being called. The port and the local copy of the action have to last until the
    // call is over.
    first->m_action = [&first] { first.reset(); };

    m_registry->Fire<void>(m_id);
    EXPECT_EQ(first, nullptr);
    m_registry->Fire<void>(m_id);
    // The first fire gives "first" and still goes on to "second"; the next one reaches only the
    // owner that is left.
    EXPECT_EQ(m_trace, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(SignalLifetimeTest, OwnerUnregisteredByAnEarlierHandlerIsNotCalled) {
    TestOwner first(m_registry, m_id, "first", m_trace);
    auto second = std::make_unique<TestOwner>(m_registry, m_id, "second", m_trace);
    TestOwner third(m_registry, m_id, "third", m_trace);
    // The second owner goes before its turn in the same fire. The fire has to look at whether a
    // port is still connected just before calling it, or it would call into a destroyed owner.
    first.m_action = [&second] { second.reset(); };

    m_registry->Fire<void>(m_id);
    EXPECT_EQ(m_trace, (std::vector<std::string>{"first", "third"}));
}

TEST_F(SignalLifetimeTest, HandlerRemovingTheEntryFromItsLastRegistry) {
    TestOwner first(m_registry, m_id, "first", m_trace);
    TestOwner second(m_registry, m_id, "second", m_trace);
    // Watches the entry without owning it. The registry is then its only lasting owner, and
    // expired() can show when the entry is really gone.
    std::weak_ptr<SignalEntry> entry = m_registry->Find(m_id);
    // Takes the entry out of the registry but disconnects no port. That is the difference from the
    // test above: the second owner is still connected to the entry and is called.
    first.m_action = [this] { m_registry->Remove(m_registry->Find(m_id)); };

    m_registry->Fire<void>(m_id);
    // The running fire kept the entry alive to its end and let go of it on return. Had something
    // else kept a reference, this check would fail.
    EXPECT_TRUE(entry.expired());
    EXPECT_FALSE(m_registry->HasSignal(m_id));
    EXPECT_EQ(m_trace, (std::vector<std::string>{"first", "second"})); // the running fire is not cut short
    m_registry->Fire<void>(m_id);
    EXPECT_EQ(m_trace.size(), 2u);
}

TEST_F(SignalLifetimeTest, RegistryTornDownDuringAFire) {
    // Hides the fixture's trace of the same name and is declared before the owner, which holds a
    // reference to it.
    std::vector<std::string> trace;
    auto owner = std::make_unique<TestOwner>(m_registry, m_id, "owner", trace);
    std::weak_ptr<SignalRegistry> registry = m_registry;
    // Has no owner object, so it stays connected when the owner goes. It shows that the fire still
    // reaches the next port after the registry has been given up.
    const SignalPortPtr last = MakePort<void>(m_id, [&] { trace.push_back("last"); });
    m_registry->RegisterPort(last);
    // Lets go of the two owning references to the registry, the owner's and the fixture's. The
    // lambda goes on after destroying the owner because OnSignal runs a local copy of it.
    owner->m_action = [&] {
        owner.reset(); // drops its reference to the registry
        m_registry.reset();
    };

    // A plain pointer, as a shared one held by the test would keep the registry alive through the
    // fire and the check for expiry would fail. It must not be used after the fire.
    SignalRegistry* const raw = m_registry.get();
    raw->Fire<void>(m_id);
    EXPECT_TRUE(registry.expired());
    EXPECT_EQ(trace, (std::vector<std::string>{"owner", "last"}));
}
