#pragma once

#include <platform/base/VRefCounter.h>

// The application's physics module (IVisApp_cl::SetPhysicsModule). Each frame's physics phase calls
// OnRunPhysics between the messages VIS_MSG_PHYSICS_UPDATE_BEGIN and VIS_MSG_PHYSICS_UPDATE_FINISHED.
class IVisPhysicsModule_cl : public VRefCounter {
public:
    ~IVisPhysicsModule_cl() override = default;

    // Advances the simulation by the frame's time difference in seconds.
    virtual void OnRunPhysics(float fTimeDelta) = 0;
};
