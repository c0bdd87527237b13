/*
 * Loads animation configurations from XML written below a temporary data folder and checks the
 * state map, the layer list and the engine's event name list. The fixture hands the same two
 * containers to each load, so a test that loads twice also shows what becomes of the earlier
 * contents. Incomplete entries inside a valid file are dropped one by one, while a file that
 * cannot be used at all empties both containers and leaves one report. Event names go into a list
 * shared by the whole engine, which is emptied with the manager.
 */
#include "game/animation/AnimationConfigManager.h"

#include "framework/game/animation/AnimationTestSupport.h"

#include <platform/core/animation/VisAnimManager_cl.h>

#include <gmock/gmock.h>

using namespace QL;

namespace {

class AnimationConfigManagerTest : public gametest::AnimationTest {
protected:
    bool Load(const std::string& name) { return AnimationConfigManager::GetInstance()->Load(name, m_states, m_layers); }

    AnimationStateMap m_states;
    AnimationLayerList m_layers;
};

TEST_F(AnimationConfigManagerTest, TheFileIsTheConfigNameWithTheExtensionXmlBelowXMLData) {
    // Just the last extension of the last path part is replaced. In "anims.v2\player" the dot
    // belongs to the folder, so ".xml" is appended; "player.old.cfg" loses only ".cfg"; and the
    // dot that begins ".player" does not start an extension. Separators are kept as they were
    // given, even when that mixes both kinds.
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"anim\\player", "XMLData\\anim\\player.xml"},
        {"anim\\player.cfg", "XMLData\\anim\\player.xml"},
        {"anims.v2\\player", "XMLData\\anims.v2\\player.xml"},
        {"anims.v2/player", "XMLData\\anims.v2/player.xml"},
        {"anims.v2\\player.old.cfg", "XMLData\\anims.v2\\player.old.xml"},
        {".player", "XMLData\\.player.xml"},
        {"anim\\.player", "XMLData\\anim\\.player.xml"},
        {"player", "XMLData\\player.xml"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnimationConfigManager::GetConfigPath(c.name), c.path) << c.name;
}

TEST_F(AnimationConfigManagerTest, ReadsLayersFirstAndSkipsIncompleteEntries) {
    // The state stands before both layers it refers to, so its sequences can only find them if the
    // layers are read in an earlier pass. Of its nine animations four survive: the others repeat a
    // name, name a layer that does not exist, or lack a sequence, a layer or a name.
    WriteData("XMLData/anim/edge.xml", R"(<?xml version="1.0"?>
<animation_config>
  <state name="s" default="a" file="Models\locomotion.anim">
    <animation name="a" sequence="seq_a" layer="upper" type="ONE-SHOT" speed="2" blendtime="0.5" randomStart="true"
               count="3">
      <key_event name="step" time="0.25"/>
      <key_event name="untimed"/>
      <key_event time="0.5"/>
      <key_event name="step" time="0.75"/>
    </animation>
    <animation name="a" sequence="seq_duplicate" layer="base"/>
    <animation name="unknown_layer" sequence="seq_b" layer="legs"/>
    <animation name="no_sequence" layer="base"/>
    <animation name="no_layer" sequence="seq_d"/>
    <animation sequence="seq_e" layer="base"/>
    <animation name="bounce" sequence="seq_f" layer="base" type="bounce"/>
    <animation name="hold" sequence="seq_g" layer="base" type="Persistent"/>
    <animation name="plain" sequence="seq_h" layer="base"/>
  </state>
  <layer name="base" weight="0.5"/>
  <state name="no_default"/>
  <state default="plain"/>
  <layer name="upper" mask="Spine1"/>
  <state name="twice" default="first"/>
  <state name="twice" default="second"/>
</animation_config>
)");
    ASSERT_TRUE(Load("anim\\edge"));

    ASSERT_EQ(m_layers.size(), 2u);
    EXPECT_EQ(m_layers[0]->GetName(), "base");
    EXPECT_TRUE(m_layers[0]->IsBase());
    EXPECT_EQ(m_layers[0]->GetWeight(), 0.5f);
    // Loading does not connect a layer to any mixer, so its input index is still -1.
    EXPECT_EQ(m_layers[0]->GetInputIndex(), -1);
    EXPECT_EQ(m_layers[1]->GetName(), "upper");
    EXPECT_FALSE(m_layers[1]->IsBase());
    EXPECT_EQ(m_layers[1]->GetMask(), "Spine1");
    // This layer has no weight attribute, and the default is 1.
    EXPECT_EQ(m_layers[1]->GetWeight(), 1.0f);

    std::vector<std::string> stateNames;
    for (const auto& entry : m_states)
        stateNames.push_back(entry.first);
    // A state needs both a name and a default: "no_default" and the unnamed one are gone. For a
    // repeated state name the later entry wins, the reverse of repeated animations, where the
    // first "a" with "seq_a" stays.
    EXPECT_THAT(stateNames, testing::ElementsAre("s", "twice"));
    EXPECT_EQ(m_states["twice"]->GetDefault(), "second");

    AnimationState* state = m_states["s"];
    EXPECT_EQ(state->GetFile(), "Models\\locomotion.anim");
    EXPECT_FALSE(state->IsActive());
    std::vector<std::string> names;
    for (const auto& entry : state->GetSequences())
        names.push_back(entry.first);
    EXPECT_THAT(names, testing::ElementsAre("a", "bounce", "hold", "plain"));

    // "ONE-SHOT" and "Persistent" are recognised in these spellings, whereas the unknown type
    // "bounce" and a missing type both give a looping sequence. Missing speed and blendtime read
    // as 1 and 0.
    const struct {
        const char* name;
        const char* sequence;
        const char* layer;
        int type;
        float speed;
        float blend;
        bool random;
    } expected[] = {
        {"a", "seq_a", "upper", AnimationSequence::kOneShot, 2.0f, 0.5f, true},
        {"bounce", "seq_f", "base", AnimationSequence::kLooping, 1.0f, 0.0f, false},
        {"hold", "seq_g", "base", AnimationSequence::kPersistent, 1.0f, 0.0f, false},
        {"plain", "seq_h", "base", AnimationSequence::kLooping, 1.0f, 0.0f, false},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        AnimationSequence* sequence = state->FindSequence(e.name);
        ASSERT_NE(sequence, nullptr);
        EXPECT_EQ(sequence->GetSequenceName(), e.sequence);
        EXPECT_EQ(sequence->GetLayer()->GetName(), e.layer);
        EXPECT_EQ(sequence->GetState(), state);
        EXPECT_EQ(sequence->GetType(), e.type);
        EXPECT_EQ(sequence->GetConfiguredSpeed(), e.speed);
        EXPECT_EQ(sequence->GetBlendTime(), e.blend);
        EXPECT_EQ(sequence->IsRandomStart(), e.random);
        EXPECT_FALSE(sequence->IsImmediate());
        EXPECT_EQ(sequence->GetStartPosition(), 0.0f);
        // Controls need a model, so after loading there is just the description: no control and no
        // mixer input.
        EXPECT_FALSE(sequence->HasControl());
        EXPECT_EQ(sequence->GetMixerInput(), -1);
    }

    const std::vector<AnimationKeyEvent>& events = state->FindSequence("a")->GetKeyEvents();
    // Four key events were written and three remain: the one without a name is dropped, while the
    // one without a time is kept with time -1.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "step");
    EXPECT_EQ(events[0].time, 0.25f);
    EXPECT_EQ(events[1].name, "untimed");
    EXPECT_EQ(events[1].time, -1.0f);
    EXPECT_EQ(events[2].name, "step");
    EXPECT_EQ(events[2].time, 0.75f);

    VStrList& eventNames = Vision::Animations.GetEventNameList();
    // Loading has already entered the event names in the engine's list, before any control exists.
    const int step = eventNames.Find("step");
    ASSERT_NE(step, -1);
    EXPECT_NE(eventNames.Find("untimed"), -1);
    const int count = eventNames.GetLength();
    // Events in a control refer to their names by index in this list. A second load must therefore
    // neither add the names again nor move them.
    ASSERT_TRUE(Load("anim\\edge"));
    EXPECT_EQ(eventNames.GetLength(), count);
    EXPECT_EQ(eventNames.Find("step"), step);
}

TEST_F(AnimationConfigManagerTest, AFailedLoadLeavesBothContainersEmptyAndIsReported) {
    WriteData("XMLData/anim/good.xml", R"(<animation_config><layer name="base"/><state name="s" default="a">)"
                                       R"(<animation name="a" sequence="x" layer="base"/></state></animation_config>)");
    WriteData("XMLData/anim/wrongroot.xml",
              R"(<animation_configuration><layer name="base"/></animation_configuration>)");
    WriteData("XMLData/anim/broken.xml", R"(<animation_config><layer name="base"></animation_config>)");
    // The three ways to fail are a file that does not exist, a root element with another name, and
    // XML whose layer element is never closed.
    for (const char* name : {"anim\\missing", "anim\\wrongroot", "anim\\broken"}) {
        SCOPED_TRACE(name);
        // Both containers are filled first, so that finding them empty later proves the failing
        // load cleared them.
        ASSERT_TRUE(Load("anim\\good"));
        ASSERT_FALSE(m_states.empty());
        ASSERT_FALSE(m_layers.empty());
        // Discards what was reported so far; the single report expected below then belongs to the
        // failing load.
        TakeReports();
        EXPECT_FALSE(Load(name));
        EXPECT_TRUE(m_states.empty());
        EXPECT_TRUE(m_layers.empty());
        const std::vector<std::string> reports = TakeReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_THAT(reports[0], testing::HasSubstr(name));
    }
}

TEST_F(AnimationConfigManagerTest, FilesAreFoundWithEitherSeparatorAndAnyLetterCase) {
    WriteData("XMLData/Anim/Player.XML", R"(<animation_config><layer name="base"/></animation_config>)");
    // The path built from this name mixes both separators and differs from the file on disk in the
    // case of folder, file name and extension.
    EXPECT_TRUE(Load("anim/player"));
    EXPECT_EQ(m_layers.size(), 1u);
}

TEST_F(AnimationConfigManagerTest, DestroyingTheManagerEmptiesTheEventNameList) {
    WriteData("XMLData/anim/events.xml",
              R"(<animation_config><layer name="base"/><state name="s" default="a">)"
              R"(<animation name="a" sequence="x" layer="base"><key_event name="clap" time="0.1"/></animation>)"
              R"(</state></animation_config>)");
    ASSERT_TRUE(Load("anim\\events"));
    EXPECT_NE(Vision::Animations.GetEventNameList().Find("clap"), -1);
    AnimationConfigManager::DestroyInstance();
    // The list belongs to the engine and would outlive the manager. The fixture's TearDown
    // destroys the manager too, which keeps event names from reaching the next test.
    EXPECT_EQ(Vision::Animations.GetEventNameList().GetLength(), 0);
}

} // namespace
