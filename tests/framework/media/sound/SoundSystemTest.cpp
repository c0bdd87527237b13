#include "media/sound/SoundSystem.h"

#include <gtest/gtest.h>

#include <string>

using namespace QL;

namespace {

class CountingListener : public SoundFinishedListener {
public:
    explicit CountingListener(int& destroyed) : m_destroyed(destroyed) {}
    ~CountingListener() override { ++m_destroyed; }
    void OnSoundFinished(int, const std::string&, const std::string&) override {}

private:
    int& m_destroyed;
};

class SoundSystemTest : public testing::Test {
protected:
    void TearDown() override { SoundSystem::DestroyInstance(); }
};

} // namespace

TEST_F(SoundSystemTest, PlaySoundPlaysNothingAndRecordsEachRequestInOrder) {
    SoundSystem* sound = SoundSystem::GetInstance();
    EXPECT_TRUE(sound->GetPlayRequests().empty());

    EXPECT_EQ(sound->PlaySound("SOUND_SET_REFEREE", "REFEREE_COUNTDOWN_COUNTER", nullptr, false), -1);
    EXPECT_EQ(sound->PlaySound("SOUND_SET_MUSIC", "MAIN_MENU", nullptr, true), -1);
    EXPECT_EQ(sound->PlaySound("SOUND_SET_REFEREE", "REFEREE_COUNTDOWN_COUNTER", nullptr, false), -1);

    const auto& requests = sound->GetPlayRequests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].m_set, "SOUND_SET_REFEREE");
    EXPECT_EQ(requests[0].m_group, "REFEREE_COUNTDOWN_COUNTER");
    EXPECT_FALSE(requests[0].m_loop);
    EXPECT_EQ(requests[0].m_listener.GetPtr(), nullptr);
    EXPECT_EQ(requests[1].m_set, "SOUND_SET_MUSIC");
    EXPECT_EQ(requests[1].m_group, "MAIN_MENU");
    EXPECT_TRUE(requests[1].m_loop);
    EXPECT_EQ(requests[2].m_group, "REFEREE_COUNTDOWN_COUNTER");

    sound->ClearPlayRequests();
    EXPECT_TRUE(sound->GetPlayRequests().empty());
}

TEST_F(SoundSystemTest, RecordedListenerIsHeldUntilItsRequestIsDropped) {
    int destroyed = 0;
    SoundSystem* sound = SoundSystem::GetInstance();
    CountingListener* listener = new CountingListener(destroyed);
    sound->PlaySound("SOUND_SET_GUI", "BUTTON_START_GAME", listener, false);
    ASSERT_EQ(sound->GetPlayRequests().size(), 1u);
    EXPECT_EQ(sound->GetPlayRequests()[0].m_listener.GetPtr(), listener);
    EXPECT_EQ(listener->GetRefCount(), 1);
    EXPECT_EQ(destroyed, 0);

    sound->ClearPlayRequests();
    EXPECT_EQ(destroyed, 1);

    sound->PlaySound("SOUND_SET_GUI", "BUTTON_START_GAME", new CountingListener(destroyed), false);
    SoundSystem::DestroyInstance();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(SoundSystemTest, DestroyInstanceGivesAFreshSystemWithoutRequests) {
    SoundSystem* first = SoundSystem::GetInstance();
    EXPECT_EQ(SoundSystem::GetInstance(), first);
    first->PlaySound("SOUND_SET_GUI", "GUI_DROPDOWN", nullptr, false);
    SoundSystem::DestroyInstance();
    EXPECT_FALSE(SoundSystem::HasInstance());
    EXPECT_TRUE(SoundSystem::GetInstance()->GetPlayRequests().empty());
}
