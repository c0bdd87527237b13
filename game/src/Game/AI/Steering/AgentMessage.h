#pragma once

class VArchive;

namespace QL {

// A message between AI agents: the last one delivered to an agent, or its pending outgoing one.
struct AgentMessage {
    int m_iKind = 0;
    // Raised by each delivery attempt.
    int m_iDeliveries = 0;
    int m_iValue = 0;
    // The addressed agent's number.
    int m_iReceiver = 0;
    bool m_bPending = false;

    // The stored order: deliveries, pending flag, value, receiver, kind.
    void Write(VArchive& ar) const;
    void Read(VArchive& ar);
};

} // namespace QL
