/*
 * Keeps a component's id, flags and owner pointer, and archives the id and flags but not the
 * owner, which is set through SetOwner.
 */
#include <platform/core/scene/IVObjectComponent.h>

#include <platform/base/VArchive.h>
#include <platform/base/VModule.h>

V_IMPLEMENT_DYNAMIC(IVObjectComponent, VisTypedEngineObject_cl, &g_vBaseModule)

namespace {
constexpr int32_t kComponentVersion = 1;
}

IVObjectComponent::IVObjectComponent(int iComponentID, int iComponentFlags)
    : m_iComponentID(iComponentID), m_iComponentFlags(iComponentFlags) {}

IVObjectComponent::~IVObjectComponent() = default;

// The pointer is not counted: the owner's collection already references the component, and a
// counted pointer back could keep both alive.
void IVObjectComponent::SetOwner(VisTypedEngineObject_cl* pOwner) { m_pOwner = pOwner; }

bool IVObjectComponent::IsSerializable() const {
    return (m_iComponentFlags & VIS_OBJECTCOMPONENTFLAG_NOSERIALIZE) == 0;
}

bool IVObjectComponent::CanAttachToObject(VisTypedEngineObject_cl*, std::string&) { return true; }

void IVObjectComponent::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        ar << kComponentVersion << static_cast<int32_t>(m_iComponentID) << static_cast<int32_t>(m_iComponentFlags)
           << VArchive::kEndMarker;
        return;
    }
    // Read into locals first, so a record that breaks off leaves the id and flags as they were.
    int32_t iVersion = 0, iID = 0, iFlags = 0, iMarker = 0;
    ar >> iVersion >> iID >> iFlags >> iMarker;
    if (ar.IsError())
        return;
    m_iComponentID = iID;
    m_iComponentFlags = iFlags;
}
