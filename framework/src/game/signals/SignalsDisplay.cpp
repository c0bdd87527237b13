#include "game/signals/Signals.h"

namespace QL::Signals {

// Display settings

// global, no argument
const GlobalSignalId<void> ApplyDisplaySetting("ApplyDisplaySetting");
const GlobalSignalId<void> RevertDisplaySetting("RevertDisplaySetting");
const GlobalSignalId<void> ToggleFullscreen("ToggleFullscreen");

} // namespace QL::Signals
