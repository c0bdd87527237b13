#pragma once

#include <platform/core/math/VisQuaternion_cl.h>
#include <platform/core/math/VisVector_cl.h>

#include <vector>

class VisSkeleton_cl;

// A local pose: translation, rotation and scale per bone, relative to the parent, with a flag for the bones it
// animates. It also carries the motion of the motion bone (bone 0) since the previous update: the horizontal
// translation in object space (centimetres) and the heading change (degrees, counter-clockwise seen from above).
class VisSkeletalAnimResult_cl {
public:
    // Every bone not animated, at identity.
    void Reset(int boneCount);
    // Every bone at the skeleton's rest pose, none animated, no motion.
    void SetToRestPose(const VisSkeleton_cl& skeleton);

    int GetBoneCount() const { return static_cast<int>(m_translations.size()); }
    bool IsBoneAnimated(int bone) const { return m_animated[bone] != 0; }
    const VisVector_cl& GetTranslation(int bone) const { return m_translations[bone]; }
    const VisQuaternion_cl& GetRotation(int bone) const { return m_rotations[bone]; }
    const VisVector_cl& GetScale(int bone) const { return m_scales[bone]; }
    void SetBone(int bone, const VisVector_cl& translation, const VisQuaternion_cl& rotation, const VisVector_cl& scale,
                 bool animated = true);

    bool HasMotion() const { return m_bHasMotion; }
    const VisVector_cl& GetMotionTranslation() const { return m_motionTranslation; }
    float GetMotionHeading() const { return m_fMotionHeading; }
    void SetMotion(bool hasMotion, const VisVector_cl& translation, float heading);

private:
    std::vector<VisVector_cl> m_translations;
    std::vector<VisQuaternion_cl> m_rotations;
    std::vector<VisVector_cl> m_scales;
    std::vector<unsigned char> m_animated;
    bool m_bHasMotion = false;
    VisVector_cl m_motionTranslation{0.0f, 0.0f, 0.0f};
    float m_fMotionHeading = 0.0f;
};
