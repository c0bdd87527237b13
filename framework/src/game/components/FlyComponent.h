#pragma once

#include "game/entities/IEntityComponent.h"

#include <platform/core/math/VisVector_cl.h>

namespace QL {

// The debug fly camera's mover: flies its owner through the scene on the movement and look signals of the input
// component, along the way it looks and without physics. Walk, WalkBack and Run set the forward speed, Turn only
// picks the side to strafe to, FreeLook turns (heading) and tilts (roll about the own x axis, within +-89).
// It also answers Teleport and Align, and keeps the owner's Moving attribute.
class FlyComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(FlyComponent)

public:
    static constexpr char kArchiveVersion = 0;
    static constexpr float kDefaultSpeed = 500.0f;
    static constexpr float kRunFactor = 4.0f;
    static constexpr float kSlowFactor = 0.25f;
    static constexpr float kMaxLookAngle = 89.0f;
    // A teleport farther than this asks the camera to reset.
    static constexpr float kResetCameraDistance = 100.0f;

    FlyComponent();
    ~FlyComponent() override;

    // The component base, then the version as a char; nothing else.
    void Serialize(VArchive& ar) override;
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;

    virtual const char* GetComponentName() const;
    virtual void OnEnterGame();
    virtual void OnLeaveGame();
    virtual void OnPreThink();
    virtual void OnWalk();
    virtual void OnWalkBack();
    virtual void OnRun();
    virtual void OnCrouch(bool bSlow);
    virtual void OnStop();
    virtual void OnTurn(float fAngle);
    virtual void OnFreeLook(VisVector_cl look);
    virtual void OnTurnStop();
    virtual void OnTeleport(VisVector_cl target);
    virtual void OnAlign(VisVector_cl orientation);

    // "Debug FlyCam is Active!" at the top centre of the screen for this frame.
    void ShowActiveMessage() const;

    const VisVector_cl& GetForwardVector() const { return m_forward; }
    const VisVector_cl& GetSideVector() const { return m_side; }
    const VisVector_cl& GetAngles() const { return m_angles; }
    float GetSpeed() const { return m_fSpeed; }
    bool IsSlow() const { return m_bSlow; }

private:
    void SetMoving(int iMoving);

    VisVector_cl m_forward{0.0f, 0.0f, 0.0f};
    VisVector_cl m_side{0.0f, 0.0f, 0.0f};
    VisVector_cl m_angles{0.0f, 0.0f, 0.0f};
    float m_fSpeed = kDefaultSpeed;
    bool m_bSlow = false;
};

} // namespace QL
