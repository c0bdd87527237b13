#pragma once

#include "game/signals/SignalId.h"
#include "game/signals/SignalKey.h"
#include "game/signals/SignalPort.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalTypeCode.h"

#include <cstddef>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace QL {

// An owner's handler ports, ordered by signal name; ports of one name stay in insertion order. Creating a port
// connects nothing: the owner registers the table with a registry (SignalRegistry::RegisterPorts).
class SignalPortTable {
public:
    using Table = std::multimap<SignalKey, SignalPortPtr>;
    using ConstIterator = Table::const_iterator;
    using Range = std::pair<ConstIterator, ConstIterator>;

    SignalPortTable();
    SignalPortTable(const SignalPortTable&) = delete;
    SignalPortTable& operator=(const SignalPortTable&) = delete;

    // Creates a port for the id's name whose handler calls the member function on the owner, and inserts it after
    // any ports of the same name. No duplicate check: an owner may hold several ports for one signal.
    template <class Class, class T>
    SignalPortPtr Connect(const SignalId& id, void (Class::*handler)(T), SignalNonDeducedT<Class>* owner) {
        auto port = std::make_shared<SignalPortT<T>>(
            id, [owner, handler](T argument) { (owner->*handler)(std::move(argument)); });
        Insert(port);
        return port;
    }
    template <class Class, class T = void, std::enable_if_t<std::is_void_v<T>, int> = 0>
    SignalPortPtr Connect(const SignalId& id, void (Class::*handler)(), SignalNonDeducedT<Class>* owner) {
        auto port = std::make_shared<SignalPortT<void>>(id, [owner, handler]() { (owner->*handler)(); });
        Insert(port);
        return port;
    }

    // Ports carry no priority; handlers run in connection order. These forms accept the priority callers pass.
    template <class Class, class T>
    SignalPortPtr Connect(const SignalId& id, void (Class::*handler)(T), int /*priority*/,
                          SignalNonDeducedT<Class>* owner) {
        return Connect<Class, T>(id, handler, owner);
    }
    template <class Class, class T = void, std::enable_if_t<std::is_void_v<T>, int> = 0>
    SignalPortPtr Connect(const SignalId& id, void (Class::*handler)(), int /*priority*/,
                          SignalNonDeducedT<Class>* owner) {
        return Connect<Class, T>(id, handler, owner);
    }

    // Inserts a given port under its own key, after any ports of the same name.
    void Insert(const SignalPortPtr& port);
    // Removes the given port (the same object, among the ports of its name). False when the table lacks it.
    bool Remove(const SignalPortPtr& port);
    void Clear();

    Range GetRange(const SignalKey& key) const;
    ConstIterator begin() const { return m_ports.begin(); }
    ConstIterator end() const { return m_ports.end(); }
    std::size_t GetSize() const { return m_ports.size(); }
    bool IsEmpty() const { return m_ports.empty(); }
    // The ports in the order they were connected, across all names (the table itself is ordered by name).
    const std::vector<SignalPortPtr>& GetConnectionOrder() const { return m_connectionOrder; }

private:
    Table m_ports;
    std::vector<SignalPortPtr> m_connectionOrder;
};

} // namespace QL
