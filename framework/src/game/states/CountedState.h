#pragma once

#include "game/states/State.h"

#include <platform/base/VRefCounter.h>

namespace QL {

// A state counted by the engine's intrusive reference counter: the count starts at 0 and the state deletes
// itself when the last reference goes. Game states and camera strategies derive from it.
class CountedState : public State, public VRefCounter {
public:
    ~CountedState() override;

    void AddRef() final;
    void Release() final;

protected:
    // Deletes through the state itself, never through its counter base.
    void DeleteThis() override;
};

} // namespace QL
