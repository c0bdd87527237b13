#pragma once

#include "game/entities/IEntityComponent.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>

#include <string>

class VArchive;

namespace QL {

// Shows a marker model (a selector or label) over its owner: created hidden when the owner enters the game,
// shown by ShowSelector, hidden by HideSelector, removed when the owner leaves the game.
class LabelComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(LabelComponent)

public:
    LabelComponent();
    ~LabelComponent() override;

    // Stores and reads nothing, not even the component base: saved games hold no label record.
    void Serialize(VArchive& ar) override;
    // "model", "modelScale", "visibilityRange" and "offset", each when present.
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;

    void OnEnterGame();
    void OnLeaveGame();
    // Places the label at the owner's position plus the offset, in world axes.
    void OnUpdateSceneFinished();
    void OnShowSelector();
    void OnHideSelector();

    // None outside the game.
    VisBaseEntity_cl* GetLabelEntity() const;
    const std::string& GetModelFile() const { return m_modelFile; }
    const VisVector_cl& GetModelScale() const { return m_modelScale; }
    float GetVisibilityRange() const { return m_fVisibilityRange; }
    const VisVector_cl& GetOffset() const { return m_offset; }

private:
    void RemoveLabel();

    std::string m_modelFile;
    // Counted, so a label freed by someone else is seen as freed rather than dangling.
    VSmartPtr<VisBaseEntity_cl> m_spLabelEntity;
    VisVector_cl m_modelScale{0.0f, 0.0f, 0.0f};
    float m_fVisibilityRange = 0.0f;
    VisVector_cl m_offset{0.0f, 0.0f, 0.0f};
};

} // namespace QL
