#pragma once

#include <platform/core/animation/VisAnimControl_cl.h>
#include <platform/core/animation/VisSkeletalAnimSequence_cl.h>

#include <vector>

// Plays a skeletal sequence over a skeleton. Its tracks are bound to the skeleton's bones by name when it is
// created. Bone 0 is the motion bone: its horizontal translation and its heading stay at their values at time 0
// in the pose, and their change is the motion the pose carries.
class VisSkeletalAnimControl_cl : public VisAnimControl_cl {
public:
    // Null without a skeleton or a sequence.
    static VisSkeletalAnimControl_cl* Create(VisSkeleton_cl* skeleton, VisSkeletalAnimSequence_cl* sequence,
                                             unsigned int flags, float speed, bool play);

    VisSkeletalAnimSequence_cl* GetSkeletalSequence() const { return m_pSequence; }

protected:
    void OnTimeAdvanced(const std::vector<Span>& spans) override;
    void Evaluate(VisSkeletalAnimResult_cl& result) override;

private:
    VisSkeletalAnimControl_cl(VisSkeleton_cl* skeleton, VisSkeletalAnimSequence_cl* sequence, unsigned int flags,
                              float speed, bool play);

    // The motion bone's horizontal translation and heading (degrees) in the sequence at a time.
    void SampleMotion(float time, VisVector_cl& translation, float& heading) const;

    VisSkeletalAnimSequence_cl* m_pSequence;
    // Per bone, the track that animates it, or -1.
    std::vector<int> m_boneTracks;
    // Motion met since the last evaluation.
    VisVector_cl m_pendingTranslation{0.0f, 0.0f, 0.0f};
    float m_fPendingHeading = 0.0f;
};
