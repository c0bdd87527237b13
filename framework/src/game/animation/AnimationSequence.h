#pragma once

#include "game/animation/AnimationLayer.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/VisSkeletalAnimControl_cl.h>
#include <platform/core/animation/VisSkeletalAnimSequence_cl.h>

#include <string>
#include <vector>

class VisModel_cl;
class VisTypedEngineObject_cl;

namespace QL {

class AnimationState;

// A key event of a sequence: its name and its time in seconds within the sequence.
struct AnimationKeyEvent {
    std::string name;
    float time = -1.0f;
};

// One named animation of a state: the engine skeletal sequence it plays, on which layer, how, how fast and with
// which blend time. It owns the engine control while its state is active, and is an input of its layer's mixer
// between Start (or Resume) and Stop. Without a control every operation that needs one does nothing.
class AnimationSequence : public VRefCounter {
public:
    enum Type { kLooping = 0, kOneShot = 1, kPersistent = 2 };

    AnimationSequence(const std::string& name, const std::string& sequenceName, AnimationState* state,
                      AnimationLayer* layer, int type, float blendTime, float speed, bool randomStart);
    ~AnimationSequence() override;

    const std::string& GetName() const { return m_name; }
    const std::string& GetSequenceName() const { return m_sequenceName; }
    // Null once the state is gone.
    AnimationState* GetState() const { return m_pState; }
    void SetState(AnimationState* state) { m_pState = state; }
    AnimationLayer* GetLayer() const { return m_spLayer; }
    int GetType() const { return m_type; }
    float GetBlendTime() const { return m_blendTime; }
    // The configured speed; GetSpeed is the control's.
    float GetConfiguredSpeed() const { return m_speed; }
    bool IsRandomStart() const { return m_randomStart; }

    // While set, EaseIn blends in no time; Stop clears it.
    void SetImmediate(bool immediate) { m_immediate = immediate; }
    bool IsImmediate() const { return m_immediate; }
    // A fraction of the length; Stop resets it to 0.
    void SetStartPosition(float position) { m_startPosition = position; }
    float GetStartPosition() const { return m_startPosition; }

    void AddKeyEvent(const std::string& name, float time);
    const std::vector<AnimationKeyEvent>& GetKeyEvents() const { return m_keyEvents; }

    // Finds the engine sequence in the model's sequence sets and creates a control for it, not playing, with the
    // key events on its event list. False when the model has no such skeletal sequence.
    bool CreateControl(VisModel_cl* model);
    void ReleaseControl();
    VisSkeletalAnimControl_cl* GetControl() const { return m_spControl; }
    VisSkeletalAnimSequence_cl* GetEngineSequence() const { return m_spEngineSequence; }
    bool HasControl() const { return m_spControl != nullptr; }

    // Joins the layer's mixer (weight 1) unless it is in it, jumps to the start position (a random one with random
    // start) and plays. True when the sequence newly became active on its layer.
    bool Start();
    // Plays on from where the control stands.
    void Play();
    void Pause();
    // Joins the layer's mixer unless it is in it, then plays.
    void Resume();
    // Leaves the layer's active set and mixer; immediate flag and start position are reset.
    void Stop();

    // The only active sequence of a non-base layer is blended by its layer: its own input is set to 1 and the layer
    // fades. Otherwise the sequence's own input eases, and an ease-in fades the layer in as well.
    void EaseIn(float time);
    void EaseOut(float time);
    bool IsEasingIn() const;
    bool IsEasingOut() const;
    float GetEaseValue() const;
    void SetWeight(float weight);
    int GetMixerInput() const { return m_mixerInput; }

    // The object is removed first, so it is never registered twice.
    void AddEventListener(VisTypedEngineObject_cl* listener);
    void RemoveEventListener(VisTypedEngineObject_cl* listener);

    void SetSpeed(float speed);
    float GetSpeed() const;
    void SetPosition(float position);
    // The control's time over the sequence's length; 0 when the length is not positive.
    float GetNormalizedTime() const;
    // Bit 0x2 of the control's flags.
    void ClearControlFlag();
    void SetControlFlag();

private:
    IVisAnimMixerNode_cl* GetLayerMixer() const;
    void JoinLayerMixer();

    std::string m_name;
    std::string m_sequenceName;
    AnimationState* m_pState;
    VSmartPtr<AnimationLayer> m_spLayer;
    int m_type;
    bool m_immediate = false;
    bool m_randomStart;
    float m_blendTime;
    float m_speed;
    float m_startPosition = 0.0f;
    std::vector<AnimationKeyEvent> m_keyEvents;
    VSmartPtr<VisSkeletalAnimSequence_cl> m_spEngineSequence;
    VSmartPtr<VisSkeletalAnimControl_cl> m_spControl;
    int m_mixerInput = -1;
};

} // namespace QL
