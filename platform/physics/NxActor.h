#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/scene/VisTypedEngineObject_cl.h>
#include <platform/physics/NxShape.h>

#include <memory>
#include <string>
#include <vector>

class NxScene;
class btCollisionShape;
class btCompoundShape;
class btRigidBody;
class vPhysXObject;

// Body flags. Only the kinematic flag changes the simulation; the others are kept as given.
enum NxBodyFlag : unsigned int {
    NX_BF_KINEMATIC = 128,
};

// The SDK's wake counter: a body sleeps after this long below both sleeping thresholds.
constexpr float NX_SLEEP_INTERVAL = 0.4f;

// An actor of the scene (gScene): a static actor (one per static scene object, one Bullet object per shape) or a
// moving one (one rigid body for its first solid shape, plus trigger ghosts). All values are world units: cm,
// cm/s, world forces. Non-finite positions, orientations, velocities and forces are refused with a log line.
//
// It is a typed engine object (type record "NxActor"), so a query that carries it (GetPhysicActorAttrib) can be
// type-checked. The scene owns it; release it through NxScene::releaseActor.
class NxActor : public VisTypedEngineObject_cl {
    V_DECLARE_DYNAMIC(NxActor)

public:
    ~NxActor() override;

    NxScene& getScene() const { return *m_pScene; }

    const char* getName() const { return m_name.c_str(); }
    // The string is copied.
    void setName(const char* szName) { m_name = szName ? szName : ""; }

    int getNbShapes() const { return static_cast<int>(m_shapes.size()); }
    // In creation order.
    NxShape* const* getShapes() const;
    NxShape* getShape(int index) const;
    // A trigger sphere on a moving actor (the only kind a moving actor takes besides its solid sphere); none,
    // with a log line, for anything else.
    NxShape* createShape(const NxSphereShapeDesc& desc);
    // A box on an actor made by NxScene::createActor; none, with a log line, on any other actor. The actor collides
    // as one body of all its boxes, classified by its first shape.
    NxShape* createShape(const NxBoxShapeDesc& desc);

    // The owning entity or none.
    VisTypedEngineObject_cl* getUserData() const { return m_pUserData; }
    void setUserData(VisTypedEngineObject_cl* pUserData) { m_pUserData = pUserData; }

    bool isDynamic() const { return m_pBody != nullptr; }
    float getMass() const { return m_mass; }

    VisVector_cl getGlobalPosition() const;
    // Teleports; on a kinematic actor no velocity comes of it.
    void setGlobalPosition(const VisVector_cl& position);
    VisMatrix3x3_cl getGlobalOrientation() const;
    void setGlobalOrientation(const VisMatrix3x3_cl& orientation);
    // The kinematic target, reached over the next frame's steps; ignored unless the actor is kinematic.
    void moveGlobalPosition(const VisVector_cl& position);
    void moveGlobalOrientation(const VisMatrix3x3_cl& orientation);

    // A kinematic actor answers the velocity derived from its last kinematic move.
    VisVector_cl getLinearVelocity() const;
    // Wakes a dynamic actor; ignored on a kinematic one.
    void setLinearVelocity(const VisVector_cl& velocity);
    VisVector_cl getAngularVelocity() const;
    void setAngularVelocity(const VisVector_cl& velocity);
    // Not greater than 0: no limit.
    void setMaxAngularVelocity(float maxAngularVelocity) { m_maxAngularVelocity = maxAngularVelocity; }
    float getMaxAngularVelocity() const { return m_maxAngularVelocity; }
    void setAngularDamping(float damping);
    float getAngularDamping() const { return m_angularDamping; }
    // A force for the next frame's steps (mass · cm/s²).
    void addForce(const VisVector_cl& force);

    void wakeUp(float wakeCounterValue = NX_SLEEP_INTERVAL);
    bool isSleeping() const;

    void raiseBodyFlag(NxBodyFlag flag);
    void clearBodyFlag(NxBodyFlag flag);
    bool readBodyFlag(NxBodyFlag flag) const { return (m_bodyFlags & flag) != 0; }

    // The physics object of the entity this actor was made for, or none.
    vPhysXObject* getPhysicsObject() const { return m_pPhysicsObject; }

    btRigidBody* getBody() const { return m_pBody; }

private:
    friend class NxScene;
    friend class vPhysXObject;
    friend class NxController;

    explicit NxActor(NxScene& scene) : m_pScene(&scene) {}
    NxShape* AddShape(NxShapeType type);
    // Called by the scene before each step.
    void PrepareStep(int step, int stepCount);
    void FinishFrame();
    void PlaceTriggers();
    bool Refuse(const char* szWhat, bool bFinite) const;

    NxScene* m_pScene;
    // Creation order within the scene, for the stable order of the reports.
    unsigned long long m_serial = 0;
    std::string m_name;
    std::vector<std::unique_ptr<NxShape>> m_shapes;
    std::vector<NxShape*> m_shapePointers;
    VisTypedEngineObject_cl* m_pUserData = nullptr;
    vPhysXObject* m_pPhysicsObject = nullptr;
    btRigidBody* m_pBody = nullptr;
    // The body's shape for an actor made by NxScene::createActor; its boxes are the shapes' own.
    btCompoundShape* m_pCompound = nullptr;
    // The compound shape of a moving collection actor's body.
    btCollisionShape* m_pBodyShape = nullptr;
    VisVector_cl m_staticPosition;
    VisMatrix3x3_cl m_staticOrientation;
    float m_density = 1.0f;
    float m_mass = 0.0f;
    float m_maxAngularVelocity = 0.0f;
    float m_angularDamping = 0.0f;
    unsigned int m_bodyFlags = 0;
    // Off for the capsule of a controller whose collision is off: it then meets nothing.
    bool m_bCollisionEnabled = true;
    VisVector_cl m_pendingForce{0.0f, 0.0f, 0.0f};
    bool m_bHasPositionTarget = false;
    bool m_bHasOrientationTarget = false;
    VisVector_cl m_positionTarget;
    VisMatrix3x3_cl m_orientationTarget;
    // The pose at the start of the frame's steps, for the kinematic path.
    VisVector_cl m_moveStartPosition;
    VisMatrix3x3_cl m_moveStartOrientation;
};
