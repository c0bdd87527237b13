/*
 * Checks which animation key events make a character start a sound, and which sound that is. A
 * test fires an event by name on a character, and the component answers by adding an instance to
 * the sound system, whose list is then compared. The turn sound also depends on the selection
 * logic and the step sounds on scripted random numbers. These helpers are global, so TearDown()
 * resets them after each test.
 */
#include "Game/Components/TL_SoundEffectComponent.h"

#include "Game/States/TL_SelectionLogic.h"
#include "game/support/CRand.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundSystem.h"

#include "framework/game/components/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QL;

namespace {

// Declares the key events on the character, as its animation component does.
class KeyEventSource : public IEntityComponent {
public:
    // The signal is declared in the constructor, so it exists as soon as the component is made.
    // The other functions are empty because the tests fire the signal themselves.
    KeyEventSource() { Provide<std::string>(Signals::AnimationEvent); }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
};

class TL_SoundEffectComponentTest : public gametest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        // The generated sounds; sounds.xml comes from the committed data.
        m_sounds = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_sounds.c_str()));
    }

    void TearDown() override {
        // The characters go before the selection logic and the sound system that their components
        // use.
        FreeAllEntities();
        CRand::ClearScript();
        TL_SelectionLogic::DestroyInstance();
        SoundSystem::DestroyInstance();
        // Counts down because removing a directory moves the later ones forward; counting up would
        // skip the entry after a removed one.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_sounds)
                VisFile_cl::RemoveDataDirectory(i);
        ComponentTest::TearDown();
    }

    static GameEntity* Character(const char* key, const char* blueprint = "blueprints/SoundEffects.xml") {
        GameEntity* entity = CreateEntity(key, tltest::FixturePath(blueprint).c_str());
        if (entity)
            entity->AddComponent(new KeyEventSource());
        return entity;
    }

    // The sounds started so far: no finished check runs here, so no entry is reused.
    static std::vector<std::string> Started() {
        std::vector<std::string> started;
        for (const SoundInstance& instance : SoundSystem::GetInstance()->GetInstances())
            started.push_back(instance.m_set + "/" + instance.m_group);
        return started;
    }

    static void Event(GameEntity* entity, const char* name) {
        entity->Fire<std::string>(Signals::AnimationEvent, std::string(name));
    }

    std::string m_sounds;
};

const std::string kSqueak = "SOUND_SET_ANIMATIONS/SQUEAK_SOUND";
const std::string kDribble = "SOUND_SET_BALL/BALL_DRIBBLING";

TEST_F(TL_SoundEffectComponentTest, ItIsCreatedByNameFromTheBlueprint) {
    GameEntity* player = Character("player");
    ASSERT_NE(player, nullptr);
    auto* sounds = player->GetComponentOfType<TL_SoundEffectComponent>();
    ASSERT_NE(sounds, nullptr);
    EXPECT_STREQ(sounds->GetComponentName(), "TL_SoundEffectComponent");
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(TL_SoundEffectComponentTest, TheTurnSqueaksOnlyForThePlayerUnderHumanControl) {
    GameEntity* human = Character("human");
    GameEntity* computer = Character("computer");
    // Without a selection logic nobody is selected.
    Event(human, "foot_turn");
    EXPECT_TRUE(Started().empty());

    // This first GetInstance() call creates the selection logic, so the check above covers the
    // case in which there is none.
    TL_SelectionLogic::GetInstance()->Select(human);
    Event(computer, "foot_turn");
    EXPECT_TRUE(Started().empty());
    Event(human, "foot_turn");
    EXPECT_EQ(Started(), (std::vector<std::string>{kSqueak}));

    TL_SelectionLogic::GetInstance()->Reset();
    Event(human, "foot_turn");
    // The list still holds the squeak from before, so a size of 1 means that nothing new was
    // started after the reset.
    EXPECT_EQ(Started().size(), 1u);
}

TEST_F(TL_SoundEffectComponentTest, TheDribbleSoundsForEveryCharacterAtItsPosition) {
    GameEntity* player = Character("player");
    GameEntity* keeper = Character("keeper", "blueprints/KeeperSoundEffects.xml");
    keeper->SetPosition(-1900.0f, 120.0f, 0.0f);
    Event(player, "ball_down");
    Event(keeper, "ball_down");
    ASSERT_EQ(Started(), (std::vector<std::string>{kDribble, kDribble}));

    // The keeper's event was fired last, so his sound is the last instance. No selection logic was
    // set up, which shows that the dribble does not depend on one.
    const SoundInstance& sound = SoundSystem::GetInstance()->GetInstances().back();
    ASSERT_TRUE(sound.m_source);
    EXPECT_FALSE(sound.m_source->IsLooping());
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    alGetSource3f(sound.m_source->GetALSource(), AL_POSITION, &position[0], &position[1], &position[2]);
    // The sound library has y up: the game's (x, y, z) becomes (x, z, -y) without scaling, so
    // (-1900, 120, 0) turns into (-1900, 0, -120).
    EXPECT_FLOAT_EQ(position[0], -1900.0f);
    EXPECT_FLOAT_EQ(position[1], 0.0f);
    EXPECT_FLOAT_EQ(position[2], -120.0f);
}

TEST_F(TL_SoundEffectComponentTest, AStepDrawsOnceAboveNinetyAndSqueaksOnlyOnASecondDrawOf99) {
    struct Case {
        const char* event;
        std::vector<int> draws;
        bool squeaks;
        // The script's next value after the event: what it consumed.
        int next;
    };
    // Draws count modulo 100. 95 is above 90, so the step stops after one draw and 42 is next. 90
    // and 190 both count as 90 and go on to a second draw, where 99 and 199 squeak and 98 does
    // not. A script of two values starts over once both are used, hence the 10.
    const Case cases[] = {
        {"right_foot_down", {95, 42}, false, 42},   {"left_foot_down", {91, 42}, false, 42},
        {"right_foot_down", {10, 99}, true, 10},    {"left_foot_down", {10, 99}, true, 10},
        {"right_foot_down", {10, 98}, false, 10},   {"left_foot_down", {90, 199, 7}, true, 7},
        {"right_foot_down", {190, 99, 7}, true, 7},
    };
    GameEntity* player = Character("player");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " " + std::to_string(c.draws[0]) + ", " + std::to_string(c.draws[1]));
        const size_t before = Started().size();
        CRand::SetScript(c.draws);
        Event(player, c.event);
        EXPECT_EQ(Started().size(), before + (c.squeaks ? 1u : 0u));
        if (c.squeaks) {
            EXPECT_EQ(Started().back(), kSqueak);
        }
        // Next() takes a value itself, so it may only be called after the event has used its
        // draws.
        EXPECT_EQ(CRand::Next(), c.next);
    }
}

TEST_F(TL_SoundEffectComponentTest, OtherNamesPlayNothingAndDrawNothing) {
    GameEntity* player = Character("player");
    // With the player selected, "foot_turn" would squeak, so the silence for "Foot_Turn" comes
    // from the name alone. Names must match exactly, including case and trailing characters.
    TL_SelectionLogic::GetInstance()->Select(player);
    CRand::SetScript({10, 99});
    for (const char* name : {"Foot_Turn", "foot", "right_foot_down ", "LEFT_FOOT_DOWN", "ball_down2", "", "anim_end"})
        Event(player, name);
    EXPECT_TRUE(Started().empty());
    // The first scripted value is still waiting, so none of the names reached a random draw.
    EXPECT_EQ(CRand::Next(), 10);
}

TEST_F(TL_SoundEffectComponentTest, TheArchiveHoldsTheComponentDataAVersionByteAndTheEndMarker) {
    TL_SoundEffectComponent sounds;
    // The qualified call writes only the base class part, which leaves the component's own five
    // bytes to compare.
    const std::vector<uint8_t> base = Archive([&](VArchive& ar) { sounds.IVObjectComponent::Serialize(ar); });
    const std::vector<uint8_t> bytes = Archive([&](VArchive& ar) { sounds.Serialize(ar); });
    ASSERT_EQ(bytes.size(), base.size() + 5);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + base.size(), bytes.end()),
              (std::vector<uint8_t>{1, 0xA1, 0xA1, 0xA1, 0x00}));
    TL_SoundEffectComponent loaded;
    VArchive ar("test", bytes.data(), bytes.size());
    loaded.Serialize(ar);
    EXPECT_FALSE(ar.IsError());
    // Loading must consume exactly what saving wrote. A leftover byte would shift whatever follows
    // the component in a larger archive.
    EXPECT_EQ(ar.GetRemainingBytes(), 0);
}

} // namespace
