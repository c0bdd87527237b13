#pragma once

#include <platform/core/scene/VisVariable_cl.h>

#include <string>
#include <vector>

class VType;

// The engine variables of one class, built once by the class's static BuildVarList:
//
//     class Door : public VisBaseEntity_cl {
//         V_DECLARE_DYNCREATE(Door)
//         V_DECLARE_VARTABLE(Door)
//         char m_szLock[64] = "";
//     };
//     V_IMPLEMENT_DYNCREATE(Door, VisBaseEntity_cl, &g_module)
//     V_IMPLEMENT_VARTABLE(Door, "Door")
//     void Door::BuildVarList(VisVariableList_cl* pList) {
//         VisVariable_cl::ClearActiveCategory();
//         VisBaseEntity_cl::BuildVarList(pList);   // the base class's variables first
//         pList->Add(VisVariable_cl::String("lock", "Lock name", "", 64, &Door::m_szLock));
//     }
//
// An object uses the table of its own class or, when its class registered none, of its nearest base.
class VisVariableList_cl {
public:
    explicit VisVariableList_cl(const char* szName) : m_name(szName ? szName : "") {}

    const char* GetName() const { return m_name.c_str(); }
    // The model the editor gives a newly placed object of the class ("" for none).
    void SetDefaultModel(const char* szModel) { m_defaultModel = szModel ? szModel : ""; }
    const char* GetDefaultModel() const { return m_defaultModel.c_str(); }
    // A variable of a name already in the table replaces it.
    void Add(VisVariable_cl variable);
    // Exact (case-sensitive) name; none when absent.
    const VisVariable_cl* Find(const char* szName) const;
    int GetCount() const { return static_cast<int>(m_variables.size()); }
    const VisVariable_cl* GetAt(int iIndex) const;

    // The table registered for the type or its nearest base with one, built on first use.
    static VisVariableList_cl* GetListForType(const VType* pType);

private:
    std::string m_name;
    std::string m_defaultModel;
    std::vector<VisVariable_cl> m_variables;
};

// Enters a class's variable table for the lifetime of the object (a static one, normally).
class VisVariableTableRegistration_cl {
public:
    using BuildFunction = void (*)(VisVariableList_cl* pList);

    VisVariableTableRegistration_cl(const VType* pType, const char* szListName, BuildFunction pBuild);
    ~VisVariableTableRegistration_cl();
    VisVariableTableRegistration_cl(const VisVariableTableRegistration_cl&) = delete;
    VisVariableTableRegistration_cl& operator=(const VisVariableTableRegistration_cl&) = delete;

private:
    const VType* m_pType;
};

#define V_DECLARE_VARTABLE(ClassName)                                                                                  \
public:                                                                                                                \
    static void BuildVarList(VisVariableList_cl* pVarList);

#define V_IMPLEMENT_VARTABLE(ClassName, szListName)                                                                    \
    static VisVariableTableRegistration_cl s_vVarTableRegistration_##ClassName(ClassName::GetClassTypeId(),            \
                                                                               szListName, &ClassName::BuildVarList);
