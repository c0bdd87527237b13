#pragma once

#include "game/entities/IEntityComponent.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VisFont_cl.h>

class VArchive;
class VisBaseEntity_cl;

namespace QL {

// A tester's aid on the ball: an arrow at the ball shows a shot direction and strength that the debug signals
// steer; on request the ball gets a force along it, and with the debug display on three lines show the strength
// and the ball's speed in km/h.
class TL_DebugBallComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(TL_DebugBallComponent)

public:
    static constexpr const char* kArrowModel = "Models/arrow/pfeil_T001.MODEL";
    static constexpr const char* kFontFile = "fonts\\Arial_22.fnt";
    // The force buttons keep the length within these; the minimum applies no force.
    static constexpr float kMinLength = 0.3f;
    static constexpr float kMaxLength = 1.3f;
    static constexpr float kForceScale = 300000.0f;

    TL_DebugBallComponent();
    ~TL_DebugBallComponent() override;

    // The engine component's data, a version byte (1) and the end marker; loading checks neither.
    void Serialize(VArchive& ar) override;
    // "arrowlength" when present; the arrow entity is made on the first call and reused after.
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;

    void OnEnterGame();
    void OnLeaveGame();
    void OnThink();
    void OnImpulseOnBall(VisVector_cl impulse);
    void OnImpulseForceChanged(bool up);
    void OnApplyImpulseOnBall();
    void OnToggleDebugDisplay(int value);

    float GetArrowLength() const { return m_arrowLength; }
    const float* GetAim() const { return m_aim; }
    const VisVector_cl& GetDirection() const { return m_direction; }
    // None once the engine removed it.
    VisBaseEntity_cl* GetArrow() const;
    VisFont_cl* GetFont() const { return m_spFont; }
    bool IsDisplayOn() const { return m_displayOn; }

private:
    void RemoveArrow();
    float BallSpeedKmh() const;

    float m_arrowLength = kMinLength;
    // Polar angle from z, azimuth about it (radians), and a third value only the zero test reads.
    float m_aim[3] = {1.0f, -1.0f, 0.0f};
    VisVector_cl m_direction{0.0f, 0.0f, 0.0f};
    // Held in memory, so a removal by the engine leaves the pointer readable as not alive.
    VisBaseEntity_cl* m_pArrow = nullptr;
    VSmartPtr<VisFont_cl> m_spFont;
    bool m_displayOn = false;
};

} // namespace QL
