/*
 * Checks that projecting a world point to the screen undoes the step from a pixel to a ray. The
 * fixture starts the engine at 1024 x 768 and gives the main camera a known place and field of
 * view; each test then goes through Vision::Game and compares pixels. Camera, render context and
 * resolution are global, so TearDown puts them back for the tests that follow.
 */
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <gtest/gtest.h>

namespace {

class Project2DTest : public testing::Test {
protected:
    void SetUp() override {
        Vision::Video.SetResolution(1024, 768);
        m_spApp = new VisionApp_cl();
        Vision::SetApplication(m_spApp);
        ASSERT_TRUE(m_spApp->InitEngine());
        // The old field of view has to be read before the next line overwrites it, because
        // TearDown restores it from these members.
        VisRenderContext_cl::GetMainRenderContext()->GetFOV(m_fovX, m_fovY);
        VisRenderContext_cl::GetMainRenderContext()->SetFOV(60.0f, 0.0f);
        VisMatrix3x3_cl rotation;
        rotation.SetIdentity();
        VisCamera_cl::GetMainCamera()->Set(rotation, VisVector_cl(100.0f, -50.0f, 20.0f));
    }
    void TearDown() override {
        VisRenderContext_cl::GetMainRenderContext()->SetFOV(m_fovX, m_fovY);
        VisMatrix3x3_cl rotation;
        rotation.SetIdentity();
        VisCamera_cl::GetMainCamera()->Set(rotation, VisVector_cl(0.0f, 0.0f, 0.0f));
        m_spApp->DeInitEngine();
        Vision::SetApplication(nullptr);
        Vision::Video.SetResolution(VisVideo_cl::kDefaultXRes, VisVideo_cl::kDefaultYRes);
    }
    VSmartPtr<VisionApp_cl> m_spApp;
    float m_fovX = 90.0f, m_fovY = 0.0f;
};

TEST_F(Project2DTest, IsTheInverseOfTheScreenRay) {
    const int points[][2] = {{512, 384}, {0, 0}, {1023, 767}, {100, 700}, {900, 20}};
    for (const auto& p : points) {
        VisVector_cl direction;
        // The ray is 500 units long, so adding it to the camera position gives a world point that
        // must project back to the same pixel.
        Vision::Game.GetTraceDirFromScreenPos(p[0], p[1], direction, 500.0f);
        const VisVector_cl world = VisCamera_cl::GetMainCamera()->GetPosition() + direction;
        float x = -1.0f, y = -1.0f;
        ASSERT_TRUE(Vision::Game.Project2D(world, x, y));
        EXPECT_NEAR(p[0], x, 0.01f);
        EXPECT_NEAR(p[1], y, 0.01f);
    }
}

TEST_F(Project2DTest, TheFacingLandsAtTheCentreAndPointsBehindAreRefused) {
    float x = 0.0f, y = 0.0f;
    // The camera stands at x = 100 and looks along +x, so this point is 500 units straight ahead
    // and lands at 1024 / 2, 768 / 2. The one at x = -600 lies 700 units behind it.
    ASSERT_TRUE(Vision::Game.Project2D(VisVector_cl(600.0f, -50.0f, 20.0f), x, y));
    EXPECT_FLOAT_EQ(512.0f, x);
    EXPECT_FLOAT_EQ(384.0f, y);
    EXPECT_FALSE(Vision::Game.Project2D(VisVector_cl(-600.0f, -50.0f, 20.0f), x, y));
}

} // namespace
