/*
 * Stores profiling groups and elements in the order they are added; a group gets its id here,
 * while an element brings its own.
 */
#include <platform/core/app/VisProfiling_cl.h>

VisProfiling_cl& Vision::GetProfiling() {
    static VisProfiling_cl* pProfiling = new VisProfiling_cl();
    return *pProfiling;
}

namespace Vision {
VisProfiling_cl& Profiling = GetProfiling();
} // namespace Vision

int VisProfiling_cl::AddGroup(const char* szName) {
    Group group;
    // Groups are never removed, so the size gives unique ids: with two stored, the next is 3.
    group.m_iId = static_cast<int>(m_groups.size()) + 1;
    group.m_name = szName ? szName : "";
    m_groups.push_back(group);
    return group.m_iId;
}

void VisProfiling_cl::AddElement(int iId, const char* szName, int iGroup, int iParent) {
    Element element;
    element.m_iId = iId;
    element.m_name = szName ? szName : "";
    element.m_iGroup = iGroup;
    element.m_iParent = iParent;
    m_elements.push_back(element);
}
