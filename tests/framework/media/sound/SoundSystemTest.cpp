/*
 * Tests the sound system from its play, stop and queue calls down to the OpenAL state they
 * produce. Time runs on two clocks: sounds play in real time, while the system's own work is
 * driven by frames the tests fire by hand. In a frame the check timer grows, and once it passes
 * the interval, stopped instances are marked finished, listeners are told, and the entries become
 * free for reuse. So a test that needs a finished sound plays it, waits for the source to stop,
 * and then runs a long frame. The last test starts a child process that has no sound device.
 */
#include "media/sound/SoundSystem.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "media/sound/SoundLibrary.h"
#include "media/sound/SoundType.h"

#include "framework/media/sound/SoundTestSupport.h"
#include "support/ChildProcess.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

using namespace QL;
using soundtest::WaitUntil;

namespace {

constexpr const char* kSfx = "SOUND_SET_SFX";
constexpr const char* kAudience = "SOUND_SET_AUDIENCE";
constexpr const char* kMusic = "SOUND_SET_MUSIC";

// Keeps every finished call for inspection and, given a counter, adds one to it on destruction,
// which lets a test see when the last reference is dropped.
class RecordingListener : public SoundFinishedListener {
public:
    struct Call {
        int id;
        std::string set;
        std::string group;
    };
    explicit RecordingListener(int* destroyed = nullptr) : m_destroyed(destroyed) {}
    ~RecordingListener() override {
        if (m_destroyed)
            ++*m_destroyed;
    }
    void OnSoundFinished(int id, const std::string& set, const std::string& group) override {
        m_calls.push_back({id, set, group});
    }

    std::vector<Call> m_calls;

private:
    int* m_destroyed;
};

class SoundSystemTest : public soundtest::SoundSystemFixture {
protected:
    void TearDown() override {
        // Camera and timer belong to the engine, not to the fixture, so a moved camera or a 1.5
        // second step would carry over into the next test.
        VisCamera_cl::GetMainCamera()->Set(VisMatrix3x3_cl(), VisVector_cl(0.0f, 0.0f, 0.0f));
        SoundSystemFixture::TearDown();
        Vision::Timer.SetFixedTimeStep(1.0f / 60.0f);
        Vision::Timer.Update(0.0f);
    }

    // One frame of the given engine time.
    static void Frame(float seconds = 1.0f / 60.0f) {
        // The step is set and the timer updated before the signal, because the sound system adds
        // the frame's time to its check timer when the signal arrives: Frame(0.5f) on a fresh
        // system leaves it at 0.5.
        Vision::Timer.SetFixedTimeStep(seconds);
        Vision::Timer.Update(0.0f);
        SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneFinished);
    }
    // A frame long enough for the finished check to run in it.
    static void CheckFrame() { Frame(1.5f); }

    // An id is the index of its entry. The reference may dangle after a play that adds an entry,
    // and at() throws for an id of -1.
    const SoundInstance& Instance(int id) const { return m_sound->GetInstances().at(static_cast<size_t>(id)); }
    // Waits in real time, as OpenAL plays on without frames. The sound must not loop, or it never
    // stops.
    bool WaitStopped(int id) const {
        return WaitUntil([&] { return !Instance(id).m_source->IsPlaying(); });
    }

    static std::array<float, 3> SourcePosition(const SoundSource& source) {
        std::array<float, 3> position{};
        alGetSource3f(source.GetALSource(), AL_POSITION, &position[0], &position[1], &position[2]);
        return position;
    }
    static std::array<float, 3> ListenerPosition() {
        std::array<float, 3> position{};
        alGetListener3f(AL_POSITION, &position[0], &position[1], &position[2]);
        return position;
    }
};

} // namespace

TEST_F(SoundSystemTest, ConstructionSetsTheStartVolumesAndReadsTheLibrary) {
    EXPECT_FLOAT_EQ(AudioDevice::GetMasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioDevice::GetMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(AudioDevice::GetSoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(AudioDevice::GetVoiceVolume(), 1.0f);
    ASSERT_NE(m_sound->GetLibrary(), nullptr);
    EXPECT_NE(m_sound->GetLibrary()->FindGroup(kSfx, "ONE"), nullptr);
    EXPECT_FLOAT_EQ(m_sound->GetCheckInterval(), 1.0f);
    EXPECT_FLOAT_EQ(m_sound->GetCheckTimer(), 0.0f);
    EXPECT_TRUE(m_sound->GetInGameMusic());
    EXPECT_TRUE(m_sound->GetInstances().empty());
}

TEST_F(SoundSystemTest, DestructionUnregistersThePortsAndShutsTheDeviceDown) {
    SoundSystem::DestroyInstance();
    EXPECT_FALSE(AudioDevice::IsDeviceOpen());
    // With a handler still connected, this would call into the destroyed system or set the volume
    // to 0.2; it has to stay at its start value of 0.5.
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetMusicVolume, 0.2f);
    EXPECT_FLOAT_EQ(AudioDevice::GetMusicVolume(), 0.5f);
}

TEST_F(SoundSystemTest, IdsCountTheEntriesAndFinishedEntriesAreReusedAfterACheck) {
    EXPECT_EQ(m_sound->PlaySound(kSfx, "ONE", nullptr, false), 0);
    EXPECT_EQ(m_sound->PlaySound(kSfx, "TWO", nullptr, false), 1);
    ASSERT_TRUE(WaitStopped(0));
    ASSERT_TRUE(WaitStopped(1));
    CheckFrame();
    EXPECT_TRUE(Instance(0).m_finished);
    EXPECT_TRUE(Instance(1).m_finished);

    EXPECT_EQ(m_sound->PlaySound(kSfx, "THREE", nullptr, false), 0);
    EXPECT_EQ(m_sound->PlaySound(kSfx, "ONE", nullptr, false), 1);
    EXPECT_EQ(Instance(0).m_group, "THREE");
    EXPECT_FALSE(Instance(0).m_finished);

    // Stopped, but no check has passed since: a new entry.
    ASSERT_TRUE(WaitStopped(0));
    EXPECT_EQ(m_sound->PlaySound(kSfx, "ONE", nullptr, false), 2);
    EXPECT_EQ(m_sound->GetInstances().size(), 3u);
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(Instance(id).m_id, id);
}

TEST_F(SoundSystemTest, ACheckRunsOnlyOnceTheTimerExceedsTheInterval) {
    m_sound->PlaySound(kSfx, "ONE", nullptr, false);
    ASSERT_TRUE(WaitStopped(0));
    Frame(1.0f);
    // Exactly the interval is not more than it.
    EXPECT_FALSE(Instance(0).m_finished);
    EXPECT_FLOAT_EQ(m_sound->GetCheckTimer(), 1.0f);
    // 1.0 + 0.25 is more than 1.0, so the check runs, and the timer restarts at 0 instead of
    // keeping the surplus of 0.25.
    Frame(0.25f);
    EXPECT_TRUE(Instance(0).m_finished);
    EXPECT_FLOAT_EQ(m_sound->GetCheckTimer(), 0.0f);
}

TEST_F(SoundSystemTest, NothingToPlayAnswersMinusOneAndCreatesNoInstance) {
    const struct {
        const char* set;
        const char* group;
    } cases[] = {{"NO_SET", "ONE"}, {kSfx, "NO_GROUP"}, {kSfx, "NO_RECORDS"}, {kSfx, "MISSING_FILE"}, {kSfx, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + "/" + c.group);
        EXPECT_EQ(m_sound->PlaySound(c.set, c.group, nullptr, false), -1);
        EXPECT_EQ(m_sound->PlaySound3D(VisVector_cl(1.0f, 2.0f, 3.0f), c.set, c.group, nullptr, true), -1);
    }
    // A failed play must not leave an empty entry behind, since later ids are counted from the
    // list.
    EXPECT_TRUE(m_sound->GetInstances().empty());
}

TEST_F(SoundSystemTest, ALoopingGroupCountsWhilePlayingAndStopSoundSetStopsIt) {
    EXPECT_FALSE(m_sound->StopSoundSet(kAudience));
    EXPECT_EQ(m_sound->PlaySound(kAudience, "CROWD_BED", nullptr, true), 0);
    EXPECT_TRUE(Instance(0).m_source->IsLooping());
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(m_sound->CountPlaying(kAudience, "CROWD_BED"), 1);
    // Both names must match: a right set with a wrong group counts nothing, and so does the
    // reverse.
    EXPECT_EQ(m_sound->CountPlaying(kAudience, "OTHER"), 0);
    EXPECT_EQ(m_sound->CountPlaying(kSfx, "CROWD_BED"), 0);

    EXPECT_TRUE(m_sound->StopSoundSet(kAudience));
    EXPECT_EQ(m_sound->CountPlaying(kAudience, "CROWD_BED"), 0);
    // Stopped, the instance still counts as one of the set.
    EXPECT_TRUE(m_sound->StopSoundSet(kAudience));
    // The answer tells whether any entry matches, not whether a sound was cut off; no music was
    // ever played here.
    EXPECT_FALSE(m_sound->StopSoundSet(kMusic));
    EXPECT_FALSE(m_sound->StopGroup(kAudience, "OTHER"));
    EXPECT_TRUE(m_sound->StopGroup(kAudience, "CROWD_BED"));
}

TEST_F(SoundSystemTest, StoppingSparesInstancesWithAListenerUntilTheyAreFinished) {
    VSmartPtr<RecordingListener> listener = new RecordingListener();
    m_sound->PlaySound(kAudience, "CROWD_BED", listener, true);
    // True although the bed plays on: the entry matches, but its listener protects it from being
    // stopped.
    EXPECT_TRUE(m_sound->StopSoundSet(kAudience));
    EXPECT_TRUE(m_sound->StopGroup(kAudience, "CROWD_BED"));
    EXPECT_EQ(m_sound->CountPlaying(kAudience, "CROWD_BED"), 1);
    CheckFrame();
    EXPECT_TRUE(listener->m_calls.empty());
    EXPECT_FALSE(Instance(0).m_finished);
}

TEST_F(SoundSystemTest, AVoiceDisplacesTheOldestSoundOfAFullPoolAndAReusedEntryKeepsItsPriority) {
    for (int i = 0; i < AudioDevice::kMaxActiveSources; ++i)
        ASSERT_EQ(m_sound->PlaySound(kAudience, "CROWD_BED", nullptr, true), i);
    EXPECT_EQ(AudioDevice::GetActiveCount(), AudioDevice::kMaxActiveSources);
    EXPECT_EQ(m_sound->CountPlaying(kAudience, "CROWD_BED"), 8);

    // The pool is full, so the voice takes the place of entry 0 and gets a new entry, 8, whose
    // fresh source has priority 2.
    const int voice = m_sound->PlaySound("SOUND_SET_VOICE", "LINE", nullptr, false);
    ASSERT_EQ(voice, 8);
    EXPECT_EQ(Instance(voice).m_source->GetPriority(), 2);
    EXPECT_EQ(Instance(voice).m_source->GetType(), VOICE);
    EXPECT_TRUE(Instance(voice).m_source->IsPlaying());
    // The evicted bed no longer loops, so the music pattern would start it again.
    EXPECT_FALSE(Instance(0).m_source->IsPlaying());
    EXPECT_FALSE(Instance(0).m_source->IsLooping());
    EXPECT_EQ(m_sound->CountPlaying(kAudience, "CROWD_BED"), 7);

    // All beds and the voice are over before the check, so each entry is free and the first, 0, is
    // taken.
    m_sound->StopSoundSet(kAudience);
    ASSERT_TRUE(WaitStopped(voice));
    CheckFrame();
    const int reused = m_sound->PlaySound("SOUND_SET_VOICE", "LINE", nullptr, false);
    EXPECT_EQ(reused, 0);
    EXPECT_EQ(Instance(0).m_source->GetType(), VOICE);
    // Entry 0 was made for a bed. Reuse changes the type of its source but not its priority, so
    // this voice has 0 where the new entry had 2.
    EXPECT_EQ(Instance(0).m_source->GetPriority(), 0);
}

TEST_F(SoundSystemTest, AStartRefusedByAFullPoolStillAnswersAnIdAndLeaksNothing) {
    for (int i = 0; i < AudioDevice::kMaxActiveSources; ++i)
        m_sound->PlaySound(kAudience, "CROWD_BED", nullptr, true);
    // This sound does not push out a bed as the voice does. It still gets entry 8, but the source
    // holds no data, and the next check frees the entry for reuse.
    const int refused = m_sound->PlaySound3D(VisVector_cl(0.0f, 0.0f, 0.0f), kSfx, "ONE", nullptr, false);
    EXPECT_EQ(refused, 8);
    EXPECT_FALSE(Instance(refused).m_source->IsPlaying());
    EXPECT_EQ(Instance(refused).m_source->GetCurrentData(), nullptr);
    CheckFrame();
    EXPECT_TRUE(Instance(refused).m_finished);
}

TEST_F(SoundSystemTest, AMusicStartSetsTheTrackData) {
    m_sound->PlaySound(kMusic, "TRACK_A", nullptr, true);
    EXPECT_EQ(m_sound->GetTrackName(), "Court Lights");
    EXPECT_EQ(m_sound->GetArtistName(), "The Wings");
    EXPECT_EQ(m_sound->GetCoverFile(), "court.png");
    EXPECT_TRUE(m_sound->GetCC());
    m_sound->PlaySound(kMusic, "TRACK_B", nullptr, true);
    EXPECT_EQ(m_sound->GetTrackName(), "Fast Break");
    EXPECT_EQ(m_sound->GetArtistName(), "Pivot");
    // The second group has no cover, and the old court.png must not remain: a music start replaces
    // all of the track data.
    EXPECT_EQ(m_sound->GetCoverFile(), "");
    EXPECT_FALSE(m_sound->GetCC());
    // Other types leave it alone.
    m_sound->PlaySound(kSfx, "ONE", nullptr, false);
    EXPECT_EQ(m_sound->GetTrackName(), "Fast Break");
}

TEST_F(SoundSystemTest, AListenerIsToldOnceAfterTheSoundEndsAndNeverWhileOneLoops) {
    int destroyed = 0;
    VSmartPtr<RecordingListener> once = new RecordingListener(&destroyed);
    VSmartPtr<RecordingListener> looping = new RecordingListener(&destroyed);
    m_sound->PlaySound(kAudience, "CROWD_BED", looping, true);
    const int id = m_sound->PlaySound(kSfx, "TWO", once, false);
    ASSERT_EQ(id, 1);
    ASSERT_TRUE(WaitStopped(id));
    CheckFrame();
    // A second check on an entry already marked finished must not call the listener again.
    CheckFrame();
    ASSERT_EQ(once->m_calls.size(), 1u);
    EXPECT_EQ(once->m_calls[0].id, 1);
    EXPECT_EQ(once->m_calls[0].set, kSfx);
    EXPECT_EQ(once->m_calls[0].group, "TWO");
    EXPECT_TRUE(looping->m_calls.empty());

    // The system holds its references until it goes.
    once = nullptr;
    looping = nullptr;
    EXPECT_EQ(destroyed, 0);
    SoundSystem::DestroyInstance();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(SoundSystemTest, QueuedSoundsPlayOneAfterTheOther) {
    // An empty queue starts its first sound at once, and the entry stays in the queue while it
    // plays: three entries queued, one instance.
    EXPECT_TRUE(m_sound->QueueSound(kSfx, "ONE", nullptr, false));
    VSmartPtr<QueueAdvanceListener> second = new QueueAdvanceListener();
    EXPECT_TRUE(m_sound->QueueSound3D(VisVector_cl(10.0f, 20.0f, 30.0f), kSfx, "TWO", second, false));
    // The listener second is already waiting in the queue. With false as the last argument it is
    // refused, with true it is taken again.
    EXPECT_FALSE(m_sound->QueueSound3D(VisVector_cl(0.0f, 0.0f, 0.0f), kSfx, "TWO", second, false));
    EXPECT_TRUE(m_sound->QueueSound3D(VisVector_cl(0.0f, 0.0f, 0.0f), kSfx, "TWO", second, true));
    EXPECT_TRUE(second->GetPlayNext());
    ASSERT_EQ(m_sound->GetQueue().size(), 3u);
    ASSERT_EQ(m_sound->GetInstances().size(), 1u);
    EXPECT_EQ(Instance(0).m_group, "ONE");
    EXPECT_FALSE(Instance(0).m_source->IsLooping());

    // The first sound was queued without a listener, yet its end still moves the queue on.
    ASSERT_TRUE(WaitStopped(0));
    CheckFrame();
    // The first entry's end plays the second, which reuses the finished entry.
    ASSERT_EQ(m_sound->GetQueue().size(), 2u);
    EXPECT_EQ(Instance(0).m_group, "TWO");
    EXPECT_EQ(Instance(0).m_listener.GetPtr(), second.GetPtr());
    const std::array<float, 3> position = SourcePosition(*Instance(0).m_source);
    EXPECT_EQ(position, (std::array<float, 3>{10.0f, 30.0f, -20.0f}));

    ASSERT_TRUE(WaitStopped(0));
    CheckFrame();
    ASSERT_EQ(m_sound->GetQueue().size(), 1u);
    ASSERT_TRUE(WaitStopped(0));
    CheckFrame();
    EXPECT_TRUE(m_sound->GetQueue().empty());
    EXPECT_EQ(m_sound->PlayNextQueued(), -1);
}

TEST_F(SoundSystemTest, TheListenerFollowsTheMainCameraInOpenALCoordinates) {
    VisCamera_cl::GetMainCamera()->Set(VisMatrix3x3_cl(), VisVector_cl(1.0f, 2.0f, 3.0f));
    Frame();
    // Engine (x, y, z) becomes OpenAL (x, z, -y): (1, 2, 3) turns into (1, 3, -2).
    EXPECT_EQ(ListenerPosition(), (std::array<float, 3>{1.0f, 3.0f, -2.0f}));
    // Three numbers of the look direction, then three of the up direction. Without rotation the
    // camera looks along x, and engine up, the z axis, becomes OpenAL y.
    std::array<float, 6> orientation{};
    alGetListenerfv(AL_ORIENTATION, orientation.data());
    EXPECT_EQ(orientation, (std::array<float, 6>{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f}));

    const int id = m_sound->PlaySound3D(VisVector_cl(10.0f, 20.0f, 30.0f), kAudience, "CROWD_BED", nullptr, true);
    ASSERT_EQ(id, 0);
    EXPECT_EQ(SourcePosition(*Instance(id).m_source), (std::array<float, 3>{10.0f, 30.0f, -20.0f}));
    EXPECT_FLOAT_EQ(Instance(id).m_source->GetRolloff(), 0.09f);

    VisCamera_cl::GetMainCamera()->Set(VisMatrix3x3_cl(), VisVector_cl(-250.0f, 75.5f, 180.0f));
    // The frame moves the listener, and a sound played without a position is placed at the
    // listener, so the frame has to come before the play.
    Frame();
    const int atListener = m_sound->PlaySound(kAudience, "CROWD_BED", nullptr, true);
    EXPECT_EQ(SourcePosition(*Instance(atListener).m_source), ListenerPosition());
    EXPECT_EQ(ListenerPosition(), (std::array<float, 3>{-250.0f, 180.0f, -75.5f}));
}

TEST_F(SoundSystemTest, SoundSignalsPlayStopAndSetVolumes) {
    const auto fire = [](const SignalId& id, const char* text) {
        SignalRegistry::GetInstance()->Fire<std::string>(id, text);
    };
    // A missing set falls back to the effects set. The loop key counts by being there, whatever
    // its value: loop=0 and an empty loop both loop. Blanks around names and equals signs are
    // ignored.
    const struct {
        const char* text;
        const char* set;
        const char* group;
        bool loop;
    } plays[] = {
        {"group=ONE", kSfx, "ONE", false},
        {"set=SOUND_SET_AUDIENCE, group=CROWD_BED, loop=0", kAudience, "CROWD_BED", true},
        {"group = TWO, loop =", kSfx, "TWO", true},
    };
    size_t expected = 0;
    for (const auto& c : plays) {
        SCOPED_TRACE(c.text);
        fire(Signals::PlaySoundA, c.text);
        ASSERT_EQ(m_sound->GetInstances().size(), ++expected);
        // No check runs in this test, so no entry is reused and the newest is the last.
        const SoundInstance& instance = m_sound->GetInstances().back();
        EXPECT_EQ(instance.m_set, c.set);
        EXPECT_EQ(instance.m_group, c.group);
        EXPECT_EQ(instance.m_source->IsLooping(), c.loop);
        EXPECT_EQ(instance.m_listener.GetPtr(), nullptr);
    }
    for (const char* nothing : {"set=SOUND_SET_SFX", "", "group=NONE"}) {
        fire(Signals::PlaySoundA, nothing);
        EXPECT_EQ(m_sound->GetInstances().size(), expected) << nothing;
    }

    EXPECT_EQ(m_sound->CountPlaying(kAudience, "CROWD_BED"), 1);
    fire(Signals::StopSound, "set=SOUND_SET_AUDIENCE, group=CROWD_BED");
    EXPECT_EQ(m_sound->CountPlaying(kAudience, "CROWD_BED"), 0);
    fire(Signals::StopSound, "group=TWO");
    EXPECT_EQ(m_sound->CountPlaying(kSfx, "TWO"), 0);

    const auto fireFloat = [](const SignalId& id, float value) {
        SignalRegistry::GetInstance()->Fire<float>(id, value);
    };
    // Volumes are clamped to the range 0 to 1: 1.5 becomes 1.0, and -1.0 further down becomes 0.0.
    fireFloat(Signals::SetMusicVolume, 1.5f);
    EXPECT_FLOAT_EQ(AudioDevice::GetMusicVolume(), 1.0f);
    fireFloat(Signals::SetMasterVolume, 0.25f);
    EXPECT_FLOAT_EQ(AudioDevice::GetMasterVolume(), 0.25f);
    fireFloat(Signals::SetSoundVolume, -1.0f);
    EXPECT_FLOAT_EQ(AudioDevice::GetSoundVolume(), 0.0f);
    fireFloat(Signals::SetVoiceVolume, 0.75f);
    EXPECT_FLOAT_EQ(AudioDevice::GetVoiceVolume(), 0.75f);
    SignalRegistry::GetInstance()->Fire<bool>(Signals::ActivateInGameMusic, false);
    EXPECT_FALSE(m_sound->GetInGameMusic());
}

TEST_F(SoundSystemTest, GameInitSetsTheCheckAndTheDistanceModel) {
    Frame(0.5f);
    EXPECT_FLOAT_EQ(m_sound->GetCheckTimer(), 0.5f);
    SignalRegistry::GetInstance()->Fire<void>(Signals::GameInit);
    EXPECT_FLOAT_EQ(m_sound->GetCheckInterval(), 1.0f);
    EXPECT_FLOAT_EQ(m_sound->GetCheckTimer(), 0.0f);
    EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_INVERSE_DISTANCE_CLAMPED);
}

TEST_F(SoundSystemTest, LoadFileToMemoryReadsDataPathsOnly) {
    const std::string clip = soundtest::ClipPath("sound/sfx/blip_1.ogg");
    const long size = static_cast<long>(std::filesystem::file_size(clip));
    // Mixed, doubled and leading separators and other letter case still find the clip. A path with
    // .. is refused even when it would end inside the data, and so is the full path of a clip that
    // exists.
    const struct {
        const char* path;
        bool loads;
    } cases[] = {
        {"\\sound\\sfx\\blip_1.ogg", true},
        {"sound/sfx/blip_1.ogg", true},
        {"\\\\SOUND//sfx\\Blip_1.ogg", true},
        {"sound\\voice\\..\\sfx\\blip_1.ogg", false},
        {"..\\..\\x.ogg", false},
        {"/etc/passwd", false},
        {"//etc/passwd", false},
        {clip.c_str(), false},
        {"sound/sfx/none.ogg", false},
        {"", false},
        {"\\", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        SoundData* data = SoundSystem::LoadFileToMemory(c.path);
        EXPECT_EQ(data != nullptr, c.loads);
        if (!data)
            continue;
        EXPECT_EQ(data->m_size, size);
        EXPECT_EQ(data->m_readPosition, 0);
        // The caller owns the data it gets and has to free it.
        FreeSoundData(data);
    }
}

TEST_F(SoundSystemTest, SerializeWritesTheVersionAndTheEndMarker) {
    std::vector<uint8_t> bytes;
    {
        VArchive out("sound", bytes);
        m_sound->Serialize(out);
        out.Close();
    }
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 0, 0, 0, 0xA1, 0xA1, 0xA1, 0x00}));
    // Reading back must use up all 8 bytes, or data stored after them would be read from the wrong
    // place.
    VArchive in("sound", bytes.data(), bytes.size());
    m_sound->Serialize(in);
    EXPECT_FALSE(in.IsError());
    EXPECT_EQ(in.GetRemainingBytes(), 0);
}

namespace {

constexpr const char* kNoDeviceChild = "TL_TEST_NO_DEVICE_CHILD";

// Derives from the plain gtest class, so no sound system exists before the child's own code makes
// one.
class SoundSystemWithoutDeviceTest : public testing::Test {};

} // namespace

// The wave driver without an output file opens no device; OpenAL reads its driver once per process, so this runs
// in a child of the test program.
TEST_F(SoundSystemWithoutDeviceTest, NothingPlaysAndNoInstanceIsMade) {
    if (!tltest::IsChild(kNoDeviceChild)) {
        const tltest::ChildResult child = tltest::RunTestInChild(
            "SoundSystemWithoutDeviceTest.NothingPlaysAndNoInstanceIsMade", kNoDeviceChild,
            {{"TL_TEST_ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", "/dev/null"}}, tltest::MakeTempDir("nodevice"));
        EXPECT_EQ(child.status, 0) << child.out << child.err;
        EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
        return;
    }
    // The data is mounted first, because the constructor of the sound system reads its library
    // from it.
    soundtest::MountSoundData();
    SoundSystem* sound = SoundSystem::GetInstance();
    EXPECT_FALSE(AudioDevice::IsDeviceOpen());
    EXPECT_EQ(sound->PlaySound(kSfx, "ONE", nullptr, false), -1);
    EXPECT_EQ(sound->PlaySound3D(VisVector_cl(1.0f, 2.0f, 3.0f), kAudience, "CROWD_BED", nullptr, true), -1);
    // True only says that the sound was accepted; without a device it leaves no instance.
    EXPECT_TRUE(sound->QueueSound(kSfx, "ONE", nullptr, false));
    EXPECT_TRUE(sound->GetInstances().empty());
    EXPECT_EQ(SoundSystem::CreateSource(SOUND), nullptr);
    EXPECT_EQ(sound->CountPlaying(kSfx, "ONE"), 0);
    EXPECT_FALSE(sound->StopSoundSet(kSfx));
    // Frames and signals run without a device.
    SignalRegistry::GetInstance()->Fire<void>(Signals::GameInit);
    SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneFinished);
    SignalRegistry::GetInstance()->Fire<std::string>(Signals::PlaySoundA, "group=ONE");
    EXPECT_TRUE(sound->GetInstances().empty());
    // Taken down in reverse order: the system goes before the data it was built on.
    SoundSystem::DestroyInstance();
    soundtest::UnmountSoundData();
}
