/*
 * Defines the application-wide signal identifiers; constructing each one while statics are built
 * declares its signal in the global registry under the quoted name. GameEnded alone carries an
 * argument, so only a fire typed as int reaches its handlers.
 */
#include "game/signals/Signals.h"

namespace QL::Signals {

// Application

// global, no argument
const GlobalSignalId<void> EngineDeInit("EngineDeInit");
const GlobalSignalId<void> EngineInit("EngineInit");
const GlobalSignalId<void> GameDeInit("GameDeInit");
const GlobalSignalId<void> GameInit("GameInit");
const GlobalSignalId<void> GameStarted("GameStarted");
const GlobalSignalId<void> LoadingDone("LoadingDone");
const GlobalSignalId<void> ProfileChanged("ProfileChanged");
const GlobalSignalId<void> RenderDebug("RenderDebug");
const GlobalSignalId<void> UpdateSceneBegin("UpdateSceneBegin");
const GlobalSignalId<void> UpdateSceneFinished("UpdateSceneFinished");

// global, int
const GlobalSignalId<int> GameEnded("GameEnded");

} // namespace QL::Signals
