/*
 * Checks the ray that the game computes for a screen pixel: its direction, its length and its
 * fallback when there is no screen. The fixture uses an 800 x 400 screen, twice as wide as high,
 * and a 90 degree horizontal field of view, so the expected angles follow from simple tangents.
 * The main camera is global, and TearDown returns it to the origin.
 */
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class TraceDirTest : public testing::Test {
protected:
    void SetUp() override {
        Vision::Video.SetResolution(800, 400);
        m_spApp = new VisionApp_cl();
        Vision::SetApplication(m_spApp);
        ASSERT_TRUE(m_spApp->InitEngine());
        Camera().SetPosition(VisVector_cl(10, 20, 30));
        Camera().SetOrientation(VisVector_cl(0, 0, 0));
        Camera().SetFOV(90.0f);
    }
    void TearDown() override {
        Camera().SetOrientation(VisVector_cl(0, 0, 0));
        Camera().SetPosition(VisVector_cl(0, 0, 0));
        Camera().SetFOV(90.0f);
        m_spApp->DeInitEngine();
        Vision::SetApplication(nullptr);
        Vision::Video.SetResolution(VisVideo_cl::kDefaultXRes, VisVideo_cl::kDefaultYRes);
    }

    static VisContextCamera_cl& Camera() { return *VisCamera_cl::GetMainCamera(); }
    static VisVector_cl Trace(int iX, int iY, float fLength = 1.0f) {
        // Starts with a value no test expects, so a call that leaves the output untouched is
        // noticed.
        VisVector_cl direction(9, 9, 9);
        Vision::Game.GetTraceDirFromScreenPos(iX, iY, direction, fLength);
        return direction;
    }

    VSmartPtr<VisionApp_cl> m_spApp;
};

TEST_F(TraceDirTest, TheScreenCentreGivesTheCameraDirectionScaledToTheLength) {
    EXPECT_TRUE(Trace(400, 200, 250.0f).IsEqual(VisVector_cl(250, 0, 0), 1e-3f));
    // After turning the camera, the centre ray is compared with the camera's own direction, which
    // ties the two conventions together.
    Camera().SetOrientation(VisVector_cl(90, 30, 0));
    EXPECT_TRUE(Trace(400, 200).IsEqual(Camera().GetDirection(), 1e-5f));
}

TEST_F(TraceDirTest, TheEdgesSpanTheHorizontalFieldOfViewAndTheAspectRatio) {
    // The camera looks along +x with z up, so the right of the screen is -y.
    const VisVector_cl right = Trace(800, 200);
    EXPECT_NEAR(right.GetLength(), 1.0f, 1e-5f);
    // The right edge is half of the 90 degree field away from the centre, so 45 degrees.
    EXPECT_NEAR(VisMath_cl::AngleBetweenVectors(right, VisVector_cl(1, 0, 0)), 45.0f, 1e-3f);
    EXPECT_LT(right.y, 0.0f);
    EXPECT_NEAR(right.z, 0.0f, 1e-6f);

    const VisVector_cl left = Trace(0, 200);
    EXPECT_GT(left.y, 0.0f);

    // Half as high as wide: the top edge is at atan(0.5) above the direction.
    const VisVector_cl top = Trace(400, 0);
    EXPECT_NEAR(top.y, 0.0f, 1e-6f);
    EXPECT_GT(top.z, 0.0f);
    // The half width at distance 1 is tan(45) = 1 and the half height is 1 * 400 / 800 = 0.5,
    // which gives about 26.57 degrees.
    EXPECT_NEAR(VisMath_cl::AngleBetweenVectors(top, VisVector_cl(1, 0, 0)), VisMath_cl::RadToDeg(std::atan(0.5f)),
                1e-3f);
}

TEST_F(TraceDirTest, WithoutAScreenEveryPixelGivesTheCameraDirection) {
    // With the engine shut down the ray ignores the pixel but still keeps the requested length of
    // 2. TearDown shuts it down once more, so a repeated DeInitEngine has to be tolerated.
    m_spApp->DeInitEngine();
    EXPECT_TRUE(Trace(0, 0, 2.0f).IsEqual(VisVector_cl(2, 0, 0), 1e-6f));
}

} // namespace
