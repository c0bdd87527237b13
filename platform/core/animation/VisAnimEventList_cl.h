#pragma once

#include <vector>

// One key event: its time in seconds and the index of its name in the event-name list of Vision::Animations.
struct VisAnimEvent_cl {
    float m_fTime = 0.0f;
    int m_iEventId = -1;
};

// The key events of one control, kept in time order (events of equal time in the order added).
class VisAnimEventList_cl {
public:
    // Enters the name into the event-name list and returns its index. The flag is accepted for the engine's
    // signature and changes nothing.
    int AddEvent(float time, const char* name, bool flag = false);
    int GetEventCount() const { return static_cast<int>(m_events.size()); }
    const VisAnimEvent_cl& GetEvent(int index) const { return m_events[index]; }
    void RemoveAllEvents() { m_events.clear(); }

    // The events met moving from one time to another: forward, from <= t < to; backward, to < t <= from; with
    // includeEnd also those at exactly to. Events outside [0, length] never count. Appends ids in the order met.
    void CollectEvents(float from, float to, bool includeEnd, float length, std::vector<int>& ids) const;

private:
    std::vector<VisAnimEvent_cl> m_events;
};
