#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/scene/VisTypedEngineObject_cl.h>

#include <string>

// Component flag bit 0: the component is left out when its owner is archived.
constexpr int VIS_OBJECTCOMPONENTFLAG_NOSERIALIZE = 1;

// An object component: a reference-counted typed engine object attached to one owner at a time
// (VisTypedEngineObject_cl::AddComponent). The owner's collection holds a reference to it.
class IVObjectComponent : public VisTypedEngineObject_cl, public VRefCounter {
    V_DECLARE_DYNAMIC(IVObjectComponent)

public:
    explicit IVObjectComponent(int iComponentID = 0, int iComponentFlags = 0);
    ~IVObjectComponent() override;

    VisTypedEngineObject_cl* GetOwner() const { return m_pOwner; }
    int GetComponentID() const { return m_iComponentID; }
    int GetComponentFlags() const { return m_iComponentFlags; }
    void SetComponentFlags(int iFlags) { m_iComponentFlags = iFlags; }

    // Records the owner (none on detachment); overrides call this.
    virtual void SetOwner(VisTypedEngineObject_cl* pOwner);
    // True unless component flag bit 0 is set.
    virtual bool IsSerializable() const;
    // Asked by AddComponent before attaching; a refusal explains itself in `errorText`. True by default.
    virtual bool CanAttachToObject(VisTypedEngineObject_cl* pObject, std::string& errorText);

    // The base part of every component record: version, component id, component flags, end marker.
    // Derived components write it first, then their own record.
    void Serialize(VArchive& ar) override;

private:
    friend class VObjectComponentCollection;

    VisTypedEngineObject_cl* m_pOwner = nullptr;
    int m_iComponentID;
    int m_iComponentFlags;
};
