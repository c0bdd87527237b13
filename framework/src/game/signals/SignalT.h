#pragma once

#include "game/signals/SignalEntry.h"
#include "game/signals/SignalId.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalTypeCode.h"

#include <memory>
#include <type_traits>

namespace QL {

// A signal entry whose handlers take an argument of type T (nothing for void).
template <class T> class SignalT final : public SignalEntry {
public:
    explicit SignalT(const SignalId& id) : SignalEntry(SignalKey(id.GetName(), SignalTypeCode<T>::kValue)) {}

    void Connect(const SignalPortPtr& port) override {
        if (!port || port->GetCode() != GetCode() || IsConnected(port))
            return;
        Append(port);
    }

    // Calls every handler connected when the call starts, in connection order, each with its own copy of the
    // argument; handlers may fire again. The caller holds a shared pointer to the entry for the whole call.
    template <class... Args> void Invoke(const Args&... arguments) {
        static_assert(sizeof...(Args) == (std::is_void_v<T> ? 0 : 1), "a signal takes exactly its one argument");
        const std::shared_ptr<const HandlerList> handlers = GetHandlers();
        for (const std::shared_ptr<Connection>& connection : *handlers) {
            if (connection->connected)
                static_cast<SignalPortT<T>&>(*connection->port).Invoke(arguments...);
        }
    }
};

} // namespace QL
