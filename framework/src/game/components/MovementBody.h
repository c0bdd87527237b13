#pragma once

#include <platform/base/VRefCounter.h>

namespace QL {

// The physics representation of a moving character, driven by its movement component. Reference counted
// from 0; the last reference deletes it through DeleteThis.
class MovementBody : public VRefCounter {
public:
    ~MovementBody() override;

protected:
    void DeleteThis() override;

public:
    // Builds the physics representation for the entity.
    virtual void CreatePhysics() = 0;
    virtual void DestroyPhysics() = 0;
    // The entity was placed or turned from outside (teleport, align, Moved): bring the physics back in line.
    virtual void SyncToEntity() = 0;
    virtual void OnPhysicsUpdateBegin() = 0;
    virtual void OnPhysicsUpdateFinished() = 0;
    // Stops all motion.
    virtual void Halt() = 0;
    virtual void RenderDebug() = 0;
    // Resumes physics after idling.
    virtual void Wake() = 0;
    // Suspends physics while idling.
    virtual void Sleep() = 0;
    virtual void ActivateCollision() = 0;
    virtual void DeactivateCollision() = 0;
};

typedef VSmartPtr<MovementBody> MovementBodyPtr;

} // namespace QL
