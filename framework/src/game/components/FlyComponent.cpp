/*
 * Moves the owner by integrating a velocity on each PreThink. The walk, run, turn, crouch and look
 * handlers only store a forward vector, a side vector, a slow flag and angles, which OnPreThink
 * combines into orientation and position. Movement therefore goes on until OnStop or OnTurnStop
 * clears its vector. Teleport and Align write to the owner directly. The Moving attribute shows
 * the latest movement signal, not a combination of them.
 */
#include "game/components/FlyComponent.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisMessage_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/render/VisVideo_cl.h>

#include <algorithm>

namespace QL {

V_IMPLEMENT_DYNCREATE(FlyComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

// The values FlyComponent keeps in its owner's Moving attribute.
constexpr int kMovingOutOfGame = -1;
constexpr int kMovingStanding = 0;
constexpr int kMovingForward = 1;
constexpr int kMovingBackward = 2;
constexpr int kMovingRunning = 3;
constexpr int kMovingTurning = 4;

} // namespace

FlyComponent::FlyComponent() {
    Provide<void>(Signals::ResetCamera);
    Provide<VisVector_cl>(Signals::Teleport);
    Provide<VisVector_cl>(Signals::Align);

    // Through the virtual slots, so a derived class can replace each handler.
    Listen<FlyComponent>(Signals::EnterGame, &FlyComponent::OnEnterGame, this);
    Listen<FlyComponent>(Signals::LeaveGame, &FlyComponent::OnLeaveGame, this);
    Listen<FlyComponent>(Signals::Walk, &FlyComponent::OnWalk, this);
    Listen<FlyComponent>(Signals::WalkBack, &FlyComponent::OnWalkBack, this);
    Listen<FlyComponent>(Signals::Run, &FlyComponent::OnRun, this);
    Listen<FlyComponent, bool>(Signals::Crouch, &FlyComponent::OnCrouch, this);
    Listen<FlyComponent>(Signals::Stop, &FlyComponent::OnStop, this);
    Listen<FlyComponent, float>(Signals::Turn, &FlyComponent::OnTurn, this);
    Listen<FlyComponent>(Signals::TurnStop, &FlyComponent::OnTurnStop, this);
    Listen<FlyComponent, VisVector_cl>(Signals::Teleport, &FlyComponent::OnTeleport, this);
    Listen<FlyComponent, VisVector_cl>(Signals::Align, &FlyComponent::OnAlign, this);
    Listen<FlyComponent>(Signals::PreThink, &FlyComponent::OnPreThink, this);
    Listen<FlyComponent, VisVector_cl>(Signals::FreeLook, &FlyComponent::OnFreeLook, this);
}

FlyComponent::~FlyComponent() = default;

void FlyComponent::Serialize(VArchive& ar) {
    IVObjectComponent::Serialize(ar);
    if (ar.IsLoading()) {
        // Read to move the stream past the version; it has to be a char like kArchiveVersion.
        char iVersion = 0;
        ar >> iVersion;
    } else {
        ar << kArchiveVersion;
    }
}

void FlyComponent::SetupFromBlueprint(const Blueprint& /*properties*/) {}

void FlyComponent::OnAttached() {}

void FlyComponent::OnDetached() {}

const char* FlyComponent::GetComponentName() const { return "FlyComponent"; }

void FlyComponent::OnEnterGame() { SetMoving(kMovingStanding); }

void FlyComponent::OnLeaveGame() { SetMoving(kMovingOutOfGame); }

void FlyComponent::OnPreThink() {
    GameEntity* pOwner = GetOwner();
    if (!pOwner)
        return;
    const VisVector_cl position = pOwner->GetPosition();
    const float fDt = Vision::Timer.GetTimeDifference();
    const VisMatrix3x3_cl rotation = Vision::Math.EulerToMatrix(m_angles);
    // The orientation comes from the accumulated angles, not from what the owner currently has.
    pOwner->SetOrientation(m_angles);
    const float fFactor = m_bSlow ? kSlowFactor : 1.0f;
    // Both vectors are in the owner's local space and simply add up: walking and strafing at 500
    // gives a length of about 707.
    const VisVector_cl velocity = (m_forward + m_side) * fFactor;
    // Rotating the velocity makes the flight follow the view, tilt included. Walking slowly at
    // speed 500 gives (0, -125, 0), so a frame of 0.02 seconds moves the owner 2.5 units.
    pOwner->SetPosition(position + (rotation * velocity) * fDt);
}

void FlyComponent::OnWalk() {
    SetMoving(kMovingForward);
    // Forward is the local negative y axis. The vector is replaced, so Walk after Run drops back
    // to the plain speed.
    m_forward.Set(0.0f, -m_fSpeed, 0.0f);
}

void FlyComponent::OnWalkBack() {
    SetMoving(kMovingBackward);
    m_forward.Set(0.0f, m_fSpeed, 0.0f);
}

void FlyComponent::OnRun() {
    SetMoving(kMovingRunning);
    // With the default speed this is 2000 units per second, or 500 while the slow flag is set.
    m_forward.Set(0.0f, -kRunFactor * m_fSpeed, 0.0f);
}

void FlyComponent::OnCrouch(bool bSlow) { m_bSlow = bSlow; }

void FlyComponent::OnStop() {
    SetMoving(kMovingStanding);
    // Only the forward part is cleared; a strafe under way lasts until OnTurnStop.
    m_forward.SetZero();
}

void FlyComponent::OnTurn(float fAngle) {
    SetMoving(kMovingTurning);
    // Only the sign of the angle counts, not its size; zero goes to the negative side.
    m_side.Set(fAngle > 0.0f ? m_fSpeed : -m_fSpeed, 0.0f, 0.0f);
}

void FlyComponent::OnFreeLook(VisVector_cl look) {
    m_angles.x -= look.x;
    // Limited on every step, so the tilt stays short of vertical: 80 plus a look of 20 ends at 89.
    // The heading above is not limited.
    m_angles.z = std::clamp(m_angles.z + look.y, -kMaxLookAngle, kMaxLookAngle);
}

void FlyComponent::OnTurnStop() {
    SetMoving(kMovingStanding);
    m_side.SetZero();
}

void FlyComponent::OnTeleport(VisVector_cl target) {
    GameEntity* pOwner = GetOwner();
    if (!pOwner)
        return;
    // Taken before the move, because the distance is measured from the old position.
    const VisVector_cl previous = pOwner->GetPosition();
    pOwner->SetPosition(target);
    // Strictly farther: a jump of exactly 100 units keeps the camera as it is, one of 150 resets
    // it.
    if (previous.GetDistance(target) > kResetCameraDistance)
        Fire<void>(Signals::ResetCamera);
}

void FlyComponent::OnAlign(VisVector_cl orientation) {
    if (GameEntity* pOwner = GetOwner())
        pOwner->SetOrientation(orientation);
}

void FlyComponent::ShowActiveMessage() const {
    Vision::Message.Print(1, Vision::Video.GetXRes() / 2, 10, "Debug FlyCam is Active!");
}

// Without an owner the state is dropped, though the calling handler still updates its vector.
void FlyComponent::SetMoving(int iMoving) {
    if (GameEntity* pOwner = GetOwner())
        pOwner->SetIntAttribute(Attributes::Moving, iMoving);
}

} // namespace QL
