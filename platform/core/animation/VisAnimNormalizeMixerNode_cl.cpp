/*
 * Averages the inputs' current poses bone by bone, then averages their motion in the same way with
 * the weights of bone 0. The result starts as the rest pose, so a bone without contributors keeps
 * its rest values.
 */
#include <platform/core/animation/VisAnimNormalizeMixerNode_cl.h>

void VisAnimNormalizeMixerNode_cl::Evaluate(VisSkeletalAnimResult_cl& result) {
    if (!GetSkeleton())
        return;
    const VisSkeleton_cl& skeleton = *GetSkeleton();
    result.SetToRestPose(skeleton);
    const std::vector<Input>& inputs = GetInputs();
    for (int b = 0; b < skeleton.GetBoneCount(); ++b) {
        float total = 0.0f;
        VisVector_cl translation(0.0f, 0.0f, 0.0f), scale(0.0f, 0.0f, 0.0f);
        // The sum starts at zero, not at identity, because it gathers weighted components; first
        // holds the rotation that the later ones are aligned to.
        VisQuaternion_cl rotation(0.0f, 0.0f, 0.0f, 0.0f), first;
        for (size_t i = 0; i < inputs.size(); ++i) {
            const int inputBone = AnimatedInputBone(inputs[i], b);
            const float w = inputBone < 0 ? 0.0f : GetEffectiveWeight(static_cast<int>(i), b);
            // Written as a negated comparison so that a NaN weight is skipped too.
            if (!(w > 0.0f))
                continue;
            const VisSkeletalAnimResult_cl& pose = inputs[i].m_spGenerator->GetCurrentResult();
            VisQuaternion_cl q = pose.GetRotation(inputBone);
            // q and -q are the same rotation, but summed with opposite signs they would cancel
            // out.
            if (total == 0.0f)
                first = q;
            else if (first.Dot(q) < 0.0f)
                q = VisQuaternion_cl(-q.x, -q.y, -q.z, -q.w);
            translation += pose.GetTranslation(inputBone) * w;
            scale += pose.GetScale(inputBone) * w;
            rotation = VisQuaternion_cl(rotation.x + q.x * w, rotation.y + q.y * w, rotation.z + q.z * w,
                                        rotation.w + q.w * w);
            total += w;
        }
        if (total > 0.0f) {
            rotation.Normalize();
            // Dividing by the total lets the weights have any sum: x values 0 and 8 with weights 1
            // and 3 give 24 / 4 = 6.
            result.SetBone(b, translation / total, rotation, scale / total, true);
        }
    }
    // The motion: the same average over the inputs that animate the motion bone.
    float total = 0.0f;
    VisVector_cl motion(0.0f, 0.0f, 0.0f);
    float heading = 0.0f;
    for (size_t i = 0; i < inputs.size(); ++i) {
        const int inputBone = AnimatedInputBone(inputs[i], 0);
        const float w = inputBone < 0 ? 0.0f : GetEffectiveWeight(static_cast<int>(i), 0);
        // The pose is null only when w is 0, so the test below stops before it is dereferenced.
        const VisSkeletalAnimResult_cl* pose = inputBone < 0 ? nullptr : &inputs[i].m_spGenerator->GetCurrentResult();
        if (!(w > 0.0f) || !pose->HasMotion())
            continue;
        motion += pose->GetMotionTranslation() * w;
        heading += pose->GetMotionHeading() * w;
        total += w;
    }
    if (total > 0.0f)
        result.SetMotion(true, motion / total, heading / total);
}
