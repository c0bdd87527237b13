#include "game/signals/Signals.h"

namespace QL::Signals {

// Mini-games

// global, no argument
const GlobalSignalId<void> NewRound("NewRound");

// global, int
const GlobalSignalId<int> MiniGameEvent("MiniGameEvent");

// entity-local, VisTypedEngineObject_cl*
const SignalId AnimationEndData("AnimationEndData", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
const SignalId AnimationEventData("AnimationEventData", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);

// entity-local, GenericSignalData*
const SignalId CustomPassHandling("CustomPassHandling", SignalTypeCode<GenericSignalData*>::kValue);

} // namespace QL::Signals
