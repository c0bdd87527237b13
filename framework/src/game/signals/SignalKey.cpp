/*
 * Builds signal keys from a name and code, from an identifier, or from a name whose code the name
 * table supplies.
 */
#include "game/signals/SignalKey.h"

#include "game/signals/SignalId.h"
#include "game/signals/SignalNameTable.h"

namespace QL {

SignalKey::SignalKey(const std::string& name, int code) : m_code(code), m_name(name) {}

SignalKey::SignalKey(const SignalId& id) : m_code(id.GetCode()), m_name(id.GetName()) {}

SignalKey SignalKey::FromName(const std::string& name) { return SignalKey(name, SignalNameTable::GetCode(name)); }

} // namespace QL
