#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/IVisAnimMixerNode_cl.h>
#include <platform/core/animation/VisAnimNormalizeMixerNode_cl.h>

#include <string>
#include <vector>

class VisModel_cl;

namespace QL {

class AnimationSequence;

// One blend layer of an animation configuration: a normalize mixer of its own that is one input of the animation
// component's top mixer, optionally restricted to a bone's sub-tree. Only the first layer of a file is the base
// layer, which is always fully visible; the others fade in and out as a whole.
class AnimationLayer : public VRefCounter {
public:
    AnimationLayer(const std::string& name, const std::string& mask, float weight, bool base);
    ~AnimationLayer() override;

    const std::string& GetName() const { return m_name; }
    const std::string& GetMask() const { return m_mask; }
    float GetWeight() const { return m_weight; }
    bool IsBase() const { return m_base; }

    // The own mixer, over the model's skeleton.
    void CreateMixer(VisModel_cl* model);
    VisAnimNormalizeMixerNode_cl* GetMixer() const { return m_spMixer; }
    void SetParentMixer(IVisAnimMixerNode_cl* mixer) { m_spParentMixer = mixer; }
    IVisAnimMixerNode_cl* GetParentMixer() const { return m_spParentMixer; }
    // The layer's input in the parent mixer, -1 while it has none.
    void SetInputIndex(int index) { m_inputIndex = index; }
    int GetInputIndex() const { return m_inputIndex; }
    // Drops the own mixer, forgets the input index and empties the active set.
    void Reset();

    // True when newly added / when it was there.
    bool AddActive(AnimationSequence* sequence);
    bool RemoveActive(AnimationSequence* sequence);
    bool IsActive(const AnimationSequence* sequence) const;
    int GetActiveCount() const { return static_cast<int>(m_active.size()); }

    // The layer's input in the parent mixer: an ease-in replaces a running ease-out and the other way round.
    void EaseIn(float time);
    void EaseOut(float time);
    float GetEaseValue() const;
    bool IsEasingIn() const;
    bool IsEasingOut() const;

private:
    std::string m_name;
    std::string m_mask;
    float m_weight;
    int m_inputIndex = -1;
    VSmartPtr<VisAnimNormalizeMixerNode_cl> m_spMixer;
    // Not owned: each sequence leaves the set when it stops or goes.
    std::vector<AnimationSequence*> m_active;
    VSmartPtr<IVisAnimMixerNode_cl> m_spParentMixer;
    bool m_base;
};

using AnimationLayerList = std::vector<VSmartPtr<AnimationLayer>>;

} // namespace QL
