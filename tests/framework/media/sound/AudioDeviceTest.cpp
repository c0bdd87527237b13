/*
 * Exercises the audio device's pool of playing sources, its registry, its volumes and its shutdown
 * on an OpenAL Soft device. CreateSource registers a source, Play tries to claim one of eight
 * slots for it, and Update releases sources that have finished. An AL source of 0 means that the
 * sound holds no slot. Most state is reached through static AudioDevice functions, so the
 * fixture's device is shared by everything in a test. What depends on the driver chosen at process
 * start runs in a separate probe program.
 */
#include "media/sound/AudioDevice.h"

#include "media/sound/AudioDeviceList.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundType.h"

#include "framework/media/sound/SoundTestSupport.h"
#include "support/TestEnvironment.h"

#include <AL/alc.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace QL;
using soundtest::AudioDeviceFixture;
using soundtest::LoadClip;

namespace {

typedef std::shared_ptr<SoundSource> SourcePtr;

class AudioDeviceTest : public AudioDeviceFixture {
protected:
    // Starts a long clip, so that the source still holds its slot when the test checks it.
    // EXPECT_TRUE is used because the fatal ASSERT macros cannot be used in a function that
    // returns a value.
    static SourcePtr Started(int type, int priority, bool loop = false) {
        SourcePtr source = AudioDevice::CreateSource(type, priority);
        EXPECT_TRUE(source->Play(LoadClip("long_stereo.ogg"), loop, 0.0f, nullptr, false));
        return source;
    }
};

// Runs the probe through the shell with the given variable assignments in front of it and returns
// what it prints. Error output is discarded, since the driver's messages would disturb the exact
// comparison. If the pipe cannot be opened, the result is empty and the caller's comparison fails.
std::string RunProbe(const std::string& environment) {
    const std::string command = environment + " '" + TL_AUDIO_DEVICE_PROBE + "' 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer;
        // fgets hands over at most 255 characters at a time, so appending also puts longer lines
        // back together.
        while (fgets(buffer.data(), buffer.size(), pipe))
            output += buffer.data();
        // pclose waits for the probe to end; a status of 0 means a normal exit, so a crash after
        // correct output is still noticed.
        EXPECT_EQ(pclose(pipe), 0);
    }
    return output;
}

} // namespace

TEST_F(AudioDeviceTest, OpensTheDefaultDeviceWhenTheGamesNameIsUnknown) {
    EXPECT_TRUE(AudioDevice::IsDeviceOpen());
    EXPECT_NE(alcGetCurrentContext(), nullptr);

    const AudioDeviceList* list = AudioDevice::GetDeviceList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetDeviceCount(), 1);
    EXPECT_EQ(list->GetDeviceName(0), "OpenAL Soft");
    int major = 0;
    int minor = 0;
    list->GetDeviceVersion(0, &major, &minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 1);
    EXPECT_EQ(list->GetDefaultDevice(), 0);
    EXPECT_FALSE(list->HasExtraMemory(0));
}

// This test makes its own device instead of using the fixture, because the library path has to be
// passed to Init. Opening the device does not depend on the enumeration: the list exists but is
// empty until Shutdown removes it.
TEST(AudioDeviceStartTest, OpensADeviceWithoutTheEnumerationLibrary) {
    AudioDevice device;
    device.Init("/nonexistent/libopenal-missing.so");
    EXPECT_TRUE(AudioDevice::IsDeviceOpen());
    ASSERT_NE(AudioDevice::GetDeviceList(), nullptr);
    EXPECT_EQ(AudioDevice::GetDeviceList()->GetDeviceCount(), 0);
    device.Shutdown();
    EXPECT_FALSE(AudioDevice::IsDeviceOpen());
    EXPECT_EQ(AudioDevice::GetDeviceList(), nullptr);
}

TEST(AudioDeviceStartTest, StaysQuietWithoutAUsableDriver) {
    // The wave driver cannot open without an output file; OpenAL reads the driver once per process.
    const std::string folder = tltest::MakeTempDir("nodriver");
    tltest::WriteTextFile(folder + "/alsoft.conf", "[general]\ndrivers = wave\n");
    // HOME points to the temporary folder so that a user's own OpenAL Soft settings cannot change
    // which driver is tried.
    const std::string output =
        RunProbe("HOME='" + folder + "' ALSOFT_DRIVERS=wave ALSOFT_CONF='" + folder + "/alsoft.conf'");
    EXPECT_EQ(output, "open=0\nsource=0\nregistered=0 active=0\n");
    // The same program on the null driver opens one.
    EXPECT_EQ(RunProbe("HOME='" + folder + "' ALSOFT_DRIVERS=null"), "open=1\nsource=1\nregistered=1 active=0\n");
}

// The registry counts sources without keeping them alive: dropping the last shared pointer lowers
// the count at once.
TEST_F(AudioDeviceTest, TheRegistryFollowsTheSourcesLives) {
    SourcePtr first = AudioDevice::CreateSource(SOUND, 0);
    SourcePtr second = AudioDevice::CreateSource(VOICE, 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->GetPriority(), 2);
    EXPECT_EQ(second->GetType(), VOICE);
    EXPECT_EQ(AudioDevice::GetRegisteredCount(), 2);
    first.reset();
    EXPECT_EQ(AudioDevice::GetRegisteredCount(), 1);
    second.reset();
    EXPECT_EQ(AudioDevice::GetRegisteredCount(), 0);
}

TEST_F(AudioDeviceTest, AFullPoolRefusesPriorityZeroWithoutStoppingAnything) {
    std::vector<SourcePtr> sources;
    for (int i = 0; i < 8; ++i)
        sources.push_back(Started(SOUND, 0));
    ASSERT_EQ(AudioDevice::GetActiveCount(), 8);

    // The refused start frees its data and its next data: the sanitizer build reports any leak.
    SourcePtr ninth = AudioDevice::CreateSource(SOUND, 0);
    // Play takes over both clips even when it refuses to start, so the caller must not free or
    // reuse them afterwards.
    EXPECT_FALSE(ninth->Play(LoadClip("short_mono.ogg"), false, 0.0f, LoadClip("chain_second.ogg"), false));
    EXPECT_EQ(ninth->GetALSource(), 0u);
    EXPECT_EQ(ninth->GetCurrentData(), nullptr);
    EXPECT_EQ(AudioDevice::GetActiveCount(), 8);
    for (const SourcePtr& source : sources)
        EXPECT_NE(source->GetALSource(), 0u);
}

// The victim is the oldest source among those with priority 0. Here sources[0] is older but has
// priority 2 and is passed over, so the looping music at index 1 has to go, and the six later
// sounds keep their slots.
TEST_F(AudioDeviceTest, AVoiceEvictsTheOldestStartedPriorityZeroSource) {
    std::vector<SourcePtr> sources;
    sources.push_back(Started(SOUND, 2));
    sources.push_back(Started(MUSIC, 0, true));
    for (int i = 0; i < 6; ++i)
        sources.push_back(Started(SOUND, 0));
    ASSERT_TRUE(sources[1]->IsLooping());

    SourcePtr voice = AudioDevice::CreateSource(VOICE, 2);
    EXPECT_TRUE(voice->Play(LoadClip("short_mono.ogg"), false, 0.0f, nullptr, false));
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(AudioDevice::GetActiveCount(), 8);
    // The looping music bed is released, and no longer counts as playing through its loop flag.
    EXPECT_EQ(sources[1]->GetALSource(), 0u);
    EXPECT_FALSE(sources[1]->IsPlaying());
    EXPECT_FALSE(sources[1]->IsLooping());
    EXPECT_EQ(sources[1]->GetCurrentData(), nullptr);
    EXPECT_NE(sources[0]->GetALSource(), 0u);
    for (size_t i = 2; i < sources.size(); ++i)
        EXPECT_NE(sources[i]->GetALSource(), 0u);
}

// Priority 2 can evict priority 0 but not its equals. With eight voices playing, the ninth is
// refused just like a sound of priority 0.
TEST_F(AudioDeviceTest, VoicesNeverDisplaceEachOther) {
    std::vector<SourcePtr> sources;
    for (int i = 0; i < 8; ++i)
        sources.push_back(Started(VOICE, 2));
    SourcePtr ninth = AudioDevice::CreateSource(VOICE, 2);
    EXPECT_FALSE(ninth->Play(LoadClip("short_mono.ogg"), false, 0.0f, nullptr, false));
    EXPECT_EQ(AudioDevice::GetActiveCount(), 8);
    for (const SourcePtr& source : sources)
        EXPECT_NE(source->GetALSource(), 0u);
}

TEST_F(AudioDeviceTest, VolumesAreClampedAndReachTheGainsOfTheirTypes) {
    SourcePtr untyped = AudioDevice::CreateSource(UNTYPED, 0);
    SourcePtr sound = AudioDevice::CreateSource(SOUND, 0);
    SourcePtr music = AudioDevice::CreateSource(MUSIC, 0);
    SourcePtr voice = AudioDevice::CreateSource(VOICE, 0);
    SourcePtr other = AudioDevice::CreateSource(7, 0);
    ASSERT_TRUE(music->Play(LoadClip("long_stereo.ogg"), true, 0.0f, nullptr, false));
    // The gains are listed in the order untyped, sound, music, voice, other. The volumes set below
    // are binary fractions, so their products are exact and can be compared without a tolerance.
    auto gains = [&]() {
        return std::vector<float>{untyped->GetGain(), sound->GetGain(), music->GetGain(), voice->GetGain(),
                                  other->GetGain()};
    };
    EXPECT_EQ(gains(), (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));

    // Volumes are limited to the range 0 to 1: 1.5 becomes 1, and the -1 below becomes 0.
    AudioDevice::SetMusicVolume(1.5f);
    EXPECT_EQ(AudioDevice::GetMusicVolume(), 1.0f);

    AudioDevice::SetMasterVolume(-1.0f);
    EXPECT_EQ(AudioDevice::GetMasterVolume(), 0.0f);
    EXPECT_EQ(gains(), (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
    // Starting at -1 shows that the 0 was really read back from OpenAL.
    ALfloat alGain = -1.0f;
    alGetSourcef(music->GetALSource(), AL_GAIN, &alGain);
    EXPECT_EQ(alGain, 0.0f);

    AudioDevice::SetMasterVolume(0.5f);
    AudioDevice::SetSoundVolume(0.5f);
    AudioDevice::SetVoiceVolume(0.25f);
    AudioDevice::SetMusicVolume(0.75f);
    // A gain is the master volume times the volume of the type: sound 0.5 * 0.5 = 0.25, music 0.5
    // * 0.75 = 0.375, voice 0.5 * 0.25 = 0.125. Untyped sources and the unknown type 7 follow the
    // master volume alone.
    EXPECT_EQ(gains(), (std::vector<float>{0.5f, 0.25f, 0.375f, 0.125f, 0.5f}));
    alGetSourcef(music->GetALSource(), AL_GAIN, &alGain);
    EXPECT_EQ(alGain, 0.375f);

    // A category setter touches its own type only, even where a gain was set by hand.
    sound->SetGain(0.9f);
    voice->SetGain(0.9f);
    AudioDevice::SetVoiceVolume(1.0f);
    EXPECT_EQ(gains(), (std::vector<float>{0.5f, 0.9f, 0.375f, 0.5f, 0.5f}));
    // Setting the sound volume replaces the 0.9 set by hand, while the other types keep their
    // gains.
    AudioDevice::SetSoundVolume(-3.0f);
    EXPECT_EQ(AudioDevice::GetSoundVolume(), 0.0f);
    EXPECT_EQ(gains(), (std::vector<float>{0.5f, 0.0f, 0.375f, 0.5f, 0.5f}));

    // A new source starts at its type's gain.
    EXPECT_EQ(AudioDevice::CreateSource(MUSIC, 0)->GetGain(), 0.375f);
    EXPECT_EQ(AudioDevice::CreateSource(UNTYPED, 0)->GetGain(), 0.5f);
}

// Several sounds start one after another, with music between the third and the fourth. A walk that
// skipped an entry after each removal from the active sources would leave one of them playing.
TEST_F(AudioDeviceTest, StopAllOfTypeStopsEveryActiveSourceOfTheType) {
    std::vector<SourcePtr> sounds;
    for (int i = 0; i < 3; ++i)
        sounds.push_back(Started(SOUND, 0, true));
    SourcePtr music = Started(MUSIC, 0, true);
    sounds.push_back(Started(SOUND, 0));
    AudioDevice::StopAllOfType(SOUND);
    EXPECT_EQ(AudioDevice::GetActiveCount(), 1);
    for (const SourcePtr& source : sounds) {
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_FALSE(source->IsLooping());
    }
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->IsLooping());
}

TEST_F(AudioDeviceTest, UpdatePrintsARaisedErrorAndGoesOnWithTheNextSource) {
    SourcePtr broken = AudioDevice::CreateSource(SOUND, 0);
    SourcePtr finished = AudioDevice::CreateSource(SOUND, 0);
    // The first stream ends inside the first buffer; the next one is not Ogg Vorbis.
    EXPECT_FALSE(broken->Play(LoadClip("chain_first.ogg"), false, 0.0f,
                              soundtest::LoadData(tltest::FixturePath("sound/not_vorbis.bin")), false));
    ASSERT_TRUE(finished->Play(LoadClip("short_mono.ogg"), false, 0.0f, nullptr, false));
    // The second source is stopped so that the same Update has something to release after it has
    // dealt with the error.
    finished->Stop();

    testing::internal::CaptureStdout();
    AudioDevice::Update();
    // The text is compared exactly and has no line break at its end.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Could not read Ogg file from memory");
    EXPECT_EQ(broken->GetALSource(), 0u);
    EXPECT_EQ(broken->GetCurrentData(), nullptr);
    EXPECT_EQ(finished->GetALSource(), 0u);
    EXPECT_EQ(finished->GetCurrentData(), nullptr);

    // The text is printed once.
    testing::internal::CaptureStdout();
    AudioDevice::Update();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(AudioDeviceTest, ShutdownLeavesSourcesThatCanStillBeDestroyed) {
    SourcePtr playing = Started(MUSIC, 0, true);
    SourcePtr idle = AudioDevice::CreateSource(SOUND, 0);
    m_device.Shutdown();
    EXPECT_FALSE(AudioDevice::IsDeviceOpen());
    EXPECT_EQ(AudioDevice::GetActiveCount(), 0);
    EXPECT_EQ(playing->GetALSource(), 0u);
    // Shutdown takes the slot away but leaves the sound data with its source, whose owner still
    // has to release it.
    EXPECT_NE(playing->GetCurrentData(), nullptr);
    EXPECT_FALSE(AudioDevice::CreateSource(SOUND, 0));
    // Update and the volume setters must still work without a device. The new gain reaches the
    // source object because sources stay registered after Shutdown.
    AudioDevice::Update();
    AudioDevice::SetMasterVolume(0.5f);
    EXPECT_EQ(playing->GetGain(), 0.5f);

    // Without a context nothing can play again; the data is still freed.
    EXPECT_FALSE(idle->Play(LoadClip("short_mono.ogg"), false, 0.0f, nullptr, false));
    EXPECT_EQ(idle->GetALSource(), 0u);
    playing->Release();
    EXPECT_EQ(playing->GetCurrentData(), nullptr);
    // Destroying a source after Shutdown must still remove it from the registry, so the count ends
    // at 0.
    playing.reset();
    idle.reset();
    EXPECT_EQ(AudioDevice::GetRegisteredCount(), 0);
}
