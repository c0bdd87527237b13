#pragma once

#include "game/animation/AnimationLayer.h"
#include "game/animation/AnimationSequence.h"
#include "game/animation/AnimationState.h"
#include "game/components/AnimationEventReceiver.h"
#include "game/entities/IEntityComponent.h"

#include <platform/core/animation/VisAnimLayerMixerNode_cl.h>

#include <memory>
#include <string>
#include <vector>

class VArchive;

namespace QL {

// Plays the owner's skeletal animations from an animation configuration: one current state, a top layer mixer with
// one input per layer, each started sequence an input of its layer's mixer. It starts, blends and ends sequences on
// request (SetAnimation, SetAnimationState, StopAllAnimations, StopAllLayerAnimations, BlendOutAllLayerAnimations,
// SetAnimationSpeed, GameTimeFactorChanged), watches the blends every frame, and reports AnimationStarted,
// AnimationEnded and AnimationEvent on the entity.
class AnimationComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(AnimationComponent)

public:
    static constexpr int kArchiveVersion = 5;
    // Longest name or configuration accepted from an archive.
    static constexpr size_t kMaxArchiveString = 4096;

    AnimationComponent();
    ~AnimationComponent() override;

    void Serialize(VArchive& ar) override;
    // "start_state" and "config"; a new configuration is loaded (and, once set up, entered at once).
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;

    // Hooks, in this order after the base's.
    virtual void OnSequenceStarted(AnimationSequence* sequence);
    virtual void OnSequenceEnded(AnimationSequence* sequence);
    virtual void OnSequenceFinished(AnimationSequence* sequence);
    virtual void FireAnimationEvent(const std::string& name);
    virtual void OnPreThink();
    virtual void OnThink();

    bool IsSetUp() const { return m_setUp; }
    bool IsInLimbo() const { return m_inLimbo; }
    const std::string& GetConfigName() const { return m_configName; }
    const std::string& GetStartState() const { return m_startState; }
    AnimationState* GetCurrentState() const { return m_pCurrentState; }
    const AnimationLayerList& GetLayers() const { return m_layers; }
    const AnimationStateMap& GetStates() const { return m_states; }
    VisAnimLayerMixerNode_cl* GetTopMixer() const { return m_spTopMixer; }
    AnimationEventReceiver* GetEventReceiver() const { return m_eventReceiver.get(); }
    // In the order they started.
    const std::vector<VSmartPtr<AnimationSequence>>& GetRunningSequences() const { return m_running; }
    bool IsRunning(const AnimationSequence* sequence) const;
    bool IsEnded(const AnimationSequence* sequence) const;

protected:
    void StartSequence(AnimationSequence* sequence);
    void EndSequence(AnimationSequence* sequence);
    void EndSequenceByName(const std::string& name);
    // The current state's sequence of that name; none for an empty name or without a current state.
    AnimationSequence* FindSequence(const std::string& name) const;

private:
    void CreateMixer();
    void DestroyMixer();
    void EnterState();
    void LeaveState();
    void EnsureState();
    void MarkDefaultSequence();
    void ChangeState(const std::string& name);
    void PlaySequenceByName(const std::string& name);
    void EndAllSequences();
    void FlushEndedSequences();
    AnimationState* FindState(const std::string& name) const;
    void SetOwnerEngineSwitch(bool on);
    // Replaces the configuration; a component that is set up leaves its state and graph first and builds them
    // again afterwards.
    void Reconfigure(const std::string& configName);

    // Signal handlers.
    void OnEnterGame();
    void OnLeaveGame();
    void OnEnterLimbo();
    void OnLeaveLimbo();
    void OnModelChanged();
    void OnSetAnimation(std::string name);
    void OnSetAnimationState(std::string name);
    void OnSetAnimationSpeed(float speed);
    void OnStopAllAnimations();
    void OnStopAllLayerAnimations(std::string layer);
    void OnBlendOutAllLayerAnimations(std::string layer);
    void OnGameTimeFactorChanged(float factor);

    std::unique_ptr<AnimationEventReceiver> m_eventReceiver;
    AnimationLayerList m_layers;
    AnimationStateMap m_states;
    AnimationState* m_pCurrentState = nullptr;
    std::vector<VSmartPtr<AnimationSequence>> m_running;
    std::vector<VSmartPtr<AnimationSequence>> m_ended;
    VSmartPtr<VisAnimLayerMixerNode_cl> m_spTopMixer;
    std::string m_configName;
    std::string m_startState;
    bool m_setUp = false;
    bool m_inLimbo = false;
};

} // namespace QL
