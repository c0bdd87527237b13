/*
 * Pins the rules of the AI state machine at three levels. The first tests check the number-to-name
 * tables of states and inputs against the lists below, and the look-up from a name back to a state
 * number. The next ones run a machine inside an AI component and read its effects from the current
 * state, the agent data and the log. The last one drives a bare FSM by hand, where SetRunning and
 * NextState must both come before Update runs a state function.
 */
#include "Game/AI/Players/FSM.h"

#include "game/AI/Players/AIComponentTestSupport.h"
#include "game/AI/Players/ScriptedAI.h"

#include <gtest/gtest.h>

#include <string>

using namespace QL;

namespace {

// The index is the state number, so the order must not change. The null entry at 9 marks a number
// inside the range that has no name and must answer with the undefined text.
const char* const kStates[37] = {"INIT",
                                 "SEEKENTITY",
                                 "NEEDHELP",
                                 "FLEE",
                                 "WAITFORENTITY",
                                 "FINDENTITY",
                                 "FINDLOCATION",
                                 "FINDPATH",
                                 "GOTOLOCATION",
                                 nullptr,
                                 "GOTOENTITY",
                                 "FIXPATHFOLLOWING",
                                 "IDLE",
                                 "TALK",
                                 "WANDERING",
                                 "SCRIPTPATHFOLLOWING",
                                 "EXECUTESCRIPTACTION",
                                 "GOTOEVENT",
                                 "FINDEVENT",
                                 "EXECUTEEVENT",
                                 "WAITFOREVENT",
                                 "SPECTATEEVENT",
                                 "LOOKTO",
                                 "PATROL",
                                 "OBSERVE",
                                 "TURNTOPATH",
                                 "HUMANQUERY",
                                 "HUMANQUERYREJECT",
                                 "GOTOEVENTPOINT",
                                 "GOTOLOCATOR",
                                 "TURNTO",
                                 "FINDEVENTPOINT",
                                 "GOTOEXIT",
                                 "STEERTO",
                                 "TRACEBALL",
                                 "RECENTER",
                                 "CATCHING"};

// Indexed by input number like the states above, with its one nameless number at 11.
const char* const kInputs[27] = {"INIT",
                                 "SEEK",
                                 "USE",
                                 "HELP",
                                 "FLEE",
                                 "END",
                                 "WAIT",
                                 "FINDPATH",
                                 "FINDENTITY",
                                 "FINDLOCATION",
                                 "GOTOLOCATION",
                                 nullptr,
                                 "GOTOENTITY",
                                 "WANDERING",
                                 "FIXPATHFOLLOWING",
                                 "SCRIPTPATHFOLLOWING",
                                 "EXECUTE",
                                 "TALK",
                                 "ATTENDHUMAN",
                                 "REJECT",
                                 "GOTOEVENTPOINT",
                                 "GOTOLOCATOR",
                                 "FINDEVENTPOINT",
                                 "STEERTO",
                                 "TRACEBALL",
                                 "RECENTER",
                                 "CATCH"};

const std::string kUndefinedState = "TL_FsmState is not defined!";
// The closing space belongs to the text. The input names add one more byte after it, which the
// state names do not.
const std::string kUndefinedInput = "TL_FsmInput is not defined! ";

// Covers each number from 0 to 36, then the hole at 9 and numbers on both sides of the range. The
// default object is a case of its own: it reads "Invalid", not the undefined text.
TEST(FsmNamesTest, EveryStateHasItsNameAndTheRestTheUndefinedText) {
    for (int value = 0; value < 37; ++value) {
        const TL_FsmState state(value, TL_FsmState::kNamedCount);
        EXPECT_EQ(state.GetName(), kStates[value] ? std::string(kStates[value]) : kUndefinedState) << value;
    }
    EXPECT_EQ(TL_FsmState().GetName(), "Invalid");
    for (int value : {9, 37, -2, 1000})
        EXPECT_EQ(TL_FsmState(value, 37).GetName(), kUndefinedState) << value;
}

TEST(FsmNamesTest, EveryInputHasItsNameAndTheRestTheTextWithTheLowByte) {
    for (int value = 0; value < 27; ++value) {
        // The hole at 11 is skipped here because its answer has an extra byte and is checked in
        // the table further down.
        if (kInputs[value]) {
            EXPECT_EQ(TL_FsmInput(value, 27).GetName(), kInputs[value]) << value;
        }
    }
    // The appended byte is the low eight bits of the number: 300 is 0x12c and leaves 0x2c, and -1
    // leaves 0xff. The other two are the hole at 11 and 27, the first number past the end.
    const struct {
        int value;
        char byte;
    } undefined[] = {{11, '\x0b'}, {-1, '\xff'}, {300, '\x2c'}, {27, '\x1b'}};
    for (const auto& c : undefined) {
        const std::string name = TL_FsmInput(c.value, 27).GetName();
        // The length has to be asserted first, since back() on an empty string is undefined. One
        // byte more than the fixed text also proves that the number is not written out in digits.
        ASSERT_EQ(name.size(), kUndefinedInput.size() + 1) << c.value;
        EXPECT_EQ(name.compare(0, kUndefinedInput.size(), kUndefinedInput), 0);
        EXPECT_EQ(name.back(), c.byte) << c.value;
    }
}

TEST(FsmNamesTest, FreshObjectsAndNameLookUps) {
    const TL_FsmState state;
    EXPECT_EQ(state.m_value, -1);
    EXPECT_EQ(state.m_count, 0);
    const TL_FsmInput input;
    EXPECT_EQ(input.m_value, -1);
    EXPECT_EQ(input.m_count, 0);

    TL_FsmState named(-1, TL_FsmState::kNamedCount);
    named.SetFromName("IDLE");
    EXPECT_EQ(named.m_value, 12);
    // The look-up is exact: another case, a trailing space or the empty string finds nothing.
    // "Invalid" is what a default object prints, yet it is no entry either. A refused name leaves
    // the earlier 12 in place instead of resetting it to -1.
    for (const char* refused : {"idle", "Invalid", "", "IDLE "}) {
        named.SetFromName(refused);
        EXPECT_EQ(named.m_value, 12) << refused;
    }
    named.SetFromName("CATCHING");
    EXPECT_EQ(named.m_value, 36);
    // Without a count nothing is looked up.
    TL_FsmState empty;
    empty.SetFromName("INIT");
    EXPECT_EQ(empty.m_value, -1);
}

class FsmTest : public aitest::AIComponentTest {};

TEST_F(FsmTest, MissingStatesAndTransitionsStayAndWriteOneLogLineEach) {
    GameEntity* entity = nullptr;
    auto* ai = NewAIEntity<aitest::ScriptedAI>("scripted", VisVector_cl(0, 0, 0), 0.0f, &entity);
    ASSERT_NE(ai, nullptr);
    FSM& fsm = ai->m_fsm;
    ASSERT_TRUE(fsm.IsRunning());
    ASSERT_EQ(fsm.GetCurrentState()->stateId, 0);

    // NextState is given a number the scripted machine has no record for. The machine must keep
    // its current state rather than end up with none.
    fsm.NextState(22);
    EXPECT_EQ(fsm.GetCurrentState()->stateId, 0);
    EXPECT_TRUE(Logged("FSM::NextState : can't find state 22"));

    // -1 neither moves nor logs.
    const size_t lines = LogLines().size();
    // The answer -1 comes back through the state function, so Step runs state 0 and stores -1 as
    // its last input without looking for a transition. Transit(-1) asks for the same directly.
    ai->m_answers[0] = -1;
    fsm.Step();
    fsm.Transit(-1);
    EXPECT_EQ(fsm.GetCurrentState()->stateId, 0);
    EXPECT_EQ(fsm.GetCurrentState()->lastInput, -1);
    EXPECT_EQ(LogLines().size(), lines);

    // An input without a transition: the message with both numbers, and the state runs again next time.
    ai->m_answers[0] = 24;
    fsm.Step();
    EXPECT_EQ(fsm.GetCurrentState()->stateId, 0);
    EXPECT_TRUE(Logged("FSM::Transit : can't find a transition in state 0 for input 24"));
    EXPECT_EQ(LogLines().size(), lines + 1);

    // The count of 3 comes from the three Step calls, with the answers -1, 24 and 13. NextState
    // and Transit did not run the state function.
    ai->m_answers[0] = 13;
    fsm.Step();
    EXPECT_EQ(fsm.GetCurrentState()->stateId, 14);
    EXPECT_EQ(ai->m_calls[0], 3);
}

TEST_F(FsmTest, AKeeperAskedForAStateItLacksStaysAndLogsTheNumber) {
    GameEntity* entity = nullptr;
    // Without a Side the keeper's home is the origin: standing there with no ball it holds in IDLE.
    TL_AIKeeperComponent* keeper = NewAIEntity<TL_AIKeeperComponent>("keeper", VisVector_cl(0, 0, 0), 90.0f, &entity);
    entity->Fire<void>(Signals::EnableAI);
    entity->Fire<void>(Signals::EnableFSM);
    // The first frame already takes the keeper from its start state to 12, so the request below is
    // made from a settled state.
    Frame({entity});
    AIAgentData& data = keeper->GetAgent()->GetData();
    ASSERT_EQ(data.m_iCurrentState, 12);
    TL_FsmState state(-1, TL_FsmState::kNamedCount);
    state.SetFromName("LOOKTO");
    ASSERT_EQ(state.m_value, 22);
    // The request is only a number in the agent data and is picked up in the next frame. It is
    // reset to -1 even when the state is missing, so it is not tried again each frame.
    data.m_iRequestedState = state.m_value;
    Frame({entity});
    EXPECT_EQ(data.m_iCurrentState, 12);
    EXPECT_EQ(data.m_iRequestedState, -1);
    EXPECT_TRUE(Logged("FSM::NextState : can't find state 22"));
}

TEST_F(FsmTest, UpdateAnswersZeroWhileStoppedAndAddStateReplaces) {
    aitest::ScriptedAI ai;
    // This machine is separate from the component's own m_fsm. The component only supplies the
    // object on which the state functions run and count their calls.
    FSM fsm(&ai);
    EXPECT_EQ(fsm.Update(), 0);
    FsmStateRecord record;
    record.stateId = 12;
    // The cast is needed because a pointer to a member of a derived class does not convert by
    // itself to one of a base class.
    record.function = static_cast<FsmStateFunction>(&aitest::ScriptedAI::StateIdle);
    fsm.AddTransition(record, 6, 12);
    fsm.AddState(record);
    // The state is registered but the machine is not running yet, so Step must not reach the
    // function.
    fsm.Step();
    EXPECT_EQ(ai.m_calls[12], 0);
    fsm.SetRunning(true);
    fsm.NextState(12);
    // No answer is set for state 12, so it gives the default 6, which the transition above leads
    // back to 12.
    EXPECT_EQ(fsm.Update(), 6);
    EXPECT_EQ(fsm.GetCurrentState()->lastInput, 6);
    // Adding a record under an existing number while that state is current must replace it in
    // place: the current state stays valid, shows the emptied transitions, and the count stays 1.
    record.transitions.clear();
    fsm.AddState(record);
    ASSERT_NE(fsm.GetCurrentState(), nullptr);
    EXPECT_TRUE(fsm.GetCurrentState()->transitions.empty());
    EXPECT_EQ(fsm.GetStates().size(), 1u);
}

} // namespace
