/*
 * Streams Ogg Vorbis clips through OpenAL sources and compares what the source object reports with
 * what OpenAL reports for the same name. A test creates a source through the audio device, hands
 * it clip data with Play, and then waits for real playback or moves AL_BYTE_OFFSET forward, which
 * marks buffers as processed at once. Update on the source refills its two buffers, while
 * AudioDevice::Update releases sources that have stopped. The device's counts of active and
 * registered sources are shared by all sources of a test. The last two tests need no device and
 * call static functions directly.
 */
#include "media/sound/SoundSource.h"

#include "media/sound/AudioDevice.h"
#include "media/sound/SoundType.h"

#include "framework/media/sound/SoundTestSupport.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace QL;
using soundtest::AudioDeviceFixture;
using soundtest::ClipPath;
using soundtest::LoadClip;
using soundtest::SourceInt;
using soundtest::WaitUntil;

namespace {

typedef std::shared_ptr<SoundSource> SourcePtr;

class SoundSourceTest : public AudioDeviceFixture {
protected:
    static SourcePtr Create(int type = SOUND) { return AudioDevice::CreateSource(type, 0); }

    static ALint BufferSize(ALuint buffer) {
        ALint size = -1;
        alGetBufferi(buffer, AL_SIZE, &size);
        return size;
    }
};

} // namespace

TEST_F(SoundSourceTest, AShortMonoClipQueuesOneBufferAndIsReleasedAfterItStops) {
    SourcePtr source = Create();
    SoundData* data = LoadClip("short_mono.ogg");
    // Play takes the data, the loop flag, a float, the data to continue with, and a flag that puts
    // off the start until Resume.
    ASSERT_TRUE(source->Play(data, false, 0.0f, nullptr, false));
    EXPECT_EQ(source->GetFormat(), AL_FORMAT_MONO16);
    EXPECT_EQ(source->GetCurrentData(), data);
    const ALuint name = source->GetALSource();
    ASSERT_NE(name, 0u);
    EXPECT_EQ(SourceInt(name, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(SourceInt(name, AL_LOOPING), AL_FALSE);
    EXPECT_EQ(AudioDevice::GetActiveCount(), 1);
    // 6615 mono samples in 0.3 seconds, so the clip runs at 22050 samples per second.
    EXPECT_NEAR(source->GetTotalTime(), 0.3f, 0.01f);
    EXPECT_EQ(source->GetPcmTotal(), 6615.0f);

    ASSERT_TRUE(WaitUntil([&]() { return !source->IsPlaying(); }));
    // The device's update lets go of a source that has stopped: name, data and active entry are
    // gone after it.
    AudioDevice::Update();
    EXPECT_EQ(source->GetALSource(), 0u);
    EXPECT_EQ(source->GetCurrentData(), nullptr);
    EXPECT_EQ(AudioDevice::GetActiveCount(), 0);
    EXPECT_EQ(source->GetTime(), 0.0f);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(SoundSourceTest, ALongStereoClipKeepsItsTwoBuffersFilled) {
    SourcePtr source = Create(MUSIC);
    ASSERT_TRUE(source->Play(LoadClip("long_stereo.ogg"), false, 0.0f, nullptr, false));
    EXPECT_EQ(source->GetFormat(), AL_FORMAT_STEREO16);
    const ALuint name = source->GetALSource();
    EXPECT_EQ(SourceInt(name, AL_BUFFERS_QUEUED), 2);
    EXPECT_EQ(SourceInt(name, AL_BUFFERS_PROCESSED), 0);

    // Into the second buffer: the first has played and is refilled with the rest of the stream.
    alSourcei(name, AL_BYTE_OFFSET, SoundSource::kBlockSize + 4096);
    // The offset is 4096 bytes past the first block, so the first buffer counts as played in full
    // and the second does not.
    ASSERT_EQ(SourceInt(name, AL_BUFFERS_PROCESSED), 1);
    EXPECT_TRUE(source->Update());
    EXPECT_EQ(SourceInt(name, AL_BUFFERS_QUEUED), 2);
    EXPECT_EQ(SourceInt(name, AL_BUFFERS_PROCESSED), 0);
    const std::vector<char> pcm = soundtest::DecodeFile(ClipPath("long_stereo.ogg"));
    ASSERT_EQ(pcm.size(), 582120u);
    // This is how far the stream has been decoded, not heard: 582120 bytes at 4 bytes per stereo
    // sample pair make 145530, the whole clip, while the last part still waits in the queue.
    EXPECT_EQ(source->GetPcmPosition(), 145530.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(alGetError(), AL_NO_ERROR);

    // The stream is at its end: the next processed buffer yields nothing, and what is queued plays out.
    alSourcei(name, AL_BYTE_OFFSET, SoundSource::kBlockSize + 4096);
    ASSERT_GE(SourceInt(name, AL_BUFFERS_PROCESSED), 1);
    // False means that nothing more was decoded, not that the sound is over: the played buffer
    // leaves the queue, and the other still has to be heard.
    EXPECT_FALSE(source->Update());
    EXPECT_EQ(SourceInt(name, AL_BUFFERS_QUEUED), 1);
}

TEST_F(SoundSourceTest, ALoopingStreamRunsOnFromItsStartInsideTheSameBuffer) {
    SourcePtr source = Create(MUSIC);
    ASSERT_TRUE(source->Play(LoadClip("long_stereo.ogg"), true, 0.0f, nullptr, false));
    const std::vector<char> pcm = soundtest::DecodeFile(ClipPath("long_stereo.ogg"));
    ASSERT_EQ(pcm.size(), 582120u);

    // Two blocks are queued; the third spans the end: the tail, then the head.
    std::vector<char> block(SoundSource::kBlockSize);
    ASSERT_EQ(source->DecodeBlock(block.data(), SoundSource::kBlockSize), SoundSource::kBlockSize);
    // What two full blocks leave of the clip; the remaining kBlockSize - tail bytes must come from
    // its beginning, with no gap between.
    const size_t tail = pcm.size() - 2 * SoundSource::kBlockSize;
    std::vector<char> expected(pcm.begin() + 2 * SoundSource::kBlockSize, pcm.end());
    expected.insert(expected.end(), pcm.begin(), pcm.begin() + (SoundSource::kBlockSize - tail));
    EXPECT_TRUE(block == expected);
    EXPECT_TRUE(source->IsLooping());
}

TEST_F(SoundSourceTest, NextDataContinuesTheStreamAtTheEndOfTheFirst) {
    SourcePtr source = Create();
    SoundData* second = LoadClip("chain_second.ogg");
    ASSERT_TRUE(source->Play(LoadClip("chain_first.ogg"), false, 0.0f, second, false));
    // The first stream fits the first buffer, so the second already fills the other one.
    EXPECT_EQ(source->GetCurrentData(), second);
    EXPECT_EQ(source->GetNextData(), nullptr);
    EXPECT_FALSE(source->IsLooping());
    const ALuint name = source->GetALSource();
    EXPECT_EQ(SourceInt(name, AL_BUFFERS_QUEUED), 2);
    ALuint buffers[2] = {0, 0};
    // Stopping marks all queued buffers as processed; OpenAL refuses to unqueue buffers that are
    // still pending.
    alSourceStop(name);
    alSourceUnqueueBuffers(name, 2, buffers);
    // Buffers come back in queue order, and the exact sizes show that neither mixes samples of
    // both clips.
    EXPECT_EQ(static_cast<size_t>(BufferSize(buffers[0])), soundtest::DecodeFile(ClipPath("chain_first.ogg")).size());
    EXPECT_EQ(static_cast<size_t>(BufferSize(buffers[1])), soundtest::DecodeFile(ClipPath("chain_second.ogg")).size());
    EXPECT_EQ(source->GetFormat(), AL_FORMAT_MONO16);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(SoundSourceTest, PlayingAgainFreesTheOldDataAndKeepsGainAndDistances) {
    SourcePtr source = Create();
    ASSERT_TRUE(source->Play(LoadClip("long_stereo.ogg"), true, 0.0f, nullptr, false));
    source->SetGain(0.25f);
    source->SetRolloff(0.09f);
    source->SetReferenceDistance(50.0f);
    source->SetMaxDistance(2000.0f);
    SoundData* data = LoadClip("short_mono.ogg");
    ASSERT_TRUE(source->Play(data, false, 0.0f, nullptr, false));
    EXPECT_EQ(source->GetCurrentData(), data);
    EXPECT_FALSE(source->IsLooping());
    EXPECT_EQ(source->GetGain(), 0.25f);
    EXPECT_EQ(source->GetRolloff(), 0.09f);
    EXPECT_EQ(source->GetReferenceDistance(), 50.0f);
    EXPECT_EQ(source->GetMaxDistance(), 2000.0f);
    const ALuint name = source->GetALSource();
    const struct {
        ALenum parameter;
        float value;
    } applied[] = {
        {AL_GAIN, 0.25f}, {AL_ROLLOFF_FACTOR, 0.09f}, {AL_REFERENCE_DISTANCE, 50.0f}, {AL_MAX_DISTANCE, 2000.0f}};
    // The getters would answer the old values even if the new start never passed them on, so
    // OpenAL is asked too.
    for (const auto& a : applied) {
        ALfloat value = -1.0f;
        alGetSourcef(name, a.parameter, &value);
        EXPECT_EQ(value, a.value) << a.parameter;
    }
    EXPECT_EQ(AudioDevice::GetActiveCount(), 1);
}

TEST_F(SoundSourceTest, PositionsAreStoredAndHandedToOpenALWithZNegated) {
    SourcePtr source = Create();
    // No OpenAL source exists yet; the position is kept and applied by Play.
    source->SetPosition(100.0f, 50.0f, 20.0f);
    ASSERT_TRUE(source->Play(LoadClip("long_stereo.ogg"), false, 0.0f, nullptr, false));
    ALfloat x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSource3f(source->GetALSource(), AL_POSITION, &x, &y, &z);
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(y, 50.0f);
    EXPECT_EQ(z, -20.0f);
    source->SetPosition(-1.0f, 2.0f, -3.0f);
    alGetSource3f(source->GetALSource(), AL_POSITION, &x, &y, &z);
    EXPECT_EQ(z, 3.0f);
    // Velocity and direction go through unchanged; only the position has its z negated.
    source->SetVelocity(1.0f, 2.0f, 3.0f);
    alGetSource3f(source->GetALSource(), AL_VELOCITY, &x, &y, &z);
    EXPECT_EQ(z, 3.0f);
    source->SetDirection(0.0f, 0.0f, -1.0f);
    alGetSource3f(source->GetALSource(), AL_DIRECTION, &x, &y, &z);
    EXPECT_EQ(z, -1.0f);
}

TEST_F(SoundSourceTest, ARestartedStarvedSourcePlaysOnlyWhatTheRefillQueued) {
    SourcePtr source = Create(MUSIC);
    ASSERT_TRUE(source->Play(LoadClip("long_stereo.ogg"), false, 0.0f, nullptr, false));
    const ALuint name = source->GetALSource();
    alSourcei(name, AL_BYTE_OFFSET, SoundSource::kBlockSize + 4096);
    ASSERT_TRUE(source->Update());
    // It runs dry right after the refill: stopped with both buffers queued.
    alSourceStop(name);
    ASSERT_EQ(SourceInt(name, AL_BUFFERS_QUEUED), 2);
    // Clears an error left by earlier calls, so the check below speaks for Start alone.
    alGetError();

    ASSERT_TRUE(source->Start(false));
    // A stopped source reports both buffers as processed. The stream is already at its end, so the
    // buffer taken off is not filled and queued again, and one stays to be played.
    EXPECT_EQ(SourceInt(name, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(source->GetLastError(), AL_NO_ERROR);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(AudioDevice::GetActiveCount(), 1);
}

TEST_F(SoundSourceTest, ALoopingSourceThatRanDryStartsAgainOnFreshObjects) {
    SourcePtr source = Create();
    ASSERT_TRUE(source->Play(LoadClip("short_mono.ogg"), true, 0.0f, nullptr, false));
    // Imitates a source that ran out of buffers. Update must start it again, and since a loop
    // wraps inside the short clip, both buffers fill, where the same clip without looping fills
    // one.
    alSourceStop(source->GetALSource());
    EXPECT_TRUE(source->Update());
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->IsLooping());
    EXPECT_EQ(SourceInt(source->GetALSource(), AL_BUFFERS_QUEUED), 2);
    EXPECT_EQ(AudioDevice::GetActiveCount(), 1);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(SoundSourceTest, ALoopingStreamWithoutSamplesReturnsFromItsFill) {
    SourcePtr source = Create();
    // Rewinding an empty stream never yields a byte, so a fill that loops until its block is full
    // would not return. Play must answer false and drop the loop flag.
    EXPECT_FALSE(source->Play(LoadClip("no_samples.ogg"), true, 0.0f, nullptr, false));
    EXPECT_FALSE(source->IsLooping());
    EXPECT_FALSE(source->IsPlaying());
    AudioDevice::Update();
    EXPECT_EQ(source->GetALSource(), 0u);
    EXPECT_EQ(source->GetCurrentData(), nullptr);
}

TEST_F(SoundSourceTest, DataThatIsNotOggVorbisPlaysNothingAndIsStillFreed) {
    SourcePtr source = Create();
    // The source takes over both records even when Play fails, so the test does not free them.
    EXPECT_FALSE(source->Play(soundtest::LoadData(tltest::FixturePath("sound/not_vorbis.bin")), false, 0.0f,
                              LoadClip("short_mono.ogg"), false));
    EXPECT_EQ(source->GetALSource(), 0u);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioDevice::GetActiveCount(), 0);
    // Destroying the source frees both records: the sanitizer build reports a leak otherwise.
    source.reset();
    EXPECT_EQ(AudioDevice::GetRegisteredCount(), 0);
}

TEST_F(SoundSourceTest, PauseAndResumeKeepOneActiveEntry) {
    SourcePtr source = Create();
    ASSERT_TRUE(source->Play(LoadClip("long_stereo.ogg"), false, 0.0f, nullptr, false));
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // A paused source gives up its place among the active ones but keeps its OpenAL source.
    EXPECT_EQ(AudioDevice::GetActiveCount(), 0);
    // A paused source is not released by the update.
    AudioDevice::Update();
    EXPECT_NE(source->GetALSource(), 0u);
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(AudioDevice::GetActiveCount(), 1);

    SourcePtr deferred = Create();
    ASSERT_TRUE(deferred->Play(LoadClip("long_stereo.ogg"), false, 0.0f, nullptr, true));
    EXPECT_FALSE(deferred->IsPlaying());
    EXPECT_EQ(SourceInt(deferred->GetALSource(), AL_BUFFERS_QUEUED), 0);
    // The one active entry is the first source; the deferred one has no buffers queued and counts
    // only after Resume, which fills and starts it.
    EXPECT_EQ(AudioDevice::GetActiveCount(), 1);
    deferred->Resume();
    EXPECT_TRUE(deferred->IsPlaying());
    EXPECT_EQ(SourceInt(deferred->GetALSource(), AL_BUFFERS_QUEUED), 2);
    EXPECT_EQ(AudioDevice::GetActiveCount(), 2);
}

TEST_F(SoundSourceTest, WithoutAnOpenALSourceOperationsOnlyStoreOrAnswerZero) {
    SourcePtr source = Create(VOICE);
    alGetError();
    source->SetGain(0.5f);
    source->SetPosition(1.0f, 2.0f, 3.0f);
    // None of these calls may reach OpenAL: with no source behind them they would raise an error,
    // which the alGetError check further down would find.
    source->Stop();
    source->ForceStop();
    source->Pause();
    source->Resume();
    source->Seek(1.0f);
    source->Release();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->Start(false));
    EXPECT_EQ(source->GetGain(), 0.5f);
    EXPECT_EQ(source->GetTime(), 0.0f);
    EXPECT_EQ(source->GetTotalTime(), 0.0f);
    EXPECT_EQ(source->GetPcmPosition(), 0.0f);
    EXPECT_EQ(source->GetPcmTotal(), 0.0f);
    EXPECT_EQ(source->GetByteOffset(), 0.0f);
    EXPECT_EQ(AudioDevice::GetActiveCount(), 0);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    source->SetType(MUSIC);
    EXPECT_EQ(source->GetType(), MUSIC);
}

TEST(SoundSourceMemoryTest, TheCallbacksStayInsideTheData) {
    char bytes[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    SoundData data;
    data.m_data = bytes;
    data.m_size = 10;
    // Each case starts at its own position in 10 bytes. From 3, a jump past the end stops at 10,
    // and 3 - 5 = -2 becomes 0. An unknown whence, here 7, answers -1 and leaves the position at
    // 3.
    const struct {
        int start;
        ogg_int64_t offset;
        int whence;
        int answer;
        int position;
    } seeks[] = {
        {3, 0, SEEK_END, 0, 10},  {3, -10, SEEK_SET, 0, 0}, {3, 4, SEEK_SET, 0, 4},  {3, 11, SEEK_SET, 0, 10},
        {3, 20, SEEK_CUR, 0, 10}, {3, -2, SEEK_CUR, 0, 1},  {3, -5, SEEK_CUR, 0, 0}, {3, 5, 7, -1, 3},
    };
    for (const auto& s : seeks) {
        SCOPED_TRACE(std::to_string(s.offset) + " whence " + std::to_string(s.whence));
        data.m_readPosition = s.start;
        testing::internal::CaptureStdout();
        EXPECT_EQ(SoundSource::VorbisSeek(&data, s.offset, s.whence), s.answer);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed, s.answer == 0 ? "" : "*** ERROR *** Unknown seek command in VorbisSeek\n");
        EXPECT_EQ(SoundSource::MemoryTell(&data), s.position);
    }

    char target[8] = {};
    data.m_readPosition = 6;
    // From 6 only 4 of the 8 requested bytes are left.
    EXPECT_EQ(SoundSource::MemoryRead(target, 1, 8, &data), 4u);
    EXPECT_EQ(std::memcmp(target, bytes + 6, 4), 0);
    EXPECT_EQ(SoundSource::MemoryTell(&data), 10);
    EXPECT_EQ(SoundSource::MemoryRead(target, 1, 8, &data), 0u);
    data.m_readPosition = 0;
    // The answer counts bytes, not items as fread does: 3 items of 2 bytes give 6.
    EXPECT_EQ(SoundSource::MemoryRead(target, 2, 3, &data), 6u);
    EXPECT_EQ(SoundSource::MemoryClose(&data), 1);
    EXPECT_EQ(SoundSource::MemoryTell(&data), 6);
}

TEST(SoundSourceMemoryTest, ErrorTextNamesOpenALAndOggCodes) {
    // The last three have no text of their own: 0 is no error at all, -131 lies between known Ogg
    // codes, and 40966 is one past the last known OpenAL code.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {40961, "AL_INVALID_NAME."},
        {40962, "AL_INVALID_ENUM."},
        {40963, "AL_INVALID_VALUE."},
        {40964, "AL_ILLEGAL_COMMAND."},
        {40965, "AL_OUT_OF_MEMORY."},
        {-134, "Vorbis version mismatch."},
        {-133, "Invalid Vorbis header."},
        {-132, "Not Vorbis data."},
        {-129, "Internal logic fault (bug or heap/stack corruption."},
        {-128, "Read from media."},
        {0, "Unknown Ogg error."},
        {-131, "Unknown Ogg error."},
        {40966, "Unknown Ogg error."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundSource::ErrorText(c.code), c.text) << c.code;
}
