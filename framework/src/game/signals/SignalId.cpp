#include "game/signals/SignalId.h"

#include "game/signals/SignalNameTable.h"

namespace QL {

SignalId::SignalId(const std::string& name, int code) : m_name(name), m_code(code) {
    SignalNameTable::Register(m_name, m_code);
}

SignalId::SignalId(const std::string& name, int code, Unregistered) : m_name(name), m_code(code) {}

// The name table keeps the name: it lists every name ever registered.
SignalId::~SignalId() = default;

SignalId SignalId::FromName(const std::string& name) {
    return SignalId(name, SignalNameTable::GetCode(name), Unregistered{});
}

} // namespace QL
