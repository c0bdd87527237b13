/*
 * Exercises the text parser for scripted input and the player that turns its entries into device
 * state. The parser tests hand text to Parse, or a path to LoadFile, then compare the stored
 * entries or the exact message returned for rejected input. The player tests queue events through
 * VInputScriptPlayer, run VInputDeviceManagerPC::Update once per frame and read the keyboard,
 * mouse and pad back. That device state is static and shared, so the order of queueing, updating
 * and reading matters.
 */
#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputInjection.h>
#include <platform/base/input/VInputScript.h>
#include <platform/base/input/VInputScriptPlayer.h>

#include <support/TestEnvironment.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// Resets injected input on both sides of a test, so that none inherits held keys or connected pads
// and none leaves them behind.
class VInputScriptTest : public ::testing::Test {
protected:
    void SetUp() override { VInputInjection::Reset(); }
    void TearDown() override { VInputInjection::Reset(); }
};

} // namespace

// The text also varies its form: a tab, a doubled space and a carriage return on the wheel line,
// an upper-case hexadecimal identifier with a 0x prefix, and frame numbers that repeat (0, 0) and
// jump (2 to 7).
TEST_F(VInputScriptTest, ParsesEveryKindOfLine) {
    VInputScript script;
    const std::string text = "0 key 66 down\n"
                             "0 key 214 up\n"
                             "1 mouse move -3 7\n"
                             "1 mouse button 41 down\n"
                             "2\tmouse  wheel -2\r\n"
                             "2 pad 3 connect 0xABCDEF01\n"
                             "7 pad 1 disconnect\n"
                             "7 pad 0 control 65 0.25\n";
    ASSERT_EQ(script.Parse(text, "all.txt"), "");
    const auto& e = script.GetEntries();
    // Must stop the test on a wrong count, because the checks below index up to e[7].
    ASSERT_EQ(e.size(), 8u);

    // Key codes 66 and 214 in the first two lines are the two ends of the accepted range.
    EXPECT_EQ(e[0].event.eType, VInputEvent::KEY);
    EXPECT_EQ(e[0].event.iControl, 66);
    EXPECT_TRUE(e[0].event.bDown);
    EXPECT_FALSE(e[1].event.bDown);
    EXPECT_EQ(e[2].uiFrame, 1u);
    EXPECT_EQ(e[2].event.eType, VInputEvent::MOUSE_MOVE);
    EXPECT_EQ(e[2].event.iX, -3);
    EXPECT_EQ(e[2].event.iY, 7);
    EXPECT_EQ(e[3].event.eType, VInputEvent::MOUSE_BUTTON);
    EXPECT_EQ(e[3].event.iControl, 41);
    EXPECT_EQ(e[4].event.eType, VInputEvent::MOUSE_WHEEL);
    // The wheel has no field of its own here: its signed notches arrive in iX.
    EXPECT_EQ(e[4].event.iX, -2);
    EXPECT_EQ(e[5].event.eType, VInputEvent::PAD_CONNECT);
    EXPECT_EQ(e[5].event.iSlot, 3);
    // The identifier uses the top bit of 32, so it has to be held unsigned to compare equal.
    EXPECT_EQ(e[5].event.uiDeviceId, 0xabcdef01u);
    EXPECT_EQ(e[6].event.eType, VInputEvent::PAD_DISCONNECT);
    EXPECT_EQ(e[6].event.iSlot, 1);
    EXPECT_EQ(e[7].event.eType, VInputEvent::PAD_CONTROL);
    EXPECT_EQ(e[7].event.iControl, 65);
    EXPECT_FLOAT_EQ(e[7].event.fValue, 0.25f);
    EXPECT_EQ(e[7].uiFrame, 7u);
    // Line numbers count from 1, so the eighth line of text reports 8.
    EXPECT_EQ(e[7].iLine, 8);
}

TEST_F(VInputScriptTest, CommentsAndBlankLinesAreSkipped) {
    VInputScript script;
    ASSERT_EQ(script.Parse("# header\n\n   \n4 key 93 down # Escape\n#5 key 93 up\n\t\n", "c.txt"), "");
    ASSERT_EQ(script.GetEntries().size(), 1u);
    EXPECT_EQ(script.GetEntries()[0].iLine, 4);
    // Parsing again replaces the earlier result: the entry from the first call is gone after an
    // empty text.
    EXPECT_EQ(script.Parse("", "empty.txt"), "");
    EXPECT_TRUE(script.GetEntries().empty());
}

TEST_F(VInputScriptTest, MalformedLinesNameTheFileTheLineAndTheReason) {
    // Each row pairs one bad line with the reason expected after the file and line prefix. Mouse
    // codes 42 and 49 lie inside 39..50 yet are refused as buttons, so range and kind are separate
    // checks. The identifier 123456789 fails on length, having nine digits.
    const struct {
        const char* szLine;
        const char* szReason;
    } cases[] = {
        {"x key 93 down", "bad frame number 'x'"},
        {"-1 key 93 down", "bad frame number '-1'"},
        {"+1 key 93 down", "bad frame number '+1'"},
        {"99999999999 key 93 down", "bad frame number '99999999999'"},
        {"3", "missing a device (key, mouse or pad)"},
        {"3 joystick 1", "unknown word 'joystick'"},
        {"3 key", "missing a control code"},
        {"3 key 215 down", "key code 215 is outside 66..214"},
        {"3 key 65 down", "key code 65 is outside 66..214"},
        {"3 key 9x down", "bad control code '9x'"},
        {"3 key 93", "missing down or up"},
        {"3 key 93 pressed", "unknown word 'pressed', expected down or up"},
        {"3 key 93 down now", "unexpected 'now' at the end of the line"},
        {"3 mouse", "missing move, button or wheel"},
        {"3 mouse jump", "unknown word 'jump'"},
        {"3 mouse move 1", "missing y movement"},
        {"3 mouse move 1 2.5", "bad y movement '2.5'"},
        {"3 mouse button 38 down", "mouse code 38 is outside 39..50"},
        {"3 mouse button 49 down", "mouse code 49 is not a button"},
        {"3 mouse button 42 up", "mouse code 42 is not a button"},
        {"3 mouse wheel", "missing wheel notches"},
        {"3 mouse wheel up", "bad wheel notches 'up'"},
        {"3 pad 4 connect 1", "pad slot 4 is outside 0..3"},
        {"3 pad one connect 1", "bad pad slot 'one'"},
        {"3 pad 0 connect", "missing a hexadecimal pad identifier"},
        {"3 pad 0 connect 123456789", "bad pad identifier '123456789' (at most 8 hexadecimal digits)"},
        {"3 pad 0 connect 12g4", "bad pad identifier '12g4' (at most 8 hexadecimal digits)"},
        {"3 pad 0 disconnect 1", "unexpected '1' at the end of the line"},
        {"3 pad 0 control 66 1", "pad code 66 is outside 0..65"},
        {"3 pad 0 control 8", "missing a control value"},
        {"3 pad 0 control 8 1.5", "control value 1.5 is outside 0..1"},
        {"3 pad 0 control 8 nan", "bad control value 'nan'"},
        {"3 pad 0 control 8 0.5x", "bad control value '0.5x'"},
        {"3 pad 0 press 8", "unknown word 'press'"},
    };
    for (const auto& c : cases) {
        VInputScript script;
        // The bad line comes third, after a comment and a valid event. The message must therefore
        // say 3, and the valid event must be dropped too, since a failed parse leaves no entries.
        const std::string text = "# first\n1 key 93 down\n" + std::string(c.szLine) + "\n";
        EXPECT_EQ(script.Parse(text, "bad.txt"), std::string("input script bad.txt:3: ") + c.szReason) << c.szLine;
        EXPECT_TRUE(script.GetEntries().empty());
    }
}

TEST_F(VInputScriptTest, FramesMustNotDecrease) {
    VInputScript script;
    EXPECT_EQ(script.Parse("2 key 93 down\n2 key 93 up\n5 key 94 down\n4 key 94 up\n", "order.txt"),
              "input script order.txt:4: frame 4 comes before frame 5");
}

TEST_F(VInputScriptTest, LoadFileReportsAMissingFile) {
    VInputScript script;
    const std::string path = tltest::MakeTempDir("script") + "/none.txt";
    EXPECT_EQ(script.LoadFile(path), "input script " + path + ": cannot be read");
}

TEST_F(VInputScriptTest, LoadFileRefusesAFolder) {
    const std::string folder = tltest::MakeTempDir("script");
    VInputScript script;
    // Gives the script an entry first, so the last check proves that a failed load clears old
    // content instead of keeping it.
    ASSERT_EQ(script.Parse("1 key 93 down\n", "old.txt"), "");
    EXPECT_EQ(script.LoadFile(folder), "input script " + folder + ": cannot be read");
    EXPECT_TRUE(script.GetEntries().empty());
}

TEST_F(VInputScriptTest, LoadFileRefusesAnUnreadableFile) {
    // Permission bits don't stop root from reading, so the load would succeed and the test would
    // fail for the wrong reason.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    VInputScript script;
    const std::string path = tltest::MakeTempDir("script") + "/locked.txt";
    tltest::WriteTextFile(path, "1 key 93 down\n");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EQ(script.LoadFile(path), "input script " + path + ": cannot be read");
}

TEST_F(VInputScriptTest, ControlBytesInAReasonAreEscaped) {
    VInputScript script;
    // The lengths are passed explicitly because building a string from a plain literal stops at
    // the first zero byte, which the next case contains. Bytes 0x1B and 0x07 become \x1B and \x07
    // while the printable [2J between them stays. The second line is bad too, but only the first
    // error is reported.
    EXPECT_EQ(script.Parse(std::string("3 key \x1b[2J\x07 down\n3 key 93 \x01\x7f\n", 29), "ctl.txt"),
              "input script ctl.txt:1: bad control code '\\x1B[2J\\x07'");
    EXPECT_EQ(script.Parse(std::string("3 key 93 d\x00wn\n", 14), "nul.txt"),
              "input script nul.txt:1: unknown word 'd\\x00wn', expected down or up");
    EXPECT_EQ(script.Parse("3 key 93 \xC3\xBC\n", "utf8.txt"),
              "input script utf8.txt:1: unknown word '\xC3\xBC', expected down or up")
        << "bytes of other characters stay as they are";
}

// The player is registered as a backend, so Update alone advances the script and the test never
// calls QueueEvents itself.
TEST_F(VInputScriptTest, PlayerQueuesEachFramesEventsBeforeItsUpdate) {
    VInputScript script;
    ASSERT_EQ(script.LoadFile(tltest::FixturePath("input/escape_at_frame_3.txt")), "");
    VInputScriptPlayer player(script);
    VInputDeviceManagerPC::AddBackend(&player);

    const VKeyboardPC& keyboard = VInputDeviceManagerPC::GetKeyboard();
    const VMousePC& mouse = VInputDeviceManagerPC::GetMouse();
    float escape[7];
    for (int iFrame = 0; iFrame < 7; ++iFrame) {
        VInputDeviceManagerPC::Update();
        // Sampled right after Update, so an event must show in the very frame it is scripted for.
        escape[iFrame] = keyboard.GetControlValue(CT_KB_ESCAPE, 0.f);
        if (iFrame == 0) {
            EXPECT_EQ(mouse.GetRawControlValue(CT_MOUSE_X_AXIS), 4);
        }
        if (iFrame == 3) {
            EXPECT_TRUE(VInputDeviceManagerPC::GetPad(0).IsActive());
            EXPECT_EQ(VInputDeviceManagerPC::GetPad(0).GetDeviceId(), 0x045e028eu);
            EXPECT_EQ(VInputDeviceManagerPC::GetPad(0).GetControlValue(CT_PAD_LEFT_SHOULDER, 0.f), 1.f);
        }
        if (iFrame == 5) {
            // Downward wheel travel reads as a positive count on its own control.
            EXPECT_EQ(mouse.GetRawControlValue(CT_MOUSE_WHEEL_DOWN), 2);
        }
    }
    // Escape goes down in frame 3, stays at 1 through frame 4 without a new event, and is released
    // in frame 5.
    const float expected[7] = {0, 0, 0, 1, 1, 0, 0};
    for (int iFrame = 0; iFrame < 7; ++iFrame)
        EXPECT_EQ(escape[iFrame], expected[iFrame]) << "frame " << iFrame;
    EXPECT_TRUE(player.IsFinished());
}

// Here the player is not a backend, so the test picks the frame numbers and may skip some.
TEST_F(VInputScriptTest, PlayerCalledByHandCatchesUpOnSkippedFrames) {
    VInputScript script;
    ASSERT_EQ(script.Parse("1 key 70 down\n2 key 71 down\n9 key 72 down\n", "hand.txt"), "");
    VInputScriptPlayer player(script);
    player.QueueEvents(0);
    VInputDeviceManagerPC::Update();
    EXPECT_EQ(VInputDeviceManagerPC::GetKeyboard().GetControlValue(CT_KB_LCTRL, 0.f), 0.f);
    // Jumping from frame 0 to 4 delivers the entries of both frame 1 and frame 2, so one Update
    // shows both control keys held. The entry for frame 9 is still waiting, which keeps the player
    // unfinished.
    player.QueueEvents(4);
    VInputDeviceManagerPC::Update();
    EXPECT_EQ(VInputDeviceManagerPC::GetKeyboard().GetControlValue(CT_KB_LCTRL, 0.f), 1.f);
    EXPECT_EQ(VInputDeviceManagerPC::GetKeyboard().GetControlValue(CT_KB_RCTRL, 0.f), 1.f);
    EXPECT_EQ(VInputDeviceManagerPC::GetKeyboard().GetControlValue(CT_KB_LALT, 0.f), 0.f);
    EXPECT_FALSE(player.IsFinished());
}
