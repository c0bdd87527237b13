/*
 * Defines the global sound identifiers: a bool for in-game music, a float for each of four
 * volumes, and a string for playing or stopping a sound.
 */
#include "game/signals/Signals.h"

namespace QL::Signals {

// Sound

// global, bool
const GlobalSignalId<bool> ActivateInGameMusic("ActivateInGameMusic");

// global, float
const GlobalSignalId<float> SetMasterVolume("SetMasterVolume");
const GlobalSignalId<float> SetMusicVolume("SetMusicVolume");
const GlobalSignalId<float> SetSoundVolume("SetSoundVolume");
const GlobalSignalId<float> SetVoiceVolume("SetVoiceVolume");

// global, std::string
const GlobalSignalId<std::string> PlaySoundA("PlaySoundA");
const GlobalSignalId<std::string> StopSound("StopSound");

} // namespace QL::Signals
