#pragma once

#include <platform/core/animation/IVisAnimMixerNode_cl.h>

// Per bone, the weighted average of the inputs that animate the bone with an effective weight above 0:
// translations and scales averaged, rotations aligned to the first one's hemisphere, summed and normalised. A bone
// no input contributes to is not animated.
class VisAnimNormalizeMixerNode_cl : public IVisAnimMixerNode_cl {
public:
    explicit VisAnimNormalizeMixerNode_cl(VisSkeleton_cl* skeleton) : IVisAnimMixerNode_cl(skeleton) {}

protected:
    void Evaluate(VisSkeletalAnimResult_cl& result) override;
};
