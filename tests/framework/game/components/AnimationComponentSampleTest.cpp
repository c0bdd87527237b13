/*
 * Runs the animation code against real sample data: configurations, a model and a scene from the
 * built data directory. Three tests load a configuration into states and layers, activate the
 * states on the player model and check names, layers, types and key event times. The other two
 * load the scene, switch its character from idle to jogging by signals and step frames by hand,
 * reading the recorded signals or the motion delta. The fixture mounts the data directory
 * beforehand and releases the world, singletons and directory afterwards.
 */
#include "game/components/AnimationComponent.h"
#include "media/sound/SoundSystem.h"
#include "media/video/VideoManager.h"

#include "framework/game/animation/AnimationTestSupport.h"

#include <platform/core/animation/VisAnimConfig_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace QL;

namespace {

// Seconds of animation time per frame, so 16 frames are 0.8 s and 64 frames are 3.2 s; the
// expected steps and distance below depend on it.
constexpr float kStep = 0.05f;

// The sample character of the working folder the build assembles: its model, its configuration and its place in
// the test scene.
class AnimationComponentSampleTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        gametest::EntityTest::SetUp();
        m_data = std::string(TL_BINARY_DIR) + "/game/data";
        // A failed assertion here keeps the test body from running, since nothing could be loaded
        // without the directory.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.c_str()));
    }

    void TearDown() override {
        // The world goes first, while the base fixture, the singletons and the data directory that
        // its content came from are still there.
        Vision::LoadWorld(nullptr);
        gametest::EntityTest::TearDown();
        // The test court's ambience and video wall made them on first use.
        SoundSystem::DestroyInstance();
        VideoManager::DestroyInstance();
        // Counts down because removing an entry shifts the later ones; the indices still to be
        // visited stay valid.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_data)
                VisFile_cl::RemoveDataDirectory(i);
    }

    // The scene's character with the animation component its set-up gave it from its blueprint; the recorder
    // listens from then on.
    AnimationComponent* LoadCharacter() {
        // Uses EXPECT and null returns because the ASSERT macros need a function returning void.
        // Callers must assert that the result is not null before calling Frames, which uses
        // m_character unchecked.
        EXPECT_TRUE(Vision::LoadWorld("Scenes\\TestCourt.vscene"));
        m_character = dynamic_cast<GameEntity*>(Vision::Game.SearchEntity("player"));
        if (!m_character)
            return nullptr;
        EXPECT_STREQ(m_character->GetBlueprintName(), "XMLData\\blueprints\\characters\\player.xml");
        m_recorder = std::make_unique<gametest::AnimationSignalRecorder>(m_character);
        AnimationComponent* component = m_character->GetComponentOfType<AnimationComponent>();
        if (!component)
            return nullptr;
        EXPECT_EQ(component->GetConfigName(), "anim\\player");
        EXPECT_EQ(m_character->Components().Count(), 1);
        return component;
    }

    // Lets the character think before the animations advance, so a signal fired between calls is
    // already in place when the first step of kStep is applied.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_character->PreThinkFunction();
            m_character->ThinkFunction();
            Vision::Animations.UpdateAnimations(kStep);
        }
    }

    // Kept so that TearDown can find the directory again by its path, as its index may have
    // changed.
    std::string m_data;
    GameEntity* m_character = nullptr;
    std::unique_ptr<gametest::AnimationSignalRecorder> m_recorder;
};

TEST_F(AnimationComponentSampleTest, EverySequenceOfTheConfigurationIsInItsStatesSets) {
    AnimationStateMap states;
    AnimationLayerList layers;
    ASSERT_TRUE(AnimationConfigManager::GetInstance()->Load("anim\\player", states, layers));
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->GetName(), "base");
    EXPECT_EQ(layers[1]->GetName(), "idle");
    EXPECT_TRUE(layers[1]->GetMask().empty());
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states["locomotion"]->GetSequences().size(), 8u);
    EXPECT_EQ(states["standing"]->GetSequences().size(), 1u);

    VSmartPtr<VisModel_cl> model =
        VisModelManager_cl::GlobalManager().LoadModel("Models\\characters\\player\\player.model");
    ASSERT_NE(model, nullptr);
    // The model's own set is the baseline for the counts of 1 and 2 below.
    ASSERT_EQ(model->GetSequenceSetCollection()->GetCount(), 1);
    // The state served by the model's own set first, then the one that brings a set of its own, twice.
    for (const char* name : {"standing", "locomotion", "locomotion"}) {
        SCOPED_TRACE(name);
        AnimationState* state = states[name];
        EXPECT_TRUE(state->Activate(model));
        // Standing adds no set, so the count stays 1; locomotion adds one and makes it 2. The
        // repeated locomotion must give 2 again, not 3, so activating a state anew doesn't pile up
        // sets.
        EXPECT_EQ(model->GetSequenceSetCollection()->GetCount(), state == states["standing"] ? 1 : 2);
        for (const auto& entry : state->GetSequences()) {
            SCOPED_TRACE(entry.first);
            AnimationSequence* sequence = entry.second;
            ASSERT_NE(sequence->GetEngineSequence(), nullptr);
            EXPECT_EQ(sequence->GetSequenceName(), entry.first);
            const float length = sequence->GetEngineSequence()->GetLength();
            // An event must lie within the length of its sequence, both ends included.
            for (const AnimationKeyEvent& event : sequence->GetKeyEvents()) {
                EXPECT_GE(event.time, 0.0f) << event.name;
                EXPECT_LE(event.time, length) << event.name;
            }
        }
        state->Deactivate();
    }
}

TEST_F(AnimationComponentSampleTest, TheFieldPlayerHasOneLayerAndEveryAnimationOfTheHandballState) {
    AnimationStateMap states;
    AnimationLayerList layers;
    ASSERT_TRUE(AnimationConfigManager::GetInstance()->Load("anim\\fieldplayer", states, layers));
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->GetName(), "base");
    ASSERT_EQ(states.size(), 1u);
    AnimationState* state = states["handball"];
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->GetSequences().size(), 51u);
    // These names must stay out of the state; the total of 51 alone wouldn't show one of them
    // taking the place of another.
    for (const char* unplayed : {"anim_wurf_normal", "anim_catch_01", "anim_rot_90_cw", "anim_rot_90_ccw"})
        EXPECT_EQ(state->GetSequences().count(unplayed), 0u) << unplayed;

    struct Kind {
        const char* name;
        int type;
        float blendTime;
    };
    // A sample across both types and the three blend times, not the full list of 51.
    const Kind kinds[] = {
        {"anim_idle_01", AnimationSequence::kLooping, 0.2f},
        {"anim_jog_ball_exhausted", AnimationSequence::kLooping, 0.2f},
        {"anim_runcycle_ball", AnimationSequence::kLooping, 0.2f},
        {"anim_idle_04", AnimationSequence::kOneShot, 0.3f},
        {"anim_jog_to_idle_ball", AnimationSequence::kOneShot, 0.2f},
        {"anim_idle_jog_left", AnimationSequence::kOneShot, 0.1f},
        {"anim_sprungwurf_weit_wurf_02", AnimationSequence::kOneShot, 0.1f},
        {"anim_catch_-135_deg", AnimationSequence::kOneShot, 0.1f},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Asserted first, so that at() is only reached with a name that exists.
        ASSERT_EQ(state->GetSequences().count(kind.name), 1u);
        EXPECT_EQ(state->GetSequences().at(kind.name)->GetType(), kind.type);
        EXPECT_FLOAT_EQ(state->GetSequences().at(kind.name)->GetBlendTime(), kind.blendTime);
    }
    // The name a state uses and the engine sequence behind it may differ; code that looks up by
    // one must not assume the other.
    EXPECT_EQ(state->GetSequences().at("anim_idle_jog_right")->GetSequenceName(), "anim_idle_jog_right_inplace");

    VSmartPtr<VisModel_cl> model =
        VisModelManager_cl::GlobalManager().LoadModel("Models\\characters\\player\\player.model");
    ASSERT_NE(model, nullptr);
    // The engine sequences checked below are looked up after activation, which binds the state to
    // this model.
    EXPECT_TRUE(state->Activate(model));
    int footEvents = 0;
    for (const auto& entry : state->GetSequences()) {
        SCOPED_TRACE(entry.first);
        AnimationSequence* sequence = entry.second;
        EXPECT_EQ(sequence->GetLayer(), layers[0]);
        ASSERT_NE(sequence->GetEngineSequence(), nullptr);
        const float length = sequence->GetEngineSequence()->GetLength();
        for (const AnimationKeyEvent& event : sequence->GetKeyEvents()) {
            EXPECT_GE(event.time, 0.0f) << event.name;
            EXPECT_LE(event.time, length) << event.name;
            // The conditional covers the whole "or" expression, so each matching event adds 1 and
            // all others add 0.
            footEvents += event.name == "left_foot_down" || event.name == "right_foot_down" ? 1 : 0;
        }
    }
    EXPECT_EQ(footEvents, 2 * 11) << "the six jogs and runs and the five stops step twice a play";
    state->Deactivate();
}

TEST_F(AnimationComponentSampleTest, TheKeeperHasEveryNameItsMovementCanPlayAllOnTheBaseLayer) {
    AnimationStateMap states;
    AnimationLayerList layers;
    ASSERT_TRUE(AnimationConfigManager::GetInstance()->Load("anim\\keeper", states, layers));
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->GetName(), "base");
    EXPECT_EQ(layers[1]->GetName(), "overlay");
    ASSERT_EQ(states.size(), 1u);
    AnimationState* state = states["keeper"];
    ASSERT_NE(state, nullptr);

    // Builds the expected names from their parts: 8 directions by 4 paces give 32, 3 rows by 5
    // columns by 2 variants give 30, the numbered loop gives 11, and 4 idles and 2 single names
    // follow, 79 in all.
    std::vector<std::string> names;
    for (const char* step : {"MOVERIGHT", "MOVEFORTHRIGHT", "MOVEFORWARD", "MOVEFORTHLEFT", "MOVELEFT", "MOVEBACKLEFT",
                             "MOVEBACKWARD", "MOVEBACKRIGHT"})
        for (const char* pace : {"", "_SLOW", "_FAST", "_JUMP"})
            names.push_back(std::string(step) + pace);
    for (const char* row : {"O", "M", "U"})
        for (const char* column : {"RR", "R", "M", "L", "LL"})
            for (const char* variant : {"1", "2"})
                names.push_back(std::string("KEEP_") + column + row + variant);
    for (int v = 1; v <= 4; ++v) {
        // There are only three of these, against four each of HAPPY and ANGRY.
        if (v <= 3)
            names.push_back("KEEP_HAMPELMANN" + std::to_string(v));
        names.push_back("HAPPY" + std::to_string(v));
        names.push_back("ANGRY" + std::to_string(v));
    }
    const std::vector<std::string> idles = {"IDLE1", "IDLE_SLOW1", "IDLE_FAST1", "IDLE_JUMP1"};
    names.insert(names.end(), idles.begin(), idles.end());
    names.push_back("PassBall");
    names.push_back("anim_catch");
    // Equal sizes, together with the check below that each name is present, mean that the state
    // holds exactly these names and no others.
    EXPECT_EQ(state->GetSequences().size(), names.size());

    VSmartPtr<VisModel_cl> model =
        VisModelManager_cl::GlobalManager().LoadModel("Models\\characters\\player\\player.model");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(state->Activate(model));
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ASSERT_EQ(state->GetSequences().count(name), 1u);
        AnimationSequence* sequence = state->GetSequences().at(name);
        EXPECT_EQ(sequence->GetLayer(), layers[0]);
        // The four idles loop and everything else plays once, including the steps, so a held
        // movement doesn't repeat by itself.
        const bool idle = std::find(idles.begin(), idles.end(), name) != idles.end();
        EXPECT_EQ(sequence->GetType(), idle ? AnimationSequence::kLooping : AnimationSequence::kOneShot);
        ASSERT_NE(sequence->GetEngineSequence(), nullptr);
        const float length = sequence->GetEngineSequence()->GetLength();
        for (const AnimationKeyEvent& event : sequence->GetKeyEvents()) {
            EXPECT_GE(event.time, 0.0f) << event.name;
            EXPECT_LE(event.time, length) << event.name;
        }
        // Steps put their feet down; nothing else makes a sound of its own.
        EXPECT_EQ(sequence->GetKeyEvents().size(), name.compare(0, 4, "MOVE") == 0 ? 2u : 0u);
    }
    // The middle column and middle row, variant 1. As with the fast step to the left, the game's
    // name maps to a differently named engine sequence.
    EXPECT_EQ(state->GetSequences().at("KEEP_MM1")->GetSequenceName(), "keeper_catch_centre");
    EXPECT_EQ(state->GetSequences().at("MOVELEFT_FAST")->GetSequenceName(), "keeper_step_left");
    state->Deactivate();
}

TEST_F(AnimationComponentSampleTest, TheCharacterIdlesFromTheFirstFrameAndStepsOncePerCycleWhenJogging) {
    AnimationComponent* component = LoadCharacter();
    ASSERT_NE(component, nullptr);
    ASSERT_TRUE(component->IsSetUp());
    EXPECT_EQ(component->GetCurrentState()->GetName(), "locomotion");
    // The idle started with the set-up, before any frame: it alone runs, fully blended in, at its start.
    ASSERT_EQ(component->GetRunningSequences().size(), 1u);
    AnimationSequence* idle = component->GetRunningSequences().at(0);
    EXPECT_EQ(idle->GetName(), "anim_idle_01");
    EXPECT_TRUE(idle->IsImmediate());
    // Compared exactly, because no frame has run yet and nothing has advanced the time or the
    // blend.
    EXPECT_EQ(idle->GetControl()->GetCurrentSequenceTime(), 0.0f);
    EXPECT_EQ(idle->GetEaseValue(), 1.0f);
    EXPECT_EQ(idle->GetLayer()->GetEaseValue(), 1.0f);
    EXPECT_TRUE(m_recorder->Trace().empty());
    Frames(1);
    EXPECT_GT(idle->GetControl()->GetCurrentSequenceTime(), 0.0f);

    // What the movement component sends on Walk.
    m_character->Fire<std::string>(Signals::StopAllLayerAnimations, "idle");
    m_character->Fire<std::string>(Signals::SetAnimation, "anim_jog_forward");
    // 64 frames are 3.2 s. Two steps per cycle and eight steps expected make four cycles, or about
    // 0.8 s for each.
    Frames(64);
    std::vector<std::string> steps;
    // The trace also holds "started:" and "ended:" entries; rfind from position 0 keeps only those
    // that begin with "event:".
    for (const std::string& entry : m_recorder->Trace())
        if (entry.rfind("event:", 0) == 0)
            steps.push_back(entry);
    ASSERT_EQ(steps.size(), 8u);
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], i % 2 == 0 ? "event:left_foot_down" : "event:right_foot_down") << i;
    // Exactly one end and one start show that the idle didn't come back and the jog wasn't
    // restarted at each loop.
    EXPECT_EQ(m_recorder->Count("ended:anim_idle_01"), 1);
    EXPECT_EQ(m_recorder->Count("started:anim_jog_forward"), 1);
}

TEST_F(AnimationComponentSampleTest, JoggingHandsTheMotionOverOnlyWithConfigurationBit0) {
    AnimationComponent* component = LoadCharacter();
    ASSERT_NE(component, nullptr);
    m_character->Fire<std::string>(Signals::StopAllLayerAnimations, "idle");
    m_character->Fire<std::string>(Signals::SetAnimation, "anim_jog_forward");
    // 0.8 s pass unmeasured, so the change from idle to jogging stays out of the sum.
    Frames(16);

    VisVector_cl sum(0.0f, 0.0f, 0.0f);
    for (int frame = 0; frame < 16; ++frame) {
        Frames(1);
        // The delta is read after every single frame, as each one carries only that frame's share
        // of the motion.
        ASSERT_TRUE(m_character->HasMotionDelta());
        sum += m_character->GetMotionDelta();
        VisVector_cl root;
        VisQuaternion_cl rotation;
        ASSERT_TRUE(m_character->GetBoneCurrentLocalSpaceTransformation(0, root, rotation));
        // While the motion is handed over as a delta, the root bone has to stay in place
        // horizontally; otherwise the movement would show twice, in the entity and in the pose.
        EXPECT_NEAR(root.x, 0.0f, 1e-3f);
        EXPECT_NEAR(root.y, 0.0f, 1e-3f);
    }
    EXPECT_NEAR(sum.x, 0.0f, 0.1f);
    // The 16 measured frames cover 0.8 s, so 200 units along negative y correspond to 250 units
    // per second. Sideways and vertical motion cancel out over that span.
    EXPECT_NEAR(sum.y, -200.0f, 0.5f);
    EXPECT_NEAR(sum.z, 0.0f, 0.1f);

    VisAnimConfig_cl* config = m_character->GetAnimConfig();
    // Clears only the motion delta bit and leaves the other flags as they are.
    config->SetFlags(config->GetFlags() & ~static_cast<unsigned>(VIS_ANIMCONFIG_MOTIONDELTA));
    // One more frame has to run under the changed flags before the missing delta can be observed.
    Frames(1);
    EXPECT_FALSE(m_character->HasMotionDelta());
}

} // namespace
