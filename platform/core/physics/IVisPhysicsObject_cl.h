#pragma once

#include <platform/base/VRefCounter.h>

class VisBaseEntity_cl;

// The physics object of an entity (VisBaseEntity_cl::SetPhysicsObject). The physics back-ends derive
// their objects from it; the entity holds a reference and tells the object whose it is.
class IVisPhysicsObject_cl : public VRefCounter {
public:
    ~IVisPhysicsObject_cl() override = default;

    // The entity whose slot holds the object; none once the entity has let it go.
    VisBaseEntity_cl* GetOwnerEntity() const { return m_pOwnerEntity; }
    // For VisBaseEntity_cl::SetPhysicsObject.
    virtual void SetOwnerEntity(VisBaseEntity_cl* pEntity) { m_pOwnerEntity = pEntity; }

    // True while the object holds its entity at rest (the frame's motion delta is not applied).
    virtual bool IsStopped() const { return false; }
    // True while a simulation places the entity (a rigid body): the frame's motion delta is then not applied.
    virtual bool TakesPoseFromSimulation() const { return false; }

private:
    VisBaseEntity_cl* m_pOwnerEntity = nullptr;
};
