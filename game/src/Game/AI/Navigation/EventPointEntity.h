#pragma once

#include "Game/AI/Navigation/EventPoint.h"

#include "game/entities/BaseEntity.h"
#include "game/signals/SignalPortTable.h"

class VArchive;

namespace QL {

// A spot under an event cluster where agents meet; it carries its event point record.
class EventPointEntity : public BaseEntity {
    V_DECLARE_DYNCREATE(EventPointEntity)

public:
    static constexpr int kArchiveVersion = 1;
    static constexpr float kPointRadius = 90.0f;

    EventPointEntity();
    ~EventPointEntity() override;

    // The engine entity, version 1, the point record and the end marker; a loaded one takes its key and is hidden.
    void Serialize(VArchive& ar) override;
    // The key "EVENTPOINT", the point's radius, the ports.
    void InitFunction() override;
    // The ports; the event point manager forgets the entity.
    void DeInitFunction() override;

    // The point goes to the entity's world position, in navigation order.
    void FollowPosition();

    EventPoint& GetPoint() { return m_point; }
    const EventPoint& GetPoint() const { return m_point; }

private:
    void OnUpdateSceneBegin();

    SignalPortTable m_ports;
    EventPoint m_point;
};

VArchive& operator>>(VArchive& ar, EventPointEntity*& entity);

} // namespace QL
