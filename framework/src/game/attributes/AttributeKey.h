#pragma once

#include "game/attributes/AttributeId.h"

#include <string>

namespace QL {

// Declares an attribute name with its type code. Constructing a key registers the name in the
// AttributeTypeRegistry unless it is registered already (the first registration stays).
class AttributeKey {
public:
    AttributeKey(std::string name, int type);

    const std::string& GetName() const { return m_name; }
    int GetType() const { return m_type; }

    AttributeId GetId() const { return AttributeId(m_type, m_name); }
    operator AttributeId() const { return GetId(); }

private:
    friend class AttributeTypeRegistry;
    struct Unregistered {};
    // A key that only describes a name; the registry hands these out.
    AttributeKey(std::string name, int type, Unregistered);

    std::string m_name;
    int m_type;
};

} // namespace QL
