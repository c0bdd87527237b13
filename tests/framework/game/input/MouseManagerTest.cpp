/*
 * Feeds injected mouse and key input to the mouse manager and checks cursor position, button
 * edges, wheel and listener calls after each frame. Input reaches the manager two ways: straight
 * from the mouse device, and through the input map owned by the controls singleton, whose controls
 * can move the cursor or act as a button. Most tests start the engine first, because the screen
 * size limits the cursor and the mapped controls need initialised devices. Managers, resolution,
 * camera and application are global, so the fixture resets them after each test.
 */
#include "game/input/MouseManager.h"
#include "game/input/MouseListener.h"
#include "settings/config/ControlsConfig.h"

#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputInjection.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisVideo_cl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using QL::ControlsConfig;
using QL::MouseListener;
using QL::MouseManager;
using QL::MouseState;

namespace {

// Copies the state at every call, so a test can inspect what was delivered after later frames have
// changed the manager. The trace may be null when call order is of no interest.
class RecordingListener : public MouseListener {
public:
    RecordingListener(std::vector<std::string>* pTrace, std::string name) : m_pTrace(pTrace), m_name(std::move(name)) {}
    void OnMouseEvent(MouseState& state) override {
        if (m_pTrace)
            m_pTrace->push_back(m_name);
        m_states.push_back(state);
        if (m_onEvent)
            m_onEvent();
    }
    std::vector<std::string>* m_pTrace;
    std::string m_name;
    std::vector<MouseState> m_states;
    std::function<void()> m_onEvent;
};

class MouseManagerTest : public testing::Test {
protected:
    // Both singletons go, since the controls own the input map that the manager reads. The 800 x
    // 400 screen gives the limits 799 and 399 used below.
    void SetUp() override {
        VInputInjection::Reset();
        MouseManager::DestroyInstance();
        ControlsConfig::DestroyInstance();
        Vision::Video.SetResolution(800, 400);
    }
    // The application exists only if the test created one. Resolution and camera orientation are
    // put back because they outlive the fixture.
    void TearDown() override {
        MouseManager::DestroyInstance();
        ControlsConfig::DestroyInstance();
        VInputInjection::Reset();
        if (m_spApp) {
            m_spApp->DeInitEngine();
            Vision::SetApplication(nullptr);
        }
        Vision::Video.SetResolution(VisVideo_cl::kDefaultXRes, VisVideo_cl::kDefaultYRes);
        VisCamera_cl::GetMainCamera()->SetOrientation(VisVector_cl(0, 0, 0));
    }

    // A failed ASSERT_TRUE returns from this helper only: the device initialisation is skipped,
    // but the calling test carries on.
    void StartEngine() {
        m_spApp = new VisionApp_cl();
        Vision::SetApplication(m_spApp);
        ASSERT_TRUE(m_spApp->InitEngine());
        VInputDeviceManagerPC::Init(2, 2, true, true, true);
    }
    static MouseManager& Mouse() { return *MouseManager::GetInstance(); }
    // The devices must be updated first, or the manager would read the input of the previous
    // frame. With bNotify false the state still changes but no listener is called.
    static void Frame(bool bNotify = true) {
        VInputDeviceManagerPC::Update();
        Mouse().Update(bNotify);
    }
    // Control iControl of the game input map reads 1 while the key is down.
    static void MapControlToKey(int iControl, int iKey) {
        ControlsConfig::GetInstance()->GetInputMap().MapInputDeviceControlValue(
            iControl, 7, VInputDeviceManagerPC::GetKeyboard(), iKey, 0.0f);
    }

    VSmartPtr<VisionApp_cl> m_spApp;
};

TEST_F(MouseManagerTest, AQuietFrameNotifiesNobodyAndAChangeGivesEveryListenerOneSnapshot) {
    StartEngine();
    std::vector<std::string> trace;
    RecordingListener first(&trace, "first"), second(&trace, "second");
    Mouse().AddListener(&first, 2);
    Mouse().AddListener(&second, 6);
    Frame();
    Frame();
    EXPECT_TRUE(trace.empty());

    VInputInjection::MouseMove(30, 20);
    // The move is applied even though nobody is told, so the next snapshot holds the sum: 30 + 5 =
    // 35 and 20 + 4 = 24.
    Frame(false);
    EXPECT_TRUE(trace.empty()) << "no notification without the flag";
    EXPECT_EQ(Mouse().GetChangeFlags(), MouseState::kCursorMoved);

    VInputInjection::MouseMove(5, 4);
    Frame();
    ASSERT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    const MouseState& state = first.m_states[0];
    EXPECT_EQ(state.m_iCursorX, 35);
    EXPECT_EQ(state.m_iCursorY, 24);
    EXPECT_EQ(state.m_iChangeFlags, MouseState::kCursorMoved);
    EXPECT_EQ(second.m_states[0].m_iCursorX, 35);
}

// The priority has no effect on the order. Adding a listener again neither duplicates nor moves
// it, a null listener is ignored, and removing one twice is harmless.
TEST_F(MouseManagerTest, ListenersAreKeptOnceAndCalledInRegistrationOrderWhateverThePriority) {
    StartEngine();
    std::vector<std::string> trace;
    RecordingListener component(&trace, "64"), state(&trace, "2"), menu(&trace, "6");
    Mouse().AddListener(&component, MouseManager::kPriorityInputComponent);
    Mouse().AddListener(&state, MouseManager::kPriorityGameState);
    Mouse().AddListener(&menu, MouseManager::kPriorityMenu);
    Mouse().AddListener(&component, MouseManager::kPriorityGameState);
    Mouse().AddListener(nullptr, 1);
    VInputInjection::MouseMove(1, 0);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"64", "2", "6"}));

    Mouse().RemoveListener(&state);
    Mouse().RemoveListener(&state);
    trace.clear();
    VInputInjection::MouseMove(1, 0);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"64", "6"}));
}

TEST_F(MouseManagerTest, AListenerRemovedDuringNotificationIsNotCalled) {
    StartEngine();
    std::vector<std::string> trace;
    RecordingListener remover(&trace, "remover"), removed(&trace, "removed"), added(&trace, "added");
    // Changes the listener list while it is being walked. The removed listener is skipped in this
    // same round, while the added one has to wait for the next.
    remover.m_onEvent = [&] {
        Mouse().RemoveListener(&removed);
        Mouse().RemoveListener(&remover);
        Mouse().AddListener(&added, 2);
    };
    Mouse().AddListener(&remover, 2);
    Mouse().AddListener(&removed, 2);
    VInputInjection::MouseMove(1, 1);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"remover"}));

    VInputInjection::MouseMove(1, 1);
    Frame();
    // The trace was not cleared, so the single "remover" is from the first frame: its removal of
    // itself held.
    EXPECT_EQ(trace, (std::vector<std::string>{"remover", "added"}));
}

// A mapped control that reads 1 moves its axis by 0.25 pixel a frame, and the fraction is kept
// until it makes a whole pixel.
TEST_F(MouseManagerTest, SubPixelMovementAccumulatesAndOnlyTheMovedAxisDropsItsFraction) {
    StartEngine();
    MapControlToKey(0, 131);
    MapControlToKey(1, 132);
    VInputInjection::KeyDown(131);
    VInputInjection::KeyDown(132);
    VInputInjection::MouseMove(1, 0);
    Frame();
    // x: 1 + 0.25 moves one pixel and the 0.25 is dropped; y keeps its 0.25.
    EXPECT_EQ(Mouse().GetCursorX(), 1);
    EXPECT_EQ(Mouse().GetCursorY(), 0);

    // x starts again from zero and needs four frames for its next pixel. y already has 0.25,
    // reaches 1.0 on the third frame and drops back to zero.
    const int expectedX[] = {1, 1, 1, 2};
    const int expectedY[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        Frame();
        EXPECT_EQ(Mouse().GetCursorX(), expectedX[i]) << "frame " << i;
        EXPECT_EQ(Mouse().GetCursorY(), expectedY[i]) << "frame " << i;
    }
}

TEST_F(MouseManagerTest, TheInputMapCountsOnlyOnceTheDevicesAreInitialisedAndWhileItIsEnabled) {
    m_spApp = new VisionApp_cl();
    Vision::SetApplication(m_spApp);
    ASSERT_TRUE(m_spApp->InitEngine());
    MapControlToKey(0, 131);
    MapControlToKey(2, 133);
    VInputInjection::KeyDown(131);
    VInputInjection::KeyDown(133);
    // Eight frames at 0.25 would move the cursor two pixels if the map counted already.
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_EQ(Mouse().GetCursorX(), 0);
    EXPECT_FALSE(Mouse().GetState().m_bLeftButton);

    VInputDeviceManagerPC::Init(2, 2, true, true, true);
    Frame();
    EXPECT_TRUE(Mouse().IsLeftButtonDown());
    // Together with the frame above this makes four, 4 x 0.25 = 1 pixel; nothing was saved up
    // before the initialisation.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(Mouse().GetCursorX(), 1);

    // Both keys stay down for the whole test. The button edges from here on come from the map
    // falling silent or returning, not from the keyboard.
    ControlsConfig::GetInstance()->GetInputMap().SetEnabled(false);
    Frame();
    EXPECT_TRUE(Mouse().IsLeftButtonUp());
    for (int i = 0; i < 8; ++i)
        Frame();
    EXPECT_EQ(Mouse().GetCursorX(), 1);

    // A new controls singleton replaces the old one's map.
    ControlsConfig::DestroyInstance();
    MapControlToKey(2, 133);
    Frame();
    EXPECT_TRUE(Mouse().IsLeftButtonDown());
    ControlsConfig::DestroyInstance();
    Frame();
    EXPECT_TRUE(Mouse().IsLeftButtonUp());
}

TEST_F(MouseManagerTest, TheCursorIsClampedToTheScreenLowerBoundFirst) {
    StartEngine();
    VInputInjection::MouseMove(-5, -5);
    Frame();
    EXPECT_EQ(Mouse().GetCursorX(), 0);
    EXPECT_EQ(Mouse().GetCursorY(), 0);
    // The overshoot of the first move is not remembered: y goes from 0 to 399, where a stored -5
    // would have given 394.
    VInputInjection::MouseMove(100000, 399);
    Frame();
    EXPECT_EQ(Mouse().GetCursorX(), 799);
    EXPECT_EQ(Mouse().GetCursorY(), 399);

    // Without a screen the upper bound, -1, comes last.
    m_spApp->DeInitEngine();
    VInputInjection::MouseMove(3, 0);
    // Raising to 0 and then lowering to -1 gives -1; the opposite order would end at 0. Both axes
    // are clamped, although only x was moved.
    Frame();
    EXPECT_EQ(Mouse().GetCursorX(), -1);
    EXPECT_EQ(Mouse().GetCursorY(), -1);
}

TEST_F(MouseManagerTest, CenterCursorAndTheCursorDirection) {
    StartEngine();
    // Sets the position and the moved flag at once, without an Update. The result is one less than
    // half the screen on each axis, so the move by (1, 1) below brings the cursor to the exact
    // middle, 400 and 200.
    Mouse().CenterCursor();
    EXPECT_EQ(Mouse().GetCursorX(), 399);
    EXPECT_EQ(Mouse().GetCursorY(), 199);
    EXPECT_EQ(Mouse().GetChangeFlags() & MouseState::kCursorMoved, MouseState::kCursorMoved);

    VInputInjection::MouseMove(1, 1);
    Frame();
    // Turned after the frame, so the direction has to come from the camera as it is at the time of
    // the call.
    VisCamera_cl::GetMainCamera()->SetOrientation(VisVector_cl(30, -20, 0));
    EXPECT_TRUE(Mouse().GetCursorDirection().IsEqual(VisCamera_cl::GetMainCamera()->GetDirection(), 1e-5f));
}

TEST_F(MouseManagerTest, ButtonEdgesAndHeldFlags) {
    StartEngine();
    // Pointers to the query methods let all three buttons go through the same steps.
    struct Case {
        int iControl;
        int iChanged;
        int iDown;
        bool (MouseManager::*isDown)() const;
        bool (MouseManager::*isUp)() const;
    };
    const Case cases[] = {
        {39, MouseState::kLeftChanged, MouseState::kLeftDown, &MouseManager::IsLeftButtonDown,
         &MouseManager::IsLeftButtonUp},
        {40, MouseState::kSecondChanged, MouseState::kSecondDown, &MouseManager::IsSecondButtonDown,
         &MouseManager::IsSecondButtonUp},
        {41, MouseState::kThirdChanged, MouseState::kThirdDown, &MouseManager::IsThirdButtonDown,
         &MouseManager::IsThirdButtonUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iControl);
        VInputInjection::MouseButtonDown(c.iControl);
        Frame();
        // The press frame carries both the changed and the down bit, a held frame only down, and
        // the release frame only changed. The two queries therefore answer true for a single frame
        // each.
        EXPECT_EQ(Mouse().GetChangeFlags(), c.iChanged | c.iDown);
        EXPECT_TRUE((Mouse().*c.isDown)());
        EXPECT_FALSE((Mouse().*c.isUp)());
        Frame();
        EXPECT_EQ(Mouse().GetChangeFlags(), c.iDown) << "held: no edge";
        EXPECT_FALSE((Mouse().*c.isDown)());
        VInputInjection::MouseButtonUp(c.iControl);
        Frame();
        EXPECT_EQ(Mouse().GetChangeFlags(), c.iChanged);
        EXPECT_TRUE((Mouse().*c.isUp)());
        EXPECT_FALSE((Mouse().*c.isDown)());
        Frame();
        EXPECT_EQ(Mouse().GetChangeFlags(), 0);
    }
}

TEST_F(MouseManagerTest, TheWheelDownWinsOverTheWheelUp) {
    StartEngine();
    VInputInjection::MouseWheel(2);
    Frame();
    EXPECT_FLOAT_EQ(Mouse().GetWheel(), 0.002f);
    EXPECT_EQ(Mouse().GetChangeFlags(), MouseState::kWheelMoved);

    // The steps of one frame are not added up: a sum of -2 would give -0.002, but the downward -3
    // is used alone.
    VInputInjection::MouseWheel(1);
    VInputInjection::MouseWheel(-3);
    Frame();
    EXPECT_FLOAT_EQ(Mouse().GetWheel(), -0.003f);

    Frame();
    EXPECT_EQ(Mouse().GetWheel(), 0.0f);
    EXPECT_EQ(Mouse().GetChangeFlags(), 0);
}

} // namespace
