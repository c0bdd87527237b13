#include "game/states/GameState.h"

namespace QL {

GameState::~GameState() = default;

} // namespace QL
