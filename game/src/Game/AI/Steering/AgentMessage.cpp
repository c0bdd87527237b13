/*
 * Stores and restores a message through an archive, as five fields in one fixed order that both
 * methods must share.
 */
#include "Game/AI/Steering/AgentMessage.h"

#include <platform/base/VArchive.h>

#include <cstdint>

namespace QL {

void AgentMessage::Write(VArchive& ar) const {
    ar << static_cast<int32_t>(m_iDeliveries) << m_bPending << static_cast<int32_t>(m_iValue)
       << static_cast<int32_t>(m_iReceiver) << static_cast<int32_t>(m_iKind);
}

void AgentMessage::Read(VArchive& ar) {
    // These locals have the widths that Write casts to, whatever the size of int.
    int32_t deliveries = 0, value = 0, receiver = 0, kind = 0;
    bool pending = false;
    ar >> deliveries >> pending >> value >> receiver >> kind;
    m_iDeliveries = deliveries;
    m_bPending = pending;
    m_iValue = value;
    m_iReceiver = receiver;
    m_iKind = kind;
}

} // namespace QL
