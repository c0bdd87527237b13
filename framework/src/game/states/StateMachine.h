#pragma once

#include "game/states/State.h"

#include <platform/base/VRefCounter.h>

#include <map>
#include <string>

namespace QL {

typedef VSmartPtr<State> StatePtr;

// Named states with one current state. The table and the current slot each hold a reference.
class StateMachine {
public:
    typedef std::map<std::string, StatePtr> StateTable;

    StateMachine();
    virtual ~StateMachine();

    // Stores the state under the name; a state stored there before is released.
    void AddState(const std::string& name, State* state);
    // Drops the current state without leaving it, then empties the table. The current name stays.
    void Clear();

    // Leaves the current state, announces the change, hands the parameters over and enters the named state.
    // False, with no current state afterwards, for a name not in the table; false, with nothing changed, for
    // the current state without force.
    bool SetState(const std::string& name, bool force = false,
                  const State::ParameterMap& parameters = State::ParameterMap());

    // None while a switch leaves the old state and enters the new one.
    State* GetCurrentState() const { return m_currentState; }
    // The old name until the new state's Enter has returned.
    const std::string& GetStateName() const { return m_currentStateName; }
    const StateTable& GetStates() const { return m_states; }

protected:
    virtual void OnStateChanged(const std::string& oldName, const std::string& newName);

private:
    StateTable m_states;
    StatePtr m_currentState;
    std::string m_currentStateName;
};

} // namespace QL
