/*
 * Builds attribute ids, either from a given type code or by asking the registry for the name's
 * code.
 */
#include "game/attributes/AttributeId.h"

#include "game/attributes/AttributeTypeRegistry.h"

#include <utility>

namespace QL {

AttributeId::AttributeId(int type, std::string name) : m_type(type), m_name(std::move(name)) {}

AttributeId AttributeId::FromName(const std::string& name) {
    return AttributeId(AttributeTypeRegistry::GetKey(name).GetType(), name);
}

} // namespace QL
