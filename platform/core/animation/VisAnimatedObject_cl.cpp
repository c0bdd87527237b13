/*
 * Connects a model and an animation configuration to an object whose transform the derived class
 * supplies. The manager first calls UpdateAnimationForFrame, which leaves a motion delta, and
 * later RunVertexDeformers, which leaves the deformed vertex arrays; both stay readable until they
 * are next reset. Bone queries use the configuration's final result if it belongs to the model's
 * skeleton, and the rest pose otherwise.
 */
#include <platform/core/animation/VisAnimatedObject_cl.h>

#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisModelManager_cl.h>

// The manager keeps the bare pointer, so the destructor has to take it out again.
VisAnimatedObject_cl::VisAnimatedObject_cl() { Vision::GetAnimations().RegisterAnimatedObject(this); }

VisAnimatedObject_cl::~VisAnimatedObject_cl() { Vision::GetAnimations().UnregisterAnimatedObject(this); }

bool VisAnimatedObject_cl::SetModel(const char* file) {
    // A null or empty name just clears the model. The configuration is not touched and may still
    // belong to another skeleton.
    m_spMesh = file && *file ? VisModelManager_cl::GlobalManager().LoadModel(file) : nullptr;
    return m_spMesh != nullptr;
}

bool VisAnimatedObject_cl::GetBoneCurrentLocalSpaceTransformation(int bone, VisVector_cl& translation,
                                                                  VisQuaternion_cl& rotation) const {
    const VisSkeleton_cl* skeleton = m_spMesh ? m_spMesh->GetSkeleton() : nullptr;
    if (!skeleton || bone < 0 || bone >= skeleton->GetBoneCount())
        return false;
    // A result made for another skeleton would give this bone index a different meaning, hence the
    // comparison.
    if (m_spAnimConfig && m_spAnimConfig->GetFinalResult() &&
        m_spAnimConfig->GetFinalResult()->GetSkeleton() == skeleton)
        return m_spAnimConfig->GetBoneCurrentLocalSpaceTransformation(bone, translation, rotation);
    std::vector<VisVector_cl> translations;
    std::vector<VisQuaternion_cl> rotations;
    // This computes the whole skeleton to return one bone, so many queries in a row repeat the
    // work.
    skeleton->ComputeRestObjectSpace(translations, rotations);
    translation = translations[bone];
    rotation = rotations[bone];
    return true;
}

bool VisAnimatedObject_cl::GetBoneCurrentWorldSpaceTransformation(int bone, VisVector_cl& translation,
                                                                  VisQuaternion_cl& rotation) const {
    VisVector_cl localTranslation;
    VisQuaternion_cl localRotation;
    if (!GetBoneCurrentLocalSpaceTransformation(bone, localTranslation, localRotation))
        return false;
    // Working through locals leaves the caller's outputs untouched when the lookup fails.
    ToWorldSpace(*this, localTranslation, localRotation, translation, rotation);
    return true;
}

void VisAnimatedObject_cl::ToWorldSpace(const VisAnimatedObject_cl& object, const VisVector_cl& localTranslation,
                                        const VisQuaternion_cl& localRotation, VisVector_cl& translation,
                                        VisQuaternion_cl& rotation) {
    const VisMatrix3x3_cl r = object.GetAnimatedObjectRotation();
    const VisVector_cl s = object.GetAnimatedObjectScaling();
    // Scaling acts along the model's axes before the rotation: scaling (2, 1, 1) takes (10, 0, 0)
    // to (20, 0, 0), which is then turned and moved.
    const VisVector_cl scaled(s.x * localTranslation.x, s.y * localTranslation.y, s.z * localTranslation.z);
    translation = object.GetAnimatedObjectPosition() + r * scaled;
    rotation = VisQuaternion_cl::FromMatrix(r) * localRotation;
    rotation.Normalize();
}

void VisAnimatedObject_cl::ResetMotionDelta() {
    m_bHasMotionDelta = false;
    m_motionDelta = VisVector_cl(0.0f, 0.0f, 0.0f);
    m_fMotionDeltaHeading = 0.0f;
}

void VisAnimatedObject_cl::UpdateAnimationForFrame(VisAnimFrameContext_cl& context) {
    // Reset before the early return, so that an object which is switched off does not hand out the
    // previous frame's motion again.
    ResetMotionDelta();
    if (!m_bAnimationEngineSwitch || !m_spAnimConfig || !m_spAnimConfig->GetFinalResult() ||
        !m_spAnimConfig->GetFinalResult()->GetSkeletalAnimInput())
        return;
    VSmartPtr<VisAnimConfig_cl> config = m_spAnimConfig;
    config->UpdateForFrame(context);
    if (config->GetFlags() & VIS_ANIMCONFIG_MOTIONDELTA) {
        m_bHasMotionDelta = true;
        m_motionDelta = config->GetOffsetDelta();
        m_fMotionDeltaHeading = config->GetRotationDelta();
    }
}

void VisAnimatedObject_cl::RunVertexDeformers() {
    // A deformer may replace the object's configuration or model, so local references hold them
    // and the stack until the run is over.
    VSmartPtr<VisAnimConfig_cl> config = m_spAnimConfig;
    VSmartPtr<VisModel_cl> mesh = m_spMesh;
    VSmartPtr<VisVertexDeformerStack_cl> stack = config ? config->GetVertexDeformerStack() : nullptr;
    if (!stack || !mesh || stack->GetDeformerCount() == 0 || !IsInFrame()) {
        m_deformedPositions.clear();
        m_deformedNormals.clear();
        return;
    }
    // The arrays keep their storage from frame to frame.
    const VisMeshData_cl& data = mesh->GetMeshData();
    // Starting from the model's own vertices each time keeps deformations from adding up over the
    // frames.
    m_deformedPositions.assign(data.m_positions.begin(), data.m_positions.end());
    m_deformedNormals.assign(data.m_normals.begin(), data.m_normals.end());
    // RunDeformers gets one count for both arrays, so missing normals are filled up with +Z.
    m_deformedNormals.resize(m_deformedPositions.size(), VisVector_cl(0.0f, 0.0f, 1.0f));
    // A failed run may have changed some vertices already, so the partial work is dropped.
    if (!stack->RunDeformers(m_deformedPositions.data(), m_deformedNormals.data(),
                             static_cast<int>(m_deformedPositions.size()))) {
        m_deformedPositions.clear();
        m_deformedNormals.clear();
    }
}
