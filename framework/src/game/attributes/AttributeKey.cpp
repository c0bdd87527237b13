/*
 * Constructs keys; the public constructor also registers the name, while the tagged one leaves the
 * registry untouched.
 */
#include "game/attributes/AttributeKey.h"

#include "game/attributes/AttributeTypeRegistry.h"

#include <utility>

namespace QL {

AttributeKey::AttributeKey(std::string name, int type) : m_name(std::move(name)), m_type(type) {
    // Reads the members, because the name parameter has been moved from.
    AttributeTypeRegistry::Register(m_name, m_type);
}

AttributeKey::AttributeKey(std::string name, int type, Unregistered) : m_name(std::move(name)), m_type(type) {}

} // namespace QL
