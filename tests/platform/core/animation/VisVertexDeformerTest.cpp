/*
 * Tests how vertex deformers change an entity's vertices in the animation phase. The fixture loads
 * a model of one triangle and links entity, animation configuration and deformer stack; each test
 * then puts LiftDeformer objects on the stack. Running the phase hands them the vertex arrays, and
 * the outcome is read from the entity's deformed positions or from the draw list. The tests own
 * the deformers while the stack goes with the configuration, so either side may be destroyed
 * first.
 */
#include <platform/core/animation/IVisVertexDeformer_cl.h>
#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/animation/VisAnimManager_cl.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/animation/VisVertexDeformerStack_cl.h>
#include <platform/core/app/VisFramePhases_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include "platform/core/animation/AnimationTestSupport.h"
#include "platform/core/animation/GltfTestBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using tltest::GltfTestBuilder;
using tltest::ScopedDataDirectory;

// Lifts every vertex by its offset and records what it was handed.
class LiftDeformer : public IVisVertexDeformer_cl {
public:
    LiftDeformer(VisVertexDeformerStack_cl* stack, float lift) : IVisVertexDeformer_cl(stack), m_lift(lift) {}
    bool IsActive() const override { return m_active; }
    bool UpdateDeformer(VisVector_cl* positions, VisVector_cl* normals, int count) override {
        ++m_calls;
        // Copied before the lift, so that a test can compare what the stack passed in with the
        // model's own positions.
        m_handed.assign(positions, positions + count);
        m_normalCount = normals ? count : 0;
        for (int i = 0; i < count; ++i)
            positions[i].z += m_lift;
        // Runs in the middle of the phase, after the vertices are written, so that a test can
        // change stacks and entities while they are being worked on.
        if (m_onUpdate)
            m_onUpdate();
        return m_succeed;
    }

    float m_lift;
    bool m_active = true;
    bool m_succeed = true;
    int m_calls = 0;
    int m_normalCount = 0;
    std::vector<VisVector_cl> m_handed;
    std::function<void()> m_onUpdate;
};

class VisVertexDeformerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GltfTestBuilder b;
        b.AddTriangle({0, 0, 0, 100, 0, 0, 0, 100, 0}, {});
        // The order matters: the file must exist before SetModel loads it, and the configuration
        // is built from the mesh that the entity has only after that.
        m_data.Write("sheet.model", b.Glb());
        m_entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0));
        ASSERT_TRUE(m_entity->SetModel("sheet.model"));
        m_stack = new VisVertexDeformerStack_cl();
        m_config = new VisAnimConfig_cl(m_entity->GetMesh(), VisAnimConfig_cl::kVertexAnimation);
        m_config->SetVertexDeformerStack(m_stack);
        m_entity->SetAnimConfig(m_config);
    }
    void TearDown() override {
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            entity->Free();
        // The entities go before the models they use are unloaded.
        Vision::Game.FreeRemovedEntities();
        VisModelManager_cl::GlobalManager().UnloadAll();
    }
    static void AnimationPhase() { Vision::GetFramePhases().Run(VisFramePhase::Animation); }

    ScopedDataDirectory m_data;
    VisBaseEntity_cl* m_entity = nullptr;
    VisVertexDeformerStack_cl* m_stack = nullptr;
    VisAnimConfig_cl* m_config = nullptr;
};

TEST_F(VisVertexDeformerTest, AStackRefersToItsDeformersWhichLeaveItOnRemovalOrDestruction) {
    EXPECT_EQ(m_config->GetFinalResult(), nullptr);
    LiftDeformer first(m_stack, 1.0f);
    // Held by pointer so that it can be destroyed while the stack lives on; its destructor must
    // bring the count from 2 down to 1.
    auto second = std::make_unique<LiftDeformer>(m_stack, 2.0f);
    ASSERT_EQ(m_stack->GetDeformerCount(), 2);
    EXPECT_EQ(first.GetStack(), m_stack);
    second.reset();
    ASSERT_EQ(m_stack->GetDeformerCount(), 1);
    m_stack->RemoveDeformer(&first);
    EXPECT_EQ(first.GetStack(), nullptr);
    // Added again so that the stack still has a deformer at the moment it is destroyed.
    m_stack->AddDeformer(&first);
    // The stack goes with the entity's configuration; its deformer is left without one.
    m_entity->SetAnimConfig(nullptr);
    EXPECT_EQ(first.GetStack(), nullptr);
}

TEST_F(VisVertexDeformerTest, ActiveDeformersRunOncePerAnimationPhaseOnPrefilledArraysAndTheResultIsDrawn) {
    LiftDeformer lift(m_stack, 5.0f);
    // A lift of 100 would stand out in the result if an inactive deformer were run after all.
    LiftDeformer idle(m_stack, 100.0f);
    idle.m_active = false;
    AnimationPhase();
    EXPECT_EQ(lift.m_calls, 1);
    EXPECT_EQ(idle.m_calls, 0);
    // Read after the phase: had the lift gone into the model, these positions would differ by 5
    // from the ones handed to the deformer.
    const std::vector<VisVector_cl> rest = m_entity->GetMesh()->GetMeshData().m_positions;
    ASSERT_EQ(lift.m_handed.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(lift.m_handed[i].IsEqual(rest[i], 1e-4f));
    EXPECT_EQ(lift.m_normalCount, 3);
    ASSERT_EQ(m_entity->GetDeformedPositions().size(), 3u);
    EXPECT_FLOAT_EQ(m_entity->GetDeformedPositions()[2].z, rest[2].z + 5.0f);
    // The model itself stays as loaded.
    EXPECT_EQ(m_entity->GetMesh()->GetMeshData().m_positions[2].z, rest[2].z);

    VisCamera_cl::GetMainCamera()->SetPosition(VisVector_cl(0, 0, 0));
    VisNullRenderer_cl::GetInstance().RenderFrame();
    // Without this flag the test would pass when the draw list holds no item for the entity, as
    // the checks in the loop would never run.
    bool drawn = false;
    for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D())
        if (item.m_kind == "entity" && item.m_pEntity == m_entity) {
            drawn = true;
            ASSERT_EQ(item.m_deformedPositions.size(), 3u);
            EXPECT_FLOAT_EQ(item.m_deformedPositions[0].z, rest[0].z + 5.0f);
        }
    EXPECT_TRUE(drawn);

    // A failing deformer leaves the model's own vertices for the frame.
    lift.m_succeed = false;
    AnimationPhase();
    // The deformer was called and had already added its lift before it returned false, so the
    // empty result shows that its work is dropped as a whole.
    EXPECT_EQ(lift.m_calls, 2);
    EXPECT_TRUE(m_entity->GetDeformedPositions().empty());
}

TEST_F(VisVertexDeformerTest, ADeformerMayRemoveAnotherOrFreeAnEntityWhileTheStacksRun) {
    LiftDeformer first(m_stack, 1.0f);
    auto second = std::make_unique<LiftDeformer>(m_stack, 1.0f);
    VisBaseEntity_cl* other = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0));
    ASSERT_TRUE(other->SetModel("sheet.model"));
    VisVertexDeformerStack_cl* otherStack = new VisVertexDeformerStack_cl();
    VisAnimConfig_cl* otherConfig = new VisAnimConfig_cl(other->GetMesh(), VisAnimConfig_cl::kVertexAnimation);
    otherConfig->SetVertexDeformerStack(otherStack);
    other->SetAnimConfig(otherConfig);
    LiftDeformer third(otherStack, 1.0f);
    // While the first stack runs, this destroys the next deformer on that stack and frees the
    // entity whose stack holds third. The loop over the deformers and the one over the entities
    // must both cope with the loss, and third must not be called although it is active.
    first.m_onUpdate = [&] {
        second.reset();
        other->Free();
    };
    AnimationPhase();
    EXPECT_EQ(first.m_calls, 1);
    EXPECT_EQ(third.m_calls, 0);
    // Called while third is still in scope, so the other entity's stack can go before its deformer
    // does.
    Vision::Game.FreeRemovedEntities();
}

} // namespace
