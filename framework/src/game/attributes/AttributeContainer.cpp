/*
 * Keeps attribute values in a map from name to AttributeRecord and moves them to and from an
 * archive. Each setter wraps its value and the id in a temporary record and hands it to Store,
 * while the getters go through Find and let the record convert its value. Save and Load must agree
 * on the order of the fields. Load, Store and Clear raise m_dirty; saving leaves it as it is, and
 * ClearDirty lowers it.
 */
#include "game/attributes/AttributeContainer.h"

#include "game/support/ProblemReporter.h"

#include <platform/base/VArchive.h>

#include <cstdint>
#include <utility>

namespace QL {

namespace {

// The smallest stored record: an empty name (its length), the type code and the end marker.
constexpr int64_t kMinRecordSize = 3 * sizeof(int32_t);

} // namespace

void AttributeContainer::Serialize(VArchive& ar) {
    if (ar.IsLoading())
        Load(ar);
    else
        Save(ar);
}

void AttributeContainer::Save(VArchive& ar) {
    ar << static_cast<int32_t>(kArchiveVersion);
    ar << static_cast<uint32_t>(m_records.size());
    for (auto& entry : m_records)
        entry.second.Serialize(ar);
    ar << VArchive::kEndMarker;
}

void AttributeContainer::Load(VArchive& ar) {
    if (ar.IsError())
        return;
    // Records are collected in a local map, so a failure halfway through the archive cannot
    // disturb m_records.
    std::map<std::string, AttributeRecord> records;
    int32_t version = 0;
    ar >> version;
    if (version >= 1) {
        // Stored unsigned, read signed: a count from 2^31 up reads no record.
        int32_t count = 0;
        ar >> count;
        // Stops a damaged count before the loop starts. A record takes at least 12 bytes, so with
        // 100 bytes left at most 8 fit and a count of 9 sets the error.
        if (count > 0 && count > ar.GetRemainingBytes() / kMinRecordSize)
            ar.SetError("attribute count larger than the data left");
        for (int32_t i = 0; i < count && !ar.IsError(); ++i) {
            AttributeRecord record;
            record.Serialize(ar);
            // A record with an unknown type code comes back with code 0 and is dropped here. If a
            // name occurs twice, the later value wins, since Assign on the existing entry replaces
            // only the value.
            if (!ar.IsError() && !record.GetName().empty() && record.GetType() != kAttributeNone)
                records[record.GetName()].Assign(record);
        }
    }
    int32_t marker = 0;
    ar >> marker;
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, !ar.IsError(),
                         "AttributeContainer: the attributes in archive \"%s\" cannot be read: %s", ar.GetName(),
                         ar.GetErrorText()))
        return;
    m_records = std::move(records);
    m_dirty = true;
}

bool AttributeContainer::Contains(const AttributeId& id) const { return Find(id) != nullptr; }

// The pointer leads into the map: later stores keep it valid, but Clear or a successful load ends
// its life.
const AttributeRecord* AttributeContainer::Find(const AttributeId& id) const {
    auto found = m_records.find(id.GetName());
    return found != m_records.end() ? &found->second : nullptr;
}

bool AttributeContainer::GetBool(const AttributeId& id) const {
    const AttributeRecord* record = Find(id);
    return record ? record->GetBool() : false;
}

int AttributeContainer::GetInt(const AttributeId& id) const {
    const AttributeRecord* record = Find(id);
    return record ? record->GetInt() : 0;
}

float AttributeContainer::GetFloat(const AttributeId& id) const {
    const AttributeRecord* record = Find(id);
    return record ? record->GetFloat() : 0.0f;
}

std::string AttributeContainer::GetString(const AttributeId& id) const {
    const AttributeRecord* record = Find(id);
    return record ? record->GetString() : std::string();
}

VisVector_cl AttributeContainer::GetVector(const AttributeId& id) const {
    const AttributeRecord* record = Find(id);
    return record ? record->GetVector() : VisVector_cl(0.0f, 0.0f, 0.0f);
}

VisTypedEngineObject_cl* AttributeContainer::GetObject(const AttributeId& id) const {
    const AttributeRecord* record = Find(id);
    return record ? record->GetObject() : nullptr;
}

void AttributeContainer::SetBool(const AttributeId& id, bool value) {
    Store(AttributeRecord(id, AttributeValue(std::in_place_type<bool>, value)));
}

void AttributeContainer::SetInt(const AttributeId& id, int value) {
    Store(AttributeRecord(id, AttributeValue(std::in_place_type<int>, value)));
}

// The value keeps its own kind even under another type code. Setting 2.7 on an attribute of type
// int holds the float 2.7, so GetFloat still gives 2.7, GetInt gives 2, and saving writes 2.
void AttributeContainer::SetFloat(const AttributeId& id, float value) {
    Store(AttributeRecord(id, AttributeValue(std::in_place_type<float>, value)));
}

void AttributeContainer::SetString(const AttributeId& id, const std::string& value) {
    Store(AttributeRecord(id, AttributeValue(std::in_place_type<std::string>, value)));
}

void AttributeContainer::SetVector(const AttributeId& id, const VisVector_cl& value) {
    Store(AttributeRecord(id, AttributeValue(std::in_place_type<VisVector_cl>, value)));
}

void AttributeContainer::SetObject(const AttributeId& id, VisTypedEngineObject_cl* value) {
    Store(AttributeRecord(id, AttributeValue(std::in_place_type<VisTypedEngineObject_cl*>, value)));
}

// The lookup inserts a blank record for a new name; its type code 0 lets Assign take over the id.
// The container turns dirty even when the value is unchanged.
void AttributeContainer::Store(const AttributeRecord& record) {
    m_records[record.GetName()].Assign(record);
    m_dirty = true;
}

void AttributeContainer::GetAll(std::vector<AttributeRecord>& list) const {
    list.reserve(list.size() + m_records.size());
    for (const auto& entry : m_records)
        list.push_back(entry.second);
}

void AttributeContainer::Clear() {
    m_records.clear();
    m_dirty = true;
}

} // namespace QL
