/*
 * Drives the PC input devices through injected events and checks what they report frame by frame.
 * Injection only queues an event; the manager's Update applies the queue, and the values then hold
 * until the next Update. Nearly every test therefore injects, steps a frame and reads, and some
 * also read before the step to show that nothing has moved yet. The devices and the queue are
 * shared static state, so the fixture resets them around each test. The last tests cover
 * back-ends, which are asked for events during Update itself.
 */
#include <platform/base/input/IVInputBackend.h>
#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputInjection.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

class VInputDeviceManagerPCTest : public ::testing::Test {
protected:
    void SetUp() override { VInputInjection::Reset(); }
    void TearDown() override { VInputInjection::Reset(); }

    // The three readers pass a dead zone of 0, so small values come through unfiltered. Tests of
    // the dead zone call GetControlValue directly.
    static float Key(int iCode) { return VInputDeviceManagerPC::GetKeyboard().GetControlValue(iCode, 0.f); }
    static float Mouse(int iCode) { return VInputDeviceManagerPC::GetMouse().GetControlValue(iCode, 0.f); }
    static float Pad(int iSlot, int iCode) { return VInputDeviceManagerPC::GetPad(iSlot).GetControlValue(iCode, 0.f); }
    static void Frame() { VInputDeviceManagerPC::Update(); }
};

// Logs the frame numbers it is asked for and counts the other callbacks, so a test can see whether
// it was listed once, twice or no longer.
struct RecordingBackend : IVInputBackend {
    void QueueEvents(unsigned int uiFrame) override {
        frames.push_back(uiFrame);
        // Frames count from 0, so this presses Space in the second update after a reset.
        if (uiFrame == 1)
            VInputInjection::KeyDown(CT_KB_SPACE);
    }
    void OnInit() override { ++iInits; }
    void RescanPads() override { ++iRescans; }
    std::vector<unsigned int> frames;
    int iInits = 0;
    int iRescans = 0;
};

} // namespace

TEST_F(VInputDeviceManagerPCTest, ValuesChangeOnlyInUpdateAndStayForTheFrame) {
    VInputInjection::KeyDown(CT_KB_ESCAPE);
    EXPECT_EQ(Key(CT_KB_ESCAPE), 0.f);
    Frame();
    EXPECT_EQ(Key(CT_KB_ESCAPE), 1.f);
    VInputInjection::KeyUp(CT_KB_ESCAPE);
    EXPECT_EQ(Key(CT_KB_ESCAPE), 1.f) << "an event queued mid-frame waits for the next update";
    Frame();
    EXPECT_EQ(Key(CT_KB_ESCAPE), 0.f);
}

// A key that goes down and up between two updates would be invisible if just the final state
// counted. The press has to show for one frame, with the release put off to the next.
TEST_F(VInputDeviceManagerPCTest, TapBetweenTwoUpdatesReadsDownForExactlyOneFrame) {
    struct TapCase {
        const char* szName;
        void (*inject)(bool bDown);
        float (*read)();
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointers in
    // TapCase and lets one loop run the same steps for all three devices.
    const TapCase cases[] = {
        {"key", [](bool d) { d ? VInputInjection::KeyDown(CT_KB_W) : VInputInjection::KeyUp(CT_KB_W); },
         [] { return Key(CT_KB_W); }},
        {"mouse button",
         [](bool d) {
             d ? VInputInjection::MouseButtonDown(CT_MOUSE_LEFT_BUTTON)
               : VInputInjection::MouseButtonUp(CT_MOUSE_LEFT_BUTTON);
         },
         [] { return Mouse(CT_MOUSE_LEFT_BUTTON); }},
        {"pad button", [](bool d) { VInputInjection::PadControl(0, CT_PAD_A, d ? 1.f : 0.f); },
         [] { return Pad(0, CT_PAD_A); }},
    };
    for (const TapCase& c : cases) {
        // The reset also empties the pad slots, so the pad has to be connected again for each
        // case, and a frame has to pass before its controls are used.
        VInputInjection::Reset();
        VInputInjection::PadConnect(0, 0x1234);
        Frame();
        c.inject(true);
        c.inject(false);
        Frame();
        EXPECT_EQ(c.read(), 1.f) << c.szName;
        Frame();
        EXPECT_EQ(c.read(), 0.f) << c.szName;
        // A second idle frame shows that the delayed release doesn't leave anything behind in the
        // queue.
        Frame();
        EXPECT_EQ(c.read(), 0.f) << c.szName;
    }
}

// The opposite order to a tap: the key was already down, and the last event leaves it down. No
// release shows in either frame.
TEST_F(VInputDeviceManagerPCTest, ReleaseAndPressAgainWithinOneFrameStaysDown) {
    VInputInjection::KeyDown(CT_KB_A);
    Frame();
    VInputInjection::KeyUp(CT_KB_A);
    VInputInjection::KeyDown(CT_KB_A);
    Frame();
    EXPECT_EQ(Key(CT_KB_A), 1.f);
    // Current and previous value are both 1, so code that compares the two sees no edge.
    EXPECT_EQ(VInputDeviceManagerPC::GetKeyboard().GetPreviousControlValue(CT_KB_A), 1.f);
    Frame();
    EXPECT_EQ(Key(CT_KB_A), 1.f);
}

TEST_F(VInputDeviceManagerPCTest, InitRecordsItsArgumentsAndKeepsDeviceStates) {
    EXPECT_FALSE(VInputDeviceManagerPC::IsInitialized());
    VInputInjection::KeyDown(CT_KB_LSHIFT);
    VInputInjection::PadConnect(2, 0xabcd);
    VInputInjection::PadControl(2, CT_PAD_RIGHT_TRIGGER, 0.75f);
    Frame();
    // Three calls with different arguments: the second argument runs 2, 3, 4 and the fourth is
    // true just in the first round. The held key, the connected pad and its trigger must survive
    // each call.
    for (int i = 0; i < 3; ++i) {
        VInputDeviceManagerPC::Init(2, 2 + i, true, i == 0, true);
        Frame();
        EXPECT_TRUE(VInputDeviceManagerPC::IsInitialized());
        EXPECT_EQ(Key(CT_KB_LSHIFT), 1.f);
        EXPECT_TRUE(VInputDeviceManagerPC::GetPad(2).IsActive());
        EXPECT_EQ(VInputDeviceManagerPC::GetPad(2).GetDeviceId(), 0xabcdu);
        EXPECT_FLOAT_EQ(Pad(2, CT_PAD_RIGHT_TRIGGER), 0.75f);
    }
    // The last call wins, so iArg1 is 2 + 2 = 4 and bArg3 is false.
    const VInputDeviceManagerPC::InitArguments& args = VInputDeviceManagerPC::GetInitArguments();
    EXPECT_EQ(args.iArg0, 2);
    EXPECT_EQ(args.iArg1, 4);
    EXPECT_TRUE(args.bArg2);
    EXPECT_FALSE(args.bArg3);
    EXPECT_TRUE(args.bArg4);
}

TEST_F(VInputDeviceManagerPCTest, ResetClearsEverything) {
    VInputDeviceManagerPC::Init(2, 2, true, true, true);
    VInputInjection::KeyDown(CT_KB_ENTER);
    VInputInjection::PadConnect(0, 7);
    Frame();
    VInputInjection::KeyDown(CT_KB_SPACE); // still queued at the reset
    VInputInjection::Reset();
    EXPECT_FALSE(VInputDeviceManagerPC::IsInitialized());
    EXPECT_EQ(VInputDeviceManagerPC::GetUpdateCount(), 0u);
    EXPECT_EQ(Key(CT_KB_ENTER), 0.f);
    EXPECT_FALSE(VInputDeviceManagerPC::GetPad(0).IsActive());
    // The first update after the reset would deliver the Space press if the queue had outlived it.
    Frame();
    EXPECT_EQ(Key(CT_KB_ENTER), 0.f);
    EXPECT_EQ(Key(CT_KB_SPACE), 0.f);
    EXPECT_EQ(VInputDeviceManagerPC::GetKeyboard().GetPreviousControlValue(CT_KB_ENTER), 0.f);
}

// Movement events add up within a frame: 3 + 4 - 10 = -3 on X and -2 + 7 + 0 = 5 on Y. The sums
// start from zero again in the next frame.
TEST_F(VInputDeviceManagerPCTest, MouseMovementIsTheFramesSumInPixels) {
    VMousePC& mouse = VInputDeviceManagerPC::GetMouse();
    VInputInjection::MouseMove(3, -2);
    VInputInjection::MouseMove(4, 7);
    VInputInjection::MouseMove(-10, 0);
    Frame();
    EXPECT_EQ(mouse.GetRawControlValue(CT_MOUSE_X_AXIS), -3);
    EXPECT_EQ(mouse.GetRawControlValue(CT_MOUSE_Y_AXIS), 5);
    EXPECT_EQ(Mouse(CT_MOUSE_X_AXIS), -3.f);
    // A value equal to the dead zone reads 0, so 5 against 5 is dropped. Below, -3 passes a dead
    // zone of 2 because its size counts, and it keeps its sign.
    EXPECT_EQ(mouse.GetControlValue(CT_MOUSE_Y_AXIS, 5.f), 0.f) << "dead zone compares the magnitude";
    EXPECT_EQ(mouse.GetControlValue(CT_MOUSE_X_AXIS, 2.f), -3.f);
    Frame();
    EXPECT_EQ(mouse.GetRawControlValue(CT_MOUSE_X_AXIS), 0);
    EXPECT_EQ(mouse.GetRawControlValue(CT_MOUSE_Y_AXIS), 0);
}

// The notches of a frame are summed, 2 + 1 = 3, and read as 3 / 1000 on the control of their
// direction, while the raw value stays the whole count. The other direction reads 0, and both fall
// back to 0 without new events.
TEST_F(VInputDeviceManagerPCTest, WheelReadsAThousandthPerNotchInEachDirection) {
    VMousePC& mouse = VInputDeviceManagerPC::GetMouse();
    VInputInjection::MouseWheel(2);
    VInputInjection::MouseWheel(1);
    Frame();
    EXPECT_FLOAT_EQ(Mouse(CT_MOUSE_WHEEL_UP), 0.003f);
    EXPECT_EQ(Mouse(CT_MOUSE_WHEEL_DOWN), 0.f);
    EXPECT_EQ(mouse.GetRawControlValue(CT_MOUSE_WHEEL_UP), 3);
    VInputInjection::MouseWheel(-1);
    Frame();
    EXPECT_EQ(Mouse(CT_MOUSE_WHEEL_UP), 0.f);
    EXPECT_FLOAT_EQ(Mouse(CT_MOUSE_WHEEL_DOWN), 0.001f);
    Frame();
    EXPECT_EQ(Mouse(CT_MOUSE_WHEEL_DOWN), 0.f);
}

// Axes and wheel share the mouse's code range with the buttons, but a button event must not write
// them. The real button in the same batch shows that the batch was processed.
TEST_F(VInputDeviceManagerPCTest, MouseButtonEventsDoNotWriteTheAxesOrTheWheel) {
    VInputInjection::MouseButtonDown(CT_MOUSE_X_AXIS);
    VInputInjection::MouseButtonDown(CT_MOUSE_WHEEL_UP);
    VInputInjection::MouseButtonDown(CT_MOUSE_RIGHT_BUTTON);
    Frame();
    EXPECT_EQ(Mouse(CT_MOUSE_X_AXIS), 0.f);
    EXPECT_EQ(Mouse(CT_MOUSE_WHEEL_UP), 0.f);
    EXPECT_EQ(Mouse(CT_MOUSE_RIGHT_BUTTON), 1.f);
}

TEST_F(VInputDeviceManagerPCTest, AnyKeyFollowsEveryOtherKey) {
    VInputInjection::KeyDown(CT_KB_ANY_KEY); // computed, not set
    Frame();
    EXPECT_EQ(Key(CT_KB_ANY_KEY), 0.f);
    // The samples are a code without a name, an ordinary key and the last code of the keyboard
    // range, so a scan that skips unnamed keys or stops one short fails.
    for (int iCode : {67, 93, 214}) {
        VInputInjection::KeyDown(iCode);
        Frame();
        EXPECT_EQ(Key(CT_KB_ANY_KEY), 1.f) << iCode;
        VInputInjection::KeyUp(iCode);
        Frame();
        EXPECT_EQ(Key(CT_KB_ANY_KEY), 0.f) << iCode;
    }
}

TEST_F(VInputDeviceManagerPCTest, AnyButtonFollowsButtonsAndTriggers) {
    struct AnyCase {
        int iCode;
        float fValue;
        float fExpected;
    };
    // Buttons count, including the extra ones, and so do triggers above one half: 0.6 sets Any
    // Button and exactly 0.5 doesn't. Sticks, the unassigned code 40 and the Any Button code
    // itself have no effect.
    const AnyCase cases[] = {
        {CT_PAD_DPAD_UP, 1.f, 1.f},
        {CT_PAD_Y, 1.f, 1.f},
        {CT_PAD_GUIDE, 1.f, 1.f},
        {CT_PAD_EXTRA_LAST, 1.f, 1.f},
        {CT_PAD_LEFT_TRIGGER, 0.6f, 1.f},
        {CT_PAD_RIGHT_TRIGGER, 0.5f, 0.f},
        {CT_PAD_LEFT_THUMB_STICK_UP, 1.f, 0.f},
        {CT_PAD_RIGHT_THUMB_STICK_RIGHT, 1.f, 0.f},
        {40, 1.f, 0.f},
        {CT_PAD_ANY_BUTTON, 1.f, 0.f},
    };
    VInputInjection::PadConnect(1, 1);
    Frame();
    for (const AnyCase& c : cases) {
        VInputInjection::PadControl(1, c.iCode, c.fValue);
        Frame();
        EXPECT_EQ(Pad(1, CT_PAD_ANY_BUTTON), c.fExpected) << c.iCode;
        // Puts the control back to rest, so the next case can't pass on a value left by this one.
        VInputInjection::PadControl(1, c.iCode, 0.f);
        Frame();
        EXPECT_EQ(Pad(1, CT_PAD_ANY_BUTTON), 0.f) << c.iCode;
    }
}

TEST_F(VInputDeviceManagerPCTest, PadSlotsConnectAndDisconnect) {
    for (int iSlot = 0; iSlot < 4; ++iSlot) {
        EXPECT_FALSE(VInputDeviceManagerPC::GetPad(iSlot).IsActive());
        EXPECT_EQ(VInputDeviceManagerPC::GetPad(iSlot).GetDeviceId(), 0u);
    }
    VInputInjection::PadControl(3, CT_PAD_A, 1.f); // an empty slot ignores controls
    // The press above was queued before this connect and is applied first, in the same update.
    // Order in the queue decides, so the new pad starts with A up.
    VInputInjection::PadConnect(3, 0x045e028e);
    Frame();
    VJoypadPC& pad = VInputDeviceManagerPC::GetPad(3);
    EXPECT_TRUE(pad.IsActive());
    EXPECT_EQ(pad.GetDeviceId(), 0x045e028eu);
    EXPECT_EQ(Pad(3, CT_PAD_A), 0.f);

    VInputInjection::PadControl(3, CT_PAD_LEFT_THUMB_STICK_RIGHT, 0.3f);
    VInputInjection::PadControl(3, CT_PAD_B, 1.f);
    Frame();
    EXPECT_FLOAT_EQ(Pad(3, CT_PAD_LEFT_THUMB_STICK_RIGHT), 0.3f);
    // 102 / 255 is 0.4, so a stick at 0.3 lies inside the dead zone and reads 0.
    EXPECT_EQ(pad.GetControlValue(CT_PAD_LEFT_THUMB_STICK_RIGHT, 102.f / 255.f), 0.f);
    EXPECT_EQ(pad.GetControlValue(70, 0.f), 0.f) << "unknown codes read 0";
    EXPECT_EQ(Pad(2, CT_PAD_B), 0.f) << "other slots are untouched";

    // Disconnecting clears the id and every held value read below, though no release event was
    // sent for B or the stick.
    VInputInjection::PadDisconnect(3);
    Frame();
    EXPECT_FALSE(pad.IsActive());
    EXPECT_EQ(pad.GetDeviceId(), 0u);
    EXPECT_EQ(Pad(3, CT_PAD_B), 0.f);
    EXPECT_EQ(Pad(3, CT_PAD_LEFT_THUMB_STICK_RIGHT), 0.f);

    VInputInjection::PadConnect(3, 0x99);
    Frame();
    EXPECT_EQ(Pad(3, CT_PAD_B), 0.f) << "a new pad starts at rest";
}

// An index outside 0 to 3 still yields a usable pad object that is inactive with id 0, so callers
// can read it without a range check. Connecting such an index must not spill into a real slot.
TEST_F(VInputDeviceManagerPCTest, OutOfRangePadIndexGivesAnEmptySlot) {
    VInputInjection::PadConnect(4, 5);
    VInputInjection::PadConnect(-1, 5);
    Frame();
    for (int iIndex : {-1, 4, 17}) {
        EXPECT_FALSE(VInputDeviceManagerPC::GetPad(iIndex).IsActive());
        EXPECT_EQ(VInputDeviceManagerPC::GetPad(iIndex).GetDeviceId(), 0u);
    }
    for (int iSlot = 0; iSlot < 4; ++iSlot)
        EXPECT_FALSE(VInputDeviceManagerPC::GetPad(iSlot).IsActive());
}

TEST_F(VInputDeviceManagerPCTest, FocusLossReleasesEveryKeyAndButtonAtTheNextUpdate) {
    VInputInjection::PadConnect(0, 1);
    VInputInjection::KeyDown(CT_KB_LALT);
    VInputInjection::MouseButtonDown(CT_MOUSE_MIDDLE_BUTTON);
    VInputInjection::PadControl(0, CT_PAD_START, 1.f);
    VInputInjection::PadControl(0, CT_PAD_LEFT_TRIGGER, 0.8f);
    Frame();
    VInputInjection::FocusLost();
    // Focus loss is queued like any other event, so the key stays down until the next update.
    EXPECT_EQ(Key(CT_KB_LALT), 1.f);
    Frame();
    EXPECT_EQ(Key(CT_KB_LALT), 0.f);
    // Any Key is derived from the other keys and has to drop together with them.
    EXPECT_EQ(Key(CT_KB_ANY_KEY), 0.f);
    EXPECT_EQ(Mouse(CT_MOUSE_MIDDLE_BUTTON), 0.f);
    EXPECT_EQ(Pad(0, CT_PAD_START), 0.f);
    EXPECT_TRUE(VInputDeviceManagerPC::GetPad(0).IsActive());
    EXPECT_FLOAT_EQ(Pad(0, CT_PAD_LEFT_TRIGGER), 0.8f) << "analog controls report their own changes";
}

TEST_F(VInputDeviceManagerPCTest, BackendsQueueTheirEventsAtTheStartOfEachUpdate) {
    RecordingBackend backend;
    VInputDeviceManagerPC::AddBackend(&backend);
    // Adding the same back-end again has no effect; the counts of 1 and the frame list below would
    // double otherwise.
    VInputDeviceManagerPC::AddBackend(&backend);
    VInputDeviceManagerPC::EnsurePadsInitializedAndActive();
    EXPECT_EQ(backend.iRescans, 1);
    VInputDeviceManagerPC::Init(2, 2, true, true, true);
    // OnInit runs once for the two Init calls.
    VInputDeviceManagerPC::Init(2, 2, true, true, true);
    EXPECT_EQ(backend.iInits, 1);
    // This is frame 0, in which the back-end queues nothing. Frame 1 queues Space and already
    // applies it.
    Frame();
    EXPECT_EQ(Key(CT_KB_SPACE), 0.f);
    Frame();
    EXPECT_EQ(Key(CT_KB_SPACE), 1.f) << "events queued by a back-end count for the update that asked";
    VInputDeviceManagerPC::RemoveBackend(&backend);
    Frame();
    // Two entries for three updates: the last one ran after the removal.
    EXPECT_EQ(backend.frames, (std::vector<unsigned int>{0, 1}));
}

// A rescan with nobody to perform it must neither fail nor make up a pad.
TEST_F(VInputDeviceManagerPCTest, EnsurePadsWithoutBackendChangesNothing) {
    VInputDeviceManagerPC::EnsurePadsInitializedAndActive();
    Frame();
    for (int iSlot = 0; iSlot < 4; ++iSlot)
        EXPECT_FALSE(VInputDeviceManagerPC::GetPad(iSlot).IsActive());
}

TEST_F(VInputDeviceManagerPCTest, ABackendLeavesWhenItIsDestroyed) {
    {
        RecordingBackend backend;
        VInputDeviceManagerPC::AddBackend(&backend);
        Frame();
        EXPECT_EQ(backend.frames.size(), 1u);
    }
    Frame(); // would call the destroyed back-end (ASan) if it were still listed
    Frame();
    // A back-end still listed would have pressed Space in frame 1, the first update after the
    // scope.
    EXPECT_EQ(Key(CT_KB_SPACE), 0.f);
}
