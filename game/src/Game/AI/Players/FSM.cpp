/*
 * Runs a table-driven state machine and translates its state and input numbers to text. Step is
 * the normal path: Update calls the current record's function on the owner, Transit looks the
 * answer up in that record's transitions, and NextState moves m_current to the target record.
 * m_current points into m_states, so a state must be added before it can be made current.
 */
#include "Game/AI/Players/FSM.h"

#include "Game/AI/Players/TL_AIBaseComponent.h"

#include "game/support/LogFile.h"

#include <cstdio>

namespace QL {

namespace {

// The position in the list is the state number, so entries may not be reordered. Number 9 has no
// name, and FsmStateName treats it as undefined.
const char* const kStateNames[] = {
    "INIT",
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
    "CATCHING",
};

const char* const kInputNames[] = {
    "INIT",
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
    "CATCH",
};

// These catch a missing or surplus name, but not two names that were swapped.
static_assert(sizeof(kStateNames) / sizeof(kStateNames[0]) == TL_FsmState::kNamedCount, "state names");
static_assert(sizeof(kInputNames) / sizeof(kInputNames[0]) == TL_FsmInput::kNamedCount, "input names");

void Report(const char* format, int a, int b = 0) {
    char line[128];
    std::snprintf(line, sizeof(line), format, a, b);
    LogFile::WriteFile(LogFile::FormatLine(line, true));
}

} // namespace

std::string FsmStateName(int state) {
    if (state == -1)
        return "Invalid";
    if (state >= 0 && state < TL_FsmState::kNamedCount && kStateNames[state])
        return kStateNames[state];
    return "TL_FsmState is not defined!";
}

std::string FsmInputName(int input) {
    if (input >= 0 && input < TL_FsmInput::kNamedCount && kInputNames[input])
        return kInputNames[input];
    std::string name = "TL_FsmInput is not defined! ";
    // The mask keeps the low byte: -1 ends the text with byte 255, and 300 ends it with 300 - 256
    // = 44.
    name.push_back(static_cast<char>(static_cast<unsigned int>(input) & 0xFFu));
    return name;
}

std::string TL_FsmState::GetName() const { return FsmStateName(m_value); }

void TL_FsmState::SetFromName(const std::string& name) {
    // With the default count of 0 the loop never runs and the value stays as it was.
    for (int value = 0; value < m_count; ++value)
        if (FsmStateName(value) == name) {
            m_value = value;
            return;
        }
}

std::string TL_FsmInput::GetName() const { return FsmInputName(m_value); }

void FSM::AddState(const FsmStateRecord& record) {
    // The current record is replaced in place, so it stays current.
    const bool replacesCurrent = m_current && m_current->stateId == record.stateId;
    // std::map keeps its nodes in place, so m_current also stays valid while other states are
    // added.
    m_states[record.stateId] = record;
    if (replacesCurrent)
        m_current = &m_states[record.stateId];
}

void FSM::AddTransition(FsmStateRecord& record, int input, int next) { record.transitions[input] = next; }

void FSM::NextState(int state) {
    const auto found = m_states.find(state);
    if (found == m_states.end()) {
        Report("FSM::NextState : can't find state %d", state);
        return;
    }
    m_current = &found->second;
}

void FSM::Transit(int input) {
    if (input == -1)
        return;
    if (!m_current)
        return;
    const auto found = m_current->transitions.find(input);
    if (found == m_current->transitions.end()) {
        Report("FSM::Transit : can't find a transition in state %d for input %d", m_current->stateId, input);
        return;
    }
    NextState(found->second);
}

int FSM::Update() {
    if (!m_running)
        return 0;
    if (!m_current || !m_current->function || !m_owner)
        return -1;
    const int input = (m_owner->*(m_current->function))();
    m_current->lastInput = input;
    return input;
}

void FSM::Step() {
    // Update answers 0 while stopped, and 0 is also the INIT input. Without this test a stopped
    // machine would transit on it.
    if (m_running)
        Transit(Update());
}

} // namespace QL
