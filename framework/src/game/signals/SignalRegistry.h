#pragma once

#include "game/signals/SignalEntry.h"
#include "game/signals/SignalId.h"
#include "game/signals/SignalKey.h"
#include "game/signals/SignalPort.h"
#include "game/signals/SignalPortTable.h"
#include "game/signals/SignalT.h"
#include "game/signals/SignalTypeCode.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace QL {

// A signal table: entries ordered by name, entries of one name in insertion order; "first" means first inserted.
// One global instance holds the global signals; every entity and component holds one for its own signals.
class SignalRegistry {
public:
    using Table = std::multimap<SignalKey, SignalEntryPtr>;
    using ConstIterator = Table::const_iterator;
    using Range = std::pair<ConstIterator, ConstIterator>;

    SignalRegistry();
    SignalRegistry(const SignalRegistry&) = delete;
    SignalRegistry& operator=(const SignalRegistry&) = delete;
    ~SignalRegistry();

    // The global registry, created on the first call. Each call hands out one more reference; owners keep theirs
    // and unregister through it, because the static pointer may be gone when their destructors run at exit.
    static std::shared_ptr<SignalRegistry> GetInstance();

    // An entry with the id's name exists; the code is not compared.
    bool HasSignal(const SignalId& id) const;

    // Adds a new entry of argument type T after any entries of the same name; no existence check.
    template <class T> void AddSignal(const SignalId& id) { Insert(std::make_shared<SignalT<T>>(id)); }

    // The first entry with the id's name, whatever its code; none for an unknown name.
    SignalEntryPtr Find(const SignalId& id) const;

    // Calls every handler of the first entry with the id's name when that entry has the code of T; otherwise
    // nothing. The entry, and each port while its handler runs, stay alive until the call returns, even when a
    // handler removes them from every table.
    template <class T, std::enable_if_t<std::is_void_v<T>, int> = 0> void Fire(const SignalId& id) const {
        if (const std::shared_ptr<SignalT<T>> entry = FindTyped<T>(id))
            entry->Invoke();
    }
    template <class T, std::enable_if_t<!std::is_void_v<T>, int> = 0>
    void Fire(const SignalId& id, SignalNonDeducedT<T> argument) const {
        if (const std::shared_ptr<SignalT<T>> entry = FindTyped<T>(id))
            entry->Invoke(argument);
    }

    // Entry-level operations of the entity wiring.
    void Insert(const SignalEntryPtr& entry);
    // Removes the given entry (the same object, among the entries of its name). False when the table lacks it.
    bool Remove(const SignalEntryPtr& entry);
    Range GetRange(const SignalKey& key) const;
    ConstIterator begin() const { return m_signals.begin(); }
    ConstIterator end() const { return m_signals.end(); }
    std::size_t GetSize() const { return m_signals.size(); }
    void Clear();

    // Connects each port, in table order, to the first entry of its name. A port without an entry is skipped
    // silently; a port already connected keeps its place.
    void RegisterPorts(SignalPortTable::ConstIterator begin, SignalPortTable::ConstIterator end);
    void RegisterPorts(const SignalPortTable& table);
    void RegisterPorts(const std::shared_ptr<SignalPortTable>& table);
    // Disconnects each port, in table order, from the first entry of its name where it is connected.
    void UnregisterPorts(SignalPortTable::ConstIterator begin, SignalPortTable::ConstIterator end);
    void UnregisterPorts(const SignalPortTable& table);
    void UnregisterPorts(const std::shared_ptr<SignalPortTable>& table);
    void RegisterPort(const SignalPortPtr& port);
    void UnregisterPort(const SignalPortPtr& port);

private:
    SignalEntryPtr FindFirst(const std::string& name) const;

    template <class T> std::shared_ptr<SignalT<T>> FindTyped(const SignalId& id) const {
        SignalEntryPtr entry = Find(id);
        if (!entry || entry->GetCode() != SignalTypeCode<T>::kValue)
            return nullptr;
        return std::static_pointer_cast<SignalT<T>>(entry);
    }

    Table m_signals;
};

// Declares a global signal once: the first declaration of a name wins, whatever its type. Always true; the value
// only initialises a static.
template <class T> bool DeclareGlobalSignal(const SignalId& id) {
    static_assert(SignalTypeCode<T>::kValue <= 6, "no global signal takes a query object or a keeper action");
    const std::shared_ptr<SignalRegistry> registry = SignalRegistry::GetInstance();
    if (!registry->HasSignal(id))
        registry->AddSignal<T>(id);
    return true;
}

} // namespace QL
