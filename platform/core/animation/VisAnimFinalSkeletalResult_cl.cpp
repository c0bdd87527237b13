/*
 * Copies the pose of an input tree onto this result's own skeleton and derives object-space
 * transforms from it. Setting the input builds a bone map once; each update then reads the input's
 * pose through that map. The local pose and the object-space arrays are refreshed together, so
 * bone queries match the local result.
 */
#include <platform/core/animation/VisAnimFinalSkeletalResult_cl.h>

VisAnimFinalSkeletalResult_cl::VisAnimFinalSkeletalResult_cl(VisSkeleton_cl* skeleton) : m_spSkeleton(skeleton) {
    ResetToRestPose();
}

// Clearing the input takes this result off the input's parent count.
VisAnimFinalSkeletalResult_cl::~VisAnimFinalSkeletalResult_cl() { SetSkeletalAnimInput(nullptr); }

void VisAnimFinalSkeletalResult_cl::ResetToRestPose() {
    if (!m_spSkeleton)
        return;
    m_localPose.SetToRestPose(*m_spSkeleton);
    m_spSkeleton->ComputeObjectSpace(m_localPose, m_objectTranslations, m_objectRotations);
}

void VisAnimFinalSkeletalResult_cl::SetSkeletalAnimInput(IVisAnimResultGenerator_cl* input) {
    // Setting the same input again changes neither the parent count nor the map.
    if (input == m_spInput.GetPtr())
        return;
    if (input)
        input->AddParent();
    // The old input is told before the assignment below drops this result's reference to it.
    if (m_spInput)
        m_spInput->RemoveParent();
    m_spInput = input;
    // Indices in the old map belong to the previous input's skeleton. Without a skeleton on either
    // side the map stays empty and every bone takes the rest pose.
    m_boneMap.clear();
    if (input && m_spSkeleton && input->GetSkeleton())
        m_spSkeleton->BuildBoneMap(*input->GetSkeleton(), m_boneMap);
}

bool VisAnimFinalSkeletalResult_cl::GetBoneCurrentObjectSpaceTransformation(int bone, VisVector_cl& translation,
                                                                            VisQuaternion_cl& rotation) const {
    if (bone < 0 || bone >= static_cast<int>(m_objectTranslations.size()))
        return false;
    translation = m_objectTranslations[bone];
    rotation = m_objectRotations[bone];
    return true;
}

void VisAnimFinalSkeletalResult_cl::UpdateForFrame(VisAnimFrameContext_cl& context) {
    if (!m_spSkeleton || !m_spInput)
        return;
    // A second reference keeps the input alive through its update, even if the member is changed
    // meanwhile.
    VSmartPtr<IVisAnimResultGenerator_cl> input = m_spInput;
    input->UpdateForFrame(context);
    TakeInputPose();
}

void VisAnimFinalSkeletalResult_cl::UpdateState(float) {
    if (m_spSkeleton && m_spInput)
        TakeInputPose();
}

void VisAnimFinalSkeletalResult_cl::TakeInputPose() {
    const VisSkeletalAnimResult_cl& pose = m_spInput->GetCurrentResult();
    // Starting from rest gives bones without an animated counterpart a defined pose and keeps
    // nothing from the last frame.
    m_localPose.SetToRestPose(*m_spSkeleton);
    for (int b = 0; b < m_spSkeleton->GetBoneCount(); ++b) {
        // Maps own bone to input bone: if m_boneMap[3] is 7, bone 3 takes the input's bone 7; a
        // negative entry means no match.
        const int inputBone = b < static_cast<int>(m_boneMap.size()) ? m_boneMap[b] : -1;
        if (inputBone >= 0 && inputBone < pose.GetBoneCount() && pose.IsBoneAnimated(inputBone))
            m_localPose.SetBone(b, pose.GetTranslation(inputBone), pose.GetRotation(inputBone),
                                pose.GetScale(inputBone), true);
    }
    // Motion is taken over only when bone 0 has an animated counterpart in the input.
    const bool motionBoneMatches = !m_boneMap.empty() && m_boneMap[0] >= 0 && m_boneMap[0] < pose.GetBoneCount() &&
                                   pose.IsBoneAnimated(m_boneMap[0]);
    if (motionBoneMatches && pose.HasMotion())
        m_localPose.SetMotion(true, pose.GetMotionTranslation(), pose.GetMotionHeading());
    m_spSkeleton->ComputeObjectSpace(m_localPose, m_objectTranslations, m_objectRotations);
}
