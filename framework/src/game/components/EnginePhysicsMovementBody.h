#pragma once

#include "game/components/MovementBody.h"

#include <platform/core/math/VisBoundingBox_cl.h>

class VisBaseEntity_cl;
class VisionPhysicsObject_cl;

namespace QL {

// A movement body over the engine's built-in physics object, with a fixed collision box. Every physics
// operation is skipped while the entity has no such object.
class EnginePhysicsMovementBody : public MovementBody {
public:
    // The box's corners are copied.
    EnginePhysicsMovementBody(VisBaseEntity_cl* entity, const VisBoundingBox_cl& box);
    ~EnginePhysicsMovementBody() override;

    // A new physics object on the entity with both collision boxes, collision (1, 1, 2) and flags 11, dropped
    // to the floor.
    void CreatePhysics() override;
    // Empties the entity's physics-object slot.
    void DestroyPhysics() override;
    void SyncToEntity() override;
    // Shows the entity's motion delta as text at its position, every frame while it has a physics object.
    void OnPhysicsUpdateBegin() override;
    void OnPhysicsUpdateFinished() override;
    void Halt() override;
    // The object box in red, the world box in yellow.
    void RenderDebug() override;
    void Wake() override;
    void Sleep() override;
    void ActivateCollision() override;
    void DeactivateCollision() override;

    VisBaseEntity_cl* GetEntity() const { return m_entity; }
    const VisBoundingBox_cl& GetBox() const { return m_box; }

private:
    VisionPhysicsObject_cl* GetPhysicsObject() const;

    VisBaseEntity_cl* m_entity;
    VisBoundingBox_cl m_box;
};

// The engine body for the entity, with no reference taken yet.
MovementBody* CreateEnginePhysicsMovementBody(VisBaseEntity_cl* entity, const VisBoundingBox_cl& box);

} // namespace QL
