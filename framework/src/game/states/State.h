#pragma once

#include <map>
#include <string>

namespace QL {

// Common base of the game states and the camera strategies. A state is held by reference-counted pointers
// (VSmartPtr<State>), so the counting is reachable from here; CountedState supplies it from the engine's
// reference counter.
class State {
public:
    typedef std::map<std::string, std::string> ParameterMap;

    virtual ~State();

    virtual void Enter() = 0;
    virtual void Leave() = 0;

    virtual void AddRef() = 0;
    virtual void Release() = 0;

    // The parameters handed over when the state was last entered; empty once it has been left.
    const ParameterMap& GetParameters() const { return m_parameters; }

private:
    friend class StateMachine;

    ParameterMap m_parameters;
};

} // namespace QL
