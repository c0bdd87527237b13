#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/physics/VisionPhysicsObject_cl.h>

#include <string>

class NxActor;

// What a new actor of a physics object gets besides its geometry.
struct vPhysXObjectTemplate {
    VisVector_cl m_position;
    int m_iMaterialIndex = 0;
    float m_fDensity = 1.0f;
    std::string m_actorName;
};

// The physics plug-in's physics object, made for every entity while the plug-in's module is installed. Without an
// actor it is the built-in kinematic object (every VisionPhysicsObject_cl operation keeps working); with one, the
// actor's pose is the entity's after every frame with a step. Positions in cm, velocities in cm/s, forces in
// mass · cm/s². The actor belongs to the object: it is released with it.
class vPhysXObject : public VisionPhysicsObject_cl {
public:
    vPhysXObject() = default;
    ~vPhysXObject() override;
    vPhysXObject(const vPhysXObject&) = delete;
    vPhysXObject& operator=(const vPhysXObject&) = delete;

    // A dynamic actor with one sphere shape of radius × the largest scaling component, placed and named by the
    // template, with its material; mass = density × volume in cm³. Replaces an actor the object had. False, with a
    // log line, without a scene or for a radius that is not positive.
    bool InitSphereGeometry(float fRadius, const VisVector_cl& scaling, const vPhysXObjectTemplate& objectTemplate);

    // The actor's global pose; without an actor, nothing happens and the position reads (0, 0, 0).
    void SetPosition(const VisVector_cl& position);
    VisVector_cl GetPosition() const;
    void SetRotationMatrix(const VisMatrix3x3_cl& rotation);
    void SetVelocity(const VisVector_cl& velocity);
    VisVector_cl GetVelocity() const;
    // For the next frame's steps.
    void AddForce(const VisVector_cl& force);

    NxActor* GetActor() const { return m_pActor; }

    bool TakesPoseFromSimulation() const override { return m_pActor != nullptr; }

private:
    friend class NxScene;
    // The scene released the actor.
    void OnActorReleased() { m_pActor = nullptr; }

    NxActor* m_pActor = nullptr;
};
