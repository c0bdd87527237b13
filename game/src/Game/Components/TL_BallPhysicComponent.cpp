/*
 * Gives the ball its physics body and turns entity signals into forces, velocities and position
 * changes on it. OnEnterGame builds the body from the blueprint values: a solid sphere plus a
 * larger-purpose trigger sphere on the same actor. The other handlers fetch the body through
 * GetPhysicsObject and GetActor, which give null once the cached pointers no longer match the
 * owner's, and then leave the body alone. Relocation is delayed: OnRelocateBall starts a timer on
 * the game clock, and OnThink later teleports the ball, marks it as reset and announces it through
 * the global registry.
 */
#include "Game/Components/TL_BallPhysicComponent.h"

#include "Game/Components/CollisionGroups.h"
#include "Game/Components/ThrowMath.h"
#include "Game/States/PhysicsMaterialManager.h"
#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/core/TimeManager.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/physics/NxActor.h>
#include <platform/physics/NxuStream.h>
#include <platform/physics/vPhysXObject.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_BallPhysicComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

// Blueprint speeds are km/h: 27.777779 turns them into cm/s, and a force acts over one sixtieth of a second.
constexpr float kKmhToCms = 27.777779f;
constexpr float kForceFactor = 60.0f;
constexpr float kCcdShrink = 0.9f;
constexpr int kCcdMaxVertices = 16;

// Destinations for relocation kinds 0 and 1, chosen in OnThink.
const VisVector_cl kCourtCentre(0.0f, 0.0f, 100.0f);
const VisVector_cl kThrowInPoint(1329.0f, 1065.0f, 150.0f);

} // namespace

TL_BallPhysicComponent::TL_BallPhysicComponent() {
    // Provide declares a signal on the entity and Listen binds the handler to it, so a new signal
    // that is sent through the entity needs both.
    Provide<VisVector_cl>(Signals::ApplyForceOnBallKmh);
    Provide<VisVector_cl>(Signals::Teleport);
    Provide<VisVector_cl>(Signals::ThrowBallToPoint);
    Provide<VisVector_cl>(Signals::ShootBallToPoint);
    Provide<VisVector_cl>(Signals::PassBallOnPoint);
    Provide<VisVector_cl>(Signals::PassBallOnPointUsingSpeedVec);
    Provide<GenericSignalData*>(Signals::GetPhysicActor);
    // The game set-up sends RelocateBall to the new ball through the entity, which reaches only declared signals.
    Provide<int>(Signals::RelocateBall);
    Provide<void>(Signals::MakeBallKinematic);
    Provide<void>(Signals::MakeBallDynamic);
    Provide<VisVector_cl>(Signals::MoveKinematicBall);

    using Self = TL_BallPhysicComponent;
    Listen<Self>(Signals::EnterGame, &Self::OnEnterGame, this);
    Listen<Self>(Signals::LeaveGame, &Self::OnLeaveGame, this);
    Listen<Self>(Signals::Think, &Self::OnThink, this);
    Listen<Self, VisVector_cl>(Signals::ApplyForceOnBall, &Self::OnApplyForceOnBall, this);
    Listen<Self, VisVector_cl>(Signals::ApplyForceOnBallKmh, &Self::OnApplyForceOnBallKmh, this);
    Listen<Self, VisVector_cl>(Signals::Teleport, &Self::OnTeleport, this);
    Listen<Self, VisVector_cl>(Signals::ThrowBallToPoint, &Self::OnThrowBallToPoint, this);
    Listen<Self, VisVector_cl>(Signals::ShootBallToPoint, &Self::OnShootBallToPoint, this);
    Listen<Self, VisVector_cl>(Signals::PassBallOnPoint, &Self::OnPassBallOnPoint, this);
    Listen<Self, VisVector_cl>(Signals::PassBallOnPointUsingSpeedVec, &Self::OnPassBallOnPointUsingSpeedVec, this);
    Listen<Self, GenericSignalData*>(Signals::GetPhysicActor, &Self::OnGetPhysicActor, this);
    Listen<Self, int>(Signals::RelocateBall, &Self::OnRelocateBall, this);
    Listen<Self>(Signals::MakeBallKinematic, &Self::OnMakeBallKinematic, this);
    Listen<Self>(Signals::MakeBallDynamic, &Self::OnMakeBallDynamic, this);
    Listen<Self, VisVector_cl>(Signals::MoveKinematicBall, &Self::OnMoveKinematicBall, this);
}

// A pending relocation's timer would otherwise stay on the clock with nobody to read it.
TL_BallPhysicComponent::~TL_BallPhysicComponent() { RemoveRelocationTimer(); }

void TL_BallPhysicComponent::Serialize(VArchive&) {}

// These values are used when OnEnterGame builds the material and the actor; changing them
// afterwards does not alter an existing body.
void TL_BallPhysicComponent::SetupFromBlueprint(const Blueprint& properties) {
    properties.GetFloat("staticFriction", m_staticFriction);
    properties.GetFloat("dynamicFriction", m_dynamicFriction);
    properties.GetFloat("restitution", m_restitution);
    properties.GetFloat("density", m_density);
    properties.GetFloat("maxAngularVelocity", m_maxAngularVelocity);
    properties.GetFloat("angularDamping", m_angularDamping);
}

void TL_BallPhysicComponent::OnAttached() {}

void TL_BallPhysicComponent::OnDetached() {}

const char* TL_BallPhysicComponent::GetComponentName() const { return "TL_BallPhysicComponent"; }

// The cached pointer is compared with the owner's current object before it is handed out and is
// not dereferenced here, so a replaced or removed object reads as null.
vPhysXObject* TL_BallPhysicComponent::GetPhysicsObject() const {
    const GameEntity* owner = GetOwner();
    return owner && m_pPhysicsObject && owner->GetPhysicsObject() == m_pPhysicsObject ? m_pPhysicsObject : nullptr;
}

NxActor* TL_BallPhysicComponent::GetActor() const {
    const vPhysXObject* object = GetPhysicsObject();
    // The plug-in may have released the actor since.
    return object && object->GetActor() == m_pActor ? m_pActor : nullptr;
}

void TL_BallPhysicComponent::OnEnterGame() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    m_pPhysicsObject = dynamic_cast<vPhysXObject*>(owner->CreatePhysicsObject(false));
    // Cleared first, so that an early return below leaves no actor from a previous entry behind.
    m_pActor = nullptr;
    if (!m_pPhysicsObject)
        return;

    const int material = PhysicsMaterialManager::GetInstance()->GetMaterial(kMaterialSlot, m_restitution,
                                                                            m_staticFriction, m_dynamicFriction);
    // The name lives in a member because NxActor::setName stores the pointer and does not copy the
    // text; the string must outlast the actor and stay unchanged.
    m_actorName = "ball";
    vPhysXObjectTemplate objectTemplate;
    objectTemplate.m_position = owner->GetPosition();
    objectTemplate.m_iMaterialIndex = material;
    objectTemplate.m_fDensity = m_density;
    objectTemplate.m_actorName = m_actorName;
    if (!m_pPhysicsObject->InitSphereGeometry(kBallRadius, owner->GetScaling(), objectTemplate))
        return;

    m_pActor = m_pPhysicsObject->GetActor();
    m_pActor->setName(m_actorName.c_str());
    // Index 0 is the solid sphere, the only shape so far. The trigger added further down comes
    // after it, and the group assignments rely on that order.
    m_pActor->getShapes()[0]->setMaterial(material);
    // The skeleton serves continuous collision detection, which keeps a fast ball from passing
    // through thin geometry between two steps. It is scaled to 0.9 so that it lies inside the
    // sphere.
    GenerateActorCCDSkeletons(m_pActor, kCcdShrink, kCcdMaxVertices);
    m_pActor->setMaxAngularVelocity(m_maxAngularVelocity);
    m_pActor->setAngularDamping(m_angularDamping);
    // Leads from the actor back to the entity, as the trigger shape's userData does below.
    m_pActor->setUserData(owner);

    m_pPhysicsObject->SetPosition(owner->GetPosition());
    m_pPhysicsObject->SetRotationMatrix(owner->GetRotationMatrix());

    // A trigger shape reports overlaps instead of colliding, so this sphere notices what comes
    // near without affecting the ball's bounce.
    NxSphereShapeDesc trigger;
    trigger.radius = kTriggerRadius;
    trigger.shapeFlags = NX_SF_DEFAULT | NX_TRIGGER_ON_ENTER | NX_TRIGGER_ON_LEAVE | NX_TRIGGER_ON_STAY;
    trigger.mass = 0.0f;
    trigger.density = 1.0f;
    trigger.userData = owner;
    trigger.name = m_triggerName;
    m_pActor->createShape(trigger);
    // Separate groups let the collision set-up treat the solid ball and its trigger differently.
    // The count is checked because createShape may have failed, leaving just the sphere.
    m_pActor->getShapes()[0]->setGroup(CollisionGroup::kBall);
    if (m_pActor->getNbShapes() > 1)
        m_pActor->getShapes()[1]->setGroup(CollisionGroup::kBallTrigger);
}

void TL_BallPhysicComponent::OnLeaveGame() {}

void TL_BallPhysicComponent::OnThink() {
    GameTimer* timer = FindRelocationTimer();
    // No relocation is pending, or the clock has dropped its timer; forgetting the id makes later
    // lookups return at once.
    if (!timer) {
        m_relocationTimerId = -1;
        return;
    }
    if (timer->m_gameTime < kRelocationDelay)
        return;
    // Sent as a signal, which OnTeleport of this component handles. A kind other than 0 or 1 moves
    // nothing, yet the ball is still marked as reset and announced below.
    if (m_relocationKind == 0)
        Fire<VisVector_cl>(Signals::Teleport, kCourtCentre);
    else if (m_relocationKind == 1)
        Fire<VisVector_cl>(Signals::Teleport, kThrowInPoint);
    // Removed before BallRelocated is fired, so a listener that asks for another relocation right
    // away is not turned down by the running-timer check in OnRelocateBall.
    RemoveRelocationTimer();
    if (GameEntity* owner = GetOwner())
        owner->SetBoolAttribute(Attributes::IsResetted, true);
    SignalRegistry::GetInstance()->Fire<void>(Signals::BallRelocated);
}

// Passes the force on unscaled, in the physics engine's own units.
void TL_BallPhysicComponent::OnApplyForceOnBall(VisVector_cl force) {
    if (vPhysXObject* object = GetPhysicsObject())
        object->AddForce(force);
}

// Each component is scaled by 27.777779 × 60: an x of 36 km/h is about 1000 cm/s and is passed on
// as a force of about 60000.
void TL_BallPhysicComponent::OnApplyForceOnBallKmh(VisVector_cl force) {
    if (vPhysXObject* object = GetPhysicsObject())
        object->AddForce(VisVector_cl(force.x * kKmhToCms * kForceFactor, force.y * kKmhToCms * kForceFactor,
                                      force.z * kKmhToCms * kForceFactor));
}

// The entity moves even when it has no body. With a body, both velocities are cleared so the ball
// does not carry on its old flight or spin from the new place.
void TL_BallPhysicComponent::OnTeleport(VisVector_cl position) {
    if (GameEntity* owner = GetOwner())
        owner->SetPosition(position);
    vPhysXObject* object = GetPhysicsObject();
    NxActor* actor = GetActor();
    if (!object || !actor)
        return;
    object->SetPosition(position);
    object->SetVelocity(VisVector_cl(0.0f, 0.0f, 0.0f));
    actor->setAngularVelocity(VisVector_cl(0.0f, 0.0f, 0.0f));
    // A sleeping actor would hang where it was put; waking it lets gravity act on it again.
    actor->wakeUp(NX_SLEEP_INTERVAL);
}

void TL_BallPhysicComponent::OnThrowBallToPoint(VisVector_cl target) { OnShootBallToPoint(target); }

// The fourth component of the target carries the wanted speed, so a sender must fill in w as well
// as the point. If no throw with that speed can be computed, the ball keeps its present motion.
void TL_BallPhysicComponent::OnShootBallToPoint(VisVector_cl target) {
    vPhysXObject* object = GetPhysicsObject();
    NxActor* actor = GetActor();
    if (!object || !actor)
        return;
    VisVector_cl velocity;
    double flightTime = 0.0;
    if (!ComputeThrowVelocityForSpeed(object->GetPosition(), target, target.w, velocity, flightTime))
        return;
    actor->setAngularVelocity(VisVector_cl(0.0f, 0.0f, 0.0f));
    object->SetVelocity(velocity);
}

// Unlike a shot, this ignores w and leaves the speed to ComputeThrowVelocity.
void TL_BallPhysicComponent::OnPassBallOnPoint(VisVector_cl target) {
    vPhysXObject* object = GetPhysicsObject();
    NxActor* actor = GetActor();
    if (!object || !actor)
        return;
    VisVector_cl velocity;
    double flightTime = 0.0;
    ComputeThrowVelocity(object->GetPosition(), target, velocity, flightTime);
    // The flight time starts at 0 and serves as the success mark. Written as a negation, the test
    // also rejects a NaN result.
    if (!(flightTime > 0.0))
        return;
    actor->setAngularVelocity(VisVector_cl(0.0f, 0.0f, 0.0f));
    object->SetVelocity(velocity);
}

// Takes a finished velocity instead of a point and sets it as it comes, without km/h conversion.
void TL_BallPhysicComponent::OnPassBallOnPointUsingSpeedVec(VisVector_cl velocity) {
    vPhysXObject* object = GetPhysicsObject();
    NxActor* actor = GetActor();
    if (!object || !actor)
        return;
    actor->setAngularVelocity(VisVector_cl(0.0f, 0.0f, 0.0f));
    object->SetVelocity(velocity);
}

// Answers by filling in the sender's query. Without an actor the query stays as it came, which
// TL_BallManager's cleanup takes as a reason to keep the ball.
void TL_BallPhysicComponent::OnGetPhysicActor(GenericSignalData* query) {
    if (NxActor* actor = GetActor(); actor && query)
        query->SetObject(Attributes::GetPhysicActorAttrib, actor);
}

// The first request wins while its timer runs: kind 0 followed by kind 1 before the delay is over
// still ends at the court centre. A timer that exists but is stopped is removed and replaced.
void TL_BallPhysicComponent::OnRelocateBall(int kind) {
    if (const GameTimer* timer = FindRelocationTimer(); timer && timer->m_running)
        return;
    RemoveRelocationTimer();
    // Timers are created stopped.
    GameTimer* timer = TimeManager::GetInstance()->CreateTimer();
    timer->m_running = true;
    m_relocationTimerId = timer->m_id;
    m_relocationKind = kind;
}

// A kinematic actor ignores forces and gravity and goes where OnMoveKinematicBall puts it, until
// OnMakeBallDynamic clears the flag.
void TL_BallPhysicComponent::OnMakeBallKinematic() {
    if (NxActor* actor = GetActor())
        actor->raiseBodyFlag(NX_BF_KINEMATIC);
}

void TL_BallPhysicComponent::OnMakeBallDynamic() {
    if (NxActor* actor = GetActor())
        actor->clearBodyFlag(NX_BF_KINEMATIC);
}

void TL_BallPhysicComponent::OnMoveKinematicBall(VisVector_cl position) {
    NxActor* actor = GetActor();
    // moveGlobalPosition is meant for kinematic actors, so a move that arrives while the ball is
    // dynamic is dropped.
    if (actor && actor->readBodyFlag(NX_BF_KINEMATIC))
        actor->moveGlobalPosition(position);
}

GameTimer* TL_BallPhysicComponent::FindRelocationTimer() const {
    if (m_relocationTimerId < 0 || !TimeManager::HasInstance())
        return nullptr;
    for (const auto& timer : TimeManager::GetInstance()->m_timers)
        if (timer->m_id == m_relocationTimerId)
            return timer.get();
    return nullptr;
}

// Can be called with nothing pending, as the destructor and OnRelocateBall do; the id is -1
// afterwards in either case.
void TL_BallPhysicComponent::RemoveRelocationTimer() {
    if (FindRelocationTimer())
        TimeManager::GetInstance()->RemoveTimer(m_relocationTimerId);
    m_relocationTimerId = -1;
}

} // namespace QL
