/*
 * Stores the port's key, which stays fixed for the port's lifetime.
 */
#include "game/signals/SignalPort.h"

namespace QL {

SignalPort::SignalPort(const SignalKey& key) : m_key(key) {}

SignalPort::~SignalPort() = default;

} // namespace QL
