#pragma once

#include "game/components/MovementBody.h"

#include <platform/base/VRefCounter.h>

class IVisPhysicsObject_cl;
class VisBaseEntity_cl;
class vPhysXObject;

namespace QL {

// The body of field players and goalkeepers over the physics plug-in: a capsule character controller sized from
// the model's collision box (CreatePhysics), or, in hull mode, a dynamic convex hull of the model
// (CreateConvexHull). It holds a reference to the physics object that the entity holds too. The per-frame slots
// do nothing: the physics module moves the controller.
class CapsuleMovementBody : public MovementBody {
public:
    static constexpr float kStepOffset = 10.0f;
    static constexpr float kClimbLimit = 25.0f;
    static constexpr float kStandLimit = 75.0f;
    static constexpr float kSkinWidth = 0.1f;

    explicit CapsuleMovementBody(VisBaseEntity_cl* owner);
    ~CapsuleMovementBody() override;

    // Height = the box's z extent, radius = 0.2 × its x extent, the origin 0.63 × height below the capsule centre,
    // placed one unit above the entity, collision on, the capsule in the character group. A model without a usable
    // collision box gets no controller and one report naming the entity.
    void CreatePhysics() override;
    // Empties the entity's physics-object slot, then drops the body's reference.
    void DestroyPhysics() override;
    void SyncToEntity() override;
    void OnPhysicsUpdateBegin() override;
    void OnPhysicsUpdateFinished() override;
    void Halt() override;
    void RenderDebug() override;
    void Wake() override;
    void Sleep() override;
    void ActivateCollision() override;
    void DeactivateCollision() override;
    // A new physics object on the entity with a convex hull of its model at the entity's position and rotation.
    void CreateConvexHull();

    VisBaseEntity_cl* GetOwner() const { return m_owner; }
    // The held physics object when it is the plug-in's, else none.
    vPhysXObject* GetPhysicsObject() const;
    bool HoldsPhysicsObject() const { return m_physicsObject != nullptr; }

private:
    // The entity's object, made when it has none; kept by the body.
    void TakePhysicsObject(bool alwaysNew);

    VisBaseEntity_cl* m_owner;
    VSmartPtr<IVisPhysicsObject_cl> m_physicsObject;
};

// A body for the entity with no physics work done yet.
VSmartPtr<CapsuleMovementBody> CreateMovementBody(VisBaseEntity_cl* entity);

} // namespace QL
