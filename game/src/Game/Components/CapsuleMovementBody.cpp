/*
 * Gives a character entity a physics body: a capsule controller sized from its model's collision
 * box, or a convex hull of that model. Both ways first take a physics object through
 * TakePhysicsObject, which keeps a counted reference beside the entity's own, then initialise it
 * and then place it. SyncToEntity later pushes the entity's position into the controller, and
 * DestroyPhysics lets go of both references.
 */
#include "Game/Components/CapsuleMovementBody.h"

#include "Game/Components/CollisionGroups.h"
#include "game/support/ProblemReporter.h"

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxController.h>
#include <platform/physics/NxShape.h>
#include <platform/physics/vPhysXObject.h>

namespace QL {

CapsuleMovementBody::CapsuleMovementBody(VisBaseEntity_cl* owner) : m_owner(owner) {}

CapsuleMovementBody::~CapsuleMovementBody() = default;

vPhysXObject* CapsuleMovementBody::GetPhysicsObject() const {
    // The cast gives null for an empty pointer as well as for an object of another class, so
    // callers need one test.
    return dynamic_cast<vPhysXObject*>(m_physicsObject.GetPtr());
}

void CapsuleMovementBody::TakePhysicsObject(bool alwaysNew) {
    if (!m_owner)
        return;
    // CreatePhysics passes false and reuses an object the entity already has; CreateConvexHull
    // passes true and gets a new one in either case.
    IVisPhysicsObject_cl* object = alwaysNew ? nullptr : m_owner->GetPhysicsObject();
    if (!object)
        object = m_owner->CreatePhysicsObject(false);
    m_physicsObject = object;
}

void CapsuleMovementBody::CreatePhysics() {
    TakePhysicsObject(false);
    vPhysXObject* object = GetPhysicsObject();
    if (!object)
        return;
    const VisModel_cl* model = m_owner->GetMesh();
    const VisBoundingBox_cl box = model ? model->GetCollisionBoundingBox() : VisBoundingBox_cl();
    const float height = box.m_vMax.z - box.m_vMin.z;
    const float width = box.m_vMax.x - box.m_vMin.x;
    // The model is tested first because without one the box is merely default-constructed and its
    // extents mean nothing.
    const bool usableBox = model && height > 0.0f && width > 0.0f;
    if (!QL_REPORT_CHECK(REPORT_PROGRAMMER_WARNING, usableBox,
                         "The entity '%s' has no model with a usable collision box and gets no character controller.",
                         m_owner->GetObjectKey()))
        return;
    // A box 60 wide and 180 high gives radius 12, height 180 and an alignment offset of -113.4 in
    // z.
    const float radius = 0.2f * width;
    object->InitCapsuleController(height, radius, kStepOffset, kClimbLimit, kStandLimit, kSkinWidth);
    object->SetAllignmentOffset(VisVector_cl(0.0f, 0.0f, -0.63f * height));
    object->SetPosition(m_owner->GetPosition() + VisVector_cl(0.0f, 0.0f, 1.0f));
    NxController* controller = object->GetController();
    if (!controller)
        return;
    controller->setCollision(true);
    if (NxShape* shape = controller->getActor()->getShape(0))
        shape->setGroup(CollisionGroup::kCharacterCapsule);
}

void CapsuleMovementBody::DestroyPhysics() {
    if (!m_physicsObject)
        return;
    // The entity's slot is emptied while m_physicsObject still holds its reference, so the object
    // outlives this call.
    if (m_owner)
        m_owner->SetPhysicsObject(nullptr);
    m_physicsObject = nullptr;
}

void CapsuleMovementBody::SyncToEntity() {
    vPhysXObject* object = GetPhysicsObject();
    if (!object || !m_owner)
        return;
    object->SetPosition(m_owner->GetPosition());
    NxController* controller = object->GetController();
    if (!controller)
        return;
    controller->setCollision(true);
    // The zero move asks for no displacement; it comes after the new position and the collision
    // switch, so it runs with both in force.
    object->MoveController(VisVector_cl(0.0f, 0.0f, 0.0f));
    object->UpdateOwner();
    controller->reportSceneChanged();
    // The SDK's default wake interval, as its headers compute it.
    controller->getActor()->wakeUp(20 * 0.02f);
}

void CapsuleMovementBody::OnPhysicsUpdateBegin() {}

void CapsuleMovementBody::OnPhysicsUpdateFinished() {}

void CapsuleMovementBody::Halt() {}

void CapsuleMovementBody::RenderDebug() {}

void CapsuleMovementBody::Wake() {}

void CapsuleMovementBody::Sleep() {}

void CapsuleMovementBody::ActivateCollision() {}

void CapsuleMovementBody::DeactivateCollision() {}

void CapsuleMovementBody::CreateConvexHull() {
    TakePhysicsObject(true);
    vPhysXObject* object = GetPhysicsObject();
    if (!object)
        return;
    // The pose is read before the hull is initialised and written back afterwards, so the hull
    // ends up where the entity stood, whatever the initialisation does to it.
    const VisVector_cl position = m_owner->GetPosition();
    const VisMatrix3x3_cl rotation = m_owner->GetRotationMatrix();
    object->InitConvexHull(m_owner->GetMesh(), VisVector_cl(1.0f, 1.0f, 1.0f), vPhysXObject::s_defaultTemplate);
    object->SetPosition(position);
    object->SetRotationMatrix(rotation);
}

VSmartPtr<CapsuleMovementBody> CreateMovementBody(VisBaseEntity_cl* entity) { return new CapsuleMovementBody(entity); }

} // namespace QL
