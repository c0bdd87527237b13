#include "game/states/StateMachine.h"

#include <utility>

namespace QL {

StateMachine::StateMachine() = default;

StateMachine::~StateMachine() { Clear(); }

void StateMachine::AddState(const std::string& name, State* state) { m_states[name] = state; }

void StateMachine::Clear() {
    m_currentState = nullptr;
    // The states are released after the table is empty, so a state's destructor never sees it half cleared.
    StateTable released;
    released.swap(m_states);
}

bool StateMachine::SetState(const std::string& name, bool force, const State::ParameterMap& parameters) {
    StatePtr oldState = std::move(m_currentState);
    m_currentState = nullptr;

    // Copied before any state is touched: the caller may pass the old state's own map, which leaving clears,
    // or the machine's own name, which the switch overwrites.
    const State::ParameterMap newParameters = parameters;
    const std::string newName = name;

    const StateTable::const_iterator it = m_states.find(newName);
    if (it == m_states.end())
        return false;

    // Held here so that the new state survives a table change made while the old one leaves.
    StatePtr newState = it->second;
    if (!force && newState.GetPtr() == oldState.GetPtr()) {
        m_currentState = std::move(oldState);
        return false;
    }

    if (oldState) {
        oldState->Leave();
        oldState->m_parameters.clear();
    }

    const std::string oldName = m_currentStateName;
    OnStateChanged(oldName, newName);

    if (newState) {
        newState->m_parameters = newParameters;
        newState->Enter();
    }

    m_currentState = std::move(newState);
    m_currentStateName = newName;
    return true;
}

void StateMachine::OnStateChanged(const std::string&, const std::string&) {}

} // namespace QL
