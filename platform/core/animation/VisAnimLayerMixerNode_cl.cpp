/*
 * Blends the inputs as layers over the rest pose, each one pulling the result so far towards its
 * own pose by its weight. Order therefore matters: a later input at full weight replaces earlier
 * ones on the bones it animates. Motion is layered the same way, using the weights of bone 0.
 */
#include <platform/core/animation/VisAnimLayerMixerNode_cl.h>

#include <algorithm>

namespace {

VisVector_cl Lerp(const VisVector_cl& a, const VisVector_cl& b, float t) { return a + (b - a) * t; }

float ClampedWeight(float w) { return std::min(std::max(w, 0.0f), 1.0f); }

} // namespace

void VisAnimLayerMixerNode_cl::Evaluate(VisSkeletalAnimResult_cl& result) {
    if (!GetSkeleton())
        return;
    const VisSkeleton_cl& skeleton = *GetSkeleton();
    result.SetToRestPose(skeleton);
    const std::vector<Input>& inputs = GetInputs();
    bool hasMotion = false;
    VisVector_cl motion(0.0f, 0.0f, 0.0f);
    float heading = 0.0f;
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (!inputs[i].m_spGenerator)
            continue;
        const VisSkeletalAnimResult_cl& pose = inputs[i].m_spGenerator->GetCurrentResult();
        for (int b = 0; b < skeleton.GetBoneCount(); ++b) {
            const int inputBone = AnimatedInputBone(inputs[i], b);
            const float w = inputBone < 0 ? 0.0f : ClampedWeight(GetEffectiveWeight(static_cast<int>(i), b));
            // Written as a negation so that a NaN weight is skipped as well.
            if (!(w > 0.0f))
                continue;
            // With a rest value of 0, a first layer of 10 at weight 1 and a second of 20 at 0.25,
            // the result is 10 and then 12.5.
            result.SetBone(b, Lerp(result.GetTranslation(b), pose.GetTranslation(inputBone), w),
                           VisQuaternion_cl::Slerp(result.GetRotation(b), pose.GetRotation(inputBone), w),
                           Lerp(result.GetScale(b), pose.GetScale(inputBone), w), true);
        }
        const int motionBone = AnimatedInputBone(inputs[i], 0);
        const float w = motionBone < 0 ? 0.0f : ClampedWeight(GetEffectiveWeight(static_cast<int>(i), 0));
        if (w > 0.0f && pose.HasMotion()) {
            // Motion starts from zero, so a single layer at weight 0.5 yields half its movement.
            motion = Lerp(motion, pose.GetMotionTranslation(), w);
            heading += (pose.GetMotionHeading() - heading) * w;
            hasMotion = true;
        }
    }
    result.SetMotion(hasMotion, motion, heading);
}
