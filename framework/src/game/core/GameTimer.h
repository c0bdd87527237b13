#pragma once

namespace QL {

// A stop-watch record of the game clock (TimeManager::CreateTimer). The clock owns it and advances it every
// running frame; its owner starts and stops it and may set the sums back to 0.
class GameTimer {
public:
    GameTimer(int id, int frameCount);

    // When running: real time += frame time, game time += frame time × time scale.
    void Advance(float frameTime, float timeScale);

    int m_id;
    // The clock's frame count when the timer was created.
    int m_frameCount;
    float m_gameTime = 0.0f;
    float m_realTime = 0.0f;
    bool m_running = false;
};

} // namespace QL
