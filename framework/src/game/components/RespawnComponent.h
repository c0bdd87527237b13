#pragma once

#include "game/entities/IEntityComponent.h"

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>

class VArchive;

namespace QL {

// Sends its owner home (Teleport and Align) once it has stayed farther than RespawnDist from home, measured
// horizontally, for RespawnTime seconds. Home is where the owner stood when the component was attached.
class RespawnComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(RespawnComponent)

public:
    static constexpr char kArchiveVersion = 5;

    RespawnComponent();
    ~RespawnComponent() override;

    // The component base, then version 5, home position and rotation, countdown, enabled, in limbo, end marker.
    // Versions 2 to 4 hold one more float before the countdown; version 2 lacks the two flags, version 3 the
    // limbo flag. In the editor home is taken from the owner first.
    void Serialize(VArchive& ar) override;
    // "respawn_time" and "respawn_dist" when present.
    void SetupFromBlueprint(const Blueprint& properties) override;
    // The attributes (each unless present), and home from the owner.
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;

    void OnEnterGame();
    void OnPreThink();
    void OnEnableRespawn() { m_bEnabled = true; }
    void OnDisableRespawn() { m_bEnabled = false; }
    void OnEnterLimbo() { m_bInLimbo = true; }
    void OnLeaveLimbo() { m_bInLimbo = false; }
    void OnRespawn();

    const VisVector_cl& GetHomePosition() const { return m_homePosition; }
    const VisMatrix3x3_cl& GetHomeRotation() const { return m_homeRotation; }
    float GetRespawnTime() const { return m_fRespawnTime; }
    float GetRespawnDistance() const { return m_fRespawnDistance; }
    float GetCountdown() const { return m_fCountdown; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsInLimbo() const { return m_bInLimbo; }

private:
    void AddAttributes();
    void TakeHomeFromOwner();

    VisVector_cl m_homePosition{0.0f, 0.0f, 0.0f};
    VisMatrix3x3_cl m_homeRotation;
    float m_fRespawnTime = 10.0f;
    float m_fRespawnDistance = 10.0f;
    float m_fCountdown = 10.0f;
    bool m_bEnabled = true;
    bool m_bInLimbo = false;
};

} // namespace QL
