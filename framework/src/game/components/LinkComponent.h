#pragma once

#include "game/entities/IEntityComponent.h"

#include <string>

class VArchive;

namespace QL {

// Links its owner to a bone of another entity and keeps it there, bone on bone: LinkTo (key) makes the owner a
// child of that entity, and every Think and Moved puts the owner's child bone on the parent's bone with the
// parent bone's orientation.
class LinkComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(LinkComponent)

public:
    static constexpr char kArchiveVersion = 1;

    LinkComponent();
    ~LinkComponent() override;

    // The component base, char version 1, end marker; the bone names come from the blueprint.
    void Serialize(VArchive& ar) override;
    // "parent_bone" and "child_bone"; each missing one is reported and left empty.
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;

    void OnLinkTo(std::string key);
    void OnUnlink();
    void OnMoved();
    void OnThink();
    // The link alone places the owner while it is in the game.
    void OnEnterGame();
    void OnLeaveGame();

    // Places the owner so that its child bone lies on the parent's bone. Bones the skeletons lack fall back to
    // the parent's own placement and to the owner's origin.
    void UpdateLink();

    const std::string& GetParentBoneName() const { return m_strParentBoneName; }
    const std::string& GetChildBoneName() const { return m_strChildBoneName; }

private:
    std::string m_strParentBoneName;
    std::string m_strChildBoneName;
};

} // namespace QL
