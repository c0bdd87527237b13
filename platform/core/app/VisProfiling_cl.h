#pragma once

#include <string>
#include <vector>

// Engine profiling: the debug render flags (which debug overlays a renderer draws) and the named groups and
// elements that profiling charts show. Nothing here measures time.
class VisProfiling_cl {
public:
    struct Group {
        int m_iId = 0;
        std::string m_name;
    };
    struct Element {
        int m_iId = 0;
        std::string m_name;
        int m_iGroup = 0;
        // -1 for a top element.
        int m_iParent = -1;
    };

    VisProfiling_cl() = default;
    VisProfiling_cl(const VisProfiling_cl&) = delete;
    VisProfiling_cl& operator=(const VisProfiling_cl&) = delete;

    void SetDebugRenderFlags(unsigned int iFlags) { m_iDebugRenderFlags = iFlags; }
    unsigned int GetDebugRenderFlags() const { return m_iDebugRenderFlags; }

    // The new group's id (1, 2, ...).
    int AddGroup(const char* szName);
    // A new element id on each call: 1, then rising by one.
    int GetFreeElementID() { return m_iNextElementId++; }
    void AddElement(int iId, const char* szName, int iGroup, int iParent = -1);

    const std::vector<Group>& GetGroups() const { return m_groups; }
    const std::vector<Element>& GetElements() const { return m_elements; }

private:
    unsigned int m_iDebugRenderFlags = 0;
    int m_iNextElementId = 1;
    std::vector<Group> m_groups;
    std::vector<Element> m_elements;
};

namespace Vision {
VisProfiling_cl& GetProfiling();
extern VisProfiling_cl& Profiling;
} // namespace Vision
