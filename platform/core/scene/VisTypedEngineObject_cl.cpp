/*
 * Implements what engine objects share: a creation number, a component collection, variables set
 * by name, and an announcement on destruction. Both variable setters go through WriteVariable,
 * which looks the name up in the class's table, writes the member and logs refusals; only
 * SetVariable then sends a message. Components are tied to their owner from two sides, the
 * collection entry and the component's owner pointer, and AddComponent and RemoveComponent change
 * both.
 */
#include <platform/core/scene/VisTypedEngineObject_cl.h>

#include <platform/base/VArchive.h>
#include <platform/base/VModule.h>
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/scene/IVObjectComponent.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>

#include <atomic>
#include <cctype>

V_IMPLEMENT_DYNAMIC(VisTypedEngineObject_cl, VTypedObject, &g_vBaseModule)

namespace {
// Atomic, so objects created on different threads still get distinct numbers. The pre-increment in
// the constructor makes the first number 1.
std::atomic<uint64_t> s_creationCounter{0};
constexpr int32_t kTypedObjectVersion = 1;

std::string Describe(const VisTypedEngineObject_cl* pObject) {
    return std::string(pObject->GetTypeId()->GetClassName());
}
} // namespace

VisTypedEngineObject_cl::VisTypedEngineObject_cl() : m_uiCreationNumber(++s_creationCounter), m_components(this) {}

VisTypedEngineObject_cl::~VisTypedEngineObject_cl() {
    // Components are detached before the announcement, so listeners meet an object that has
    // already let go of them. The derived parts are gone by now too: a virtual call made by a
    // listener reaches this class's version, and the pointer serves for identity rather than for
    // derived data.
    m_components.DetachAllOnOwnerDestroyed();
    VisCallback_cl& destroyed = Vision::GetCallbacks().OnObjectDestroyed;
    VisObjectDestroyedDataObject_cl data(&destroyed, this);
    destroyed.TriggerCallbacks(&data);
}

void VisTypedEngineObject_cl::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        // Loading reads the fields in exactly this order; a field added on one side must be added
        // at the same place on the other.
        ar << kTypedObjectVersion;
        ar << m_components;
        ar << VArchive::kEndMarker;
        return;
    }
    int32_t iVersion = 0, iMarker = 0;
    ar >> iVersion;
    ar >> m_components;
    ar >> iMarker;
}

void VisTypedEngineObject_cl::MessageFunction(int, intptr_t, intptr_t) {}

VisVariableList_cl* VisTypedEngineObject_cl::GetVariableList() const {
    // GetTypeId gives the object's actual class, so the lookup starts at the most derived type and
    // not at this one.
    return VisVariableList_cl::GetListForType(GetTypeId());
}

bool VisTypedEngineObject_cl::WriteVariable(const char* szName, const char* szValue,
                                            const VisVariable_cl** ppVariable) {
    // The steps run from lookup to length to parsing, each with its own log line. The out
    // parameter is set only on success, so callers may use it only after true.
    VisVariableList_cl* pList = GetVariableList();
    const VisVariable_cl* pVariable = pList ? pList->Find(szName) : nullptr;
    if (!pVariable) {
        Vision::GetEngineLog().AddLine("Unknown variable '" + std::string(szName ? szName : "") + "' of " +
                                       Describe(this));
        return false;
    }
    // Write checks the length as well; testing it here first lets the log tell a value that is too
    // long from one that does not parse.
    if (!pVariable->Fits(szValue)) {
        // The maximum length counts the terminator, so a variable of length 64 takes at most 63
        // characters.
        Vision::GetEngineLog().AddLine("Value too long for variable '" + std::string(pVariable->GetName()) + "' of " +
                                       Describe(this) + " (at most " + std::to_string(pVariable->GetMaxLength() - 1) +
                                       " characters)");
        return false;
    }
    if (!pVariable->Write(this, szValue)) {
        Vision::GetEngineLog().AddLine("Bad value '" + std::string(szValue ? szValue : "") + "' for variable '" +
                                       pVariable->GetName() + "' of " + Describe(this));
        return false;
    }
    *ppVariable = pVariable;
    return true;
}

bool VisTypedEngineObject_cl::SetVariable(const char* szName, const char* szValue) {
    const VisVariable_cl* pVariable = nullptr;
    if (!WriteVariable(szName, szValue, &pVariable))
        return false;
    // The record's own name: stable and zero-terminated for as long as the class exists.
    Vision::Game.SendMsg(this, VIS_MSG_VARIABLE_CHANGED, reinterpret_cast<intptr_t>(pVariable->GetName()), 0);
    return true;
}

bool VisTypedEngineObject_cl::SetVariableSilently(const char* szName, const char* szValue) {
    const VisVariable_cl* pVariable = nullptr;
    return WriteVariable(szName, szValue, &pVariable);
}

// For a ="1" b="2" the first pass finds the equals sign at 2 and the closing quote at 5, trims the
// name to "a", takes the one character at 4 as the value and goes on at 6. Blanks may stand before
// the equals sign, but the opening quote must follow it directly. There is no escape, so a value
// cannot contain a double quote.
bool VisTypedEngineObject_cl::ApplyVariableString(const char* szVariables) {
    const std::string text = szVariables ? szVariables : "";
    bool bAllApplied = true;
    size_t uiPos = 0;
    auto skipSpace = [&] {
        while (uiPos < text.size() && std::isspace(static_cast<unsigned char>(text[uiPos])))
            ++uiPos;
    };
    for (skipSpace(); uiPos < text.size(); skipSpace()) {
        const size_t uiEquals = text.find('=', uiPos);
        const bool bQuoted = uiEquals != std::string::npos && uiEquals + 1 < text.size() && text[uiEquals + 1] == '"';
        const size_t uiClose = bQuoted ? text.find('"', uiEquals + 2) : std::string::npos;
        // A missing equals sign, opening quote or closing quote all end up as npos here. No place
        // to resume is known then, so parsing stops; items written before this one stay written.
        if (uiClose == std::string::npos) {
            Vision::GetEngineLog().AddLine("Malformed variable string for " + Describe(this) + ": " + text);
            return false;
        }
        std::string name = text.substr(uiPos, uiEquals - uiPos);
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
            name.pop_back();
        const std::string value = text.substr(uiEquals + 2, uiClose - uiEquals - 2);
        // A refused item only clears the result, and the items after it are still applied.
        if (!SetVariableSilently(name.c_str(), value.c_str()))
            bAllApplied = false;
        uiPos = uiClose + 1;
    }
    return bAllApplied;
}

bool VisTypedEngineObject_cl::GetVariableValue(const char* szName, std::string& value) {
    VisVariableList_cl* pList = GetVariableList();
    const VisVariable_cl* pVariable = pList ? pList->Find(szName) : nullptr;
    // The caller's string is left untouched when the name is unknown.
    if (!pVariable)
        return false;
    value = pVariable->Read(this);
    return true;
}

bool VisTypedEngineObject_cl::AddComponent(IVObjectComponent* pComponent) {
    // The owner test keeps a component from being attached to two objects at once.
    if (!pComponent || pComponent->GetOwner() || m_components.Contains(pComponent))
        return false;
    std::string errorText;
    // The component has the last word, and is asked before anything has changed, so a refusal
    // needs no undoing.
    if (!pComponent->CanAttachToObject(this, errorText)) {
        Vision::GetEngineLog().AddLine("Component " + Describe(pComponent) + " refused " + Describe(this) +
                                       (errorText.empty() ? std::string() : ": " + errorText));
        return false;
    }
    // Added before SetOwner, so an override of SetOwner already finds the component in the
    // collection, which holds a reference to it.
    m_components.Add(pComponent);
    pComponent->SetOwner(this);
    return true;
}

bool VisTypedEngineObject_cl::RemoveComponent(IVObjectComponent* pComponent) {
    if (!pComponent || !m_components.Contains(pComponent))
        return false;
    // Held across SetOwner, whose override may drop the collection's reference indirectly.
    VSmartPtr<IVObjectComponent> spKeep(pComponent);
    // The reverse of attaching: the component is told while it is still in the collection.
    pComponent->SetOwner(nullptr);
    m_components.Remove(pComponent);
    return true;
}

void VisTypedEngineObject_cl::RemoveAllComponents() {
    // Index by index from the back: an override may remove further components or refuse one.
    for (int i = m_components.Count() - 1; i >= 0; --i) {
        // One removal may take others with it. If the call at index 4 of five components leaves
        // two, i drops to 3 and is pulled back to 1. A component that refuses is passed over
        // because i still decreases, so the loop ends.
        if (i >= m_components.Count())
            i = m_components.Count() - 1;
        if (i < 0)
            break;
        RemoveComponent(m_components.GetAt(i));
    }
}

IVObjectComponent* VisTypedEngineObject_cl::GetComponentOfType(const VType* pType) const {
    for (int i = 0; i < m_components.Count(); ++i) {
        IVObjectComponent* pComponent = m_components.GetAt(i);
        // Type records are compared by address, so a component of a class derived from pType is
        // not found. The match also makes the static_cast in the template version valid.
        if (pComponent->GetTypeId() == pType)
            return pComponent;
    }
    return nullptr;
}
