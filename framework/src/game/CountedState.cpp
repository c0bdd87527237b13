/*
 * Forwards AddRef and Release to VRefCounter, which does the counting.
 */
#include "game/CountedState.h"

namespace QL {

CountedState::~CountedState() = default;

void CountedState::AddRef() { VRefCounter::AddRef(); }

void CountedState::Release() { VRefCounter::Release(); }

} // namespace QL
