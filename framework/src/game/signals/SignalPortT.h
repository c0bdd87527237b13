#pragma once

#include "game/signals/SignalId.h"
#include "game/signals/SignalPort.h"
#include "game/signals/SignalTypeCode.h"

#include <functional>
#include <utility>

namespace QL {

// A handler port for signals of argument type T: the signal's name with the code of T, and the handler. A port
// built without a handler is self-bound: it calls its own OnSignal, which a derived class overrides (the script
// listeners are built this way). Handlers take the argument by value.
template <class T> class SignalPortT : public SignalPort {
public:
    using Handler = std::function<void(T)>;

    explicit SignalPortT(const SignalId& id) : SignalPort(SignalKey(id.GetName(), SignalTypeCode<T>::kValue)) {}
    SignalPortT(const SignalId& id, Handler handler)
        : SignalPort(SignalKey(id.GetName(), SignalTypeCode<T>::kValue)), m_handler(std::move(handler)) {}
    virtual ~SignalPortT() = default;

    virtual void OnSignal(T) {}

    void Invoke(T argument) {
        if (m_handler)
            m_handler(std::move(argument));
        else
            OnSignal(std::move(argument));
    }

private:
    Handler m_handler;
};

template <> class SignalPortT<void> : public SignalPort {
public:
    using Handler = std::function<void()>;

    explicit SignalPortT(const SignalId& id) : SignalPort(SignalKey(id.GetName(), SignalTypeCode<void>::kValue)) {}
    SignalPortT(const SignalId& id, Handler handler)
        : SignalPort(SignalKey(id.GetName(), SignalTypeCode<void>::kValue)), m_handler(std::move(handler)) {}
    virtual ~SignalPortT() = default;

    virtual void OnSignal() {}

    void Invoke() {
        if (m_handler)
            m_handler();
        else
            OnSignal();
    }

private:
    Handler m_handler;
};

} // namespace QL
