/*
 * Adds each frame's time to a stop-watch's two sums, scaled and unscaled, while it runs.
 */
#include "game/core/GameTimer.h"

namespace QL {

GameTimer::GameTimer(int id, int frameCount) : m_id(id), m_frameCount(frameCount) {}

void GameTimer::Advance(float frameTime, float timeScale) {
    if (!m_running)
        return;
    m_realTime += frameTime;
    m_gameTime += frameTime * timeScale;
}

} // namespace QL
