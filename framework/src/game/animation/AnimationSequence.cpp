/*
 * Plays one skeletal animation through an engine control that is fed into the mixer of its layer.
 * CreateControl comes first, then Start, which joins the mixer and enters the layer's active set;
 * EaseIn and EaseOut rely on both, as they address the mixer input and read the active count.
 * EaseOut only fades: the control stays in the mixer until Stop or ReleaseControl takes it out. A
 * mixer input of -1 means the sequence is not in the mixer.
 */
#include "game/animation/AnimationSequence.h"

#include "game/support/MersenneTwister.h"

#include <platform/core/animation/VisModel_cl.h>

namespace QL {

AnimationSequence::AnimationSequence(const std::string& name, const std::string& sequenceName, AnimationState* state,
                                     AnimationLayer* layer, int type, float blendTime, float speed, bool randomStart)
    : m_name(name), m_sequenceName(sequenceName), m_pState(state), m_spLayer(layer), m_type(type),
      m_randomStart(randomStart), m_blendTime(blendTime), m_speed(speed) {}

AnimationSequence::~AnimationSequence() {
    // The layer keeps plain pointers to its active sequences.
    if (m_spLayer)
        m_spLayer->RemoveActive(this);
    // The layer is still alive here, as this object holds a reference to it.
    if (m_mixerInput != -1 && GetLayerMixer())
        GetLayerMixer()->RemoveMixerInput(m_mixerInput);
}

void AnimationSequence::AddKeyEvent(const std::string& name, float time) { m_keyEvents.push_back({name, time}); }

bool AnimationSequence::CreateControl(VisModel_cl* model) {
    VisAnimSequence_cl* found =
        model ? model->GetSequenceSetCollection()->GetSequence(m_sequenceName.c_str(), VIS_MODELANIM_SKELETAL)
              : nullptr;
    // Gives null both for a sequence that was not found and for one that is not skeletal. A null
    // model also ends up here as null, so `model` is not dereferenced below.
    m_spEngineSequence = dynamic_cast<VisSkeletalAnimSequence_cl*>(found);
    // Only the looping type gets the loop flag; one-shot and persistent sequences both get 0.
    m_spControl = m_spEngineSequence
                      ? VisSkeletalAnimControl_cl::Create(
                            model->GetSkeleton(), m_spEngineSequence,
                            m_type == kLooping ? static_cast<unsigned int>(VIS_ANIMCONTROL_LOOP) : 0u, m_speed, false)
                      : nullptr;
    if (!m_spControl)
        return false;
    // Each new control needs the events again, which is why they are kept in m_keyEvents.
    for (const AnimationKeyEvent& event : m_keyEvents)
        m_spControl->GetEventList()->AddEvent(event.time, event.name.c_str(), false);
    return true;
}

void AnimationSequence::ReleaseControl() {
    // A control must not stay behind in the layer's mixer once the sequence lets go of it.
    if (m_mixerInput != -1)
        Stop();
    m_spControl = nullptr;
    m_spEngineSequence = nullptr;
}

IVisAnimMixerNode_cl* AnimationSequence::GetLayerMixer() const { return m_spLayer ? m_spLayer->GetMixer() : nullptr; }

// Callers must have checked the control and the layer's mixer. The test for -1 keeps a second
// Start or Resume from adding the control twice.
void AnimationSequence::JoinLayerMixer() {
    if (m_mixerInput == -1)
        m_mixerInput = GetLayerMixer()->AddMixerInput(m_spControl, 1.0f);
}

bool AnimationSequence::Start() {
    if (!m_spControl || !GetLayerMixer())
        return false;
    JoinLayerMixer();
    // Stop resets the start position to 0, so SetStartPosition has to be called after Stop and
    // before Start. With random start it is ignored.
    const float position = m_randomStart ? RandomFloat(0.0f, 1.0f) : m_startPosition;
    m_spControl->SetCurrentSequencePosition(position);
    m_spControl->Play(false);
    // False for a sequence that is already active, although it has just jumped to its start
    // position and plays again.
    return m_spLayer->AddActive(this);
}

void AnimationSequence::Play() {
    if (m_spControl)
        m_spControl->Play(false);
}

void AnimationSequence::Pause() {
    if (m_spControl)
        m_spControl->SetPaused(true);
}

// Does not enter the layer's active set, which Start does; Pause leaves a sequence in that set.
void AnimationSequence::Resume() {
    if (!m_spControl || !GetLayerMixer())
        return;
    JoinLayerMixer();
    m_spControl->Play(true);
}

void AnimationSequence::Stop() {
    if (m_spLayer)
        m_spLayer->RemoveActive(this);
    if (m_mixerInput != -1) {
        if (IVisAnimMixerNode_cl* mixer = GetLayerMixer())
            mixer->RemoveMixerInput(m_mixerInput);
        m_mixerInput = -1;
    }
    m_immediate = false;
    m_startPosition = 0.0f;
}

void AnimationSequence::EaseIn(float time) {
    IVisAnimMixerNode_cl* mixer = GetLayerMixer();
    if (!m_spControl || !mixer)
        return;
    if (m_immediate)
        time = 0.0f;
    // The count includes this sequence once Start has run, so 1 means that no other is active on
    // the layer. The input then goes straight to full weight and the layer's fade alone makes it
    // appear.
    if (!m_spLayer->IsBase() && m_spLayer->GetActiveCount() == 1) {
        mixer->SetInputWeight(m_mixerInput, 1.0f);
    } else {
        mixer->RemoveEaseOut(m_mixerInput);
        // Starts from the current ease value to avoid a jump: an input at 0.4 with a time of 0.3
        // goes from 0.4 to 1.0.
        mixer->SetEaseIn(m_mixerInput, 1, 0.0f, time, mixer->GetEaseValue(m_mixerInput), 1.0f);
    }
    m_spLayer->EaseIn(time);
}

void AnimationSequence::EaseOut(float time) {
    IVisAnimMixerNode_cl* mixer = GetLayerMixer();
    if (!m_spControl || !mixer)
        return;
    // The last active sequence of a non-base layer keeps full weight while the layer fades out.
    // With two active, only this input goes to 0 and the layer stays visible for the other.
    if (!m_spLayer->IsBase() && m_spLayer->GetActiveCount() == 1) {
        mixer->SetInputWeight(m_mixerInput, 1.0f);
        m_spLayer->EaseOut(time);
    } else {
        mixer->RemoveEaseIn(m_mixerInput);
        mixer->SetEaseOut(m_mixerInput, 1, 0.0f, time, mixer->GetEaseValue(m_mixerInput), 0.0f);
    }
}

// Asks about the sequence's own input only. A fade carried by the layer shows in the layer's
// IsEasingIn instead; the same holds for IsEasingOut.
bool AnimationSequence::IsEasingIn() const {
    IVisAnimMixerNode_cl* mixer = GetLayerMixer();
    return m_spControl && mixer && mixer->IsEasingIn(m_mixerInput);
}

bool AnimationSequence::IsEasingOut() const {
    IVisAnimMixerNode_cl* mixer = GetLayerMixer();
    return m_spControl && mixer && mixer->IsEasingOut(m_mixerInput);
}

float AnimationSequence::GetEaseValue() const {
    IVisAnimMixerNode_cl* mixer = GetLayerMixer();
    return (m_spControl && mixer) ? mixer->GetEaseValue(m_mixerInput) : 0.0f;
}

void AnimationSequence::SetWeight(float weight) {
    IVisAnimMixerNode_cl* mixer = GetLayerMixer();
    if (m_spControl && mixer)
        mixer->SetInputWeight(m_mixerInput, weight);
}

void AnimationSequence::AddEventListener(VisTypedEngineObject_cl* listener) {
    if (!m_spControl)
        return;
    m_spControl->RemoveEventListener(listener);
    m_spControl->AddEventListener(listener);
}

void AnimationSequence::RemoveEventListener(VisTypedEngineObject_cl* listener) {
    if (m_spControl)
        m_spControl->RemoveEventListener(listener);
}

// Changes the control only. A control created later starts again at the configured speed.
void AnimationSequence::SetSpeed(float speed) {
    if (m_spControl)
        m_spControl->SetSpeed(speed);
}

float AnimationSequence::GetSpeed() const { return m_spControl ? m_spControl->GetSpeed() : 0.0f; }

void AnimationSequence::SetPosition(float position) {
    if (m_spControl)
        m_spControl->SetCurrentSequencePosition(position);
}

// At 0.5 seconds into a sequence of 2 seconds this gives 0.25.
float AnimationSequence::GetNormalizedTime() const {
    if (!m_spControl)
        return 0.0f;
    const float length = m_spControl->GetSequenceLength();
    return length > 0.0f ? m_spControl->GetCurrentSequenceTime() / length : 0.0f;
}

void AnimationSequence::ClearControlFlag() {
    // The mask clears one bit and keeps the others, such as the loop flag.
    if (m_spControl)
        m_spControl->SetFlags(m_spControl->GetFlags() & ~static_cast<unsigned int>(VIS_ANIMCONTROL_FLAG2));
}

void AnimationSequence::SetControlFlag() {
    if (m_spControl)
        m_spControl->SetFlags(m_spControl->GetFlags() | VIS_ANIMCONTROL_FLAG2);
}

} // namespace QL
