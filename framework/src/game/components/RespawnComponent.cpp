/*
 * Watches each frame how far the owner is from home and counts down while it is too far away. When
 * the countdown runs out, OnPreThink fires Respawn, which this component also listens to, so a
 * Respawn signal from elsewhere takes the same path through OnRespawn. The limits used at run time
 * are the owner's attributes; the members only supply their starting values. Enabling and limbo
 * signals just set flags that the next OnPreThink reads.
 */
#include "game/components/RespawnComponent.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/math/VisMathArchive.h>
#include <platform/core/math/VisMath_cl.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(RespawnComponent, IEntityComponent, &g_tlSerializeModule)

RespawnComponent::RespawnComponent() {
    Provide<VisVector_cl>(Signals::Teleport);
    Provide<VisVector_cl>(Signals::Align);
    Provide<void>(Signals::Respawn);
    Listen<RespawnComponent>(Signals::EnterGame, &RespawnComponent::OnEnterGame, this);
    Listen<RespawnComponent>(Signals::PreThink, &RespawnComponent::OnPreThink, this);
    Listen<RespawnComponent>(Signals::EnableRespawn, &RespawnComponent::OnEnableRespawn, this);
    Listen<RespawnComponent>(Signals::DisableRespawn, &RespawnComponent::OnDisableRespawn, this);
    Listen<RespawnComponent>(Signals::EnterLimbo, &RespawnComponent::OnEnterLimbo, this);
    Listen<RespawnComponent>(Signals::LeaveLimbo, &RespawnComponent::OnLeaveLimbo, this);
    Listen<RespawnComponent>(Signals::Respawn, &RespawnComponent::OnRespawn, this);
}

RespawnComponent::~RespawnComponent() = default;

void RespawnComponent::Serialize(VArchive& ar) {
    IEntityComponent::Serialize(ar);
    // Done before saving, so the record holds the owner's current placement as home. On loading,
    // values from the archive replace it.
    if (Vision::Editor.IsInEditor())
        TakeHomeFromOwner();
    if (ar.IsSaving()) {
        ar << kArchiveVersion << m_homePosition << m_homeRotation << m_fCountdown << m_bEnabled << m_bInLimbo
           << VArchive::kEndMarker;
        return;
    }
    char version = 0;
    VisVector_cl homePosition = m_homePosition;
    VisMatrix3x3_cl homeRotation = m_homeRotation;
    float countdown = m_fCountdown;
    bool enabled = m_bEnabled;
    bool inLimbo = m_bInLimbo;
    ar >> version;
    // Fields are read by the version that wrote them. A version 4 record has the extra float and
    // both flags, while a version 1 record goes straight from the version to the marker.
    if (version > 1) {
        ar >> homePosition >> homeRotation;
        if (version < 5) {
            float dropped = 0.0f;
            ar >> dropped;
        }
        ar >> countdown;
    }
    if (version > 2)
        ar >> enabled;
    if (version > 3)
        ar >> inLimbo;
    // Reading the marker makes a record that ends too early show up in IsError, before any member
    // is changed.
    int32_t marker = 0;
    ar >> marker;
    // A cut-off record leaves the component as it was.
    if (ar.IsError())
        return;
    m_homePosition = homePosition;
    m_homeRotation = homeRotation;
    m_fCountdown = countdown;
    m_bEnabled = enabled;
    m_bInLimbo = inLimbo;
}

void RespawnComponent::SetupFromBlueprint(const Blueprint& properties) {
    // Has to run before AddAttributes first creates the attributes, because existing attributes
    // keep their values. A missing key leaves the default of 10.
    properties.GetFloat("respawn_time", m_fRespawnTime);
    properties.GetFloat("respawn_dist", m_fRespawnDistance);
}

void RespawnComponent::OnAttached() {
    AddAttributes();
    TakeHomeFromOwner();
}

void RespawnComponent::OnDetached() {}

const char* RespawnComponent::GetComponentName() const { return "RespawnComponent"; }

void RespawnComponent::OnEnterGame() { AddAttributes(); }

void RespawnComponent::OnPreThink() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    const float respawnTime = owner->GetFloatAttribute(Attributes::RespawnTime);
    const float respawnDistance = owner->GetFloatAttribute(Attributes::RespawnDist);
    // Holding the countdown at its full value here means time spent disabled or in limbo does not
    // count. The negated test also catches a NaN time.
    if (m_bInLimbo || !m_bEnabled || !(respawnTime > 0.0f)) {
        m_fCountdown = respawnTime;
        return;
    }
    VisVector_cl position = owner->GetPosition();
    // Taking over home's height leaves only the horizontal distance. With home at (0, 0, 0), an
    // owner at (6, 8, 50) is exactly 10 away, which is not beyond a limit of 10.
    position.z = m_homePosition.z;
    const float distance = (position - m_homePosition).GetLength();
    if (distance > respawnDistance) {
        m_fCountdown -= Vision::Timer.GetTimeDifference();
        owner->SetBoolAttribute(Attributes::HasMoved, true);
        if (m_fCountdown <= 0.0f)
            Fire<void>(Signals::Respawn);
    } else {
        // Coming back within range restores the full time, so separate trips away do not add up.
        m_fCountdown = respawnTime;
        owner->SetBoolAttribute(Attributes::HasMoved, false);
    }
}

void RespawnComponent::OnRespawn() {
    // Home is kept as a matrix, but Align carries Euler angles in a vector.
    const VisVector_cl angles = Vision::Math.MatrixToEuler(m_homeRotation);
    Fire<VisVector_cl>(Signals::Teleport, m_homePosition);
    Fire<VisVector_cl>(Signals::Align, VisVector_cl(angles.x, angles.y, angles.z, 1.0f));
    if (GameEntity* owner = GetOwner()) {
        m_fCountdown = owner->GetFloatAttribute(Attributes::RespawnTime);
        owner->SetBoolAttribute(Attributes::HasMoved, false);
    }
}

void RespawnComponent::AddAttributes() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    owner->AddFloatAttribute(Attributes::RespawnTime, m_fRespawnTime);
    owner->AddFloatAttribute(Attributes::RespawnDist, m_fRespawnDistance);
    owner->AddBoolAttribute(Attributes::HasMoved, false);
}

void RespawnComponent::TakeHomeFromOwner() {
    if (GameEntity* owner = GetOwner()) {
        m_homePosition = owner->GetPosition();
        m_homeRotation = owner->GetRotationMatrix();
    }
}

} // namespace QL
