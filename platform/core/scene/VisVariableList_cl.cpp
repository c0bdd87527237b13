/*
 * Maps types to variable tables and builds each table when it is first asked for. Registration
 * objects enter a type with its build function; GetListForType walks from a type up its base
 * classes, fills the first registered table it meets and returns it from then on. Nothing here
 * locks, so registration and first lookups must not run concurrently.
 */
#include <platform/core/scene/VisVariableList_cl.h>

#include <platform/base/VType.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {
struct TableEntry {
    const VType* m_pType;
    std::string m_name;
    VisVariableTableRegistration_cl::BuildFunction m_pBuild;
    // Null until the first lookup. The entry owns the list, which stays at its address when the
    // vector moves its entries.
    std::unique_ptr<VisVariableList_cl> m_spList;
};

// Never destroyed: objects may look their table up until the very end of the process.
std::vector<TableEntry>& Tables() {
    static auto* pTables = new std::vector<TableEntry>();
    return *pTables;
}
} // namespace

void VisVariableList_cl::Add(VisVariable_cl variable) {
    for (VisVariable_cl& existing : m_variables) {
        if (std::strcmp(existing.GetName(), variable.GetName()) == 0) {
            // Replaced in place, so a derived class that redefines a base variable keeps its
            // index.
            existing = std::move(variable);
            return;
        }
    }
    m_variables.push_back(std::move(variable));
}

const VisVariable_cl* VisVariableList_cl::Find(const char* szName) const {
    if (!szName)
        return nullptr;
    for (const VisVariable_cl& variable : m_variables)
        if (std::strcmp(variable.GetName(), szName) == 0)
            return &variable;
    return nullptr;
}

const VisVariable_cl* VisVariableList_cl::GetAt(int iIndex) const {
    return iIndex >= 0 && iIndex < GetCount() ? &m_variables[static_cast<size_t>(iIndex)] : nullptr;
}

VisVariableList_cl* VisVariableList_cl::GetListForType(const VType* pType) {
    for (const VType* pCurrent = pType; pCurrent; pCurrent = pCurrent->GetBaseClass()) {
        for (TableEntry& entry : Tables()) {
            if (entry.m_pType != pCurrent)
                continue;
            // The list is stored before the build function runs, so a lookup of the same type from
            // inside it gets the list being filled instead of starting a second build.
            if (!entry.m_spList) {
                entry.m_spList = std::make_unique<VisVariableList_cl>(entry.m_name.c_str());
                entry.m_pBuild(entry.m_spList.get());
                // The active category is global; clearing it keeps the last one set here from
                // leaking into the next table.
                VisVariable_cl::ClearActiveCategory();
            }
            return entry.m_spList.get();
        }
    }
    return nullptr;
}

VisVariableTableRegistration_cl::VisVariableTableRegistration_cl(const VType* pType, const char* szListName,
                                                                 BuildFunction pBuild)
    : m_pType(pType) {
    if (pType && pBuild)
        Tables().push_back(TableEntry{pType, szListName ? szListName : "", pBuild, nullptr});
}

VisVariableTableRegistration_cl::~VisVariableTableRegistration_cl() {
    auto& tables = Tables();
    // Erasing the entry destroys its list, so list and variable pointers obtained for this type
    // end here.
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [this](const TableEntry& entry) { return entry.m_pType == m_pType; }),
                 tables.end());
}
