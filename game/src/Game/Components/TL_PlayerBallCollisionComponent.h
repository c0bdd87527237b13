#pragma once

#include "game/entities/IEntityComponent.h"

#include <platform/core/math/VisVector_cl.h>

#include <map>

class NxActor;
class VArchive;
class VisBaseEntity_cl;
class VisTypedEngineObject_cl;

namespace QL {

// Gives the character kinematic body parts, one per actor of the body collection, that follow the skeleton's
// bones every frame, so the ball bounces off arms, legs and torso. While the character holds the ball the contacts
// between the ball and its own parts are off; after a release they come back once the ball has left either hand.
class TL_PlayerBallCollisionComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(TL_PlayerBallCollisionComponent)

public:
    static constexpr const char* kBodyCollection = "PhysX//body.nxb";
    static constexpr const char* kNameSuffix = "OLD";
    static constexpr int kMaterialSlot = 5;
    static constexpr int kLeftWatchBone = 25;
    static constexpr int kRightWatchBone = 52;
    static constexpr float kReleaseDistance = 150.0f;

    TL_PlayerBallCollisionComponent();
    ~TL_PlayerBallCollisionComponent() override;

    void Serialize(VArchive& ar) override;
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;

    void OnEnterGame();
    void OnLeaveGame();
    void OnThink();
    void OnTeleport(VisVector_cl position);
    void OnDisablePlayerBallCollision(VisTypedEngineObject_cl* ball);
    void OnEnablePlayerBallCollision(VisTypedEngineObject_cl* ball);
    void OnWaitForColActivation(VisTypedEngineObject_cl* ball);
    void SetBallContacts(VisTypedEngineObject_cl* ball, bool on);

    // Bone index to the part that follows it.
    const std::map<int, NxActor*>& GetParts() const { return m_parts; }
    NxActor* GetPart(int bone) const;
    bool IsWaiting() const { return m_waiting; }
    // The ball of the running wait while it exists, else none.
    VisBaseEntity_cl* GetWaitedForBall() const;

private:
    void HoldWaitedForBall(VisBaseEntity_cl* ball);
    void ReleaseParts();

    std::map<int, NxActor*> m_parts;
    bool m_waiting = false;
    VisBaseEntity_cl* m_waitedForBall = nullptr;
};

} // namespace QL
