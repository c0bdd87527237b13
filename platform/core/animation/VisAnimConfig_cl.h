#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/VisAnimFinalSkeletalResult_cl.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/animation/VisVertexDeformerStack_cl.h>

#include <cstdint>

class VisAnimatedObject_cl;
class VisAnimFrameContext_cl;

// Configuration flags: bit 0 hands the motion delta to the entity (set at creation); bit 3 is kept for the game.
enum VisAnimConfigFlags_e : unsigned int { VIS_ANIMCONFIG_MOTIONDELTA = 0x1, VIS_ANIMCONFIG_FLAG8 = 0x8 };

// An entity's animation: its mesh (referenced), the final skeletal result whose input the game sets, and the vertex
// deformers run on the mesh each frame.
class VisAnimConfig_cl : public VRefCounter {
public:
    // The animation type of a configuration made without a skeleton: vertex deformation only.
    static constexpr int kVertexAnimation = 1;

    // A configuration for a model with or without a skeleton; with kVertexAnimation it has no final skeletal result
    // and only runs its deformer stack.
    VisAnimConfig_cl(VisModel_cl* mesh, int iAnimationType);

    // Null without a mesh or for a mesh without a skeleton. The final result, when asked for, is given without an
    // added reference.
    static VisAnimConfig_cl* CreateSkeletalConfig(VisModel_cl* mesh,
                                                  VisAnimFinalSkeletalResult_cl** finalResult = nullptr);

    VisModel_cl* GetMesh() const { return m_spMesh; }
    // None for a configuration of vertex animation.
    VisAnimFinalSkeletalResult_cl* GetFinalResult() const { return m_spFinalResult; }

    void SetVertexDeformerStack(VisVertexDeformerStack_cl* pStack) { m_spDeformerStack = pStack; }
    VisVertexDeformerStack_cl* GetVertexDeformerStack() const { return m_spDeformerStack; }

    unsigned int GetFlags() const { return m_uiFlags; }
    void SetFlags(unsigned int flags) { m_uiFlags = flags; }

    // The motion of the last update: translation in object space (centimetres) and heading change in degrees,
    // positive counter-clockwise seen from above.
    const VisVector_cl& GetOffsetDelta() const { return m_offsetDelta; }
    float GetRotationDelta() const { return m_fRotationDelta; }

    // The bone in the model's frame; false for a bad index.
    bool GetBoneCurrentLocalSpaceTransformation(int bone, VisVector_cl& translation, VisQuaternion_cl& rotation) const;
    // The bone placed by the owner's position, rotation and scaling.
    bool GetBoneCurrentWorldSpaceTransformation(const VisAnimatedObject_cl* owner, int bone, VisVector_cl& translation,
                                                VisQuaternion_cl& rotation) const;

    // For the animation update: at most once per frame.
    void UpdateForFrame(VisAnimFrameContext_cl& context);

private:
    explicit VisAnimConfig_cl(VisModel_cl* mesh);

    VSmartPtr<VisModel_cl> m_spMesh;
    VSmartPtr<VisAnimFinalSkeletalResult_cl> m_spFinalResult;
    VSmartPtr<VisVertexDeformerStack_cl> m_spDeformerStack;
    unsigned int m_uiFlags = VIS_ANIMCONFIG_MOTIONDELTA;
    VisVector_cl m_offsetDelta{0.0f, 0.0f, 0.0f};
    float m_fRotationDelta = 0.0f;
    uint64_t m_uiLastFrame = 0;
};
