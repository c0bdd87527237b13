#pragma once

#include <platform/core/math/VisVector_cl.h>
#include <platform/physics/NxUnits.h>

#include <LinearMath/btVector3.h>

#include <memory>

class NxActor;
class NxScene;
class VisTypedEngineObject_cl;
class btCapsuleShapeZ;
class btCollisionObject;
class vPhysXObject;

// A capsule controller (vPhysXObject::InitCapsuleController), world units.
struct NxCapsuleControllerDesc {
    // The capsule centre.
    VisVector_cl position;
    // Between the centres of the two end caps: the capsule is height + 2 × radius tall.
    float height = 1.0f;
    float radius = 1.0f;
    float stepOffset = 0.0f;
    // Degrees from horizontal: the steepest surface walked up, and the steepest one stood on.
    float climbLimit = 45.0f;
    float standLimit = 45.0f;
    // The gap kept to every surface.
    float skinWidth = 0.0f;
    VisTypedEngineObject_cl* userData = nullptr;
};

// A capsule along z moved by collide-and-slide sweeps. Its actor is kinematic with one capsule shape; other
// controllers meet it as an obstacle, and the moving actors of the scene collide with it as with any kinematic
// actor. The scene owns it (NxScene::CreateCapsuleController, releaseController).
class NxController {
public:
    ~NxController();
    NxController(const NxController&) = delete;
    NxController& operator=(const NxController&) = delete;

    NxActor* getActor() const { return m_pActor; }
    // While off, moves ignore every surface and the capsule blocks nothing.
    void setCollision(bool bEnabled);
    bool getCollision() const { return m_bCollision; }
    // Forget the standing state, so that the next move tests the ground again.
    void reportSceneChanged() { m_bStanding = false; }
    bool isStanding() const { return m_bStanding; }

    // The capsule centre; a placement makes no collision.
    VisVector_cl getPosition() const;
    void setPosition(const VisVector_cl& centre);
    // One collide-and-slide move, done at once. The actor takes the new pose as the target of the next steps.
    void move(const VisVector_cl& displacement);

    // World units and degrees, as the description gave them.
    float getHeight() const { return NxUnits::ToWorld(m_height); }
    float getRadius() const { return NxUnits::ToWorld(m_radius); }
    float getStepOffset() const { return NxUnits::ToWorld(m_stepOffset); }
    float getClimbLimit() const { return m_climbLimit; }
    float getStandLimit() const { return m_standLimit; }
    float getSkinWidth() const { return NxUnits::ToWorld(m_skinWidth); }

    // The physics object the controller was made for, or none.
    vPhysXObject* getPhysicsObject() const { return m_pPhysicsObject; }

    // What the sweeps pass through: the capsule itself, ghosts, triggers, soft bodies, the shapes of the owner's
    // other actors, and every shape the scene's filter keeps apart from the capsule.
    bool Ignores(const btCollisionObject* pObject) const;

private:
    friend class NxScene;
    friend class vPhysXObject;

    NxController(NxScene& scene, NxActor& actor, const NxCapsuleControllerDesc& desc);

    struct Hit {
        bool hit = false;
        float fraction = 1.0f;
        btVector3 normal{0, 0, 1};
        btVector3 point{0, 0, 0};
    };
    // Moves the capsule, placed at the hit, along the hit normal until it is the skin width from the surface
    // there: the sweep itself stops within a tolerance of the contact.
    void KeepSkin(const Hit& hit);
    // All in metres.
    Hit Sweep(const btVector3& from, const btVector3& to) const;
    void Recover();
    // The three passes; true when they ended on a surface steeper than the climb limit higher than the start.
    bool MoveOnce(const btVector3& displacement, float stepUp);
    float SlopeDegrees(const btVector3& normal) const;
    void PlaceActor(bool bTeleport);

    NxScene* m_pScene;
    NxActor* m_pActor;
    vPhysXObject* m_pPhysicsObject = nullptr;
    std::unique_ptr<btCapsuleShapeZ> m_pSweepShape;
    std::unique_ptr<btCollisionObject> m_pProbe;
    // Metres.
    btVector3 m_centre;
    float m_height;
    float m_radius;
    float m_stepOffset;
    float m_climbLimit;
    float m_standLimit;
    float m_skinWidth;
    bool m_bCollision = true;
    bool m_bStanding = false;
};
