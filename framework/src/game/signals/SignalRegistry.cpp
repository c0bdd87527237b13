/*
 * Stores signal entries by name and connects handler ports to them. The overloads for ranges and
 * tables lead to RegisterPort and UnregisterPort, which use the first inserted entry of the port's
 * name. A signal must be inserted before its ports are registered, since a port without an entry
 * is skipped and not remembered.
 */
#include "game/signals/SignalRegistry.h"

namespace QL {

SignalRegistry::SignalRegistry() = default;

SignalRegistry::~SignalRegistry() = default;

// The instance is created on the first call, so static constructors in other files can use it.
// Callers share ownership.
std::shared_ptr<SignalRegistry> SignalRegistry::GetInstance() {
    static std::shared_ptr<SignalRegistry> s_instance;
    if (!s_instance)
        s_instance = std::make_shared<SignalRegistry>();
    return s_instance;
}

bool SignalRegistry::HasSignal(const SignalId& id) const { return FindFirst(id.GetName()) != nullptr; }

SignalEntryPtr SignalRegistry::Find(const SignalId& id) const { return FindFirst(id.GetName()); }

// Entries of the same name may coexist; lookups return the earliest until it is removed, then the
// next.
void SignalRegistry::Insert(const SignalEntryPtr& entry) {
    if (entry)
        m_signals.emplace(entry->GetKey(), entry);
}

bool SignalRegistry::Remove(const SignalEntryPtr& entry) {
    if (!entry)
        return false;
    const Range range = m_signals.equal_range(entry->GetKey());
    for (auto it = range.first; it != range.second; ++it) {
        // Matched by object, so other entries of the same name stay.
        if (it->second == entry) {
            m_signals.erase(it);
            return true;
        }
    }
    return false;
}

SignalRegistry::Range SignalRegistry::GetRange(const SignalKey& key) const { return m_signals.equal_range(key); }

void SignalRegistry::Clear() { m_signals.clear(); }

// A table iterates by name and then by insertion, so ports of one signal connect in the order they
// were inserted.
void SignalRegistry::RegisterPorts(SignalPortTable::ConstIterator begin, SignalPortTable::ConstIterator end) {
    for (auto it = begin; it != end; ++it)
        RegisterPort(it->second);
}

void SignalRegistry::RegisterPorts(const SignalPortTable& table) { RegisterPorts(table.begin(), table.end()); }

void SignalRegistry::RegisterPorts(const std::shared_ptr<SignalPortTable>& table) {
    if (table)
        RegisterPorts(*table);
}

void SignalRegistry::UnregisterPorts(SignalPortTable::ConstIterator begin, SignalPortTable::ConstIterator end) {
    for (auto it = begin; it != end; ++it)
        UnregisterPort(it->second);
}

void SignalRegistry::UnregisterPorts(const SignalPortTable& table) { UnregisterPorts(table.begin(), table.end()); }

void SignalRegistry::UnregisterPorts(const std::shared_ptr<SignalPortTable>& table) {
    if (table)
        UnregisterPorts(*table);
}

void SignalRegistry::RegisterPort(const SignalPortPtr& port) {
    if (!port)
        return;
    const SignalEntryPtr entry = FindFirst(port->GetName());
    // The check makes a repeated registration harmless: the port keeps its place and its handler
    // is not doubled.
    if (entry && !entry->IsConnected(port))
        entry->Connect(port);
}

void SignalRegistry::UnregisterPort(const SignalPortPtr& port) {
    if (!port)
        return;
    const SignalEntryPtr entry = FindFirst(port->GetName());
    if (entry && entry->IsConnected(port))
        entry->Disconnect(port);
}

SignalEntryPtr SignalRegistry::FindFirst(const std::string& name) const {
    // multimap::find may return any of the equal entries; the first inserted is the lower bound.
    const auto it = m_signals.lower_bound(SignalKey(name, kUnknownSignalCode));
    // For an absent name the lower bound is the next greater one: with A and C stored, looking up
    // B lands on C, so the name must be compared. The code in the search key plays no part, as
    // keys order by name alone.
    if (it == m_signals.end() || it->first.GetName() != name)
        return nullptr;
    return it->second;
}

} // namespace QL
