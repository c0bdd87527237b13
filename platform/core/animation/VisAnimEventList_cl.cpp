/*
 * Keeps key events sorted by time and picks out those a moving control passes. Collecting relies
 * on that order, walking the list forwards or backwards so that ids come out as they are met.
 */
#include <platform/core/animation/VisAnimEventList_cl.h>

#include <platform/core/animation/VisAnimManager_cl.h>

#include <algorithm>

int VisAnimEventList_cl::AddEvent(float time, const char* name, bool) {
    VisAnimEvent_cl event;
    event.m_fTime = time;
    event.m_iEventId = Vision::GetAnimations().GetEventNameList().AddUniqueString(name);
    // Finds the first event later than the new one, so equal times keep their order of adding.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), time,
                               [](float t, const VisAnimEvent_cl& e) { return t < e.m_fTime; });
    m_events.insert(at, event);
    return event.m_iEventId;
}

void VisAnimEventList_cl::CollectEvents(float from, float to, bool includeEnd, float length,
                                        std::vector<int>& ids) const {
    auto inClip = [length](float t) { return t >= 0.0f && t <= length; };
    if (from <= to) {
        // Leaving out the end point lets adjoining steps share it: going 0 to 1 and then 1 to 2,
        // an event at 1 fires only in the second.
        for (const VisAnimEvent_cl& e : m_events)
            if (inClip(e.m_fTime) && e.m_fTime >= from && (e.m_fTime < to || (includeEnd && e.m_fTime == to)))
                ids.push_back(e.m_iEventId);
    } else {
        for (auto it = m_events.rbegin(); it != m_events.rend(); ++it)
            if (inClip(it->m_fTime) && it->m_fTime <= from && (it->m_fTime > to || (includeEnd && it->m_fTime == to)))
                ids.push_back(it->m_iEventId);
    }
}
