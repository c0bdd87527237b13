#include "game/State.h"

namespace QL {

State::~State() = default;

} // namespace QL
