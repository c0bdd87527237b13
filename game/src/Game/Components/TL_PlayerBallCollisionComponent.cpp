/*
 * Loads a collection of physics actors into the global scene, ties each one to a bone of the
 * owner's skeleton and moves it to that bone on every think. OnEnterGame fills the bone-to-actor
 * map, OnThink and OnTeleport move its actors, and ReleaseParts empties it on leaving, on a second
 * entry and on destruction. The disable and enable signals switch contacts between a ball and
 * these parts at once. The wait signal only stores a ball, and OnThink turns its contacts on when
 * the ball is far enough away. That ball is kept under a memory hold, because it may die during
 * the wait.
 */
#include "Game/Components/TL_PlayerBallCollisionComponent.h"

#include "Game/Components/CollisionGroups.h"
#include "Game/States/PhysicsMaterialManager.h"
#include "game/attributes/Attributes.h"
#include "game/components/QuaternionToMatrix.h"
#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/Signals.h"
#include "game/support/ProblemReporter.h"

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/animation/VisSkeleton_cl.h>
#include <platform/core/math/VisQuaternion_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxShape.h>
#include <platform/physics/NxuStream.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_PlayerBallCollisionComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

const VisVector_cl kParkingPosition(0.0f, 0.0f, -1000.0f);
constexpr float kPartRestitution = 0.0f;
constexpr float kPartStaticFriction = 0.5f;
constexpr float kPartDynamicFriction = 0.5f;

// Compares pointers only and never reads through the actor, so it can be asked about an actor that
// something else has already released. Without a scene the answer is false.
bool InScene(const NxActor* actor) {
    if (!gScene || !actor)
        return false;
    NxActor* const* actors = gScene->getActors();
    return std::find(actors, actors + gScene->getNbActors(), actor) != actors + gScene->getNbActors();
}

float Distance(const VisVector_cl& a, const VisVector_cl& b) {
    const VisVector_cl d = a - b;
    return d.GetLength();
}

} // namespace

TL_PlayerBallCollisionComponent::TL_PlayerBallCollisionComponent() {
    Provide<VisTypedEngineObject_cl*>(Signals::DisablePlayerBallCollision);
    Provide<VisTypedEngineObject_cl*>(Signals::EnablePlayerBallCollision);
    Provide<VisTypedEngineObject_cl*>(Signals::WaitForColActivation);

    using Self = TL_PlayerBallCollisionComponent;
    Listen<Self>(Signals::EnterGame, &Self::OnEnterGame, this);
    Listen<Self>(Signals::LeaveGame, &Self::OnLeaveGame, this);
    Listen<Self>(Signals::Think, &Self::OnThink, this);
    Listen<Self, VisVector_cl>(Signals::Teleport, &Self::OnTeleport, this);
    Listen<Self, VisTypedEngineObject_cl*>(Signals::DisablePlayerBallCollision, &Self::OnDisablePlayerBallCollision,
                                           this);
    Listen<Self, VisTypedEngineObject_cl*>(Signals::EnablePlayerBallCollision, &Self::OnEnablePlayerBallCollision,
                                           this);
    Listen<Self, VisTypedEngineObject_cl*>(Signals::WaitForColActivation, &Self::OnWaitForColActivation, this);
}

// Parts left in the scene would name a destroyed character as their owner.
TL_PlayerBallCollisionComponent::~TL_PlayerBallCollisionComponent() {
    ReleaseParts();
    HoldWaitedForBall(nullptr);
}

void TL_PlayerBallCollisionComponent::Serialize(VArchive& ar) { IVObjectComponent::Serialize(ar); }

void TL_PlayerBallCollisionComponent::SetupFromBlueprint(const Blueprint&) {}

void TL_PlayerBallCollisionComponent::OnAttached() {}

void TL_PlayerBallCollisionComponent::OnDetached() {}

const char* TL_PlayerBallCollisionComponent::GetComponentName() const { return "TL_PlayerBallCollisionComponent"; }

NxActor* TL_PlayerBallCollisionComponent::GetPart(int bone) const {
    const auto found = m_parts.find(bone);
    return found != m_parts.end() ? found->second : nullptr;
}

// The memory hold keeps the object readable after the entity has died, which is what allows the
// IsAlive call. A dead ball is reported as none, and OnThink takes that as the end of the wait.
VisBaseEntity_cl* TL_PlayerBallCollisionComponent::GetWaitedForBall() const {
    return m_waitedForBall && m_waitedForBall->IsAlive() ? m_waitedForBall : nullptr;
}

// Keeps exactly one hold for the stored pointer. Passing the same ball again changes nothing, so
// holds do not pile up, and null gives the current one back. After that call the old ball must not
// be used through this component.
void TL_PlayerBallCollisionComponent::HoldWaitedForBall(VisBaseEntity_cl* ball) {
    if (ball == m_waitedForBall)
        return;
    if (ball)
        ball->AddMemoryHold();
    if (m_waitedForBall)
        m_waitedForBall->RemoveMemoryHold();
    m_waitedForBall = ball;
}

void TL_PlayerBallCollisionComponent::OnEnterGame() {
    m_waiting = false;
    HoldWaitedForBall(nullptr);
    // A second entry replaces the parts of the first instead of leaving them in the scene.
    ReleaseParts();

    // Each early return from here on leaves the map empty: the character then has no parts, and
    // the other handlers simply loop over nothing.
    GameEntity* owner = GetOwner();
    if (!owner || !QL_REPORT_CHECK(REPORT_PROGRAMMER_WARNING, gScene && gPhysicsSDK,
                                   "The body parts '%s' need the physics plug-in to be initialised.", kBodyCollection))
        return;
    NxuPhysicsCollection* collection = loadCollection(kBodyCollection, FT_BINARY);
    if (!QL_REPORT_CHECK(REPORT_BAD_CONFIGURATION, collection, "The body collection '%s' could not be loaded.",
                         kBodyCollection))
        return;
    // The names are copied into strings because the collection, which owns the descriptions, is
    // released before the loop below looks the actors up in the scene.
    std::vector<std::string> names;
    if (const NxuSceneDesc* scene = collection->getScene(0))
        for (const NxActorDesc& actor : scene->actors)
            names.push_back(actor.name);
    instantiateCollection(collection, *gPhysicsSDK, gScene);
    releaseCollection(collection);

    const int material = PhysicsMaterialManager::GetInstance()->GetMaterial(kMaterialSlot, kPartRestitution,
                                                                            kPartStaticFriction, kPartDynamicFriction);
    const int group = owner->HasTag("Keeper") ? CollisionGroup::kKeeperPart : CollisionGroup::kFieldPlayerPart;
    const VisModel_cl* model = owner->GetMesh();
    const VisSkeleton_cl* skeleton = model ? model->GetSkeleton() : nullptr;
    for (const std::string& name : names) {
        // The copies of earlier characters carry the suffix, so the first match is this character's own copy.
        NxActor* actor = FindSceneActorByName(gScene, name.c_str());
        if (!actor)
            continue;
        actor->setName((name + kNameSuffix).c_str());
        // Only the first shape of an actor gets the material and the group. SetBallContacts also
        // switches only the first shape, so a body actor is expected to have one.
        if (NxShape* shape = actor->getShape(0)) {
            shape->setMaterial(material);
            shape->setGroup(group);
        }
        actor->setUserData(owner);
        // Without a mesh or skeleton every name yields -1, so all the actors just created are
        // released again and the map stays empty.
        const int bone = skeleton ? skeleton->GetBoneIndexByName(name.c_str()) : -1;
        // An actor of no bone, or of a bone already taken, would never be moved nor released.
        if (bone < 0 || !m_parts.emplace(bone, actor).second)
            gScene->releaseActor(*actor);
    }
}

void TL_PlayerBallCollisionComponent::OnLeaveGame() { ReleaseParts(); }

// May be called repeatedly, as the map is empty afterwards. Actors that are no longer in the scene
// are skipped, since their pointers may be stale.
void TL_PlayerBallCollisionComponent::ReleaseParts() {
    for (const auto& part : m_parts) {
        NxActor* actor = part.second;
        if (!InScene(actor))
            continue;
        actor->setGlobalPosition(kParkingPosition);
        gScene->releaseActor(*actor);
    }
    m_parts.clear();
}

// Poses the parts first, then checks a running wait. For kinematic actors the move calls set a
// target that the next simulation step reaches, so the hand positions read further down are still
// those from before this frame's move.
void TL_PlayerBallCollisionComponent::OnThink() {
    const GameEntity* owner = GetOwner();
    if (!owner)
        return;
    for (const auto& part : m_parts) {
        VisVector_cl translation;
        VisQuaternion_cl rotation;
        // A bone without a transformation leaves its part where it is for this frame.
        if (!owner->GetBoneCurrentWorldSpaceTransformation(part.first, translation, rotation))
            continue;
        part.second->moveGlobalOrientation(QuaternionToMatrix(rotation));
        part.second->moveGlobalPosition(translation);
    }
    if (!m_waiting)
        return;
    VisBaseEntity_cl* ball = GetWaitedForBall();
    if (!ball) {
        // The ball is gone, and its contacts with it.
        m_waiting = false;
        HoldWaitedForBall(nullptr);
        return;
    }
    // A missing watch part counts as out of reach.
    const VisVector_cl position = ball->GetPosition();
    const NxActor* left = GetPart(kLeftWatchBone);
    const NxActor* right = GetPart(kRightWatchBone);
    // Infinity is above any release distance, so a skeleton that lacks one of the two watch parts
    // ends the wait on the first check instead of waiting for ever.
    const float unreachable = std::numeric_limits<float>::infinity();
    const float d1 = left ? Distance(position, left->getGlobalPosition()) : unreachable;
    const float d2 = right ? Distance(position, right->getGlobalPosition()) : unreachable;
    // One hand is enough: with the ball 160 from the left part and 20 from the right one, 160 >
    // 150 ends the wait. At exactly 150 from both it goes on.
    if (d1 > kReleaseDistance || d2 > kReleaseDistance) {
        // The contacts are switched before the hold is dropped, because the ball may not outlast
        // its hold.
        SetBallContacts(ball, true);
        m_waiting = false;
        HoldWaitedForBall(nullptr);
    }
}

// Ignores the position sent and puts every part on the owner's own position; the next OnThink
// spreads them over the bones again. setGlobalPosition places a body at once, whereas the move
// calls would sweep it along the way and could push what lies between.
void TL_PlayerBallCollisionComponent::OnTeleport(VisVector_cl) {
    const GameEntity* owner = GetOwner();
    if (!owner)
        return;
    for (const auto& part : m_parts)
        part.second->setGlobalPosition(owner->GetPosition());
}

// Does not cancel a running wait: if one is pending for this ball, OnThink still turns the
// contacts back on once the ball is out of reach.
void TL_PlayerBallCollisionComponent::OnDisablePlayerBallCollision(VisTypedEngineObject_cl* ball) {
    SetBallContacts(ball, false);
}

void TL_PlayerBallCollisionComponent::OnEnablePlayerBallCollision(VisTypedEngineObject_cl* ball) {
    SetBallContacts(ball, true);
}

// Leaves the contacts as they are and only arms the check in OnThink. A second signal replaces the
// ball waited for. Null, or an object that is no base entity, is stored as none, and the next
// check then ends the wait without touching any contact.
void TL_PlayerBallCollisionComponent::OnWaitForColActivation(VisTypedEngineObject_cl* ball) {
    m_waiting = true;
    HoldWaitedForBall(dynamic_cast<VisBaseEntity_cl*>(ball));
}

// Works on pairs of shapes, so only this character's parts are affected and the ball still meets
// those of others. The setting belongs to the present shapes: parts created by a later OnEnterGame
// start without it. A ball that is null, dead or without a physics actor is passed over silently.
void TL_PlayerBallCollisionComponent::SetBallContacts(VisTypedEngineObject_cl* ball, bool on) {
    auto* entity = dynamic_cast<GameEntity*>(ball);
    if (!entity || !entity->IsAlive() || !gScene)
        return;
    GenericSignalData query;
    // The slot starts as null, so if nobody answers the signal the query reads as no actor.
    query.SetObject(Attributes::GetPhysicActorAttrib, nullptr);
    entity->Fire<GenericSignalData*>(Signals::GetPhysicActor, &query);
    auto* actor = dynamic_cast<NxActor*>(query.GetObject(Attributes::GetPhysicActorAttrib));
    NxShape* sphere = actor ? actor->getShape(0) : nullptr;
    if (!sphere)
        return;
    for (const auto& part : m_parts)
        if (NxShape* shape = part.second->getShape(0))
            gScene->setShapePairFlags(*sphere, *shape, on ? 0u : static_cast<unsigned int>(NX_IGNORE_PAIR));
}

} // namespace QL
