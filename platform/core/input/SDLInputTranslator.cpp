/*
 * Turns SDL2 events into device changes on the VInputDeviceManagerPC queue and keeps the table of
 * which controller sits in which pad slot. PumpEvents takes events out of SDL and gives them to
 * HandleEvent, which does the work that needs SDL calls and, for all but newly added controllers,
 * goes on to Translate to queue the change. The slot table joins the two: SDL names a controller
 * by its instance id, and the index of the slot holding that id is the pad number in the queued
 * event. OnInit opens SDL's controller subsystem, and the flag it sets decides whether the
 * destructor has one to quit.
 */
#include <platform/core/input/SDLInputTranslator.h>

#include <platform/base/input/VInputCodes.h>

#include <algorithm>

namespace {

// SDL axis values run from -32768 to 32767, so full positive travel gives 1. The extra negative
// step gives about -1.00003, which Clamp01 cuts back into range.
constexpr float kAxisScale = 1.f / 32767.f;

// Letters and F1 to F12 have no rows because KeyCodeFromScancode computes them. The digits need
// rows: SDL places 0 after 9, while the keyboard codes count up from CT_KB_0.
struct ScancodeRow {
    SDL_Scancode scancode;
    int iCode;
};

// Keys are read by physical position, so the codes stay put whatever the layout.
const ScancodeRow kScancodes[] = {
    {SDL_SCANCODE_LSHIFT, CT_KB_LSHIFT},
    {SDL_SCANCODE_RSHIFT, CT_KB_RSHIFT},
    {SDL_SCANCODE_LCTRL, CT_KB_LCTRL},
    {SDL_SCANCODE_RCTRL, CT_KB_RCTRL},
    {SDL_SCANCODE_LALT, CT_KB_LALT},
    {SDL_SCANCODE_RALT, CT_KB_RALT},
    {SDL_SCANCODE_BACKSPACE, CT_KB_BACKSPACE},
    {SDL_SCANCODE_TAB, CT_KB_TAB},
    {SDL_SCANCODE_LGUI, CT_KB_LWIN},
    {SDL_SCANCODE_RGUI, CT_KB_RWIN},
    {SDL_SCANCODE_APPLICATION, CT_KB_MENU},
    {SDL_SCANCODE_RETURN, CT_KB_ENTER},
    {SDL_SCANCODE_CAPSLOCK, CT_KB_CAPSLOCK},
    {SDL_SCANCODE_INSERT, CT_KB_INSERT},
    {SDL_SCANCODE_DELETE, CT_KB_DELETE},
    {SDL_SCANCODE_HOME, CT_KB_HOME},
    {SDL_SCANCODE_END, CT_KB_END},
    {SDL_SCANCODE_PAGEUP, CT_KB_PAGEUP},
    {SDL_SCANCODE_PAGEDOWN, CT_KB_PAGEDOWN},
    {SDL_SCANCODE_NUMLOCKCLEAR, CT_KB_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, CT_KB_SCROLLLOCK},
    {SDL_SCANCODE_PAUSE, CT_KB_PAUSE},
    {SDL_SCANCODE_ESCAPE, CT_KB_ESCAPE},
    {SDL_SCANCODE_UP, CT_KB_UP},
    {SDL_SCANCODE_DOWN, CT_KB_DOWN},
    {SDL_SCANCODE_LEFT, CT_KB_LEFT},
    {SDL_SCANCODE_RIGHT, CT_KB_RIGHT},
    {SDL_SCANCODE_SPACE, CT_KB_SPACE},
    {SDL_SCANCODE_BACKSLASH, CT_KB_BACKSLASH},
    {SDL_SCANCODE_GRAVE, CT_KB_GRAVE},
    {SDL_SCANCODE_SLASH, CT_KB_SLASH},
    {SDL_SCANCODE_NONUSBACKSLASH, CT_KB_ISO_BACKSLASH},
    {SDL_SCANCODE_0, CT_KB_0},
    {SDL_SCANCODE_1, CT_KB_0 + 1},
    {SDL_SCANCODE_2, CT_KB_0 + 2},
    {SDL_SCANCODE_3, CT_KB_0 + 3},
    {SDL_SCANCODE_4, CT_KB_0 + 4},
    {SDL_SCANCODE_5, CT_KB_0 + 5},
    {SDL_SCANCODE_6, CT_KB_0 + 6},
    {SDL_SCANCODE_7, CT_KB_0 + 7},
    {SDL_SCANCODE_8, CT_KB_0 + 8},
    {SDL_SCANCODE_9, CT_KB_0 + 9},
    {SDL_SCANCODE_PRINTSCREEN, CT_KB_PRINTSCREEN},
    {SDL_SCANCODE_KP_DIVIDE, CT_KB_KP_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, CT_KB_KP_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, CT_KB_KP_MINUS},
    {SDL_SCANCODE_KP_PLUS, CT_KB_KP_PLUS},
    {SDL_SCANCODE_KP_ENTER, CT_KB_KP_ENTER},
    {SDL_SCANCODE_KP_PERIOD, CT_KB_KP_PERIOD},
    {SDL_SCANCODE_KP_0, CT_KB_KP_0},
    {SDL_SCANCODE_KP_1, CT_KB_KP_0 + 1},
    {SDL_SCANCODE_KP_2, CT_KB_KP_0 + 2},
    {SDL_SCANCODE_KP_3, CT_KB_KP_0 + 3},
    {SDL_SCANCODE_KP_4, CT_KB_KP_0 + 4},
    {SDL_SCANCODE_KP_5, CT_KB_KP_0 + 5},
    {SDL_SCANCODE_KP_6, CT_KB_KP_0 + 6},
    {SDL_SCANCODE_KP_7, CT_KB_KP_0 + 7},
    {SDL_SCANCODE_KP_8, CT_KB_KP_0 + 8},
    {SDL_SCANCODE_KP_9, CT_KB_KP_0 + 9},
    {SDL_SCANCODE_MINUS, CT_KB_MINUS},
    {SDL_SCANCODE_EQUALS, CT_KB_EQUALS},
    {SDL_SCANCODE_LEFTBRACKET, CT_KB_LBRACKET},
    {SDL_SCANCODE_NONUSHASH, CT_KB_ISO_HASH},
    {SDL_SCANCODE_RIGHTBRACKET, CT_KB_RBRACKET},
    {SDL_SCANCODE_SEMICOLON, CT_KB_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, CT_KB_APOSTROPHE},
    {SDL_SCANCODE_COMMA, CT_KB_COMMA},
    {SDL_SCANCODE_PERIOD, CT_KB_PERIOD},
};

// Cutting negative values to 0 is also what lets QueueStickAxis split one signed axis into two
// halves.
float Clamp01(float fValue) { return std::min(1.f, std::max(0.f, fValue)); }

void QueuePad(int iSlot, int iControl, float fValue) {
    VInputDeviceManagerPC::QueueEvent(VInputEvent::PadControl(iSlot, iControl, fValue));
}

// A stick axis feeds two halves: the negative half (left, or up since SDL's y grows downwards) and the
// positive one.
void QueueStickAxis(int iSlot, int iNegativeCode, int iPositiveCode, Sint16 value) {
    // A value of -16384 becomes about -0.5: the negative half gets 0.5 and the positive half 0.
    const float fValue = float(value) * kAxisScale;
    // Both halves are queued every time. If the stick jumps from one side to the other with no
    // centred event between, the side it left still goes back to 0.
    QueuePad(iSlot, iNegativeCode, Clamp01(-fValue));
    QueuePad(iSlot, iPositiveCode, Clamp01(fValue));
}

} // namespace

SDLInputTranslator::SDLInputTranslator() = default;

SDLInputTranslator::~SDLInputTranslator() {
    // Controllers must be closed while the subsystem is still open, so this comes before
    // SDL_QuitSubSystem.
    CloseControllers();
    // SDL counts subsystem initialisations, so quit is called only to match a successful one in
    // OnInit.
    if (m_bSubsystemOpen)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Returns true exactly when something was queued; filtered events and unmapped codes give false.
bool SDLInputTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // SDL repeats key-down events while a key is held. Only the first press changes the key's
        // state, so the repeats are dropped.
        if (event.key.repeat != 0)
            return false;
        const int iCode = KeyCodeFromScancode(event.key.keysym.scancode);
        if (iCode < 0)
            return false;
        VInputDeviceManagerPC::QueueEvent(VInputEvent::Key(iCode, event.type == SDL_KEYDOWN));
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.xrel == 0 && event.motion.yrel == 0)
            return false;
        VInputDeviceManagerPC::QueueEvent(VInputEvent::MouseMove(event.motion.xrel, event.motion.yrel));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Other buttons, such as the side buttons, keep -1 and are not queued.
        int iCode = -1;
        if (event.button.button == SDL_BUTTON_LEFT)
            iCode = CT_MOUSE_LEFT_BUTTON;
        else if (event.button.button == SDL_BUTTON_MIDDLE)
            iCode = CT_MOUSE_MIDDLE_BUTTON;
        else if (event.button.button == SDL_BUTTON_RIGHT)
            iCode = CT_MOUSE_RIGHT_BUTTON;
        if (iCode < 0)
            return false;
        VInputDeviceManagerPC::QueueEvent(VInputEvent::MouseButton(iCode, event.type == SDL_MOUSEBUTTONDOWN));
        return true;
    }
    case SDL_MOUSEWHEEL: {
        // With a flipped ("natural") wheel SDL reports the opposite sign, so it is turned back: y
        // = -1 with FLIPPED counts as +1. A purely horizontal scroll has y = 0 and is dropped.
        const int iNotches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (iNotches == 0)
            return false;
        VInputDeviceManagerPC::QueueEvent(VInputEvent::MouseWheel(iNotches));
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
            return false;
        VInputDeviceManagerPC::QueueEvent(VInputEvent::FocusLost());
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int iSlot = GetSlotOfController(event.cbutton.which);
        const int iCode = PadCodeFromButton(event.cbutton.button);
        // Events from a controller without a slot, for instance one that came when all slots were
        // taken, are ignored, as are buttons without a pad code.
        if (iSlot < 0 || iCode < 0)
            return false;
        QueuePad(iSlot, iCode, event.type == SDL_CONTROLLERBUTTONDOWN ? 1.f : 0.f);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int iSlot = GetSlotOfController(event.caxis.which);
        if (iSlot < 0)
            return false;
        switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            QueueStickAxis(iSlot, CT_PAD_LEFT_THUMB_STICK_LEFT, CT_PAD_LEFT_THUMB_STICK_RIGHT, event.caxis.value);
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            QueueStickAxis(iSlot, CT_PAD_LEFT_THUMB_STICK_UP, CT_PAD_LEFT_THUMB_STICK_DOWN, event.caxis.value);
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            QueueStickAxis(iSlot, CT_PAD_RIGHT_THUMB_STICK_LEFT, CT_PAD_RIGHT_THUMB_STICK_RIGHT, event.caxis.value);
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            QueueStickAxis(iSlot, CT_PAD_RIGHT_THUMB_STICK_UP, CT_PAD_RIGHT_THUMB_STICK_DOWN, event.caxis.value);
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // SDL triggers rest at 0 and only go positive, so one control is enough where a stick
            // axis needs two.
            QueuePad(iSlot, CT_PAD_LEFT_TRIGGER, Clamp01(float(event.caxis.value) * kAxisScale));
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            QueuePad(iSlot, CT_PAD_RIGHT_TRIGGER, Clamp01(float(event.caxis.value) * kAxisScale));
            return true;
        default:
            return false;
        }
    }
    // For a removal, cdevice.which is the instance id, while for an added device it is a device
    // index. The result is false if the controller had no slot.
    case SDL_CONTROLLERDEVICEREMOVED:
        return DetachController(event.cdevice.which) >= 0;
    default:
        return false;
    }
}

// The offsets rely on SDL's scancodes for A to Z and for F1 to F12 being consecutive, and on the
// CT_KB codes following the same order: SDL_SCANCODE_C gives CT_KB_A + 2. Other keys are found by
// a linear search of the table.
int SDLInputTranslator::KeyCodeFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return CT_KB_A + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return CT_KB_F1 + (scancode - SDL_SCANCODE_F1);
    for (const ScancodeRow& row : kScancodes) {
        if (row.scancode == scancode)
            return row.iCode;
    }
    return -1;
}

int SDLInputTranslator::PadCodeFromButton(int iButton) {
    switch (iButton) {
    case SDL_CONTROLLER_BUTTON_A:
        return CT_PAD_A;
    case SDL_CONTROLLER_BUTTON_B:
        return CT_PAD_B;
    case SDL_CONTROLLER_BUTTON_X:
        return CT_PAD_X;
    case SDL_CONTROLLER_BUTTON_Y:
        return CT_PAD_Y;
    case SDL_CONTROLLER_BUTTON_BACK:
        return CT_PAD_BACK;
    case SDL_CONTROLLER_BUTTON_GUIDE:
        return CT_PAD_GUIDE;
    case SDL_CONTROLLER_BUTTON_START:
        return CT_PAD_START;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return CT_PAD_LEFT_THUMB;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return CT_PAD_RIGHT_THUMB;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return CT_PAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return CT_PAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return CT_PAD_DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return CT_PAD_DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return CT_PAD_DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return CT_PAD_DPAD_RIGHT;
    case SDL_CONTROLLER_BUTTON_MISC1:
        return CT_PAD_MISC;
    case SDL_CONTROLLER_BUTTON_PADDLE1:
        return CT_PAD_PADDLE1;
    case SDL_CONTROLLER_BUTTON_PADDLE2:
        return CT_PAD_PADDLE2;
    case SDL_CONTROLLER_BUTTON_PADDLE3:
        return CT_PAD_PADDLE3;
    case SDL_CONTROLLER_BUTTON_PADDLE4:
        return CT_PAD_PADDLE4;
    case SDL_CONTROLLER_BUTTON_TOUCHPAD:
        return CT_PAD_TOUCHPAD;
    default:
        return -1;
    }
}

uint32_t SDLInputTranslator::MakePadIdentifier(uint16_t uiVendor, uint16_t uiProduct, const char* szGuidText) {
    // One known half is enough: vendor 0 with product 5 gives 5. The vendor is widened before the
    // shift because a uint16_t would be promoted to int, and a large vendor would then run into
    // the sign bit. 0x1234 and 0x0001 give 0x12340001.
    if (uiVendor != 0 || uiProduct != 0)
        return (uint32_t(uiVendor) << 16) | uiProduct;
    // FNV-1a: stable across runs and platforms, so a calibration stays with its pad model.
    uint32_t uiHash = 2166136261u;
    // Null text is hashed as empty text, which leaves the starting value unchanged.
    for (const char* p = szGuidText ? szGuidText : ""; *p; ++p) {
        // The cast keeps characters above 127 from being sign-extended where char is signed, which
        // would make the hash depend on the platform.
        uiHash ^= uint8_t(*p);
        uiHash *= 16777619u;
    }
    return uiHash != 0 ? uiHash : 1u;
}

int SDLInputTranslator::AttachController(SDL_JoystickID instanceId, uint32_t uiDeviceId) {
    const int iKnown = GetSlotOfController(instanceId);
    if (iKnown >= 0)
        return iKnown;
    // Searching from 0 means a freed slot is reused first: with slots 0 and 2 taken, the next
    // controller gets 1.
    for (int iSlot = 0; iSlot < VInputDeviceManagerPC::kPadCount; ++iSlot) {
        if (m_slots[iSlot].bUsed)
            continue;
        m_slots[iSlot].bUsed = true;
        m_slots[iSlot].instanceId = instanceId;
        // The handle stays null here; OpenController fills it in after this call returns.
        m_slots[iSlot].pController = nullptr;
        VInputDeviceManagerPC::QueueEvent(VInputEvent::PadConnect(iSlot, uiDeviceId));
        return iSlot;
    }
    return -1;
}

int SDLInputTranslator::DetachController(SDL_JoystickID instanceId) {
    const int iSlot = GetSlotOfController(instanceId);
    if (iSlot < 0)
        return -1;
    // This forgets the SDL handle without closing it, so a caller that opened the controller has
    // to close it first, as HandleEvent does.
    m_slots[iSlot] = Slot();
    VInputDeviceManagerPC::QueueEvent(VInputEvent::PadDisconnect(iSlot));
    return iSlot;
}

int SDLInputTranslator::GetSlotOfController(SDL_JoystickID instanceId) const {
    for (int iSlot = 0; iSlot < VInputDeviceManagerPC::kPadCount; ++iSlot) {
        // The bUsed test matters because an empty slot holds instance id -1, which is also what
        // SDL returns for an invalid device index.
        if (m_slots[iSlot].bUsed && m_slots[iSlot].instanceId == instanceId)
            return iSlot;
    }
    return -1;
}

void SDLInputTranslator::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, valid only for opening. The connection is queued by
        // AttachController, so Translate is not needed.
        OpenController(event.cdevice.which);
        return;
    case SDL_CONTROLLERDEVICEREMOVED: {
        const int iSlot = GetSlotOfController(event.cdevice.which);
        // Closing has to come before the Translate call below, which clears the slot and with it
        // the only stored copy of the handle. Controllers attached by hand have no handle to
        // close.
        if (iSlot >= 0 && m_slots[iSlot].pController)
            SDL_GameControllerClose(m_slots[iSlot].pController);
        break;
    }
    case SDL_WINDOWEVENT:
        // The game draws its own cursor and steers with relative movement while it has focus.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            SDL_SetRelativeMouseMode(SDL_TRUE);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            SDL_SetRelativeMouseMode(SDL_FALSE);
        break;
    default:
        break;
    }
    Translate(event);
}

void SDLInputTranslator::PumpEvents() {
    // SDL_PeepEvents only reads what is already queued, so new input has to be gathered first.
    SDL_PumpEvents();
    // Each pair is the first and last of a run of SDL event types, so the ranges depend on SDL's
    // numbering. They are drained one after another, so keyboard events are handled before mouse
    // events even if they happened later. Raw joystick events are taken out too, but Translate
    // ignores them.
    const SDL_EventType ranges[][2] = {
        {SDL_KEYDOWN, SDL_KEYUP},
        {SDL_MOUSEMOTION, SDL_MOUSEWHEEL},
        {SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED},
        {SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE},
    };
    SDL_Event events[64];
    for (const auto& range : ranges) {
        int iCount;
        // A full batch may mean more are waiting: 130 events are read as 64, 64 and 2. An error
        // returns -1, which handles nothing and ends the loop.
        do {
            iCount = SDL_PeepEvents(events, 64, SDL_GETEVENT, range[0], range[1]);
            for (int i = 0; i < iCount; ++i)
                HandleEvent(events[i]);
        } while (iCount == 64);
    }
}

// The frame number is not used; whatever SDL has at the time of the call is handled.
void SDLInputTranslator::QueueEvents(unsigned int) { PumpEvents(); }

void SDLInputTranslator::OnInit() {
    // SDL announces every controller already plugged in with a device-added event once this is open.
    if (!m_bSubsystemOpen)
        m_bSubsystemOpen = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void SDLInputTranslator::RescanPads() {
    OnInit();
    if (!m_bSubsystemOpen)
        return;
    const int iCount = SDL_NumJoysticks();
    // i is a device index, whereas slots are found by instance id, hence the conversion. A
    // negative count, SDL's error result, skips the loop.
    for (int i = 0; i < iCount; ++i) {
        if (GetSlotOfController(SDL_JoystickGetDeviceInstanceID(i)) < 0)
            OpenController(i);
    }
}

void SDLInputTranslator::OpenController(int iDeviceIndex) {
    if (!SDL_IsGameController(iDeviceIndex))
        return;
    // The same device can arrive both through RescanPads and through its device-added event. SDL
    // counts opens of a controller, so a second open would need a second close.
    if (GetSlotOfController(SDL_JoystickGetDeviceInstanceID(iDeviceIndex)) >= 0)
        return;
    SDL_GameController* pController = SDL_GameControllerOpen(iDeviceIndex);
    if (!pController)
        return;
    SDL_Joystick* pJoystick = SDL_GameControllerGetJoystick(pController);
    // The GUID text is 32 hex digits and a terminating zero.
    char szGuid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pJoystick), szGuid, sizeof(szGuid));
    const uint32_t uiId =
        MakePadIdentifier(SDL_GameControllerGetVendor(pController), SDL_GameControllerGetProduct(pController), szGuid);
    const int iSlot = AttachController(SDL_JoystickInstanceID(pJoystick), uiId);
    if (iSlot < 0) {
        SDL_GameControllerClose(pController); // a fifth controller is ignored
        return;
    }
    // Stored only now because AttachController sets the handle to null. From here on the slot owns
    // it, until HandleEvent or CloseControllers closes it.
    m_slots[iSlot].pController = pController;
}

// Empties every slot, including those attached by hand, but queues no disconnections.
void SDLInputTranslator::CloseControllers() {
    for (Slot& slot : m_slots) {
        if (slot.pController)
            SDL_GameControllerClose(slot.pController);
        slot = Slot();
    }
}
