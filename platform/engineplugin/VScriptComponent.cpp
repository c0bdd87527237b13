/*
 * Forwards script access to the script manager, with the component's owner as the key, so the
 * component stores no instance itself. A change of owner clears the previous owner's instance
 * before the base class records the new owner.
 */
#include <platform/engineplugin/VScriptComponent.h>

#include <platform/base/VModule.h>
#include <platform/engineplugin/VScriptResourceManager.h>

V_IMPLEMENT_DYNCREATE(VScriptComponent, IVObjectComponent, &g_vBaseModule)

VScriptComponent::VScriptComponent() : IVObjectComponent(0, VIS_OBJECTCOMPONENTFLAG_NOSERIALIZE) {}

VScriptComponent::~VScriptComponent() = default;

VScriptInstance* VScriptComponent::GetScriptInstance() const {
    VisTypedEngineObject_cl* pOwner = GetOwner();
    return pOwner ? VScriptResourceManager::GlobalManager().GetScriptInstance(pOwner) : nullptr;
}

void VScriptComponent::SetScriptInstance(VScriptInstance* pInstance) {
    if (VisTypedEngineObject_cl* pOwner = GetOwner())
        VScriptResourceManager::GlobalManager().SetScriptInstance(pOwner, pInstance);
}

void VScriptComponent::SetOwner(VisTypedEngineObject_cl* pOwner) {
    VisTypedEngineObject_cl* pPrevious = GetOwner();
    // Setting the same owner again keeps its script; null or a different owner clears it.
    if (pPrevious && pPrevious != pOwner)
        VScriptResourceManager::GlobalManager().SetScriptInstance(pPrevious, nullptr);
    IVObjectComponent::SetOwner(pOwner);
}
