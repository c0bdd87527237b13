#pragma once

#include <string>

// Which shader technique variants the renderer may pick. The exclusion tags are kept; our renderers have no
// technique variants to exclude yet.
class VTechniqueConfig {
public:
    // The engine's global configuration.
    static VTechniqueConfig& GetGlobalConfig();

    // Null counts as none.
    void SetExclusionTags(const char* szTags) { m_exclusionTags = szTags ? szTags : ""; }
    const char* GetExclusionTags() const { return m_exclusionTags.c_str(); }

private:
    std::string m_exclusionTags;
};
