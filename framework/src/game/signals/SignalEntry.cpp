/*
 * Keeps a signal's connections in two structures that must agree: a list that fixes the order of
 * calls and a map that finds a port's connection. Append and Disconnect change both.
 */
#include "game/signals/SignalEntry.h"

#include <algorithm>

namespace QL {

SignalEntry::SignalEntry(const SignalKey& key) : m_key(key), m_handlers(std::make_shared<const HandlerList>()) {}

SignalEntry::~SignalEntry() = default;

bool SignalEntry::IsConnected(const SignalPortPtr& port) const {
    return port && m_connections.find(port) != m_connections.end();
}

void SignalEntry::Disconnect(const SignalPortPtr& port) {
    if (!port)
        return;
    const auto it = m_connections.find(port);
    if (it == m_connections.end())
        return;
    // This copy keeps the connection alive after the map entry is erased, for the comparison
    // below.
    const std::shared_ptr<Connection> connection = it->second;
    // A running fire still walks the old list, so the flag is what tells it to skip this handler.
    connection->connected = false;
    m_connections.erase(it);

    auto handlers = std::make_shared<HandlerList>();
    handlers->reserve(m_handlers->size());
    std::copy_if(m_handlers->begin(), m_handlers->end(), std::back_inserter(*handlers),
                 [&connection](const std::shared_ptr<Connection>& other) { return other != connection; });
    m_handlers = std::move(handlers);
}

std::vector<SignalPortPtr> SignalEntry::GetConnectedPorts() const {
    std::vector<SignalPortPtr> ports;
    for (const std::shared_ptr<Connection>& connection : *m_handlers)
        ports.push_back(connection->port);
    return ports;
}

// The port must not be connected yet: emplace would keep the old map entry while the list gained a
// second connection.
void SignalEntry::Append(const SignalPortPtr& port) {
    auto connection = std::make_shared<Connection>();
    connection->port = port;

    auto handlers = std::make_shared<HandlerList>(*m_handlers);
    handlers->push_back(connection);
    m_handlers = std::move(handlers);
    m_connections.emplace(port, connection);
}

} // namespace QL
