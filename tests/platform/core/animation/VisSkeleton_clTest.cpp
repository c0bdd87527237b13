/*
 * Checks the bone hierarchy: which parent lists SetBones accepts, how a weight spreads down a
 * subtree and how the bones of two skeletons are matched by name. Bones turns pairs of name and
 * parent index into the list SetBones takes, where -1 marks a root.
 */
#include <platform/core/animation/VisSkeleton_cl.h>

#include "platform/core/animation/AnimationTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::vector<VisSkeletalBone_cl> Bones(const std::vector<std::pair<const char*, int>>& namesAndParents) {
    std::vector<VisSkeletalBone_cl> bones;
    for (const auto& entry : namesAndParents) {
        VisSkeletalBone_cl bone;
        bone.m_name = entry.first;
        bone.m_iParent = entry.second;
        bones.push_back(bone);
    }
    return bones;
}

} // namespace

TEST(VisSkeleton_clTest, ParentsMustExistAndFormNoCycle) {
    VSmartPtr<VisSkeleton_cl> skeleton = new VisSkeleton_cl();
    EXPECT_FALSE(skeleton->SetBones(Bones({{"a", -1}, {"b", 5}})));
    // Here b and c name each other as parent, so neither chain reaches a root. The count of 0
    // below shows that refused lists leave no bones behind.
    EXPECT_FALSE(skeleton->SetBones(Bones({{"a", -1}, {"b", 2}, {"c", 1}})));
    EXPECT_EQ(0, skeleton->GetBoneCount());
    // Children may come before their parents.
    EXPECT_TRUE(skeleton->SetBones(Bones({{"child", 1}, {"root", -1}})));
    EXPECT_EQ(1, skeleton->GetBoneIndexByName("root"));
    EXPECT_EQ(nullptr, skeleton->GetBone(2));
    EXPECT_EQ(-1, skeleton->GetBoneIndexByName(nullptr));
}

TEST(VisSkeleton_clTest, SetBoneWeightRecursiveWritesOnlyTheSubtree) {
    VSmartPtr<VisSkeleton_cl> skeleton = new VisSkeleton_cl();
    ASSERT_TRUE(skeleton->SetBones(Bones({{"Root", -1}, {"Hips", 0}, {"Spine1", 1}, {"LeftLeg", 1}, {"Head", 2}})));
    std::vector<float> weights{0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    // Spine1 is bone 2 and Head, bone 4, hangs below it, so entries 2 and 4 become 1. LeftLeg is a
    // sibling under Hips and keeps 0.5.
    skeleton->SetBoneWeightRecursive(1.0f, skeleton->GetBoneIndexByName("Spine1"), weights.data());
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f, 1.0f, 0.5f, 1.0f}), weights);
    // Index 9 lies outside the five bones, so the weights must stay as they are.
    skeleton->SetBoneWeightRecursive(0.0f, 9, weights.data());
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f, 1.0f, 0.5f, 1.0f}), weights);
}

TEST(VisSkeleton_clTest, BoneMapsMatchByName) {
    VSmartPtr<VisSkeleton_cl> full = tltest::MakeTestSkeleton();
    VSmartPtr<VisSkeleton_cl> part = new VisSkeleton_cl();
    ASSERT_TRUE(part->SetBones(Bones({{"Head", -1}, {"Tail", 0}, {"Spine1", -1}})));
    std::vector<int> map;
    // The map has one entry for each bone of the skeleton it is called on, holding that bone's
    // index in the other one. Tail has no match there and gets -1.
    part->BuildBoneMap(*full, map);
    EXPECT_EQ((std::vector<int>{3, -1, 2}), map);
    full->BuildBoneMap(*full, map);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), map);
}
