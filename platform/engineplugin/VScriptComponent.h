#pragma once

#include <platform/core/scene/IVObjectComponent.h>

class VScriptInstance;

// The script component of an object: its view of the object's script instance, which the script manager keeps
// (VScriptResourceManager::SetScriptInstance). Detaching the component releases the owner's instance. It is not
// archived: the owner's set-up attaches its script again.
class VScriptComponent : public IVObjectComponent {
    V_DECLARE_DYNCREATE(VScriptComponent)

public:
    VScriptComponent();
    ~VScriptComponent() override;

    // The owner's instance; none without an owner.
    VScriptInstance* GetScriptInstance() const;
    // Attaches the instance (or none) to the owner through the script manager; nothing without an owner.
    void SetScriptInstance(VScriptInstance* pInstance);

    void SetOwner(VisTypedEngineObject_cl* pOwner) override;
};
