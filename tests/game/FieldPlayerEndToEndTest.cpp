#include "game/GameApplicationTestSupport.h"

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

#include <gmock/gmock.h>

#include <string>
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
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

    int CountBetween(const std::string& name, int first, int last) const {
        int count = 0;
        for (const Event& event : m_events)
            if (event.name == name && event.frame >= first && event.frame < last)
                ++count;
        return count;
    }

    int m_frame = 0;
    std::vector<Event> m_events;

private:
    void OnEvent(std::string name) { m_events.push_back({m_frame, name}); }
};

TEST_F(GameApplicationTest, AFieldPlayerJogsAlongTheCameraUntilTheWallStopsHimAndStopsWhenTheKeyIsReleased) {
    constexpr float kStep = 1.0f / 60.0f;
    VisRunConfig_cl config;
    config.m_fFixedTimeStep = kStep;
    Vision::SetRunConfig(config);
    m_app = new GameApplication();
    ASSERT_TRUE(m_app->Init());
    for (const std::string& folder : {std::string(TL_SOURCE_DIR) + "/data", std::string(TL_BINARY_DIR) + "/game/data",
                                      tltest::FixturePath("scenes")})
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(folder.c_str()));
    ASSERT_TRUE(Vision::LoadWorld("character.vscene"));

    VisEntityTemplate_cl entityTemplate;
    entityTemplate.m_pszClassName = "GameEntity";
    entityTemplate.m_pszKey = "player";
    entityTemplate.m_pszVarString = "blueprint=\"XMLData\\blueprints\\player.xml\"";
    entityTemplate.m_bCallInitFunction = false;
    auto* player = dynamic_cast<GameEntity*>(Vision::Game.CreateEntity(entityTemplate));
    ASSERT_NE(player, nullptr);
    // Facing +x.
    player->SetOrientation(90.0f, 0.0f, 0.0f);
    player->InitFunction();
    player->SetFloatAttributeByName("CurrentCondition", 100.0f);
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
    for (int frame = 0; frame < released + 90; ++frame) {
        recorder->m_frame = frame;
        ASSERT_TRUE(m_app->Run());
        const int moving = player->GetIntAttribute(Attributes::Moving);
        if (frame >= released && (movingAfterRelease.empty() || movingAfterRelease.back() != moving))
            movingAfterRelease.push_back(moving);
        if (frame == released - 1) {
            const VisVector_cl position = player->GetPosition();
            EXPECT_NEAR(position.x, 376.6f, 1.0f);
            EXPECT_NEAR(position.y, 0.0f, 1.0f);
            EXPECT_NEAR(position.z, 0.0f, 0.05f);
        }
    }
    VInputDeviceManagerPC::RemoveBackend(&input);

    // Three whole cycles of the 0.8 s jog, after the first.
    const int cycle = 48;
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

} // namespace
