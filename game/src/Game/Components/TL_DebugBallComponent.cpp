/*
 * Lets a tester aim and fire the ball by signals. Aim and force signals change two angles and the
 * arrow's length, and the think step turns these into a direction vector, moves the arrow entity
 * to the ball and prints the readings. The apply signal then sends that stored direction, scaled
 * by the length, as a force. The direction is computed just in the think step while the display is
 * on, so a force requested with the display off uses the last one computed.
 */
#include "Game/Components/TL_DebugBallComponent.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/GenericSignalData.h"
#include "game/signals/Signals.h"
#include "game/support/StringUtils.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/render/IVRender2DInterface.h>
#include <platform/core/render/VisFontResourceManager_cl.h>
#include <platform/core/render/VisRenderLoopHelper_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxActor.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_DebugBallComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

constexpr char kSerializeVersion = 1;
constexpr float kArrowThickness = 0.5f;
constexpr float kAimSpeed = 4.0f;
constexpr float kLengthRate = 0.001f * 500.0f;
// One cm/s is 0.01 m/s, and 1 m/s is 3.6 km/h, hence 0.01 * 3.6 = 0.036.
constexpr float kCmPerSecondToKmh = 0.036f;
// Off the court while nothing is shown.
const VisVector_cl kParkedArrow(4000.0f, 0.0f, 0.0f);
const VColorRef kTextColor(100, 160, 255, 255);

} // namespace

TL_DebugBallComponent::TL_DebugBallComponent() {
    Provide<VisTypedEngineObject_cl*>(Signals::PlayAnimationTask);
    // The ball physics receives the force only through this declaration.
    Provide<VisVector_cl>(Signals::ApplyForceOnBall);

    using Self = TL_DebugBallComponent;
    Listen<Self>(Signals::EnterGame, &Self::OnEnterGame, this);
    Listen<Self>(Signals::LeaveGame, &Self::OnLeaveGame, this);
    Listen<Self>(Signals::Think, &Self::OnThink, this);
    Listen<Self, VisVector_cl>(Signals::ImpulseOnBall, &Self::OnImpulseOnBall, this);
    Listen<Self, bool>(Signals::ImpulseForceChanged, &Self::OnImpulseForceChanged, this);
    Listen<Self>(Signals::ApplyImpulseOnBall, &Self::OnApplyImpulseOnBall, this);
    Listen<Self, int>(Signals::ToggleDebugDisplay, &Self::OnToggleDebugDisplay, this);

    m_spFont = Vision::Fonts.LoadFont(kFontFile);
}

TL_DebugBallComponent::~TL_DebugBallComponent() {
    RemoveArrow();
    m_spFont = nullptr;
}

// Loading must read the version and the marker in the order and sizes they were written, even
// though their values are dropped, or whatever follows in the archive would be read from the wrong
// position.
void TL_DebugBallComponent::Serialize(VArchive& ar) {
    IVObjectComponent::Serialize(ar);
    if (ar.IsLoading()) {
        char version = 0;
        int32_t marker = 0;
        ar >> version;
        ar >> marker;
    } else {
        ar << kSerializeVersion;
        ar << VArchive::kEndMarker;
    }
}

void TL_DebugBallComponent::SetupFromBlueprint(const Blueprint& properties) {
    properties.GetFloat("arrowlength", m_arrowLength);
    // No live arrow means either that none was made yet or that the engine removed it. In the
    // second case the old pointer still carries a memory hold, which RemoveArrow gives back before
    // the pointer is overwritten.
    if (!GetArrow()) {
        RemoveArrow();
        m_pArrow = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0.0f, 0.0f, 0.0f), kArrowModel);
        if (m_pArrow)
            m_pArrow->AddMemoryHold();
    }
    if (VisBaseEntity_cl* arrow = GetArrow())
        arrow->SetScaling(VisVector_cl(m_arrowLength, kArrowThickness, kArrowThickness));
}

void TL_DebugBallComponent::OnAttached() {}

void TL_DebugBallComponent::OnDetached() {}

const char* TL_DebugBallComponent::GetComponentName() const { return "TL_DebugBallComponent"; }

void TL_DebugBallComponent::OnEnterGame() {
    const GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // The owner's back axis, negated, read as the two angles: the tester steers from there.
    const float* rotation = owner->GetRotationMatrix().GetFloatArray();
    m_aim[0] = -rotation[1];
    m_aim[1] = -rotation[4];
    m_aim[2] = -rotation[7];
}

void TL_DebugBallComponent::OnLeaveGame() {}

// With the display off the arrow is parked every frame and the stored direction stays as it is.
void TL_DebugBallComponent::OnThink() {
    VisBaseEntity_cl* arrow = GetArrow();
    if (!m_displayOn) {
        if (arrow)
            arrow->SetPosition(kParkedArrow);
        return;
    }
    if (m_aim[0] * m_aim[0] + m_aim[1] * m_aim[1] + m_aim[2] * m_aim[2] == 0.0f)
        return;

    const float length = m_arrowLength;
    // Spherical to Cartesian, with the arrow's length as the radius. The initial aim of 1 and -1
    // radians gives about (0.45, -0.71, 0.54) times the length.
    m_direction = VisVector_cl(length * std::sin(m_aim[0]) * std::cos(m_aim[1]),
                               length * std::sin(m_aim[0]) * std::sin(m_aim[1]), length * std::cos(m_aim[0]));
    if (arrow) {
        if (const GameEntity* owner = GetOwner())
            arrow->SetPosition(owner->GetPosition());
        arrow->SetDirection(m_direction);
    }

    if (!m_spFont)
        return;
    // The part of the length above the minimum, the same value that scales the force: 0 at length
    // 0.3 and 1.0 at length 1.3. For 1.0 the second line prints 1.0 * 300000 / 60 / 100000 * 3600
    // = 180.
    const float strength = length - kMinLength;
    const std::string lines[] = {
        FormatString("%s %f\n", "Speed: ", strength),
        FormatString("%s %f\n", "Speed: ", strength * kForceScale / 60.0f / 100000.0f * 3600.0f),
        FormatString("kmh: %f\n", BallSpeedKmh()),
    };
    const float rows[] = {12.0f, 32.0f, 52.0f};
    IVRender2DInterface* renderer = VisRenderLoopHelper_cl::BeginOverlayRendering();
    for (int i = 0; i < 3; ++i)
        m_spFont->PrintText(renderer, hkvVec2(10.0f, rows[i]), lines[i].c_str(), kTextColor,
                            VSimpleRenderState_t(VIS_TRANSP_ALPHA), 1.0f, nullptr);
    VisRenderLoopHelper_cl::EndOverlayRendering();
}

// Impulse x turns the polar angle and y the azimuth, while z is ignored. Scaling by the frame time
// keeps the turning rate independent of the frame rate: an x of 1 over 0.016 s adds 0.064 radians.
void TL_DebugBallComponent::OnImpulseOnBall(VisVector_cl impulse) {
    const float step = kAimSpeed * Vision::Timer.GetTimeDifference();
    m_aim[0] += impulse.x * step;
    m_aim[1] += impulse.y * step;
}

void TL_DebugBallComponent::OnImpulseForceChanged(bool up) {
    m_arrowLength += (up ? kLengthRate : -kLengthRate) * Vision::Timer.GetTimeDifference();
    if (m_arrowLength >= kMaxLength)
        m_arrowLength = kMaxLength;
    if (m_arrowLength <= kMinLength)
        m_arrowLength = kMinLength;
    // Scaled here as well as at set-up, because the think step sets position and direction but not
    // the scale.
    if (VisBaseEntity_cl* arrow = GetArrow())
        arrow->SetScaling(VisVector_cl(m_arrowLength, kArrowThickness, kArrowThickness));
}

// Normalising first removes the length the think step put into the direction, so the force depends
// on the current arrow length alone. At length 0.8 it is (0.8 - 0.3) * 300000 = 150000, and at the
// minimum length a zero force is sent. The unit vector stays in the member until the next think
// step computes it again, so repeating the signal repeats the same force.
void TL_DebugBallComponent::OnApplyImpulseOnBall() {
    const float norm =
        std::sqrt(m_direction.x * m_direction.x + m_direction.y * m_direction.y + m_direction.z * m_direction.z);
    // A direction never computed stays zero rather than becoming NaN.
    if (norm > 0.0f)
        m_direction = VisVector_cl(m_direction.x / norm, m_direction.y / norm, m_direction.z / norm);
    const float scale = (m_arrowLength - kMinLength) * kForceScale;
    Fire<VisVector_cl>(Signals::ApplyForceOnBall,
                       VisVector_cl(m_direction.x * scale, m_direction.y * scale, m_direction.z * scale));
}

void TL_DebugBallComponent::OnToggleDebugDisplay(int value) { m_displayOn = value > 0; }

VisBaseEntity_cl* TL_DebugBallComponent::GetArrow() const {
    return m_pArrow && m_pArrow->IsAlive() ? m_pArrow : nullptr;
}

// The memory hold goes last: until then the pointer may be read, both for the alive test and for
// the removal. Clearing the pointer makes a second call do nothing.
void TL_DebugBallComponent::RemoveArrow() {
    if (!m_pArrow)
        return;
    if (m_pArrow->IsAlive())
        Vision::Game.RemoveEntity(m_pArrow);
    m_pArrow->RemoveMemoryHold();
    m_pArrow = nullptr;
}

float TL_DebugBallComponent::BallSpeedKmh() const {
    GameEntity* owner = GetOwner();
    if (!owner)
        return 0.0f;
    // The query object is filled by whoever answers the signal on the owner, and it is read
    // straight after the fire. With no answer, or an object of another type, the cast gives null
    // and the speed reads 0. A ball at 2500 cm/s shows 90 km/h.
    GenericSignalData query;
    owner->Fire<GenericSignalData*>(Signals::GetPhysicActor, &query);
    const auto* actor = dynamic_cast<const NxActor*>(query.GetObject(Attributes::GetPhysicActorAttrib));
    if (!actor)
        return 0.0f;
    const VisVector_cl velocity = actor->getLinearVelocity();
    return std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z) * kCmPerSecondToKmh;
}

} // namespace QL
