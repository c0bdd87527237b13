/*
 * Pins down the order in which StateMachine switches states and who keeps a state alive. A switch
 * calls Leave on the old state, then OnStateChanged, then Enter on the new one, and meanwhile the
 * machine reports no current state and the old name. A tracing machine and tracing states write
 * these calls into one list for the tests to compare. States are counted: the table and the
 * current slot each hold a reference, and the last holder to let go deletes the state.
 */
#include "game/states/StateMachine.h"
#include "game/states/GameState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using QL::GameState;
using QL::State;
using QL::StateMachine;
using QL::StatePtr;

namespace {

typedef std::vector<std::string> Trace;

// Records each call together with what the machine reports from inside it.
class TracingMachine : public StateMachine {
public:
    Trace m_trace;
    std::function<void()> m_onChanged;

    // Asks the machine from inside the callback, so the line shows what other code would see at
    // that moment. Entering "a" on a new machine gives "Enter a [] current=none name=", because
    // slot and name are set only after Enter returns.
    void Note(const std::string& what) {
        const State* current = GetCurrentState();
        m_trace.push_back(what + " current=" + (current ? "set" : "none") + " name=" + GetStateName());
    }

protected:
    void OnStateChanged(const std::string& oldName, const std::string& newName) override {
        Note("Changed(" + oldName + "," + newName + ")");
        if (m_onChanged)
            m_onChanged();
    }
};

// Reports its calls to the machine's trace and runs optional hooks. m_id is only a label and may
// differ from the name given to AddState, so two states stored in turn under "a" can be told
// apart.
class TestState : public GameState {
public:
    TestState(const std::string& id, TracingMachine& machine, bool* deleted = nullptr)
        : m_id(id), m_machine(machine), m_deleted(deleted) {}
    // Signals deletion through a flag outside the state, which can be read after the state is
    // freed. m_machine is not used here, so a state may be destroyed after its machine.
    ~TestState() override {
        if (m_deleted)
            *m_deleted = true;
    }

    // Parameters are written in map order, so level 2 and mode cup give "level=2;mode=cup;". The
    // line is recorded before the hook runs and so does not show changes the hook makes.
    void Enter() override {
        std::string params;
        for (const auto& entry : GetParameters())
            params += entry.first + "=" + entry.second + ";";
        m_machine.Note("Enter " + m_id + " [" + params + "]");
        if (m_onEnter)
            m_onEnter();
    }
    void Leave() override {
        m_machine.Note("Leave " + m_id);
        if (m_onLeave)
            m_onLeave();
    }
    void Init() override {}
    void DeInit() override {}
    void OnUpdateSceneBegin() override {}
    void OnUpdateSceneFinished() override {}
    void RenderDebug() override {}

    std::string m_id;
    TracingMachine& m_machine;
    bool* m_deleted;
    std::function<void()> m_onEnter;
    std::function<void()> m_onLeave;
};

// m_a and m_b are plain pointers for inspection; the references belong to the machine. SetUp
// enters no state, so a test starts with an empty trace.
class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_a = new TestState("a", m_machine);
        m_b = new TestState("b", m_machine);
        m_machine.AddState("a", m_a);
        m_machine.AddState("b", m_b);
    }

    TracingMachine m_machine;
    TestState* m_a = nullptr;
    TestState* m_b = nullptr;
};

TEST(StateMachineSwitchTest, StartsEmpty) {
    StateMachine machine;
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
    EXPECT_EQ(machine.GetStateName(), "");
    EXPECT_TRUE(machine.GetStates().empty());
}

// One row per call sequence: the calls made after entering "a", the trace they leave, and the outcome.
struct SwitchCase {
    const char* label;
    std::string name;
    bool force;
    bool expectedResult;
    Trace expectedTrace;
    std::string expectedName;
    // Needed beside the result because false has two outcomes: an unforced switch to the same
    // state keeps it current, while an empty or unknown name clears the current slot.
    bool expectedCurrentSet;
};

TEST(StateMachineSwitchTest, SwitchesFollowTheFixedOrder) {
    const std::vector<SwitchCase> cases = {
        {"other state",
         "b",
         false,
         true,
         {"Leave a current=none name=a", "Changed(a,b) current=none name=a", "Enter b [] current=none name=a"},
         "b",
         true},
        {"same state forced",
         "a",
         true,
         true,
         {"Leave a current=none name=a", "Changed(a,a) current=none name=a", "Enter a [] current=none name=a"},
         "a",
         true},
        {"same state not forced", "a", false, false, {}, "a", true},
        {"empty name", "", false, false, {}, "a", false},
        {"unknown name forced", "missing", true, false, {}, "a", false},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.label);
        TracingMachine machine;
        TestState* a = new TestState("a", machine);
        machine.AddState("a", a);
        machine.AddState("b", new TestState("b", machine));
        ASSERT_TRUE(machine.SetState("a"));
        machine.m_trace.clear();

        EXPECT_EQ(machine.SetState(c.name, c.force), c.expectedResult);
        EXPECT_EQ(machine.m_trace, c.expectedTrace);
        EXPECT_EQ(machine.GetStateName(), c.expectedName);
        EXPECT_EQ(machine.GetCurrentState() != nullptr, c.expectedCurrentSet);
        if (c.expectedCurrentSet && c.name == "a") {
            EXPECT_EQ(machine.GetCurrentState(), a);
        }
    }
}

TEST_F(StateMachineTest, FirstSwitchHasNoStateToLeave) {
    EXPECT_TRUE(m_machine.SetState("a"));
    EXPECT_EQ(m_machine.m_trace, (Trace{"Changed(,a) current=none name=", "Enter a [] current=none name="}));
    EXPECT_EQ(m_machine.GetCurrentState(), m_a);
    EXPECT_EQ(m_machine.GetStateName(), "a");
}

// The count of c is 2 after the switch, 1 once c2 takes its table entry and 0 when the empty name
// clears the current slot. The old name stays, so the next switch still reports Changed(c,a).
TEST_F(StateMachineTest, UnknownNameDropsTheCurrentStateWithoutLeaving) {
    bool deleted = false;
    TestState* c = new TestState("c", m_machine, &deleted);
    m_machine.AddState("c", c);
    ASSERT_TRUE(m_machine.SetState("c"));
    m_machine.AddState("c", new TestState("c2", m_machine)); // only the current slot holds c now
    m_machine.m_trace.clear();

    EXPECT_FALSE(m_machine.SetState(""));
    EXPECT_TRUE(m_machine.m_trace.empty());
    EXPECT_TRUE(deleted);
    EXPECT_EQ(m_machine.GetCurrentState(), nullptr);
    EXPECT_EQ(m_machine.GetStateName(), "c");

    // With no current state, the same name can be entered again and there is nothing to leave.
    EXPECT_TRUE(m_machine.SetState("a"));
    EXPECT_EQ(m_machine.m_trace, (Trace{"Changed(c,a) current=none name=c", "Enter a [] current=none name=c"}));
}

// Leave must still find the parameters, so they are cleared only after it returns. The hook copies
// them, as the map is empty once the switch is over.
TEST_F(StateMachineTest, ParametersAreVisibleDuringEnterAndGoneAfterLeave) {
    ASSERT_TRUE(m_machine.SetState("a", false, {{"level", "2"}, {"mode", "cup"}}));
    EXPECT_EQ(m_machine.m_trace.back(), "Enter a [level=2;mode=cup;] current=none name=");
    EXPECT_EQ(m_a->GetParameters().size(), 2u);

    State::ParameterMap seenDuringLeave;
    m_a->m_onLeave = [&] { seenDuringLeave = m_a->GetParameters(); };
    ASSERT_TRUE(m_machine.SetState("b", false, {{"from", "a"}}));
    EXPECT_EQ(seenDuringLeave.size(), 2u);
    EXPECT_TRUE(m_a->GetParameters().empty());
    EXPECT_EQ(m_b->GetParameters(), (State::ParameterMap{{"from", "a"}}));
}

// The argument comes from the state being left, whose map the switch empties. The values must be
// saved before that, or b would be entered without parameters.
TEST_F(StateMachineTest, ParametersOfTheOldStateItselfReachTheNewState) {
    ASSERT_TRUE(m_machine.SetState("a", false, {{"level", "2"}}));
    ASSERT_TRUE(m_machine.SetState("b", false, m_a->GetParameters()));
    EXPECT_EQ(m_b->GetParameters(), (State::ParameterMap{{"level", "2"}}));
    EXPECT_TRUE(m_a->GetParameters().empty());

    // Forced re-entry with the state's own map: cleared on leaving, handed back on entering.
    ASSERT_TRUE(m_machine.SetState("b", true, m_b->GetParameters()));
    EXPECT_EQ(m_b->GetParameters(), (State::ParameterMap{{"level", "2"}}));
}

TEST_F(StateMachineTest, MachineNameMayBePassedAsTheNewName) {
    ASSERT_TRUE(m_machine.SetState("a"));
    m_machine.m_trace.clear();
    EXPECT_TRUE(m_machine.SetState(m_machine.GetStateName(), true));
    EXPECT_EQ(m_machine.m_trace.size(), 3u);
    EXPECT_EQ(m_machine.GetStateName(), "a");
}

// A refused switch changes nothing: the new map is neither stored nor merged.
TEST_F(StateMachineTest, SameStateWithoutForceKeepsItsParameters) {
    ASSERT_TRUE(m_machine.SetState("a", false, {{"k", "v"}}));
    EXPECT_FALSE(m_machine.SetState("a", false, {{"other", "x"}}));
    EXPECT_EQ(m_a->GetParameters(), (State::ParameterMap{{"k", "v"}}));
}

// The count runs 0, 1, 2, 2, 1: a new state has no holder, the table and the current slot take one
// reference each, a refused switch takes none, and an unknown name releases the slot's.
TEST(StateMachineLifetimeTest, TableAndCurrentSlotEachHoldAReference) {
    TracingMachine machine;
    bool deleted = false;
    TestState* a = new TestState("a", machine, &deleted);
    EXPECT_EQ(a->GetRefCount(), 0);
    machine.AddState("a", a);
    EXPECT_EQ(a->GetRefCount(), 1);
    ASSERT_TRUE(machine.SetState("a"));
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_FALSE(machine.SetState("a"));
    EXPECT_EQ(a->GetRefCount(), 2);
    EXPECT_FALSE(machine.SetState("nothing"));
    EXPECT_EQ(a->GetRefCount(), 1);
    EXPECT_FALSE(deleted);
}

// Replacing a table entry does not touch the current slot, so first drops from 2 references to 1
// and stays current. The next switch deletes it, after its Leave has run.
TEST(StateMachineLifetimeTest, ReplacedCurrentStateLivesUntilTheMachineLetsGo) {
    TracingMachine machine;
    bool firstDeleted = false;
    bool secondDeleted = false;
    TestState* first = new TestState("first", machine, &firstDeleted);
    machine.AddState("a", first);
    ASSERT_TRUE(machine.SetState("a"));

    TestState* second = new TestState("second", machine, &secondDeleted);
    machine.AddState("a", second);
    EXPECT_FALSE(firstDeleted);
    EXPECT_EQ(machine.GetCurrentState(), first);
    EXPECT_EQ(first->GetRefCount(), 1);

    // The new entry is another state, so even without force the switch leaves first and enters second.
    machine.m_trace.clear();
    EXPECT_TRUE(machine.SetState("a"));
    EXPECT_EQ(machine.m_trace, (Trace{"Leave first current=none name=a", "Changed(a,a) current=none name=a",
                                      "Enter second [] current=none name=a"}));
    EXPECT_TRUE(firstDeleted);
    EXPECT_FALSE(secondDeleted);
}

TEST(StateMachineLifetimeTest, AddStateUnderTheSameNameReleasesThePrevious) {
    TracingMachine machine;
    bool firstDeleted = false;
    machine.AddState("a", new TestState("first", machine, &firstDeleted));
    machine.AddState("a", new TestState("second", machine));
    EXPECT_TRUE(firstDeleted);
    EXPECT_EQ(machine.GetStates().size(), 1u);

    // Storing the same state again keeps it alive.
    State* second = machine.GetStates().at("a");
    // The table holds the only reference here. The new one must be taken before the old one is
    // released, or the count would reach 0 and delete the state being stored.
    machine.AddState("a", second);
    EXPECT_EQ(machine.GetStates().at("a").GetPtr(), second);
}

// Clear empties the table and the current slot without callbacks. The name stays "a" but no longer
// leads to a state, so the last switch fails.
TEST(StateMachineLifetimeTest, ClearReleasesEverythingWithoutLeavingAndKeepsTheName) {
    TracingMachine machine;
    bool aDeleted = false;
    bool bDeleted = false;
    machine.AddState("a", new TestState("a", machine, &aDeleted));
    machine.AddState("b", new TestState("b", machine, &bDeleted));
    ASSERT_TRUE(machine.SetState("a"));
    machine.m_trace.clear();

    machine.Clear();
    EXPECT_TRUE(machine.m_trace.empty());
    EXPECT_TRUE(aDeleted);
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
    EXPECT_TRUE(machine.GetStates().empty());
    EXPECT_EQ(machine.GetStateName(), "a");
    EXPECT_FALSE(machine.SetState("a"));
}

TEST(StateMachineLifetimeTest, DestructionReleasesStatesWithoutLeaving) {
    bool deleted = false;
    bool left = false;
    StatePtr outside;
    {
        TracingMachine machine;
        TestState* a = new TestState("a", machine, &deleted);
        a->m_onLeave = [&] { left = true; };
        machine.AddState("a", a);
        ASSERT_TRUE(machine.SetState("a"));
        // A third reference, so the state survives when the machine gives up its two at the end of
        // the block.
        outside = a;
    }
    EXPECT_FALSE(left);
    EXPECT_FALSE(deleted);
    outside = nullptr;
    EXPECT_TRUE(deleted);
}

TEST(StateMachineLifetimeTest, StateRemovedFromTableDuringItsOwnEnterSurvives) {
    TracingMachine machine;
    bool deleted = false;
    TestState* a = new TestState("a", machine, &deleted);
    // Clear drops the table's reference while the current slot is still empty, so SetState needs a
    // reference of its own during Enter. Afterwards the slot is the only holder.
    a->m_onEnter = [&] {
        machine.Clear();
        EXPECT_FALSE(deleted);
    };
    machine.AddState("a", a);
    EXPECT_TRUE(machine.SetState("a"));
    EXPECT_FALSE(deleted);
    EXPECT_EQ(machine.GetCurrentState(), a);
    machine.SetState("");
    EXPECT_TRUE(deleted);
}

TEST(StateMachineLifetimeTest, EmptyEntryIsSwitchedToWithoutEnter) {
    TracingMachine machine;
    machine.AddState("a", new TestState("a", machine));
    // A null entry is a known name without a state: the switch succeeds and the name becomes
    // "none", whereas a missing name returns false and keeps the old one.
    machine.AddState("none", nullptr);
    ASSERT_TRUE(machine.SetState("a"));
    machine.m_trace.clear();

    EXPECT_TRUE(machine.SetState("none"));
    EXPECT_EQ(machine.m_trace, (Trace{"Leave a current=none name=a", "Changed(a,none) current=none name=a"}));
    EXPECT_EQ(machine.GetCurrentState(), nullptr);
    EXPECT_EQ(machine.GetStateName(), "none");
}

// A camera strategy is a counted State without the game-state operations; the same machine holds it.
class TestStrategy : public QL::CountedState {
public:
    explicit TestStrategy(int& entered) : m_entered(entered) {}
    void Enter() override { ++m_entered; }
    void Leave() override {}
    int& m_entered;
};

// The count of 2 shows that table and current slot hold any counted state in the same way as a
// GameState.
TEST(StateMachineLifetimeTest, HoldsCountedStatesThatAreNotGameStates) {
    int entered = 0;
    StateMachine machine;
    TestStrategy* chase = new TestStrategy(entered);
    machine.AddState("ChaseCam", chase);
    EXPECT_TRUE(machine.SetState("ChaseCam"));
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(chase->GetRefCount(), 2);
}

} // namespace
