/*
 * Gives the owner its model and keeps its visible bitmask in line with two independent flags, so
 * that it is shown only while visible and out of limbo. Blueprint and archive fill the fields;
 * OnAttached and OnEnterGame then carry model, hiding and shadow over to the owner. Model changes
 * go through ApplyModel, the one place that fires ModelChanged. Show and limbo signals update
 * their flag first and then the owner.
 */
#include "game/components/GraphicsComponent.h"

#include "game/core/Modules.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"

#include <platform/base/VArchive.h>
#include <platform/core/scene/VisGame_cl.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(GraphicsComponent, IEntityComponent, &g_qlAuxiliaryModule)

namespace {
constexpr size_t kMaxModelFileLength = 4096;
} // namespace

GraphicsComponent::GraphicsComponent() {
    Listen<GraphicsComponent>(Signals::EnterGame, &GraphicsComponent::OnEnterGame, this);
    Listen<GraphicsComponent>(Signals::LeaveGame, &GraphicsComponent::OnLeaveGame, this);
    Listen<GraphicsComponent>(Signals::Show, &GraphicsComponent::OnShow, this);
    Listen<GraphicsComponent>(Signals::Hide, &GraphicsComponent::OnHide, this);
    Listen<GraphicsComponent>(Signals::EnterLimbo, &GraphicsComponent::OnEnterLimbo, this);
    Listen<GraphicsComponent>(Signals::LeaveLimbo, &GraphicsComponent::OnLeaveLimbo, this);

    Provide<void>(Signals::Show);
    Provide<void>(Signals::Hide);
    Provide<void>(Signals::ModelChanged);
}

GraphicsComponent::~GraphicsComponent() = default;

const char* GraphicsComponent::GetComponentName() const { return "GraphicsComponent"; }

void GraphicsComponent::SetupFromBlueprint(const Blueprint& properties) {
    properties.GetBool("visible", m_visible);
    std::string model = m_modelFile;
    // Goes through SetModelFile so that a component that already has an owner switches the model
    // at once.
    if (properties.GetString("model", model))
        SetModelFile(model);
    properties.GetFloat("far_clipping", m_farClipping);
    properties.GetBool("shadow", m_shadow);
}

void GraphicsComponent::SetModelFile(const std::string& file) {
    if (file == m_modelFile)
        return;
    m_modelFile = file;
    if (GetOwner())
        ApplyModel(LoadModel());
}

VisModel_cl* GraphicsComponent::LoadModel() const {
    return m_modelFile.empty() ? nullptr : Vision::Game.LoadModel(m_modelFile.c_str(), false, true);
}

void GraphicsComponent::ApplyModel(VisModel_cl* model) {
    // Set takes the new reference before it releases the old one.
    m_spModel.Set(model);
    GameEntity* owner = GetOwner();
    // OnEnterGame loads the same file again after OnAttached; this check keeps the owner from
    // getting the same mesh twice and ModelChanged from firing again.
    if (!owner || owner->GetMesh() == model)
        return;
    // Set before the signal, so listeners already find the new mesh on the owner.
    owner->SetModel(model);
    Fire<void>(Signals::ModelChanged);
}

void GraphicsComponent::ApplyShadowToOwner() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    owner->SetCastShadows(m_shadow);
    // The distance matters only for casting; switching shadows off leaves the last value on the
    // owner.
    if (m_shadow)
        owner->SetMaxShadowVolumeDistance(kShadowVolumeDistance);
}

void GraphicsComponent::OnAttached() {
    // An empty file name leaves the owner's present model in place, whereas applying null would
    // take it away.
    if (!m_modelFile.empty())
        ApplyModel(LoadModel());
    // The flags may come from a blueprint or an archive, neither of which touches the owner.
    if (!m_visible || m_limbo)
        HideOwner();
    ApplyShadowToOwner();
}

// The file name is kept, so attaching again loads the model anew.
void GraphicsComponent::OnDetached() { ApplyModel(nullptr); }

void GraphicsComponent::OnEnterGame() {
    if (!m_modelFile.empty())
        ApplyModel(LoadModel());
    if (!m_visible || m_limbo)
        HideOwner();
    if (m_farClipping > 0.0f)
        SetFarClipDistance(m_farClipping);
    ApplyShadowToOwner();
}

void GraphicsComponent::OnLeaveGame() {}

void GraphicsComponent::SetFarClipDistance(float distance) {
    if (GameEntity* owner = GetOwner())
        owner->SetFarClipDistance(distance);
}

float GraphicsComponent::GetFarClipDistance() const {
    const GameEntity* owner = GetOwner();
    return owner ? owner->GetFarClipDistance() : 0.0f;
}

void GraphicsComponent::OnHide() {
    m_visible = false;
    HideOwner();
}

void GraphicsComponent::OnShow() {
    m_visible = true;
    // In limbo only the flag changes; OnLeaveLimbo reads it later and shows the owner then.
    if (!m_limbo)
        ShowOwner();
}

void GraphicsComponent::OnEnterLimbo() {
    // m_visible is left untouched, so that leaving limbo restores what Show or Hide last asked
    // for.
    m_limbo = true;
    HideOwner();
}

void GraphicsComponent::OnLeaveLimbo() {
    m_limbo = false;
    if (m_visible)
        ShowOwner();
}

void GraphicsComponent::ShowOwner() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    owner->SetVisibleBitmask(kAllBits);
    owner->ReComputeVisibility();
    ApplyShadowToOwner();
}

void GraphicsComponent::HideOwner() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    owner->SetVisibleBitmask(0);
    owner->ReComputeVisibility();
}

bool GraphicsComponent::IsOwnerVisible() const {
    const GameEntity* owner = GetOwner();
    // A mask with only some of its bits set counts as not visible.
    return owner && owner->GetVisibleBitmask() == kAllBits;
}

void GraphicsComponent::Serialize(VArchive& ar) {
    IEntityComponent::Serialize(ar);
    if (ar.IsSaving()) {
        // The reading branch below must take the values in this same order.
        ar << kArchiveVersion << m_modelFile << m_visible << m_limbo;
        return;
    }
    char version = 0;
    std::string modelFile;
    // Start from the current values, which therefore survive an archive of version 0, where
    // neither flag is stored.
    bool visible = m_visible, limbo = m_limbo;
    ar >> version;
    ar.ReadStringBinary(modelFile, kMaxModelFileLength);
    if (version > 0)
        ar >> visible >> limbo;
    // The members are assigned only after every read has succeeded, so a broken archive leaves the
    // model file and both flags as they were.
    if (ar.IsError())
        return;
    m_modelFile = modelFile;
    m_visible = visible;
    m_limbo = limbo;
}

VArchive& operator>>(VArchive& ar, GraphicsComponent*& component) {
    component = ar.ReadObject<GraphicsComponent>();
    return ar;
}

} // namespace QL
