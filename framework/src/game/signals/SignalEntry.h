#pragma once

#include "game/signals/SignalKey.h"
#include "game/signals/SignalPort.h"

#include <map>
#include <memory>
#include <vector>

namespace QL {

// A signal of some registry: its key, its handlers in connection order and the connection table (port ->
// connection). SignalT<T> adds the typed connect and invocation. Entries are always owned by the shared pointer
// that created them, which knows the concrete type, so the destructor is not virtual.
class SignalEntry {
public:
    SignalEntry(const SignalEntry&) = delete;
    SignalEntry& operator=(const SignalEntry&) = delete;

    const SignalKey& GetKey() const { return m_key; }
    const std::string& GetName() const { return m_key.GetName(); }
    int GetCode() const { return m_key.GetCode(); }

    // The port is in this entry's connection table.
    virtual bool IsConnected(const SignalPortPtr& port) const;
    // Appends the port's handler at the back. A port of another code, or one already connected, is left alone.
    virtual void Connect(const SignalPortPtr& port) = 0;
    // Drops a connected port's handler; a port that is not connected is left alone.
    virtual void Disconnect(const SignalPortPtr& port);
    // The connected ports, in the order their handlers run.
    std::vector<SignalPortPtr> GetConnectedPorts() const;

protected:
    // One connection: it owns the port, so a port whose handler runs outlives every table dropping it meanwhile.
    struct Connection {
        SignalPortPtr port;
        bool connected = true;
    };
    using HandlerList = std::vector<std::shared_ptr<Connection>>;

    explicit SignalEntry(const SignalKey& key);
    ~SignalEntry();

    void Append(const SignalPortPtr& port);
    // A fire walks the list it got here. Connecting and disconnecting replace the list instead of changing it, so
    // a running fire never calls a handler connected after it started; a disconnected one it skips by its flag.
    std::shared_ptr<const HandlerList> GetHandlers() const { return m_handlers; }

private:
    SignalKey m_key;
    std::shared_ptr<const HandlerList> m_handlers;
    // Ordered by shared ownership, so any pointer sharing a port's ownership finds its connection.
    std::map<SignalPortPtr, std::shared_ptr<Connection>, std::owner_less<SignalPortPtr>> m_connections;
};

using SignalEntryPtr = std::shared_ptr<SignalEntry>;

} // namespace QL
