/*
 * Keeps an owner's components as raw pointers, with one counted reference per entry. Add and
 * Remove change the list and the reference together but leave the component's owner pointer to the
 * caller; DetachAllOnOwnerDestroyed clears it itself. Loading attaches through the owner instead
 * of calling Add, so the owner can refuse a component.
 */
#include <platform/core/scene/VObjectComponentCollection.h>

#include <platform/base/VArchive.h>
#include <platform/core/scene/IVObjectComponent.h>
#include <platform/core/scene/VisGame_cl.h>

#include <algorithm>

VObjectComponentCollection::~VObjectComponentCollection() { DetachAllOnOwnerDestroyed(); }

IVObjectComponent* VObjectComponentCollection::GetAt(int iIndex) const {
    return iIndex >= 0 && iIndex < Count() ? m_components[static_cast<size_t>(iIndex)] : nullptr;
}

bool VObjectComponentCollection::Contains(const IVObjectComponent* pComponent) const {
    return IndexOf(pComponent) >= 0;
}

int VObjectComponentCollection::IndexOf(const IVObjectComponent* pComponent) const {
    auto it = std::find(m_components.begin(), m_components.end(), pComponent);
    return it == m_components.end() ? -1 : static_cast<int>(it - m_components.begin());
}

void VObjectComponentCollection::Add(IVObjectComponent* pComponent) {
    pComponent->AddRef();
    m_components.push_back(pComponent);
}

void VObjectComponentCollection::Remove(IVObjectComponent* pComponent) {
    auto it = std::find(m_components.begin(), m_components.end(), pComponent);
    if (it == m_components.end())
        return;
    // The entry goes before the reference does, because Release may end the component's life and
    // the list must not keep a pointer to it.
    m_components.erase(it);
    pComponent->Release();
}

void VObjectComponentCollection::DetachAllOnOwnerDestroyed() {
    // Swapped out first, so the member list is already empty while the releases run. A second
    // call, such as the one from the collection's destructor, finds nothing to do.
    std::vector<IVObjectComponent*> components;
    components.swap(m_components);
    for (IVObjectComponent* pComponent : components) {
        pComponent->m_pOwner = nullptr;
        pComponent->Release();
    }
}

void VObjectComponentCollection::SerializeX(VArchive& ar) {
    if (ar.IsSaving()) {
        // Gathered first because the count precedes the elements: of 5 components with 2 not
        // serialisable, the count written is 3.
        std::vector<IVObjectComponent*> serialisable;
        for (IVObjectComponent* pComponent : m_components)
            if (pComponent->IsSerializable())
                serialisable.push_back(pComponent);
        ar << static_cast<uint32_t>(serialisable.size());
        for (IVObjectComponent* pComponent : serialisable)
            ar << static_cast<VTypedObject*>(pComponent);
        return;
    }
    uint32_t uiCount = 0;
    // Each element is at least a 4-byte object tag.
    if (!ar.ReadCount(uiCount, 4))
        return;
    for (uint32_t i = 0; i < uiCount && !ar.IsError(); ++i) {
        IVObjectComponent* pComponent = ar.ReadObject<IVObjectComponent>();
        // A component that already names this owner is skipped, so it is not attached twice.
        if (!pComponent || pComponent->GetOwner() == m_pOwner)
            continue;
        // Only a refused component that nobody references or owns is handed over. Its count goes
        // from 0 to 1 there and back to 0 at the safe point.
        if (!m_pOwner->AddComponent(pComponent) && pComponent->GetRefCount() == 0 && !pComponent->GetOwner())
            Vision::Game.ReleaseAtSafePoint(pComponent);
    }
}

VArchive& operator<<(VArchive& ar, VObjectComponentCollection& components) {
    components.SerializeX(ar);
    return ar;
}

VArchive& operator>>(VArchive& ar, VObjectComponentCollection& components) {
    components.SerializeX(ar);
    return ar;
}
