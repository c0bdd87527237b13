/*
 * Measures real time in seconds from the first update, and the step between one update and the
 * next.
 */
#include "Game/AI/Steering/AgentClock.h"

#include <platform/windows/Time.h>

namespace QL {

void AgentClock::Update() {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    const float previous = m_fRealTime;
    if (!m_bStarted) {
        m_bStarted = true;
        m_startCounter = counter.QuadPart;
    }
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Ticks are subtracted as 64-bit integers and divided as doubles, so precision is lost only in
    // the final float.
    m_fRealTime = static_cast<float>(static_cast<double>(counter.QuadPart - m_startCounter) /
                                     static_cast<double>(frequency.QuadPart));
    m_fElapsedTime = m_fRealTime - previous;
}

} // namespace QL
