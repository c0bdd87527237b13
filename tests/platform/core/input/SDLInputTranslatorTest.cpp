/*
 * Feeds hand-built SDL events to an SDLInputTranslator and reads the outcome back from the shared
 * keyboard, mouse and pad devices. The usual path is Translate, then Frame to run one device
 * update, then a read through Key, Pad or GetMouse, because a translated event shows in the
 * devices only after an update. Translate returns false for events that have no control, such as
 * F13, key repeats or an unattached controller. Controllers must first be given a slot by
 * AttachController, and their events are then matched by joystick id. The devices are static, so
 * their state outlives a single test unless it is reset.
 */
#include <platform/core/input/SDLInputTranslator.h>

#include <platform/base/input/VInputCodeTable.h>
#include <platform/base/input/VInputInjection.h>

#include <gtest/gtest.h>

#include <set>

namespace {

class SDLInputTranslatorTest : public ::testing::Test {
protected:
    // Reset runs before and after the test because the devices are static: a key left down here
    // would otherwise still be down for whichever test runs next.
    void SetUp() override { VInputInjection::Reset(); }
    void TearDown() override { VInputInjection::Reset(); }

    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = scancode;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event ButtonEvent(Uint32 type, SDL_JoystickID which, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = which;
        e.cbutton.button = Uint8(button);
        return e;
    }
    static SDL_Event AxisEvent(SDL_JoystickID which, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = which;
        e.caxis.axis = Uint8(axis);
        e.caxis.value = value;
        return e;
    }
    static float Key(int iCode) { return VInputDeviceManagerPC::GetKeyboard().GetControlValue(iCode, 0.f); }
    static float Pad(int iSlot, int iCode) { return VInputDeviceManagerPC::GetPad(iSlot).GetControlValue(iCode, 0.f); }
    // Must come between Translate and a read. It also marks the frame boundary, which the tests on
    // quick taps, mouse motion and focus loss depend on.
    static void Frame() { VInputDeviceManagerPC::Update(); }

    SDLInputTranslator m_translator;
};

} // namespace

TEST_F(SDLInputTranslatorTest, KeysComeFromTheirPhysicalScancodes) {
    // A code of -1 means the scancode has no control. Letter codes follow the alphabet from A at
    // 131, so D is 131 + 3 = 134 and W is 131 + 22 = 153. The digit row starts with 0 at 114 and 1
    // at 115, whereas SDL's scancodes place 0 after 9, so a single offset cannot map all ten
    // digits.
    const struct {
        SDL_Scancode scancode;
        int iCode;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 93},       {SDL_SCANCODE_W, 153},
        {SDL_SCANCODE_A, 131},           {SDL_SCANCODE_S, 149},
        {SDL_SCANCODE_D, 134},           {SDL_SCANCODE_LSHIFT, 68},
        {SDL_SCANCODE_RALT, 73},         {SDL_SCANCODE_F4, 179},
        {SDL_SCANCODE_F12, 187},         {SDL_SCANCODE_KP_PLUS, 160},
        {SDL_SCANCODE_KP_0, 163},        {SDL_SCANCODE_KP_9, 172},
        {SDL_SCANCODE_1, 115},           {SDL_SCANCODE_0, 114},
        {SDL_SCANCODE_BACKSLASH, 99},    {SDL_SCANCODE_NONUSBACKSLASH, 102},
        {SDL_SCANCODE_NONUSHASH, 209},   {SDL_SCANCODE_LGUI, 76},
        {SDL_SCANCODE_RGUI, 77},         {SDL_SCANCODE_APPLICATION, 78},
        {SDL_SCANCODE_NUMLOCKCLEAR, 87}, {SDL_SCANCODE_RETURN, 79},
        {SDL_SCANCODE_PRINTSCREEN, 127}, {SDL_SCANCODE_UP, 94},
        {SDL_SCANCODE_SPACE, 98},        {SDL_SCANCODE_PERIOD, 214},
        {SDL_SCANCODE_F13, -1},          {SDL_SCANCODE_KP_EQUALS, -1},
        {SDL_SCANCODE_UNKNOWN, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SDLInputTranslator::KeyCodeFromScancode(c.scancode), c.iCode) << "scancode " << int(c.scancode);
}

TEST_F(SDLInputTranslatorTest, EveryNamedKeyHasExactlyOneScancode) {
    // A multiset keeps duplicates, so two scancodes that map to the same code make the comparison
    // fail; a plain set would hide them.
    std::multiset<int> produced;
    for (int i = 0; i < SDL_NUM_SCANCODES; ++i) {
        const int iCode = SDLInputTranslator::KeyCodeFromScancode(SDL_Scancode(i));
        if (iCode >= 0)
            produced.insert(iCode);
    }
    std::multiset<int> named;
    // The loop starts one past CT_KB_ANY_KEY, since that control stands for no single key and so
    // has no scancode of its own.
    for (int iCode = CT_KB_ANY_KEY + 1; iCode <= CT_KB_LAST; ++iCode) {
        // Codes in the range without a key carry this placeholder name. They are left out here, so
        // a scancode that maps to one of them also fails the test.
        if (std::string(VInputCodeTable::GetControlName(INPUT_DEVICE_KEYBOARD, iCode)) != "Unnamed Control")
            named.insert(iCode);
    }
    EXPECT_EQ(produced, named);
}

TEST_F(SDLInputTranslatorTest, KeyEventsChangeTheKeyboardAndRepeatsAreIgnored) {
    EXPECT_TRUE(m_translator.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE)));
    Frame();
    EXPECT_EQ(Key(93), 1.f);
    EXPECT_TRUE(m_translator.Translate(KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE)));
    // The repeat arrives after the release and before the update. If it counted as a press, the
    // key would read 1 after the next Frame instead of 0.
    EXPECT_FALSE(m_translator.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1)));
    Frame();
    EXPECT_EQ(Key(93), 0.f);
    EXPECT_FALSE(m_translator.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F13)));

    // Down and up before one update: down for exactly one frame.
    m_translator.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    // Keeping just the latest state would lose this tap, since the key is already up when the
    // update runs. The press has to show in the first update and the release in the second.
    m_translator.Translate(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    Frame();
    EXPECT_EQ(Key(153), 1.f);
    Frame();
    EXPECT_EQ(Key(153), 0.f);
}

TEST_F(SDLInputTranslatorTest, MouseMotionButtonsAndWheel) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 500; // absolute positions are not used
    motion.motion.xrel = 5;
    motion.motion.yrel = -3;
    m_translator.Translate(motion);
    // The same event is sent twice to show that relative steps add up within a frame: 2 * 5 = 10
    // on control 49 and 2 * -3 = -6 on control 50.
    m_translator.Translate(motion);

    const struct {
        Uint8 button;
        int iCode;
    } buttons[] = {{SDL_BUTTON_LEFT, 39}, {SDL_BUTTON_MIDDLE, 40}, {SDL_BUTTON_RIGHT, 41}, {SDL_BUTTON_X1, -1}};
    for (const auto& b : buttons) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = b.button;
        // The X1 button has no code, so its event must be refused while the other three are
        // accepted.
        EXPECT_EQ(m_translator.Translate(e), b.iCode >= 0);
    }

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // Two notches read as 0.002 on control 42, which is 0.001 for each notch.
    wheel.wheel.y = 2;
    m_translator.Translate(wheel);
    Frame();

    const VMousePC& mouse = VInputDeviceManagerPC::GetMouse();
    EXPECT_EQ(mouse.GetRawControlValue(49), 10);
    EXPECT_EQ(mouse.GetRawControlValue(50), -6);
    for (int iCode : {39, 40, 41})
        EXPECT_EQ(mouse.GetControlValue(iCode, 0.f), 1.f) << iCode;
    // These controls must stay at rest, so neither the refused X1 press nor the wheel may spill
    // over into them.
    for (int iCode = 44; iCode <= 48; ++iCode)
        EXPECT_EQ(mouse.GetControlValue(iCode, 0.f), 0.f) << iCode;
    EXPECT_FLOAT_EQ(mouse.GetControlValue(42, 0.f), 0.002f);

    // The event still carries y = 2, but the flipped direction reverses its sense, so the amount
    // moves from control 42 to control 43. Control 42 reading 0 also shows that the wheel amount
    // of the previous frame is not kept.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    m_translator.Translate(wheel);
    Frame();
    EXPECT_EQ(mouse.GetControlValue(42, 0.f), 0.f);
    EXPECT_FLOAT_EQ(mouse.GetControlValue(43, 0.f), 0.002f);
    // Motion belongs to one frame: with no motion event since the last update the value returns to
    // 0 instead of staying at 10.
    EXPECT_EQ(mouse.GetRawControlValue(49), 0);
}

TEST_F(SDLInputTranslatorTest, FocusLossReleasesKeysAndButtonsAtTheNextUpdate) {
    m_translator.Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LALT));
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    m_translator.Translate(button);
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    // Of the two focus events only the loss has an effect; gaining focus is reported as not
    // translated.
    EXPECT_FALSE(m_translator.Translate(focus));
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(m_translator.Translate(focus));
    // The loss is accepted but not applied at once, so whatever reads the keys during the current
    // frame still gets the same state as before the event.
    EXPECT_EQ(Key(72), 1.f);
    Frame();
    EXPECT_EQ(Key(72), 0.f);
    EXPECT_EQ(VInputDeviceManagerPC::GetMouse().GetControlValue(41, 0.f), 0.f);
}

TEST_F(SDLInputTranslatorTest, ControllerButtonsAndAxesFollowThePadTable) {
    // The joystick id 17 differs from slot 0, so using the id directly as a pad index would fail
    // here. The assert stops the test early because all events below need this slot.
    ASSERT_EQ(m_translator.AttachController(17, 0x045e028e), 0);
    Frame();
    EXPECT_TRUE(VInputDeviceManagerPC::GetPad(0).IsActive());
    EXPECT_EQ(VInputDeviceManagerPC::GetPad(0).GetDeviceId(), 0x045e028eu);

    // The codes are not contiguous: the first fourteen buttons use 0 to 13, and the rest continue
    // at 58.
    const struct {
        SDL_GameControllerButton button;
        int iCode;
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0},      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2},    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 3},
        {SDL_CONTROLLER_BUTTON_START, 4},        {SDL_CONTROLLER_BUTTON_BACK, 5},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 6},    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 7},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 8}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 9},
        {SDL_CONTROLLER_BUTTON_A, 10},           {SDL_CONTROLLER_BUTTON_B, 11},
        {SDL_CONTROLLER_BUTTON_X, 12},           {SDL_CONTROLLER_BUTTON_Y, 13},
        {SDL_CONTROLLER_BUTTON_GUIDE, 58},       {SDL_CONTROLLER_BUTTON_MISC1, 59},
        {SDL_CONTROLLER_BUTTON_PADDLE1, 60},     {SDL_CONTROLLER_BUTTON_PADDLE2, 61},
        {SDL_CONTROLLER_BUTTON_PADDLE3, 62},     {SDL_CONTROLLER_BUTTON_PADDLE4, 63},
        {SDL_CONTROLLER_BUTTON_TOUCHPAD, 64},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(SDLInputTranslator::PadCodeFromButton(b.button), b.iCode);
        EXPECT_TRUE(m_translator.Translate(ButtonEvent(SDL_CONTROLLERBUTTONDOWN, 17, b.button)));
        Frame();
        EXPECT_EQ(Pad(0, b.iCode), 1.f) << b.iCode;
        EXPECT_EQ(Pad(0, CT_PAD_ANY_BUTTON), 1.f) << b.iCode;
        // Releasing the button before the next pass means that CT_PAD_ANY_BUTTON can read 1 there
        // only because of the next button.
        m_translator.Translate(ButtonEvent(SDL_CONTROLLERBUTTONUP, 17, b.button));
        Frame();
        EXPECT_EQ(Pad(0, b.iCode), 0.f) << b.iCode;
    }

    // A stick axis is split into two controls, one for each sign, and both read as positive
    // values. SDL reports a stick pushed up as negative y, so LEFTY at -32768 gives 1 on control
    // 14 and 0 on control 15. For the triggers, which have one control each, iOtherHalf names the
    // other trigger.
    const struct {
        SDL_GameControllerAxis axis;
        Sint16 value;
        int iCode;
        float fExpected;
        int iOtherHalf;
    } axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, 14, 1.f, 15},
        {SDL_CONTROLLER_AXIS_LEFTY, 16384, 15, 0.5f, 14},
        {SDL_CONTROLLER_AXIS_LEFTX, -32767, 16, 1.f, 17},
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 17, 1.f, 16},
        {SDL_CONTROLLER_AXIS_RIGHTY, -8192, 18, 0.25f, 19},
        {SDL_CONTROLLER_AXIS_RIGHTY, 32767, 19, 1.f, 18},
        {SDL_CONTROLLER_AXIS_RIGHTX, -32767, 20, 1.f, 21},
        {SDL_CONTROLLER_AXIS_RIGHTX, 100, 21, 100.f / 32767, 20},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384, 30, 0.5f, 31},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 31, 1.f, 30},
    };
    for (const auto& a : axes) {
        EXPECT_TRUE(m_translator.Translate(AxisEvent(17, a.axis, a.value)));
        Frame();
        // The tolerance covers the uneven integer range: 16384 / 32767 is about 0.500015 rather
        // than 0.5, and 32768 / 32767 is slightly above 1.
        EXPECT_NEAR(Pad(0, a.iCode), a.fExpected, 1e-4) << a.iCode;
        EXPECT_EQ(Pad(0, a.iOtherHalf), 0.f) << a.iCode;
        // Centering the axis must clear the half that was set, and it leaves the next row a pad at
        // rest.
        m_translator.Translate(AxisEvent(17, a.axis, 0));
        Frame();
        EXPECT_EQ(Pad(0, a.iCode), 0.f) << a.iCode;
    }

    EXPECT_FALSE(m_translator.Translate(ButtonEvent(SDL_CONTROLLERBUTTONDOWN, 99, SDL_CONTROLLER_BUTTON_A)))
        << "a controller without a slot";
    EXPECT_FALSE(m_translator.Translate(AxisEvent(99, SDL_CONTROLLER_AXIS_LEFTX, 32767)));
}

TEST_F(SDLInputTranslatorTest, ControllersHotPlugIntoTheLowestFreeSlot) {
    for (SDL_JoystickID id = 1; id <= 4; ++id)
        EXPECT_EQ(m_translator.AttachController(id, uint32_t(id)), id - 1);
    EXPECT_EQ(m_translator.AttachController(5, 5), -1) << "a fifth is ignored";
    // All four slots are taken at this point, so the lookup of a known id has to come before the
    // search for a free slot; otherwise this call would return -1 like the one above.
    EXPECT_EQ(m_translator.AttachController(3, 3), 2) << "a known controller keeps its slot";
    Frame();

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL puts the joystick instance id here, the same id AttachController was
    // given; for an added device the field is a device index instead.
    removed.cdevice.which = 2;
    EXPECT_TRUE(m_translator.Translate(removed));
    // The first removal already freed the slot, so a second one finds no controller with this id
    // and changes nothing.
    EXPECT_FALSE(m_translator.Translate(removed));
    Frame();
    EXPECT_FALSE(VInputDeviceManagerPC::GetPad(1).IsActive());
    EXPECT_EQ(VInputDeviceManagerPC::GetPad(1).GetDeviceId(), 0u);
    // Slots do not move up when one is freed: id 3 stays in slot 2, so a player keeps the same pad
    // number.
    EXPECT_TRUE(VInputDeviceManagerPC::GetPad(2).IsActive());

    // Slot 1, left by id 2, is the only free one. Reusing it must also replace the device id,
    // which went back to 0 on removal.
    EXPECT_EQ(m_translator.AttachController(6, 0x66), 1);
    Frame();
    EXPECT_EQ(VInputDeviceManagerPC::GetPad(1).GetDeviceId(), 0x66u);
    EXPECT_EQ(m_translator.GetSlotOfController(6), 1);
    EXPECT_EQ(m_translator.GetSlotOfController(2), -1);
}

TEST_F(SDLInputTranslatorTest, PadIdentifierIsVendorAndProductOrAGuidHash) {
    // The vendor fills the upper 16 bits and the product the lower 16, so 0x045e and 0x028e join
    // to 0x045e028e and the GUID has no influence.
    EXPECT_EQ(SDLInputTranslator::MakePadIdentifier(0x045e, 0x028e, "030000005e0400008e02000014010000"), 0x045e028eu);
    // One non-zero number is enough to skip the GUID: vendor 0 with product 1 gives 1.
    EXPECT_EQ(SDLInputTranslator::MakePadIdentifier(0, 0x0001, "x"), 0x00000001u);
    // With both numbers 0 the GUID text decides. The two strings differ in just a few digits, yet
    // must give different identifiers, and the same text must give the same one again.
    const uint32_t a = SDLInputTranslator::MakePadIdentifier(0, 0, "03000000de2800000112000001000000");
    const uint32_t b = SDLInputTranslator::MakePadIdentifier(0, 0, "03000000de2800000211000001000000");
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, SDLInputTranslator::MakePadIdentifier(0, 0, "03000000de2800000112000001000000"));
    // A pad without a controller reports device id 0, so an identifier of 0 would look like an
    // empty slot, even when there is no GUID text to hash.
    EXPECT_NE(SDLInputTranslator::MakePadIdentifier(0, 0, ""), 0u);
    EXPECT_NE(SDLInputTranslator::MakePadIdentifier(0, 0, nullptr), 0u);
}
