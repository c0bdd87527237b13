#pragma once

#include "game/signals/SignalKey.h"

#include <memory>

namespace QL {

// The key part of a handler port. Tables and connection tables hold every port through a shared pointer to this
// part; the shared ownership frees the whole port (a SignalPortT or a class derived from it).
class SignalPort {
public:
    SignalPort(const SignalPort&) = delete;
    SignalPort& operator=(const SignalPort&) = delete;

    const SignalKey& GetKey() const { return m_key; }
    const std::string& GetName() const { return m_key.GetName(); }
    int GetCode() const { return m_key.GetCode(); }

protected:
    // Only SignalPortT builds ports, so the code always names the port's real argument type.
    explicit SignalPort(const SignalKey& key);
    ~SignalPort();

private:
    SignalKey m_key;
};

using SignalPortPtr = std::shared_ptr<SignalPort>;

} // namespace QL
