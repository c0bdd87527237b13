/*
 * Checks how VideoManager picks a player for a file name, places the current video on the screen,
 * sizes and names its texture and drives it from the engine callbacks. FakeVideo counts the calls
 * it receives and RecordingRenderer keeps the quads it is handed, so placement and update rules
 * can be tested without decoding a clip. The other tests write small clips into the fixture's data
 * folder and open them by name. A test that needs a screen size calls StartEngine first. The
 * manager, the application and the resolution are process-wide state, so TearDown undoes them in
 * that order.
 */
#include "media/video/VideoManager.h"

#include "media/video/DirectShowVideo.h"
#include "media/video/TheoraVideo.h"

#include "framework/media/video/VideoTestSupport.h"

#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/render/IVRender2DInterface.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisVideo_cl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QL;

namespace {

// A player of a given frame and texture size that plays nothing.
class FakeVideo : public IVideo {
public:
    // The sizes go straight into the inherited members, so the manager can place the frame
    // although no clip was ever opened.
    FakeVideo(int w, int h, int tw, int th) {
        m_iFrameWidth = w;
        m_iFrameHeight = h;
        m_iTextureWidth = tw;
        m_iTextureHeight = th;
    }
    bool Pause() override {
        m_bPaused = true;
        return true;
    }
    bool Play(float) override {
        m_bPaused = false;
        return true;
    }
    // Counts the call and reports success: the counter is at least 1 after the increment, so the
    // comparison is true.
    bool Stop() override { return ++m_iStops > 0; }
    bool IsPaused() override { return m_bPaused; }
    float GetPosition() override { return 0.0f; }
    bool IsEmbedded() override { return m_bEmbedded; }
    bool IsFinished() override { return false; }
    // Takes over nothing but the embedded flag. A test calls this by hand to turn the fake into an
    // embedded video; the sizes from the constructor stay.
    bool Open(const char*, bool, bool, bool, int, int, bool bEmbedded) override {
        m_bEmbedded = bEmbedded;
        return true;
    }
    void Update() override { ++m_iUpdates; }

    // Starts paused, so the fake counts as running only once Play has been called on it.
    bool m_bPaused = true;
    int m_iUpdates = 0;
    int m_iStops = 0;
};

struct Quad {
    hkvVec2 p1, p2, t1, t2;
};

// Keeps the corners and texture coordinates of a quad and drops the texture, colour and render
// state. A fresh one is used for every DrawVideo call, so the number of quads is that of a single
// draw.
class RecordingRenderer : public IVRender2DInterface {
public:
    void DrawTexturedQuad(const hkvVec2& p1, const hkvVec2& p2, VTextureObject*, const hkvVec2& t1, const hkvVec2& t2,
                          VColorRef, const VSimpleRenderState_t&) override {
        m_quads.push_back({p1, p2, t1, t2});
    }
    std::vector<Quad> m_quads;
};

class VideoManagerTest : public videotest::VideoFixture {
protected:
    // The manager goes first, while the engine its callbacks belong to is still up. The resolution
    // is put back because it would otherwise carry over into the next test, and the base class
    // unmounts the data folder last.
    void TearDown() override {
        VideoManager::DestroyInstance();
        if (m_spApp) {
            m_spApp->DeInitEngine();
            Vision::SetApplication(nullptr);
        }
        Vision::Video.SetResolution(VisVideo_cl::kDefaultXRes, VisVideo_cl::kDefaultYRes);
        videotest::VideoFixture::TearDown();
    }
    // The resolution has to be set before InitEngine, and the application must be registered with
    // Vision before it is initialised.
    void StartEngine(int xRes, int yRes) {
        Vision::Video.SetResolution(xRes, yRes);
        m_spApp = new VisionApp_cl();
        Vision::SetApplication(m_spApp);
        ASSERT_TRUE(m_spApp->InitEngine());
    }
    // Counts the 2D items of one kind in the last frame's draw list, so it says something only
    // after Run and does not add up over several frames.
    static int Count2D(const char* kind) {
        int count = 0;
        for (const VisDrawList_cl::Item2D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get2D())
            count += item.m_kind == kind;
        return count;
    }

    VSmartPtr<VisionApp_cl> m_spApp;
};

TEST_F(VideoManagerTest, TheTextAfterTheFirstDotChoosesThePlayerExactly) {
    struct Case {
        const char* name;
        bool created;
    };
    // All names but the last have a clip on disk, so a missing player comes from the name and not
    // from a missing file. The text after the first dot is "OGG", "ogg.bak" and "v1\x.ogg" in the
    // first three cases, and none of these equals "ogg".
    const Case cases[] = {{"intro.OGG", false},
                          {"intro.ogg.bak", false},
                          {"dir.v1\\x.ogg", false},
                          {"video\\x.ogg", true},
                          {"noextension", false}};
    videogen::Options options;
    options.m_frames = 3;
    options.m_channels = 0;
    WriteOgg("intro.OGG", options);
    WriteOgg("intro.ogg.bak", options);
    ASSERT_EQ(0, system(("mkdir -p '" + m_folder + "/dir.v1' '" + m_folder + "/video'").c_str()));
    WriteOgg("dir.v1/x.ogg", options);
    // Written with a forward slash but asked for with a backslash, so the lookup has to treat both
    // as the same path.
    WriteOgg("video/x.ogg", options);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VSmartPtr<IVideo> spVideo = VideoManager::GetInstance()->CreateVideo(c.name, false, true, true, 0, 0, false);
        EXPECT_EQ(c.created, spVideo != nullptr);
        if (spVideo) {
            EXPECT_NE(nullptr, dynamic_cast<TheoraVideo*>(spVideo.GetPtr()));
        }
    }
    // AVI and MPEG clips play through DirectShow from the data folder.
    const std::string data = tltest::MakeTempDir("managerdata") + "/data";
    ASSERT_EQ(0, system(("mkdir -p '" + data + "'").c_str()));
    videogen::Options small;
    small.m_frames = 2;
    small.m_channels = 0;
    ASSERT_TRUE(videogen::WriteAv(data + "/clip.avi", small, videogen::Container::kLosslessAvi));
    ASSERT_TRUE(videogen::WriteAv(data + "/clip.mpg", small, videogen::Container::kMpeg));
    ASSERT_TRUE(Vision::File.AddDataDirectory(data.c_str()));
    for (const char* name : {"clip.avi", "clip.mpg"}) {
        SCOPED_TRACE(name);
        VSmartPtr<IVideo> spVideo = VideoManager::GetInstance()->CreateVideo(name, false, true, true, 0, 0, false);
        EXPECT_NE(nullptr, dynamic_cast<DirectShowVideo*>(spVideo.GetPtr()));
    }
    // The folder was mounted last and so has the highest index. The fixture unmounts only its own
    // folder, so this one has to be removed here.
    Vision::File.RemoveDataDirectory(Vision::File.GetNumDataDirectories() - 1);
    for (const Case& c : {Case{"intro.OGG", false}}) {
        VSmartPtr<IVideo> spVideo = VideoManager::GetInstance()->CreateVideo(c.name, false, true, true, 0, 0, false);
        EXPECT_EQ(c.created, spVideo != nullptr);
        if (spVideo) {
            EXPECT_NE(nullptr, dynamic_cast<TheoraVideo*>(spVideo.GetPtr()));
        }
    }
}

TEST_F(VideoManagerTest, AFrameIsFittedToTheScreenWidthOrCentredAtItsOwnSize) {
    StartEngine(1280, 1024);
    struct Case {
        bool fit;
        float x1, y1, x2, y2;
    };
    // Fitted, the 640x480 frame doubles to 1280x960 and leaves (1024 - 960) / 2 = 32 lines above
    // and below. At its own size it starts at (1280 - 640) / 2 = 320 and (1024 - 480) / 2 = 272.
    const Case cases[] = {{true, 0, 32, 1280, 992}, {false, 320, 272, 960, 752}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fit);
        VSmartPtr<IVideo> spVideo = new FakeVideo(640, 480, 1024, 512);
        VideoManager::GetInstance()->PlayFullscreen(spVideo, c.fit);
        RecordingRenderer renderer;
        VideoManager::GetInstance()->DrawVideo(&renderer);
        ASSERT_EQ(1u, renderer.m_quads.size());
        const Quad& q = renderer.m_quads[0];
        EXPECT_FLOAT_EQ(c.x1, q.p1.x);
        EXPECT_FLOAT_EQ(c.y1, q.p1.y);
        EXPECT_FLOAT_EQ(c.x2, q.p2.x);
        EXPECT_FLOAT_EQ(c.y2, q.p2.y);
        // The texture is larger than the frame, so the quad must stop at the frame's edge: 640 /
        // 1024 = 0.625 and 480 / 512 = 0.9375.
        EXPECT_FLOAT_EQ(0.625f, q.t2.x);
        EXPECT_FLOAT_EQ(0.9375f, q.t2.y);
    }
    // With no current video, DrawVideo must hand nothing to the renderer.
    VideoManager::GetInstance()->StopFullscreen();
    RecordingRenderer renderer;
    VideoManager::GetInstance()->DrawVideo(&renderer);
    EXPECT_TRUE(renderer.m_quads.empty());
}

TEST_F(VideoManagerTest, AnAutomaticTextureIsThePowerOfTwoAboveTheFrameAndTheCoordinatesSelectTheFrame) {
    videogen::Options options;
    options.m_frames = 3;
    WriteOgg("clip.ogg", options);
    // The numbering runs through the whole process, so the start is read here rather than assumed;
    // other tests may already have created textures.
    const int first = IVideo::GetNextTextureNumber();
    VSmartPtr<IVideo> spA = VideoManager::GetInstance()->CreateVideo("clip.ogg", false, true, true, 0, 0, false);
    // Zero for both sizes, as in the call above, asks for an automatic texture. An explicit 100x60
    // is taken as it is, without rounding to a power of two.
    VSmartPtr<IVideo> spB = VideoManager::GetInstance()->CreateVideo("clip.ogg", false, true, true, 100, 60, false);
    ASSERT_TRUE(spA && spB);
    EXPECT_EQ(320, spA->GetFrameWidth());
    EXPECT_EQ(512, spA->GetTextureWidth());
    EXPECT_EQ(256, spA->GetTextureHeight());
    // Three buffer elements for a texel of the full texture, not of the smaller frame.
    EXPECT_EQ(512u * 256u * 3u, spA->GetPixelBuffer().size());
    EXPECT_EQ(100, spB->GetTextureWidth());
    EXPECT_EQ(60, spB->GetTextureHeight());
    EXPECT_EQ("FX_VideoTexture" + std::to_string(first), spA->GetTexture()->GetFilename());
    EXPECT_EQ("FX_VideoTexture" + std::to_string(first + 1), spB->GetTexture()->GetFilename());

    StartEngine(1024, 768);
    VideoManager::GetInstance()->PlayFullscreen(spA, false);
    RecordingRenderer renderer;
    VideoManager::GetInstance()->DrawVideo(&renderer);
    ASSERT_EQ(1u, renderer.m_quads.size());
    // 320 / 512 = 0.625 across, and 0.9375 * 256 = 240 lines down.
    EXPECT_FLOAT_EQ(0.625f, renderer.m_quads[0].t2.x);
    EXPECT_FLOAT_EQ(0.9375f, renderer.m_quads[0].t2.y);
}

TEST_F(VideoManagerTest, TheFirstTextureOfAProcessIsNumberedZero) {
    // The threadsafe style starts the test program anew for the statement below. Only in such a
    // fresh process is the numbering certain not to have been advanced by another test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports its finding through the exit code. _Exit skips destructors and TearDown,
    // so the video and the manager are released by hand before it.
    EXPECT_EXIT(
        {
            videogen::Options options;
            options.m_frames = 2;
            options.m_channels = 0;
            videogen::WriteOgg(m_folder + "/first.ogg", options);
            VSmartPtr<IVideo> spVideo =
                VideoManager::GetInstance()->CreateVideo("first.ogg", false, true, true, 0, 0, false);
            const bool zero = spVideo && std::string(spVideo->GetTexture()->GetFilename()) == "FX_VideoTexture0";
            spVideo = nullptr;
            VideoManager::DestroyInstance();
            std::_Exit(zero ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(VideoManagerTest, TheCurrentVideoIsClearedAndDrawnAtTheGuiHookUnlessEmbedded) {
    StartEngine(1024, 768);
    VideoManager* manager = VideoManager::GetInstance();
    EXPECT_TRUE(Vision::Callbacks.OnUpdateSceneBegin.IsRegistered(manager));
    EXPECT_TRUE(Vision::Callbacks.OnRenderHook.IsRegistered(manager));

    VSmartPtr<FakeVideo> spShown = new FakeVideo(320, 240, 512, 256);
    manager->PlayFullscreen(spShown, true);
    m_spApp->Run();
    // One frame gives one update, one clear and one quad.
    EXPECT_EQ(1, spShown->m_iUpdates);
    EXPECT_EQ(1, Count2D("clear"));
    EXPECT_EQ(1, Count2D("quad"));

    VSmartPtr<FakeVideo> spEmbedded = new FakeVideo(320, 240, 512, 256);
    // The last argument marks the fake as embedded.
    spEmbedded->Open("x", false, true, true, 0, 0, true);
    manager->PlayFullscreen(spEmbedded, true);
    // Replacing the current video stops the old one, and does so once.
    EXPECT_EQ(1, spShown->m_iStops);
    for (int i = 0; i < 3; ++i)
        m_spApp->Run();
    // An embedded video is still updated once a frame, but the manager neither clears the screen
    // nor draws it.
    EXPECT_EQ(3, spEmbedded->m_iUpdates);
    EXPECT_EQ(0, Count2D("clear"));
    EXPECT_EQ(0, Count2D("quad"));

    // The current video handed in again is not freed by its own replacement.
    manager->PlayFullscreen(spEmbedded, false);
    EXPECT_EQ(spEmbedded.GetPtr(), manager->GetFullscreenVideo());
    manager->TogglePause();
    EXPECT_FALSE(manager->IsFullscreenVideoRunning());
    m_spApp->Run();
    // The count stays at 3 because a paused video gets no update.
    EXPECT_EQ(3, spEmbedded->m_iUpdates);

    VideoManager::DestroyInstance();
    EXPECT_FALSE(Vision::Callbacks.OnUpdateSceneBegin.IsRegistered(manager));
    // The manager has given up its reference, which leaves the one held by spEmbedded.
    EXPECT_EQ(1, spEmbedded->GetRefCount());
}

TEST_F(VideoManagerTest, TogglePauseTwiceResumesATheoraVideoAtTheSamePosition) {
    WriteOgg("clip.ogg");
    VideoManager* manager = VideoManager::GetInstance();
    VSmartPtr<IVideo> spVideo = manager->CreateVideo("clip.ogg", false, true, true, 0, 0, false);
    ASSERT_TRUE(spVideo);
    manager->PlayFullscreen(spVideo, true);
    // No engine runs here; a trigger of OnUpdateSceneBegin stands for one frame and makes the
    // manager update its video.
    for (int i = 0; i < 20; ++i)
        Vision::Callbacks.OnUpdateSceneBegin.TriggerCallbacks();
    const float position = spVideo->GetPosition();
    manager->TogglePause();
    EXPECT_TRUE(spVideo->IsPaused());
    for (int i = 0; i < 20; ++i)
        Vision::Callbacks.OnUpdateSceneBegin.TriggerCallbacks();
    // Twenty frames pass without moving the position, so paused time is not caught up later.
    EXPECT_FLOAT_EQ(position, spVideo->GetPosition());
    manager->TogglePause();
    EXPECT_TRUE(manager->IsFullscreenVideoRunning());
    // Resuming alone must not move the position; the frames below do that.
    EXPECT_FLOAT_EQ(position, spVideo->GetPosition());
    Vision::Callbacks.OnUpdateSceneBegin.TriggerCallbacks();
    Vision::Callbacks.OnUpdateSceneBegin.TriggerCallbacks();
    EXPECT_GT(spVideo->GetPosition(), position);
}

} // namespace
