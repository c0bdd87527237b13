#pragma once

#include <platform/base/VRefCounter.h>

class IVisPhysicsObject_cl;
class VisBaseEntity_cl;

// The application's physics module (IVisApp_cl::SetPhysicsModule). Each frame's physics phase calls
// OnRunPhysics between the messages VIS_MSG_PHYSICS_UPDATE_BEGIN and VIS_MSG_PHYSICS_UPDATE_FINISHED.
class IVisPhysicsModule_cl : public VRefCounter {
public:
    ~IVisPhysicsModule_cl() override = default;

    // Advances the simulation by the frame's time difference in seconds.
    virtual void OnRunPhysics(float fTimeDelta) = 0;

    // A new physics object for the entity (VisBaseEntity_cl::CreatePhysicsObject); none from a module that
    // makes none.
    virtual IVisPhysicsObject_cl* CreatePhysicsObject(VisBaseEntity_cl* pEntity, bool bStatic);
};
