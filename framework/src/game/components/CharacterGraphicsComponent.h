#pragma once

#include "game/components/GraphicsComponent.h"
#include "game/entities/SkinnedEntity.h"

#include <deque>
#include <set>
#include <string>

namespace QL {

// A construction-kit character: when the owner's CharacterModel attribute names a preset of the model manager,
// the owner's own model becomes the preset's invisible base model (skeleton and animation) and one SkinnedEntity
// per body region is attached to the owner as a part, playing the owner's skeletal animation. DisableRegion and
// EnableRegion switch single regions; ChangeCharacterModel swaps the whole character. While it has no parts and
// names no preset, it shows and hides its owner as a plain GraphicsComponent does.
class CharacterGraphicsComponent : public GraphicsComponent {
    V_DECLARE_DYNCREATE(CharacterGraphicsComponent)

public:
    static constexpr char kArchiveVersion = 0;

    CharacterGraphicsComponent();
    ~CharacterGraphicsComponent() override;

    // The graphics component's data, then a version byte. Parts, preset, disabled regions and the built flag
    // are not stored: a loaded character is built again.
    void Serialize(VArchive& ar) override;
    // The graphics component's keys, then "preset".
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;

    void SetFarClipDistance(float distance) override;
    // The first part's; the owner's while the component acts as a plain graphics component.
    float GetFarClipDistance() const override;
    void OnEnterGame() override;
    void OnLeaveGame() override;
    void OnHide() override;
    void OnShow() override;
    void OnEnterLimbo() override;
    void OnLeaveLimbo() override;
    const char* GetComponentName() const override;

    void Rebuild(bool baseOnly);
    void AddPart(SkinnedEntity* entity);
    void ClearParts();
    bool RemovePart(SkinnedEntity* entity);
    bool RemovePartByName(const std::string& key);
    void ShareAnimation();
    void ShowParts();
    void HideParts();

    const std::deque<VSmartPtr<SkinnedEntity>>& GetParts() const { return m_parts; }
    bool IsAnimationPending() const { return m_animationPending; }
    const std::string& GetPreset() const { return m_preset; }
    const std::set<std::string>& GetDisabledRegions() const { return m_disabledRegions; }
    bool IsBuilt() const { return m_built; }

private:
    // No parts and no preset named: the owner is shown and hidden itself.
    bool ActsAsPlainComponent() const;
    void EnsureCharacterModel();

    void OnPreThink();
    void OnChangeCharacterModel(std::string name);
    void OnDisableRegion(std::string region);
    void OnEnableRegion(std::string region);

    std::deque<VSmartPtr<SkinnedEntity>> m_parts;
    bool m_animationPending = false;
    std::string m_preset;
    std::set<std::string> m_disabledRegions;
    bool m_built = false;
};

// An object reference of class CharacterGraphicsComponent or derived; another class reads as none.
VArchive& operator>>(VArchive& ar, CharacterGraphicsComponent*& component);

} // namespace QL
