#pragma once

#include <string>
#include <utility>
#include <vector>

// The named constants a compiled shader declares, each at its first four-float register.
class VShaderConstantTable {
public:
    VShaderConstantTable() = default;

    // A name declared again keeps its first register.
    void Add(const char* szName, int iRegister);
    // The register of the constant with exactly this name; -1 for none.
    int FindByName(const char* szName) const;
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    // The entries in the order they were added: name and register.
    const std::vector<std::pair<std::string, int>>& GetEntries() const { return m_entries; }

    bool operator==(const VShaderConstantTable& other) const { return m_entries == other.m_entries; }

private:
    std::vector<std::pair<std::string, int>> m_entries;
};
