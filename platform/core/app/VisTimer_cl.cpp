/*
 * Advances the engine time by one step per Update: the fixed length, or the steady-clock time
 * since m_lastUpdate. The slow-motion scale is applied afterwards, so both modes obey it.
 */
#include <platform/core/app/VisTimer_cl.h>

#include <cmath>
#include <thread>

void VisTimer_cl::SetFixedTimeStep(float fStep) {
    // Written as a negated comparison so that NaN, which compares false, is refused too.
    if (!(fStep > 0.0f) || !std::isfinite(fStep))
        return;
    m_fFixedStep = fStep;
    m_bFixed = true;
}

void VisTimer_cl::SetRealTimeStep() {
    m_bFixed = false;
    // Starts measuring now, so time spent in fixed mode is not counted in the first measured step.
    m_lastUpdate = Clock::now();
}

void VisTimer_cl::SetSlowMotionTimeScale(float fScale) {
    if (!(fScale > 0.0f) || !std::isfinite(fScale))
        return;
    m_fSlowMotionScale = fScale;
}

void VisTimer_cl::Reset() {
    m_fTimeDifference = 0.0f;
    m_fUnscaledTimeDifference = 0.0f;
    m_dTime = 0.0;
    m_lastUpdate = Clock::now();
}

void VisTimer_cl::Update(float fMinFrameSeconds) {
    if (m_bFixed) {
        m_fUnscaledTimeDifference = m_fFixedStep;
    } else {
        if (fMinFrameSeconds > 0.0f) {
            const auto minFrame = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(static_cast<double>(fMinFrameSeconds)));
            // The wait is part of the measured step: after 5 ms of work and a minimum of 1/60 s,
            // the step is about 16.7 ms.
            std::this_thread::sleep_until(m_lastUpdate + minFrame);
        }
        const Clock::time_point now = Clock::now();
        m_fUnscaledTimeDifference = std::chrono::duration<float>(now - m_lastUpdate).count();
        m_lastUpdate = now;
    }
    m_fTimeDifference = m_fUnscaledTimeDifference * m_fSlowMotionScale;
    m_dTime += static_cast<double>(m_fTimeDifference);
}

VisTimer_cl& Vision::GetTimer() {
    static VisTimer_cl* pTimer = new VisTimer_cl();
    return *pTimer;
}

namespace Vision {
VisTimer_cl& Timer = GetTimer();
} // namespace Vision
