/*
 * Holds one attribute value in a variant, converts it on reading and archives it. The type code
 * decides what is written, the variant what is held, and the getters bridge the two when they
 * differ. Loading reads everything into locals first, then settles the id through the
 * AttributeTypeRegistry, so the registry's code wins over the archive's.
 */
#include "game/attributes/AttributeRecord.h"

#include "game/attributes/AttributeTypeRegistry.h"

#include <platform/base/VArchive.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace QL {

namespace {

// Tries the three numeric kinds in turn; strings, vectors and objects fall through to zero.
// GetBool and GetInt handle a float before coming here, since a plain cast to int would lose
// fractions and is undefined outside the int range.
template <class T> T NumericValue(const AttributeValue& value) {
    if (const bool* b = std::get_if<bool>(&value))
        return static_cast<T>(*b ? 1 : 0);
    if (const int* i = std::get_if<int>(&value))
        return static_cast<T>(*i);
    if (const float* f = std::get_if<float>(&value))
        return static_cast<T>(*f);
    return T();
}

// Truncation towards zero; values outside the int range clamp, NaN gives 0.
int FloatToInt(float value) {
    if (std::isnan(value))
        return 0;
    // The int maximum rounds up to 2147483648 as a float, so equality is already out of range and
    // has to clamp too.
    if (value >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The vector as three floats; w reads back as 1.
void WriteVector(VArchive& ar, const VisVector_cl& v) { ar << v.x << v.y << v.z; }

VisVector_cl ReadVector(VArchive& ar) {
    VisVector_cl v;
    ar >> v.x >> v.y >> v.z;
    return v;
}

} // namespace

AttributeRecord::AttributeRecord() : m_type(kAttributeNone), m_name("Void"), m_value(std::in_place_type<int>, 0) {}

AttributeRecord::AttributeRecord(const AttributeId& id, AttributeValue value)
    : m_type(id.GetType()), m_name(id.GetName()), m_value(std::move(value)) {}

// The id test comes before the value is copied and looks only at this record. A blank record, such
// as the one a map lookup inserts, is named "Void" but has type code 0, so it takes the source's
// id.
void AttributeRecord::Assign(const AttributeRecord& source) {
    if (m_name.empty() || m_type == kAttributeNone) {
        m_type = source.m_type;
        m_name = source.m_name;
    }
    m_value = source.m_value;
}

void AttributeRecord::SetId(const AttributeId& id) {
    m_type = id.GetType();
    m_name = id.GetName();
}

bool AttributeRecord::GetBool() const {
    // Compared as a float, because going through int would turn 0.5 into 0 and so into false.
    if (const float* f = std::get_if<float>(&m_value))
        return *f != 0.0f;
    return NumericValue<int>(m_value) != 0;
}

int AttributeRecord::GetInt() const {
    if (const float* f = std::get_if<float>(&m_value))
        return FloatToInt(*f);
    return NumericValue<int>(m_value);
}

float AttributeRecord::GetFloat() const { return NumericValue<float>(m_value); }

std::string AttributeRecord::GetString() const {
    const std::string* text = std::get_if<std::string>(&m_value);
    return text ? *text : std::string();
}

VisVector_cl AttributeRecord::GetVector() const {
    const VisVector_cl* v = std::get_if<VisVector_cl>(&m_value);
    return v ? *v : VisVector_cl(0.0f, 0.0f, 0.0f);
}

VisTypedEngineObject_cl* AttributeRecord::GetObject() const {
    VisTypedEngineObject_cl* const* object = std::get_if<VisTypedEngineObject_cl*>(&m_value);
    return object ? *object : nullptr;
}

void AttributeRecord::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        ar.WriteStringBinary(m_name);
        ar << static_cast<int32_t>(m_type);
        // The type code picks the getter, so the bytes match what loading expects for that code. A
        // float 2.7 under the int code is written as 2, and a number under the string code as an
        // empty string.
        switch (m_type) {
        case kAttributeBool:
            ar << GetBool();
            break;
        case kAttributeInt:
            ar << static_cast<int32_t>(GetInt());
            break;
        case kAttributeFloat:
            ar << GetFloat();
            break;
        case kAttributeString:
            ar.WriteStringBinary(GetString());
            break;
        case kAttributeVector:
            WriteVector(ar, GetVector());
            break;
        default:
            break;
        }
        ar << VArchive::kEndMarker;
        return;
    }

    std::string name;
    int32_t type = kAttributeNone;
    ar >> name >> type;
    // Stays int 0 when the code read is unknown; no value bytes are consumed then, and the end
    // marker is expected next.
    AttributeValue value(std::in_place_type<int>, 0);
    switch (type) {
    case kAttributeBool: {
        bool b = false;
        ar >> b;
        value.emplace<bool>(b);
        break;
    }
    case kAttributeInt: {
        int32_t i = 0;
        ar >> i;
        value.emplace<int>(i);
        break;
    }
    case kAttributeFloat: {
        float f = 0.0f;
        ar >> f;
        value.emplace<float>(f);
        break;
    }
    case kAttributeString: {
        std::string text;
        ar >> text;
        value.emplace<std::string>(std::move(text));
        break;
    }
    case kAttributeVector:
        value.emplace<VisVector_cl>(ReadVector(ar));
        break;
    case kAttributeObject:
        value.emplace<VisTypedEngineObject_cl*>(nullptr);
        break;
    default:
        break;
    }
    int32_t marker = 0;
    ar >> marker;

    m_value = std::move(value);
    // Codes the game never writes must not reach the process-wide registry; a half-read record
    // registers nothing either.
    const bool known = type >= kAttributeBool && type <= kAttributeObject;
    if (!known || ar.IsError()) {
        SetId(AttributeId(kAttributeNone, std::move(name)));
        return;
    }
    // Registering has no effect on a known name, and FromName then fetches the code that counts.
    // If the archive holds int 3 for a name registered as float, the record gets the float code,
    // still holds int 3, and writes 3.0 at its next save.
    if (!name.empty())
        AttributeTypeRegistry::Register(name, type);
    SetId(AttributeId::FromName(name));
}

} // namespace QL
