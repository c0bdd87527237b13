#pragma once

#include "game/core/Modules.h"

#include <platform/base/VModule.h>

namespace QL {

// "TL Actions": the game's console actions, registered with the action manager by program entry.
extern VModule g_tlActionsModule;

} // namespace QL
