/*
 * Answers 0 while disabled without asking VInputMap, and otherwise passes its trigger state on.
 */
#include "settings/config/GameInputMap.h"

namespace QL {

GameInputMap::GameInputMap() : VInputMap(kNumControls, kNumAlternatives) {}

GameInputMap::~GameInputMap() = default;

float GameInputMap::GetTriggerState(int iTrigger) { return m_bEnabled ? VInputMap::GetTriggerState(iTrigger) : 0.f; }

} // namespace QL
