#pragma once

#include <platform/core/math/VisVector_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxMaterial.h>
#include <platform/physics/NxShape.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class NxController;
struct NxCapsuleControllerDesc;
class NxPhysicsSDK;
class VisStaticCollisionShape_cl;
class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btGhostPairCallback;
class btOverlapFilterCallback;
class btSoftRigidDynamicsWorld;

// The description of a moving actor with one solid sphere (vPhysXObject::InitSphereGeometry), world units.
struct NxSphereActorDesc {
    VisVector_cl globalPosition;
    float radius = 1.0f;
    float density = 1.0f;
    int materialIndex = 0;
    const char* name = "";
};

// The description of a moving actor with one convex-hull shape (vPhysXObject::InitConvexHull), world units. The
// points are relative to the actor's origin; the hull is reduced to at most 42 of its support points.
struct NxConvexActorDesc {
    VisVector_cl globalPosition;
    std::vector<VisVector_cl> points;
    float density = 1.0f;
    int materialIndex = 0;
    const char* name = "";
    VisTypedEngineObject_cl* userData = nullptr;
};

// The physics plug-in's one scene: a Bullet soft-rigid world in metres behind an API in world units. It lives from
// the plug-in's initialisation to its de-initialisation, so material indices stay valid between rounds.
//
// Two shapes interact only when ShouldCollide says so: never two shapes of one actor, never two static or
// kinematic objects (Bullet's own group and mask bits), only when the group pair is switched on and when the pair
// of shapes is not ignored. The broadphase, the narrow phase and Bullet's CCD sweep all ask it.
class NxScene {
public:
    static constexpr int kGroupCount = 32;
    static constexpr int kMaxStepsPerFrame = 8;

    explicit NxScene(const NxPhysicsSDK* pSDK);
    ~NxScene();
    NxScene(const NxScene&) = delete;
    NxScene& operator=(const NxScene&) = delete;

    // In creation order; a release removes one.
    int getNbActors() const { return static_cast<int>(m_actorPointers.size()); }
    NxActor* const* getActors() const { return m_actorPointers.data(); }
    // At once outside a step; asked for during a step, carried out right after it. Its physics object is left
    // without an actor.
    void releaseActor(NxActor& actor);

    // Index 0 is the default material (0.0, 0.5, 0.5).
    int createMaterial(const NxMaterialDesc& desc);
    NxMaterial* getMaterialFromIndex(int index) const;
    int getNbMaterials() const { return static_cast<int>(m_materials.size()); }

    // Symmetric, every pair on at first. A group outside 0 .. 31 is refused with a log line.
    void setGroupCollisionFlag(int group1, int group2, bool enable);
    bool getGroupCollisionFlag(int group1, int group2) const;
    // NX_IGNORE_PAIR or 0.
    void setShapePairFlags(NxShape& shape1, NxShape& shape2, unsigned int flags);
    unsigned int getShapePairFlags(NxShape& shape1, NxShape& shape2) const;

    void setGravity(const VisVector_cl& gravity);
    VisVector_cl getGravity() const;

    // The layer's own operations.
    NxActor* CreateSphereActor(const NxSphereActorDesc& desc);
    // None, with a log line, for a hull without volume, a density that is not positive or points that are not
    // finite. Its mass is density × the reduced hull's volume in cm³.
    NxActor* CreateConvexActor(const NxConvexActorDesc& desc);
    bool ShouldCollide(const btCollisionObject* pObject0, const btCollisionObject* pObject1) const;
    // The shape part of ShouldCollide, which the controllers' sweeps ask as well: never two shapes of one actor or
    // of a capsule whose collision is off, only for a group pair switched on and a pair of shapes not ignored.
    bool ShouldCollideShapes(const NxShape* pShape0, const NxShape* pShape1) const;

    // A capsule controller with a kinematic actor (one capsule shape, group 0); none, with a log line, for a height
    // or radius that is not positive. Kept in creation order.
    NxController* CreateCapsuleController(const NxCapsuleControllerDesc& desc);
    void releaseController(NxController& controller);
    int getNbControllers() const { return static_cast<int>(m_controllerPointers.size()); }
    NxController* const* getControllers() const { return m_controllerPointers.data(); }
    // SDK parameters 1 to 4 on the world and every body, converted (see FORMATS.md, "Physics units and settings").
    void ApplyParameters(const NxPhysicsSDK& sdk);
    // Rebuilds the static actors when the world changed since the last call.
    void SyncStaticActors();
    // One fixed step of a frame's steps (step 0 .. stepCount - 1).
    void Step(float fixedStep, int step, int stepCount);
    // After the frame's last step: forces and kinematic targets are used up.
    void FinishFrame();

    // A changed group or material of a static scene shape, from its own side.
    void OnStaticShapeChanged(const VisStaticCollisionShape_cl* pShape);
    // Drops an object's pairs and manifolds and collides it again at once.
    void RefreshObject(btCollisionObject* pObject);

    btSoftRigidDynamicsWorld* GetWorld() const { return m_pWorld.get(); }
    float GetLinearSleepingThreshold() const { return m_linearSleep; }
    float GetAngularSleepingThreshold() const { return m_angularSleep; }

    // The scene of the plug-in, while it is initialised.
    static NxScene* GetCurrent();

private:
    friend class NxActor;

    NxActor* NewActor();
    void AddBody(NxActor& actor);
    void RemoveBody(NxActor& actor);
    void AddShapeObject(NxShape& shape, int group, int mask);
    void RemoveShapeObjects(NxActor& actor);
    void DestroyActor(NxActor* pActor);
    void CreateStaticActors();
    void ReleaseStaticActors();
    void RefreshGroup(int group);
    void ApplySleepingThresholds(btRigidBody& body) const;
    const NxMaterial& MaterialOf(const btCollisionObject* pObject) const;

    static float CombinedRestitution(const btCollisionObject* pObject0, const btCollisionObject* pObject1);
    static float CombinedFriction(const btCollisionObject* pObject0, const btCollisionObject* pObject1);

    std::unique_ptr<btCollisionConfiguration> m_pConfiguration;
    std::unique_ptr<btCollisionDispatcher> m_pDispatcher;
    std::unique_ptr<btBroadphaseInterface> m_pBroadphase;
    std::unique_ptr<btConstraintSolver> m_pSolver;
    std::unique_ptr<btGhostPairCallback> m_pGhostPairCallback;
    std::unique_ptr<btOverlapFilterCallback> m_pFilterCallback;
    std::unique_ptr<btSoftRigidDynamicsWorld> m_pWorld;

    std::vector<std::unique_ptr<NxController>> m_controllers;
    std::vector<NxController*> m_controllerPointers;
    std::vector<std::unique_ptr<NxActor>> m_actors;
    std::vector<NxActor*> m_actorPointers;
    std::vector<NxActor*> m_staticActors;
    std::vector<NxActor*> m_pendingReleases;
    std::vector<std::unique_ptr<NxMaterial>> m_materials;
    bool m_groupFlags[kGroupCount][kGroupCount];
    std::map<std::pair<const NxShape*, const NxShape*>, unsigned int> m_pairFlags;
    float m_linearSleep;
    float m_angularSleep;
    uint64_t m_worldChangeCount = 0;
    bool m_bWorldSeen = false;
    bool m_bInStep = false;
};

// The scene while the physics plug-in is initialised, else none.
extern NxScene* gScene;
