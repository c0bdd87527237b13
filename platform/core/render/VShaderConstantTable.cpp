/*
 * Finds registers by a linear, case-sensitive scan, which Add runs first to detect a repeated
 * name; -1 means absent, so registers are expected to be 0 or higher.
 */
#include <platform/core/render/VShaderConstantTable.h>

void VShaderConstantTable::Add(const char* szName, int iRegister) {
    if (!szName || FindByName(szName) >= 0)
        return;
    m_entries.emplace_back(szName, iRegister);
}

int VShaderConstantTable::FindByName(const char* szName) const {
    if (!szName)
        return -1;
    for (const auto& entry : m_entries)
        if (entry.first == szName)
            return entry.second;
    return -1;
}
