/*
 * Checks that mouse movements are summed and only become visible at the next input update.
 * Injected input is shared state, so it is reset around the test.
 */
#include <platform/core/app/VisMouse_cl.h>

#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputInjection.h>

#include <gtest/gtest.h>

namespace {

class VisMouseTest : public testing::Test {
protected:
    void SetUp() override { VInputInjection::Reset(); }
    void TearDown() override { VInputInjection::Reset(); }
};

TEST_F(VisMouseTest, GivesTheFramesSummedMovementUntilTheNextUpdate) {
    VInputInjection::MouseMove(7, -3);
    VInputInjection::MouseMove(-2, 10);
    EXPECT_EQ(Vision::Mouse.GetDeltaX(), 0) << "nothing counts before the frame's update";
    VInputDeviceManagerPC::Update();
    // The sums are 7 - 2 = 5 and -3 + 10 = 7.
    EXPECT_EQ(Vision::Mouse.GetDeltaX(), 5);
    EXPECT_EQ(Vision::Mouse.GetDeltaY(), 7);
    EXPECT_EQ(&Vision::Mouse, &Vision::GetMouse());

    // No movement came in since the last update, so the deltas return to zero.
    VInputDeviceManagerPC::Update();
    EXPECT_EQ(Vision::Mouse.GetDeltaX(), 0);
    EXPECT_EQ(Vision::Mouse.GetDeltaY(), 0);
}

} // namespace
