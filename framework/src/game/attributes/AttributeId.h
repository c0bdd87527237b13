#pragma once

#include <string>

namespace QL {

// Type codes of attributes; the same numbering as the signal parameter codes.
enum AttributeType : int {
    kAttributeNone = 0,
    kAttributeBool = 1,
    kAttributeInt = 2,
    kAttributeFloat = 3,
    kAttributeString = 4,
    kAttributeVector = 5,
    kAttributeObject = 6,
};

// Addresses an attribute: {type code, name}. Passed by value.
class AttributeId {
public:
    AttributeId() = default;
    AttributeId(int type, std::string name);

    // {registered type code, name}; an unregistered name gives type code 0.
    static AttributeId FromName(const std::string& name);

    int GetType() const { return m_type; }
    const std::string& GetName() const { return m_name; }

    bool operator==(const AttributeId& other) const { return m_type == other.m_type && m_name == other.m_name; }
    bool operator!=(const AttributeId& other) const { return !(*this == other); }

private:
    int m_type = kAttributeNone;
    std::string m_name;
};

} // namespace QL
