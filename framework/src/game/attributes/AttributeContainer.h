#pragma once

#include "game/attributes/AttributeRecord.h"

#include <map>
#include <string>
#include <vector>

class VArchive;

namespace QL {

// The typed named attributes of an entity (or of a query's answer). Records are kept in ascending
// byte order of their names; every lookup uses the id's name only.
class AttributeContainer {
public:
    static constexpr int kArchiveVersion = 1;

    AttributeContainer() = default;
    virtual ~AttributeContainer() = default;
    AttributeContainer(const AttributeContainer&) = default;
    AttributeContainer& operator=(const AttributeContainer&) = default;

    // Version, count, the records in name order, end marker. Loading replaces every record (it never
    // merges); an archive that cannot be read is reported and leaves the container as it was.
    virtual void Serialize(VArchive& ar);

    bool Contains(const AttributeId& id) const;

    // The value as that kind (converted as AttributeRecord's getters do); a missing attribute reads as
    // the kind's zero value.
    bool GetBool(const AttributeId& id) const;
    int GetInt(const AttributeId& id) const;
    float GetFloat(const AttributeId& id) const;
    std::string GetString(const AttributeId& id) const;
    VisVector_cl GetVector(const AttributeId& id) const;
    VisTypedEngineObject_cl* GetObject(const AttributeId& id) const;

    void SetBool(const AttributeId& id, bool value);
    void SetInt(const AttributeId& id, int value);
    void SetFloat(const AttributeId& id, float value);
    void SetString(const AttributeId& id, const std::string& value);
    void SetVector(const AttributeId& id, const VisVector_cl& value);
    void SetObject(const AttributeId& id, VisTypedEngineObject_cl* value);

    // records[name] := record by AttributeRecord::Assign (a missing name starts as a blank record):
    // an existing record keeps its type code whatever kind of value it takes.
    void Store(const AttributeRecord& record);
    // Appends copies of all records, in name order.
    void GetAll(std::vector<AttributeRecord>& list) const;
    void Clear();

    bool IsDirty() const { return m_dirty; }
    void ClearDirty() { m_dirty = false; }

private:
    const AttributeRecord* Find(const AttributeId& id) const;
    void Load(VArchive& ar);
    void Save(VArchive& ar);

    std::map<std::string, AttributeRecord> m_records;
    bool m_dirty = false;
};

} // namespace QL
