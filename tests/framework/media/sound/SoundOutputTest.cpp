/*
 * Plays a whole scene through OpenAL's wave writer and inspects the file that comes out. The one
 * test has two roles, told apart by an environment variable: the parent starts the same test again
 * in a child process, and the child loads the scene, runs 60 frames and shuts the engine and the
 * sound system down. What comes back to the parent is the exit status, the printed output and the
 * wave file, so the child has to end before the parent parses it.
 */
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "media/sound/AmbientSoundEntity.h"
#include "media/sound/AudioDevice.h"
#include "media/sound/SoundEntity.h"
#include "media/sound/SoundSystem.h"

#include "framework/media/sound/SoundEntityTestSupport.h"
#include "support/ChildProcess.h"

#include <platform/core/app/VisRunConfig_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace QL;

namespace {

constexpr const char* kChildVariable = "TL_TEST_SOUND_OUTPUT_CHILD";
// Must match the suite and test name of the TEST_F below, since the child is told by this string
// which test to run.
constexpr const char* kTestName = "SoundOutputTest.TheSceneSoundsThroughTheWaveDriverAndShutsDownClean";

struct WaveFile {
    int formatTag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<uint8_t> data;
};

// Little-endian: the bytes 44 AC 00 00 give 0x0000AC44, which is 44100. The caller must make sure
// that at + 3 is inside the vector.
uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// The "fmt " and "data" chunks of a RIFF WAVE file; an empty result when there are none.
WaveFile ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WaveFile wave;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return wave;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = Read32(bytes, at + 4);
        const size_t body = at + 8;
        // A chunk that claims more bytes than the file has ends the walk, and what was read before
        // it is kept.
        if (body + size > bytes.size())
            break;
        // The bits per sample end at body + 15, so a shorter format chunk is skipped.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && size >= 16) {
            wave.formatTag = bytes[body] | bytes[body + 1] << 8;
            wave.channels = bytes[body + 2] | bytes[body + 3] << 8;
            wave.rate = static_cast<int>(Read32(bytes, body + 4));
            wave.bits = bytes[body + 14] | bytes[body + 15] << 8;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            wave.data.assign(bytes.begin() + body, bytes.begin() + body + size);
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 26,
        // not 25.
        at = body + size + (size & 1);
    }
    return wave;
}

class SoundOutputTest : public soundtest::SoundEntityTest {
protected:
    // Only the child needs the base fixture's sound setup; the parent merely launches it and reads
    // the file.
    void SetUp() override {
        if (tltest::IsChild(kChildVariable))
            SoundEntityTest::SetUp();
    }
    void TearDown() override {
        if (tltest::IsChild(kChildVariable))
            SoundEntityTest::TearDown();
    }

    // Runs this test again in a child process on the wave driver, writing into the file.
    static std::string RunChild(const std::string& folder, const std::string& waveFile) {
        const std::string config = folder + "/alsoft.conf";
        tltest::WriteTextFile(config, "[wave]\nfile = " + waveFile + "\n");
        const tltest::ChildResult child = tltest::RunTestInChild(
            kTestName, kChildVariable, {{"TL_TEST_ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", config}}, folder);
        // EXPECT, because ASSERT macros cannot be used in a function that returns a value.
        EXPECT_EQ(child.status, 0) << child.err;
        return child.out + child.err;
    }
};

} // namespace

// OpenAL reads its driver once per process, so the scene plays in a child of this test program, paced in real
// time for about a second; the wave writer completes its file when the device closes.
TEST_F(SoundOutputTest, TheSceneSoundsThroughTheWaveDriverAndShutsDownClean) {
    if (!tltest::IsChild(kChildVariable)) {
        const std::string folder = tltest::MakeTempDir("soundoutput");
        const std::string waveFile = folder + "/out.wav";
        const std::string output = RunChild(folder, waveFile);
        // An exit status of 0 is also what gtest gives when no test matched, so the output must
        // name one passed test.
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        const WaveFile wave = ReadWave(waveFile);
        EXPECT_EQ(wave.formatTag, 0xFFFE);
        EXPECT_EQ(wave.channels, 2);
        EXPECT_EQ(wave.rate, 44100);
        ASSERT_EQ(wave.bits, 32);
        // Half a second of stereo 32-bit samples: 4 * 2 * 44100 / 2 = 176400 bytes, well under the
        // second or so that 60 frames take.
        ASSERT_GE(wave.data.size(), 4u * 2u * 44100u / 2u);
        bool sounding = false;
        for (size_t at = 0; at + 4 <= wave.data.size() && !sounding; at += 4) {
            float sample = 0.0f;
            std::memcpy(&sample, wave.data.data() + at, sizeof(sample));
            sounding = std::fabs(sample) > 0.0f;
        }
        EXPECT_TRUE(sounding);
        return;
    }

    ASSERT_TRUE(AudioDevice::IsDeviceOpen());
    VisRunConfig_cl config;
    config.m_eTimeStep = VisRunConfig_cl::TimeStep::RealTime;
    config.m_bHeadless = true;
    Vision::SetRunConfig(config);
    VSmartPtr<VisionApp_cl> app = new VisionApp_cl();
    ASSERT_TRUE(app->InitEngine());
    ASSERT_TRUE(Vision::LoadWorld("Scenes\\SoundScene.vscene"));
    // A missing entity and one of another class both give null here, and the asserts below catch
    // either.
    auto* ambience = dynamic_cast<AmbientSoundEntity*>(Vision::Game.SearchEntity("ambience"));
    auto* once = dynamic_cast<SoundEntity*>(Vision::Game.SearchEntity("once"));
    auto* bed = dynamic_cast<SoundEntity*>(Vision::Game.SearchEntity("bed"));
    ASSERT_NE(ambience, nullptr);
    ASSERT_NE(once, nullptr);
    ASSERT_NE(bed, nullptr);
    ASSERT_EQ(ambience->GetSources().size(), 1u);
    ASSERT_NE(bed->GetSource(), nullptr);
    EXPECT_TRUE(bed->GetSource()->IsLooping());
    EXPECT_FALSE(once->GetSource()->IsLooping());

    for (int frame = 0; frame < 60; ++frame) {
        ASSERT_TRUE(app->Run());
        SignalRegistry::GetInstance()->Fire<void>(Signals::UpdateSceneFinished);
    }
    EXPECT_TRUE(bed->GetSource()->IsPlaying());
    EXPECT_FALSE(ambience->GetSources().empty());

    // The engine's end frees the scene first: by the time the sound system goes, no source is left.
    app->DeInitEngine();
    EXPECT_EQ(Vision::Game.GetEntityCount(), 0);
    EXPECT_EQ(AudioDevice::GetRegisteredCount(), 0);
    // Closes the device, which completes the file the parent reads afterwards.
    SoundSystem::DestroyInstance();
    Vision::SetRunConfig(VisRunConfig_cl());
}
