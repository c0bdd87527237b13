#pragma once

#include "game/entities/IEntityComponent.h"
#include "game/states/StateMachine.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>

#include <memory>
#include <string>

class VArchive;

namespace QL {

class CameraStrategy;
class GameEntity;
class SignalRegistry;

// Lets an entity own the main camera. Exactly one entity has the camera focus: the one the last global
// ChangeCameraFocus named. While the owner has it, the component's current strategy places the camera once
// per frame, its field of view goes to the renderer and the entity's camera signals reach the strategy.
// Derived components register the strategies and the default one.
class CameraComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(CameraComponent)

public:
    static constexpr unsigned char kArchiveVersion = 4;

    CameraComponent();
    ~CameraComponent() override;

    // The component base, version byte 4, the strategy name (not applied on load), the owner, the camera's
    // position and rotation, active, fov, end marker.
    void Serialize(VArchive& ar) override;
    // Configures each strategy with a child of its name, in name order, then reads "default".
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;

    void AddStrategy(const std::string& name, CameraStrategy* strategy);
    void SetDefaultStrategy(const std::string& name) { m_defaultStrategy = name; }
    const std::string& GetDefaultStrategy() const { return m_defaultStrategy; }
    const std::string& GetCurrentStrategyName() const { return m_strategies.GetStateName(); }
    // None before the first strategy change.
    CameraStrategy* GetCurrentStrategy() const;
    const StateMachine& GetStrategies() const { return m_strategies; }
    // A known name enters that strategy anew (leaving the current one, even when it is the same); an unknown
    // one changes nothing. Then the current strategy is reset and the camera's visibility recomputed.
    void ChangeStrategy(const std::string& name);
    // Stores the field of view; while active, applies it to the main context, the deferred system and the
    // bloom context.
    void SetFOV(float value);
    float GetFOV() const { return m_fov; }

    VisContextCamera_cl* GetCamera() const { return m_camera; }
    bool IsActive() const { return m_active; }
    const VisVector_cl& GetOffset() const { return m_offset; }
    // The owner cached on attach, on EnterGame and by the archive.
    GameEntity* GetOwnerEntity() const { return m_owner; }

private:
    void OnEnterGame();
    void OnLeaveGame();
    void OnPhysicsUpdateBegin();
    void OnUpdateSceneFinished();
    void OnFreeLook(VisVector_cl value);
    void OnZoom(float value);
    void OnResetCamera();
    void OnChangeCameraState(std::string name);
    void OnChangeCameraOffset(VisVector_cl value);
    void OnChangeCameraFocus(VisTypedEngineObject_cl* entity);
    void OnChangeCameraFOV(float value);

    void Connect();
    void Disconnect();
    void UpdateStrategy();
    bool OwnerHasPhysicsObject() const;

    StateMachine m_strategies;
    std::string m_defaultStrategy;
    VSmartPtr<VisContextCamera_cl> m_camera;
    bool m_active = false;
    float m_fov = 60.0f;
    VisVector_cl m_offset{0.0f, 0.0f, 0.0f, 1.0f};
    GameEntity* m_owner = nullptr;
    // The global registry the ports were registered with, kept for unregistering at any time.
    std::shared_ptr<SignalRegistry> m_globalSignals;
};

} // namespace QL
