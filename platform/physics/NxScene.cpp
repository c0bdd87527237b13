/*
 * Runs the game's physics on one Bullet world: it builds actors, cloths and controllers from
 * descriptors, steps them, and reports contacts and trigger overlaps. Sizes and positions pass
 * through NxUnits on their way into Bullet and back. The pair filter, the material callbacks and
 * the report collection find a shape again through the user pointer of its collision object, while
 * cloths are looked up by body. Step may run several times before FinishFrame, which hands the
 * summed time to the cloths and clears it. Releases requested during a step are queued and carried
 * out at its end, so that pointers held by the reports stay valid.
 */
#include <platform/physics/NxScene.h>

#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/physics/NxController.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxUnits.h>
#include <platform/physics/vPhysXObject.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyHelpers.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

NxScene* gScene = nullptr;

namespace {

// The scene the Bullet callbacks serve (there is one at a time).
NxScene* s_pCurrent = nullptr;
// Bullet's combine callbacks are globals that outlive the scene. The constructor keeps the ones it
// finds here and the destructor puts them back.
CalculateCombinedCallback s_previousRestitution = nullptr;
CalculateCombinedCallback s_previousFriction = nullptr;

constexpr float kPi = 3.14159265358979f;
// Turns a volume measured on Bullet shapes into world units: a hull of 0.001 cubic metres becomes
// 1000 cubic centimetres.
constexpr float kWorldPerBulletCubed = NxUnits::kWorldPerBullet * NxUnits::kWorldPerBullet * NxUnits::kWorldPerBullet;
// Bullet keeps this gap outside a hull's points (metres); its default of 4 cm would float a body above the floor.
constexpr float kConvexMargin = 0.005f;

// Bullet gives a body with a CCD motion threshold predictive contacts, which carry no restitution and take a CCD
// ball's bounce away. Without them CCD works through the motion clamping alone: the body stops at the obstacle and
// the next step's contact bounces it.
class SceneWorld : public btSoftRigidDynamicsWorld {
public:
    using btSoftRigidDynamicsWorld::btSoftRigidDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar) override {}
};

// Both directions must pass. Two static shapes added by AddShapeObject fail it, because their mask
// leaves out the static group they belong to.
bool DefaultTest(const btBroadphaseProxy* pProxy0, const btBroadphaseProxy* pProxy1) {
    return (pProxy0->m_collisionFilterGroup & pProxy1->m_collisionFilterMask) != 0 &&
           (pProxy1->m_collisionFilterGroup & pProxy0->m_collisionFilterMask) != 0;
}

// Once installed, Bullet asks only this callback, so it applies Bullet's own test through ShouldCollide.
class SceneFilter : public btOverlapFilterCallback {
public:
    // Bullet asks this when two boxes start to overlap and a pair is about to be formed, not again
    // while the pair stays cached. That is why RefreshObject drops cached pairs after a rule
    // change and NearCallback asks again.
    bool needBroadphaseCollision(btBroadphaseProxy* pProxy0, btBroadphaseProxy* pProxy1) const override {
        if (!s_pCurrent)
            return DefaultTest(pProxy0, pProxy1);
        return s_pCurrent->ShouldCollide(static_cast<const btCollisionObject*>(pProxy0->m_clientObject),
                                         static_cast<const btCollisionObject*>(pProxy1->m_clientObject));
    }
};

// Runs for each cached pair in every collision pass. Asking ShouldCollide again here catches what
// changed since the pair was formed, such as an actor's collision switch or a cloth's attachment.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* pObject0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* pObject1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (s_pCurrent && !s_pCurrent->ShouldCollide(pObject0, pObject1)) {
        // A pair switched off keeps no contact from before.
        if (pair.m_algorithm) {
            btManifoldArray manifolds;
            // One algorithm can hold several manifolds, for example one for each child of a
            // compound. They are emptied and not released, since the algorithm still owns them.
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i)
                manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The change hook is a plain function without a context argument, so the scene is reached through
// s_pCurrent.
void StaticShapeChanged(const VisStaticCollisionShape_cl* pShape) {
    if (s_pCurrent)
        s_pCurrent->OnStaticShapeChanged(pShape);
}

void Log(const std::string& line) { Vision::GetEngineLog().AddLine(line); }

using PairKey = std::pair<const NxShape*, const NxShape*>;
// Orders the two pointers so that (a, b) and (b, a) give the same key; flags set in one order are
// found in the other. std::less is used because a bare < on unrelated pointers has no guaranteed
// order.
PairKey MakePairKey(const NxShape* pShape0, const NxShape* pShape1) {
    return std::less<const NxShape*>()(pShape0, pShape1) ? PairKey(pShape0, pShape1) : PairKey(pShape1, pShape0);
}

bool ValidGroup(int group) { return group >= 0 && group < NxScene::kGroupCount; }

// A box keeps its extents; its margin lies inside and must stay below the thinnest half extent.
btBoxShape* NewBox(const btVector3& halfExtents) {
    auto* pBox = new btBoxShape(halfExtents);
    // The cap is half the thinnest half extent: a box of 1 x 1 x 0.02 m half extents gets a margin
    // of at most 0.01 m.
    const float thinnest = std::min(halfExtents.x(), std::min(halfExtents.y(), halfExtents.z()));
    pBox->setMargin(std::min(pBox->getMargin(), 0.5f * thinnest));
    // Face contacts against hulls (see CreateConvexActor); spheres collide with boxes without them.
    pBox->initializePolyhedralFeatures();
    return pBox;
}

} // namespace

// Builds Bullet's parts in order of dependence, as the world takes raw pointers to the dispatcher,
// broadphase, solver and configuration. The scene becomes current only once the world, the group
// table and the default material exist, because the callbacks read them from then on. The SDK
// parameters come last, so that they override the defaults set here.
NxScene::NxScene(const NxPhysicsSDK* pSDK) {
    m_pConfiguration = std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>();
    m_pDispatcher = std::make_unique<btCollisionDispatcher>(m_pConfiguration.get());
    m_pDispatcher->setNearCallback(&NearCallback);
    m_pBroadphase = std::make_unique<btDbvtBroadphase>();
    m_pGhostPairCallback = std::make_unique<btGhostPairCallback>();
    m_pFilterCallback = std::make_unique<SceneFilter>();
    // Fills the overlap lists of ghost objects. Without it CollectTriggers would find no
    // candidates and no trigger would fire.
    m_pBroadphase->getOverlappingPairCache()->setInternalGhostPairCallback(m_pGhostPairCallback.get());
    m_pBroadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_pFilterCallback.get());
    m_pSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_pWorld =
        std::make_unique<SceneWorld>(m_pDispatcher.get(), m_pBroadphase.get(), m_pSolver.get(), m_pConfiguration.get());
    // A new Bullet world starts with a gravity of (0, -10, 0); this clears it until the game sets
    // its own.
    setGravity(VisVector_cl(0.0f, 0.0f, 0.0f));

    // Every group collides with every other until setGroupCollisionFlag says otherwise.
    for (auto& row : m_groupFlags)
        for (bool& flag : row)
            flag = true;
    // Material 0 must exist from the start: MaterialOf falls back to it for objects without a
    // shape record and for unknown indices.
    m_materials.push_back(std::make_unique<NxMaterial>(0, NxMaterialDesc()));
    // Bullet's own sleeping thresholds until the SDK parameters say otherwise.
    m_linearSleep = 0.8f;
    m_angularSleep = 1.0f;
    // A Bullet global: the time in seconds a body has to stay below its sleeping thresholds before
    // it may fall asleep.
    gDeactivationTime = NX_SLEEP_INTERVAL;

    s_pCurrent = this;
    s_previousRestitution = gCalculateCombinedRestitutionCallback;
    s_previousFriction = gCalculateCombinedFrictionCallback;
    gCalculateCombinedRestitutionCallback = &NxScene::CombinedRestitution;
    gCalculateCombinedFrictionCallback = &NxScene::CombinedFriction;
    VisStaticCollisionShape_cl::SetChangeHook(&StaticShapeChanged);
    if (pSDK)
        ApplyParameters(*pSDK);
}

NxScene::~NxScene() {
    // Cloths hold anchors on actors' bodies.
    while (!m_clothPointers.empty())
        DestroyCloth(m_clothPointers.back());
    // Controllers go before the remaining actors because releaseController still uses the
    // controller's own actor. Each call takes its entry out of the list, which is what ends these
    // loops.
    while (!m_controllerPointers.empty())
        releaseController(*m_controllerPointers.back());
    while (!m_actorPointers.empty())
        DestroyActor(m_actorPointers.back());
    VisStaticCollisionShape_cl::SetChangeHook(nullptr);
    gCalculateCombinedRestitutionCallback = s_previousRestitution;
    gCalculateCombinedFrictionCallback = s_previousFriction;
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

NxScene* NxScene::GetCurrent() { return s_pCurrent; }

// While a step runs, the collected reports still point at actors, so the release is only queued,
// once per actor even if several reports ask for it. Step destroys the queued actors at its end;
// outside a step the actor goes at once.
void NxScene::releaseActor(NxActor& actor) {
    if (m_bInStep) {
        if (std::find(m_pendingReleases.begin(), m_pendingReleases.end(), &actor) == m_pendingReleases.end())
            m_pendingReleases.push_back(&actor);
        return;
    }
    DestroyActor(&actor);
}

// Follows the same rule as releaseActor but has its own queue, which Step empties before that of
// the actors.
void NxScene::releaseCloth(NxCloth& cloth) {
    if (m_bInStep) {
        if (std::find(m_pendingClothReleases.begin(), m_pendingClothReleases.end(), &cloth) ==
            m_pendingClothReleases.end())
            m_pendingClothReleases.push_back(&cloth);
        return;
    }
    DestroyCloth(&cloth);
}

// The pointer is looked up before it is used, so one that is no longer listed is ignored. The soft
// body leaves the world and is deleted before the NxCloth, which took over the world info that the
// body refers to.
void NxScene::DestroyCloth(NxCloth* pCloth) {
    const auto it = std::find(m_clothPointers.begin(), m_clothPointers.end(), pCloth);
    if (it == m_clothPointers.end())
        return;
    m_pWorld->removeSoftBody(pCloth->m_pBody);
    delete pCloth->m_pBody;
    pCloth->m_pBody = nullptr;
    m_pendingClothReleases.erase(std::remove(m_pendingClothReleases.begin(), m_pendingClothReleases.end(), pCloth),
                                 m_pendingClothReleases.end());
    m_clothPointers.erase(it);
    m_cloths.erase(std::find_if(m_cloths.begin(), m_cloths.end(),
                                [pCloth](const std::unique_ptr<NxCloth>& sp) { return sp.get() == pCloth; }));
}

// Soft bodies carry a null user pointer, so a cloth is recognised by Bullet's object type and then
// by comparing bodies. Null means that the object is not a cloth of this scene.
NxCloth* NxScene::FindCloth(const btCollisionObject* pObject) const {
    if (!pObject || pObject->getInternalType() != btCollisionObject::CO_SOFT_BODY)
        return nullptr;
    for (NxCloth* pCloth : m_clothPointers)
        if (pCloth->m_pBody == pObject)
            return pCloth;
    return nullptr;
}

// The index is the material's position in the list. The constructor has already filled 0, so the
// first material made here gets 1.
int NxScene::createMaterial(const NxMaterialDesc& desc) {
    const int index = static_cast<int>(m_materials.size());
    m_materials.push_back(std::make_unique<NxMaterial>(index, desc));
    return index;
}

// Null for a negative index or one past the end; MaterialOf relies on this to choose its fallback.
NxMaterial* NxScene::getMaterialFromIndex(int index) const {
    return index >= 0 && index < getNbMaterials() ? m_materials[static_cast<size_t>(index)].get() : nullptr;
}

void NxScene::setGroupCollisionFlag(int group1, int group2, bool enable) {
    if (!ValidGroup(group1) || !ValidGroup(group2)) {
        // Names the first group that is out of range: groups 40 and 50 log 40, groups 3 and 50 log
        // 50.
        Log("NxScene::setGroupCollisionFlag: group " + std::to_string(ValidGroup(group1) ? group2 : group1) +
            " is outside 0 .. 31");
        return;
    }
    // Both halves of the table are written together, so one cell answers for the pair. An
    // unchanged flag returns early and spares the rebuilding of pairs below.
    if (m_groupFlags[group1][group2] == enable)
        return;
    m_groupFlags[group1][group2] = enable;
    m_groupFlags[group2][group1] = enable;
    // The static actors mirror the world's static meshes; after the world changed (a scene unloaded at a game's
    // end) they are rebuilt before their shapes are read, not at the next physics run.
    if (!m_bInStep)
        SyncStaticActors();
    // Pairs already cached were judged by the old flag, so the objects of both groups have to be
    // paired afresh. With group1 equal to group2 one pass is enough.
    RefreshGroup(group1);
    if (group2 != group1)
        RefreshGroup(group2);
}

bool NxScene::getGroupCollisionFlag(int group1, int group2) const {
    return ValidGroup(group1) && ValidGroup(group2) && m_groupFlags[group1][group2];
}

void NxScene::setShapePairFlags(NxShape& shape1, NxShape& shape2, unsigned int flags) {
    // Flags of 0 are stored as no entry. The map therefore holds only pairs with something set,
    // and a missing pair reads back as 0.
    const PairKey key = MakePairKey(&shape1, &shape2);
    if (flags == 0)
        m_pairFlags.erase(key);
    else
        m_pairFlags[key] = flags;
    if (shape1.m_pObject)
        RefreshObject(shape1.m_pObject);
    // Two shapes of one compound body share the same collision object, which needs only one
    // refresh.
    if (shape2.m_pObject && shape2.m_pObject != shape1.m_pObject)
        RefreshObject(shape2.m_pObject);
}

unsigned int NxScene::getShapePairFlags(NxShape& shape1, NxShape& shape2) const {
    const auto it = m_pairFlags.find(MakePairKey(&shape1, &shape2));
    return it == m_pairFlags.end() ? 0u : it->second;
}

// Gravity is kept in more than one place: the world's own value for rigid bodies, and a soft-body
// world info. The cloths made here each have a world info of their own that the world's copy does
// not reach, so each is told separately. A value that is not finite leaves the old gravity in
// force.
void NxScene::setGravity(const VisVector_cl& gravity) {
    if (!NxUnits::IsFinite(gravity)) {
        Log("NxScene::setGravity: refused a gravity that is not finite");
        return;
    }
    m_pWorld->setGravity(NxUnits::ToBullet(gravity));
    m_pWorld->getWorldInfo().m_gravity = NxUnits::ToBullet(gravity);
    for (NxCloth* pCloth : m_clothPointers)
        pCloth->ApplyGravity();
}

VisVector_cl NxScene::getGravity() const { return NxUnits::ToWorld(m_pWorld->getGravity()); }

NxActor* NxScene::CreateSphereActor(const NxSphereActorDesc& desc) {
    // Written as !(x > 0) and not as x <= 0, so that NaN, which fails every comparison, is refused
    // too.
    if (!(desc.radius > 0.0f) || !std::isfinite(desc.radius) || !(desc.density > 0.0f) ||
        !NxUnits::IsFinite(desc.globalPosition)) {
        Log("NxScene: refused a sphere actor without a positive radius and density or with a position that is not "
            "finite");
        return nullptr;
    }
    NxActor* pActor = NewActor();
    pActor->setName(desc.name);
    NxShape* pShape = pActor->AddShape(NX_SHAPE_SPHERE);
    pShape->m_radius = desc.radius;
    pShape->m_density = desc.density;
    pShape->m_material = desc.materialIndex;
    // The volume is taken in world units, so density means mass per cubic world unit. Radius 10
    // gives 4188.8, and with a density of 0.001 the mass is about 4.19. The mass itself goes to
    // Bullet unconverted.
    const float volume = 4.0f / 3.0f * kPi * desc.radius * desc.radius * desc.radius;
    pShape->m_mass = desc.density * volume;
    pActor->m_density = desc.density;
    pActor->m_mass = pShape->m_mass;

    auto* pSphere = new btSphereShape(NxUnits::ToBullet(desc.radius));
    pShape->m_pBulletShape = pSphere;
    btVector3 inertia(0, 0, 0);
    pSphere->calculateLocalInertia(pActor->m_mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(pActor->m_mass, nullptr, pSphere, inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(NxUnits::ToBullet(desc.globalPosition));
    pActor->m_pBody = new btRigidBody(info);
    // Has to be set before AddBody: joining the world already runs the pair filter, which reads
    // the shape's group and actor through this pointer.
    pActor->m_pBody->setUserPointer(pShape);
    pShape->m_pObject = pActor->m_pBody;
    ApplySleepingThresholds(*pActor->m_pBody);
    AddBody(*pActor);
    return pActor;
}

namespace {

// Admits only boxes, spheres and capsules; NewCollectionShape and ShapeVolume count on this and
// treat whatever is left over as a box. A capsule may have a half height of 0, which makes it a
// ball, while a box needs three positive half extents.
bool ValidShape(const NxShapeDesc& shape) {
    const bool bPose = NxUnits::IsFinite(shape.localPosition) && NxUnits::IsFinite(shape.localOrientation);
    switch (shape.type) {
    case NX_SHAPE_BOX:
        return bPose && NxUnits::IsFinite(shape.dimensions) && shape.dimensions.x > 0.0f && shape.dimensions.y > 0.0f &&
               shape.dimensions.z > 0.0f;
    case NX_SHAPE_SPHERE:
        return bPose && std::isfinite(shape.radius) && shape.radius > 0.0f;
    case NX_SHAPE_CAPSULE:
        return bPose && std::isfinite(shape.radius) && shape.radius > 0.0f && std::isfinite(shape.halfHeight) &&
               shape.halfHeight >= 0.0f;
    default:
        return false;
    }
}

btCollisionShape* NewCollectionShape(const NxShapeDesc& shape) {
    switch (shape.type) {
    case NX_SHAPE_SPHERE:
        return new btSphereShape(NxUnits::ToBullet(shape.radius));
    case NX_SHAPE_CAPSULE:
        // Bullet wants the full length of the cylinder between the caps, hence twice the half
        // height.
        return new btCapsuleShapeZ(NxUnits::ToBullet(shape.radius), NxUnits::ToBullet(2.0f * shape.halfHeight));
    default:
        return NewBox(NxUnits::ToBullet(shape.dimensions));
    }
}

// Works in world units. A capsule is its cylinder plus two caps that make one sphere: radius 5 and
// half height 10 give 1570.8 + 523.6 = 2094.4. Box dimensions are half extents, hence the factor
// 8: 10, 20 and 5 give 8000.
float ShapeVolume(const NxShapeDesc& shape) {
    const float r = shape.radius;
    switch (shape.type) {
    case NX_SHAPE_SPHERE:
        return 4.0f / 3.0f * kPi * r * r * r;
    case NX_SHAPE_CAPSULE:
        return kPi * r * r * 2.0f * shape.halfHeight + 4.0f / 3.0f * kPi * r * r * r;
    default:
        return 8.0f * shape.dimensions.x * shape.dimensions.y * shape.dimensions.z;
    }
}

} // namespace

// Builds an actor in one of two layouts. A static actor gets a separate static body for each
// shape; a dynamic or kinematic one gets a single body on a compound of its shapes. The whole
// descriptor is checked before NewActor, so a refusal leaves no half-built actor in the lists.
NxActor* NxScene::CreateCollectionActor(const NxActorDesc& desc) {
    bool bValid = !desc.shapes.empty() && NxUnits::IsFinite(desc.globalPosition) &&
                  NxUnits::IsFinite(desc.globalOrientation) && std::isfinite(desc.density) && desc.density > 0.0f;
    for (const NxShapeDesc& shape : desc.shapes)
        bValid = bValid && ValidShape(shape) && ValidGroup(shape.group);
    if (!bValid) {
        Log("NxScene: refused the actor '" + desc.name +
            "' without shapes or with a size, density, pose or group out of range");
        return nullptr;
    }
    NxActor* pActor = NewActor();
    pActor->setName(desc.name.c_str());
    pActor->m_density = desc.density;
    pActor->m_staticPosition = desc.globalPosition;
    pActor->m_staticOrientation = desc.globalOrientation;
    const btTransform pose(NxUnits::ToBullet(desc.globalOrientation), NxUnits::ToBullet(desc.globalPosition));
    float mass = 0.0f;
    // From here on a null compound stands for the static layout.
    btCompoundShape* pCompound = desc.bodyType == NX_ACTOR_STATIC ? nullptr : new btCompoundShape();
    for (const NxShapeDesc& shapeDesc : desc.shapes) {
        NxShape* pShape = pActor->AddShape(shapeDesc.type);
        pShape->m_group = shapeDesc.group;
        pShape->m_material = shapeDesc.materialIndex;
        pShape->m_radius = shapeDesc.type == NX_SHAPE_BOX ? 0.0f : shapeDesc.radius;
        pShape->m_dimensions = shapeDesc.type == NX_SHAPE_BOX ? shapeDesc.dimensions : VisVector_cl(0.0f, 0.0f, 0.0f);
        pShape->m_halfHeight = shapeDesc.type == NX_SHAPE_CAPSULE ? shapeDesc.halfHeight : 0.0f;
        pShape->m_localPosition = shapeDesc.localPosition;
        pShape->m_localOrientation = shapeDesc.localOrientation;
        pShape->m_density = desc.density;
        pShape->m_mass = desc.density * ShapeVolume(shapeDesc);
        mass += pShape->m_mass;
        pShape->m_pBulletShape = NewCollectionShape(shapeDesc);
        const btTransform local(NxUnits::ToBullet(shapeDesc.localOrientation),
                                NxUnits::ToBullet(shapeDesc.localPosition));
        if (pCompound) {
            pShape->m_bChildOfBody = true;
            // The compound only refers to its children. Each shape record keeps owning its Bullet
            // shape, which RemoveShapeObjects deletes.
            pCompound->addChildShape(local, pShape->m_pBulletShape);
            continue;
        }
        // Static rigid bodies, so that cloths can be tied to them.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, pShape->m_pBulletShape, btVector3(0, 0, 0));
        // The local pose applies first, then the actor's. With no rotation, an actor at (100, 0,
        // 0) and a shape at (0, 50, 0) put the body at (100, 50, 0).
        info.m_startWorldTransform = pose * local;
        auto* pBody = new btRigidBody(info);
        pBody->setUserPointer(pShape);
        pShape->m_pObject = pBody;
        // Marks the body as the shape's own, so RemoveShapeObjects takes it out of the world and
        // deletes it. The compound's body is deleted through the actor's m_pBody instead.
        pShape->m_bOwnsObject = true;
        m_pWorld->addRigidBody(pBody);
    }
    if (!pCompound)
        return pActor;

    pActor->m_mass = mass;
    // Kept apart from m_pCompound, which createActor fills; DestroyActor deletes both, and the
    // unused one is null.
    pActor->m_pBodyShape = pCompound;
    const bool bKinematic = desc.bodyType == NX_ACTOR_KINEMATIC;
    btVector3 inertia(0, 0, 0);
    if (!bKinematic)
        pCompound->calculateLocalInertia(mass, inertia);
    // Bullet treats mass 0 as not moved by forces, which a kinematic body needs. The actor's
    // m_mass still holds the mass computed from its shapes.
    btRigidBody::btRigidBodyConstructionInfo info(bKinematic ? 0.0f : mass, nullptr, pCompound, inertia);
    info.m_startWorldTransform = pose;
    pActor->m_pBody = new btRigidBody(info);
    // One body has room for one user pointer, so it names the first shape. The group, material and
    // pair flags that the callbacks see for this body are therefore those of the first shape in
    // the descriptor.
    pActor->m_pBody->setUserPointer(pActor->m_shapePointers.front());
    for (NxShape* pShape : pActor->m_shapePointers)
        pShape->m_pObject = pActor->m_pBody;
    if (bKinematic) {
        pActor->m_pBody->setCollisionFlags(pActor->m_pBody->getCollisionFlags() |
                                           btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body is moved by setting its pose and not by forces, so it must not fall
        // asleep for lack of velocity.
        pActor->m_pBody->forceActivationState(DISABLE_DEACTIVATION);
        pActor->m_bodyFlags |= NX_BF_KINEMATIC;
    }
    ApplySleepingThresholds(*pActor->m_pBody);
    AddBody(*pActor);
    return pActor;
}

// Builds a dynamic body from a reduced hull of the given points. btShapeHull samples the full hull
// in a fixed set of directions, and its vertices then serve both the volume and the collision
// shape, so that mass and shape agree. Fewer than four points cannot enclose a volume.
NxActor* NxScene::CreateConvexActor(const NxConvexActorDesc& desc) {
    bool finite = NxUnits::IsFinite(desc.globalPosition);
    for (const VisVector_cl& point : desc.points)
        finite = finite && NxUnits::IsFinite(point);
    if (!finite || !(desc.density > 0.0f) || !std::isfinite(desc.density) || desc.points.size() < 4) {
        Log(std::string("NxScene: refused the convex actor '") + desc.name +
            "' without four finite points, a positive density and a finite position");
        return nullptr;
    }
    // The full hull of the points, without margin, so that its support points lie on the points themselves.
    btConvexHullShape full;
    for (const VisVector_cl& point : desc.points)
        full.addPoint(NxUnits::ToBullet(point), false);
    // The points were added with the box update switched off, to avoid repeating it for each
    // point, so the box has to be computed once here.
    full.recalcLocalAabb();
    full.setMargin(0.0f);
    btVector3 low, high;
    // getAabb adds the margin to the box. With the margin at 0 this is the plain box of the
    // points, against which the reduced hull is tested.
    full.getAabb(btTransform::getIdentity(), low, high);
    btShapeHull reduced(&full);
    float volume = 0.0f;
    // A flat set of points comes back inflated, with corners beyond the points' box: it has no volume.
    bool inside = reduced.buildHull(0.0f) && reduced.numTriangles() > 0;
    // Room for rounding, a hundredth of a millimetre. For points that all lie at z = 0, a hull
    // corner at z = 0.001 is outside the box, and the actor is refused.
    const btVector3 tolerance(1e-5f, 1e-5f, 1e-5f);
    for (int i = 0; inside && i < reduced.numVertices(); ++i) {
        const btVector3& vertex = reduced.getVertexPointer()[i];
        inside = vertex.x() >= low.x() - tolerance.x() && vertex.y() >= low.y() - tolerance.y() &&
                 vertex.z() >= low.z() - tolerance.z() && vertex.x() <= high.x() + tolerance.x() &&
                 vertex.y() <= high.y() + tolerance.y() && vertex.z() <= high.z() + tolerance.z();
    }
    if (inside) {
        const btVector3* vertices = reduced.getVertexPointer();
        const unsigned int* indices = reduced.getIndexPointer();
        // The volume is the sum of the tetrahedra between each triangle and the mean of the
        // vertices, a point inside the convex hull. The absolute value makes the winding of the
        // triangles irrelevant. Edges a, b and c of length 1 along the three axes add 1/6.
        btVector3 centre(0, 0, 0);
        for (int i = 0; i < reduced.numVertices(); ++i)
            centre += vertices[i];
        centre /= static_cast<btScalar>(reduced.numVertices());
        for (int t = 0; t < reduced.numTriangles(); ++t) {
            const btVector3 a = vertices[indices[3 * t]] - centre;
            const btVector3 b = vertices[indices[3 * t + 1]] - centre;
            const btVector3 c = vertices[indices[3 * t + 2]] - centre;
            volume += std::fabs(a.dot(b.cross(c))) / 6.0f;
        }
        // Cubic metres to cubic centimetres.
        volume *= kWorldPerBulletCubed;
    }
    // Reached with 0 when the hull could not be built or had corners outside the box. The negated
    // test also catches NaN.
    if (!(volume > 0.0f)) {
        Log(std::string("NxScene: refused the convex actor '") + desc.name + "': its hull has no volume");
        return nullptr;
    }
    NxActor* pActor = NewActor();
    pActor->setName(desc.name);
    pActor->setUserData(desc.userData);
    NxShape* pShape = pActor->AddShape(NX_SHAPE_CONVEX);
    pShape->m_density = desc.density;
    pShape->m_material = desc.materialIndex;
    pShape->m_pUserData = desc.userData;
    pShape->m_mass = desc.density * volume;
    pActor->m_density = desc.density;
    pActor->m_mass = pShape->m_mass;

    // The stride is needed because a btVector3 carries a fourth component. Bullet copies the
    // points, so the local reduced hull may go out of scope.
    auto* pHull = new btConvexHullShape(reinterpret_cast<const btScalar*>(reduced.getVertexPointer()),
                                        reduced.numVertices(), sizeof(btVector3));
    pHull->setMargin(kConvexMargin);
    // Face contacts in one step: with single GJK points a hull landing flat is tipped over by its first corner.
    pHull->initializePolyhedralFeatures();
    pShape->m_pBulletShape = pHull;
    btVector3 inertia(0, 0, 0);
    pHull->calculateLocalInertia(pActor->m_mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(pActor->m_mass, nullptr, pHull, inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(NxUnits::ToBullet(desc.globalPosition));
    pActor->m_pBody = new btRigidBody(info);
    pActor->m_pBody->setUserPointer(pShape);
    pShape->m_pObject = pActor->m_pBody;
    ApplySleepingThresholds(*pActor->m_pBody);
    AddBody(*pActor);
    return pActor;
}

// Makes an actor with no shapes yet: its body sits on an empty compound with mass 0 and stays
// outside the world. RemoveBody therefore checks that a body has joined before taking it out.
NxActor* NxScene::createActor(const NxActorDesc& desc) {
    if (desc.bodyType == NX_ACTOR_STATIC || !NxUnits::IsFinite(desc.globalPosition) || !(desc.density > 0.0f) ||
        !std::isfinite(desc.density)) {
        Log("NxScene: refused a static actor, or one with a position that is not finite or a density that is not "
            "positive");
        return nullptr;
    }
    NxActor* pActor = NewActor();
    pActor->setName(desc.name.c_str());
    pActor->setUserData(desc.userData);
    pActor->m_density = desc.density;
    pActor->m_pCompound = new btCompoundShape();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, pActor->m_pCompound, btVector3(0, 0, 0));
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(NxUnits::ToBullet(desc.globalPosition));
    pActor->m_pBody = new btRigidBody(info);
    ApplySleepingThresholds(*pActor->m_pBody);
    if (desc.bodyType == NX_ACTOR_KINEMATIC) {
        pActor->m_pBody->setCollisionFlags(pActor->m_pBody->getCollisionFlags() |
                                           btCollisionObject::CF_KINEMATIC_OBJECT);
        pActor->m_pBody->forceActivationState(DISABLE_DEACTIVATION);
        pActor->m_bodyFlags |= NX_BF_KINEMATIC;
    }
    // The body joins the world with its first box.
    return pActor;
}

// Checks the triangle mesh, then makes a soft body whose nodes follow the order of the
// descriptor's vertices. The first fault found ends the checks, and its text completes the
// sentence in the log.
NxCloth* NxScene::CreateCloth(const NxClothDesc& desc) {
    const size_t vertexCount = desc.vertices.size();
    std::string fault;
    if (desc.triangles.empty() || desc.triangles.size() % 3 != 0)
        fault = "has no whole triangles";
    // CreateFromTriMesh derives its node count from the highest index. With 10 vertices and a
    // highest index of 8 the body would have 9 nodes, one fewer than the descriptor, so unused
    // vertices are refused.
    std::vector<bool> used(vertexCount, false);
    for (unsigned int index : desc.triangles) {
        if (index >= vertexCount) {
            fault = "has an index not below its vertex count";
            break;
        }
        used[index] = true;
    }
    for (size_t i = 0; fault.empty() && i < vertexCount; ++i) {
        if (!used[i])
            fault = "has a vertex that no triangle uses";
        else if (!NxUnits::IsFinite(desc.vertices[i]))
            fault = "has a vertex that is not finite";
    }
    if (!fault.empty()) {
        Log("NxScene: refused the cloth '" + desc.name + "', which " + fault);
        return nullptr;
    }
    // The cloth has its own world info, and with it its own distance-field cell size. The soft
    // body keeps a reference to this object, so the ownership passes to the NxCloth and lasts
    // until the body is gone.
    auto info = std::make_unique<btSoftBodyWorldInfo>();
    info->m_broadphase = m_pBroadphase.get();
    info->m_dispatcher = m_pDispatcher.get();
    info->m_sparsesdf.Initialize();
    // Goal-net holders and the ball are a few centimetres thick: Bullet's 25 cm cells would round them away.
    info->m_sparsesdf.setDefaultVoxelsz(0.05f);
    info->m_sparsesdf.Reset();
    std::vector<btScalar> vertices;
    vertices.reserve(vertexCount * 3);
    for (const VisVector_cl& vertex : desc.vertices) {
        const btVector3 v = NxUnits::ToBullet(vertex);
        vertices.insert(vertices.end(), {v.x(), v.y(), v.z()});
    }
    const std::vector<int> triangles(desc.triangles.begin(), desc.triangles.end());
    // The last argument keeps Bullet from shuffling the links and faces, so they stay in the order
    // in which the triangles produced them.
    btSoftBody* pBody = btSoftBodyHelpers::CreateFromTriMesh(*info, vertices.data(), triangles.data(),
                                                             static_cast<int>(triangles.size() / 3), false);
    // Elsewhere a user pointer is read as an NxShape, which a cloth does not have. Null makes
    // MaterialOf use material 0 for it.
    pBody->setUserPointer(nullptr);
    // The cloth is listed before its body joins the world, because the pair filter that runs on
    // joining identifies it through m_clothPointers.
    m_cloths.push_back(std::unique_ptr<NxCloth>(new NxCloth(*this, desc, pBody, std::move(info))));
    m_clothPointers.push_back(m_cloths.back().get());
    // These broad Bullet masks exclude nothing by themselves and leave the decision to the group
    // table in ShouldCollide.
    m_pWorld->addSoftBody(pBody, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    return m_cloths.back().get();
}

// Makes a kinematic capsule actor and then the controller that drives it. Both the actor and its
// shape carry the descriptor's user data.
NxController* NxScene::CreateCapsuleController(const NxCapsuleControllerDesc& desc) {
    if (!(desc.height > 0.0f) || !(desc.radius > 0.0f) || !std::isfinite(desc.height) || !std::isfinite(desc.radius) ||
        !NxUnits::IsFinite(desc.position)) {
        Log("NxScene: refused a capsule controller without a positive height and radius or with a position that is "
            "not finite");
        return nullptr;
    }
    NxActor* pActor = NewActor();
    pActor->setName("controller");
    pActor->setUserData(desc.userData);
    NxShape* pShape = pActor->AddShape(NX_SHAPE_CAPSULE);
    pShape->m_radius = desc.radius;
    pShape->m_pUserData = desc.userData;
    // The height is the cylinder between the caps: height 100 with radius 30 makes a capsule 160
    // long along z.
    auto* pCapsule = new btCapsuleShapeZ(NxUnits::ToBullet(desc.radius), NxUnits::ToBullet(desc.height));
    pShape->m_pBulletShape = pCapsule;
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, pCapsule, btVector3(0, 0, 0));
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(NxUnits::ToBullet(desc.position));
    pActor->m_pBody = new btRigidBody(info);
    pActor->m_pBody->setUserPointer(pShape);
    pActor->m_pBody->setCollisionFlags(pActor->m_pBody->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    pActor->m_pBody->forceActivationState(DISABLE_DEACTIVATION);
    pActor->m_bodyFlags |= NX_BF_KINEMATIC;
    pShape->m_pObject = pActor->m_pBody;
    AddBody(*pActor);
    m_controllers.push_back(std::unique_ptr<NxController>(new NxController(*this, *pActor, desc)));
    m_controllerPointers.push_back(m_controllers.back().get());
    return m_controllers.back().get();
}

// Takes the controller out at once, even during a step, while its actor goes through releaseActor
// and may have to wait for the end of that step. The physics object is told first, while the
// controller and its actor still exist.
void NxScene::releaseController(NxController& controller) {
    const auto it = std::find(m_controllerPointers.begin(), m_controllerPointers.end(), &controller);
    if (it == m_controllerPointers.end())
        return;
    if (vPhysXObject* pObject = controller.m_pPhysicsObject)
        pObject->OnControllerReleased();
    // A queued actor can outlive its controller for the rest of the step, so its user data is
    // cleared and reports still to come do not lead back to the game's object.
    controller.m_pActor->setUserData(nullptr);
    releaseActor(*controller.m_pActor);
    m_controllerPointers.erase(it);
    m_controllers.erase(
        std::find_if(m_controllers.begin(), m_controllers.end(),
                     [&controller](const std::unique_ptr<NxController>& sp) { return sp.get() == &controller; }));
}

// Decides for the broadphase filter and the near callback alike. Two cloths are judged by their
// groups alone, a cloth and another object also by attachment and by the actor's collision switch,
// and two rigid objects by ShouldCollideShapes.
bool NxScene::ShouldCollide(const btCollisionObject* pObject0, const btCollisionObject* pObject1) const {
    const btBroadphaseProxy* pProxy0 = pObject0->getBroadphaseHandle();
    const btBroadphaseProxy* pProxy1 = pObject1->getBroadphaseHandle();
    // An object that is just joining the world has no broadphase handle yet, so the mask test is
    // left out for it. NearCallback asks again once both handles exist.
    if (pProxy0 && pProxy1 && !DefaultTest(pProxy0, pProxy1))
        return false;
    const NxCloth* pCloth0 = FindCloth(pObject0);
    const NxCloth* pCloth1 = FindCloth(pObject1);
    if (pCloth0 && pCloth1)
        return getGroupCollisionFlag(pCloth0->getGroup(), pCloth1->getGroup());
    if (pCloth0 || pCloth1) {
        const NxCloth* pCloth = pCloth0 ? pCloth0 : pCloth1;
        const btCollisionObject* pOther = pCloth0 ? pObject1 : pObject0;
        // Anchors and contacts would fight.
        if (pCloth->IsAttachedTo(pOther))
            return false;
        const auto* pShape = static_cast<const NxShape*>(pOther->getUserPointer());
        if (pShape && !pShape->m_pActor->m_bCollisionEnabled)
            return false;
        // An object without a shape record counts as group 0.
        return getGroupCollisionFlag(pCloth->getGroup(), pShape ? pShape->getGroup() : 0);
    }
    return ShouldCollideShapes(static_cast<const NxShape*>(pObject0->getUserPointer()),
                               static_cast<const NxShape*>(pObject1->getUserPointer()));
}

// Also used by CollectTriggers, so triggers obey the same groups and pair flags as contacts. An
// object without a record collides, and shapes of one actor do not collide with each other. Of the
// pair flags only NX_IGNORE_PAIR matters here; others leave the pair colliding.
bool NxScene::ShouldCollideShapes(const NxShape* pShape0, const NxShape* pShape1) const {
    if (!pShape0 || !pShape1)
        return true;
    if (pShape0->m_pActor == pShape1->m_pActor || !pShape0->m_pActor->m_bCollisionEnabled ||
        !pShape1->m_pActor->m_bCollisionEnabled)
        return false;
    if (!getGroupCollisionFlag(pShape0->getGroup(), pShape1->getGroup()))
        return false;
    const auto it = m_pairFlags.find(MakePairKey(pShape0, pShape1));
    return it == m_pairFlags.end() || (it->second & NX_IGNORE_PAIR) == 0;
}

// Only parameters that were set replace the defaults, so a value of 0 that was set differs from
// one never set. The sleep parameters are squared speeds: at 100 world units to the metre, a
// linear 25 becomes 5 and then 0.05 m/s. The angular one contains no length, so 0.04 simply
// becomes 0.2. Negative squares count as 0, and the sign of the bounce threshold is dropped.
void NxScene::ApplyParameters(const NxPhysicsSDK& sdk) {
    btContactSolverInfo& info = m_pWorld->getSolverInfo();
    if (sdk.hasParameter(NX_SKIN_WIDTH))
        info.m_linearSlop = NxUnits::ToBullet(sdk.getParameter(NX_SKIN_WIDTH));
    if (sdk.hasParameter(NX_BOUNCE_THRESHOLD))
        info.m_restitutionVelocityThreshold = NxUnits::ToBullet(std::fabs(sdk.getParameter(NX_BOUNCE_THRESHOLD)));
    if (sdk.hasParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED))
        m_linearSleep =
            NxUnits::ToBullet(std::sqrt(std::max(0.0f, sdk.getParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED))));
    if (sdk.hasParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED))
        m_angularSleep = std::sqrt(std::max(0.0f, sdk.getParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED)));
    // Bodies made earlier still hold the old thresholds; later ones take the new values when they
    // are created.
    for (NxActor* pActor : m_actorPointers)
        if (pActor->m_pBody)
            ApplySleepingThresholds(*pActor->m_pBody);
}

// Rebuilds the actors that mirror the world's static meshes when the world's change count has
// moved. Since the rebuild replaces them all, a pointer to a static actor does not survive a world
// change. m_bWorldSeen forces the first build whatever the count is.
void NxScene::SyncStaticActors() {
    const uint64_t changeCount = Vision::GetWorld().GetChangeCount();
    if (m_bWorldSeen && changeCount == m_worldChangeCount)
        return;
    m_bWorldSeen = true;
    m_worldChangeCount = changeCount;
    ReleaseStaticActors();
    CreateStaticActors();
}

// Runs one fixed step: prepare actors and cloths, simulate, collect the records, deliver them,
// then carry out the queued releases. Collecting is finished before the first report goes out, so
// what a report handler changes cannot alter the records of this step.
void NxScene::Step(float fixedStep, int step, int stepCount) {
    for (NxActor* pActor : m_actorPointers)
        pActor->PrepareStep(step, stepCount);
    for (NxCloth* pCloth : m_clothPointers)
        pCloth->PrepareStep();
    // Stays set until the reports are out; a release asked for by a report handler is therefore
    // queued and not carried out under the records.
    m_bInStep = true;
    // With 0 substeps Bullet advances by exactly the time passed, in one step, without gathering
    // time or interpolating poses.
    m_pWorld->stepSimulation(fixedStep, 0, fixedStep);
    // Releases asked for by the reports wait until all records are out.
    std::vector<std::pair<NxContactPair, unsigned int>> contacts;
    std::vector<TriggerRecord> triggers;
    CollectContacts(fixedStep, contacts);
    CollectTriggers(triggers);
    DeliverReports(contacts, triggers);
    m_bInStep = false;
    m_frameStepTime += fixedStep;
    for (NxCloth* pCloth : m_clothPointers)
        pCloth->CheckContacts();
    // The queue is moved to a local list first, because DestroyCloth erases from the queue itself
    // and would disturb a loop over it. The actors below are handled the same way, after the
    // cloths that may be anchored to them.
    std::vector<NxCloth*> clothReleases;
    clothReleases.swap(m_pendingClothReleases);
    for (NxCloth* pCloth : clothReleases)
        DestroyCloth(pCloth);
    std::vector<NxActor*> releases;
    releases.swap(m_pendingReleases);
    for (NxActor* pActor : releases)
        DestroyActor(pActor);
}

// Closes a frame of one or more steps: after three steps of 1/60 s the cloths receive 0.05 s. The
// sum then starts again from 0.
void NxScene::FinishFrame() {
    for (NxActor* pActor : m_actorPointers)
        pActor->FinishFrame();
    for (NxCloth* pCloth : m_clothPointers)
        pCloth->FinishFrame(m_frameStepTime);
    m_frameStepTime = 0.0f;
}

// Finds the records made from this shape by CreateStaticActors. A mesh shape without triangles has
// a record but no collision object, and is passed over.
void NxScene::OnStaticShapeChanged(const VisStaticCollisionShape_cl* pShape) {
    for (NxActor* pActor : m_staticActors)
        for (NxShape* pRecord : pActor->m_shapePointers)
            if (pRecord->m_pStaticShape == pShape && pRecord->m_pObject)
                RefreshObject(pRecord->m_pObject);
}

// Makes Bullet judge an object's pairs anew after a rule has changed. The cached pairs are dropped
// together with their contacts, then the box is entered again so that present overlaps go through
// the filter. An object outside the world has no proxy and needs nothing.
void NxScene::RefreshObject(btCollisionObject* pObject) {
    btBroadphaseProxy* pProxy = pObject->getBroadphaseHandle();
    if (!pProxy)
        return;
    m_pBroadphase->getOverlappingPairCache()->removeOverlappingPairsContainingProxy(pProxy, m_pDispatcher.get());
    btVector3 aabbMin, aabbMax;
    pObject->getCollisionShape()->getAabb(pObject->getWorldTransform(), aabbMin, aabbMax);
    // The same enlargement that Bullet gives a box in its own update.
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    // A proxy that stays inside its enlarged box is never tested again unless it is collided at once.
    static_cast<btDbvtBroadphase*>(m_pBroadphase.get())
        ->setAabbForceUpdate(pProxy, aabbMin - threshold, aabbMax + threshold, m_pDispatcher.get());
}

// Cloths are in the world's object array too, but their null user pointer makes the first loop
// pass them over, so the second loop handles them. A compound body counts by the group of its
// first shape.
void NxScene::RefreshGroup(int group) {
    btCollisionObjectArray& objects = m_pWorld->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const auto* pShape = static_cast<const NxShape*>(objects[i]->getUserPointer());
        if (pShape && pShape->getGroup() == group)
            RefreshObject(objects[i]);
    }
    for (NxCloth* pCloth : m_clothPointers)
        if (pCloth->getGroup() == group)
            RefreshObject(pCloth->m_pBody);
}

// m_actors owns the actor, and m_actorPointers lists it for the loops. The rising serial gives
// reports an order that does not depend on memory addresses.
NxActor* NxScene::NewActor() {
    m_actors.push_back(std::unique_ptr<NxActor>(new NxActor(*this)));
    m_actors.back()->m_serial = m_nextSerial++;
    m_actorPointers.push_back(m_actors.back().get());
    return m_actors.back().get();
}

// Sums the contacts of this step per pair of actors and compares the result with the pairs of the
// step before: a new pair gives a start record, a vanished one an end record. A pair that goes on
// touching gives none.
void NxScene::CollectContacts(float fixedStep, std::vector<std::pair<NxContactPair, unsigned int>>& records) {
    struct Touch {
        NxActor* actors[2];
        btVector3 impulse;
    };
    std::map<std::pair<unsigned long long, unsigned long long>, Touch> current;
    const btScalar contactDistance = NxUnits::ToBullet(kContactDistance);
    btDispatcher* pDispatcher = m_pWorld->getDispatcher();
    for (int m = 0; m < pDispatcher->getNumManifolds(); ++m) {
        const btPersistentManifold* pManifold = pDispatcher->getManifoldByIndexInternal(m);
        // Soft bodies, ghosts and trigger shapes take no part in contact reports; null makes the
        // loop pass over the manifold.
        const auto rigidShape = [](const btCollisionObject* pObject) -> const NxShape* {
            if (pObject->getInternalType() == btCollisionObject::CO_SOFT_BODY || btGhostObject::upcast(pObject))
                return nullptr;
            const auto* pShape = static_cast<const NxShape*>(pObject->getUserPointer());
            return pShape && !pShape->isTrigger() ? pShape : nullptr;
        };
        const NxShape* pShape0 = rigidShape(pManifold->getBody0());
        const NxShape* pShape1 = rigidShape(pManifold->getBody1());
        if (!pShape0 || !pShape1 || pShape0->m_pActor == pShape1->m_pActor)
            continue;
        bool bTouching = false;
        btVector3 impulse(0, 0, 0);
        // One point within the contact distance is enough to make the pair touch. The impulses of
        // all points in the manifold are summed, including those of points farther apart.
        for (int c = 0; c < pManifold->getNumContacts(); ++c) {
            const btManifoldPoint& point = pManifold->getContactPoint(c);
            if (point.getDistance() <= contactDistance)
                bTouching = true;
            // The normal points from body 1 to body 0: the impulse on body 0.
            impulse += point.m_normalWorldOnB * point.getAppliedImpulse();
        }
        if (!bTouching)
            continue;
        NxActor* pActor0 = pShape0->m_pActor;
        NxActor* pActor1 = pShape1->m_pActor;
        // The lower serial always comes first, so the pair has one key whichever way round Bullet
        // lists it. The sum is the impulse on the first body and turns with the swap: (0, 0, 5) on
        // actor 7 becomes (0, 0, -5) on actor 3.
        if (pActor0->m_serial > pActor1->m_serial) {
            std::swap(pActor0, pActor1);
            impulse = -impulse;
        }
        const auto key = std::make_pair(pActor0->m_serial, pActor1->m_serial);
        // Actors with several shapes can have several manifolds, which are added up into one
        // record.
        auto it = current.find(key);
        if (it == current.end())
            current.emplace(key, Touch{{pActor0, pActor1}, impulse});
        else
            it->second.impulse += impulse;
    }

    // Starts and ends go into one map, so they are reported in order of serials and not starts
    // first. A pair cannot be in both groups.
    std::map<std::pair<unsigned long long, unsigned long long>, std::pair<NxContactPair, unsigned int>> changes;
    for (const auto& entry : current) {
        if (m_touching.count(entry.first))
            continue;
        NxContactPair pair;
        pair.actors[0] = entry.second.actors[0];
        pair.actors[1] = entry.second.actors[1];
        // Impulse divided by step time is the mean force over the step: 0.5 in 1/60 s gives 30,
        // before the conversion to world units.
        pair.sumNormalForce = NxUnits::ForceToWorld(entry.second.impulse / fixedStep);
        changes.emplace(entry.first, std::make_pair(pair, static_cast<unsigned int>(NX_NOTIFY_ON_START_TOUCH)));
    }
    // A pair with a destroyed actor ends here as well, since serials are not given out twice and
    // the key cannot appear in the current step. Its record then carries null and the deleted mark
    // left by ForgetActorReports.
    for (const auto& entry : m_touching) {
        if (current.count(entry.first))
            continue;
        NxContactPair pair;
        for (int i = 0; i < 2; ++i) {
            pair.actors[i] = entry.second.actors[i];
            pair.isDeletedActor[i] = entry.second.deleted[i];
        }
        changes.emplace(entry.first, std::make_pair(pair, static_cast<unsigned int>(NX_NOTIFY_ON_END_TOUCH)));
    }
    // Replaced only after both comparisons, which need the pairs of the previous step.
    m_touching.clear();
    for (const auto& entry : current) {
        TouchingPair& touching = m_touching[entry.first];
        touching.actors[0] = entry.second.actors[0];
        touching.actors[1] = entry.second.actors[1];
    }
    for (auto& entry : changes)
        records.push_back(entry.second);
}

// Compares what each trigger overlaps now with what it overlapped after the last step, and records
// enter, stay and leave. The ghost's own list holds only overlapping boxes, so each candidate is
// confirmed by an exact test.
void NxScene::CollectTriggers(std::vector<TriggerRecord>& records) {
    struct Narrow : btCollisionWorld::ContactResultCallback {
        bool bOverlap = false;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet may also report points that are close but still apart; only a distance of 0
            // or less counts as overlap.
            if (point.getDistance() <= 0.0f)
                bOverlap = true;
            return 0;
        }
    };
    // The sort, the union and both searches depend on this one order. Serials keep the sequence of
    // records independent of addresses.
    const auto bySerial = [](const NxShape* pA, const NxShape* pB) { return pA->m_serial < pB->m_serial; };
    for (NxActor* pActor : m_actorPointers) {
        for (NxShape* pTrigger : pActor->m_shapePointers) {
            auto* pGhost = pTrigger->isTrigger() ? btGhostObject::upcast(pTrigger->m_pObject) : nullptr;
            if (!pGhost)
                continue;
            std::vector<NxShape*> now;
            for (int i = 0; i < pGhost->getNumOverlappingObjects(); ++i) {
                btCollisionObject* pOtherObject = pGhost->getOverlappingObject(i);
                if (pOtherObject->getInternalType() == btCollisionObject::CO_SOFT_BODY ||
                    btGhostObject::upcast(pOtherObject))
                    continue;
                auto* pOther = static_cast<NxShape*>(pOtherObject->getUserPointer());
                if (!pOther || pOther->isTrigger() || !ShouldCollideShapes(pTrigger, pOther))
                    continue;
                Narrow narrow;
                m_pWorld->contactPairTest(pGhost, pOtherObject, narrow);
                if (narrow.bOverlap && std::find(now.begin(), now.end(), pOther) == now.end())
                    now.push_back(pOther);
            }
            std::sort(now.begin(), now.end(), bySerial);
            // Empty for a trigger seen for the first time, so what already lies inside it is
            // reported as entering.
            std::vector<NxShape*>& before = m_triggerOverlaps[pTrigger];
            std::vector<NxShape*> all;
            // With 2 and 5 before and 5 and 9 now, the union is 2, 5, 9: 2 leaves, 5 stays and 9
            // enters.
            std::set_union(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(all), bySerial);
            for (NxShape* pOther : all) {
                const bool bNow = std::binary_search(now.begin(), now.end(), pOther, bySerial);
                const bool bBefore = std::binary_search(before.begin(), before.end(), pOther, bySerial);
                const NxTriggerFlag status = !bNow     ? NX_TRIGGER_ON_LEAVE
                                             : bBefore ? NX_TRIGGER_ON_STAY
                                                       : NX_TRIGGER_ON_ENTER;
                // The flag only suppresses the record. The overlap is remembered regardless, so
                // switching a flag on later does not make an old overlap look new.
                if (pTrigger->getFlag(status))
                    records.push_back(TriggerRecord{pTrigger, pOther, status});
            }
            before.swap(now);
        }
    }
}

// Delivers the contacts first, then the triggers. The report pointers are tested again before each
// record, so a handler may remove its report object in the middle of a delivery.
void NxScene::DeliverReports(std::vector<std::pair<NxContactPair, unsigned int>>& contacts,
                             const std::vector<TriggerRecord>& triggers) {
    for (auto& record : contacts) {
        if (!m_pContactReport)
            break;
        NxContactPair& pair = record.first;
        // An actor released by an earlier record of this delivery is gone for the records that follow.
        for (int i = 0; i < 2; ++i)
            if (pair.actors[i] && IsPendingRelease(pair.actors[i])) {
                pair.actors[i] = nullptr;
                pair.isDeletedActor[i] = true;
            }
        m_pContactReport->onContactNotify(pair, record.second);
    }
    for (const TriggerRecord& record : triggers) {
        if (!m_pTriggerReport)
            break;
        // Unlike a contact, which is still delivered with the actor set to null, a trigger record
        // is dropped when either actor is waiting for release.
        if (IsPendingRelease(record.pTrigger->m_pActor) || IsPendingRelease(record.pOther->m_pActor))
            continue;
        m_pTriggerReport->onTrigger(*record.pTrigger, *record.pOther, record.status);
    }
}

bool NxScene::IsPendingRelease(const NxActor* pActor) const {
    return std::find(m_pendingReleases.begin(), m_pendingReleases.end(), pActor) != m_pendingReleases.end();
}

// Clears what the reports remember of an actor about to go. Contact pairs stay, with the actor
// nulled and marked, so that the next step can report their end. Trigger overlaps are simply
// erased and give no leave record. It reads the actor's shape records, so it must run before they
// are freed.
void NxScene::ForgetActorReports(NxActor* pActor) {
    for (auto& entry : m_touching)
        for (int i = 0; i < 2; ++i)
            if (entry.second.actors[i] == pActor) {
                entry.second.actors[i] = nullptr;
                entry.second.deleted[i] = true;
            }
    for (NxShape* pShape : pActor->m_shapePointers)
        m_triggerOverlaps.erase(pShape);
    for (auto& entry : m_triggerOverlaps)
        entry.second.erase(std::remove_if(entry.second.begin(), entry.second.end(),
                                          [pActor](const NxShape* pShape) { return pShape->m_pActor == pActor; }),
                           entry.second.end());
}

void NxScene::AddBody(NxActor& actor) {
    // An actor made by createActor joins the world with its first box.
    if (actor.m_shapePointers.empty())
        return;
    // Called without a group or mask, Bullet picks the static or the default filter from the
    // body's flags; the kinematic flag therefore has to be set before.
    m_pWorld->addRigidBody(actor.m_pBody);
}

void NxScene::RemoveBody(NxActor& actor) {
    if (actor.m_pBody->getBroadphaseHandle())
        m_pWorld->removeRigidBody(actor.m_pBody);
}

void NxScene::AddShapeObject(NxShape& shape, int group, int mask) {
    shape.m_pObject->setUserPointer(&shape);
    shape.m_bOwnsObject = true;
    m_pWorld->addCollisionObject(shape.m_pObject, group, mask);
}

// Frees in order of use: the collision object refers to its shape, and a mesh shape to its
// triangle data. An object the shape does not own is only forgotten here, as DestroyActor has
// already deleted the actor's body.
void NxScene::RemoveShapeObjects(NxActor& actor) {
    for (NxShape* pShape : actor.m_shapePointers) {
        if (pShape->m_bOwnsObject) {
            m_pWorld->removeCollisionObject(pShape->m_pObject);
            delete pShape->m_pObject;
        }
        pShape->m_pObject = nullptr;
        delete pShape->m_pBulletShape;
        pShape->m_pBulletShape = nullptr;
        delete pShape->m_pMeshData;
        pShape->m_pMeshData = nullptr;
    }
}

// Takes an actor apart from the outside in. Cloths drop their references while the bodies still
// exist, then go the body, the shapes and the remembered reports. The NxActor itself is freed
// last, because the steps before still read its shape records. A pointer that is not listed is
// ignored.
void NxScene::DestroyActor(NxActor* pActor) {
    const auto it = std::find(m_actorPointers.begin(), m_actorPointers.end(), pActor);
    if (it == m_actorPointers.end())
        return;
    for (NxCloth* pCloth : m_clothPointers) {
        if (pActor->m_pBody)
            pCloth->ForgetObject(pActor->m_pBody);
        for (NxShape* pShape : pActor->m_shapePointers)
            if (pShape->m_bOwnsObject && pShape->m_pObject)
                pCloth->ForgetObject(pShape->m_pObject);
    }
    if (pActor->m_pBody) {
        RemoveBody(*pActor);
        delete pActor->m_pBody;
        pActor->m_pBody = nullptr;
    }
    RemoveShapeObjects(*pActor);
    delete pActor->m_pCompound;
    pActor->m_pCompound = nullptr;
    delete pActor->m_pBodyShape;
    pActor->m_pBodyShape = nullptr;
    ForgetActorReports(pActor);
    // The keys are shape addresses. An entry left behind could apply to a later shape that happens
    // to get the same address.
    for (auto flag = m_pairFlags.begin(); flag != m_pairFlags.end();)
        if (&flag->first.first->getActor() == pActor || &flag->first.second->getActor() == pActor)
            flag = m_pairFlags.erase(flag);
        else
            ++flag;
    if (vPhysXObject* pObject = pActor->m_pPhysicsObject)
        pObject->OnActorReleased();
    m_staticActors.erase(std::remove(m_staticActors.begin(), m_staticActors.end(), pActor), m_staticActors.end());
    m_pendingReleases.erase(std::remove(m_pendingReleases.begin(), m_pendingReleases.end(), pActor),
                            m_pendingReleases.end());
    m_actorPointers.erase(it);
    m_actors.erase(std::find_if(m_actors.begin(), m_actors.end(),
                                [pActor](const std::unique_ptr<NxActor>& spActor) { return spActor.get() == pActor; }));
}

// Makes one actor for each static mesh instance and one shape record for each of its collision
// shapes, converting sizes to what Bullet expects. A shape that cannot be built keeps its record
// but gets no collision object.
void NxScene::CreateStaticActors() {
    const VisWorld_cl& world = Vision::GetWorld();
    for (int i = 0; i < world.GetStaticMeshInstanceCount(); ++i) {
        VisStaticMeshInstance_cl* pInstance = world.GetStaticMeshInstance(i);
        NxActor* pActor = NewActor();
        m_staticActors.push_back(pActor);
        pActor->setName(pInstance->GetObjectKey());
        pActor->m_staticPosition = pInstance->GetPosition();
        pActor->m_staticOrientation = pInstance->GetRotationMatrix();
        const btMatrix3x3 basis = NxUnits::ToBullet(pInstance->GetRotationMatrix());
        for (int s = 0; s < pInstance->GetCollisionShapeCount(); ++s) {
            VisStaticCollisionShape_cl* pStatic = pInstance->GetCollisionShape(s);
            btCollisionShape* pBulletShape = nullptr;
            btTriangleMesh* pMesh = nullptr;
            // The shape's centre is given relative to the instance, so it is rotated with the
            // instance before the position is added.
            btTransform transform(basis, NxUnits::ToBullet(pInstance->GetPosition() +
                                                           pInstance->GetRotationMatrix() * pStatic->GetCenter()));
            NxShapeType type = NX_SHAPE_BOX;
            switch (pStatic->GetShapeType()) {
            case VisStaticCollisionShape_cl::Box:
                // The size is the full edge length, while Bullet's box takes half of it.
                pBulletShape = NewBox(NxUnits::ToBullet(pStatic->GetSize() * 0.5f));
                break;
            case VisStaticCollisionShape_cl::Sphere:
                type = NX_SHAPE_SPHERE;
                pBulletShape = new btSphereShape(NxUnits::ToBullet(pStatic->GetRadius()));
                break;
            case VisStaticCollisionShape_cl::Capsule:
                type = NX_SHAPE_CAPSULE;
                // Bullet's height is the cylinder between the caps.
                pBulletShape =
                    new btCapsuleShapeZ(NxUnits::ToBullet(pStatic->GetRadius()),
                                        NxUnits::ToBullet(pStatic->GetHeight() - 2.0f * pStatic->GetRadius()));
                break;
            case VisStaticCollisionShape_cl::Mesh: {
                type = NX_SHAPE_MESH;
                const VisModel_cl* pModel =
                    VisModelManager_cl::GlobalManager().LoadModel(pInstance->GetModelFileName());
                const VisMeshData_cl* pData = pModel ? &pModel->GetMeshData() : nullptr;
                if (pData && pData->m_indices.size() >= 3) {
                    pMesh = new btTriangleMesh();
                    // An incomplete triangle at the end is left out, and so is a triangle with an
                    // index beyond the positions.
                    for (size_t t = 0; t + 2 < pData->m_indices.size(); t += 3) {
                        const uint32_t a = pData->m_indices[t], b = pData->m_indices[t + 1],
                                       c = pData->m_indices[t + 2];
                        if (a >= pData->m_positions.size() || b >= pData->m_positions.size() ||
                            c >= pData->m_positions.size())
                            continue;
                        pMesh->addTriangle(NxUnits::ToBullet(pData->m_positions[a]),
                                           NxUnits::ToBullet(pData->m_positions[b]),
                                           NxUnits::ToBullet(pData->m_positions[c]));
                    }
                }
                if (!pMesh || pMesh->getNumTriangles() == 0) {
                    delete pMesh;
                    pMesh = nullptr;
                    Log(std::string("NxScene: the mesh shape of '") + pInstance->GetObjectKey() +
                        "' has no triangles and does not collide");
                } else {
                    // The shape refers to the triangle data without copying it, so m_pMeshData
                    // keeps the data until the shape is deleted.
                    pBulletShape = new btBvhTriangleMeshShape(pMesh, true);
                    // Mesh vertices are relative to the instance itself, so the origin is its
                    // position and not the shape's centre.
                    transform.setOrigin(NxUnits::ToBullet(pInstance->GetPosition()));
                }
                break;
            }
            }
            NxShape* pShape = pActor->AddShape(type);
            pShape->m_pStaticShape = pStatic;
            pShape->m_radius = pStatic->GetRadius();
            if (!pBulletShape)
                continue;
            pShape->m_pBulletShape = pBulletShape;
            pShape->m_pMeshData = pMesh;
            pShape->m_pObject = new btCollisionObject();
            pShape->m_pObject->setCollisionShape(pBulletShape);
            pShape->m_pObject->setWorldTransform(transform);
            // Static shapes are tested against everything but other static ones, which saves pairs
            // that could never move.
            AddShapeObject(*pShape, btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
    }
}

void NxScene::ReleaseStaticActors() {
    // A copy, because DestroyActor removes each actor from m_staticActors while the loop runs.
    const std::vector<NxActor*> actors = m_staticActors;
    for (NxActor* pActor : actors)
        DestroyActor(pActor);
}

void NxScene::ApplySleepingThresholds(btRigidBody& body) const {
    body.setSleepingThresholds(m_linearSleep, m_angularSleep);
}

// Always yields a material: a missing shape record, as with a cloth, or an unknown index leads to
// material 0.
const NxMaterial& NxScene::MaterialOf(const btCollisionObject* pObject) const {
    const auto* pShape = static_cast<const NxShape*>(pObject->getUserPointer());
    const NxMaterial* pMaterial = getMaterialFromIndex(pShape ? pShape->getMaterial() : 0);
    return pMaterial ? *pMaterial : *m_materials.front();
}

// Averages the two materials where Bullet itself would multiply: 0.8 and 0.4 give 0.6 instead of
// 0.32. With no current scene Bullet's own rule applies.
float NxScene::CombinedRestitution(const btCollisionObject* pObject0, const btCollisionObject* pObject1) {
    if (!s_pCurrent)
        return btManifoldResult::calculateCombinedRestitution(pObject0, pObject1);
    return 0.5f *
           (s_pCurrent->MaterialOf(pObject0).getRestitution() + s_pCurrent->MaterialOf(pObject1).getRestitution());
}

// Averages like the restitution, from the dynamic friction of both materials: 0.5 and 0.3 give
// 0.4.
float NxScene::CombinedFriction(const btCollisionObject* pObject0, const btCollisionObject* pObject1) {
    if (!s_pCurrent)
        return btManifoldResult::calculateCombinedFriction(pObject0, pObject1);
    return 0.5f * (s_pCurrent->MaterialOf(pObject0).getDynamicFriction() +
                   s_pCurrent->MaterialOf(pObject1).getDynamicFriction());
}
