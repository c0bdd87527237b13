#pragma once

#include <platform/base/VTypedObject.h>
#include <platform/core/scene/VObjectComponentCollection.h>

#include <cstdint>
#include <string>

class IVObjectComponent;
class VisCallback_cl;
class VisVariable_cl;
class VisVariableList_cl;

// Engine message ids.
// Sent to every entity with a physics object before the physics step, and after it (no parameters).
constexpr int VIS_MSG_PHYSICS_UPDATE_BEGIN = 10003;
constexpr int VIS_MSG_PHYSICS_UPDATE_FINISHED = 10004;
// Sent after SetVariable wrote a variable; paramA is the variable's zero-terminated name (const char*).
constexpr int VIS_MSG_VARIABLE_CHANGED = 11001;

// The typed engine object: the base of entities, components and every engine object the game passes
// around. It owns a collection of object components and has the engine variables of its class.
//
// Its destruction is announced through Vision::Callbacks.OnObjectDestroyed (data:
// VisObjectDestroyedDataObject_cl), so layers above the core (the script proxies) can drop what they
// hold without the core knowing them.
class VisTypedEngineObject_cl : public VTypedObject {
    V_DECLARE_DYNAMIC(VisTypedEngineObject_cl)

public:
    VisTypedEngineObject_cl();
    ~VisTypedEngineObject_cl() override;
    VisTypedEngineObject_cl(const VisTypedEngineObject_cl&) = delete;
    VisTypedEngineObject_cl& operator=(const VisTypedEngineObject_cl&) = delete;

    // The typed-object part of an archive: version, the component collection, end marker.
    void Serialize(VArchive& ar) override;

    // Engine messages; Vision::Game.SendMsg calls this. Empty by default.
    virtual void MessageFunction(int iID, intptr_t iParamA, intptr_t iParamB);

    // Engine variables (the table of the class, see VisVariableList_cl). False for an unknown name and
    // for a value that does not fit the variable's maximum length with its terminator; otherwise the
    // member is written and the object is sent VIS_MSG_VARIABLE_CHANGED with the variable's name.
    virtual bool SetVariable(const char* szName, const char* szValue);
    // Writes like SetVariable but sends no message: for the variable strings of entity templates and
    // scenes, whose entities are set up by their InitFunction afterwards.
    bool SetVariableSilently(const char* szName, const char* szValue);
    // Applies a variable string (name="value" items separated by white space) without messages.
    // Every item is tried; false when an item was malformed or refused (each one gets a log line).
    bool ApplyVariableString(const char* szVariables);
    // False for an unknown name.
    bool GetVariableValue(const char* szName, std::string& value);
    // The table of the object's class or of its nearest base that has one; none when no class has.
    VisVariableList_cl* GetVariableList() const;

    // Components. AddComponent is false for a null component, one that already has an owner and one
    // whose CanAttachToObject refuses; otherwise the collection takes a reference and the component
    // gets SetOwner(this). RemoveComponent is false when the component is not attached here; otherwise
    // it gets SetOwner(nullptr), leaves the collection and the collection's reference is released.
    virtual bool AddComponent(IVObjectComponent* pComponent);
    virtual bool RemoveComponent(IVObjectComponent* pComponent);
    // Removes each component through the virtual RemoveComponent, last to first.
    void RemoveAllComponents();
    // The first component whose type record is exactly `pType`.
    IVObjectComponent* GetComponentOfType(const VType* pType) const;
    template <class T> T* GetComponentOfType() const {
        return static_cast<T*>(GetComponentOfType(T::GetClassTypeId()));
    }
    VObjectComponentCollection& Components() { return m_components; }
    const VObjectComponentCollection& Components() const { return m_components; }

    // A number that grows with every engine object created: the order of creation.
    uint64_t GetCreationNumber() const { return m_uiCreationNumber; }

private:
    bool WriteVariable(const char* szName, const char* szValue, const VisVariable_cl** ppVariable);

    uint64_t m_uiCreationNumber;
    VObjectComponentCollection m_components;
};
