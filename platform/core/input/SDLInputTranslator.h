#pragma once

#include <platform/base/input/IVInputBackend.h>
#include <platform/base/input/VInputDeviceManagerPC.h>

#include <SDL.h>

#include <cstdint>

// The SDL2 input back-end of a windowed run. Translate turns one SDL_Event into the same queued device
// changes as injection and calls no SDL function, so it works without a display; the windowed operations
// (HandleEvent, PumpEvents and the back-end hooks) open and close game controllers through SDL.
class SDLInputTranslator : public IVInputBackend {
public:
    SDLInputTranslator();
    ~SDLInputTranslator() override;
    SDLInputTranslator(const SDLInputTranslator&) = delete;
    SDLInputTranslator& operator=(const SDLInputTranslator&) = delete;

    // Queues the device changes of an input event; false for an event that changes no device. A new
    // controller is not opened here (see HandleEvent); a removed one empties its slot.
    bool Translate(const SDL_Event& event);

    // The keyboard code of a physical key, or -1 for a key outside the code table.
    static int KeyCodeFromScancode(SDL_Scancode scancode);
    // The pad code of a game-controller button, or -1.
    static int PadCodeFromButton(int iButton);
    // (vendor << 16) | product; when SDL knows neither, a non-zero hash of the joystick GUID text.
    static uint32_t MakePadIdentifier(uint16_t uiVendor, uint16_t uiProduct, const char* szGuidText);

    // Puts a controller into the lowest free slot and queues its connection. Returns the slot, or -1 when
    // all slots are taken. A controller already in a slot keeps it and nothing is queued.
    int AttachController(SDL_JoystickID instanceId, uint32_t uiDeviceId);
    // Empties the controller's slot and queues the disconnection; returns the slot or -1.
    int DetachController(SDL_JoystickID instanceId);
    int GetSlotOfController(SDL_JoystickID instanceId) const;

    // Windowed only: Translate plus opening new controllers, closing removed ones and relative mouse mode
    // while the window has focus. The window back-end passes its window events here.
    void HandleEvent(const SDL_Event& event);
    // Windowed only: takes the keyboard, mouse and controller events out of SDL's queue and handles them,
    // leaving every other event to the window back-end.
    void PumpEvents();

    void QueueEvents(unsigned int uiFrame) override;
    void OnInit() override;
    void RescanPads() override;

private:
    void OpenController(int iDeviceIndex);
    void CloseControllers();

    struct Slot {
        bool bUsed = false;
        SDL_JoystickID instanceId = -1;
        SDL_GameController* pController = nullptr; // opened by HandleEvent; null for attached by hand
    };
    Slot m_slots[VInputDeviceManagerPC::kPadCount];
    bool m_bSubsystemOpen = false;
};
