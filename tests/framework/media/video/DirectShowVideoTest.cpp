/*
 * Tests the DirectShow video player and its texture renderer on small clips that each test
 * generates in a data folder of its own. Most tests write a clip, open it through the video
 * manager and check the player that comes back. Where timing matters, a hand-moved clock drives
 * the graph: the test advances it, waits until the renderer reports a pending frame, then calls
 * Update and reads the pixel buffer. The mailbox test instead feeds a renderer directly, without a
 * player, and reads it while a second thread writes.
 */
#include "media/video/DirectShowVideo.h"

#include "media/sound/AudioDevice.h"
#include "media/video/TextureRenderer.h"
#include "media/video/VideoManager.h"

#include "framework/media/sound/SoundTestSupport.h"
#include "support/TestEnvironment.h"

#include <VideoGen.h>

#include <platform/core/app/VisFile_cl.h>
#include <platform/windows/Window.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace QL;
using soundtest::WaitUntil;

namespace {

// A reference clock the test moves by hand.
class ManualClock : public IReferenceClock {
public:
    // The reference count is a constant because the fixture owns the clock; a graph's Release must
    // never delete it.
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetTime(REFERENCE_TIME* pTime) override {
        *pTime = m_time.load();
        return S_OK;
    }
    // Reference time counts units of 100 ns, so a step of 1/25 s adds 400000.
    void Advance(double seconds) { m_time += static_cast<REFERENCE_TIME>(seconds * 10000000.0); }
    // Atomic because the test moves the time while graph threads may be reading it.
    std::atomic<REFERENCE_TIME> m_time{1000000000};
};

// A media sample whose bytes all have one value, so a frame mixed from two samples can be
// recognised. It ignores reference counts and lives on the stack, so it must outlast the
// DeliverSample call it is passed to.
class TestSample : public IMediaSample {
public:
    explicit TestSample(size_t size, uint8_t value = 7) : m_bytes(size, value) {}
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetPointer(BYTE** pp) override {
        *pp = m_bytes.data();
        return S_OK;
    }
    LONG GetSize() override { return static_cast<LONG>(m_bytes.size()); }
    LONG GetActualDataLength() override { return static_cast<LONG>(m_bytes.size()); }
    std::vector<BYTE> m_bytes;
};

// Builds a 24-bit RGB video type. A negative height is the bitmap convention for rows stored top
// to bottom.
CMediaType Rgb24(int width, int height) {
    VIDEOINFOHEADER info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = 24;
    CMediaType type;
    type.majortype = MEDIATYPE_Video;
    type.subtype = MEDIASUBTYPE_RGB24;
    type.formattype = FORMAT_VideoInfo;
    type.SetFormat(reinterpret_cast<const BYTE*>(&info), sizeof(info));
    return type;
}

// Mounts a fresh data folder for each test and holds the one current player. TearDown drops the
// player before it destroys the manager, and the manager before it shuts down the sound device.
class DirectShowVideoTest : public testing::Test {
protected:
    void SetUp() override {
        // The data folder sits one level inside the temporary folder, which leaves room for a file
        // just outside it that tests can try to reach.
        m_data = tltest::MakeTempDir("dshow") + "/data";
        ASSERT_EQ(0, system(("mkdir -p '" + m_data + "'").c_str()));
        ASSERT_TRUE(Vision::File.AddDataDirectory(m_data.c_str()));
    }
    void TearDown() override {
        m_spVideo = nullptr;
        VideoManager::DestroyInstance();
        if (m_bDevice)
            m_device.Shutdown();
        // Runs from the last index down, so removing a folder does not shift the indices still to
        // be visited.
        for (int i = Vision::File.GetNumDataDirectories() - 1; i >= 0; --i)
            if (Vision::File.GetDataDirectory(i) == m_data)
                Vision::File.RemoveDataDirectory(i);
        // The variable belongs to the whole process; left set, it would reach the tests that run
        // later.
        unsetenv("TL_FAIL_FILTER_GRAPH");
    }
    // Returns the bare name, so the call can be nested in Open. Tests pass 0 channels for a clip
    // without sound.
    std::string Write(const std::string& name, videogen::Container container, int channels = 2, int frames = 10) {
        videogen::Options options;
        options.m_frames = frames;
        options.m_channels = channels;
        EXPECT_TRUE(videogen::WriteAv(m_data + "/" + name, options, container));
        return name;
    }
    // The returned pointer is borrowed from m_spVideo and is null when the clip is refused. The
    // next Open replaces m_spVideo, so a test that needs two players must hold the first in a
    // smart pointer of its own.
    DirectShowVideo* Open(const std::string& name, bool loop = false, bool muted = true) {
        m_spVideo = VideoManager::GetInstance()->CreateVideo(name.c_str(), loop, true, muted, 0, 0, false);
        return static_cast<DirectShowVideo*>(m_spVideo.GetPtr());
    }
    // Puts the graph on the manual clock, so that frames fall due by Advance and not by real time.
    // The tests call it before Play.
    static void UseClock(DirectShowVideo* video, ManualClock& clock) {
        IMediaFilter* filter = nullptr;
        ASSERT_TRUE(SUCCEEDED(video->GetGraph()->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&filter))));
        filter->SetSyncSource(&clock);
        filter->Release();
    }
    static bool HasAudioRenderer(DirectShowVideo* video) {
        for (const std::string& name : video->GetGraph()->GetFilterNames())
            if (name == "Audio Renderer")
                return true;
        return false;
    }

    std::string m_data;
    // The graphs' clocks outlive the players.
    ManualClock m_clocks[2];
    // Declared after the clocks, so it is also destroyed before them.
    VSmartPtr<IVideo> m_spVideo;
    AudioDevice m_device;
    // Set by a test that initialises m_device, so that TearDown shuts down only a device that was
    // started.
    bool m_bDevice = false;
};

TEST_F(DirectShowVideoTest, ALosslessClipFillsTheTopLeftOfItsTextureUprightInRgbOrder) {
    DirectShowVideo* video = Open(Write("lossless.avi", videogen::Container::kLosslessAvi));
    ASSERT_NE(nullptr, video);
    EXPECT_TRUE(video->IsPaused());
    EXPECT_EQ(320, video->GetFrameWidth());
    EXPECT_EQ(240, video->GetFrameHeight());
    EXPECT_EQ(512, video->GetTextureWidth());
    EXPECT_EQ(256, video->GetTextureHeight());
    // Open mutes by default, and a muted graph gets no audio renderer.
    EXPECT_FALSE(HasAudioRenderer(video));
    const std::vector<std::string> filters = video->GetGraph()->GetFilterNames();
    ASSERT_GE(filters.size(), 2u);
    EXPECT_EQ("TEXTURERENDERER", filters[0]);
    EXPECT_EQ("SOURCE", filters[1]);

    ManualClock& clock = m_clocks[0];
    UseClock(video, clock);
    ASSERT_TRUE(video->Play(-1.0f));
    EXPECT_FALSE(video->IsPaused());
    ASSERT_TRUE(WaitUntil([&] { return video->GetRenderer()->IsFramePending(); }));
    video->Update();
    std::vector<uint8_t> expected;
    videogen::DrawPattern(0, 320, 240, expected);
    const std::vector<uint8_t>& pixels = video->GetPixelBuffer();
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 512; ++x)
            for (int c = 0; c < 3; ++c) {
                // The two buffers have different row lengths: 512 pixels in the texture, 320 in
                // the pattern. Pixel (1,1) starts at byte (512 + 1) * 3 = 1539 in one and (320 +
                // 1) * 3 = 963 in the other. Texels outside the picture must be zero.
                const uint8_t got = pixels[(static_cast<size_t>(y) * 512 + x) * 3 + c];
                const uint8_t want = x < 320 && y < 240 ? expected[(static_cast<size_t>(y) * 320 + x) * 3 + c] : 0;
                ASSERT_EQ(want, got) << x << "," << y << "," << c;
            }
    EXPECT_EQ(VTextureLoader_R8G8B8, video->GetTexture()->GetTextureFormat());

    // Each frame time the clock moves on, the next frame shows.
    for (int frame = 1; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        clock.Advance(1.0 / 25.0);
        ASSERT_TRUE(WaitUntil([&] { return video->GetRenderer()->IsFramePending(); }));
        video->Update();
        EXPECT_EQ(frame, videogen::ReadFrameNumber(video->GetPixelBuffer().data(), 512));
    }
    // Four steps of 1/25 s put the position at 0.16 s.
    EXPECT_NEAR(4.0 / 25.0, video->GetPosition(), 1e-3);
}

TEST_F(DirectShowVideoTest, ACompletedClipRewindsWhenLoopingAndStopsOtherwise) {
    Write("short.avi", videogen::Container::kLosslessAvi, 0, 3);
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        DirectShowVideo* video = Open("short.avi", loop);
        ASSERT_NE(nullptr, video);
        // Each pass takes an unused clock, because the looping check below compares against the
        // clock's starting value.
        ManualClock& clock = m_clocks[loop ? 0 : 1];
        UseClock(video, clock);
        ASSERT_TRUE(video->Play(-1.0f));
        bool done = false;
        ASSERT_TRUE(WaitUntil([&] {
            clock.Advance(0.05);
            video->Update();
            // A low position alone would also hold at the start. The clock must therefore have
            // moved more than 6000000 units (0.6 s) as well, which at 500000 a poll happens on the
            // 13th; a position under 0.05 s then means the clip has rewound.
            done = loop ? video->GetPosition() < 0.05f && clock.m_time > 1000000000 + 2000000 * 3 : video->IsFinished();
            return done;
        }));
        if (loop) {
            EXPECT_FALSE(video->IsPaused());
            EXPECT_FALSE(video->IsFinished());
        } else {
            EXPECT_TRUE(video->IsPaused());
            EXPECT_TRUE(video->IsFinished());
            // Playing again from the start must clear the finished state.
            ASSERT_TRUE(video->Play(0.0f));
            EXPECT_FALSE(video->IsFinished());
        }
        m_spVideo = nullptr;
    }
}

TEST_F(DirectShowVideoTest, OnlyPlayableVideoBelowTheDataFolderOpens) {
    Write("sound.avi", videogen::Container::kAvi, 2, 5);
    {
        // The streams close at the end of this block, so their text is on disk before the first
        // Open.
        std::ofstream text(m_data + "/text.mpg");
        text << "this is no video at all\n";
        std::ofstream secret(m_data + "/../secret.avi");
        secret << "x";
        // The playlist and the concat script have a video extension and point to a playable clip,
        // yet must be refused.
        std::ofstream playlist(m_data + "/playlist.avi");
        playlist << "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\nsound.avi\n#EXT-X-ENDLIST\n";
        std::ofstream concat(m_data + "/concat.avi");
        concat << "ffconcat version 1.0\nfile 'sound.avi'\n";
    }
    // A file with sound only.
    videogen::Options options;
    options.m_frames = 3;
    // The names cover a missing file, plain text, two ways out of the data folder with
    // backslashes, a playable clip given by its full path, and the two scripts.
    for (const std::string& name : {std::string("missing.avi"), std::string("text.mpg"), std::string("..\\secret.avi"),
                                    std::string("video\\..\\..\\secret.avi"), m_data + "/sound.avi",
                                    std::string("playlist.avi"), std::string("concat.avi")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(nullptr, Open(name));
    }
    // The same clip opens by its bare name, so its refusal by full path was due to the path.
    EXPECT_NE(nullptr, Open("sound.avi"));
    // The extension is all after the first dot.
    EXPECT_EQ(nullptr, Open("./sound.avi"));
}

TEST_F(DirectShowVideoTest, MpegClipsDecodeAndAnUnmutedGraphHasTheAudioRenderer) {
    m_device.Init();
    // Set before the assertion, so TearDown shuts the device down even if the check fails.
    m_bDevice = true;
    ASSERT_TRUE(AudioDevice::IsDeviceOpen());
    DirectShowVideo* video = Open(Write("clip.mpg", videogen::Container::kMpeg, 2, 10), false, false);
    ASSERT_NE(nullptr, video);
    EXPECT_TRUE(HasAudioRenderer(video));
    ManualClock& clock = m_clocks[0];
    UseClock(video, clock);
    ASSERT_TRUE(video->Play(-1.0f));
    // The picture may start a little after the sound.
    clock.Advance(0.03);
    ASSERT_TRUE(WaitUntil([&] { return video->GetRenderer()->IsFramePending(); }));
    video->Update();
    // Pixel (240,180) is the middle of the lower right quarter of the 320 by 240 picture, far from
    // the colour edges. MPEG is lossy, hence the wide tolerance.
    const uint8_t* p = &video->GetPixelBuffer()[(static_cast<size_t>(180) * 512 + 240) * 3];
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(videogen::kQuadrantColors[3][c], p[c], 40);
    EXPECT_EQ(0, videogen::ReadFrameNumber(video->GetPixelBuffer().data(), 512));
}

TEST_F(DirectShowVideoTest, EachPlayerRegistersTheNextWindowClassAndMakesItsHiddenWindow) {
    Write("a.avi", videogen::Container::kLosslessAvi, 0, 2);
    DirectShowVideo* first = Open("a.avi");
    ASSERT_NE(nullptr, first);
    // Keeps the first player alive when the second Open replaces m_spVideo.
    VSmartPtr<IVideo> spFirst = first;
    DirectShowVideo* second = Open("a.avi");
    ASSERT_NE(nullptr, second);
    const std::string prefix = "TL Video Window ";
    ASSERT_EQ(0u, first->GetWindowClassName().find(prefix));
    const int a = std::stoi(first->GetWindowClassName().substr(prefix.size()));
    const int b = std::stoi(second->GetWindowClassName().substr(prefix.size()));
    // Only the difference is checked, since earlier tests in the same process may already have
    // used up numbers.
    EXPECT_EQ(a + 1, b);
    WindowClassRecord record;
    ASSERT_TRUE(GetWindowClassRecord(first->GetWindowClassName().c_str(), record));
    EXPECT_EQ(static_cast<UINT>(CS_OWNDC | CS_HREDRAW | CS_VREDRAW), record.style);
    EXPECT_EQ(&DefWindowProcA, record.procedure);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), record.background);
    WindowRecord window;
    ASSERT_TRUE(GetWindowRecord(first->GetWindow(), window));
    EXPECT_EQ("DirectShow", window.title);
    // Name and handle are copied out first, because `first` must not be used once spFirst is
    // cleared. Ending the player must remove both the window and its class.
    const std::string className = first->GetWindowClassName();
    HWND handle = first->GetWindow();
    spFirst = nullptr;
    EXPECT_FALSE(GetWindowClassRecord(className.c_str(), record));
    EXPECT_FALSE(GetWindowRecord(handle, window));
}

TEST_F(DirectShowVideoTest, TheFirstWindowClassOfAProcessEndsInOne) {
    // In this style the child process starts the test program afresh and does not inherit the
    // parent's state, so window class numbering begins anew.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A null player also exits with 1. The player is released by hand because _Exit runs neither
    // destructors nor TearDown.
    EXPECT_EXIT(
        {
            Write("b.avi", videogen::Container::kLosslessAvi, 0, 2);
            DirectShowVideo* video = Open("b.avi");
            const bool one = video && video->GetWindowClassName() == "TL Video Window 1";
            m_spVideo = nullptr;
            std::_Exit(one ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(DirectShowVideoTest, AFailedGraphCreationSaysThatDirectXIsRequired) {
    Write("c.avi", videogen::Container::kLosslessAvi, 0, 2);
    setenv("TL_FAIL_FILTER_GRAPH", "1", 1);
    // The capture spans just the Open call, so the output must match the message exactly.
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, Open("c.avi"));
    EXPECT_EQ("Can't create DirectShow filter graph! (DirectX 9.1 is required!)\n",
              testing::internal::GetCapturedStdout());
}

TEST_F(DirectShowVideoTest, TheMailboxTakesOnlyWholeFramesOfTheAgreedSize) {
    HRESULT hr = S_OK;
    TextureRenderer* renderer = new TextureRenderer(nullptr, &hr);
    IBaseFilter* filter = nullptr;
    // This interface pointer holds the reference that the Release at the end gives up; the
    // renderer must not be used after that.
    ASSERT_TRUE(SUCCEEDED(renderer->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter))));
    CMediaType wrongFormat = Rgb24(4, 4);
    // MEDIATYPE_Video is a major type, not a format type. A wrong format type and an unsupported
    // subtype give different error codes.
    wrongFormat.formattype = MEDIATYPE_Video;
    EXPECT_EQ(E_INVALIDARG, renderer->OfferMediaType(wrongFormat));
    CMediaType wrongSubtype = Rgb24(4, 4);
    wrongSubtype.subtype = MEDIASUBTYPE_YV12;
    EXPECT_EQ(E_FAIL, renderer->OfferMediaType(wrongSubtype));

    // Five pixels take 15 bytes, padded to a multiple of four: a pitch of 16. The height of -3 is
    // reported as 3.
    ASSERT_EQ(S_OK, renderer->OfferMediaType(Rgb24(5, -3)));
    EXPECT_EQ(3, renderer->GetFrameHeight());
    EXPECT_EQ(16, renderer->GetRowPitch());
    // A whole frame is 16 * 3 = 48 bytes; this sample has 47 and must leave nothing pending.
    TestSample shortSample(16 * 3 - 1);
    renderer->DeliverSample(&shortSample);
    EXPECT_FALSE(renderer->IsFramePending());

    // The new type replaces the old size. A row of 64 pixels takes 192 bytes and needs no padding.
    ASSERT_EQ(S_OK, renderer->OfferMediaType(Rgb24(64, 48)));
    TestSample big(192 * 48, 9);
    renderer->DeliverSample(&big);
    ASSERT_TRUE(renderer->IsFramePending());
    EXPECT_EQ(64, renderer->GetPendingWidth());
    EXPECT_EQ(192u * 48u, renderer->GetFrame().size());
    renderer->ClearFramePending();

    // A writer faster than the reader: every frame read is whole, one value throughout.
    std::atomic<bool> stop{false};
    // The value changes with each sample and wraps from 255 to 0, so a frame overwritten while it
    // is read would show two values. Until the join below, checks must not leave the test early:
    // destroying a running std::thread ends the process.
    std::thread writer([&] {
        for (uint8_t value = 0; !stop; ++value) {
            TestSample sample(192 * 48, value);
            renderer->DeliverSample(&sample);
        }
    });
    // Plain variables are enough here, as WaitUntil runs the condition on the test's own thread.
    int framesRead = 0;
    bool whole = true;
    WaitUntil([&] {
        // The limit returns control to WaitUntil now and then, even if the writer always has
        // another frame ready.
        for (int i = 0; i < 1000 && renderer->IsFramePending(); ++i) {
            const std::vector<uint8_t>& frame = renderer->GetFrame();
            for (uint8_t byte : frame)
                whole = whole && byte == frame[0];
            // Cleared only after all bytes are compared, since `frame` refers to the renderer's
            // own buffer.
            renderer->ClearFramePending();
            ++framesRead;
            std::this_thread::yield();
        }
        return framesRead >= 100;
    });
    EXPECT_TRUE(whole);
    stop = true;
    // The writer uses the renderer, so it must have ended before the filter is released.
    writer.join();
    EXPECT_GE(framesRead, 100);
    filter->Release();
}

} // namespace
