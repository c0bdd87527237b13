#include "support/TestEnvironment.h"

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/render/IVisRenderBackend_cl.h>

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>

namespace {

struct Picture {
    int m_iWidth = 0, m_iHeight = 0;
    std::vector<uint8_t> m_rgb;
    const uint8_t* At(int x, int y) const { return &m_rgb[(static_cast<size_t>(y) * m_iWidth + x) * 3]; }
};

bool LoadPng(const std::string& path, Picture& picture) {
    int channels = 0;
    unsigned char* pData = stbi_load(path.c_str(), &picture.m_iWidth, &picture.m_iHeight, &channels, 3);
    if (!pData)
        return false;
    picture.m_rgb.assign(pData, pData + static_cast<size_t>(picture.m_iWidth) * picture.m_iHeight * 3);
    stbi_image_free(pData);
    return true;
}

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

// Runs a command on a display of its own (xvfb-run -a, so parallel tests do not meet), with SDL on X11 and without
// leak checks: SDL's D-Bus use and Mesa leave a little behind at exit. The exit status, or -1.
int RunWindowed(const std::string& command) {
    const std::string line = "xvfb-run -a -s '-screen 0 1280x720x24' env ASAN_OPTIONS=detect_leaks=0 "
                             "SDL_VIDEODRIVER=x11 " +
                             command + " > /dev/null 2>&1";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The probe exits 4 when it found no window: no GL under this Xvfb.
constexpr int kNoWindow = 4;

::testing::AssertionResult Near(const uint8_t* pixel, int r, int g, int b, int tolerance = 8) {
    if (std::abs(pixel[0] - r) <= tolerance && std::abs(pixel[1] - g) <= tolerance &&
        std::abs(pixel[2] - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2])
                                         << ") is not near (" << r << ", " << g << ", " << b << ")";
}

class GLRendererTest : public testing::Test {
protected:
    void SetUp() override {
        if (!HaveXvfb())
            GTEST_SKIP() << "xvfb-run is not installed: the windowed render tests need it";
        m_dir = tltest::MakeTempDir("glrender");
    }

    // Renders one probe frame windowed and loads it.
    void Render(const std::string& mode, Picture& picture, const std::string& options = "") {
        const std::string png = m_dir + "/" + mode + std::to_string(m_iRenders++) + ".png";
        const int status =
            RunWindowed(std::string(TL_RENDER_PROBE) + " " + mode + " " + png + " " + m_dir + " " + options);
        if (status == kNoWindow || status == -1)
            GTEST_SKIP() << "no OpenGL 3.3 window under Xvfb (status " << status << ")";
        ASSERT_EQ(status, 0);
        ASSERT_TRUE(LoadPng(png, picture));
    }

    std::string m_dir;
    int m_iRenders = 0;
};

// Pixels that differ between two pictures of one size inside [x1, x2) x [y1, y2).
int CountDifferences(const Picture& a, const Picture& b, int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            count += std::memcmp(a.At(x, y), b.At(x, y), 3) != 0 ? 1 : 0;
    return count;
}

TEST_F(GLRendererTest, TheRenderTestSceneShowsTheRedBoxInTheCentreOverTheClearColour) {
    Picture picture;
    Render("scene", picture);
    if (picture.m_rgb.empty())
        return;
    ASSERT_EQ(picture.m_iWidth, 640);
    ASSERT_EQ(picture.m_iHeight, 480);
    EXPECT_TRUE(Near(picture.At(320, 240), 255, 0, 0));
    // The sky above the floor's horizon is the clear colour; the bottom corner is the floor, lit by ambient only.
    EXPECT_TRUE(Near(picture.At(0, 0), 0, 0, 0));
    const uint8_t* floor = picture.At(0, 479);
    EXPECT_TRUE(Near(floor, floor[0], floor[0], floor[0], 0)) << "the floor is grey";
    EXPECT_GT(floor[0], 10);
}

TEST_F(GLRendererTest, TheOverlayFrameGivesSolidBlendedClippedQuadsAndText) {
    Picture picture;
    Render("overlay", picture, "--font 'gui\\fonts\\Arial_22.fnt'");
    if (picture.m_rgb.empty())
        return;
    EXPECT_TRUE(Near(picture.At(60, 60), 255, 0, 0));    // solid quad
    EXPECT_TRUE(Near(picture.At(250, 60), 0, 128, 32));  // green at half alpha over the clear colour
    EXPECT_TRUE(Near(picture.At(425, 60), 255, 255, 0)); // inside the clip
    EXPECT_TRUE(Near(picture.At(475, 60), 0, 0, 64));    // clipped away
    EXPECT_TRUE(Near(picture.At(600, 400), 0, 0, 64));   // the clear colour
    int bright = 0;
    for (int y = 200; y < 248; ++y)
        for (int x = 10; x < 170; ++x)
            bright += picture.At(x, y)[0] > 200 ? 1 : 0;
    EXPECT_GT(bright, 40) << "the text is drawn";
}

TEST_F(GLRendererTest, ARenderTargetHoldsTheSceneThatTheMainPassShowsOnAQuad) {
    Picture picture;
    Render("target", picture);
    if (picture.m_rgb.empty())
        return;
    // The target's camera sees the box in its centre; the quad shows the target at (0, 0) - (200, 200).
    EXPECT_TRUE(Near(picture.At(100, 100), 255, 0, 0, 24));
    EXPECT_TRUE(Near(picture.At(100, 10), 0, 0, 0));
}

// The floor at the bottom corner is lit by ambient light only: 0.5 grey times the light-map passes' shared colour.
TEST_F(GLRendererTest, TheSharedAmbientColourOfTheLightMapPassesLightsEveryMaterial) {
    Picture plain, brighter;
    Render("scene", plain);
    Render("scene", brighter, "--ambient 0.6,0.6,0.6");
    if (plain.m_rgb.empty() || brighter.m_rgb.empty())
        return;
    EXPECT_TRUE(Near(plain.At(0, 479), 38, 38, 38, 3)) << "0.3 without a light-map pass";
    EXPECT_TRUE(Near(brighter.At(0, 479), 76, 76, 76, 3));
    EXPECT_TRUE(Near(brighter.At(320, 240), 255, 0, 0));
}

TEST_F(GLRendererTest, ABlobShadowDarkensTheFloorUnderItsEntityOnly) {
    Picture plain, shadowed;
    Render("scene", plain);
    Render("scene", shadowed, "--blob");
    if (plain.m_rgb.empty() || shadowed.m_rgb.empty())
        return;
    // The shadowed entity stands 150 cm to the box's left on the floor: its disc's centre is black.
    EXPECT_TRUE(Near(shadowed.At(200, 280), 0, 0, 0, 4));
    EXPECT_TRUE(Near(plain.At(200, 280), 38, 38, 38, 3));
    EXPECT_EQ(std::memcmp(plain.At(440, 280), shadowed.At(440, 280), 3), 0);
    EXPECT_TRUE(Near(shadowed.At(320, 240), 255, 0, 0));
}

TEST_F(GLRendererTest, AShadowMapContextCastsTheBoxsShadowInItsColourOnTheFloor) {
    Picture plain, shadowed;
    Render("scene", plain);
    Render("scene", shadowed, "--shadowmap");
    if (plain.m_rgb.empty() || shadowed.m_rgb.empty())
        return;
    // Lit from -y above, the box throws its shadow over the floor to its left: 0.3 of the floor's colour.
    EXPECT_TRUE(Near(plain.At(240, 282), 38, 38, 38, 3));
    EXPECT_TRUE(Near(shadowed.At(240, 282), 11, 11, 11, 3));
    // The box itself, the floor on its right and the floor in front of it are not shadowed.
    EXPECT_TRUE(Near(shadowed.At(320, 240), 255, 0, 0));
    EXPECT_EQ(std::memcmp(plain.At(440, 282), shadowed.At(440, 282), 3), 0);
    EXPECT_EQ(std::memcmp(plain.At(300, 300), shadowed.At(300, 300), 3), 0);
}

TEST_F(GLRendererTest, AnEntityWithACustomShaderSetIsDrawnWithItsPassAndConstants) {
    Picture picture;
    Render("scene", picture, "--shader");
    if (picture.m_rgb.empty())
        return;
    // The target cross's pass draws the box flat in its TargetColor.
    EXPECT_TRUE(Near(picture.At(320, 240), 0, 0, 255));
    EXPECT_TRUE(Near(picture.At(0, 479), 38, 38, 38, 3));
}

TEST_F(GLRendererTest, TextureQualityHalvesTheTexturesSides) {
    Picture full, reduced;
    Render("overlay", full);
    Render("overlay", reduced, "--texture-quality 2");
    if (full.m_rgb.empty() || reduced.m_rgb.empty())
        return;
    // A 4 x 4 texture of red and blue halves; reduced twice it is one purple pixel.
    EXPECT_TRUE(Near(full.At(510, 210), 255, 0, 0));
    EXPECT_TRUE(Near(full.At(570, 210), 0, 0, 255));
    EXPECT_TRUE(Near(reduced.At(510, 210), 128, 0, 128));
    EXPECT_TRUE(Near(reduced.At(570, 210), 128, 0, 128));
    EXPECT_TRUE(Near(reduced.At(60, 60), 255, 0, 0)) << "solid quads stay";
}

TEST_F(GLRendererTest, ASkinnedCharacterInTwoPosesDiffersAtTheArmAndOnePoseGivesOnePicture) {
    Picture rest, again, dribble;
    Render("skinned", rest, "--pose 0");
    Render("skinned", again, "--pose 0");
    Render("skinned", dribble, "--pose 0.4");
    if (rest.m_rgb.empty() || again.m_rgb.empty() || dribble.m_rgb.empty())
        return;
    ASSERT_EQ(rest.m_iWidth, dribble.m_iWidth);
    ASSERT_EQ(rest.m_iHeight, dribble.m_iHeight);
    EXPECT_EQ(rest.m_rgb, again.m_rgb);
    // The character stands in the middle, its dribbling arm on the right of the picture; head and legs stay.
    int body = 0;
    for (int y = 130; y < 350; ++y)
        for (int x = 280; x < 360; ++x)
            body += rest.At(x, y)[0] > 100 ? 1 : 0;
    EXPECT_GT(body, 3000) << "the character is drawn";
    EXPECT_GT(CountDifferences(rest, dribble, 340, 170, 420, 280), 20);
    EXPECT_EQ(CountDifferences(rest, dribble, 300, 130, 340, 170), 0);
    EXPECT_EQ(CountDifferences(rest, dribble, 290, 280, 350, 350), 0);
}

// Events pushed into SDL's queue reach the devices in the frame whose update pumps them.
TEST_F(GLRendererTest, AKeyAMouseMoveAndAVirtualGamepadReachTheInputDevicesInAWindow) {
    const std::string report = m_dir + "/input.txt";
    const int status = RunWindowed(std::string(TL_RENDER_PROBE) + " input " + report + " " + m_dir);
    if (status == kNoWindow || status == -1)
        GTEST_SKIP() << "no OpenGL 3.3 window under Xvfb (status " << status << ")";
    ASSERT_EQ(status, 0);
    const std::string text = tltest::ReadTextFile(report);
    EXPECT_NE(text.find("key 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("mouse 7 -3\n"), std::string::npos) << text;
    // The display modes are SDL's: Xvfb has one, its screen size.
    EXPECT_NE(text.find("mode 1280 720\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("mode 640 480\n"), std::string::npos) << "no headless list in a window: " << text;
    if (text.find("pad unavailable") != std::string::npos)
        GTEST_SKIP() << "this SDL offers no virtual joystick";
    EXPECT_NE(text.find("pad 1 1\n"), std::string::npos) << "pad 0 is connected and its A button down: " << text;
}

TEST_F(GLRendererTest, TheExecutableWritesTheScreenshotOfItsWindowAndHeadless) {
    const std::string home = m_dir + "/home";
    tltest::MakeTempDir("unused");
    std::system(("mkdir -p '" + home + "'").c_str());
    const std::string work = std::string(TL_BINARY_DIR) + "/game";
    const std::string env =
        "cd '" + work + "' && env HOME='" + home + "' XDG_CONFIG_HOME='" + home + "/config' TL_MESSAGEBOX_ANSWER=NO ";
    const std::string windowedPng = m_dir + "/windowed.png";
    const int status = RunWindowed("sh -c \"" + env + TL_THROWLINE_EXE + " --fixed-step 0.02 --screenshot '" +
                                   windowedPng + "' --frames 30 < /dev/null\"");
    ASSERT_EQ(status, 0);
    Picture windowed;
    ASSERT_TRUE(LoadPng(windowedPng, windowed));

    const std::string headlessPng = m_dir + "/headless.png";
    const std::string headless = env + "env -u DISPLAY -u WAYLAND_DISPLAY " + TL_THROWLINE_EXE +
                                 " --fixed-step 0.02 --screenshot '" + headlessPng + "' --frames 3 < /dev/null > '" +
                                 m_dir + "/headless.out' 2> '" + m_dir + "/headless.err'";
    ASSERT_EQ(std::system(headless.c_str()), 0);
    Picture picture;
    ASSERT_TRUE(LoadPng(headlessPng, picture));
    // The game's first start is fullscreen: the window takes Xvfb's one display mode, its screen size. Headless
    // the picture has the size of the mode the graphics configuration picked.
    EXPECT_EQ(windowed.m_iWidth, 1280);
    EXPECT_EQ(windowed.m_iHeight, 720);
    EXPECT_GT(picture.m_iWidth, 0);
    EXPECT_GT(picture.m_iHeight, 0);
    EXPECT_TRUE(Near(picture.At(picture.m_iWidth / 2, picture.m_iHeight / 2), 0, 0, 0, 0));
    EXPECT_NE(tltest::ReadTextFile(m_dir + "/headless.err").find("No display: running headless"), std::string::npos);
}

// Without Xvfb: SDL's dummy video driver (which every test is registered with) has no GL, so a windowed start
// falls back to the null renderer with one notice, and the run goes on.
TEST(GLRendererFallbackTest, AWindowThatCannotOpenLeavesTheNullRendererWithOneLogLine) {
    VisRunConfig_cl config;
    config.m_bHeadless = false;
    Vision::SetRunConfig(config);
    Vision::GetEngineLog().Clear();
    VSmartPtr<VisionApp_cl> spApp = new VisionApp_cl();
    Vision::SetApplication(spApp);
    ASSERT_TRUE(spApp->InitEngine());
    EXPECT_FALSE(IVisRenderBackend_cl::GetActive().IsWindowed());
    EXPECT_TRUE(spApp->GetRunConfig().m_bHeadless);
    int notices = 0;
    for (const std::string& line : Vision::GetEngineLog().GetLines())
        notices += line.rfind("No OpenGL 3.3 window (", 0) == 0 ? 1 : 0;
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(spApp->Run());
    spApp->DeInitEngine();
    Vision::SetApplication(nullptr);
    Vision::SetRunConfig(VisRunConfig_cl());
}

} // namespace
