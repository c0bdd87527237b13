#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/physics/VisionPhysicsObject_cl.h>

#include <string>

class NxActor;
class NxController;
class VisModel_cl;

// What a new actor of a physics object gets besides its geometry.
struct vPhysXObjectTemplate {
    VisVector_cl m_position;
    int m_iMaterialIndex = 0;
    float m_fDensity = 1.0f;
    std::string m_actorName;
};

// The physics plug-in's physics object, made for every entity while the plug-in's module is installed. Without an
// actor or controller it is the built-in kinematic object (every VisionPhysicsObject_cl operation keeps working);
// with an actor, the actor's pose is the entity's after every frame with a step; with a capsule controller (controller
// mode) the module moves the controller once a frame and the entity's position follows UpdateOwner, its rotation
// the rotation delta. Positions in cm, velocities in cm/s, forces in mass · cm/s². The actor and the controller
// belong to the object: they are released with it.
class vPhysXObject : public VisionPhysicsObject_cl {
public:
    // What an actor gets when the caller names no template of its own: at the origin, material 0, density 1.
    static vPhysXObjectTemplate s_defaultTemplate;

    vPhysXObject() = default;
    ~vPhysXObject() override;
    vPhysXObject(const vPhysXObject&) = delete;
    vPhysXObject& operator=(const vPhysXObject&) = delete;

    // A dynamic actor with one sphere shape of radius × the largest scaling component, placed and named by the
    // template, with its material; mass = density × volume in cm³. Replaces an actor the object had. False, with a
    // log line, without a scene or for a radius that is not positive.
    bool InitSphereGeometry(float fRadius, const VisVector_cl& scaling, const vPhysXObjectTemplate& objectTemplate);

    // Hull mode: a dynamic actor with one convex-hull shape of the model's bind-pose vertex positions × scale
    // (reduced to at most 42 points), placed and named by the template, with its density and material; the
    // owner's origin is the actor's origin, and the entity takes the actor's pose like every actor's. Replaces an
    // actor or controller the object had. False, with a log line, without a scene, a model or a hull with volume.
    bool InitConvexHull(const VisModel_cl* pModel, const VisVector_cl& scale,
                        const vPhysXObjectTemplate& objectTemplate);

    // Controller mode: a capsule along z (see FORMATS.md, "Character controllers"), collision on, gravity off.
    // Replaces an actor or controller the object had. False, with a log line, without a scene or for a height or
    // radius that is not positive.
    bool InitCapsuleController(float fHeight, float fRadius, float fStepOffset, float fClimbLimit, float fStandLimit,
                               float fSkinWidth);
    // None before InitCapsuleController and outside controller mode.
    NxController* GetController() const { return m_pController; }
    // The owner's origin is the capsule centre + the offset.
    void SetAllignmentOffset(const VisVector_cl& offset) { m_allignmentOffset = offset; }
    const VisVector_cl& GetAllignmentOffset() const { return m_allignmentOffset; }
    // One collide-and-slide move; nothing outside controller mode.
    void MoveController(const VisVector_cl& displacement);
    // Owner position := capsule centre + offset; the rotation is left alone.
    void UpdateOwner();
    void SetControllerGravityEnabled(bool bEnabled) { m_bControllerGravity = bEnabled; }
    bool IsControllerGravityEnabled() const { return m_bControllerGravity; }
    // The resting fall velocity; also the current one.
    void SetControllerGravityVelocity(const VisVector_cl& velocity);
    const VisVector_cl& GetControllerGravityVelocity() const { return m_gravityVelocity; }
    const VisVector_cl& GetControllerFallVelocity() const { return m_fallVelocity; }

    // The owner's origin (controller mode: the capsule centre goes to position − offset, placed without collision)
    // or the actor's global pose (hull mode: the hull's origin); with neither, nothing happens and the position
    // reads (0, 0, 0).
    void SetPosition(const VisVector_cl& position);
    VisVector_cl GetPosition() const;
    // The actor's orientation; nothing in controller mode, where the rotation delta turns the entity.
    void SetRotationMatrix(const VisMatrix3x3_cl& rotation);
    void SetVelocity(const VisVector_cl& velocity);
    VisVector_cl GetVelocity() const;
    // For the next frame's steps.
    void AddForce(const VisVector_cl& force);

    NxActor* GetActor() const { return m_pActor; }

    bool TakesPoseFromSimulation() const override { return m_pActor != nullptr || m_pController != nullptr; }
    // Drops the old owner's motion-delta override.
    void SetOwnerEntity(VisBaseEntity_cl* pEntity) override;

private:
    friend class NxScene;
    friend class vPhysXModule;
    // The scene released the actor or the controller.
    void OnActorReleased() { m_pActor = nullptr; }
    void OnControllerReleased() { m_pController = nullptr; }
    void ReleaseActor();
    void ReleaseController();
    // The module's frame motion of a controller.
    void RunControllerFrame(const VisVector_cl& motion, float fTime, const VisVector_cl& gravity);

    NxActor* m_pActor = nullptr;
    NxController* m_pController = nullptr;
    // The actor is a hull: its user data follows the owner.
    bool m_bHull = false;
    VisVector_cl m_allignmentOffset{0.0f, 0.0f, 0.0f};
    bool m_bControllerGravity = false;
    VisVector_cl m_gravityVelocity{0.0f, 0.0f, 0.0f};
    VisVector_cl m_fallVelocity{0.0f, 0.0f, 0.0f};
};
