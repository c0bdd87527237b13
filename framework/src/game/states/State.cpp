#include "game/states/State.h"

namespace QL {

State::~State() = default;

} // namespace QL
