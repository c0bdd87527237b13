#pragma once

#include <cstdint>

namespace QL {

// An agent's clock over the performance counter: the real time since its first update and the step of the last.
class AgentClock {
public:
    // The first update takes the counter reading and gives 0.
    void Update();

    float GetRealTime() const { return m_fRealTime; }
    float GetElapsedTime() const { return m_fElapsedTime; }

private:
    float m_fRealTime = 0.0f;
    float m_fElapsedTime = 0.0f;
    int64_t m_startCounter = 0;
    bool m_bStarted = false;
};

} // namespace QL
