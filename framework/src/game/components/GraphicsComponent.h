#pragma once

#include "game/entities/IEntityComponent.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/VisModel_cl.h>

#include <string>

class VArchive;

namespace QL {

// Gives its owner a model and keeps the owner shown or hidden with the entity signals Show, Hide, EnterLimbo and
// LeaveLimbo; it also sets far clipping and shadow casting. The handlers of those signals are the virtual
// operations below, so a derived component answers them.
class GraphicsComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(GraphicsComponent)

public:
    static constexpr char kArchiveVersion = 1;
    static constexpr unsigned int kAllBits = 0xFFFFFFFFu;
    static constexpr float kShadowVolumeDistance = 500.0f;

    GraphicsComponent();
    ~GraphicsComponent() override;

    // The component base, a version byte, the model file and, from version 1, visible and limbo.
    void Serialize(VArchive& ar) override;
    // "visible", "model", "far_clipping" and "shadow", each when present.
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;

    // Added operations, in this order.
    virtual void SetFarClipDistance(float distance);
    virtual float GetFarClipDistance() const;
    virtual void OnEnterGame();
    virtual void OnLeaveGame();
    virtual void OnHide();
    virtual void OnShow();
    virtual void OnEnterLimbo();
    virtual void OnLeaveLimbo();
    virtual const char* GetComponentName() const;

    // Stored when it differs; with an owner the model is applied at once.
    void SetModelFile(const std::string& file);
    const std::string& GetModelFile() const { return m_modelFile; }
    // Null for an empty model file.
    VisModel_cl* LoadModel() const;
    // Holds the model; the owner receives it, and ModelChanged fires, only when its current model is another one.
    void ApplyModel(VisModel_cl* model);
    VisModel_cl* GetModel() const { return m_spModel; }

    void ShowOwner();
    void HideOwner();
    bool IsOwnerVisible() const;
    bool GetCastShadows() const { return m_shadow; }
    bool IsVisible() const { return m_visible; }
    bool IsInLimbo() const { return m_limbo; }
    float GetFarClipping() const { return m_farClipping; }

protected:
    void SetVisibleFlag(bool visible) { m_visible = visible; }
    void SetLimboFlag(bool limbo) { m_limbo = limbo; }
    void ApplyShadowToOwner();

private:
    std::string m_modelFile;
    float m_farClipping = 0.0f;
    bool m_visible = true;
    bool m_limbo = false;
    VSmartPtr<VisModel_cl> m_spModel;
    bool m_shadow = false;
};

// An object reference of class GraphicsComponent or derived; another class reads as none.
VArchive& operator>>(VArchive& ar, GraphicsComponent*& component);

} // namespace QL
