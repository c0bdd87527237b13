#include "game/GameState.h"

namespace QL {

GameState::~GameState() = default;

} // namespace QL
