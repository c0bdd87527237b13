#pragma once

#include "game/attributes/AttributeId.h"

#include <platform/core/math/VisVector_cl.h>

#include <string>
#include <variant>

class VArchive;
class VisTypedEngineObject_cl;

namespace QL {

// The value of an attribute; which alternative it holds is independent of the record's type code.
// The object is not owned.
using AttributeValue = std::variant<bool, int, float, std::string, VisVector_cl, VisTypedEngineObject_cl*>;

// One attribute: {type code, name} and a value.
class AttributeRecord {
public:
    // The blank record: type code 0, name "Void", int 0.
    AttributeRecord();
    AttributeRecord(const AttributeId& id, AttributeValue value);

    // The value always; the source's id only when this record's name is empty or its type code 0, so
    // an existing attribute keeps its id when it is overwritten.
    void Assign(const AttributeRecord& source);

    AttributeId GetId() const { return AttributeId(m_type, m_name); }
    void SetId(const AttributeId& id);
    int GetType() const { return m_type; }
    const std::string& GetName() const { return m_name; }

    const AttributeValue& GetValue() const { return m_value; }
    void SetValue(AttributeValue value) { m_value = std::move(value); }
    // The type code of the kind of value held (1 to 6).
    int GetValueType() const { return static_cast<int>(m_value.index()) + kAttributeBool; }

    // The value as the kind asked for: bool, int and float convert into each other numerically
    // (true is 1, non-zero is true, float to int truncates); any other kind gives the zero value.
    bool GetBool() const;
    int GetInt() const;
    float GetFloat() const;
    std::string GetString() const;
    VisVector_cl GetVector() const;
    VisTypedEngineObject_cl* GetObject() const;

    // Name, type code, the value of the kind the type code names (converted as the getters do;
    // nothing for an object or an unknown code), end marker. Loading registers a new name with the
    // code read and takes the registered code; a code outside 1 to 6 reads no value, registers
    // nothing and leaves type code 0, so the container drops the record. An object reads as none.
    void Serialize(VArchive& ar);

private:
    int m_type;
    std::string m_name;
    AttributeValue m_value;
};

} // namespace QL
