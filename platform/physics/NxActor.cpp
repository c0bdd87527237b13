/*
 * Turns actor calls in world units into changes of one Bullet rigid body, plus ghost spheres that
 * follow it as triggers. Poses and velocities reach the body at once, while forces and kinematic
 * targets are only stored: PrepareStep applies them before a step and FinishFrame drops them.
 * Switching the kinematic state, or adding a further box, takes the body out of the scene and puts
 * it back. An actor without a body answers pose queries from its stored static pose.
 */
#include <platform/physics/NxActor.h>

#include <platform/base/VModule.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxUnits.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

V_IMPLEMENT_DYNAMIC(NxActor, VisTypedEngineObject_cl, &g_vBaseModule)

namespace {

btQuaternion ToQuaternion(const VisMatrix3x3_cl& m) {
    btQuaternion q;
    NxUnits::ToBullet(m).getRotation(q);
    return q;
}

} // namespace

NxActor::~NxActor() = default;

NxShape* const* NxActor::getShapes() const { return m_shapePointers.data(); }

NxShape* NxActor::getShape(int index) const {
    return index >= 0 && index < getNbShapes() ? m_shapePointers[static_cast<size_t>(index)] : nullptr;
}

// m_shapes owns the shape and m_shapePointers mirrors it in the same order, so both must grow
// together. The array that getShapes hands out may move when a shape is added.
NxShape* NxActor::AddShape(NxShapeType type) {
    m_shapes.push_back(std::unique_ptr<NxShape>(new NxShape(*this, type)));
    m_shapes.back()->m_serial = m_pScene->m_nextSerial++;
    m_shapePointers.push_back(m_shapes.back().get());
    return m_shapes.back().get();
}

// Answers true when the value must be dropped. Most setters test for a body first, so an actor
// without one returns before anything is logged.
bool NxActor::Refuse(const char* szWhat, bool bFinite) const {
    if (bFinite)
        return false;
    Vision::GetEngineLog().AddLine(std::string("NxActor '") + m_name + "': refused " + szWhat + " that is not finite");
    return true;
}

NxShape* NxActor::createShape(const NxSphereShapeDesc& desc) {
    // The negated comparison also turns away a NaN radius; infinity is left to isfinite.
    if (!m_pBody || (desc.shapeFlags & NX_TRIGGER_ENABLE) == 0 || !(desc.radius > 0.0f) ||
        !std::isfinite(desc.radius)) {
        Vision::GetEngineLog().AddLine(std::string("NxActor '") + m_name +
                                       "': only a trigger sphere with a positive radius joins a moving actor");
        return nullptr;
    }
    NxShape* pShape = AddShape(NX_SHAPE_SPHERE);
    pShape->m_flags = desc.shapeFlags;
    pShape->m_radius = desc.radius;
    pShape->m_mass = desc.mass;
    pShape->m_density = desc.density;
    pShape->m_pUserData = desc.userData;
    pShape->m_name = desc.name;
    // Bodies pass through the ghost, as it has no contact response. Bullet does not tie it to the
    // body, so PlaceTriggers has to move it along.
    auto* pGhost = new btPairCachingGhostObject();
    pShape->m_pBulletShape = new btSphereShape(NxUnits::ToBullet(desc.radius));
    pGhost->setCollisionShape(pShape->m_pBulletShape);
    pGhost->setCollisionFlags(pGhost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    pGhost->setWorldTransform(m_pBody->getWorldTransform());
    pShape->m_pObject = pGhost;
    // Bullet's dynamic filter: the ghost meets kinematic shapes as well as dynamic ones.
    m_pScene->AddShapeObject(*pShape, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    return pShape;
}

NxShape* NxActor::createShape(const NxBoxShapeDesc& desc) {
    const VisVector_cl& half = desc.dimensions;
    if (!m_pCompound || !(half.x > 0.0f && half.y > 0.0f && half.z > 0.0f) || !NxUnits::IsFinite(half) ||
        !NxUnits::IsFinite(desc.localPosition) || !NxUnits::IsFinite(desc.localOrientation) || desc.group < 0 ||
        desc.group >= NxScene::kGroupCount) {
        Vision::GetEngineLog().AddLine(std::string("NxActor '") + m_name +
                                       "': only a box with positive finite extents and a group in 0 .. 31 joins an "
                                       "actor made by createActor");
        return nullptr;
    }
    NxShape* pShape = AddShape(NX_SHAPE_BOX);
    pShape->m_group = desc.group;
    pShape->m_material = desc.materialIndex;
    pShape->m_pUserData = desc.userData;
    pShape->m_name = desc.name;
    pShape->m_density = m_density;
    // The extents are half edges, so the volume is 8 times their product: half edges 10, 20 and 5
    // at density 1 give a mass of 8000.
    pShape->m_mass = m_density * 8.0f * half.x * half.y * half.z;
    auto* pBox = new btBoxShape(NxUnits::ToBullet(half));
    const float thinnest = std::min(half.x, std::min(half.y, half.z));
    // Bullet counts the margin inside the box, so one larger than the thinnest half extent would
    // leave a negative core. The cap is half that extent: 0.02 Bullet units allow at most 0.01.
    pBox->setMargin(std::min(pBox->getMargin(), 0.5f * NxUnits::ToBullet(thinnest)));
    pShape->m_pBulletShape = pBox;
    pShape->m_pObject = m_pBody;
    m_pCompound->addChildShape(
        btTransform(NxUnits::ToBullet(desc.localOrientation), NxUnits::ToBullet(desc.localPosition)), pBox);

    const bool bFirst = getNbShapes() == 1;
    if (!bFirst)
        m_pScene->RemoveBody(*this);
    m_mass += pShape->m_mass;
    // A kinematic body keeps zero mass in Bullet, but m_mass still grows, so clearBodyFlag can
    // later restore the full mass with a fresh inertia.
    if (!readBodyFlag(NX_BF_KINEMATIC)) {
        btVector3 inertia(0, 0, 0);
        m_pCompound->calculateLocalInertia(m_mass, inertia);
        m_pBody->setMassProps(m_mass, inertia);
        m_pBody->updateInertiaTensor();
    }
    if (bFirst)
        m_pBody->setUserPointer(pShape);
    m_pScene->AddBody(*this);
    return pShape;
}

VisVector_cl NxActor::getGlobalPosition() const {
    return m_pBody ? NxUnits::ToWorld(m_pBody->getWorldTransform().getOrigin()) : m_staticPosition;
}

// Moves the body at once, without waking it or changing its velocity. The interpolation transform
// is set too, or Bullet would read the jump as motion of a kinematic body. Only the position
// target is dropped; an orientation target stays pending.
void NxActor::setGlobalPosition(const VisVector_cl& position) {
    if (!m_pBody || Refuse("a position", NxUnits::IsFinite(position)))
        return;
    btTransform transform = m_pBody->getWorldTransform();
    transform.setOrigin(NxUnits::ToBullet(position));
    m_pBody->setWorldTransform(transform);
    m_pBody->setInterpolationWorldTransform(transform);
    m_bHasPositionTarget = false;
    PlaceTriggers();
    m_pScene->GetWorld()->updateSingleAabb(m_pBody);
}

VisMatrix3x3_cl NxActor::getGlobalOrientation() const {
    return m_pBody ? NxUnits::ToWorld(m_pBody->getWorldTransform().getBasis()) : m_staticOrientation;
}

void NxActor::setGlobalOrientation(const VisMatrix3x3_cl& orientation) {
    if (!m_pBody || Refuse("an orientation", NxUnits::IsFinite(orientation)))
        return;
    btTransform transform = m_pBody->getWorldTransform();
    transform.setBasis(NxUnits::ToBullet(orientation));
    m_pBody->setWorldTransform(transform);
    m_pBody->setInterpolationWorldTransform(transform);
    m_bHasOrientationTarget = false;
    PlaceTriggers();
    m_pScene->GetWorld()->updateSingleAabb(m_pBody);
}

void NxActor::moveGlobalPosition(const VisVector_cl& position) {
    if (!readBodyFlag(NX_BF_KINEMATIC) || Refuse("a position", NxUnits::IsFinite(position)))
        return;
    m_positionTarget = position;
    m_bHasPositionTarget = true;
}

void NxActor::moveGlobalOrientation(const VisMatrix3x3_cl& orientation) {
    if (!readBodyFlag(NX_BF_KINEMATIC) || Refuse("an orientation", NxUnits::IsFinite(orientation)))
        return;
    m_orientationTarget = orientation;
    m_bHasOrientationTarget = true;
}

VisVector_cl NxActor::getLinearVelocity() const {
    return m_pBody ? NxUnits::ToWorld(m_pBody->getLinearVelocity()) : VisVector_cl(0.0f, 0.0f, 0.0f);
}

void NxActor::setLinearVelocity(const VisVector_cl& velocity) {
    if (!m_pBody || Refuse("a velocity", NxUnits::IsFinite(velocity)))
        return;
    // A kinematic body's velocity comes from its next move.
    m_pBody->setLinearVelocity(NxUnits::ToBullet(velocity));
    if (!readBodyFlag(NX_BF_KINEMATIC))
        m_pBody->activate(true);
}

VisVector_cl NxActor::getAngularVelocity() const {
    return m_pBody ? NxUnits::AngularToWorld(m_pBody->getAngularVelocity()) : VisVector_cl(0.0f, 0.0f, 0.0f);
}

void NxActor::setAngularVelocity(const VisVector_cl& velocity) {
    if (!m_pBody || Refuse("an angular velocity", NxUnits::IsFinite(velocity)))
        return;
    m_pBody->setAngularVelocity(NxUnits::AngularToBullet(velocity));
    if (!readBodyFlag(NX_BF_KINEMATIC))
        m_pBody->activate(true);
}

void NxActor::setAngularDamping(float damping) {
    if (Refuse("an angular damping", std::isfinite(damping)))
        return;
    // The value is kept as given while the body gets it clamped: 1.5 reads back as 1.5, yet Bullet
    // damps with 1. Linear damping is set to 0 along with it.
    m_angularDamping = damping;
    if (m_pBody)
        m_pBody->setDamping(0.0f, std::max(0.0f, std::min(1.0f, damping)));
}

void NxActor::addForce(const VisVector_cl& force) {
    if (!m_pBody || Refuse("a force", NxUnits::IsFinite(force)))
        return;
    // Calls add up until FinishFrame clears the sum. PrepareStep reads it only for bodies that are
    // not kinematic.
    m_pendingForce += force;
}

void NxActor::wakeUp(float wakeCounterValue) {
    if (!m_pBody || readBodyFlag(NX_BF_KINEMATIC))
        return;
    m_pBody->setActivationState(ACTIVE_TAG);
    // Bullet counts slow time upwards, so the wake counter is turned round: 0.4 starts the count
    // at 0, and 0.1 starts it at 0.3. Counters above 0.4 give no extra time, as the result is held
    // at 0.
    m_pBody->setDeactivationTime(std::max(0.0f, NX_SLEEP_INTERVAL - wakeCounterValue));
}

bool NxActor::isSleeping() const { return m_pBody && m_pBody->getActivationState() == ISLAND_SLEEPING; }

void NxActor::raiseBodyFlag(NxBodyFlag flag) {
    // Static actors have no body.
    if (!m_pBody || readBodyFlag(flag))
        return;
    m_bodyFlags |= flag;
    if (flag != NX_BF_KINEMATIC)
        return;
    // Bullet sorts a body by its flags when it is added, so it has to be out of the world while
    // they change.
    m_pScene->RemoveBody(*this);
    m_pBody->setMassProps(0.0f, btVector3(0, 0, 0));
    m_pBody->setCollisionFlags(m_pBody->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    m_pBody->setLinearVelocity(btVector3(0, 0, 0));
    m_pBody->setAngularVelocity(btVector3(0, 0, 0));
    // Without this the first kinematic step would derive a velocity from an older pose.
    m_pBody->setInterpolationWorldTransform(m_pBody->getWorldTransform());
    // Bullet skips sleeping bodies when it derives kinematic velocities, so this one must not fall
    // asleep.
    m_pBody->forceActivationState(DISABLE_DEACTIVATION);
    m_pScene->AddBody(*this);
}

void NxActor::clearBodyFlag(NxBodyFlag flag) {
    if (!readBodyFlag(flag))
        return;
    m_bodyFlags &= ~static_cast<unsigned int>(flag);
    if (flag != NX_BF_KINEMATIC)
        return;
    m_pScene->RemoveBody(*this);
    m_bHasPositionTarget = m_bHasOrientationTarget = false;
    btVector3 inertia(0, 0, 0);
    m_pBody->getCollisionShape()->calculateLocalInertia(m_mass, inertia);
    m_pBody->setCollisionFlags(m_pBody->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    m_pBody->setMassProps(m_mass, inertia);
    m_pBody->updateInertiaTensor();
    m_pBody->setLinearVelocity(btVector3(0, 0, 0));
    m_pBody->setAngularVelocity(btVector3(0, 0, 0));
    // The plain setter does not leave DISABLE_DEACTIVATION, so the state has to be forced.
    m_pBody->forceActivationState(ACTIVE_TAG);
    m_pBody->setDeactivationTime(0.0f);
    m_pScene->AddBody(*this);
}

void NxActor::PrepareStep(int step, int stepCount) {
    if (!m_pBody)
        return;
    if (readBodyFlag(NX_BF_KINEMATIC)) {
        if (m_bHasPositionTarget || m_bHasOrientationTarget) {
            const btTransform& current = m_pBody->getWorldTransform();
            // The start pose is taken once per frame; measured anew in each step, the fractions
            // would apply to a shrinking distance.
            if (step == 0) {
                m_moveStartPosition = NxUnits::ToWorld(current.getOrigin());
                m_moveStartOrientation = NxUnits::ToWorld(current.getBasis());
            }
            // Equal parts over the frame's steps, so Bullet derives the velocity from the motion.
            const float fraction = static_cast<float>(step + 1) / static_cast<float>(stepCount);
            // With three steps the fractions are 1/3, 2/3 and 1, so the last step lands on the
            // target. A part without a target keeps its current value.
            btTransform next = current;
            if (m_bHasPositionTarget)
                next.setOrigin(
                    NxUnits::ToBullet(m_moveStartPosition + (m_positionTarget - m_moveStartPosition) * fraction));
            if (m_bHasOrientationTarget)
                next.setRotation(
                    ToQuaternion(m_moveStartOrientation).slerp(ToQuaternion(m_orientationTarget), fraction));
            m_pBody->setWorldTransform(next);
        }
    } else {
        if (!m_pendingForce.IsZero()) {
            m_pBody->applyCentralForce(NxUnits::ForceToBullet(m_pendingForce));
            m_pBody->activate(true);
        }
        // Scaling the whole vector keeps the axis: at a limit of 7, a spin of 14 is multiplied by
        // 0.5. The cap acts before the step, so the step itself may exceed it.
        if (m_maxAngularVelocity > 0.0f) {
            const btVector3 angular = m_pBody->getAngularVelocity();
            const float length = angular.length();
            if (length > m_maxAngularVelocity)
                m_pBody->setAngularVelocity(angular * (m_maxAngularVelocity / length));
        }
    }
    // Comes after the kinematic move, so the ghosts take the pose set for this step.
    PlaceTriggers();
}

// Forces and targets last for one frame; a lasting push or motion has to be given again.
void NxActor::FinishFrame() {
    m_pendingForce.SetZero();
    m_bHasPositionTarget = m_bHasOrientationTarget = false;
}

void NxActor::PlaceTriggers() {
    if (!m_pBody)
        return;
    for (NxShape* pShape : m_shapePointers)
        if (pShape->isTrigger() && pShape->m_pObject)
            pShape->m_pObject->setWorldTransform(m_pBody->getWorldTransform());
}
