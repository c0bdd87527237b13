/*
 * Builds a character in two stages and keeps its parts in step with the owner. Attaching or
 * entering the game without parts asks ModelManager for the base only; a later PreThink, once the
 * component is visible and out of limbo, asks for the full build. Parts enter through AddPart,
 * which marks the animation as pending until PreThink can pass on the owner's skeletal input. The
 * visible flag, the limbo flag and the set of disabled regions decide what is drawn. The
 * visibility overrides first ask ActsAsPlainComponent whether the base class should act on the
 * owner instead.
 */
#include "game/components/CharacterGraphicsComponent.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "game/support/ModelManager.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <algorithm>

namespace QL {

V_IMPLEMENT_DYNCREATE(CharacterGraphicsComponent, GraphicsComponent, &g_qlAuxiliaryModule)

CharacterGraphicsComponent::CharacterGraphicsComponent() {
    // The base constructor has already registered the enter, leave, show, hide and limbo handlers.
    // Those are virtual and reach the overrides here, so only the additional signals are
    // registered.
    Listen<CharacterGraphicsComponent>(Signals::PreThink, &CharacterGraphicsComponent::OnPreThink, this);
    Listen<CharacterGraphicsComponent, std::string>(Signals::ChangeCharacterModel,
                                                    &CharacterGraphicsComponent::OnChangeCharacterModel, this);
    Listen<CharacterGraphicsComponent, std::string>(Signals::DisableRegion,
                                                    &CharacterGraphicsComponent::OnDisableRegion, this);
    Listen<CharacterGraphicsComponent, std::string>(Signals::EnableRegion, &CharacterGraphicsComponent::OnEnableRegion,
                                                    this);

    Provide<std::string>(Signals::ChangeCharacterModel);
    Provide<std::string>(Signals::DisableRegion);
    Provide<std::string>(Signals::EnableRegion);
}

CharacterGraphicsComponent::~CharacterGraphicsComponent() { ClearParts(); }

const char* CharacterGraphicsComponent::GetComponentName() const { return "CharacterGraphicsComponent"; }

void CharacterGraphicsComponent::SetupFromBlueprint(const Blueprint& properties) {
    GraphicsComponent::SetupFromBlueprint(properties);
    // Only stored here; EnsureCharacterModel passes it to the owner on attaching and on entering
    // the game.
    properties.GetString("preset", m_preset);
}

bool CharacterGraphicsComponent::ActsAsPlainComponent() const {
    // Existing parts settle the question, whatever the attribute names by now.
    if (!m_parts.empty())
        return false;
    const GameEntity* owner = GetOwner();
    const std::string name = owner ? owner->GetStringAttribute(Attributes::CharacterModel) : std::string();
    // Without a model manager no name can be a preset, so the component is plain.
    return !ModelManager::HasInstance() || !ModelManager::GetInstance()->HasPreset(name);
}

// Has to run before Rebuild, which takes the name from the owner's attribute and not from
// m_preset.
void CharacterGraphicsComponent::EnsureCharacterModel() {
    if (GameEntity* owner = GetOwner())
        owner->AddStringAttribute(Attributes::CharacterModel, m_preset);
}

// ---- life cycle ----

void CharacterGraphicsComponent::OnAttached() {
    GraphicsComponent::OnAttached();
    EnsureCharacterModel();
    if (m_parts.empty())
        Rebuild(true);
}

void CharacterGraphicsComponent::OnDetached() {
    ClearParts();
    if (GameEntity* owner = GetOwner())
        owner->SetStringAttribute(Attributes::CharacterModel, "");
    // Comes after the parts are gone, because the base class then applies a null model to the
    // owner.
    GraphicsComponent::OnDetached();
}

void CharacterGraphicsComponent::OnEnterGame() {
    EnsureCharacterModel();
    if (m_parts.empty())
        Rebuild(true);
    // AddPart looks at disabled regions only, so parts that were just built still have to be
    // hidden here for a hidden or limbo character.
    if (!IsVisible() || IsInLimbo())
        HideParts();
    // Zero or less means no distance was configured. The call goes through the override, which
    // chooses between parts and owner.
    if (GetFarClipping() > 0.0f)
        SetFarClipDistance(GetFarClipping());
}

// The next OnEnterGame finds no parts and calls Rebuild(true), which for a known preset also
// resets m_built, so PreThink completes the build again.
void CharacterGraphicsComponent::OnLeaveGame() { ClearParts(); }

void CharacterGraphicsComponent::OnPreThink() {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // Rebuild sets m_built only for a known preset. With any other name this is tried again on
    // each think, so a preset that becomes available later is still picked up.
    if (!m_built && !IsInLimbo() && IsVisible())
        Rebuild(false);
    // Parts can be added before the owner has an animation config; the flag keeps the request
    // until there is one.
    if (m_animationPending && owner->GetAnimConfig()) {
        ShareAnimation();
        m_animationPending = false;
    }
}

void CharacterGraphicsComponent::OnChangeCharacterModel(std::string name) {
    if (GameEntity* owner = GetOwner())
        owner->SetStringAttribute(Attributes::CharacterModel, name);
    // The attribute is set first because Rebuild reads it. A hidden or limbo character gets only
    // the base, which leaves m_built false for a known preset, and PreThink does the rest once it
    // is shown.
    Rebuild(!IsVisible() || IsInLimbo());
}

void CharacterGraphicsComponent::OnDisableRegion(std::string region) {
    for (const VSmartPtr<SkinnedEntity>& part : m_parts)
        if (part->GetPartName() == region) {
            part->SetVisibleBitmask(0);
            part->ReComputeVisibility();
            break;
        }
    // Remembered even when no part matches, so that AddPart and ShowParts also keep a part of this
    // region hidden if it arrives later.
    m_disabledRegions.insert(region);
}

void CharacterGraphicsComponent::OnEnableRegion(std::string region) {
    for (const VSmartPtr<SkinnedEntity>& part : m_parts)
        if (part->GetPartName() == region) {
            part->SetVisibleBitmask(kAllBits);
            part->ReComputeVisibility();
            break;
        }
    m_disabledRegions.erase(region);
}

// ---- visibility ----

void CharacterGraphicsComponent::SetFarClipDistance(float distance) {
    if (ActsAsPlainComponent()) {
        GraphicsComponent::SetFarClipDistance(distance);
        return;
    }
    for (const VSmartPtr<SkinnedEntity>& part : m_parts)
        part->SetFarClipDistance(distance);
}

float CharacterGraphicsComponent::GetFarClipDistance() const {
    if (ActsAsPlainComponent())
        return GraphicsComponent::GetFarClipDistance();
    // A named preset whose parts do not exist yet gives 0, not the owner's distance.
    return m_parts.empty() ? 0.0f : m_parts.front()->GetFarClipDistance();
}

void CharacterGraphicsComponent::OnHide() {
    if (ActsAsPlainComponent()) {
        GraphicsComponent::OnHide();
        return;
    }
    // The owner's own bitmask is left alone, since it carries the invisible base model. The
    // cleared flag also keeps PreThink from starting a full build.
    SetVisibleFlag(false);
    HideParts();
}

void CharacterGraphicsComponent::OnShow() {
    if (ActsAsPlainComponent()) {
        GraphicsComponent::OnShow();
        return;
    }
    SetVisibleFlag(true);
    // Show and limbo are independent: after Hide, EnterLimbo and Show the parts stay hidden, and
    // only LeaveLimbo brings them back.
    if (!IsInLimbo())
        ShowParts();
}

void CharacterGraphicsComponent::OnEnterLimbo() {
    if (ActsAsPlainComponent()) {
        GraphicsComponent::OnEnterLimbo();
        return;
    }
    SetLimboFlag(true);
    HideParts();
}

void CharacterGraphicsComponent::OnLeaveLimbo() {
    if (ActsAsPlainComponent()) {
        GraphicsComponent::OnLeaveLimbo();
        return;
    }
    SetLimboFlag(false);
    if (IsVisible())
        ShowParts();
}

void CharacterGraphicsComponent::ShowParts() {
    for (const VSmartPtr<SkinnedEntity>& part : m_parts) {
        // A disabled region keeps the zero mask it got from HideParts, OnDisableRegion or AddPart.
        if (m_disabledRegions.count(part->GetPartName()))
            continue;
        part->SetVisibleBitmask(kAllBits);
        part->ReComputeVisibility();
    }
}

void CharacterGraphicsComponent::HideParts() {
    for (const VSmartPtr<SkinnedEntity>& part : m_parts) {
        part->SetVisibleBitmask(0);
        part->ReComputeVisibility();
    }
}

// ---- parts ----

void CharacterGraphicsComponent::Rebuild(bool baseOnly) {
    GameEntity* owner = GetOwner();
    if (!owner)
        return;
    const std::string name = owner->GetStringAttribute(Attributes::CharacterModel);
    if (ModelManager::HasInstance() && ModelManager::GetInstance()->HasPreset(name)) {
        ModelManager::GetInstance()->BuildCharacter(this, name, baseOnly);
        // A base-only build counts as unfinished, which is what makes PreThink ask for the full
        // one.
        m_built = !baseOnly;
    }
    if (owner->GetAnimConfig())
        ShareAnimation();
}

void CharacterGraphicsComponent::AddPart(SkinnedEntity* entity) {
    GameEntity* owner = GetOwner();
    if (!entity || !owner)
        return;
    // The region may have been disabled before this part existed. The mask is set ahead of
    // ReComputeVisibility below so that it is taken into account.
    if (m_disabledRegions.count(entity->GetPartName()))
        entity->SetVisibleBitmask(0);
    // The part takes over the owner's transform before it is attached, so it starts out aligned
    // with the owner.
    entity->SetPosition(owner->GetPosition());
    entity->SetRotationMatrix(owner->GetRotationMatrix());
    entity->AttachToParent(owner);
    entity->SetRelativeLightGridSamplePos(owner->GetRelativeLightGridSamplePos());
    entity->ReComputeVisibility();
    m_parts.push_back(entity);
    m_animationPending = true;
}

void CharacterGraphicsComponent::ClearParts() {
    // Moved out first: freeing a part may reach this component again.
    std::deque<VSmartPtr<SkinnedEntity>> parts;
    // From here on m_parts is empty, so a RemovePart call made while the parts are released finds
    // nothing and returns false.
    parts.swap(m_parts);
    parts.clear();
}

bool CharacterGraphicsComponent::RemovePart(SkinnedEntity* entity) {
    auto it = std::find_if(m_parts.begin(), m_parts.end(),
                           [entity](const VSmartPtr<SkinnedEntity>& part) { return part.GetPtr() == entity; });
    if (it == m_parts.end())
        return false;
    // Holds a reference across the erase, so a part that dies here does so on return, when m_parts
    // is consistent again.
    VSmartPtr<SkinnedEntity> keep = *it;
    m_parts.erase(it);
    return true;
}

bool CharacterGraphicsComponent::RemovePartByName(const std::string& key) {
    // The key is looked up among the engine's entities, not the region names. An entity of another
    // class casts to null, which matches no part because AddPart rejects null.
    return RemovePart(dynamic_cast<SkinnedEntity*>(Vision::Game.SearchEntity(key.c_str())));
}

void CharacterGraphicsComponent::ShareAnimation() {
    GameEntity* owner = GetOwner();
    VisAnimConfig_cl* config = owner ? owner->GetAnimConfig() : nullptr;
    VisAnimFinalSkeletalResult_cl* result = config ? config->GetFinalResult() : nullptr;
    if (!result)
        return;
    // Every part gets the same generator, the one feeding the owner's final result, so the regions
    // move together with the base skeleton.
    IVisAnimResultGenerator_cl* input = result->GetSkeletalAnimInput();
    for (const VSmartPtr<SkinnedEntity>& part : m_parts)
        part->SetAnimationInput(input);
}

void CharacterGraphicsComponent::Serialize(VArchive& ar) {
    GraphicsComponent::Serialize(ar);
    if (ar.IsSaving()) {
        ar << kArchiveVersion;
        return;
    }
    // A char, matching the type of kArchiveVersion, so that exactly the written version is
    // consumed.
    char version = 0;
    ar >> version;
}

VArchive& operator>>(VArchive& ar, CharacterGraphicsComponent*& component) {
    component = ar.ReadObject<CharacterGraphicsComponent>();
    return ar;
}

} // namespace QL
