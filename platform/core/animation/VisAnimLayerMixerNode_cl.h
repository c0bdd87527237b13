#pragma once

#include <platform/core/animation/IVisAnimMixerNode_cl.h>

// Starts from the skeleton's rest pose and blends each input, in index order, over the result for the bones it
// animates, with its effective weight clamped to [0, 1]: translation and scale by lerp, rotation by slerp.
class VisAnimLayerMixerNode_cl : public IVisAnimMixerNode_cl {
public:
    explicit VisAnimLayerMixerNode_cl(VisSkeleton_cl* skeleton) : IVisAnimMixerNode_cl(skeleton) {}

protected:
    void Evaluate(VisSkeletalAnimResult_cl& result) override;
};
