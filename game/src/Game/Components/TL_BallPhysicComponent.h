#pragma once

#include "game/entities/IEntityComponent.h"

#include <platform/core/math/VisVector_cl.h>

#include <string>

class NxActor;
class VArchive;
class vPhysXObject;

namespace QL {

class GameEntity;
class GameTimer;
class GenericSignalData;

// Makes a ball entity a physical ball. On EnterGame it builds the rigid body (a solid sphere of radius 10 with
// continuous collision in group 9, a trigger sphere of radius 20 in group 10); afterwards every entity signal that
// moves the ball comes here: shots and passes through the throw maths, velocities, forces, teleports, kinematic
// carrying, the actor query and the delayed relocation onto the court.
class TL_BallPhysicComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(TL_BallPhysicComponent)

public:
    static constexpr float kBallRadius = 10.0f;
    static constexpr float kTriggerRadius = 20.0f;
    static constexpr int kMaterialSlot = 4;
    static constexpr float kRelocationDelay = 2.0f;

    TL_BallPhysicComponent();
    ~TL_BallPhysicComponent() override;

    // Writes and reads nothing.
    void Serialize(VArchive& ar) override;
    // Each key only when present, as a float: "staticFriction", "dynamicFriction", "restitution", "density",
    // "maxAngularVelocity", "angularDamping".
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;

    void OnEnterGame();
    void OnLeaveGame();
    void OnThink();
    void OnApplyForceOnBall(VisVector_cl force);
    void OnApplyForceOnBallKmh(VisVector_cl force);
    void OnTeleport(VisVector_cl position);
    void OnThrowBallToPoint(VisVector_cl target);
    void OnShootBallToPoint(VisVector_cl target);
    void OnPassBallOnPoint(VisVector_cl target);
    void OnPassBallOnPointUsingSpeedVec(VisVector_cl velocity);
    void OnGetPhysicActor(GenericSignalData* query);
    void OnRelocateBall(int kind);
    void OnMakeBallKinematic();
    void OnMakeBallDynamic();
    void OnMoveKinematicBall(VisVector_cl position);

    // The entity's physics object while it is the one made on EnterGame, and its actor; none before.
    vPhysXObject* GetPhysicsObject() const;
    NxActor* GetActor() const;
    float GetStaticFriction() const { return m_staticFriction; }
    float GetDynamicFriction() const { return m_dynamicFriction; }
    float GetRestitution() const { return m_restitution; }
    float GetMaxAngularVelocity() const { return m_maxAngularVelocity; }
    float GetAngularDamping() const { return m_angularDamping; }
    float GetDensity() const { return m_density; }
    bool HasPendingRelocation() const { return FindRelocationTimer() != nullptr; }
    int GetRelocationKind() const { return m_relocationKind; }

private:
    GameTimer* FindRelocationTimer() const;
    void RemoveRelocationTimer();

    vPhysXObject* m_pPhysicsObject = nullptr;
    NxActor* m_pActor = nullptr;
    float m_staticFriction = 0.5f;
    float m_dynamicFriction = 0.5f;
    float m_restitution = 0.5f;
    float m_maxAngularVelocity = 0.0f;
    float m_angularDamping = 0.0f;
    // A blueprint without "density" gets the SDK's default density.
    float m_density = 1.0f;
    std::string m_actorName;
    std::string m_triggerName;
    // The game clock's timer id; -1 for none.
    int m_relocationTimerId = -1;
    int m_relocationKind = 0;
};

} // namespace QL
