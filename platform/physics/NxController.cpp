/*
 * Moves an upright capsule through the Bullet world by collide-and-slide sweeps and passes the
 * result on to its actor. A move first pushes the capsule out of static geometry, then goes up,
 * sideways and down; if the lift carried it onto a slope too steep to climb, it runs again from
 * the same start without the lift. The capsule centre, in metres, is the state every step works
 * on, and the actor only follows it. Whether the last downward pass found ground decides if the
 * next move may step up. Sweeps and the overlap test share one filter for what the capsule passes
 * through.
 */
#include <platform/physics/NxController.h>

#include <platform/physics/NxActor.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxUnits.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadToDeg = 57.2957795f;
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
// Metres: shorter moves are not swept.
constexpr float kMinMove = 1e-6f;

// Keeps the closest hit that opposes the move. Needs from and to apart, since the direction is
// normalized; Sweep returns early for shorter moves.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const NxController& controller, const btVector3& from, const btVector3& to,
                  bool (*ignores)(const NxController&, const btCollisionObject*))
        : ClosestConvexResultCallback(from, to), m_controller(controller), m_ignores(ignores),
          m_direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* pProxy) const override {
        return !m_ignores(m_controller, static_cast<const btCollisionObject*>(pProxy->m_clientObject));
    }

    // Returning 1 without calling the base leaves the closest fraction alone, so a farther
    // obstacle can still be found. Walking along x over a floor with normal z gives a dot of 0 and
    // is skipped; a wall facing the move gives -1 and counts.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool bNormalInWorldSpace) override {
        const btVector3 normal =
            bNormalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the move leaves or slides along does not stop it.
        if (normal.dot(m_direction) > -1e-4f)
            return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(result, bNormalInWorldSpace);
    }

private:
    const NxController& m_controller;
    bool (*m_ignores)(const NxController&, const btCollisionObject*);
    btVector3 m_direction;
};

// Collects the deepest overlap of the probe and the direction out of it. The depth starts at 0, so
// contacts that are still apart are never taken.
class RecoverCallback : public btCollisionWorld::ContactResultCallback {
public:
    RecoverCallback(const NxController& controller, const btCollisionObject* pProbe,
                    bool (*ignores)(const NxController&, const btCollisionObject*))
        : m_controller(controller), m_pProbe(pProbe), m_ignores(ignores) {}

    bool needsCollision(btBroadphaseProxy* pProxy) const override {
        const auto* pObject = static_cast<const btCollisionObject*>(pProxy->m_clientObject);
        // Only fixed geometry pushes the capsule out; dynamic bodies and kinematic ones, such as
        // other controllers, do not.
        return pObject->isStaticObject() && !pObject->isKinematicObject() && !m_ignores(m_controller, pObject);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* pWrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -point.getDistance();
        if (depth <= m_depth)
            return 0.0f;
        m_depth = depth;
        // The normal points from the second object to the first.
        m_push = pWrap0->getCollisionObject() == m_pProbe ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0.0f;
    }

    float m_depth = 0.0f;
    btVector3 m_push{0, 0, 0};

private:
    const NxController& m_controller;
    const btCollisionObject* m_pProbe;
    bool (*m_ignores)(const NxController&, const btCollisionObject*);
};

bool IgnoresObject(const NxController& controller, const btCollisionObject* pObject) {
    return controller.Ignores(pObject);
}

} // namespace

// Negative step offsets and skin widths become 0. The probe borrows the sweep shape, so the shape
// must outlive it; member order destroys the probe first.
NxController::NxController(NxScene& scene, NxActor& actor, const NxCapsuleControllerDesc& desc)
    : m_pScene(&scene), m_pActor(&actor), m_centre(NxUnits::ToBullet(desc.position)),
      m_height(NxUnits::ToBullet(desc.height)), m_radius(NxUnits::ToBullet(desc.radius)),
      m_stepOffset(NxUnits::ToBullet(std::max(0.0f, desc.stepOffset))), m_climbLimit(desc.climbLimit),
      m_standLimit(desc.standLimit), m_skinWidth(NxUnits::ToBullet(std::max(0.0f, desc.skinWidth))) {
    m_pSweepShape = std::make_unique<btCapsuleShapeZ>(m_radius, m_height);
    m_pProbe = std::make_unique<btCollisionObject>();
    m_pProbe->setCollisionShape(m_pSweepShape.get());
}

// Defined here because the header only forward-declares the types the unique_ptr members delete.
NxController::~NxController() = default;

void NxController::setCollision(bool bEnabled) {
    if (m_bCollision == bEnabled)
        return;
    m_bCollision = bEnabled;
    m_pActor->m_bCollisionEnabled = bEnabled;
    if (m_pActor->getBody())
        m_pScene->RefreshObject(m_pActor->getBody());
}

VisVector_cl NxController::getPosition() const { return NxUnits::ToWorld(m_centre); }

// A position that is not finite is ignored. Clearing the standing state denies the next move its
// step up until a downward pass lands again.
void NxController::setPosition(const VisVector_cl& centre) {
    if (!NxUnits::IsFinite(centre))
        return;
    m_centre = NxUnits::ToBullet(centre);
    m_bStanding = false;
    PlaceActor(true);
}

void NxController::move(const VisVector_cl& displacement) {
    if (!NxUnits::IsFinite(displacement))
        return;
    const btVector3 d = NxUnits::ToBullet(displacement);
    if (!m_bCollision) {
        m_centre += d;
        PlaceActor(false);
        return;
    }
    Recover();
    // Taken after Recover, so a second try does not start inside the geometry again.
    const btVector3 start = m_centre;
    const bool bWasStanding = m_bStanding;
    // Only a standing capsule steps up; in the air it cannot climb ledges.
    const float stepUp = m_bStanding ? m_stepOffset : 0.0f;
    if (MoveOnce(d, stepUp) && stepUp > 0.0f) {
        // The step-up carried it onto a surface too steep to walk up.
        m_centre = start;
        m_bStanding = bWasStanding;
        MoveOnce(d, 0.0f);
    }
    PlaceActor(false);
}

bool NxController::Ignores(const btCollisionObject* pObject) const {
    if (!pObject || pObject == m_pActor->getBody() || pObject == m_pProbe.get())
        return true;
    if (btGhostObject::upcast(pObject) || btSoftBody::upcast(pObject) ||
        (pObject->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0)
        return true;
    const auto* pShape = static_cast<const NxShape*>(pObject->getUserPointer());
    // An object without a shape behind it still blocks.
    if (!pShape)
        return false;
    // The owner's own body parts sit inside the capsule.
    if (m_pActor->getUserData() && pShape->getActor().getUserData() == m_pActor->getUserData())
        return true;
    return !m_pScene->ShouldCollideShapes(m_pActor->getShape(0), pShape);
}

NxController::Hit NxController::Sweep(const btVector3& from, const btVector3& to) const {
    Hit hit;
    // Also keeps the callback from normalizing a zero vector.
    if ((to - from).length() < kMinMove)
        return hit;
    SweepCallback callback(*this, from, to, &IgnoresObject);
    btTransform start, end;
    start.setIdentity();
    end.setIdentity();
    start.setOrigin(from);
    end.setOrigin(to);
    m_pScene->GetWorld()->convexSweepTest(m_pSweepShape.get(), start, end, callback, 0.0f);
    if (callback.hasHit()) {
        hit.hit = true;
        hit.fraction = callback.m_closestHitFraction;
        hit.normal = callback.m_hitNormalWorld.normalized();
        hit.point = callback.m_hitPointWorld;
    }
    return hit;
}

void NxController::KeepSkin(const Hit& hit) {
    const btVector3 halfAxis(0.0f, 0.0f, 0.5f * m_height);
    // The distance from the surface plane to the nearer cap centre, less the radius. With radius
    // 0.3, skin 0.02 and that centre 0.305 away, the gap is 0.005 and the capsule moves out by
    // 0.015.
    const float gap =
        std::min((m_centre + halfAxis - hit.point).dot(hit.normal), (m_centre - halfAxis - hit.point).dot(hit.normal)) -
        m_radius;
    // Never back through where the sweep came from by more than a skin width.
    m_centre += hit.normal * std::max(-m_skinWidth, std::min(m_skinWidth - gap, 2.0f * m_skinWidth));
}

void NxController::Recover() {
    // Leaving the deepest overlap can uncover or cause another, hence the repeats; the move goes
    // on even if the last one still found some.
    for (int i = 0; i < kRecoverIterations; ++i) {
        btTransform transform;
        transform.setIdentity();
        transform.setOrigin(m_centre);
        m_pProbe->setWorldTransform(transform);
        RecoverCallback callback(*this, m_pProbe.get(), &IgnoresObject);
        m_pScene->GetWorld()->contactTest(m_pProbe.get(), callback);
        if (callback.m_depth <= 0.0f)
            return;
        m_centre += callback.m_push * (callback.m_depth + m_skinWidth);
    }
}

float NxController::SlopeDegrees(const btVector3& normal) const {
    // 0 is a floor, 90 a wall, 180 a ceiling. The clamp keeps rounding just above 1 from turning
    // acos into NaN.
    return std::acos(std::max(-1.0f, std::min(1.0f, normal.z()))) * kRadToDeg;
}

bool NxController::MoveOnce(const btVector3& d, float stepUp) {
    const btVector3 start = m_centre;
    // 1. Up by the step offset.
    float lifted = 0.0f;
    if (stepUp > 0.0f) {
        const Hit up = Sweep(m_centre, m_centre + btVector3(0, 0, stepUp));
        // A lift of 0.4 that meets a ceiling halfway, with skin 0.02, gives 0.18.
        lifted = up.hit ? std::max(0.0f, stepUp * up.fraction - m_skinWidth) : stepUp;
        m_centre.setZ(m_centre.z() + lifted);
    }
    // 2. Sideways, sliding along what it meets.
    btVector3 remaining(d.x(), d.y(), 0.0f);
    for (int i = 0; i <= kSlideIterations && remaining.length() >= kMinMove; ++i) {
        const Hit side = Sweep(m_centre, m_centre + remaining);
        if (!side.hit) {
            m_centre += remaining;
            break;
        }
        m_centre += remaining * side.fraction;
        KeepSkin(side);
        btVector3 normal = side.normal;
        if (SlopeDegrees(normal) > m_climbLimit) {
            // Too steep to walk up: a wall.
            normal.setZ(0.0f);
            // A ceiling, met when an earlier slide turned the move upwards, leaves no horizontal
            // direction to slide along.
            if (normal.length() < kMinMove)
                break;
            normal.normalize();
        }
        btVector3 rest = remaining * (1.0f - side.fraction);
        const float into = rest.dot(normal);
        // Removes only the part that goes into the surface. A rest of (1, 0, 0) against a 30°
        // slope with normal (-0.5, 0, 0.866) becomes (0.75, 0, 0.433), which walks up it.
        if (into < 0.0f)
            rest -= normal * into;
        remaining = rest;
    }
    // 3. Down by what pass 1 lifted plus the vertical part.
    const float dz = d.z() - lifted;
    // With no lift and no vertical part this sweep is too short to hit, so the capsule stops
    // standing; a downward part in the displacement keeps it grounded.
    const Hit down = Sweep(m_centre, m_centre + btVector3(0, 0, dz));
    if (!down.hit) {
        m_centre.setZ(m_centre.z() + dz);
        m_bStanding = false;
        return false;
    }
    m_centre += btVector3(0, 0, dz * down.fraction);
    KeepSkin(down);
    const float slope = SlopeDegrees(down.normal);
    // The sign test keeps a ceiling hit on the way up from counting as ground.
    m_bStanding = dz < 0.0f && slope <= m_standLimit;
    // Ending on a steep surface without gaining height is accepted, so sliding down one is no
    // reason to retry.
    return slope > m_climbLimit && m_centre.z() > start.z() + kMinMove;
}

void NxController::PlaceActor(bool bTeleport) {
    const VisVector_cl centre = NxUnits::ToWorld(m_centre);
    if (bTeleport)
        m_pActor->setGlobalPosition(centre);
    else
        m_pActor->moveGlobalPosition(centre);
}
