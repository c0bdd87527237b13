/*
 * Ties one entity to either a rigid actor or a capsule controller in the plug-in's scene. Each
 * Init method creates the new body first and releases the old one only on success, so a failed
 * call leaves the object as it was. Position calls go to the controller when there is one and
 * otherwise to the actor, while rotation, velocity and force reach only an actor. vPhysXModule
 * calls RunControllerFrame each frame, which moves the controller and then writes its position
 * back to the entity.
 */
#include <platform/physics/vPhysXObject.h>

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxController.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/vPhysXModule.h>

#include <algorithm>
#include <cmath>

vPhysXObjectTemplate vPhysXObject::s_defaultTemplate;

vPhysXObject::~vPhysXObject() {
    // The override is stored under the owner's address, so it has to go while the owner is still
    // known.
    if (GetOwnerEntity() && vPhysXModule::GetInstance())
        vPhysXModule::GetInstance()->RemoveMotionDeltaOverride(GetOwnerEntity());
    ReleaseController();
    ReleaseActor();
}

void vPhysXObject::ReleaseActor() {
    if (!m_pActor || !gScene)
        return;
    // A release during a step happens after it, when this object is gone.
    m_pActor->m_pPhysicsObject = nullptr;
    gScene->releaseActor(*m_pActor);
    m_pActor = nullptr;
    m_bHull = false;
}

// The back pointer is cleared before the scene gets the controller, so MoveControllers finds no
// object on it from then on. Clearing the member makes a second call do nothing.
void vPhysXObject::ReleaseController() {
    if (!m_pController || !gScene)
        return;
    m_pController->m_pPhysicsObject = nullptr;
    gScene->releaseController(*m_pController);
    m_pController = nullptr;
}

void vPhysXObject::SetOwnerEntity(VisBaseEntity_cl* pEntity) {
    VisBaseEntity_cl* pOld = GetOwnerEntity();
    // The old owner's override is removed only on a real change; setting the same entity again
    // keeps it.
    if (pOld && pOld != pEntity && vPhysXModule::GetInstance())
        vPhysXModule::GetInstance()->RemoveMotionDeltaOverride(pOld);
    VisionPhysicsObject_cl::SetOwnerEntity(pEntity);
    // The actor and its first shape carry the entity as user data, so both must follow the owner,
    // also when it becomes null. An actor made by InitSphereGeometry has m_bHull false and is not
    // touched.
    if (m_pController && m_pController->getActor()) {
        m_pController->getActor()->setUserData(pEntity);
        m_pController->getActor()->getShape(0)->setUserData(pEntity);
    }
    if (m_pActor && m_bHull) {
        m_pActor->setUserData(pEntity);
        m_pActor->getShape(0)->setUserData(pEntity);
    }
}

bool vPhysXObject::InitConvexHull(const VisModel_cl* pModel, const VisVector_cl& scale,
                                  const vPhysXObjectTemplate& objectTemplate) {
    if (!gScene) {
        Vision::GetEngineLog().AddLine("vPhysXObject::InitConvexHull: the physics plug-in has no scene");
        return false;
    }
    if (!pModel) {
        Vision::GetEngineLog().AddLine("vPhysXObject::InitConvexHull: no model");
        return false;
    }
    NxConvexActorDesc desc;
    desc.globalPosition = objectTemplate.m_position;
    desc.density = objectTemplate.m_fDensity;
    desc.materialIndex = objectTemplate.m_iMaterialIndex;
    // Points into the template's string, which must stay alive through the create call.
    desc.name = objectTemplate.m_actorName.c_str();
    desc.userData = GetOwnerEntity();
    pModel->CopyModelVertices(desc.points);
    // Scales the copied points per axis, so the model is unchanged: the point 10 20 5 with the
    // scale 2 1 3 becomes 20 20 15.
    for (VisVector_cl& point : desc.points)
        point = VisVector_cl(point.x * scale.x, point.y * scale.y, point.z * scale.z);
    NxActor* pActor = gScene->CreateConvexActor(desc);
    if (!pActor) {
        Vision::GetEngineLog().AddLine(std::string("vPhysXObject::InitConvexHull: no hull of the model '") +
                                       pModel->GetFilename() + "'");
        return false;
    }
    // Must come before the new pointer is stored, or the new actor would be the one released.
    // ReleaseActor also clears m_bHull, so the flag is set after it.
    ReleaseController();
    ReleaseActor();
    m_pActor = pActor;
    m_pActor->m_pPhysicsObject = this;
    m_bHull = true;
    return true;
}

bool vPhysXObject::InitCapsuleController(float fHeight, float fRadius, float fStepOffset, float fClimbLimit,
                                         float fStandLimit, float fSkinWidth) {
    if (!gScene) {
        Vision::GetEngineLog().AddLine("vPhysXObject::InitCapsuleController: the physics plug-in has no scene");
        return false;
    }
    NxCapsuleControllerDesc desc;
    // The controller stands at the entity's position minus the offset, and UpdateOwner adds it
    // back. For an entity at z 0 and an offset of z -90, the controller is created at z 90 and
    // reported as z 0 again. Without an owner the entity position counts as zero.
    desc.position = GetOwnerEntity() ? GetOwnerEntity()->GetPosition() - m_allignmentOffset : -m_allignmentOffset;
    desc.height = fHeight;
    desc.radius = fRadius;
    desc.stepOffset = fStepOffset;
    desc.climbLimit = fClimbLimit;
    desc.standLimit = fStandLimit;
    desc.skinWidth = fSkinWidth;
    desc.userData = GetOwnerEntity();
    NxController* pController = gScene->CreateCapsuleController(desc);
    if (!pController)
        return false;
    ReleaseController();
    ReleaseActor();
    m_pController = pController;
    m_pController->m_pPhysicsObject = this;
    // A new controller starts without gravity, even if the one before it had it switched on.
    m_bControllerGravity = false;
    return true;
}

// Moves the controller only; the entity follows when UpdateOwner is called.
void vPhysXObject::MoveController(const VisVector_cl& displacement) {
    if (m_pController)
        m_pController->move(displacement);
}

void vPhysXObject::UpdateOwner() {
    if (m_pController && GetOwnerEntity())
        GetOwnerEntity()->SetPosition(m_pController->getPosition() + m_allignmentOffset);
}

// Sets both the velocity that a landing restores and the current fall velocity, so a fall in
// progress continues from the new value.
void vPhysXObject::SetControllerGravityVelocity(const VisVector_cl& velocity) {
    m_gravityVelocity = velocity;
    m_fallVelocity = velocity;
}

void vPhysXObject::RunControllerFrame(const VisVector_cl& motion, float fTime, const VisVector_cl& gravity) {
    if (!m_pController)
        return;
    VisVector_cl displacement = motion;
    if (m_bControllerGravity) {
        // Asks for the state left by the previous move. Gravity is added only in the air, and
        // before the displacement is taken: from rest with gravity z -981 and frames of 0.1 s, the
        // first frame falls 9.81 and the second 19.62.
        if (!m_pController->isStanding())
            m_fallVelocity += gravity * fTime;
        displacement += m_fallVelocity * fTime;
    }
    m_pController->move(displacement);
    // Landing drops the speed gathered in the fall, so the next fall starts from the set velocity
    // again.
    if (m_pController->isStanding())
        m_fallVelocity = m_gravityVelocity;
    UpdateOwner();
}

bool vPhysXObject::InitSphereGeometry(float fRadius, const VisVector_cl& scaling,
                                      const vPhysXObjectTemplate& objectTemplate) {
    if (!gScene) {
        Vision::GetEngineLog().AddLine("vPhysXObject::InitSphereGeometry: the physics plug-in has no scene");
        return false;
    }
    NxSphereActorDesc desc;
    desc.globalPosition = objectTemplate.m_position;
    // A sphere cannot be stretched, so the largest scale counts: a radius of 10 with the scale 1 2
    // 1.5 gives 20.
    desc.radius = fRadius * std::max(scaling.x, std::max(scaling.y, scaling.z));
    desc.density = objectTemplate.m_fDensity;
    desc.materialIndex = objectTemplate.m_iMaterialIndex;
    desc.name = objectTemplate.m_actorName.c_str();
    NxActor* pActor = gScene->CreateSphereActor(desc);
    if (!pActor)
        return false;
    ReleaseController();
    ReleaseActor();
    m_pActor = pActor;
    m_pActor->m_pPhysicsObject = this;
    return true;
}

// Takes the entity's position, so the offset is removed for a controller, as on its creation.
// GetPosition adds it again, and the two must stay matched.
void vPhysXObject::SetPosition(const VisVector_cl& position) {
    if (m_pController)
        m_pController->setPosition(position - m_allignmentOffset);
    else if (m_pActor)
        m_pActor->setGlobalPosition(position);
}

VisVector_cl vPhysXObject::GetPosition() const {
    if (m_pController)
        return m_pController->getPosition() + m_allignmentOffset;
    return m_pActor ? m_pActor->getGlobalPosition() : VisVector_cl(0.0f, 0.0f, 0.0f);
}

// With a controller there is no m_pActor, so the rotation is ignored.
void vPhysXObject::SetRotationMatrix(const VisMatrix3x3_cl& rotation) {
    if (m_pActor)
        m_pActor->setGlobalOrientation(rotation);
}

void vPhysXObject::SetVelocity(const VisVector_cl& velocity) {
    if (m_pActor)
        m_pActor->setLinearVelocity(velocity);
}

// Returns zero for a controller too, even while it moves or falls.
VisVector_cl vPhysXObject::GetVelocity() const {
    return m_pActor ? m_pActor->getLinearVelocity() : VisVector_cl(0.0f, 0.0f, 0.0f);
}

void vPhysXObject::AddForce(const VisVector_cl& force) {
    if (m_pActor)
        m_pActor->addForce(force);
}
