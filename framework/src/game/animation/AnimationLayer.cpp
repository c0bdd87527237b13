/*
 * Tracks which sequences are active on a layer and fades the layer as a whole. The layer has its
 * own mixer for its sequences, but the ease methods act on its input in the parent mixer, so
 * SetParentMixer and SetInputIndex must come before they have an effect. AnimationSequence uses
 * the active count to decide who does the fading.
 */
#include "game/animation/AnimationLayer.h"

#include <platform/core/animation/VisModel_cl.h>

#include <algorithm>

namespace QL {

AnimationLayer::AnimationLayer(const std::string& name, const std::string& mask, float weight, bool base)
    : m_name(name), m_mask(mask), m_weight(weight), m_base(base) {}

AnimationLayer::~AnimationLayer() = default;

void AnimationLayer::CreateMixer(VisModel_cl* model) {
    // Without a model or skeleton the mixer becomes null, and sequences on this layer then refuse
    // to start.
    m_spMixer = (model && model->GetSkeleton()) ? new VisAnimNormalizeMixerNode_cl(model->GetSkeleton()) : nullptr;
}

void AnimationLayer::Reset() {
    m_spMixer = nullptr;
    m_inputIndex = -1;
    m_active.clear();
}

// Duplicates are refused, so GetActiveCount counts distinct sequences.
bool AnimationLayer::AddActive(AnimationSequence* sequence) {
    if (!sequence || IsActive(sequence))
        return false;
    m_active.push_back(sequence);
    return true;
}

// Removing a sequence that is not in the set changes nothing, so Stop followed by the sequence's
// destructor is harmless.
bool AnimationLayer::RemoveActive(AnimationSequence* sequence) {
    auto it = std::find(m_active.begin(), m_active.end(), sequence);
    if (it == m_active.end())
        return false;
    m_active.erase(it);
    return true;
}

bool AnimationLayer::IsActive(const AnimationSequence* sequence) const {
    return std::find(m_active.begin(), m_active.end(), sequence) != m_active.end();
}

void AnimationLayer::EaseIn(float time) {
    if (!m_spParentMixer)
        return;
    m_spParentMixer->RemoveEaseOut(m_inputIndex);
    m_spParentMixer->EaseIn(m_inputIndex, time, true);
}

void AnimationLayer::EaseOut(float time) {
    if (!m_spParentMixer)
        return;
    m_spParentMixer->RemoveEaseIn(m_inputIndex);
    m_spParentMixer->EaseOut(m_inputIndex, time, true);
}

float AnimationLayer::GetEaseValue() const {
    return m_spParentMixer ? m_spParentMixer->GetEaseValue(m_inputIndex) : 0.0f;
}

bool AnimationLayer::IsEasingIn() const { return m_spParentMixer && m_spParentMixer->IsEasingIn(m_inputIndex); }

bool AnimationLayer::IsEasingOut() const { return m_spParentMixer && m_spParentMixer->IsEasingOut(m_inputIndex); }

} // namespace QL
