/*
 * Plays small generated Ogg clips through the Theora player and checks colour conversion, frame
 * pacing, looping, the sound ring, the OpenAL queue and the refusal of bad files. A test writes a
 * clip with WriteOgg and opens it through VideoManager. It then sets the time between updates with
 * Step and calls Update by hand, so playback follows a simulated clock. Results are read from the
 * player's counters and from the texture, where the generator's frame number tells which picture
 * is shown.
 */
#include "media/video/TheoraVideo.h"

#include "media/sound/AudioDevice.h"

#include "framework/media/video/VideoTestSupport.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace QL;

namespace {

// Holds one player at a time. The raw pointers the tests work with are borrowed from m_spVideo.
class TheoraVideoTest : public videotest::VideoFixture {
protected:
    void TearDown() override {
        // A player with sound has an OpenAL source and buffers, so the reference is dropped while
        // the device is still up.
        m_spVideo = nullptr;
        if (m_bDevice)
            m_device.Shutdown();
        videotest::VideoFixture::TearDown();
    }
    void StartAudio() {
        m_device.Init();
        // Set before the check, so TearDown shuts the device down even if the check fails. A
        // failed ASSERT here leaves only this helper, not the test that called it.
        m_bDevice = true;
        ASSERT_TRUE(AudioDevice::IsDeviceOpen());
    }
    // The cast is unchecked, so the name must be one that gives a Theora player; a null result
    // stays null. The new player is created before the old one is released, and a pointer from an
    // earlier Open must not be used after this call.
    TheoraVideo* Open(const std::string& name, bool loop = false, bool muted = true) {
        m_spVideo = VideoManager::GetInstance()->CreateVideo(name.c_str(), loop, true, muted, 0, 0, false);
        return static_cast<TheoraVideo*>(m_spVideo.GetPtr());
    }
    // The texture's pixel at (x, y), R, G, B.
    const uint8_t* Pixel(int x, int y) const {
        // Three bytes per pixel with no row padding, and the row length is the texture's width,
        // not the frame's. In a texture 512 wide, (80, 60) starts at byte (60 * 512 + 80) * 3 =
        // 92400.
        const std::vector<uint8_t>& data = m_spVideo->GetTexture()->GetLevelData(0);
        return &data[(static_cast<size_t>(y) * m_spVideo->GetTextureWidth() + x) * 3];
    }
    int ShownFrame() const {
        const std::vector<uint8_t>& data = m_spVideo->GetTexture()->GetLevelData(0);
        return videogen::ReadFrameNumber(data.data(), m_spVideo->GetTextureWidth());
    }

    AudioDevice m_device;
    bool m_bDevice = false;
    VSmartPtr<IVideo> m_spVideo;
};

TEST_F(TheoraVideoTest, ConvertFrameUsesTheVideoRangeAndStaysInsideTheTexture) {
    struct Case {
        unsigned char y, u, v;
        uint8_t r, g, b;
    };
    // Luma 16 and 235 are the ends of the video range and must become 0 and 255. The third case is
    // pure red: 1.164 * 65 + 1.596 * 112 is about 254, while green and blue come out just below
    // zero and must clamp to 0 instead of wrapping to 255.
    const Case cases[] = {{16, 128, 128, 0, 0, 0}, {235, 128, 128, 255, 255, 255}, {81, 90, 240, 255, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.y));
        std::vector<unsigned char> yPlane(4, c.y), uPlane(1, c.u), vPlane(1, c.v);
        yuv_buffer yuv{};
        yuv.y_width = yuv.y_height = yuv.y_stride = 2;
        yuv.uv_width = yuv.uv_height = yuv.uv_stride = 1;
        yuv.y = yPlane.data();
        yuv.u = uPlane.data();
        yuv.v = vPlane.data();
        uint8_t pixels[2 * 2 * 3] = {};
        TheoraVideo::ConvertFrame(yuv, pixels, 2, 2);
        // Bytes 9 to 11 are the last pixel, (1, 1), at (1 * 2 + 1) * 3. It has to use the single
        // chroma sample that the four pixels share.
        EXPECT_NEAR(c.r, pixels[9], 1);
        EXPECT_NEAR(c.g, pixels[10], 1);
        EXPECT_NEAR(c.b, pixels[11], 1);
    }
    // A 32 x 32 plane into a 16 x 8 texture: the guard bytes after the buffer stay.
    std::vector<unsigned char> yPlane(32 * 32, 235), uvPlane(16 * 16, 128);
    yuv_buffer yuv{};
    yuv.y_width = yuv.y_height = yuv.y_stride = 32;
    yuv.uv_width = yuv.uv_height = yuv.uv_stride = 16;
    yuv.y = yPlane.data();
    yuv.u = yuv.v = uvPlane.data();
    std::vector<uint8_t> pixels(16 * 8 * 3 + 16, 7);
    TheoraVideo::ConvertFrame(yuv, pixels.data(), 16, 8);
    // Byte 383 is the last one of the picture, so white here shows that the conversion reached the
    // end of the texture before the guard bytes are looked at.
    EXPECT_EQ(255, pixels[16 * 8 * 3 - 1]);
    for (size_t i = 16 * 8 * 3; i < pixels.size(); ++i)
        EXPECT_EQ(7, pixels[i]);
}

TEST_F(TheoraVideoTest, FramesFollowTheEngineClockAndOnlyTheLastIsUploaded) {
    TheoraVideo* video = Open(WriteOgg("clip.ogg"));
    ASSERT_NE(nullptr, video);
    EXPECT_FLOAT_EQ(25.0f, video->GetFrameRate());
    // At 60 updates a second, a 25 Hz clip needs a new frame after 60 / 25 = 2.4 updates, which
    // shows up as gaps of 2 or 3.
    Step(1.0f / 60.0f);
    int last = video->GetFramesDecoded();
    int sinceDecode = 0;
    for (int i = 0; i < 30; ++i) {
        video->Update();
        ++sinceDecode;
        if (video->GetFramesDecoded() != last) {
            EXPECT_EQ(1, video->GetFramesDecoded() - last);
            // The first gap is counted from the start of the loop and not from a decode, so it is
            // left out.
            if (last > 1) {
                EXPECT_TRUE(sinceDecode == 2 || sinceDecode == 3) << sinceDecode;
            }
            last = video->GetFramesDecoded();
            sinceDecode = 0;
        }
    }
    const int decoded = video->GetFramesDecoded();
    const int uploads = video->GetUploadCount();
    // 0.2 s is five frames at 25 Hz. A single update has to decode the five to catch up, but puts
    // only the newest into the texture.
    Step(0.2f);
    video->Update();
    EXPECT_EQ(decoded + 5, video->GetFramesDecoded());
    EXPECT_EQ(uploads + 1, video->GetUploadCount());
    // Frame numbers start at 0, so the frame on show is one less than the count.
    EXPECT_EQ(video->GetFramesDecoded() - 1, ShownFrame());
}

TEST_F(TheoraVideoTest, TheFirstFrameShowsThePatternUpright) {
    Open(WriteOgg("clip.ogg"));
    ASSERT_TRUE(m_spVideo);
    // Open decodes frame 0; the first update, too early for frame 1, uploads it.
    m_spVideo->Update();
    EXPECT_EQ(VTextureLoader_RGB888, m_spVideo->GetTexture()->GetTextureFormat());
    EXPECT_EQ(0, ShownFrame());
    // The centres of the four quadrants of a 320 x 240 picture, upper row first. A picture upside
    // down would swap the first two colours with the last two. The tolerance of 40 leaves room for
    // the loss in Theora's compression.
    const int points[4][2] = {{80, 60}, {240, 60}, {80, 180}, {240, 180}};
    for (int q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        const uint8_t* p = Pixel(points[q][0], points[q][1]);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(videogen::kQuadrantColors[q][c], p[c], 40);
    }
    // Outside the frame the buffer stays zero.
    EXPECT_EQ(0, Pixel(400, 100)[0]);
    EXPECT_EQ(0, Pixel(100, 250)[1]);
}

TEST_F(TheoraVideoTest, ALoopingClipStartsAgainAtFrameZeroAndAnEndedOneKeepsItsLastFrame) {
    videogen::Options options;
    options.m_frames = 10;
    WriteOgg("short.ogg", options);
    TheoraVideo* looping = Open("short.ogg", true);
    ASSERT_NE(nullptr, looping);
    // Each update now covers 2.5 frames, so the ten frames (0.4 s) run out well within the ten
    // updates allowed below.
    Step(0.1f);
    bool restarted = false;
    for (int i = 0; i < 10 && !restarted; ++i) {
        const int before = looping->GetFramesAdvanced();
        looping->Update();
        // The count of advanced frames only falls when the clip starts again.
        restarted = looping->GetFramesAdvanced() < before;
    }
    ASSERT_TRUE(restarted);
    // No further update runs in between: the one that restarts the clip must also upload frame 0.
    EXPECT_EQ(0, ShownFrame());
    EXPECT_EQ(0, looping->GetFramesAdvanced());
    EXPECT_FLOAT_EQ(0.0f, looping->GetElapsed());
    // Elapsed time is back at zero, yet the position already reads one frame period, 0.04 s.
    EXPECT_FLOAT_EQ(1.0f / 25.0f, looping->GetPosition());
    EXPECT_FALSE(looping->IsPaused());

    // This replaces m_spVideo, so looping must not be used from here on.
    TheoraVideo* once = Open("short.ogg", false);
    ASSERT_NE(nullptr, once);
    for (int i = 0; i < 20 && !once->IsPaused(); ++i)
        once->Update();
    EXPECT_TRUE(once->IsPaused());
    EXPECT_TRUE(once->IsFinished());
    // The last of ten frames has number 9. Another update after the end must leave it on show.
    EXPECT_EQ(9, ShownFrame());
    once->Update();
    EXPECT_EQ(9, ShownFrame());
}

TEST_F(TheoraVideoTest, AMutedPlayerMakesNoOpenALObjectsAndStillFillsItsRing) {
    // The device is open, so a source of 0 comes from muting and not from a lack of sound output.
    StartAudio();
    TheoraVideo* video = Open(WriteOgg("clip.ogg"), false, true);
    ASSERT_NE(nullptr, video);
    EXPECT_EQ(0u, video->GetAudioSource());
    // 65536 bytes are two OpenAL buffers of 32768, so sound is decoded ahead even when nobody
    // hears it.
    EXPECT_GT(video->BufferedAudioBytes(), 65536);
}

TEST_F(TheoraVideoTest, TheSourceStartsWithTwoFullBuffersOnceEnoughSoundIsDecoded) {
    StartAudio();
    struct Case {
        int channels;
        ALenum format;
    };
    const Case cases[] = {{1, AL_FORMAT_MONO16}, {2, AL_FORMAT_STEREO16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channels);
        videogen::Options options;
        options.m_channels = c.channels;
        TheoraVideo* video = Open(WriteOgg("sound" + std::to_string(c.channels) + ".ogg", options), false, false);
        ASSERT_NE(nullptr, video);
        EXPECT_EQ(c.channels, video->GetVorbisChannels());
        EXPECT_EQ(c.format, video->GetAudioFormat());
        ASSERT_NE(0u, video->GetAudioSource());
        ALint state = 0;
        alGetSourcei(video->GetAudioSource(), AL_SOURCE_STATE, &state);
        // Opening makes the source but does not start it; the first update does.
        EXPECT_NE(AL_PLAYING, state);
        Step(1.0f / 60.0f);
        video->Update();
        alGetSourcei(video->GetAudioSource(), AL_SOURCE_STATE, &state);
        EXPECT_EQ(AL_PLAYING, state);
        ALint queued = 0;
        alGetSourcei(video->GetAudioSource(), AL_BUFFERS_QUEUED, &queued);
        EXPECT_EQ(2, queued);
        for (int b = 0; b < 2; ++b) {
            ALint size = 0;
            alGetBufferi(video->GetAudioBuffers()[b], AL_SIZE, &size);
            // The size in bytes is the same for both formats: 16384 values of 16 bits, which is
            // 8192 sample pairs in stereo.
            EXPECT_EQ(32768, size);
        }
    }
}

TEST_F(TheoraVideoTest, TheRingKeepsLeftAndRightInPlaceOverManyLaps) {
    videogen::Options options;
    options.m_frames = 2;
    TheoraVideo* video = Open(WriteOgg("clip.ogg", options), false, true);
    ASSERT_NE(nullptr, video);
    ASSERT_EQ(2, video->GetVorbisChannels());
    // Drain what Open decoded.
    while (video->BufferedAudioBytes() > 32767)
        video->FillAudioBuffer(0);
    // What remains is the clip's own sound, less than one chunk. It comes out ahead of the test
    // values and is skipped in the comparison, counted in values of two bytes.
    const int leftover = video->BufferedAudioBytes() / 2;
    std::vector<float> left(4096), right(4096);
    // The channels get opposite signs, so a shift by one value anywhere in the ring swaps them and
    // shows up at once.
    for (int i = 0; i < 4096; ++i) {
        left[i] = 0.25f;
        right[i] = -0.25f;
    }
    float* channels[2] = {left.data(), right.data()};
    int checked = 0;
    for (int round = 0; round < 60; ++round) {
        // 4096 samples in two channels are 16384 bytes, so about every second round completes a
        // chunk.
        video->AppendSamples(channels, 4096);
        while (video->BufferedAudioBytes() > 32767) {
            video->FillAudioBuffer(0);
            const std::vector<int16_t>& chunk = video->GetLastAudioChunk();
            for (size_t i = 0; i < chunk.size(); ++i) {
                if (checked + static_cast<int>(i) < leftover)
                    continue;
                // Even positions are left and odd ones right, counted across chunks. 0.25 * 32767
                // = 8191.75 is cut to 8191, and the negative side to -8191.
                const int16_t expected = ((checked + i) % 2 == 0) ? 8191 : -8191;
                ASSERT_EQ(expected, chunk[i]) << "sample " << checked + i;
            }
            checked += static_cast<int>(chunk.size());
        }
    }
    // Guards the test itself: the ring must have wrapped several times for the comparison to mean
    // anything.
    EXPECT_GT(checked, 3 * TheoraVideo::kRingSamples);
}

TEST_F(TheoraVideoTest, AShortLoopingClipWithSoundRestartsWithoutGrowingTheStack) {
    videogen::Options options;
    options.m_frames = 5;
    TheoraVideo* video = Open(WriteOgg("tinysound.ogg", options), true, true);
    ASSERT_NE(nullptr, video);
    // Five frames last 0.2 s, so with 0.1 s per update the clip restarts about every second
    // update, some 50 times in the loop.
    Step(0.1f);
    for (int i = 0; i < 100; ++i)
        video->Update();
    EXPECT_FALSE(video->IsPaused());
}

// With headers and no data, a start reaches the end at once, so a looping player could restart
// without making progress. It has to give up and pause. The second case has no video stream
// either.
TEST_F(TheoraVideoTest, AHeadersOnlyLoopingClipEndsInsteadOfRestartingForEver) {
    struct Case {
        const char* name;
        bool noVideo;
    };
    const Case cases[] = {{"empty.ogg", false}, {"emptysound.ogg", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        videogen::Options options;
        options.m_headersOnly = true;
        options.m_noVideo = c.noVideo;
        TheoraVideo* video = Open(WriteOgg(c.name, options), true, true);
        ASSERT_NE(nullptr, video);
        for (int i = 0; i < 200; ++i)
            video->Update();
        EXPECT_TRUE(video->IsPaused());
    }
}

TEST_F(TheoraVideoTest, SoundWithoutVideoCountsFramesAgainstTheClock) {
    videogen::Options options;
    options.m_noVideo = true;
    TheoraVideo* video = Open(WriteOgg("soundonly.ogg", options));
    ASSERT_NE(nullptr, video);
    EXPECT_FALSE(video->HasTheoraStream());
    EXPECT_TRUE(video->HasVorbisStream());
    // Without a video stream there is no frame size, and the width reads -1.
    EXPECT_EQ(-1, video->GetFrameWidth());
    video->Update();
    EXPECT_EQ(0, video->GetFramesDecoded());
}

TEST_F(TheoraVideoTest, ACutHeaderOrANameOutsideTheDataGivesNoPlayer) {
    videogen::Options options;
    options.m_cutInHeaders = true;
    WriteOgg("cut.ogg", options);
    WriteOgg("good.ogg");
    const std::string absolute = m_folder + "/good.ogg";
    // Because good.ogg has been written, the absolute path and the name with a leading backslash
    // are refused for their form and not because the file is missing.
    for (const std::string& name : {std::string("cut.ogg"), std::string("..\\..\\x.ogg"), absolute,
                                    std::string("\\good.ogg"), std::string("missing.ogg")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(nullptr, VideoManager::GetInstance()->CreateVideo(name.c_str(), false, true, true, 0, 0, false));
    }
}

TEST_F(TheoraVideoTest, TwentyLoopsAndAStopLeaveThePlayerClosed) {
    videogen::Options options;
    options.m_frames = 5;
    // No sound stream, so the restarts depend on the video alone.
    options.m_channels = 0;
    TheoraVideo* video = Open(WriteOgg("tiny.ogg", options), true, true);
    ASSERT_NE(nullptr, video);
    Step(0.1f);
    int restarts = 0;
    // A lap of 0.2 s takes two or three updates, so 20 restarts need about 60 at most; 400 keeps a
    // player that never restarts from hanging the test.
    for (int i = 0; i < 400 && restarts < 20; ++i) {
        const int before = video->GetFramesAdvanced();
        video->Update();
        restarts += video->GetFramesAdvanced() < before;
    }
    EXPECT_EQ(20, restarts);
    // Stop closes the player for good: the texture is gone, Play refuses, and a late Update does
    // nothing harmful. The object itself lives on through m_spVideo.
    EXPECT_TRUE(video->Stop());
    EXPECT_EQ(nullptr, video->GetTexture());
    EXPECT_FALSE(video->Play(-1.0f));
    video->Update();
    EXPECT_TRUE(video->IsPaused());
}

} // namespace
