#pragma once

#include <vector>

class IVObjectComponent;
class VArchive;
class VisTypedEngineObject_cl;

// The components of one typed engine object, in the order they were attached. The collection holds a
// reference to each. The owner's AddComponent and RemoveComponent change it; others only read it.
class VObjectComponentCollection {
public:
    explicit VObjectComponentCollection(VisTypedEngineObject_cl* pOwner) : m_pOwner(pOwner) {}
    ~VObjectComponentCollection();
    VObjectComponentCollection(const VObjectComponentCollection&) = delete;
    VObjectComponentCollection& operator=(const VObjectComponentCollection&) = delete;

    int Count() const { return static_cast<int>(m_components.size()); }
    // None for an index outside 0 .. Count() - 1.
    IVObjectComponent* GetAt(int iIndex) const;
    bool Contains(const IVObjectComponent* pComponent) const;
    int IndexOf(const IVObjectComponent* pComponent) const;

    // For the owner: appends and takes a reference / removes and releases it.
    void Add(IVObjectComponent* pComponent);
    void Remove(IVObjectComponent* pComponent);
    // For the owner's destructor: every component loses its owner (without SetOwner, the owner being
    // half destroyed) and is released.
    void DetachAllOnOwnerDestroyed();

    // Saving: a uint32 count of the serialisable components, then each as an object reference, in
    // collection order. Loading: reads them back and attaches each through the owner's virtual
    // AddComponent; one the owner refuses is released at the next safe point (the archive may still
    // refer to it until it is closed).
    void SerializeX(VArchive& ar);

private:
    VisTypedEngineObject_cl* m_pOwner;
    std::vector<IVObjectComponent*> m_components;
};

VArchive& operator<<(VArchive& ar, VObjectComponentCollection& components);
VArchive& operator>>(VArchive& ar, VObjectComponentCollection& components);
