/*
 * Fills the per-bone arrays of a local pose, which share one index and one length. Reset sets that
 * length, so it has to run, directly or through SetToRestPose, before SetBone writes an entry.
 */
#include <platform/core/animation/VisSkeletalAnimResult_cl.h>

#include <platform/core/animation/VisSkeleton_cl.h>

void VisSkeletalAnimResult_cl::Reset(int boneCount) {
    // A negative count becomes an empty pose; cast directly to size_t it would ask for a huge
    // array.
    const size_t count = boneCount > 0 ? static_cast<size_t>(boneCount) : 0;
    m_translations.assign(count, VisVector_cl(0.0f, 0.0f, 0.0f));
    m_rotations.assign(count, VisQuaternion_cl());
    m_scales.assign(count, VisVector_cl(1.0f, 1.0f, 1.0f));
    m_animated.assign(count, 0);
    SetMotion(false, VisVector_cl(0.0f, 0.0f, 0.0f), 0.0f);
}

void VisSkeletalAnimResult_cl::SetToRestPose(const VisSkeleton_cl& skeleton) {
    Reset(skeleton.GetBoneCount());
    for (int i = 0; i < skeleton.GetBoneCount(); ++i) {
        const VisSkeletalBone_cl* bone = skeleton.GetBone(i);
        // Not flagged as animated, so a bone that no track overwrites later can still be told from
        // a posed one.
        SetBone(i, bone->m_localTranslation, bone->m_localRotation, bone->m_localScale, false);
    }
}

void VisSkeletalAnimResult_cl::SetBone(int bone, const VisVector_cl& translation, const VisQuaternion_cl& rotation,
                                       const VisVector_cl& scale, bool animated) {
    // The index is not checked: it must lie below the count given to Reset.
    m_translations[bone] = translation;
    m_rotations[bone] = rotation;
    m_scales[bone] = scale;
    m_animated[bone] = animated ? 1 : 0;
}

void VisSkeletalAnimResult_cl::SetMotion(bool hasMotion, const VisVector_cl& translation, float heading) {
    m_bHasMotion = hasMotion;
    m_motionTranslation = VisVector_cl(translation.x, translation.y, translation.z);
    m_fMotionHeading = heading;
}
