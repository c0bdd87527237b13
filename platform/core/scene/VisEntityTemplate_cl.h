#pragma once

#include <platform/core/math/VisVector_cl.h>

// What VisGame_cl::CreateEntity(VisEntityTemplate_cl&) makes. The strings are borrowed for the call;
// null means none.
class VisEntityTemplate_cl {
public:
    const char* m_pszClassName = nullptr;
    VisVector_cl m_vPosition;
    // Euler angles in degrees: (heading, pitch, roll).
    VisVector_cl m_vOrientation;
    const char* m_pszKey = nullptr;
    const char* m_pszModelFile = nullptr;
    // name="value" items separated by white space, applied without VIS_MSG_VARIABLE_CHANGED.
    const char* m_pszVarString = nullptr;
    // Run the entity's InitFunction once the fields and variables are applied.
    bool m_bCallInitFunction = true;
};
