/*
 * Keeps ports in a multimap sorted by name and in a vector in insertion order; Insert, Remove and
 * Clear must change both together.
 */
#include "game/signals/SignalPortTable.h"

#include <algorithm>

namespace QL {

SignalPortTable::SignalPortTable() = default;

void SignalPortTable::Insert(const SignalPortPtr& port) {
    if (!port)
        return;
    m_ports.emplace(port->GetKey(), port);
    m_connectionOrder.push_back(port);
}

bool SignalPortTable::Remove(const SignalPortPtr& port) {
    if (!port)
        return false;
    const Range range = m_ports.equal_range(port->GetKey());
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == port) {
            m_ports.erase(it);
            // The find cannot miss, because Insert adds to both containers. A port inserted twice
            // loses one entry from each per call.
            m_connectionOrder.erase(std::find(m_connectionOrder.begin(), m_connectionOrder.end(), port));
            return true;
        }
    }
    return false;
}

void SignalPortTable::Clear() {
    m_ports.clear();
    m_connectionOrder.clear();
}

SignalPortTable::Range SignalPortTable::GetRange(const SignalKey& key) const { return m_ports.equal_range(key); }

} // namespace QL
