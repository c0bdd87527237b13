/*
 * Routes the counting that State declares to the engine's counter, so both bases share one count.
 */
#include "game/states/CountedState.h"

namespace QL {

CountedState::~CountedState() = default;

void CountedState::AddRef() { VRefCounter::AddRef(); }

void CountedState::Release() { VRefCounter::Release(); }

void CountedState::DeleteThis() { delete this; }

} // namespace QL
