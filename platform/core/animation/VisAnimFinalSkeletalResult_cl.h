#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/IVisAnimResultGenerator_cl.h>

#include <vector>

class VisAnimFrameContext_cl;

// The end of a configuration's tree: takes the pose of its input, matched to its own skeleton by bone name
// (bones nothing animates take the rest pose), and offers each bone's object-space transform. "Current" means the
// pose of the last animation update; before it, or without an input, the rest pose.
class VisAnimFinalSkeletalResult_cl : public VRefCounter {
public:
    explicit VisAnimFinalSkeletalResult_cl(VisSkeleton_cl* skeleton);
    ~VisAnimFinalSkeletalResult_cl() override;

    VisSkeleton_cl* GetSkeleton() const { return m_spSkeleton; }

    // Several results may share one input.
    void SetSkeletalAnimInput(IVisAnimResultGenerator_cl* input);
    IVisAnimResultGenerator_cl* GetSkeletalAnimInput() const { return m_spInput; }

    const VisSkeletalAnimResult_cl& GetCurrentLocalSpaceResult() const { return m_localPose; }
    // Object-space translation (centimetres) and rotation; false for a bad index.
    bool GetBoneCurrentObjectSpaceTransformation(int bone, VisVector_cl& translation, VisQuaternion_cl& rotation) const;

    // The motion of the last update (see VisSkeletalAnimResult_cl).
    bool HasMotion() const { return m_localPose.HasMotion(); }

    // For the animation update: updates the input for the frame and takes its pose.
    void UpdateForFrame(VisAnimFrameContext_cl& context);
    // Brings the result up to date outside the frame update: takes the input's current pose again. The game
    // passes 0; a time step is not supported here and is ignored (the input advances with the frames).
    void UpdateState(float fTimeDelta);

private:
    void ResetToRestPose();
    void TakeInputPose();

    VSmartPtr<VisSkeleton_cl> m_spSkeleton;
    VSmartPtr<IVisAnimResultGenerator_cl> m_spInput;
    std::vector<int> m_boneMap;
    VisSkeletalAnimResult_cl m_localPose;
    std::vector<VisVector_cl> m_objectTranslations;
    std::vector<VisQuaternion_cl> m_objectRotations;
};
