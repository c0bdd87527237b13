/*
 * Runs an AnimationComponent on a test entity in fixed time steps and checks the signals, running
 * sequences, mixer weights and archives that result. The fixture writes two animation
 * configurations and a blueprint to the data directory, builds a small model, and attaches a
 * derived component whose hooks are recorded. Tests send requests as entity signals, advance
 * frames, then compare the recorder's trace with the state of the component, its layers and its
 * sequences. Create() must run before the helpers that send signals or look up sequences, because
 * they work on the entity, component and recorder it created last.
 */
#include "game/components/AnimationComponent.h"

#include "game/entities/SkinnedEntity.h"
#include "game/signals/SignalRegistry.h"

#include "framework/game/animation/AnimationTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisAnimConfig_cl.h>

#include <gmock/gmock.h>

#include <map>

using namespace QL;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// One sixteenth is exact in binary, and the lengths and blend times used here are whole multiples
// of it. Sums of steps therefore land exactly on the boundaries, and floats can be compared with
// EXPECT_EQ: a blend of 0.25 takes 4 frames, one of 0.5 takes 8, and a sequence of length 1 takes
// 16.
constexpr float kStep = 0.0625f;

// What a derived component (the game's) sees of the hooks, with the operations derived classes may call.
class TestAnimationComponent : public AnimationComponent {
public:
    using AnimationComponent::EndSequenceByName;
    using AnimationComponent::FindSequence;
    using AnimationComponent::StartSequence;

    // Counts calls by sequence name after the base class has done its work. Sequences of the same
    // name in different states share one counter.
    void OnSequenceFinished(AnimationSequence* sequence) override {
        AnimationComponent::OnSequenceFinished(sequence);
        ++m_finished[sequence->GetName()];
    }
    // Keeps the names in the order of arrival, so a test sees repeated events as repeated entries.
    void FireAnimationEvent(const std::string& name) override {
        AnimationComponent::FireAnimationEvent(name);
        m_events.push_back(name);
    }

    std::map<std::string, int> m_finished;
    std::vector<std::string> m_events;
};

// Provides the signals that other components send to the animation component.
class DriverComponent : public IEntityComponent {
public:
    // The signals are provided in the constructor, so they already exist when AddComponent()
    // attaches this component to an entity. Without them the tests could not fire these signals
    // from a component other than the animation component.
    DriverComponent() {
        Provide<void>(Signals::ModelChanged);
        Provide<float>(Signals::SetAnimationSpeed);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
};

// The blend times differ between the sequences of a layer, so the duration of an ease shows whose
// blend time was used. "run" exists in both states, with speed 2 only in "other", which tells the
// two objects apart. "ghost" names a sequence that MakeModel() does not create.
const char* const kConfig = R"(<?xml version="1.0"?>
<animation_config>
  <layer name="base"/>
  <layer name="upper" mask="Spine1"/>
  <state name="main" default="walk">
    <animation name="walk" sequence="seq_walk" layer="base" blendtime="0.25"/>
    <animation name="run" sequence="seq_run" layer="base" blendtime="0.5"/>
    <animation name="kick" sequence="seq_kick" layer="base" type="one-shot" blendtime="0.25"/>
    <animation name="turn" sequence="seq_turn" layer="base" type="persistent" blendtime="0.125"/>
    <animation name="wave" sequence="seq_wave" layer="upper" blendtime="0.5">
      <key_event name="hand_up" time="0.5"/>
    </animation>
    <animation name="nod" sequence="seq_nod" layer="upper" blendtime="0.25"/>
    <animation name="ghost" sequence="seq_missing" layer="base"/>
  </state>
  <state name="other" default="run">
    <animation name="run" sequence="seq_run" layer="base" speed="2"/>
  </state>
</animation_config>
)";

// Shares no layer, state or animation name with the first configuration, so a load that was
// applied even in part shows up in the names. Its sequence is one the test model has, so "alt" can
// really play.
const char* const kSecondConfig = R"(<?xml version="1.0"?>
<animation_config>
  <layer name="full"/>
  <state name="alt_state" default="alt">
    <animation name="alt" sequence="seq_nod" layer="full"/>
  </state>
</animation_config>
)";

class AnimationComponentTest : public gametest::AnimationTest {
protected:
    // The base fixture is set up first because the files and the model are made with its help. The
    // configuration name "anim\\test" used in the blueprint refers to XMLData/anim/test.xml.
    void SetUp() override {
        gametest::AnimationTest::SetUp();
        WriteData("XMLData/anim/test.xml", kConfig);
        WriteData("XMLData/anim/second.xml", kSecondConfig);
        WriteData("XMLData/blueprints/hero.xml", "<Hero>" + ComponentXml() + "</Hero>");
        m_spModel = MakeModel();
    }

    // The recorders and the model reference are dropped before the base fixture is torn down, so
    // that neither outlives what it refers to.
    void TearDown() override {
        m_recorders.clear();
        m_spModel = nullptr;
        gametest::AnimationTest::TearDown();
    }

    // The lengths matter to the frame counts in the tests: "seq_turn" reaches its end after 8
    // steps, the others after 16. The sequence behind "ghost" is left out on purpose of the
    // failure case. Callers put the returned model into a smart pointer or hand it to an entity.
    static VisModel_cl* MakeModel() {
        return gametest::MakeAnimatedModel({{"seq_walk", 1.0f},
                                            {"seq_run", 1.0f},
                                            {"seq_kick", 1.0f},
                                            {"seq_turn", 0.5f},
                                            {"seq_wave", 1.0f},
                                            {"seq_nod", 1.0f}});
    }

    std::string ComponentXml(const char* config = "anim\\test", const char* startState = "main") {
        return std::string("<AnimationComponent config=\"") + config + "\" start_state=\"" + startState + "\"/>";
    }

    // The blueprint that lists the animation component as ComponentXml() sets it up.
    static const char* HeroBlueprint() { return "XMLData\\blueprints\\hero.xml"; }

    // An entity with the test model and a set-up animation component; initialised unless asked otherwise. The
    // derived component counts as the blueprint's animation component, so the set-up keeps it.
    TestAnimationComponent* Create(bool initialise = true, const char* key = "hero") {
        m_entity = NewEntity(key, HeroBlueprint());
        m_entity->SetMesh(m_spModel);
        // The recorder is connected before the component is added, because attaching already
        // starts the default sequence and that first signal has to be in the trace.
        m_recorders.push_back(std::make_unique<gametest::AnimationSignalRecorder>(m_entity));
        m_recorder = m_recorders.back().get();
        TestAnimationComponent* component = new TestAnimationComponent();
        // The set-up comes before AddComponent(), since attaching builds the graph from the
        // configuration and start state read here.
        component->SetupFromBlueprint(*MakeBlueprint(ComponentXml()));
        m_entity->AddComponent(component);
        if (initialise) {
            m_entity->InitFunction();
            // Initialising the entity goes through a blueprint that lists an animation component
            // too. These two checks make sure that the derived component was kept and no second
            // one was added beside it.
            EXPECT_EQ(m_entity->GetComponentOfType<AnimationComponent>(), component);
            EXPECT_EQ(m_entity->Components().Count(), 1);
        }
        m_component = component;
        return component;
    }

    void Send(const SignalId& id, const std::string& argument) { m_entity->Fire<std::string>(id, argument); }
    void Play(const std::string& name) { Send(Signals::SetAnimation, name); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame(m_entity, kStep);
    }

    // Looks in the current state only, so the same name can give a different object after a state
    // change: "run" in "main" and "run" in "other" are two sequences. Before a state has been
    // entered there is nothing useful to look up.
    AnimationSequence* Sequence(const std::string& name) const { return m_component->FindSequence(name); }
    // Keeps the component's own order, which for sequences started one after another is the order
    // of their start. A sequence that is easing out is still listed until it ends.
    std::vector<std::string> RunningNames() const {
        std::vector<std::string> names;
        for (const auto& s : m_component->GetRunningSequences())
            names.push_back(s->GetName());
        return names;
    }
    // Reads the ease from the layer's mixer at the sequence's input. The sequence must be in the
    // graph at that moment, as its input is -1 once it has been released.
    static VisAnimEaseState_cl EaseInOf(AnimationSequence* s) {
        return s->GetLayer()->GetMixer()->GetEaseInState(s->GetMixerInput());
    }
    static VisAnimEaseState_cl EaseOutOf(AnimationSequence* s) {
        return s->GetLayer()->GetMixer()->GetEaseOutState(s->GetMixerInput());
    }
    // The start and end are points in time, so their difference is the blend time the component
    // chose, however far the ease has run.
    static float Duration(const VisAnimEaseState_cl& ease) { return ease.m_fEndTime - ease.m_fStartTime; }

    std::vector<uint8_t> Save(AnimationComponent* component) {
        std::vector<uint8_t> bytes;
        VArchive ar("animation", bytes);
        component->Serialize(ar);
        ar.Close();
        return bytes;
    }
    // The error flag is read before the archive is closed. A false result means that the component
    // rejected the data, which is what the damaged archives are checked for.
    bool Load(AnimationComponent* component, const std::vector<uint8_t>& bytes) {
        VArchive ar("animation", bytes.data(), bytes.size());
        component->Serialize(ar);
        const bool ok = !ar.IsError();
        ar.Close();
        return ok;
    }
    // The component base part, then the animation record's fields up to the count.
    static void WriteHead(VArchive& ar, int version, const char* config, const char* state) {
        ar << int32_t(1) << int32_t(0) << int32_t(0) << int32_t(VArchive::kEndMarker);
        ar << int32_t(version);
        if (version >= 4)
            ar << config;
        ar << state;
    }

    VSmartPtr<VisModel_cl> m_spModel;
    GameEntity* m_entity = nullptr;
    TestAnimationComponent* m_component = nullptr;
    gametest::AnimationSignalRecorder* m_recorder = nullptr;
    // Recorders of earlier entities stay alive until TearDown(), while m_recorder points to the
    // latest. Holding them through unique_ptr keeps that pointer valid when the vector grows.
    std::vector<std::unique_ptr<gametest::AnimationSignalRecorder>> m_recorders;
};

TEST_F(AnimationComponentTest, AttachingBuildsTheGraphAndPlaysTheStartStatesDefaultAtOnce) {
    // The entity is deliberately not initialised yet: the graph and the first sequence must come
    // from attaching alone.
    TestAnimationComponent* c = Create(false);
    EXPECT_THAT(m_recorder->Trace(), ElementsAre("started:walk"));
    ASSERT_TRUE(c->IsSetUp());
    ASSERT_NE(c->GetCurrentState(), nullptr);
    EXPECT_EQ(c->GetCurrentState()->GetName(), "main");
    EXPECT_TRUE(c->GetCurrentState()->IsActive());
    AnimationSequence* walk = Sequence("walk");
    EXPECT_THAT(RunningNames(), ElementsAre("walk"));
    // The first sequence of a state has nothing to blend from, so it stands at full weight without
    // an ease-in.
    EXPECT_EQ(walk->GetEaseValue(), 1.0f);
    EXPECT_FALSE(walk->IsEasingIn());
    EXPECT_TRUE(walk->IsImmediate());
    EXPECT_TRUE(walk->GetControl()->HasEventListener(c->GetEventReceiver()));

    VisAnimConfig_cl* config = m_entity->GetAnimConfig();
    ASSERT_NE(config, nullptr);
    // Compares the whole flag word, so an additional flag fails the test as well as a missing one.
    EXPECT_EQ(config->GetFlags(), static_cast<unsigned>(VIS_ANIMCONFIG_MOTIONDELTA | VIS_ANIMCONFIG_FLAG8));
    EXPECT_EQ(config->GetFinalResult()->GetSkeletalAnimInput(), c->GetTopMixer());
    const AnimationLayerList& layers = c->GetLayers();
    ASSERT_EQ(layers.size(), 2u);
    for (const auto& layer : layers) {
        EXPECT_EQ(layer->GetParentMixer(), c->GetTopMixer());
        EXPECT_EQ(c->GetTopMixer()->GetMixerInput(layer->GetInputIndex()), layer->GetMixer());
    }
    // A layer has weight only while something plays on it: "walk" is on "base", and "upper" is
    // still idle.
    EXPECT_EQ(layers[0]->GetEaseValue(), 1.0f);
    EXPECT_EQ(layers[1]->GetEaseValue(), 0.0f);

    // Entering the game with the graph built only switches the engine on.
    m_entity->InitFunction();
    EXPECT_EQ(m_entity->GetComponentOfType<AnimationComponent>(), c);
    EXPECT_EQ(c->GetName(), HeroBlueprint());
    // The trace still holds just the one start from attaching, so entering the game did not play
    // the default a second time.
    EXPECT_EQ(m_recorder->Trace().size(), 1u);
    EXPECT_TRUE(m_entity->GetAnimationEngineSwitch());
}

TEST_F(AnimationComponentTest, AMaskedLayerCoversOnlyItsBonesSubtree) {
    TestAnimationComponent* c = Create();
    Play("wave");
    // Eight steps of 0.0625 make 0.5, the blend time of "wave", so the layer has just reached full
    // weight and the bone weights below are exactly 0 or 1.
    Frames(8);
    const AnimationLayer* upper = c->GetLayers()[1];
    EXPECT_EQ(upper->GetEaseValue(), 1.0f);
    const struct {
        const char* bone;
        float weight;
    } bones[] = {{"Root", 0.0f}, {"Hips", 0.0f}, {"Spine1", 1.0f}, {"Head", 1.0f}};
    for (const auto& b : bones) {
        const int bone = m_spModel->GetSkeleton()->GetBoneIndexByName(b.bone);
        // The mask names "Spine1", so that bone and "Head" below it take the layer's weight, while
        // "Root" and "Hips" above it stay at 0.
        EXPECT_EQ(c->GetTopMixer()->GetEffectiveWeight(upper->GetInputIndex(), bone), b.weight) << b.bone;
    }
}

TEST_F(AnimationComponentTest, PlayingARunningSequenceEasesItInAgainWithoutASecondStart) {
    Create();
    m_recorder->Take();
    Play("run");
    EXPECT_THAT(m_recorder->Take(), ElementsAre("started:run"));
    EXPECT_TRUE(Sequence("walk")->IsEasingOut());
    // The outgoing sequence fades over the blend time of the incoming one: 0.5 from "run", not the
    // 0.25 of "walk".
    EXPECT_EQ(Duration(EaseOutOf(Sequence("walk"))), 0.5f);
    // Two steps leave "run" only partly eased in before "kick" pushes it out, so its weight lies
    // strictly between the ends when it is requested again.
    Frames(2);
    Play("kick");
    Frames(1);
    AnimationSequence* run = Sequence("run");
    AnimationSequence* kick = Sequence("kick");
    ASSERT_TRUE(run->IsEasingOut());
    const float before = run->GetEaseValue();
    ASSERT_LT(before, 1.0f);

    Play("run");
    // Only the start of "kick" is in the trace. "run" was still running while it faded, so the new
    // request turns its ease round without another start signal.
    EXPECT_THAT(m_recorder->Take(), ElementsAre("started:kick"));
    EXPECT_TRUE(run->IsEasingIn());
    EXPECT_FALSE(run->IsEasingOut());
    // The new ease-in begins at the weight reached so far. Beginning at 0 would make the pose
    // jump.
    EXPECT_EQ(EaseInOf(run).m_fStartValue, before);
    EXPECT_EQ(Duration(EaseInOf(run)), 0.5f);
    EXPECT_TRUE(kick->IsEasingOut());
    EXPECT_EQ(Duration(EaseOutOf(kick)), 0.5f);
}

TEST_F(AnimationComponentTest, RequestsOnOneLayerReplaceEachOtherAndOtherLayersKeepPlaying) {
    Create();
    Play("run");
    Play("kick");
    AnimationSequence* run = Sequence("run");
    ASSERT_TRUE(run->IsEasingOut());
    // "kick" has a blend time of 0.25, so the running "run" is faded out over that and not over
    // its own 0.5.
    EXPECT_EQ(Duration(EaseOutOf(run)), 0.25f);

    Play("wave");
    // Three steps are 0.1875, shorter than the blends in progress, so an unwanted ease-out of
    // "kick" or "wave" would still be visible here.
    Frames(3);
    EXPECT_TRUE(m_component->IsRunning(Sequence("kick")));
    EXPECT_TRUE(m_component->IsRunning(Sequence("wave")));
    EXPECT_FALSE(Sequence("kick")->IsEasingOut());
    EXPECT_FALSE(Sequence("wave")->IsEasingOut());
    EXPECT_FALSE(m_component->GetLayers()[1]->IsEasingOut());
}

TEST_F(AnimationComponentTest, ASequenceStartedImmediatelyStillEasesTheOthersOfItsLayerOutOverItsBlendTime) {
    Create();
    AnimationSequence* walk = Sequence("walk");
    AnimationSequence* run = Sequence("run");
    ASSERT_TRUE(m_component->IsRunning(walk));
    // Being immediate concerns only how this sequence comes in. The test sets it by hand to
    // separate the two halves of a blend: "run" jumps to full weight, while "walk" still fades
    // over 0.5.
    run->SetImmediate(true);
    Play("run");
    EXPECT_EQ(run->GetEaseValue(), 1.0f);
    EXPECT_FALSE(run->IsEasingIn());
    ASSERT_TRUE(walk->IsEasingOut());
    EXPECT_EQ(Duration(EaseOutOf(walk)), 0.5f);
    // No frame has passed since the request, so the fade of "walk" has begun but not yet lowered
    // its weight.
    EXPECT_EQ(walk->GetEaseValue(), 1.0f);
}

TEST_F(AnimationComponentTest, AOneShotEasesOutBeforeItsEndAndEndsWhenFadedOut) {
    // Both directions must leave one blend time before the end they run towards. Forward from 0,
    // the time reaches 1 - 0.25 = 0.75 after 12 steps; backward from 1, it reaches 0.25 after 12
    // steps as well.
    const struct {
        float speed;
        float position;
        bool (*reachedEaseOut)(float time);
    } cases[] = {
        {1.0f, 0.0f, [](float time) { return time >= 1.0f - 0.25f; }},
        {-1.0f, 1.0f, [](float time) { return time <= 0.25f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        Create(true, c.speed > 0 ? "forward" : "backward");
        Play("kick");
        AnimationSequence* kick = Sequence("kick");
        kick->SetPosition(c.position);
        m_entity->Fire<float>(Signals::SetAnimationSpeed, c.speed);
        kick->SetSpeed(c.speed);
        m_recorder->Take();
        int easeOutFrame = -1;
        int endFrame = -1;
        float previousTime = c.position;
        float previousEase = 1.0f;
        // The bound of 40 frames stops the loop if the sequence does not end; endFrame then stays
        // at -1 and the checks after the loop fail.
        for (int frame = 0; frame < 40 && endFrame < 0; ++frame) {
            // The frame is spelled out here instead of calling Frame(), so that time, weight and
            // ease are read just before the component thinks. They are the values its decision was
            // based on.
            const float time = kick->GetControl()->GetCurrentSequenceTime();
            const float ease = kick->GetEaseValue();
            const bool easingIn = kick->IsEasingIn();
            m_entity->PreThinkFunction();
            m_entity->ThinkFunction();
            if (easeOutFrame < 0 && kick->IsEasingOut()) {
                easeOutFrame = frame;
                // The two checks together pin the ease-out to the first possible frame: the limit
                // is reached in this frame and was not reached in the one before.
                EXPECT_TRUE(c.reachedEaseOut(time)) << time;
                EXPECT_FALSE(c.reachedEaseOut(previousTime)) << previousTime;
                EXPECT_EQ(Duration(EaseOutOf(kick)), 0.25f);
            }
            if (m_recorder->Count("ended:kick") > 0) {
                endFrame = frame;
                // The end comes in the first frame that sees a weight of zero. The previous weight
                // was still above it, so the sequence is neither cut off early nor kept a frame
                // too long.
                EXPECT_LE(ease, 1e-7f);
                EXPECT_FALSE(easingIn);
                EXPECT_GT(previousEase, 1e-7f);
            }
            previousTime = time;
            previousEase = ease;
            Vision::Animations.UpdateAnimations(kStep);
        }
        EXPECT_GE(easeOutFrame, 0);
        EXPECT_GT(endFrame, easeOutFrame);
        EXPECT_EQ(m_recorder->Count("ended:kick"), 1);
        EXPECT_FALSE(m_component->IsRunning(kick));
        EXPECT_TRUE(m_component->IsEnded(kick));
        // An ended sequence stays marked as ended until the next frame, which takes it out of the
        // mixer and removes the event listener. Code that reads the mixer input straight after the
        // end signal still finds it in place.
        Frames(1);
        EXPECT_FALSE(m_component->IsEnded(kick));
        EXPECT_EQ(kick->GetMixerInput(), -1);
        EXPECT_FALSE(kick->GetControl()->HasEventListener(m_component->GetEventReceiver()));
        FreeAllEntities();
    }
}

TEST_F(AnimationComponentTest, APersistentSequenceFinishesInEveryFrameAtItsEnd) {
    TestAnimationComponent* c = Create();
    Play("turn");
    int finishedBefore = 0;
    for (int frame = 0; frame < 16; ++frame) {
        // Read before the frame, so it is the time the component sees when it thinks. Frames 0 to
        // 7 see 0 to 0.4375 and do not finish; frames 8 to 15 see the end at 0.5, which gives the
        // 8 calls checked below.
        const float time = Sequence("turn")->GetControl()->GetCurrentSequenceTime();
        Frame(m_entity, kStep);
        const int finished = c->m_finished["turn"];
        EXPECT_EQ(finished - finishedBefore, time >= 0.5f ? 1 : 0) << "frame " << frame;
        finishedBefore = finished;
    }
    EXPECT_EQ(c->m_finished["turn"], 8);
    EXPECT_TRUE(c->IsRunning(Sequence("turn")));
    // A persistent sequence holds its end position and goes on running, so the hook may be called
    // many times without an end signal.
    EXPECT_EQ(m_recorder->Count("ended:turn"), 0);
    // Ending calls the hook too, once.
    EXPECT_EQ(c->m_finished["walk"], 1);
}

TEST_F(AnimationComponentTest, StoppingOrBlendingOutALayerByName) {
    Create();
    Play("wave");
    Frames(2);
    // Collects weights and ease directions of sequences and layers as text, so that one comparison
    // shows that a request changed nothing at all.
    auto snapshot = [this] {
        std::vector<std::string> state;
        for (const auto& s : m_component->GetRunningSequences())
            state.push_back(s->GetName() + ":" + std::to_string(s->GetEaseValue()) + ":" +
                            std::to_string(s->IsEasingIn()) + std::to_string(s->IsEasingOut()));
        for (const auto& layer : m_component->GetLayers())
            state.push_back(layer->GetName() + ":" + std::to_string(layer->GetEaseValue()) +
                            std::to_string(layer->IsEasingIn()) + std::to_string(layer->IsEasingOut()));
        return state;
    };
    const auto before = snapshot();
    // No layer has this name, so both requests must be ignored without touching the layers that
    // exist.
    Send(Signals::StopAllLayerAnimations, "legs");
    Send(Signals::BlendOutAllLayerAnimations, "legs");
    EXPECT_EQ(snapshot(), before);

    AnimationLayer* upper = m_component->GetLayers()[1];
    Send(Signals::BlendOutAllLayerAnimations, "upper");
    ASSERT_TRUE(upper->IsEasingOut());
    const VisAnimEaseState_cl ease = m_component->GetTopMixer()->GetEaseOutState(upper->GetInputIndex());
    // The layer fades over 0.5, the blend time of "wave", the sequence playing on it.
    EXPECT_EQ(Duration(ease), 0.5f);
    Frames(1);
    Send(Signals::BlendOutAllLayerAnimations, "upper");
    // A repeated request must not restart a fade in progress. If it did, a caller sending it in
    // every frame would keep the layer from fading out.
    EXPECT_EQ(m_component->GetTopMixer()->GetEaseOutState(upper->GetInputIndex()).m_fStartTime, ease.m_fStartTime);

    m_recorder->Take();
    Send(Signals::StopAllLayerAnimations, "upper");
    // Stopping takes the layer's weight to 0 at once, but the end signal of its sequence is only
    // expected after the next frame. "walk" on the other layer is left alone.
    EXPECT_EQ(upper->GetEaseValue(), 0.0f);
    Frames(1);
    EXPECT_THAT(m_recorder->Take(), ElementsAre("ended:wave"));
    EXPECT_THAT(RunningNames(), ElementsAre("walk"));
}

TEST_F(AnimationComponentTest, ChangingStateEndsEverythingAndAnUnknownStateFallsBackToTheStartState) {
    TestAnimationComponent* c = Create();
    Play("wave");
    m_recorder->Take();
    Send(Signals::SetAnimationState, "nope");
    // Falling back to the start state is a full re-entry even though it is the current state: all
    // running sequences end in running order, then the default starts again.
    EXPECT_THAT(m_recorder->Take(), ElementsAre("ended:walk", "ended:wave", "started:walk"));
    EXPECT_EQ(c->GetCurrentState()->GetName(), "main");
    EXPECT_THAT(RunningNames(), ElementsAre("walk"));
    EXPECT_EQ(Sequence("walk")->GetEaseValue(), 1.0f);

    // Kept because FindSequence() on the component searches the new state after the change, and
    // the old state's sequences have to be checked through the state itself.
    AnimationState* main = c->GetCurrentState();
    Send(Signals::SetAnimationState, "other");
    EXPECT_THAT(m_recorder->Take(), ElementsAre("ended:walk", "started:run"));
    EXPECT_EQ(c->GetCurrentState()->GetName(), "other");
    EXPECT_FALSE(main->IsActive());
    // Leaving a state releases the controls of its sequences, so pointers to a control must not be
    // kept across a state change.
    EXPECT_FALSE(main->FindSequence("walk")->HasControl());
    EXPECT_EQ(Sequence("run")->GetSpeed(), 2.0f);
    // "walk" is not a sequence of this state.
    Play("walk");
    EXPECT_TRUE(m_recorder->Trace().empty());
}

TEST_F(AnimationComponentTest, ASequenceMissingFromTheModelIsNeverStarted) {
    TestAnimationComponent* c = Create();
    m_recorder->Take();
    // Discards earlier reports, so that the single one counted below comes from this request.
    TakeReports();
    Play("ghost");
    AnimationSequence* ghost = Sequence("ghost");
    ASSERT_NE(ghost, nullptr);
    // The sequence exists as an object from the configuration, but without a matching sequence in
    // the model it has no control. Code that takes a sequence from a lookup has to allow for that.
    EXPECT_FALSE(ghost->HasControl());
    EXPECT_TRUE(m_recorder->Trace().empty());
    EXPECT_FALSE(c->IsRunning(ghost));
    const std::vector<std::string> reports = TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("'ghost'"));
    // Two frames show that the failed request did not disturb "walk", which shares the layer with
    // "ghost" and would have been faded out by a successful start.
    Frames(2);
    EXPECT_THAT(RunningNames(), ElementsAre("walk"));
    Play("nope");
    EXPECT_TRUE(m_recorder->Trace().empty());
}

TEST_F(AnimationComponentTest, LimboAndTheGameTimeFactorAlsoArriveFromTheGlobalRegistry) {
    TestAnimationComponent* c = Create();
    const std::shared_ptr<SignalRegistry> global = SignalRegistry::GetInstance();
    VisAnimControl_cl* walk = Sequence("walk")->GetControl();
    Frames(1);
    const float time = walk->GetCurrentSequenceTime();

    global->Fire<void>(Signals::EnterLimbo);
    EXPECT_TRUE(c->IsInLimbo());
    EXPECT_FALSE(m_entity->GetAnimationEngineSwitch());
    // The engine is advanced directly while it is switched off for this entity, so an unchanged
    // sequence time shows that the switch really holds the animation.
    Vision::Animations.UpdateAnimations(kStep);
    EXPECT_EQ(walk->GetCurrentSequenceTime(), time);
    // Entering the game while in limbo keeps the engine off.
    m_entity->Fire<void>(Signals::EnterGame);
    EXPECT_FALSE(m_entity->GetAnimationEngineSwitch());
    EXPECT_TRUE(c->IsSetUp());

    global->Fire<void>(Signals::LeaveLimbo);
    EXPECT_FALSE(c->IsInLimbo());
    EXPECT_TRUE(m_entity->GetAnimationEngineSwitch());
    Vision::Animations.UpdateAnimations(kStep);
    // Exactly one step is added, so the time spent in limbo is not caught up afterwards.
    EXPECT_EQ(walk->GetCurrentSequenceTime(), time + kStep);

    // Every sequence with a control, running or not; "other" has none.
    global->Fire<float>(Signals::GameTimeFactorChanged, 2.0f);
    for (const char* name : {"walk", "run", "kick", "turn", "wave", "nod"})
        EXPECT_EQ(Sequence(name)->GetSpeed(), 2.0f) << name;
    EXPECT_FALSE(c->GetStates().at("other")->FindSequence("run")->HasControl());

    VSmartPtr<DriverComponent> driver = new DriverComponent();
    m_entity->AddComponent(driver);
    driver->Fire<float>(Signals::SetAnimationSpeed, 0.5f);
    // The animation speed reaches only what is running: "walk" goes to 0.5, while the idle "run"
    // keeps the 2 from the time factor.
    EXPECT_EQ(Sequence("walk")->GetSpeed(), 0.5f);
    EXPECT_EQ(Sequence("run")->GetSpeed(), 2.0f);
}

TEST_F(AnimationComponentTest, KeyEventsBecomeAnimationEventsThatADerivedComponentSees) {
    TestAnimationComponent* c = Create();
    Play("wave");
    m_recorder->Take();
    // 32 steps are 2 units of time. "wave" has length 1 and loops, so its event at 0.5 is passed
    // at 0.5 and at 1.5, which gives two events.
    Frames(32);
    EXPECT_THAT(m_recorder->Trace(), ElementsAre("event:hand_up", "event:hand_up"));
    EXPECT_THAT(c->m_events, ElementsAre("hand_up", "hand_up"));

    const int index = Vision::Animations.GetEventNameList().Find("hand_up");
    ASSERT_NE(index, -1);
    // A message counts as a key event only if the top bit of its parameter is set; the remaining
    // bits are the index into the event name list. The table also tries a missing top bit, another
    // message id and an index far beyond the list, none of which may fire an event.
    const uint32_t flagged = 0x80000000u | static_cast<uint32_t>(index);
    const struct {
        int id;
        intptr_t paramA;
        int events;
    } messages[] = {
        {0x10000, static_cast<intptr_t>(flagged), 1},
        // The same bits sign-extended, as a 32-bit int would arrive.
        {0x10000, static_cast<intptr_t>(static_cast<int32_t>(flagged)), 1},
        {0x10000, static_cast<intptr_t>(index), 0},
        {0x10001, static_cast<intptr_t>(flagged), 0},
        {0x10000, static_cast<intptr_t>(0x80000000u | 0x7FFFFFF0u), 0},
    };
    for (const auto& m : messages) {
        c->m_events.clear();
        c->GetEventReceiver()->MessageFunction(m.id, m.paramA, 0);
        EXPECT_EQ(static_cast<int>(c->m_events.size()), m.events) << std::hex << m.id << " " << m.paramA;
    }
}

TEST_F(AnimationComponentTest, HandlersMayStartEndAndChangeStateWhileTheFrameEndsSequences) {
    TestAnimationComponent* c = Create();
    Play("wave");
    // The handler calls back into the component while it is ending sequences: it starts one, ends
    // another and later replaces the whole state. The component's walk over its running sequences
    // has to withstand changes to that list.
    m_recorder->OnEntry([this, c](const std::string& entry) {
        if (entry == "ended:walk") {
            Play("nod");
            c->EndSequenceByName("wave");
        } else if (entry == "ended:kick") {
            Send(Signals::SetAnimationState, "other");
        }
    });
    Play("kick");
    // "kick" starts with these frames and needs about 16 of them to end, so 40 leave room for the
    // state change and for any late duplicate signal.
    Frames(40);
    const std::vector<std::string> trace = m_recorder->Trace();
    for (const char* name : {"walk", "wave", "kick", "nod"}) {
        SCOPED_TRACE(name);
        // Exactly one start and one end for each name shows that nothing was ended twice or lost.
        // The trace was not emptied after Create(), so the first start of "walk" counts here.
        EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("ended:") + name), 1);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string("started:") + name), 1);
    }
    EXPECT_EQ(c->GetCurrentState()->GetName(), "other");
    EXPECT_THAT(RunningNames(), ElementsAre("run"));
}

TEST_F(AnimationComponentTest, GoingOutOfAndBackIntoTheGameOrChangingTheModelRebuildsTheGraph) {
    TestAnimationComponent* c = Create();
    m_recorder->Take();
    m_entity->Fire<void>(Signals::LeaveGame);
    EXPECT_THAT(m_recorder->Take(), ElementsAre("ended:walk"));
    EXPECT_FALSE(c->IsSetUp());
    EXPECT_EQ(c->GetCurrentState(), nullptr);
    EXPECT_EQ(c->GetTopMixer(), nullptr);
    // Without a graph, requests are dropped and not stored: after entering the game again, the
    // trace shows only the default's start, with no "run".
    Play("run");
    Send(Signals::SetAnimationState, "main");
    Frames(1);

    m_entity->Fire<void>(Signals::EnterGame);
    EXPECT_TRUE(c->IsSetUp());
    EXPECT_THAT(m_recorder->Take(), ElementsAre("started:walk"));

    VSmartPtr<DriverComponent> driver = new DriverComponent();
    m_entity->AddComponent(driver);
    VSmartPtr<VisModel_cl> other = MakeModel();
    // The mesh is changed before the signal is fired, since the graph is rebuilt from the mesh the
    // entity has at that moment. The check on the configuration's mesh would find a graph still
    // tied to the old model.
    m_entity->SetMesh(other);
    driver->Fire<void>(Signals::ModelChanged);
    EXPECT_THAT(m_recorder->Take(), ElementsAre("ended:walk", "started:walk"));
    EXPECT_EQ(m_entity->GetAnimConfig()->GetMesh(), other.GetPtr());
    EXPECT_EQ(m_entity->GetAnimConfig()->GetFinalResult()->GetSkeletalAnimInput(), c->GetTopMixer());

    m_entity->RemoveComponent(c);
    // Removing the component ends what is still running, so listeners get an end signal for every
    // start here too.
    EXPECT_THAT(m_recorder->Take(), ElementsAre("ended:walk"));
}

TEST_F(AnimationComponentTest, AnOwnerWithoutASkeletonGetsNoGraphAndRequestsDoNothing) {
    // No mesh is set on this entity, and the component comes from the blueprint during
    // initialisation, not from Create(). The fixture's entity and recorder members are therefore
    // not used in this test.
    GameEntity* entity = NewEntity("prop", HeroBlueprint());
    gametest::AnimationSignalRecorder recorder(entity);
    entity->InitFunction();
    auto* c = entity->GetComponentOfType<AnimationComponent>();
    ASSERT_NE(c, nullptr);
    // The configuration name is read even though no graph can be built, so set-up and graph
    // building are separate steps.
    EXPECT_EQ(c->GetConfigName(), "anim\\test");
    EXPECT_FALSE(c->IsSetUp());
    entity->Fire<std::string>(Signals::SetAnimation, "walk");
    entity->Fire<std::string>(Signals::SetAnimationState, "other");
    entity->Fire<void>(Signals::StopAllAnimations);
    Frame(entity, kStep);
    EXPECT_TRUE(recorder.Trace().empty());
    EXPECT_TRUE(c->GetRunningSequences().empty());
}

TEST_F(AnimationComponentTest, AnArchiveRestoresTheRunningSequencesWhenTheStateIsEntered) {
    TestAnimationComponent* a = Create(true, "saved");
    Play("run");
    // Ten steps are more than the 8 that "walk" needs to fade out, so it has ended before saving.
    // The 3 steps below are fewer than the 4 of the blend to "nod", so "wave" is saved while it is
    // still fading.
    Frames(10);
    Play("wave");
    Play("nod");
    Frames(3);
    ASSERT_THAT(RunningNames(), ElementsAre("run", "wave", "nod"));
    std::map<std::string, float> positions;
    for (const auto& s : a->GetRunningSequences())
        positions[s->GetName()] = s->GetNormalizedTime();
    const std::vector<uint8_t> bytes = Save(a);

    VSmartPtr<TestAnimationComponent> b = new TestAnimationComponent();
    // Loading into a component without an owner only selects the state and remembers the
    // positions; sequences start when it is attached. Until then, the immediate flag marks the
    // ones to be restored.
    ASSERT_TRUE(Load(b, bytes));
    EXPECT_EQ(b->GetConfigName(), "anim\\test");
    ASSERT_NE(b->GetCurrentState(), nullptr);
    EXPECT_EQ(b->GetCurrentState()->GetName(), "main");
    EXPECT_FALSE(b->IsSetUp());
    EXPECT_TRUE(b->GetRunningSequences().empty());
    for (const auto& entry : b->GetCurrentState()->GetSequences())
        EXPECT_EQ(entry.second->IsImmediate(), positions.count(entry.first) == 1) << entry.first;

    GameEntity* restored = NewEntity("restored", EntityBlueprint().c_str());
    restored->SetMesh(m_spModel);
    gametest::AnimationSignalRecorder recorder(restored);
    restored->AddComponent(b);
    // The saved sequences replace the state's default, so "walk" is not started. They start in
    // name order, not in the order in which they were running when saved.
    EXPECT_THAT(recorder.Trace(), ElementsAre("started:nod", "started:run", "started:wave"));
    for (const auto& s : b->GetRunningSequences()) {
        SCOPED_TRACE(s->GetName());
        EXPECT_TRUE(s->IsImmediate());
        EXPECT_FLOAT_EQ(s->GetNormalizedTime(), positions[s->GetName()]);
        // All restored sequences come in at full weight, including "wave", which was fading out
        // when it was saved. Weights are not carried over.
        EXPECT_EQ(s->GetEaseValue(), 1.0f);
    }
}

TEST_F(AnimationComponentTest, AnArchiveOfTheSameConfigurationStartsAndEndsNothingInASetUpComponent) {
    const struct {
        const char* name;
        int version;
        const char* config;
    } cases[] = {{"version 3, no configuration", 3, nullptr}, {"version 5, the same configuration", 5, "anim\\test"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        TestAnimationComponent* c = Create(true, k.name);
        const AnimationLayer* base = c->GetLayers()[0];
        VisAnimLayerMixerNode_cl* top = c->GetTopMixer();
        m_recorder->Take();
        std::vector<uint8_t> bytes;
        {
            VArchive ar("same", bytes);
            // The archive names "other" as its state while the component is in "main". With the
            // same configuration, or none in version 3, the live component keeps its own state, so
            // the checks below expect "main".
            WriteHead(ar, k.version, k.config, "other");
            ar << uint32_t(1) << "other"
               << "run" << 0.5f << 1.0f;
            if (k.version >= 5)
                ar << false;
            ar << int32_t(VArchive::kEndMarker);
            ar.Close();
        }
        ASSERT_TRUE(Load(c, bytes));
        EXPECT_TRUE(m_recorder->Trace().empty());
        EXPECT_EQ(c->GetConfigName(), "anim\\test");
        // The same layer and mixer objects show that the graph was kept and not rebuilt with equal
        // contents.
        EXPECT_EQ(c->GetLayers()[0].GetPtr(), base);
        EXPECT_EQ(c->GetTopMixer(), top);
        EXPECT_EQ(c->GetCurrentState()->GetName(), "main");
        EXPECT_THAT(RunningNames(), ElementsAre("walk"));
        EXPECT_FALSE(c->IsInLimbo());

        // The stored position waits for the next entry of its state.
        m_entity->Fire<std::string>(Signals::SetAnimationState, "other");
        EXPECT_THAT(m_recorder->Take(), ElementsAre("ended:walk", "started:run"));
        EXPECT_FLOAT_EQ(Sequence("run")->GetNormalizedTime(), 0.5f);
        FreeAllEntities();
    }
}

TEST_F(AnimationComponentTest, ADamagedArchiveFailsAndLeavesTheComponentAsItWas) {
    const std::string longName(5000, 'x');
    // The well-formed parts name the second configuration and its state, so a load that applied
    // values before it had read everything would change the names checked below. The last case
    // stops after a complete entry, without the flag and the end marker.
    const struct {
        const char* name;
        std::function<void(VArchive&)> write;
    } cases[] = {
        {"count beyond the bytes left",
         [](VArchive& ar) {
             WriteHead(ar, 5, "anim\\second", "alt_state");
             ar << uint32_t(1000) << "alt_state"
                << "alt" << 0.5f;
         }},
        {"string beyond its bound",
         [&longName](VArchive& ar) {
             WriteHead(ar, 5, longName.c_str(), "alt_state");
             ar << uint32_t(0) << true << int32_t(VArchive::kEndMarker);
         }},
        {"cut after an entry",
         [](VArchive& ar) {
             WriteHead(ar, 5, "anim\\second", "alt_state");
             ar << uint32_t(1) << "alt_state"
                << "alt" << 0.5f << 1.0f;
         }},
    };
    // One component goes through all the cases, so damage left by one failed load would also show
    // in the next.
    TestAnimationComponent* c = Create();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        m_recorder->Take();
        TakeReports();
        std::vector<uint8_t> bytes;
        {
            VArchive ar("damaged", bytes);
            k.write(ar);
            ar.Close();
        }
        EXPECT_FALSE(Load(c, bytes));
        EXPECT_EQ(c->GetConfigName(), "anim\\test");
        EXPECT_EQ(c->GetCurrentState()->GetName(), "main");
        EXPECT_THAT(RunningNames(), ElementsAre("walk"));
        EXPECT_TRUE(m_recorder->Trace().empty());
        EXPECT_FALSE(c->IsInLimbo());
        // One report for each failed load: the failure is neither silent nor reported again by the
        // steps that follow it.
        EXPECT_EQ(TakeReports().size(), 1u);
    }
}

TEST_F(AnimationComponentTest, ANewConfigurationReplacesTheOldGraphAndItsSequences) {
    const struct {
        const char* name;
        bool throughArchive;
    } routes[] = {{"blueprint", false}, {"archive", true}};
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        TestAnimationComponent* c = Create(true, route.name);
        Play("wave");
        // Smart pointers keep the old sequences alive after their configuration is replaced, so
        // that their release from the graph can be checked further down.
        VSmartPtr<AnimationSequence> walk = Sequence("walk");
        VSmartPtr<AnimationSequence> wave = Sequence("wave");
        VisAnimLayerMixerNode_cl* oldTop = c->GetTopMixer();
        m_recorder->Take();
        if (route.throughArchive) {
            std::vector<uint8_t> bytes;
            {
                VArchive ar("switch", bytes);
                WriteHead(ar, 5, "anim\\second", "alt_state");
                // The count of 0 means that no positions are stored, so the new state starts with
                // its default "alt", just as on the blueprint route.
                ar << uint32_t(0) << false << int32_t(VArchive::kEndMarker);
                ar.Close();
            }
            ASSERT_TRUE(Load(c, bytes));
        } else {
            c->SetupFromBlueprint(*MakeBlueprint(ComponentXml("anim\\second", "alt_state")));
        }
        // The old sequences end before the new one starts, and both routes must give the same
        // order.
        EXPECT_THAT(m_recorder->Take(), ElementsAre("ended:walk", "ended:wave", "started:alt"));
        EXPECT_EQ(c->GetConfigName(), "anim\\second");
        EXPECT_TRUE(c->IsSetUp());
        EXPECT_NE(c->GetTopMixer(), oldTop);
        ASSERT_EQ(c->GetLayers().size(), 1u);
        EXPECT_EQ(c->GetLayers()[0]->GetName(), "full");
        EXPECT_THAT(RunningNames(), ElementsAre("alt"));
        for (AnimationSequence* old : {walk.GetPtr(), wave.GetPtr()}) {
            EXPECT_FALSE(old->HasControl());
            EXPECT_EQ(old->GetMixerInput(), -1);
        }
        EXPECT_EQ(m_entity->GetAnimConfig()->GetFinalResult()->GetSkeletalAnimInput(), c->GetTopMixer());
        Frames(2);
        // Two more frames show that no late end signal arrives for the old sequences; theirs were
        // all sent during the replacement.
        EXPECT_TRUE(m_recorder->Trace().empty());
        FreeAllEntities();
    }
}

TEST_F(AnimationComponentTest, APartSharesTheOwnersAnimationInput) {
    TestAnimationComponent* c = Create();
    Play("wave");
    VisBaseEntity_cl* created = Vision::Game.CreateEntity("SkinnedEntity", VisVector_cl());
    auto* part = dynamic_cast<SkinnedEntity*>(created);
    ASSERT_NE(part, nullptr);
    // The part has no mesh yet, so setting the input creates no configuration. It has to be set
    // again once the mesh is there.
    part->SetAnimationInput(c->GetTopMixer());
    EXPECT_EQ(part->GetAnimConfig(), nullptr);

    part->SetMesh(MakeModel());
    part->SetAnimationInput(c->GetTopMixer());
    ASSERT_NE(part->GetAnimConfig(), nullptr);
    EXPECT_EQ(part->GetAnimConfig()->GetFinalResult()->GetSkeletalAnimInput(), c->GetTopMixer());
    m_recorder->Take();
    for (int frame = 0; frame < 20; ++frame) {
        Frame(m_entity, kStep);
        for (int bone = 0; bone < 4; ++bone) {
            VisVector_cl p1, p2;
            VisQuaternion_cl r1, r2;
            // The poses are compared exactly, because both entities read the same mixer and should
            // not differ even by rounding.
            ASSERT_TRUE(m_entity->GetBoneCurrentLocalSpaceTransformation(bone, p1, r1));
            ASSERT_TRUE(part->GetBoneCurrentLocalSpaceTransformation(bone, p2, r2));
            EXPECT_EQ(p1.x, p2.x);
            EXPECT_EQ(p1.z, p2.z);
        }
    }
    // 20 steps are 1.25, which passes the event at 0.5 once and stops short of 1.5. A part that
    // advanced the shared graph a second time would bring further events.
    EXPECT_EQ(m_recorder->Count("event:hand_up"), 1);
    VisAnimConfig_cl* config = part->GetAnimConfig();
    part->SetAnimationInput(nullptr);
    // A null input leaves the part's existing configuration in place.
    EXPECT_EQ(part->GetAnimConfig(), config);
}

} // namespace
