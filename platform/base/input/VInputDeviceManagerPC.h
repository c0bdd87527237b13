#pragma once

#include <platform/base/input/VInputCodes.h>
#include <platform/base/input/VInputEvent.h>
#include <platform/base/input/VJoypadPC.h>
#include <platform/base/input/VKeyboardPC.h>
#include <platform/base/input/VMousePC.h>

class IVInputBackend;

// The PC input devices: one keyboard, one mouse and four pad slots. Device values change only in Update,
// which the frame loop calls once at the start of every frame; it applies the events queued since the
// previous Update, in queue order.
class VInputDeviceManagerPC {
public:
    static constexpr int kPadCount = 4;

    struct InitArguments {
        int iArg0 = 0;
        int iArg1 = 0;
        bool bArg2 = false;
        bool bArg3 = false;
        bool bArg4 = false;
    };

    // Records the arguments and marks the manager initialised. Cheap and idempotent: device states and
    // connected pads are kept.
    static void Init(int iArg0, int iArg1, bool bArg2, bool bArg3, bool bArg4);
    static bool IsInitialized();
    static const InitArguments& GetInitArguments();

    static VKeyboardPC& GetKeyboard();
    static VMousePC& GetMouse();
    // Slots 0..3 always exist; any other index gives a slot that stays empty.
    static VJoypadPC& GetPad(int iIndex);

    // Asks the back-ends to look for newly connected pads; nothing happens without one (headless).
    static void EnsurePadsInitializedAndActive();

    static void Update();

    static void QueueEvent(const VInputEvent& event);
    // The number of updates since start or the last Reset.
    static unsigned int GetUpdateCount();
    // A number that changes with every Update and never repeats, not even across Reset.
    static unsigned long long GetUpdateSerial();

    static void AddBackend(IVInputBackend* pBackend);
    static void RemoveBackend(IVInputBackend* pBackend);

    // Tests: no event queued, every control up, no pads, no back-ends, not initialised, frame 0.
    static void Reset();

private:
    static void Apply(const VInputEvent& event);
};
