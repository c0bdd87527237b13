/*
 * Runs the main camera from a state machine of strategies and feeds it from signals. The
 * constructor declares the ports, and Connect hands them to the global registry on attach or
 * EnterGame. OnChangeCameraFocus then flips m_active, the flag that gates the per-frame update,
 * free look, zoom, reset and pushing the field of view to the renderer. State set while inactive,
 * such as the field of view, is kept and used once focus arrives. ChangeStrategy is the common
 * path for entering a strategy, whether by focus, by connecting or by signal.
 */
#include "game/components/CameraComponent.h"

#include "game/components/camera/CameraStrategy.h"
#include "game/core/Modules.h"
#include "game/core/RenderContextUtils.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "game/support/ProblemReporter.h"

#include <platform/base/VArchive.h>
#include <platform/core/render/DeferredRenderingSystem_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(CameraComponent, IEntityComponent, &g_qlAuxiliaryModule)

namespace {

constexpr const char* kFocusTag = "CameraFocus";
// Longer strategy names are not ones the game registers.
constexpr size_t kMaxStrategyNameLength = 255;

// A null context is skipped, so callers pass the result of a context getter straight in.
void ApplyFOV(VisRenderContext_cl* context, float fov) {
    if (context)
        context->SetFOV(fov, 0.0f);
}

void ApplyFOVToDeferredSystem(float fov) {
    if (DeferredRenderingSystem_cl* deferred = VisRenderer_cl::GetDeferredRenderingSystem())
        deferred->SetFOV(fov, 0.0f);
}

} // namespace

// Nothing is registered globally yet: these calls fill the port table that Connect later passes to
// the registry. ChangeCameraState and ChangeCameraOffset are both provided and listened to.
CameraComponent::CameraComponent() : m_camera(VisCamera_cl::GetMainCamera()) {
    Provide<std::string>(Signals::ChangeCameraState);
    Provide<VisVector_cl>(Signals::ChangeCameraOffset);

    Listen<CameraComponent>(Signals::EnterGame, &CameraComponent::OnEnterGame, this);
    Listen<CameraComponent>(Signals::LeaveGame, &CameraComponent::OnLeaveGame, this);
    Listen<CameraComponent>(Signals::PhysicsUpdateBegin, &CameraComponent::OnPhysicsUpdateBegin, this);
    Listen<CameraComponent>(Signals::UpdateSceneFinished, &CameraComponent::OnUpdateSceneFinished, this);
    Listen<CameraComponent, VisVector_cl>(Signals::FreeLook, &CameraComponent::OnFreeLook, this);
    Listen<CameraComponent, float>(Signals::Zoom, &CameraComponent::OnZoom, this);
    Listen<CameraComponent>(Signals::ResetCamera, &CameraComponent::OnResetCamera, this);
    Listen<CameraComponent, std::string>(Signals::ChangeCameraState, &CameraComponent::OnChangeCameraState, this);
    Listen<CameraComponent, VisVector_cl>(Signals::ChangeCameraOffset, &CameraComponent::OnChangeCameraOffset, this);
    Listen<CameraComponent, VisTypedEngineObject_cl*>(Signals::ChangeCameraFocus, &CameraComponent::OnChangeCameraFocus,
                                                      this);
    Listen<CameraComponent, float>(Signals::ChangeCameraFOV, &CameraComponent::OnChangeCameraFOV, this);
}

// The pointer is null if Connect never ran. Disconnect doesn't clear it, so after a detach the
// same table is unregistered a second time here.
CameraComponent::~CameraComponent() {
    if (m_globalSignals)
        m_globalSignals->UnregisterPorts(GetPortTable());
}

// ---- archive ----

void CameraComponent::Serialize(VArchive& ar) {
    IVObjectComponent::Serialize(ar);
    if (ar.IsSaving()) {
        const VisVector_cl& position = m_camera->GetPosition();
        const float* rotation = m_camera->GetRotationMatrix().GetFloatArray();
        // The constant is an unsigned char, matching the one-byte read on load; widening it would
        // shift the fields after it. A new field needs a higher version and its own version check
        // in the load branch.
        ar << kArchiveVersion;
        ar << GetCurrentStrategyName();
        ar << static_cast<VTypedObject*>(m_owner);
        ar << position.x << position.y << position.z;
        for (int i = 0; i < 9; ++i)
            ar << rotation[i];
        ar << m_active << m_fov;
        ar << VArchive::kEndMarker;
        return;
    }

    unsigned char version = 0;
    ar >> version;
    std::string strategyName;
    // The name has to be read to reach the owner behind it, although the local is then dropped.
    // Connect enters the default strategy instead.
    ar.ReadStringBinary(strategyName, kMaxStrategyNameLength);
    GameEntity* owner = nullptr;
    ar >> owner;
    // Here and below, values are read into locals and committed if the archive reports no error,
    // so a failed read leaves the member or the camera as it was.
    if (!ar.IsError())
        m_owner = owner;
    // Fields grew by version. A version 2 archive, for example, yields position and nine rotation
    // floats, then skips both later checks, so m_active and m_fov keep their present values.
    if (version >= 2) {
        VisVector_cl position;
        VisMatrix3x3_cl rotation;
        ar >> position.x >> position.y >> position.z;
        for (int i = 0; i < 9; ++i)
            ar >> rotation.GetFloatArray()[i];
        if (!ar.IsError())
            m_camera->Set(rotation, position);
    } else {
        // Version 1 has an entity reference in place of a transform; the camera is attached to it
        // with zero offset.
        VisBaseEntity_cl* target = ar.ReadObject<VisBaseEntity_cl>();
        if (!ar.IsError())
            m_camera->AttachToEntity(target, VisVector_cl(0.0f, 0.0f, 0.0f), nullptr);
    }
    if (version >= 3) {
        bool active = m_active;
        ar >> active;
        if (!ar.IsError())
            m_active = active;
    }
    if (version >= 4) {
        float fov = m_fov;
        ar >> fov;
        if (!ar.IsError())
            m_fov = fov;
    }
    int32_t marker = 0;
    ar >> marker;
}

// ---- set-up and attachment ----

void CameraComponent::SetupFromBlueprint(const Blueprint& properties) {
    // Strategies must be added before this runs to be configured. One without a child blueprint
    // keeps its settings.
    for (const auto& entry : m_strategies.GetStates()) {
        auto* strategy = dynamic_cast<CameraStrategy*>(entry.second.GetPtr());
        const Blueprint* child = properties.GetChild(entry.first);
        if (strategy && child)
            strategy->Configure(*child);
    }
    std::string strStrategy;
    // Without "default" the earlier m_defaultStrategy stays and the problem is reported. The name
    // isn't checked against the registered strategies here; ChangeStrategy does that.
    if (properties.GetString("default", strStrategy)) {
        m_defaultStrategy = strStrategy;
        return;
    }
    // The place of the check in the game's own sources, which the report names.
    ReportProblem(REPORT_BAD_CONFIGURATION, "_properties->GetString(\"default\", strStrategy)",
                  "src\\game\\components\\CameraComponent", __LINE__, "QL::CameraComponent::SetupFromBlueprint",
                  FormatString("* %s\nComponent: %s\nBlueprint: %s", "No default camera strategy specified.",
                               GetTypeName(this).c_str(), GetName().c_str()));
}

void CameraComponent::OnAttached() { Connect(); }

void CameraComponent::OnDetached() { Disconnect(); }

void CameraComponent::OnEnterGame() { Connect(); }

void CameraComponent::OnLeaveGame() { Disconnect(); }

// The owner is refreshed on each run, while the registry is fetched once and kept, so
// unregistering goes to the one that took the ports.
void CameraComponent::Connect() {
    m_owner = GetOwner();
    if (!m_globalSignals)
        m_globalSignals = SignalRegistry::GetInstance();
    m_globalSignals->RegisterPorts(GetPortTable());
    // Already active here means, for example, that the flag came from an archive. Loading just
    // stores the values, so the field of view and strategy are put into effect now.
    if (!m_active)
        return;
    ApplyFOV(VisRenderContext_cl::GetCurrentContext(), m_fov);
    ChangeStrategy(m_defaultStrategy);
    ApplyFOVToDeferredSystem(m_fov);
    ApplyFOV(GetBloomRenderContext(), m_fov);
}

// m_active and the current strategy are left alone, so a later Connect on an active component
// enters the default strategy again.
void CameraComponent::Disconnect() {
    if (m_globalSignals)
        m_globalSignals->UnregisterPorts(GetPortTable());
}

// ---- strategies ----

void CameraComponent::AddStrategy(const std::string& name, CameraStrategy* strategy) {
    m_strategies.AddState(name, strategy);
}

// Null when there is no current state or it isn't a CameraStrategy, so callers test the result.
CameraStrategy* CameraComponent::GetCurrentStrategy() const {
    return dynamic_cast<CameraStrategy*>(m_strategies.GetCurrentState());
}

void CameraComponent::ChangeStrategy(const std::string& name) {
    // Looked up first: the state machine would drop the current state for an unknown name.
    if (m_strategies.GetStates().count(name) != 0)
        m_strategies.SetState(name, true, State::ParameterMap());
    // Also reached for an unknown name: with "A" current and an unregistered "B" requested, "A"
    // stays and is reset.
    if (CameraStrategy* strategy = GetCurrentStrategy())
        strategy->Reset();
    m_camera->ReComputeVisibility();
}

// Setting 45 while inactive just changes m_fov; gaining focus later passes 45 to the current and
// bloom contexts.
void CameraComponent::SetFOV(float value) {
    m_fov = value;
    if (!m_active)
        return;
    ApplyFOV(VisRenderContext_cl::GetMainRenderContext(), value);
    ApplyFOVToDeferredSystem(value);
    ApplyFOV(GetBloomRenderContext(), value);
}

// ---- per frame ----

bool CameraComponent::OwnerHasPhysicsObject() const {
    const GameEntity* owner = GetOwner();
    return owner && owner->GetPhysicsObject();
}

void CameraComponent::UpdateStrategy() {
    if (!m_active)
        return;
    if (CameraStrategy* strategy = GetCurrentStrategy())
        strategy->Update();
}

// This handler and OnUpdateSceneFinished test opposite conditions, so one of them updates the
// strategy per frame as long as the physics object doesn't come or go in between. Without an
// owner, the scene handler does it.
void CameraComponent::OnPhysicsUpdateBegin() {
    if (OwnerHasPhysicsObject())
        UpdateStrategy();
}

void CameraComponent::OnUpdateSceneFinished() {
    if (!OwnerHasPhysicsObject())
        UpdateStrategy();
}

// ---- camera signals ----

void CameraComponent::OnFreeLook(VisVector_cl value) {
    CameraStrategy* strategy = GetCurrentStrategy();
    // Just x and y are forwarded; z is ignored.
    if (m_active && strategy)
        strategy->FreeLook(value.x, value.y);
}

void CameraComponent::OnZoom(float value) {
    CameraStrategy* strategy = GetCurrentStrategy();
    if (m_active && strategy)
        strategy->Zoom(value);
}

void CameraComponent::OnResetCamera() {
    CameraStrategy* strategy = GetCurrentStrategy();
    if (!m_active || !strategy)
        return;
    strategy->Reset();
    m_camera->ReComputeVisibility();
}

// Not gated by m_active: a strategy chosen without focus is entered at once, but gaining focus
// replaces it with the default.
void CameraComponent::OnChangeCameraState(std::string name) { ChangeStrategy(name); }

// Kept regardless of m_active and handed out through GetOffset.
void CameraComponent::OnChangeCameraOffset(VisVector_cl value) { m_offset = value; }

void CameraComponent::OnChangeCameraFocus(VisTypedEngineObject_cl* entity) {
    GameEntity* owner = GetOwner();
    // A null entity, or a component without an owner, counts as not named, so an active component
    // gives up focus. Naming the already active owner again matches neither branch and doesn't
    // restart its strategy.
    const bool named = owner && entity == static_cast<VisTypedEngineObject_cl*>(owner);
    if (!m_active && named) {
        m_active = true;
        ApplyFOV(VisRenderContext_cl::GetCurrentContext(), m_fov);
        ApplyFOV(GetBloomRenderContext(), m_fov);
        ChangeStrategy(m_defaultStrategy);
        owner->AddTag(kFocusTag);
    } else if (m_active && !named) {
        // The strategy isn't left in the state machine; clearing the flag is what stops its
        // updates and input.
        m_active = false;
        if (owner)
            owner->RemoveTag(kFocusTag);
    }
}

void CameraComponent::OnChangeCameraFOV(float value) { SetFOV(value); }

} // namespace QL
