#include <platform/physics/vPhysXObject.h>

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxScene.h>

#include <algorithm>
#include <cmath>

vPhysXObject::~vPhysXObject() {
    if (!m_pActor || !gScene)
        return;
    // A release during a step happens after it, when this object is gone.
    m_pActor->m_pPhysicsObject = nullptr;
    gScene->releaseActor(*m_pActor);
}

bool vPhysXObject::InitSphereGeometry(float fRadius, const VisVector_cl& scaling,
                                      const vPhysXObjectTemplate& objectTemplate) {
    if (!gScene) {
        Vision::GetEngineLog().AddLine("vPhysXObject::InitSphereGeometry: the physics plug-in has no scene");
        return false;
    }
    NxSphereActorDesc desc;
    desc.globalPosition = objectTemplate.m_position;
    desc.radius = fRadius * std::max(scaling.x, std::max(scaling.y, scaling.z));
    desc.density = objectTemplate.m_fDensity;
    desc.materialIndex = objectTemplate.m_iMaterialIndex;
    desc.name = objectTemplate.m_actorName.c_str();
    NxActor* pActor = gScene->CreateSphereActor(desc);
    if (!pActor)
        return false;
    if (m_pActor) {
        m_pActor->m_pPhysicsObject = nullptr;
        gScene->releaseActor(*m_pActor);
    }
    m_pActor = pActor;
    m_pActor->m_pPhysicsObject = this;
    return true;
}

void vPhysXObject::SetPosition(const VisVector_cl& position) {
    if (m_pActor)
        m_pActor->setGlobalPosition(position);
}

VisVector_cl vPhysXObject::GetPosition() const {
    return m_pActor ? m_pActor->getGlobalPosition() : VisVector_cl(0.0f, 0.0f, 0.0f);
}

void vPhysXObject::SetRotationMatrix(const VisMatrix3x3_cl& rotation) {
    if (m_pActor)
        m_pActor->setGlobalOrientation(rotation);
}

void vPhysXObject::SetVelocity(const VisVector_cl& velocity) {
    if (m_pActor)
        m_pActor->setLinearVelocity(velocity);
}

VisVector_cl vPhysXObject::GetVelocity() const {
    return m_pActor ? m_pActor->getLinearVelocity() : VisVector_cl(0.0f, 0.0f, 0.0f);
}

void vPhysXObject::AddForce(const VisVector_cl& force) {
    if (m_pActor)
        m_pActor->addForce(force);
}
