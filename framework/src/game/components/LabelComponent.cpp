/*
 * Keeps a separate engine entity for the owner while the game runs and moves it along after each
 * scene update. The blueprint values must be in place before OnEnterGame, which reads model, scale
 * and range once; the offset is read at every move. Showing and hiding change only the visibility
 * mask, so a hidden label keeps following.
 */
#include "game/components/LabelComponent.h"

#include "game/core/Modules.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"

#include <platform/core/scene/VisGame_cl.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(LabelComponent, IEntityComponent, &g_tlSerializeModule)

namespace {
constexpr unsigned int kAllVisible = 0xFFFFFFFFu;
} // namespace

LabelComponent::LabelComponent() {
    Provide<void>(Signals::ShowSelector);
    Provide<void>(Signals::HideSelector);
    Listen<LabelComponent>(Signals::EnterGame, &LabelComponent::OnEnterGame, this);
    Listen<LabelComponent>(Signals::LeaveGame, &LabelComponent::OnLeaveGame, this);
    Listen<LabelComponent>(Signals::UpdateSceneFinished, &LabelComponent::OnUpdateSceneFinished, this);
    Listen<LabelComponent>(Signals::ShowSelector, &LabelComponent::OnShowSelector, this);
    Listen<LabelComponent>(Signals::HideSelector, &LabelComponent::OnHideSelector, this);
}

LabelComponent::~LabelComponent() { RemoveLabel(); }

void LabelComponent::Serialize(VArchive&) {}

void LabelComponent::SetupFromBlueprint(const Blueprint& properties) {
    properties.GetString("model", m_modelFile);
    properties.GetVector3("modelScale", m_modelScale);
    properties.GetFloat("visibilityRange", m_fVisibilityRange);
    properties.GetVector3("offset", m_offset);
}

void LabelComponent::OnAttached() {}

void LabelComponent::OnDetached() {}

const char* LabelComponent::GetComponentName() const { return "LabelComponent"; }

void LabelComponent::OnEnterGame() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // Entering again replaces the label rather than leaving the first one behind in the scene.
    RemoveLabel();
    // Created without the offset; the first OnUpdateSceneFinished adds it.
    m_spLabelEntity = Vision::Game.CreateEntity("VisBaseEntity_cl", owner->GetPosition(), m_modelFile.c_str());
    VisBaseEntity_cl* label = GetLabelEntity();
    if (!label)
        return;
    // The zero vector is the default and stands for no scale given, so the entity keeps the size
    // it was created with.
    if (m_modelScale.GetLength() != 0.0f)
        label->SetScaling(m_modelScale);
    label->SetVisibleBitmask(0);
    label->SetFarClipDistance(m_fVisibilityRange);
}

void LabelComponent::OnLeaveGame() { RemoveLabel(); }

// The label is not attached to the owner, so it must be moved by hand: owner at (10, 0, 0) and
// offset (0, 0, 50) give (10, 0, 50).
void LabelComponent::OnUpdateSceneFinished() {
    GameEntity* owner = GetOwner();
    VisBaseEntity_cl* label = GetLabelEntity();
    if (owner && label)
        label->SetPosition(owner->GetPosition() + m_offset);
}

void LabelComponent::OnShowSelector() {
    if (VisBaseEntity_cl* label = GetLabelEntity())
        label->SetVisibleBitmask(kAllVisible);
}

void LabelComponent::OnHideSelector() {
    if (VisBaseEntity_cl* label = GetLabelEntity())
        label->SetVisibleBitmask(0);
}

VisBaseEntity_cl* LabelComponent::GetLabelEntity() const {
    VisBaseEntity_cl* label = m_spLabelEntity;
    // The counted pointer can outlast the entity's life in the scene, so a label that is no longer
    // alive is treated as none.
    return label && label->IsAlive() ? label : nullptr;
}

void LabelComponent::RemoveLabel() {
    if (VisBaseEntity_cl* label = GetLabelEntity())
        Vision::Game.RemoveEntity(label);
    // Letting go of the reference makes a repeated call, such as leaving the game and then
    // destruction, do nothing.
    m_spLabelEntity = nullptr;
}

} // namespace QL
