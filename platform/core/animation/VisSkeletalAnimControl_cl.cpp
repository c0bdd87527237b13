/*
 * Plays a sequence on a skeleton and takes bone 0's horizontal travel and turning out of the pose.
 * Each time advance adds the change across its spans to a pending total. Evaluate samples the
 * bound tracks, pins bone 0 to its place and heading at time 0, hands the pending total over with
 * the pose and clears it.
 */
#include <platform/core/animation/VisSkeletalAnimControl_cl.h>

#include <platform/core/math/VisMath_cl.h>

#include <cmath>

namespace {

// The direction in which the rotated x axis points, seen from above: (0, 1) gives 90 degrees. An
// axis turned straight up or down has no heading and counts as 0.
float HeadingOf(const VisQuaternion_cl& rotation) {
    const VisVector_cl direction = rotation.Rotate(VisVector_cl(1.0f, 0.0f, 0.0f));
    if (direction.x == 0.0f && direction.y == 0.0f)
        return 0.0f;
    return VisMath_cl::RadToDeg(std::atan2(direction.y, direction.x));
}

// A heading difference folded into (-180, 180].
float FoldAngle(float degrees) {
    // fmod leaves a value strictly between -360 and 360, so a single correction is enough: 350
    // becomes -10 and -180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d <= -180.0f)
        d += 360.0f;
    return d;
}

} // namespace

VisSkeletalAnimControl_cl* VisSkeletalAnimControl_cl::Create(VisSkeleton_cl* skeleton,
                                                             VisSkeletalAnimSequence_cl* sequence, unsigned int flags,
                                                             float speed, bool play) {
    if (!skeleton || !sequence)
        return nullptr;
    return new VisSkeletalAnimControl_cl(skeleton, sequence, flags, speed, play);
}

VisSkeletalAnimControl_cl::VisSkeletalAnimControl_cl(VisSkeleton_cl* skeleton, VisSkeletalAnimSequence_cl* sequence,
                                                     unsigned int flags, float speed, bool play)
    : VisAnimControl_cl(skeleton, sequence, flags, speed, play), m_pSequence(sequence) {
    // Sized once, while Evaluate indexes it by the skeleton's current bone count, so the skeleton
    // must not gain bones while this control uses it.
    m_boneTracks.resize(skeleton->GetBoneCount());
    for (int b = 0; b < skeleton->GetBoneCount(); ++b)
        m_boneTracks[b] = sequence->FindTrack(skeleton->GetBone(b)->m_name.c_str());
}

void VisSkeletalAnimControl_cl::SampleMotion(float time, VisVector_cl& translation, float& heading) const {
    VisVector_cl t, s;
    VisQuaternion_cl r;
    m_pSequence->SampleTrack(m_boneTracks[0], time, *GetSkeleton()->GetBone(0), t, r, s);
    translation = VisVector_cl(t.x, t.y, 0.0f);
    heading = HeadingOf(r);
}

void VisSkeletalAnimControl_cl::OnTimeAdvanced(const std::vector<Span>& spans) {
    if (m_boneTracks.empty() || m_boneTracks[0] < 0)
        return;
    for (const Span& span : spans) {
        VisVector_cl from, to;
        float headingFrom, headingTo;
        SampleMotion(span.m_fFrom, from, headingFrom);
        SampleMotion(span.m_fTo, to, headingTo);
        const float repeat = static_cast<float>(span.m_iRepeat);
        m_pendingTranslation += (to - from) * repeat;
        // Folding comes before the multiplication: 170 to -170 counts as +20, and three repeats
        // add 60, a total that may itself pass 180.
        m_fPendingHeading += FoldAngle(headingTo - headingFrom) * repeat;
    }
}

void VisSkeletalAnimControl_cl::Evaluate(VisSkeletalAnimResult_cl& result) {
    const VisSkeleton_cl& skeleton = *GetSkeleton();
    result.SetToRestPose(skeleton);
    const float time = GetCurrentSequenceTime();
    for (int b = 0; b < skeleton.GetBoneCount(); ++b) {
        if (m_boneTracks[b] < 0)
            continue;
        VisVector_cl t, s;
        VisQuaternion_cl r;
        m_pSequence->SampleTrack(m_boneTracks[b], time, *skeleton.GetBone(b), t, r, s);
        if (b == 0) {
            // Hold the horizontal position and the heading at their values at time 0.
            VisVector_cl t0;
            float heading0, heading;
            SampleMotion(0.0f, t0, heading0);
            VisVector_cl unused;
            SampleMotion(time, unused, heading);
            t.x = t0.x;
            t.y = t0.y;
            // Turns the bone about the vertical axis by the start heading less the current one,
            // which leaves its tilt alone: 10 at the start and 50 now gives -40.
            r = VisQuaternion_cl::FromAxisAngle(VisVector_cl(0.0f, 0.0f, 1.0f), FoldAngle(heading0 - heading)) * r;
            r.Normalize();
        }
        result.SetBone(b, t, r, s, true);
    }
    const bool animatesMotionBone = !m_boneTracks.empty() && m_boneTracks[0] >= 0;
    result.SetMotion(animatesMotionBone, m_pendingTranslation, m_fPendingHeading);
    // Cleared once handed over, or the next evaluation would report the same motion again.
    m_pendingTranslation = VisVector_cl(0.0f, 0.0f, 0.0f);
    m_fPendingHeading = 0.0f;
}
