/*
 * Drives a field player through the running application: scripted key events go in at the input
 * device manager, and the tests check the positions, attributes, signals, sounds and goals that
 * result. Recorder components on the entities note what arrives, and the hall fixture collects
 * much of it in one shared text log that is searched by whole lines. Each frame lasts a fixed 1/60
 * s, so durations can be given as frame counts. The fixture readies a player with the ball for the
 * throw tests; a derived one leaves the ball out to measure his jogging.
 */
#include "game/Components/BallWatchTestSupport.h"
#include "game/GameApplicationTestSupport.h"

#include "Game/Components/AnimationEventInfo.h"
#include "Game/States/TL_SelectionLogic.h"

#include "game/attributes/Attributes.h"
#include "game/entities/GameEntity.h"
#include "game/entities/IEntityComponent.h"
#include "game/signals/Signals.h"

#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputScript.h>
#include <platform/base/input/VInputScriptPlayer.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/scene/VisEntityTemplate_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/vPhysXModule.h>

#include <AL/al.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace QL;

namespace {

using apptest::GameApplicationTest;

// Records the key events of the entity's animations with the frame in which they arrived.
class AnimationEventRecorder : public IEntityComponent {
public:
    struct Event {
        int frame;
        std::string name;
    };

    AnimationEventRecorder() {
        Listen<AnimationEventRecorder, std::string>(Signals::AnimationEvent, &AnimationEventRecorder::OnEvent, this);
    }
    // The tests build and attach this component themselves, so there is no blueprint to read and
    // nothing to do on attaching or detaching.
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

    // The range includes first and leaves out last, so windows laid end to end do not count an
    // event twice.
    int CountBetween(const std::string& name, int first, int last) const {
        int count = 0;
        for (const Event& event : m_events)
            if (event.name == name && event.frame >= first && event.frame < last)
                ++count;
        return count;
    }

    // The frame loop writes the current number here before it runs the frame, and events raised
    // during that frame are stored with it.
    int m_frame = 0;
    std::vector<Event> m_events;

private:
    void OnEvent(std::string name) { m_events.push_back({m_frame, name}); }
};

TEST_F(GameApplicationTest, AFieldPlayerJogsAlongTheCameraUntilTheWallStopsHimAndStopsWhenTheKeyIsReleased) {
    constexpr float kStep = 1.0f / 60.0f;
    VisRunConfig_cl config;
    // The frame counts below rest on this step: 180 frames are 3 s, and 48 are one jog cycle of
    // 0.8 s.
    config.m_fFixedTimeStep = kStep;
    Vision::SetRunConfig(config);
    m_app = new GameApplication();
    ASSERT_TRUE(m_app->Init());
    // Here the folders are mounted after Init, which is enough for a test that checks no sounds;
    // the hall fixture has to mount them earlier.
    for (const std::string& folder : {std::string(TL_SOURCE_DIR) + "/data", std::string(TL_BINARY_DIR) + "/game/data",
                                      tltest::FixturePath("scenes")})
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(folder.c_str()));
    ASSERT_TRUE(Vision::LoadWorld("character.vscene"));

    VisEntityTemplate_cl entityTemplate;
    entityTemplate.m_pszClassName = "GameEntity";
    entityTemplate.m_pszKey = "player";
    entityTemplate.m_pszVarString = "blueprint=\"XMLData\\blueprints\\player.xml\"";
    // Creation must not initialise the entity yet, because it is turned first and InitFunction is
    // then called by hand.
    entityTemplate.m_bCallInitFunction = false;
    auto* player = dynamic_cast<GameEntity*>(Vision::Game.CreateEntity(entityTemplate));
    ASSERT_NE(player, nullptr);
    // Facing +x.
    player->SetOrientation(90.0f, 0.0f, 0.0f);
    player->InitFunction();
    player->SetFloatAttributeByName("CurrentCondition", 100.0f);
    // The test goes on using this plain pointer, so the recorder has to stay attached for the
    // whole run.
    auto* recorder = new AnimationEventRecorder();
    ASSERT_TRUE(player->AddComponent(recorder));
    SignalRegistry::GetInstance()->Fire<VisTypedEngineObject_cl*>(Signals::ChangeInputFocus, player);
    ASSERT_TRUE(player->HasTag("InputFocus"));
    // The main camera looks along +x.
    Vision::Camera.Set(VisMatrix3x3_cl(), VisVector_cl(-300.0f, 0.0f, 150.0f));

    // Up from frame 10 for 3 s.
    const unsigned int start = VInputDeviceManagerPC::GetUpdateCount();
    const int pressed = 10;
    const int released = pressed + 180;
    VInputScript script;
    ASSERT_EQ(script.Parse(std::to_string(start + pressed) + " key 94 down\n" + std::to_string(start + released) +
                               " key 94 up\n",
                           "jog.input"),
              "");
    VInputScriptPlayer input(script);
    VInputDeviceManagerPC::AddBackend(&input);

    std::vector<int> movingAfterRelease;
    // The loop runs 90 frames, or 1.5 s, past the release to give the stop time to finish.
    for (int frame = 0; frame < released + 90; ++frame) {
        recorder->m_frame = frame;
        ASSERT_TRUE(m_app->Run());
        const int moving = player->GetIntAttribute(Attributes::Moving);
        // Only changes are kept: the values 1, 1, 14, 14, 0 would leave 1, 14, 0.
        if (frame >= released && (movingAfterRelease.empty() || movingAfterRelease.back() != moving))
            movingAfterRelease.push_back(moving);
        // This is the last frame with the key still down. The same x is expected again at the end,
        // so the release must not move him any further.
        if (frame == released - 1) {
            const VisVector_cl position = player->GetPosition();
            EXPECT_NEAR(position.x, 376.6f, 1.0f);
            EXPECT_NEAR(position.y, 0.0f, 1.0f);
            EXPECT_NEAR(position.z, 0.0f, 0.05f);
        }
    }
    // The script player is a local whose address the manager was given, so it is taken off before
    // it goes out of scope.
    VInputDeviceManagerPC::RemoveBackend(&input);

    // Three whole cycles of the 0.8 s jog, after the first.
    const int cycle = 48;
    // The windows begin at frames 58 and 106; one from 154 would end at 202, after the release at
    // 190. In each of them either foot must come down exactly once.
    for (const char* foot : {"left_foot_down", "right_foot_down"})
        for (int first = pressed + cycle; first + cycle <= released; first += cycle) {
            SCOPED_TRACE(std::string(foot) + " from frame " + std::to_string(first));
            EXPECT_EQ(recorder->CountBetween(foot, first, first + cycle), 1);
        }
    EXPECT_THAT(movingAfterRelease, testing::ElementsAre(1, 14, 0));
    const VisVector_cl position = player->GetPosition();
    EXPECT_NEAR(position.x, 376.6f, 1.0f);
    EXPECT_NEAR(position.z, 0.0f, 0.05f);
}

// The game logic's side of AnimationEventData: records the names of the key events it receives, by entity.
class EventDataRecorder : public IEntityComponent {
public:
    EventDataRecorder() {
        Provide<VisTypedEngineObject_cl*>(Signals::AnimationEventData);
        Listen<EventDataRecorder, VisTypedEngineObject_cl*>(Signals::AnimationEventData, &EventDataRecorder::OnData,
                                                            this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

    std::vector<std::string> m_events;

private:
    void OnData(VisTypedEngineObject_cl* object) {
        // Objects of another type are ignored. A stored entry reads like player.ball_release, with
        // none in place of the key when the event has no entity.
        if (auto* info = dynamic_cast<AnimationEventInfo*>(object))
            m_events.push_back(std::string(info->GetEntity() ? info->GetEntity()->GetObjectKey() : "none") + "." +
                               info->GetEventName());
    }
};

// What the field player asks of his animation and what his animation tells the ball handling.
class ThrowRecorder : public IEntityComponent {
public:
    // The log is a shared pointer, so this recorder's lines fall into one sequence with those of
    // the other users of the same log.
    explicit ThrowRecorder(gametest::Log log) : m_log(std::move(log)) {
        Listen<ThrowRecorder, std::string>(Signals::SetAnimation, &ThrowRecorder::OnSetAnimation, this);
        Listen<ThrowRecorder, float>(Signals::ThrowBallRelease, &ThrowRecorder::OnThrowBallRelease, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

private:
    void OnSetAnimation(std::string name) { m_log->push_back("anim:" + name); }
    // The value is dropped, as the tests only count the releases.
    void OnThrowBallRelease(float) { m_log->push_back("ThrowBallRelease"); }

    gametest::Log m_log;
};

// The sample field player of the home team, holding the sample ball 9 m in front of the +x goal of the test hall
// and facing it, with the input focus and selected; a game logic that wants the key events; the hall prepared as
// the game set-up will prepare the court.
class ThrowInTheHallTest : public GameApplicationTest {
protected:
    void SetUp() override {
        GameApplicationTest::SetUp();
        VisRunConfig_cl config;
        config.m_fFixedTimeStep = kStep;
        Vision::SetRunConfig(config);
        // Mounted before the start-up, which reads the sound table.
        for (const std::string& folder : {std::string(TL_SOURCE_DIR) + "/data",
                                          std::string(TL_BINARY_DIR) + "/game/data", tltest::FixturePath("scenes")})
            ASSERT_TRUE(VisFile_cl::AddDataDirectory(folder.c_str()));
        m_app = new GameApplication();
        ASSERT_TRUE(m_app->Init());
        ASSERT_TRUE(Vision::LoadWorld("hall.vscene"));
        gScene->SyncStaticActors();
        gametest::PrepareHall();
        // The report object is a member of the fixture, so TearDown takes it off the scene again
        // before the fixture goes away.
        gScene->setUserContactReport(&m_report);
        m_hub = std::make_unique<gametest::GlobalProbe>(m_log);

        m_logic = Spawn("logic", nullptr, VisVector_cl(0, 0, 0));
        m_logic->AddTag("GameLogic");
        // This tells the game that the logic wants the key events; the throw test later looks for
        // the player's ball_release in the recorder attached below.
        m_logic->SetBoolAttribute(Attributes::WantsAnimationEventSignals, true);
        m_logicRecorder = new EventDataRecorder();
        ASSERT_TRUE(m_logic->AddComponent(m_logicRecorder));

        m_player = Spawn("player", "XMLData\\blueprints\\player.xml", m_start);
        ASSERT_NE(m_player, nullptr);
        m_player->SetFloatAttributeByName("CurrentCondition", 100.0f);
        m_player->SetIntAttributeByName("Side", 1);
        // The line "GoalScored Home" expected in the throw test carries this team's name.
        m_player->SetStringAttribute(AttributeId(kAttributeString, "Team"), "Home");
        ASSERT_TRUE(m_player->AddComponent(new ThrowRecorder(m_log)));
        // This must be set before the first call of Frames, which writes the frame number through
        // the pointer.
        m_events = new AnimationEventRecorder();
        ASSERT_TRUE(m_player->AddComponent(m_events));
        TL_SelectionLogic::GetInstance()->Select(m_player);
        SignalRegistry::GetInstance()->Fire<VisTypedEngineObject_cl*>(Signals::ChangeInputFocus, m_player);
        ASSERT_TRUE(m_player->HasTag("InputFocus"));
        // The main camera looks along +x, from behind the player.
        Vision::Camera.Set(VisMatrix3x3_cl(), m_start + VisVector_cl(-300.0f, 0.0f, 150.0f));
        // A few frames for the capsule to stand, then the ball goes into the hand.
        Frames(5);
        // Without the ball the set-up ends here and m_ball stays null.
        if (!m_withBall)
            return;
        m_ball = Spawn("ball", "XMLData\\blueprints\\ball.xml", m_start + VisVector_cl(0, 0, 100));
        ASSERT_NE(m_ball, nullptr);
        // The catch is played by hand: the first signal names the ball, the second completes it,
        // and the tag confirms that he holds it.
        m_player->Broadcast<VisTypedEngineObject_cl*>(Signals::TakeBallBegin, m_ball);
        m_player->Fire<void>(Signals::TakeBallEnd);
        ASSERT_TRUE(m_player->HasTag("HasBall"));
        Frames(5);
    }

    void TearDown() override {
        // The manager was given a plain pointer, so the backend is removed before the object is
        // freed.
        if (m_input) {
            VInputDeviceManagerPC::RemoveBackend(m_input.get());
            m_input.reset();
        }
        m_hub.reset();
        // GoogleTest calls TearDown even when an ASSERT in SetUp has failed, so the physics scene
        // may not exist at this point.
        if (gScene) {
            gScene->setUserContactReport(nullptr);
            gametest::RestoreHallSwitches();
        }
        GameApplicationTest::TearDown();
    }

    // Places and turns the entity before InitFunction runs, so that its components start out from
    // the final pose. Returns null when no GameEntity comes back. With a null blueprint the
    // variable string is empty, and the caller adds what the entity needs.
    GameEntity* Spawn(const char* key, const char* blueprint, const VisVector_cl& position) {
        VisEntityTemplate_cl entityTemplate;
        entityTemplate.m_pszClassName = "GameEntity";
        entityTemplate.m_pszKey = key;
        // The template stores only the character pointer, so this string has to live until
        // CreateEntity has returned.
        const std::string vars = blueprint ? std::string("blueprint=\"") + blueprint + "\"" : std::string();
        entityTemplate.m_pszVarString = vars.c_str();
        entityTemplate.m_bCallInitFunction = false;
        auto* entity = dynamic_cast<GameEntity*>(Vision::Game.CreateEntity(entityTemplate));
        if (!entity)
            return nullptr;
        entity->SetPosition(position);
        // Facing +x.
        entity->SetOrientation(90.0f, 0.0f, 0.0f);
        entity->InitFunction();
        return entity;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The count goes on from call to call, so a range from 0 to m_frame covers all the
            // events since the set-up.
            m_events->m_frame = m_frame++;
            ASSERT_TRUE(m_app->Run());
            // The sounds are looked at after each single frame, before a later frame can give a
            // slot to another instance.
            LogStartedSounds();
        }
    }

    // Logs "sound <set> <group>" for each instance started since the last frame. The sound system reuses the
    // slots of finished instances, so the instance list alone does not keep every start.
    void LogStartedSounds() {
        const std::vector<SoundInstance>& instances = SoundSystem::GetInstance()->GetInstances();
        // The remembered slots only grow, so the index below is valid for the current list and
        // older entries are kept if that list gets shorter.
        m_slots.resize(std::max(m_slots.size(), instances.size()));
        for (size_t i = 0; i < instances.size(); ++i) {
            const SoundInstance& instance = instances[i];
            // The mark for finished instances makes a repeat visible. When a sound ends, its slot
            // text gains " done"; if the same group starts there again, the text differs once more
            // and the start is logged a second time.
            const std::string slot = instance.m_set + " " + instance.m_group + (instance.m_finished ? " done" : "");
            if (slot != m_slots[i] && !instance.m_finished) {
                m_log->push_back("sound " + instance.m_set + " " + instance.m_group);
                // The engine position from the OpenAL source ((x, z, -y)).
                float x = 0, y = 0, z = 0;
                // An instance without a source leaves the position at the origin.
                if (instance.m_source)
                    alGetSource3f(instance.m_source->GetALSource(), AL_POSITION, &x, &y, &z);
                // emplace does not overwrite, so the first start of a group is the one that stays.
                // An engine point (1, 2, 3) is held as (1, 3, -2) in OpenAL, and (x, -z, y) turns
                // it back into (1, 2, 3).
                m_startedAt.emplace(instance.m_group, VisVector_cl(x, -z, y));
            }
            m_slots[i] = slot;
        }
    }

    // Plays the input script, its frames counted from the next frame.
    void PlayScript(const std::vector<std::pair<int, std::string>>& lines) {
        const unsigned int start = VInputDeviceManagerPC::GetUpdateCount();
        std::string text;
        // With a start count of 500, frame 2 becomes the line "502 key 134 down".
        for (const auto& [frame, event] : lines)
            text += std::to_string(start + frame) + " " + event + "\n";
        VInputScript script;
        ASSERT_EQ(script.Parse(text, "test.input"), "");
        // One script is active at a time. The old player is taken off first, because the
        // assignment that follows frees it.
        if (m_input)
            VInputDeviceManagerPC::RemoveBackend(m_input.get());
        m_input = std::make_unique<VInputScriptPlayer>(script);
        VInputDeviceManagerPC::AddBackend(m_input.get());
    }

    // Throw (control 41, key D) pressed at the next frame but one and released within the shortest key time, so
    // the ball leaves at the slowest throw speed; frames until an outcome, at most 10 s.
    void PressAndReleaseThrow() {
        // The key is down for 8 frames, about 0.13 s.
        PlayScript({{2, "key 134 down"}, {10, "key 134 up"}});
        // Event 3 is what the tests below expect after a goal and event 4 after a save. The limit
        // of 600 frames ends the wait when neither comes.
        for (int i = 0; i < 600 && !Logged("MiniGameEvent 3") && !Logged("MiniGameEvent 4"); ++i)
            Frames(1);
    }

    bool Logged(const std::string& line) const { return CountLogged(line) > 0; }
    // Whole lines are compared, so a search for "MiniGameEvent 3" would not count a longer line
    // that begins the same way.
    int CountLogged(const std::string& line) const {
        return static_cast<int>(std::count(m_log->begin(), m_log->end(), line));
    }

    static constexpr float kStep = 1.0f / 60.0f;
    // Both the start and m_withBall may be changed in the constructor of a derived fixture, since
    // SetUp reads them later. From x = 1100, 9 m lead to the goal at 2000.
    VisVector_cl m_start{1100.0f, 0.0f, 0.0f};
    bool m_withBall = true;
    BallContactReport m_report;
    gametest::Log m_log = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<gametest::GlobalProbe> m_hub;
    std::unique_ptr<VInputScriptPlayer> m_input;
    GameEntity* m_logic = nullptr;
    EventDataRecorder* m_logicRecorder = nullptr;
    GameEntity* m_player = nullptr;
    AnimationEventRecorder* m_events = nullptr;
    GameEntity* m_ball = nullptr;
    int m_frame = 0;
    std::vector<std::string> m_slots;
    // Where each group first started.
    std::map<std::string, VisVector_cl> m_startedAt;
};

TEST_F(ThrowInTheHallTest, TheThrowKeyThrowsTheBallFromTheHandIntoTheGoal) {
    // The spot is noted before the throw, because the sound has to start where he stood when the
    // key was pressed.
    const VisVector_cl stand = m_player->GetPosition();
    PressAndReleaseThrow();
    EXPECT_EQ(CountLogged("anim:anim_schlagwurf_02"), 1);
    EXPECT_EQ(CountLogged("sound SOUND_SET_PLAYER PLAYER_THROW"), 1);
    EXPECT_TRUE(m_startedAt["PLAYER_THROW"].IsEqual(stand, 0.5f));
    EXPECT_EQ(CountLogged("ThrowBallRelease"), 1);
    EXPECT_EQ(m_events->CountBetween("ball_release", 0, m_frame), 1);
    // Other key events may arrive too, so the list is only searched for this one.
    EXPECT_THAT(m_logicRecorder->m_events, testing::Contains("player.ball_release"));
    EXPECT_FALSE(m_player->HasTag("HasBall"));
    EXPECT_EQ(CountLogged("GoalScored Home"), 1);
    EXPECT_EQ(CountLogged("MiniGameEvent 3"), 1);
    // Nothing more comes of the same throw.
    Frames(60);
    EXPECT_EQ(CountLogged("GoalScored Home"), 1);
    EXPECT_EQ(CountLogged("MiniGameEvent 3"), 1);
    EXPECT_FALSE(Logged("MiniGameEvent 4"));
    // The audience and the whistle are checked after the extra second, which gives their sounds
    // time to start.
    EXPECT_EQ(CountLogged("sound SOUND_SET_AUDIENCE AUDIENCE_GOAL"), 1);
    EXPECT_EQ(CountLogged("sound SOUND_SET_REFEREE REFEREE_GOAL_WHISTLE"), 1);
}

// The same player without the ball, far from the goal, jogging along +x.
class PlayerMotionInTheHallTest : public ThrowInTheHallTest {
protected:
    PlayerMotionInTheHallTest() {
        m_start = VisVector_cl(-1500.0f, 0.0f, 0.0f);
        m_withBall = false;
    }

    // How far the player moves along x in the frames.
    float AdvanceX(int frames) {
        const float before = m_player->GetPosition().x;
        Frames(frames);
        return m_player->GetPosition().x - before;
    }
};

TEST_F(PlayerMotionInTheHallTest, AnOverrideVelocityReplacesTheAnimationMotionUntilItIsRemoved) {
    // He has to be jogging already, so that the override has real animation motion to replace.
    PlayScript({{1, "key 94 down"}});
    Frames(60);
    ASSERT_EQ(m_player->GetIntAttribute(Attributes::Moving), 1);
    // One whole 0.8 s jog cycle.
    const float jog = AdvanceX(48);
    // More than 150 in 0.8 s is over 187 per second, clearly apart from the 100 per second set
    // next. The distance also serves as the measure for the last check.
    ASSERT_GT(jog, 150.0f);

    vPhysXModule::GetInstance()->SetMotionDeltaOverride(m_player, VisVector_cl(100.0f, 0.0f, 0.0f));
    const float y = m_player->GetPosition().y;
    // 100 per second over 60 frames of 1/60 s makes 100; any share of the jog still coming through
    // would push the result past the tolerance.
    EXPECT_NEAR(AdvanceX(60), 100.0f, 1.0f);
    EXPECT_NEAR(m_player->GetPosition().y, y, 0.5f);
    EXPECT_NEAR(m_player->GetPosition().z, 0.0f, 0.05f);

    vPhysXModule::GetInstance()->RemoveMotionDeltaOverride(m_player);
    // One frame passes between the removal and the new measurement, which again spans a whole
    // cycle so that both distances are comparable.
    Frames(1);
    EXPECT_NEAR(AdvanceX(48), jog, 0.1f * jog);
    // The release is due in the next frame, and two frames are run so that it is played before
    // TearDown removes the script.
    PlayScript({{1, "key 94 up"}});
    Frames(2);
}

TEST_F(ThrowInTheHallTest, AKeeperInTheBallsPathSavesTheThrow) {
    // The keeper stands in the line of the throw, 600 beyond the player and 300 before the goal.
    // He has no blueprint, so the probe, the tags, the team and the box are added by hand.
    GameEntity* keeper = Spawn("keeper", nullptr, VisVector_cl(1700, 0, 100));
    ASSERT_TRUE(keeper->AddComponent(new gametest::KeeperProbe(m_log)));
    keeper->AddTag("Keeper");
    keeper->AddTag("KEEPER-1");
    keeper->SetStringAttribute(AttributeId(kAttributeString, "Team"), "Guest");
    gametest::HallBox(keeper, VisVector_cl(1700, 0, 100), CollisionGroup::kKeeperPart, VisVector_cl(20, 60, 100));
    PressAndReleaseThrow();
    EXPECT_EQ(CountLogged("keeper.KeepedBall true"), 1);
    // The throw must end in event 4 alone; a ball that still went in would also log event 3 and a
    // goal.
    EXPECT_EQ(CountLogged("MiniGameEvent 4"), 1);
    EXPECT_FALSE(Logged("MiniGameEvent 3"));
    EXPECT_FALSE(Logged("GoalScored Home"));
    EXPECT_EQ(CountLogged("sound SOUND_SET_KEEPER KEEPER_BALL"), 1);
    // Another second of play must not turn the same save into a second outcome.
    Frames(60);
    EXPECT_EQ(CountLogged("MiniGameEvent 4"), 1);
}

} // namespace
