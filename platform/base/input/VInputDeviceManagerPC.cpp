/*
 * Holds the process's keyboard, mouse and pads and advances them by one frame per Update. Events
 * from back-ends and other callers gather in one queue; Update asks the back-ends for theirs,
 * begins the frame on the devices, applies the queue in order and ends the frame. Everything works
 * on one shared state object without a lock, so calls must not overlap between threads. Back-ends
 * are held as plain pointers and not owned.
 */
#include <platform/base/input/VInputDeviceManagerPC.h>

#include <platform/base/input/IVInputBackend.h>

#include <algorithm>
#include <vector>

namespace {

struct ManagerState {
    bool bInitialized = false;
    VInputDeviceManagerPC::InitArguments initArguments;
    VKeyboardPC keyboard;
    VMousePC mouse;
    VJoypadPC pads[VInputDeviceManagerPC::kPadCount];
    // Handed out by GetPad for an index outside the slots. It takes no part in Update, so no event
    // reaches it.
    VJoypadPC emptyPad;
    std::vector<VInputEvent> queue;
    std::vector<IVInputBackend*> backends;
    // The frame number given to back-ends. Reset puts it back to 0, unlike the serial below.
    unsigned int uiUpdateCount = 0;
    unsigned long long ullUpdateSerial = 0;
};

ManagerState& State() {
    // Created at first use, so static initialisers elsewhere can already add back-ends or queue
    // events.
    static ManagerState s_state;
    return s_state;
}

} // namespace

void VInputDeviceManagerPC::Init(int iArg0, int iArg1, bool bArg2, bool bArg3, bool bArg4) {
    ManagerState& state = State();
    // Stored on every call, so a repeated Init replaces the arguments but does not run OnInit
    // again.
    state.initArguments = InitArguments{iArg0, iArg1, bArg2, bArg3, bArg4};
    if (state.bInitialized)
        return;
    // Set before the loop: a back-end added from within an OnInit is not in the copy being walked,
    // and gets its own OnInit from AddBackend because the flag is already true.
    state.bInitialized = true;
    for (IVInputBackend* pBackend : std::vector<IVInputBackend*>(state.backends))
        pBackend->OnInit();
}

bool VInputDeviceManagerPC::IsInitialized() { return State().bInitialized; }

const VInputDeviceManagerPC::InitArguments& VInputDeviceManagerPC::GetInitArguments() { return State().initArguments; }

VKeyboardPC& VInputDeviceManagerPC::GetKeyboard() { return State().keyboard; }

VMousePC& VInputDeviceManagerPC::GetMouse() { return State().mouse; }

VJoypadPC& VInputDeviceManagerPC::GetPad(int iIndex) {
    ManagerState& state = State();
    if (iIndex < 0 || iIndex >= kPadCount)
        return state.emptyPad;
    return state.pads[iIndex];
}

void VInputDeviceManagerPC::EnsurePadsInitializedAndActive() {
    // Walks a copy, so a change to the list from within RescanPads does not invalidate the loop.
    for (IVInputBackend* pBackend : std::vector<IVInputBackend*>(State().backends))
        pBackend->RescanPads();
}

void VInputDeviceManagerPC::Update() {
    ManagerState& state = State();
    // A back-end may add or remove back-ends while it runs; walk a copy and skip the removed.
    const std::vector<IVInputBackend*> backends = state.backends;
    // A back-end added during this walk gets its first QueueEvents at the next update.
    for (IVInputBackend* pBackend : backends) {
        if (std::find(state.backends.begin(), state.backends.end(), pBackend) != state.backends.end())
            pBackend->QueueEvents(state.uiUpdateCount);
    }

    // Must come before the events are applied, because it clears the peaks that SetControl then
    // gathers.
    state.keyboard.BeginFrame();
    state.mouse.BeginFrame();
    for (VJoypadPC& pad : state.pads)
        pad.BeginFrame();

    std::vector<VInputEvent> events;
    // Empties the queue before the first event is applied; anything queued from here on waits for
    // the next update.
    events.swap(state.queue);
    for (const VInputEvent& event : events)
        Apply(event);

    state.keyboard.EndFrame();
    state.mouse.EndFrame();
    for (VJoypadPC& pad : state.pads)
        pad.EndFrame();

    // Raised at the end, so the first Update hands frame 0 to the back-ends.
    ++state.uiUpdateCount;
    ++state.ullUpdateSerial;
}

void VInputDeviceManagerPC::QueueEvent(const VInputEvent& event) { State().queue.push_back(event); }

unsigned int VInputDeviceManagerPC::GetUpdateCount() { return State().uiUpdateCount; }

unsigned long long VInputDeviceManagerPC::GetUpdateSerial() { return State().ullUpdateSerial; }

void VInputDeviceManagerPC::AddBackend(IVInputBackend* pBackend) {
    ManagerState& state = State();
    // Adding a back-end twice has no effect, so it is neither called twice per update nor given a
    // second OnInit.
    if (!pBackend || std::find(state.backends.begin(), state.backends.end(), pBackend) != state.backends.end())
        return;
    state.backends.push_back(pBackend);
    if (state.bInitialized)
        pBackend->OnInit();
}

void VInputDeviceManagerPC::RemoveBackend(IVInputBackend* pBackend) {
    std::vector<IVInputBackend*>& backends = State().backends;
    // Does nothing for a back-end that is not in the list, so removing it by hand before its
    // destructor runs is fine.
    backends.erase(std::remove(backends.begin(), backends.end(), pBackend), backends.end());
}

void VInputDeviceManagerPC::Reset() {
    ManagerState& state = State();
    state.bInitialized = false;
    state.initArguments = InitArguments();
    state.keyboard.Clear();
    state.mouse.Clear();
    for (VJoypadPC& pad : state.pads)
        pad.Clear();
    state.queue.clear();
    // The back-ends are dropped without being told. They must be added again to be called, and
    // then get OnInit once more.
    state.backends.clear();
    state.uiUpdateCount = 0;
    // The serial goes on counting, so an input map never takes a hit of an earlier life for a new one.
    ++state.ullUpdateSerial;
}

void VInputDeviceManagerPC::Apply(const VInputEvent& event) {
    ManagerState& state = State();
    const bool bPadEvent = event.eType == VInputEvent::PAD_CONNECT || event.eType == VInputEvent::PAD_DISCONNECT ||
                           event.eType == VInputEvent::PAD_CONTROL;
    // Checked once here because the three pad cases below index the slots directly.
    if (bPadEvent && (event.iSlot < 0 || event.iSlot >= kPadCount))
        return;

    switch (event.eType) {
    case VInputEvent::KEY:
        // 1 and 0 lie on either side of kDownThreshold (0.5), so a key reads clearly down or up.
        state.keyboard.SetControl(event.iControl, event.bDown ? 1.f : 0.f);
        break;
    case VInputEvent::MOUSE_MOVE:
        state.mouse.AddMovement(event.iX, event.iY);
        break;
    case VInputEvent::MOUSE_BUTTON:
        state.mouse.SetControl(event.iControl, event.bDown ? 1.f : 0.f);
        break;
    case VInputEvent::MOUSE_WHEEL:
        // A wheel event carries its amount in iX.
        state.mouse.AddWheel(event.iX);
        break;
    case VInputEvent::PAD_CONNECT:
        state.pads[event.iSlot].Connect(event.uiDeviceId);
        break;
    case VInputEvent::PAD_DISCONNECT:
        state.pads[event.iSlot].Disconnect();
        break;
    case VInputEvent::PAD_CONTROL:
        state.pads[event.iSlot].SetControl(event.iControl, event.fValue);
        break;
    case VInputEvent::FOCUS_LOST:
        // Takes effect at its place in the queue: a key press queued after the focus loss still
        // goes down in this update.
        state.keyboard.ReleaseButtons();
        state.mouse.ReleaseButtons();
        for (VJoypadPC& pad : state.pads)
            pad.ReleaseButtons();
        break;
    }
}
