/*
 * Drives an entity through the engine's own physics object. The object is not cached: operations
 * fetch it from the entity each time, so they do nothing before CreatePhysics or after
 * DestroyPhysics. The entity pointer is borrowed, and the entity must stay alive while the body is
 * used.
 */
#include "game/components/EnginePhysicsMovementBody.h"

#include "game/support/StringUtils.h"

#include <platform/core/physics/VisionPhysicsObject_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

namespace QL {

EnginePhysicsMovementBody::EnginePhysicsMovementBody(VisBaseEntity_cl* entity, const VisBoundingBox_cl& box)
    : m_entity(entity), m_box(box) {}

EnginePhysicsMovementBody::~EnginePhysicsMovementBody() = default;

VisionPhysicsObject_cl* EnginePhysicsMovementBody::GetPhysicsObject() const {
    // The cast also gives null for a physics object of another class, which callers treat as
    // having none.
    return m_entity ? dynamic_cast<VisionPhysicsObject_cl*>(m_entity->GetPhysicsObject()) : nullptr;
}

void EnginePhysicsMovementBody::CreatePhysics() {
    if (!m_entity)
        return;
    auto* object = dynamic_cast<VisionPhysicsObject_cl*>(m_entity->CreatePhysicsObject(false));
    if (!object)
        return;
    object->SetCustomObjectCollisionBoundingBox(m_box);
    object->SetCustomWorldCollisionBoundingBox(m_box);
    // The same values as in ActivateCollision, so a new body starts with collision on.
    object->SetCollision(1, 1, 2);
    object->SetPhysFlags(11);
    // Last, so that the drop happens with the boxes, collision and flags already in place.
    object->DropToFloor();
}

void EnginePhysicsMovementBody::DestroyPhysics() {
    if (m_entity)
        m_entity->SetPhysicsObject(nullptr);
}

// Copies no position or orientation; it only stops the object's motion.
void EnginePhysicsMovementBody::SyncToEntity() { Halt(); }

void EnginePhysicsMovementBody::OnPhysicsUpdateBegin() {
    if (!m_entity || !m_entity->GetPhysicsObject())
        return;
    const VisVector_cl& delta = m_entity->GetMotionDelta();
    // One decimal each: a delta of (12.34, 0, -3) reads "MotionDelta: 12.3,0.0,-3.0".
    const std::string text = FormatString("MotionDelta: %0.1f,%0.1f,%0.1f", delta.x, delta.y, delta.z);
    Vision::Game.DrawMessage3D(text.c_str(), m_entity->GetPosition(), 1);
}

void EnginePhysicsMovementBody::OnPhysicsUpdateFinished() {}

void EnginePhysicsMovementBody::Halt() {
    if (VisionPhysicsObject_cl* object = GetPhysicsObject())
        object->Stop();
}

void EnginePhysicsMovementBody::RenderDebug() {
    if (VisionPhysicsObject_cl* object = GetPhysicsObject()) {
        object->DrawObjectPhysicsBBox(255, 0, 0, 1.0f);
        object->DrawWorldPhysicsBBox(255, 255, 0, 1.0f);
    }
}

void EnginePhysicsMovementBody::Wake() {
    if (VisionPhysicsObject_cl* object = GetPhysicsObject())
        object->Revive();
}

void EnginePhysicsMovementBody::Sleep() {
    // The same engine call as in Halt; this class keeps no sleep state of its own.
    if (VisionPhysicsObject_cl* object = GetPhysicsObject())
        object->Stop();
}

void EnginePhysicsMovementBody::ActivateCollision() {
    if (VisionPhysicsObject_cl* object = GetPhysicsObject())
        object->SetCollision(1, 1, 2);
}

void EnginePhysicsMovementBody::DeactivateCollision() {
    // The first value stays 1 and the other two drop to 0; ActivateCollision puts them back to 1
    // and 2.
    if (VisionPhysicsObject_cl* object = GetPhysicsObject())
        object->SetCollision(1, 0, 0);
}

MovementBody* CreateEnginePhysicsMovementBody(VisBaseEntity_cl* entity, const VisBoundingBox_cl& box) {
    return new EnginePhysicsMovementBody(entity, box);
}

} // namespace QL
