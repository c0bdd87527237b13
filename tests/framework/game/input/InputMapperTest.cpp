/*
 * Drives the input mapper with injected key events, one simulated frame at a time, and checks
 * which listeners are called. A test binds action names to key codes, marks codes as watched and
 * registers listeners; each frame then refreshes the devices, advances the timer and lets the
 * mapper scan. The recording listeners append one line per call to the fixture's trace, so
 * comparing the trace checks both the calls and their order. Mapper, injected input and timer are
 * global, so the fixture resets them around each test.
 */
#include "game/input/InputMapper.h"
#include "game/input/InputActionEvent.h"
#include "game/input/InputActionListener.h"
#include "game/input/KeyListener.h"

#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputInjection.h>
#include <platform/core/app/VisTimer_cl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using QL::InputActionEvent;
using QL::InputActionListener;
using QL::InputMapper;
using QL::KeyListener;
using QL::KeyState;

namespace {

using Trace = std::vector<std::string>;

// Writes its line before it runs the hook, so the trace keeps the call even when the hook
// unregisters listeners or changes the mapper.
class RecordingActionListener : public InputActionListener {
public:
    RecordingActionListener(Trace& trace, std::string name) : m_trace(trace), m_name(std::move(name)) {}
    void OnActionPressed(InputActionEvent& event) override {
        m_trace.push_back(m_name + " press " + event.GetActionName());
        if (m_onEvent)
            m_onEvent();
    }
    void OnActionReleased(InputActionEvent& event) override {
        m_trace.push_back(m_name + " release " + event.GetActionName());
        if (m_onEvent)
            m_onEvent();
    }
    // Held by reference, so the trace has to outlive the listener; the fixture's member does, as
    // the listeners are locals of the test bodies.
    Trace& m_trace;
    std::string m_name;
    std::function<void()> m_onEvent;
};

class RecordingKeyListener : public KeyListener {
public:
    explicit RecordingKeyListener(Trace& trace) : m_trace(trace) {}
    void OnKey(KeyState& key) override {
        // The state goes in as its number: a press of key 94 reads "key 94:2", followed by 3 when
        // held, 1 on release and 0 once up.
        m_trace.push_back("key " + std::to_string(key.m_iKeyCode) + ":" + std::to_string(key.m_iState));
        if (m_onKey)
            m_onKey();
    }
    Trace& m_trace;
    std::function<void()> m_onKey;
};

class InputMapperTest : public testing::Test {
protected:
    // Destroying the mapper keeps bindings and listeners from leaking between tests. A step of
    // 1/64 s is exact in binary floating point, so frame times add up without rounding and the
    // repeat test can name exact frames.
    void SetUp() override {
        VInputInjection::Reset();
        InputMapper::DestroyInstance();
        Vision::GetTimer().SetFixedTimeStep(1.0f / 64.0f);
        Vision::GetTimer().Update(0.0f);
    }
    void TearDown() override {
        InputMapper::DestroyInstance();
        VInputInjection::Reset();
        Vision::GetTimer().SetFixedTimeStep(1.0f / 60.0f);
        Vision::GetTimer().Reset();
    }

    static InputMapper& Mapper() { return *InputMapper::GetInstance(); }
    // The order matters: the scan has to see the input injected since the last frame and the time
    // of the current one.
    static void Frame() {
        VInputDeviceManagerPC::Update();
        Vision::GetTimer().Update(0.0f);
        Mapper().Update();
    }
    // Each frame's events in one string, "-" for a frame without any.
    static std::vector<std::string> FramesOf(Trace& trace, int iFrames, const std::function<void(int)>& beforeFrame) {
        std::vector<std::string> frames;
        for (int i = 0; i < iFrames; ++i) {
            beforeFrame(i);
            // Cleared after the hook, so only lines recorded by the frame itself count. When the
            // loop ends the trace still holds the last frame's lines.
            trace.clear();
            Frame();
            std::string text;
            for (const std::string& line : trace)
                text += (text.empty() ? "" : ", ") + line;
            frames.push_back(text.empty() ? "-" : text);
        }
        return frames;
    }

    Trace m_trace;
};

// The second AddAction for a bound name is ignored entirely: key 70 gets no entry either. An
// unbound name reports -1.
TEST_F(InputMapperTest, ANameKeepsItsFirstBinding) {
    Mapper().AddAction("Run", 68);
    Mapper().AddAction("Run", 70);
    EXPECT_EQ(Mapper().GetActionKey("Run"), 68);
    EXPECT_TRUE(Mapper().GetKeyActions(70).empty());
    EXPECT_EQ(Mapper().GetActionKey("Walk"), -1);
}

// "Zulu" is bound before "Alpha" so that an alphabetical order would fail the test. Key 116 has an
// action and a listener and goes down too, but stays silent because it is not watched.
TEST_F(InputMapperTest, ActionsOnOneKeyFireInBindingOrderAndUnwatchedKeysNeverFire) {
    RecordingActionListener listener(m_trace, "l");
    Mapper().AddAction("Zulu", 115);
    Mapper().AddAction("Alpha", 115);
    Mapper().AddAction("Other", 116);
    for (const char* name : {"Zulu", "Alpha", "Other"})
        Mapper().AddActionListener(&listener, name);
    Mapper().WatchKey(115);

    VInputInjection::KeyDown(115);
    VInputInjection::KeyDown(116);
    Frame();
    EXPECT_EQ(m_trace, (Trace{"l press Zulu", "l press Alpha"}));
    m_trace.clear();
    VInputInjection::KeyUp(115);
    VInputInjection::KeyUp(116);
    Frame();
    EXPECT_EQ(m_trace, (Trace{"l release Zulu", "l release Alpha"}));
}

// The listener is added twice yet gets each change once. Keys are reported in code order, 68
// before 94, although 94 is watched and pressed first.
TEST_F(InputMapperTest, KeyStatesMoveThroughPressHeldReleaseAndUp) {
    RecordingKeyListener keys(m_trace);
    Mapper().AddListener(&keys);
    Mapper().AddListener(&keys);
    Mapper().WatchKey(94);
    Mapper().WatchKey(68);

    const auto frames = FramesOf(m_trace, 5, [](int i) {
        if (i == 0) {
            VInputInjection::KeyDown(94);
            VInputInjection::KeyDown(68);
        }
        // Key 68 stays down, so from frame 2 on it has no state change to report and only 94
        // appears: 1 on release, 0 in the frame after, then nothing.
        if (i == 2)
            VInputInjection::KeyUp(94);
    });
    EXPECT_EQ(frames,
              (std::vector<std::string>{"key 68:2, key 94:2", "key 68:3, key 94:3", "key 94:1", "key 94:0", "-"}));
    EXPECT_EQ(Mapper().GetKeyState(68), KeyState::KEY_HELD);
}

// The query takes a key code, not an action name, and needs no binding: watching the key is
// enough.
TEST_F(InputMapperTest, IsActionReleasedHoldsForExactlyOneScan) {
    Mapper().WatchKey(93);
    VInputInjection::KeyDown(93);
    Frame();
    EXPECT_FALSE(Mapper().IsActionReleased(93));
    VInputInjection::KeyUp(93);
    Frame();
    EXPECT_TRUE(Mapper().IsActionReleased(93));
    EXPECT_FALSE(Mapper().IsActionReleased(94)) << "not watched";
    Frame();
    EXPECT_FALSE(Mapper().IsActionReleased(93));

    // Both events arrive before one device update. The first scan does not swallow the release; it
    // shows up on the second, which is why two frames run before the check.
    VInputInjection::KeyDown(93);
    VInputInjection::KeyUp(93);
    Frame();
    Frame();
    EXPECT_TRUE(Mapper().IsActionReleased(93)) << "a tap within one frame is still seen";
    // The reset takes effect at once, without another scan.
    Mapper().ResetKeyStates();
    EXPECT_FALSE(Mapper().IsActionReleased(93));
}

// Repeat is never switched on here, so this also pins the default of a new mapper. The key is held
// for 70 frames, about 1.09 s, well past frame 39 where the first delayed repeat would fall.
TEST_F(InputMapperTest, WithoutRepeatAHeldKeyGivesOnePressAndOneRelease) {
    RecordingActionListener listener(m_trace, "l");
    Mapper().AddAction("Jump", 98);
    Mapper().AddActionListener(&listener, "Jump");
    Mapper().WatchKey(98);
    const auto frames = FramesOf(m_trace, 80, [](int i) {
        if (i == 0)
            VInputInjection::KeyDown(98);
        if (i == 70)
            VInputInjection::KeyUp(98);
    });
    for (int i = 0; i < 80; ++i) {
        const std::string expected = i == 0 ? "l press Jump" : i == 70 ? "l release Jump" : "-";
        EXPECT_EQ(frames[size_t(i)], expected) << "frame " << i;
    }
}

// The thresholds follow from the frame length: 38 frames give 0.594 s, still short of the 0.6 s
// needed, and 39 give 0.609 s. Likewise 6 frames give 0.094 s and 7 give 0.109 s, so the repeats
// land on 39, 46 and 53.
TEST_F(InputMapperTest, WithRepeatAHeldKeyRepeatsAfterTheDelayAndThenAtTheInterval) {
    RecordingActionListener listener(m_trace, "l");
    Mapper().AddAction("Down", 95);
    Mapper().AddActionListener(&listener, "Down");
    Mapper().WatchKey(95);
    Mapper().SetRepeatEnabled(true);
    // At 1/64 s a frame: the frame after the press (held is a change), then the timer passes 0.1 s after
    // starting at -0.5 on frame 39 (0.609 s) and every 7 frames (0.109 s) after.
    const auto frames = FramesOf(m_trace, 62, [](int i) {
        if (i == 0)
            VInputInjection::KeyDown(95);
        // Frame 60 is also when the next repeat would be due, 53 + 7. The key goes up in that
        // frame, so a release is expected there and no press.
        if (i == 60)
            VInputInjection::KeyUp(95);
    });
    std::vector<int> pressFrames;
    for (int i = 0; i < 62; ++i) {
        if (frames[size_t(i)] == "l press Down") {
            pressFrames.push_back(i);
        } else if (i != 60) {
            EXPECT_EQ(frames[size_t(i)], "-") << "frame " << i;
        }
    }
    EXPECT_EQ(pressFrames, (std::vector<int>{0, 1, 39, 46, 53}));
    EXPECT_EQ(frames[60], "l release Down");
}

TEST_F(InputMapperTest, MapKeyRangesWatchesExactlyTheSixRanges) {
    Mapper().MapKeyRanges();
    int iWatched = 0;
    for (int iCode = 0; iCode < 256; ++iCode) {
        const bool bInRange = (iCode >= 68 && iCode <= 102) || (iCode >= 114 && iCode <= 128) ||
                              (iCode >= 131 && iCode <= 172) || (iCode >= 176 && iCode <= 187) ||
                              (iCode >= 196 && iCode <= 202) || (iCode >= 206 && iCode <= 214);
        EXPECT_EQ(Mapper().IsWatched(iCode), bInRange) << iCode;
        iWatched += Mapper().IsWatched(iCode) ? 1 : 0;
    }
    // The sizes of the ranges add up to this: 35 + 15 + 42 + 12 + 7 + 9 = 120.
    EXPECT_EQ(iWatched, 120);
    EXPECT_FALSE(Mapper().IsWatched(KeyState::kNoKey));
    Mapper().ClearKeys();
    EXPECT_FALSE(Mapper().IsWatched(68));
}

// Removal works on the name: the other action on the same key keeps its place and its listener.
TEST_F(InputMapperTest, RemovingOneOfTwoActionsOnAKeyLeavesTheOtherFiring) {
    RecordingActionListener listener(m_trace, "l");
    Mapper().AddAction("DialogChoice1", 115);
    Mapper().AddAction("Confirm", 115);
    Mapper().AddActionListener(&listener, "DialogChoice1");
    Mapper().AddActionListener(&listener, "Confirm");
    Mapper().WatchKey(115);
    Mapper().WatchKey(116);

    Mapper().RemoveAction("DialogChoice1", 115);
    VInputInjection::KeyDown(115);
    Frame();
    EXPECT_EQ(m_trace, (Trace{"l press Confirm"}));

    // The removed name is free to be bound again; a code other than the name's still removes the name's entry.
    Mapper().AddAction("DialogChoice1", 116);
    EXPECT_EQ(Mapper().GetActionKey("DialogChoice1"), 116);
    Mapper().RemoveAction("DialogChoice1", 999);
    EXPECT_EQ(Mapper().GetActionKey("DialogChoice1"), -1);
    EXPECT_TRUE(Mapper().GetKeyActions(116).empty());
    m_trace.clear();
    // The listener is still registered for the removed name and key 116 is watched, but with no
    // binding nothing links the two. Key 115 is still down and passes from pressed to held in this
    // frame, which fires nothing without repeat.
    VInputInjection::KeyDown(116);
    Frame();
    EXPECT_TRUE(m_trace.empty());
}

// The target code must already carry an action. The moved name takes the slot of the first action
// there, which loses its binding, while further actions on that code stay.
TEST_F(InputMapperTest, AssignKeyToActionMovesTheNameAndUnbindsTheDisplacedAction) {
    Mapper().AddAction("Run", 68);
    Mapper().AddAction("Crouch", 72);
    Mapper().AddAction("Alt", 72);
    Mapper().AssignKeyToAction("Run", 99);
    Mapper().AssignKeyToAction("Nobody", 72);
    EXPECT_EQ(Mapper().GetActionKey("Run"), 68) << "a code without an action, or an unbound name, changes nothing";

    // Key 72 holds Crouch and Alt. Run replaces Crouch in the first slot and Alt remains second.
    Mapper().AssignKeyToAction("Run", 72);
    EXPECT_EQ(Mapper().GetActionKey("Run"), 72);
    EXPECT_TRUE(Mapper().GetKeyActions(68).empty()) << "the old entry of the name is gone";
    EXPECT_EQ(Mapper().GetKeyActions(72), (std::vector<std::string>{"Run", "Alt"}));
    EXPECT_EQ(Mapper().GetActionKey("Crouch"), -1);
    // Crouch was fully released by the displacement; had its name still counted as bound, this
    // AddAction would be ignored.
    Mapper().AddAction("Crouch", 70);
    EXPECT_EQ(Mapper().GetActionKey("Crouch"), 70);

    // Assigning a name to the key it already has must not displace the name itself or its
    // neighbour.
    Mapper().AssignKeyToAction("Run", 72);
    EXPECT_EQ(Mapper().GetKeyActions(72), (std::vector<std::string>{"Run", "Alt"}));
}

// Each name takes over the other's slot, not the end of the list: B lands ahead of X on key 131,
// where A was. If either name is unbound, nothing moves.
TEST_F(InputMapperTest, SwapActionKeysExchangesTheKeysOfTwoBoundNames) {
    Mapper().AddAction("A", 131);
    Mapper().AddAction("X", 131);
    Mapper().AddAction("B", 132);
    Mapper().SwapActionKeys("A", "B");
    EXPECT_EQ(Mapper().GetActionKey("A"), 132);
    EXPECT_EQ(Mapper().GetActionKey("B"), 131);
    EXPECT_EQ(Mapper().GetKeyActions(131), (std::vector<std::string>{"B", "X"}));
    EXPECT_EQ(Mapper().GetKeyActions(132), (std::vector<std::string>{"A"}));
    Mapper().SwapActionKeys("A", "Unbound");
    EXPECT_EQ(Mapper().GetActionKey("A"), 132);
    Mapper().ClearActions();
    EXPECT_EQ(Mapper().GetActionKey("B"), -1);
    EXPECT_TRUE(Mapper().GetKeyActions(131).empty());
}

// Unlike key listeners, action listeners are not deduplicated: registering twice for one name
// means two calls, in registration order. A name without a binding is accepted as well.
TEST_F(InputMapperTest, ActionListenerRegistrations) {
    RecordingActionListener first(m_trace, "1"), second(m_trace, "2");
    Mapper().AddAction("Use", 98);
    Mapper().WatchKey(98);
    Mapper().AddActionListener(&first, "Use");
    Mapper().AddActionListener(&second, "Use");
    Mapper().AddActionListener(&first, "Use");
    Mapper().AddActionListener(&first, "Other");
    VInputInjection::KeyDown(98);
    Frame();
    EXPECT_EQ(m_trace, (Trace{"1 press Use", "2 press Use", "1 press Use"}));

    // Takes out a single registration, the earliest. The later one survives, so the order turns
    // from 1, 2, 1 into 2, 1.
    Mapper().RemoveActionListener(&first, "Use");
    EXPECT_TRUE(Mapper().GetActionListenerTable().Contains("Use", &first));
    m_trace.clear();
    VInputInjection::KeyUp(98);
    Frame();
    EXPECT_EQ(m_trace, (Trace{"2 release Use", "1 release Use"}));

    Mapper().RemoveActionListenerAll(&first);
    EXPECT_FALSE(Mapper().GetActionListenerTable().Contains("Use", &first));
    EXPECT_FALSE(Mapper().GetActionListenerTable().Contains("Other", &first));
    EXPECT_TRUE(Mapper().GetActionListenerTable().Contains("Use", &second));
}

// Covers a handler that replaces the whole key table while the mapper is in the middle of scanning
// it.
TEST_F(InputMapperTest, AKeyListenerMayClearTheKeyTableAndScanAgain) {
    RecordingKeyListener keys(m_trace);
    RecordingActionListener actions(m_trace, "l");
    Mapper().AddListener(&keys);
    Mapper().AddAction("Back", 93);
    Mapper().AddAction("Ahead", 94);
    Mapper().AddActionListener(&actions, "Back");
    Mapper().AddActionListener(&actions, "Ahead");
    Mapper().MapKeyRanges();
    bool bSwitched = false;
    keys.m_onKey = [&] {
        // The nested Update reports key 150 to this same listener, so without the guard the
        // handler would run the switch again from inside itself.
        if (bSwitched)
            return;
        // A state change from the handler: the new state's Enter refills the table and scans.
        bSwitched = true;
        Mapper().ClearKeys();
        Mapper().ClearActions();
        Mapper().WatchKey(150);
        Mapper().Update();
    };
    VInputInjection::KeyDown(93);
    VInputInjection::KeyDown(94);
    VInputInjection::KeyDown(150);
    Frame();
    // After the nested scan the outer one stops: key 94 is down but not reported, and "Back" does
    // not fire. Key 150 stays at pressed; a second pass over it would have made it held.
    EXPECT_EQ(m_trace, (Trace{"key 93:2", "key 150:2"}));
    EXPECT_FALSE(Mapper().IsWatched(93));
    EXPECT_EQ(Mapper().GetKeyState(150), KeyState::KEY_PRESSED);
}

// Key listeners run before action listeners, so the key line is already in the trace when the hook
// removes both. The removed action listener was registered when the dispatch began, yet is
// skipped.
TEST_F(InputMapperTest, AnActionListenerRemovedDuringDispatchIsNotCalled) {
    RecordingActionListener remover(m_trace, "remover"), removed(m_trace, "removed");
    RecordingKeyListener keys(m_trace);
    Mapper().AddAction("Pause", 93);
    Mapper().AddActionListener(&remover, "Pause");
    Mapper().AddActionListener(&removed, "Pause");
    Mapper().AddListener(&keys);
    Mapper().WatchKey(93);
    remover.m_onEvent = [&] {
        Mapper().RemoveActionListenerAll(&removed);
        Mapper().RemoveListener(&keys);
    };
    VInputInjection::KeyDown(93);
    Frame();
    EXPECT_EQ(m_trace, (Trace{"key 93:2", "remover press Pause"}));
}

} // namespace
