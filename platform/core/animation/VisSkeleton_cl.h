#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisQuaternion_cl.h>
#include <platform/core/math/VisVector_cl.h>

#include <string>
#include <vector>

class VisSkeletalAnimResult_cl;

// One bone: its name, its parent (-1 for a root), its rest pose relative to the parent and the inverse bind
// transform (object space to bone space) that skinning uses.
struct VisSkeletalBone_cl {
    std::string m_name;
    int m_iParent = -1;
    VisVector_cl m_localTranslation;
    VisQuaternion_cl m_localRotation;
    VisVector_cl m_localScale{1.0f, 1.0f, 1.0f};
    VisMatrix3x3_cl m_inverseBindRotation;
    VisVector_cl m_inverseBindTranslation;
};

// A model's skeleton. Bone 0 is a root and the motion bone.
class VisSkeleton_cl : public VRefCounter {
public:
    // False (and the skeleton unchanged) when a parent index is out of range or the parents form a cycle.
    bool SetBones(std::vector<VisSkeletalBone_cl> bones);

    int GetBoneCount() const { return static_cast<int>(m_bones.size()); }
    // Null for a bad index.
    const VisSkeletalBone_cl* GetBone(int index) const;
    // Exact byte comparison; -1 when unknown.
    int GetBoneIndexByName(const char* name) const;

    // Writes the weight for the bone and all its descendants; other entries keep their values. The array has
    // one entry per bone.
    void SetBoneWeightRecursive(float weight, int bone, float* weights) const;

    // For every bone of this skeleton, the index of the bone of the same name in source, or -1.
    void BuildBoneMap(const VisSkeleton_cl& source, std::vector<int>& map) const;

    // Object-space translation and rotation of every bone from a local pose over this skeleton (bones the pose
    // does not animate take the rest pose).
    void ComputeObjectSpace(const VisSkeletalAnimResult_cl& localPose, std::vector<VisVector_cl>& translations,
                            std::vector<VisQuaternion_cl>& rotations) const;
    void ComputeRestObjectSpace(std::vector<VisVector_cl>& translations,
                                std::vector<VisQuaternion_cl>& rotations) const;

private:
    std::vector<VisSkeletalBone_cl> m_bones;
    // Bone indices with every parent before its children.
    std::vector<int> m_evaluationOrder;
};
