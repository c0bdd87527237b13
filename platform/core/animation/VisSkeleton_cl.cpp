/*
 * Holds a bone hierarchy and turns local poses into object space. SetBones checks the parents and
 * derives an order with parents ahead of children; ComputeObjectSpace relies on that order to
 * build each bone from its parent's finished transform in a single pass.
 */
#include <platform/core/animation/VisSkeleton_cl.h>

#include <platform/core/animation/VisSkeletalAnimResult_cl.h>

namespace {

// Scales the columns, which means the scale acts along the bone's own axes before the rotation
// does.
VisMatrix3x3_cl Scaled(const VisMatrix3x3_cl& rotation, const VisVector_cl& scale) {
    VisMatrix3x3_cl m = rotation;
    for (int row = 0; row < 3; ++row) {
        m(row, 0) *= scale.x;
        m(row, 1) *= scale.y;
        m(row, 2) *= scale.z;
    }
    return m;
}

// The rotation of a matrix that may carry a scale: its columns normalised.
VisQuaternion_cl RotationOf(const VisMatrix3x3_cl& linear) {
    VisMatrix3x3_cl m = linear;
    for (int column = 0; column < 3; ++column) {
        VisVector_cl c = m.GetColumn(column);
        // An axis scaled to zero leaves a column without direction, which stays as it is.
        if (c.Normalize() > 0.0f)
            m.SetColumn(column, c);
    }
    return VisQuaternion_cl::FromMatrix(m);
}

} // namespace

bool VisSkeleton_cl::SetBones(std::vector<VisSkeletalBone_cl> bones) {
    const int count = static_cast<int>(bones.size());
    // Checked first because the parent values index the children lists below.
    for (const VisSkeletalBone_cl& bone : bones)
        if (bone.m_iParent < -1 || bone.m_iParent >= count)
            return false;
    // Depth-first from the roots; a bone never reached sits on a cycle.
    std::vector<std::vector<int>> children(count);
    std::vector<int> order;
    for (int i = 0; i < count; ++i)
        if (bones[i].m_iParent >= 0)
            children[bones[i].m_iParent].push_back(i);
    for (int i = 0; i < count; ++i) {
        if (bones[i].m_iParent != -1)
            continue;
        std::vector<int> stack{i};
        while (!stack.empty()) {
            const int b = stack.back();
            stack.pop_back();
            order.push_back(b);
            // Pushed in reverse so that children leave the stack in ascending index order.
            for (auto it = children[b].rbegin(); it != children[b].rend(); ++it)
                stack.push_back(*it);
        }
    }
    // Bones on a cycle have no root above them. With bone 0 a root and bones 1 and 2 each other's
    // parent, the order holds 1 of 3 bones and the set is refused.
    if (static_cast<int>(order.size()) != count)
        return false;
    // Members change only after both checks, so a refused set leaves the earlier bones and order
    // in place.
    m_bones = std::move(bones);
    m_evaluationOrder = std::move(order);
    return true;
}

const VisSkeletalBone_cl* VisSkeleton_cl::GetBone(int index) const {
    if (index < 0 || index >= GetBoneCount())
        return nullptr;
    return &m_bones[index];
}

int VisSkeleton_cl::GetBoneIndexByName(const char* name) const {
    if (!name)
        return -1;
    for (int i = 0; i < GetBoneCount(); ++i)
        if (m_bones[i].m_name == name)
            return i;
    return -1;
}

void VisSkeleton_cl::SetBoneWeightRecursive(float weight, int bone, float* weights) const {
    if (!weights || bone < 0 || bone >= GetBoneCount())
        return;
    for (int i = 0; i < GetBoneCount(); ++i) {
        // Climbs from each bone towards its root and writes the weight if the given bone is met,
        // the bone itself included. The climb ends because SetBones refuses cycles.
        for (int b = i; b >= 0; b = m_bones[b].m_iParent) {
            if (b == bone) {
                weights[i] = weight;
                break;
            }
        }
    }
}

void VisSkeleton_cl::BuildBoneMap(const VisSkeleton_cl& source, std::vector<int>& map) const {
    map.assign(m_bones.size(), -1);
    // Within the same skeleton each bone maps to itself without a name search, even where two
    // bones share a name.
    for (int i = 0; i < GetBoneCount(); ++i)
        map[i] = &source == this ? i : source.GetBoneIndexByName(m_bones[i].m_name.c_str());
}

void VisSkeleton_cl::ComputeObjectSpace(const VisSkeletalAnimResult_cl& localPose,
                                        std::vector<VisVector_cl>& translations,
                                        std::vector<VisQuaternion_cl>& rotations) const {
    const int count = GetBoneCount();
    std::vector<VisMatrix3x3_cl> linear(count);
    translations.assign(count, VisVector_cl(0.0f, 0.0f, 0.0f));
    rotations.assign(count, VisQuaternion_cl());
    // A pose with another bone count is ignored as a whole, and every bone takes its rest values.
    const bool usePose = localPose.GetBoneCount() == count;
    for (int b : m_evaluationOrder) {
        const VisSkeletalBone_cl& bone = m_bones[b];
        const bool animated = usePose && localPose.IsBoneAnimated(b);
        const VisVector_cl& t = animated ? localPose.GetTranslation(b) : bone.m_localTranslation;
        const VisQuaternion_cl& r = animated ? localPose.GetRotation(b) : bone.m_localRotation;
        const VisVector_cl& s = animated ? localPose.GetScale(b) : bone.m_localScale;
        const VisMatrix3x3_cl local = Scaled(r.GetMatrix(), s);
        if (bone.m_iParent < 0) {
            linear[b] = local;
            translations[b] = VisVector_cl(t.x, t.y, t.z);
        } else {
            linear[b] = linear[bone.m_iParent] * local;
            // The parent's matrix still carries its scale, so offsets stretch with it: under a
            // parent scaled by 2, a child 5 units away lands 10 away.
            translations[b] = translations[bone.m_iParent] + linear[bone.m_iParent] * t;
        }
        // Scale is removed only from the returned rotation; the matrix passed on to the children
        // keeps it.
        rotations[b] = RotationOf(linear[b]);
    }
}

void VisSkeleton_cl::ComputeRestObjectSpace(std::vector<VisVector_cl>& translations,
                                            std::vector<VisQuaternion_cl>& rotations) const {
    // A default pose has no bones, so the count test fails and the rest pose is used throughout.
    ComputeObjectSpace(VisSkeletalAnimResult_cl(), translations, rotations);
}
