/*
 * Joins a mesh to the end of its animation tree and turns each frame's pose into bone transforms
 * and a motion delta for the entity. The frame update pulls the final result, which pulls its
 * input tree, and the bone queries then read what that update left. Deformers are only held here,
 * not run.
 */
#include <platform/core/animation/VisAnimConfig_cl.h>

#include <platform/core/animation/VisAnimFrameContext_cl.h>
#include <platform/core/animation/VisAnimatedObject_cl.h>

VisAnimConfig_cl* VisAnimConfig_cl::CreateSkeletalConfig(VisModel_cl* mesh,
                                                         VisAnimFinalSkeletalResult_cl** finalResult) {
    // Cleared first so that a caller who gets null back doesn't keep an old pointer.
    if (finalResult)
        *finalResult = nullptr;
    if (!mesh || !mesh->GetSkeleton())
        return nullptr;
    VisAnimConfig_cl* config = new VisAnimConfig_cl(mesh);
    if (finalResult)
        *finalResult = config->GetFinalResult();
    return config;
}

// Dereferences the mesh unchecked; CreateSkeletalConfig has already ruled out a null mesh or
// skeleton.
VisAnimConfig_cl::VisAnimConfig_cl(VisModel_cl* mesh)
    : m_spMesh(mesh), m_spFinalResult(new VisAnimFinalSkeletalResult_cl(mesh->GetSkeleton())) {}

VisAnimConfig_cl::VisAnimConfig_cl(VisModel_cl* mesh, int iAnimationType) : m_spMesh(mesh) {
    if (iAnimationType != kVertexAnimation && mesh && mesh->GetSkeleton())
        m_spFinalResult = new VisAnimFinalSkeletalResult_cl(mesh->GetSkeleton());
}

bool VisAnimConfig_cl::GetBoneCurrentLocalSpaceTransformation(int bone, VisVector_cl& translation,
                                                              VisQuaternion_cl& rotation) const {
    if (!m_spFinalResult)
        return false;
    // Local space here means the model's frame, not the parent bone's.
    return m_spFinalResult->GetBoneCurrentObjectSpaceTransformation(bone, translation, rotation);
}

bool VisAnimConfig_cl::GetBoneCurrentWorldSpaceTransformation(const VisAnimatedObject_cl* owner, int bone,
                                                              VisVector_cl& translation,
                                                              VisQuaternion_cl& rotation) const {
    VisVector_cl objectTranslation;
    VisQuaternion_cl objectRotation;
    // On failure the caller's outputs keep their old values, as the results go through
    // temporaries.
    if (!owner || !GetBoneCurrentLocalSpaceTransformation(bone, objectTranslation, objectRotation))
        return false;
    VisAnimatedObject_cl::ToWorldSpace(*owner, objectTranslation, objectRotation, translation, rotation);
    return true;
}

void VisAnimConfig_cl::UpdateForFrame(VisAnimFrameContext_cl& context) {
    if (m_uiLastFrame == context.GetFrame())
        return;
    m_uiLastFrame = context.GetFrame();
    if (!m_spFinalResult)
        return;
    m_spFinalResult->UpdateForFrame(context);
    const VisSkeletalAnimResult_cl& pose = m_spFinalResult->GetCurrentLocalSpaceResult();
    // Without motion the deltas return to zero; otherwise the last step's movement would be
    // reported again each frame.
    m_offsetDelta = pose.HasMotion() ? pose.GetMotionTranslation() : VisVector_cl(0.0f, 0.0f, 0.0f);
    m_fRotationDelta = pose.HasMotion() ? pose.GetMotionHeading() : 0.0f;
}
