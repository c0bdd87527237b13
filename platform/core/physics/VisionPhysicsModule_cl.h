#pragma once

#include <platform/core/physics/IVisPhysicsModule_cl.h>

// The engine's own physics module, which every application starts with (the physics plug-in's module, which
// replaces it, steps entities the same way).
// Its objects are VisionPhysicsObject_cl. Its step, for every live entity in creation order: the pending
// rotation delta is applied and cleared (VisObject3D_cl::SetRotationDelta), then, unless the entity's
// physics object is stopped, the entity moves by the motion delta of its last animation update (the
// translation in object space, the heading change about z).
class VisionPhysicsModule_cl : public IVisPhysicsModule_cl {
public:
    VisionPhysicsModule_cl() = default;

    // One module for the whole run, never freed; used where no application exists.
    static VisionPhysicsModule_cl* GetBuiltInModule();

    void OnRunPhysics(float fTimeDelta) override;
    IVisPhysicsObject_cl* CreatePhysicsObject(VisBaseEntity_cl* pEntity, bool bStatic) override;
};
