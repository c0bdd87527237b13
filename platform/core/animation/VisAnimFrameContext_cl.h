#pragma once

#include <platform/core/animation/VisAnimControl_cl.h>

#include <cstdint>
#include <vector>

class VisTypedEngineObject_cl;

// An event met during an update, waiting for delivery: the control (kept alive), the name index and the
// listeners the control had when the event was met.
struct VisAnimPendingEvent_cl {
    VSmartPtr<VisAnimControl_cl> m_spControl;
    int m_iEventId = -1;
    std::vector<VisTypedEngineObject_cl*> m_listeners;
};

// One animation update: its frame number (never 0), its time step and the events it met, in the order met.
class VisAnimFrameContext_cl {
public:
    VisAnimFrameContext_cl(uint64_t frame, float timeDelta) : m_uiFrame(frame), m_fTimeDelta(timeDelta) {}

    uint64_t GetFrame() const { return m_uiFrame; }
    float GetTimeDelta() const { return m_fTimeDelta; }
    std::vector<VisAnimPendingEvent_cl>& GetEvents() { return m_events; }

private:
    uint64_t m_uiFrame;
    float m_fTimeDelta;
    std::vector<VisAnimPendingEvent_cl> m_events;
};
