#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisQuaternion_cl.h>
#include <platform/core/math/VisVector_cl.h>

#include <vector>

class VisAnimFrameContext_cl;

// The animation side of an entity: its model, its animation configuration, the engine switch and the motion
// delta. The entity derives from it and supplies its transform; Vision::Animations updates every animated object in
// the order they were constructed.
class VisAnimatedObject_cl {
public:
    VisAnimatedObject_cl();
    VisAnimatedObject_cl(const VisAnimatedObject_cl&) = delete;
    VisAnimatedObject_cl& operator=(const VisAnimatedObject_cl&) = delete;
    virtual ~VisAnimatedObject_cl();

    // Loads through the model cache; on failure the object is left without a model (null and one log line from the
    // cache) and the result is false.
    bool SetModel(const char* file);
    void SetMesh(VisModel_cl* mesh) { m_spMesh = mesh; }
    VisModel_cl* GetMesh() const { return m_spMesh; }

    void SetAnimConfig(VisAnimConfig_cl* config) { m_spAnimConfig = config; }
    VisAnimConfig_cl* GetAnimConfig() const { return m_spAnimConfig; }

    // While the switch is off the configuration is not updated: its controls and eases stand still, it sends no
    // events and its pose stays. On at construction.
    void SetAnimationEngineSwitch(bool on) { m_bAnimationEngineSwitch = on; }
    bool GetAnimationEngineSwitch() const { return m_bAnimationEngineSwitch; }

    // The bone in the model's own frame, before the object's position, rotation and scaling. Without a
    // configuration for the model, the rest pose. False for a bad index or without a skeleton.
    bool GetBoneCurrentLocalSpaceTransformation(int bone, VisVector_cl& translation, VisQuaternion_cl& rotation) const;
    // position + R x (scaling * local position), R x local rotation.
    bool GetBoneCurrentWorldSpaceTransformation(int bone, VisVector_cl& translation, VisQuaternion_cl& rotation) const;

    // The delta the last animation update handed over (configuration flag bit 0): translation in object space
    // (centimetres) and heading change in degrees, positive counter-clockwise seen from above.
    bool HasMotionDelta() const { return m_bHasMotionDelta; }
    const VisVector_cl& GetMotionDelta() const { return m_motionDelta; }
    float GetMotionDeltaHeading() const { return m_fMotionDeltaHeading; }
    void ResetMotionDelta();

    // The object's transform, which the entity supplies.
    virtual VisVector_cl GetAnimatedObjectPosition() const = 0;
    virtual VisMatrix3x3_cl GetAnimatedObjectRotation() const = 0;
    virtual VisVector_cl GetAnimatedObjectScaling() const = 0;

    static void ToWorldSpace(const VisAnimatedObject_cl& object, const VisVector_cl& localTranslation,
                             const VisQuaternion_cl& localRotation, VisVector_cl& translation,
                             VisQuaternion_cl& rotation);

    // For Vision::Animations: one frame of this object's animation.
    void UpdateAnimationForFrame(VisAnimFrameContext_cl& context);
    // For Vision::Animations, after every object's update: the configuration's deformers on the model's vertices,
    // while the object takes part in the frame.
    void RunVertexDeformers();
    virtual bool IsInFrame() const { return true; }
    // What the frame's deformers made of the model's vertices (model space); empty when none ran or one failed.
    const std::vector<VisVector_cl>& GetDeformedPositions() const { return m_deformedPositions; }
    const std::vector<VisVector_cl>& GetDeformedNormals() const { return m_deformedNormals; }

private:
    VSmartPtr<VisModel_cl> m_spMesh;
    VSmartPtr<VisAnimConfig_cl> m_spAnimConfig;
    bool m_bAnimationEngineSwitch = true;
    bool m_bHasMotionDelta = false;
    VisVector_cl m_motionDelta{0.0f, 0.0f, 0.0f};
    float m_fMotionDeltaHeading = 0.0f;
    std::vector<VisVector_cl> m_deformedPositions;
    std::vector<VisVector_cl> m_deformedNormals;
};
