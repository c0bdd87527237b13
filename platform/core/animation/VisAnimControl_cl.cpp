/*
 * Moves a control's time through its sequence and turns the distance covered into events. Step
 * cuts the movement into spans, hands them to the derived class through OnTimeAdvanced, then asks
 * the event list which events lie in them and queues one pending entry per event. Listeners are
 * raw pointers mirrored in the animation manager's registry, so adding, removing and destruction
 * must keep both sides in step.
 */
#include <platform/core/animation/VisAnimControl_cl.h>

#include <platform/core/animation/VisAnimFrameContext_cl.h>
#include <platform/core/animation/VisAnimManager_cl.h>

#include <algorithm>
#include <cmath>

namespace {
// A step covering more whole loops than this fires the events of this many.
const int kMaxEventLoops = 64;
} // namespace

VisAnimControl_cl::VisAnimControl_cl(VisSkeleton_cl* skeleton, VisAnimSequence_cl* sequence, unsigned int flags,
                                     float speed, bool play)
    : IVisAnimResultGenerator_cl(skeleton), m_spSequence(sequence), m_uiFlags(flags), m_fSpeed(speed),
      m_bPlaying(play) {}

VisAnimControl_cl::~VisAnimControl_cl() {
    // The registry would otherwise still refer to this control after it is gone.
    for (VisTypedEngineObject_cl* listener : m_listeners)
        Vision::GetAnimations().UnregisterListener(this, listener);
}

float VisAnimControl_cl::GetCurrentSequencePosition() const {
    const float length = GetSequenceLength();
    return length > 0.0f ? m_fTime / length : 0.0f;
}

void VisAnimControl_cl::SetCurrentSequencePosition(float position) {
    // Without a sequence the length is 0, so the time becomes 0 whatever the position.
    m_fTime = std::min(std::max(position, 0.0f), 1.0f) * GetSequenceLength();
}

void VisAnimControl_cl::Play(bool) {
    m_bPlaying = true;
    m_bPaused = false;
}

bool VisAnimControl_cl::AddEventListener(VisTypedEngineObject_cl* listener) {
    if (!listener || HasEventListener(listener))
        return false;
    m_listeners.push_back(listener);
    Vision::GetAnimations().RegisterListener(this, listener);
    return true;
}

bool VisAnimControl_cl::RemoveEventListener(VisTypedEngineObject_cl* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end())
        return false;
    m_listeners.erase(it);
    Vision::GetAnimations().UnregisterListener(this, listener);
    return true;
}

bool VisAnimControl_cl::HasEventListener(const VisTypedEngineObject_cl* listener) const {
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

void VisAnimControl_cl::ForgetEventListener(VisTypedEngineObject_cl* listener) {
    // Doesn't call the registry back, since the registry is the caller here.
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void VisAnimControl_cl::Step(float timeDelta, std::vector<VisAnimPendingEvent_cl>& events) {
    std::vector<Span> spans;
    const float length = GetSequenceLength();
    const float delta = timeDelta * m_fSpeed;
    if (m_bPlaying && !m_bPaused && delta != 0.0f && length > 0.0f && std::isfinite(delta)) {
        const float start = m_fTime;
        // Added in double so that a large step loses less precision before the loops are split
        // off.
        const double target = double(start) + double(delta);
        if (delta > 0.0f) {
            if (target < length) {
                m_fTime = static_cast<float>(target);
                spans.push_back({start, m_fTime, false, 1});
            } else if (!IsLooping()) {
                m_fTime = length;
                // A control already resting at its end adds no span, so an event at the end fires
                // once and not on every later frame.
                if (start < length)
                    spans.push_back({start, length, true, 1});
            } else {
                // Splits a wrapping step into the run to the end, whole loops and a remainder.
                // With length 2, start 1.5 and delta 5 the target is 6.5 and the rest 4.5: spans
                // 1.5 to 2, 0 to 2 twice and 0 to 0.5, and the time ends at 0.5.
                spans.push_back({start, length, true, 1});
                const double rest = target - length;
                const double loops = std::floor(rest / length);
                // The cap keeps the cast to int in range for huge steps.
                if (loops >= 1.0)
                    spans.push_back({0.0f, length, true, static_cast<int>(std::min(loops, 1e9))});
                m_fTime = static_cast<float>(rest - loops * length);
                // Rounding to float could leave the time slightly outside the sequence.
                m_fTime = std::min(std::max(m_fTime, 0.0f), length);
                // Landing exactly on 0 adds no span; the next forward step starts at 0 and picks
                // up an event there.
                if (m_fTime > 0.0f)
                    spans.push_back({0.0f, m_fTime, false, 1});
            }
        } else {
            if (target > 0.0) {
                m_fTime = static_cast<float>(target);
                spans.push_back({start, m_fTime, false, 1});
            } else if (!IsLooping()) {
                m_fTime = 0.0f;
                if (start > 0.0f)
                    spans.push_back({start, 0.0f, true, 1});
            } else {
                // The mirror case: with length 2, start 0.5 and delta -3 the target is -2.5 and
                // the rest 2.5, giving spans 0.5 to 0, 2 to 0 once and 2 to 1.5.
                spans.push_back({start, 0.0f, true, 1});
                const double rest = -target;
                const double loops = std::floor(rest / length);
                if (loops >= 1.0)
                    spans.push_back({length, 0.0f, true, static_cast<int>(std::min(loops, 1e9))});
                m_fTime = static_cast<float>(length - (rest - loops * length));
                m_fTime = std::min(std::max(m_fTime, 0.0f), length);
                if (m_fTime < length)
                    spans.push_back({length, m_fTime, false, 1});
            }
        }
    }
    // Called even when nothing moved, so the derived class also learns of an empty step.
    OnTimeAdvanced(spans);
    if (spans.empty() || m_events.GetEventCount() == 0 || m_listeners.empty())
        return;
    std::vector<int> ids;
    for (const Span& span : spans)
        for (int i = 0; i < std::min(span.m_iRepeat, kMaxEventLoops); ++i)
            m_events.CollectEvents(span.m_fFrom, span.m_fTo, span.m_bIncludeEnd, length, ids);
    for (int id : ids) {
        VisAnimPendingEvent_cl pending;
        pending.m_spControl = this;
        pending.m_iEventId = id;
        pending.m_listeners = m_listeners;
        events.push_back(std::move(pending));
    }
}
