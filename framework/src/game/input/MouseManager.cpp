/*
 * Turns raw mouse input and mapped controls into a cursor position, button states, a wheel value
 * and one set of change flags. Update clears the flags before it gathers anything, so the button
 * queries answer for the latest Update only. Listeners are called last, with a copy of the
 * finished state.
 */
#include "game/input/MouseManager.h"

#include "game/input/MouseListener.h"
#include "settings/config/ControlsConfig.h"
#include "settings/config/GameInputMap.h"

#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <algorithm>
#include <cmath>

namespace QL {

namespace {

constexpr int kCursorXControl = 0;
constexpr int kCursorYControl = 1;
constexpr int kLeftButtonControl = 2;
constexpr float kCursorControlScale = 0.25f;

// The whole pixels of a remainder, toward zero; a remainder past any screen is cut before the conversion.
int WholePixels(float fRemainder) {
    // The limit lies below the int maximum of about 2.1e9, so the cast stays in range. Truncation
    // treats both directions alike: 1.7 gives 1 and -1.7 gives -1.
    const float fLimit = 1.0e9f;
    return static_cast<int>(std::trunc(std::clamp(fRemainder, -fLimit, fLimit)));
}

// Lower bound first, then upper bound: without a screen the cursor sits at -1.
int Clamp(long long llValue, int iSize) {
    // With a size of 1920, 2000 becomes 1919 and -5 becomes 0. With a size of 0, the first step
    // gives 0 and the second -1.
    llValue = std::max(llValue, 0LL);
    llValue = std::min(llValue, static_cast<long long>(iSize) - 1);
    return static_cast<int>(llValue);
}

} // namespace

MouseManager::MouseManager() { ArmSingletonGuard(); }

MouseManager::~MouseManager() = default;

void MouseManager::AddListener(MouseListener* pListener, int iPriority) {
    // A repeated add keeps the first entry's place and priority. The pointer is stored without
    // ownership.
    if (!pListener || HasListener(pListener))
        return;
    m_listeners.push_back({pListener, iPriority});
}

void MouseManager::RemoveListener(MouseListener* pListener) {
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                           [pListener](const ListenerEntry& entry) { return entry.m_pListener == pListener; });
    if (it != m_listeners.end())
        m_listeners.erase(it);
}

bool MouseManager::HasListener(const MouseListener* pListener) const {
    return std::any_of(m_listeners.begin(), m_listeners.end(),
                       [pListener](const ListenerEntry& entry) { return entry.m_pListener == pListener; });
}

void MouseManager::CenterCursor() {
    // At 1920 by 1080 this gives 959 and 539.
    m_iCursorX = Vision::Video.GetXRes() / 2 - 1;
    m_iCursorY = Vision::Video.GetYRes() / 2 - 1;
    // Set outside Update, this flag lasts until the next Update clears the flags.
    m_iChangeFlags |= MouseState::kCursorMoved;
}

void MouseManager::Update(bool bNotify) {
    m_iChangeFlags = 0;
    if (m_pInputMap) {
        // Looked up again every frame: the controls singleton may have been destroyed (and made anew) since.
        m_pInputMap = ControlsConfig::HasInstance() ? &ControlsConfig::GetInstance()->GetInputMap() : nullptr;
    } else if (VInputDeviceManagerPC::IsInitialized()) {
        // Until the input devices are initialised the map stays null, trigger yields 0 and only
        // the mouse itself counts. The same branch fetches the map again in the Update after one
        // that found no controls singleton.
        m_pInputMap = &ControlsConfig::GetInstance()->GetInputMap();
    }

    const auto trigger = [this](int iControl) { return m_pInputMap ? m_pInputMap->GetTriggerState(iControl) : 0.0f; };
    const VMousePC& mouse = VInputDeviceManagerPC::GetMouse();

    // Movement below one pixel adds up across frames: a control held at 1 adds 0.25 per Update, so
    // the cursor moves one pixel in the fourth.
    m_fRemainderX += float(mouse.GetRawControlValue(CT_MOUSE_X_AXIS)) + kCursorControlScale * trigger(kCursorXControl);
    m_fRemainderY += float(mouse.GetRawControlValue(CT_MOUSE_Y_AXIS)) + kCursorControlScale * trigger(kCursorYControl);
    const int iDx = WholePixels(m_fRemainderX);
    const int iDy = WholePixels(m_fRemainderY);
    if (iDx != 0 || iDy != 0) {
        // Each axis is reset only when it moved, so slow movement on the other axis keeps adding
        // up. The reset drops the fraction too: 1.75 moves one pixel and leaves 0.
        if (iDx != 0)
            m_fRemainderX = 0.0f;
        if (iDy != 0)
            m_fRemainderY = 0.0f;
        // The sum is formed in long long so that it cannot overflow before the clamp. The moved
        // flag follows the input, so it is set even when the clamp holds the cursor at the screen
        // edge.
        m_iCursorX = Clamp(static_cast<long long>(m_iCursorX) + iDx, Vision::Video.GetXRes());
        m_iCursorY = Clamp(static_cast<long long>(m_iCursorY) + iDy, Vision::Video.GetYRes());
        m_iChangeFlags |= MouseState::kCursorMoved;
    }

    // The change is found against the state stored by the previous Update, so the store must come
    // last. The down flag is set in each Update while the button is held, which keeps the flags
    // non-zero and the listeners notified even without a change.
    const auto updateButton = [this](unsigned char& bStored, bool bDown, int iChangedFlag, int iDownFlag) {
        if (bDown != (bStored != 0))
            m_iChangeFlags |= iChangedFlag;
        if (bDown)
            m_iChangeFlags |= iDownFlag;
        bStored = bDown ? 1 : 0;
    };
    updateButton(m_bLeftButton, trigger(kLeftButtonControl) + mouse.GetControlValue(CT_MOUSE_LEFT_BUTTON, 0.0f) > 0.0f,
                 MouseState::kLeftChanged, MouseState::kLeftDown);
    // The second button is the middle one and the third is the right one.
    updateButton(m_bSecondButton, mouse.GetControlValue(CT_MOUSE_MIDDLE_BUTTON, 0.0f) > 0.0f,
                 MouseState::kSecondChanged, MouseState::kSecondDown);
    updateButton(m_bThirdButton, mouse.GetControlValue(CT_MOUSE_RIGHT_BUTTON, 0.0f) > 0.0f, MouseState::kThirdChanged,
                 MouseState::kThirdDown);

    m_fWheel = 0.0f;
    const float fUp = mouse.GetControlValue(CT_MOUSE_WHEEL_UP, 0.0f);
    if (fUp != 0.0f) {
        m_iChangeFlags |= MouseState::kWheelMoved;
        m_fWheel = fUp;
    }
    // Down is read after up, so if both are non-zero in one frame the down value replaces the up
    // value.
    const float fDown = mouse.GetControlValue(CT_MOUSE_WHEEL_DOWN, 0.0f);
    if (fDown != 0.0f) {
        m_iChangeFlags |= MouseState::kWheelMoved;
        m_fWheel = -fDown;
    }

    // The state and flags are already up to date here, so the queries work even when no listener
    // is notified.
    if (!bNotify || m_iChangeFlags == 0 || m_listeners.empty())
        return;
    // One snapshot is passed by reference to each listener in turn, so a change a listener makes
    // to it is seen by those after it.
    MouseState state = GetState();
    // Listeners may add or remove listeners (a state change from a handler); one removed meanwhile is skipped.
    const std::vector<ListenerEntry> listeners = m_listeners;
    // The check compares pointers only and does not touch the listener, so one that unregistered
    // and was destroyed during the loop is not called. A listener added during the loop is first
    // called in a later Update.
    for (const ListenerEntry& entry : listeners) {
        if (HasListener(entry.m_pListener))
            entry.m_pListener->OnMouseEvent(state);
    }
}

bool MouseManager::IsLeftButtonDown() const { return (m_iChangeFlags & MouseState::kLeftChanged) && m_bLeftButton; }
bool MouseManager::IsLeftButtonUp() const { return (m_iChangeFlags & MouseState::kLeftChanged) && !m_bLeftButton; }
bool MouseManager::IsSecondButtonDown() const {
    return (m_iChangeFlags & MouseState::kSecondChanged) && m_bSecondButton;
}
bool MouseManager::IsSecondButtonUp() const {
    return (m_iChangeFlags & MouseState::kSecondChanged) && !m_bSecondButton;
}
bool MouseManager::IsThirdButtonDown() const { return (m_iChangeFlags & MouseState::kThirdChanged) && m_bThirdButton; }
bool MouseManager::IsThirdButtonUp() const { return (m_iChangeFlags & MouseState::kThirdChanged) && !m_bThirdButton; }

VisVector_cl MouseManager::GetCursorDirection() const {
    VisVector_cl direction;
    Vision::Game.GetTraceDirFromScreenPos(m_iCursorX, m_iCursorY, direction, 1.0f);
    return direction;
}

MouseState MouseManager::GetState() const {
    MouseState state;
    state.m_bLeftButton = m_bLeftButton;
    state.m_bSecondButton = m_bSecondButton;
    state.m_bThirdButton = m_bThirdButton;
    state.m_fWheel = m_fWheel;
    state.m_iCursorX = m_iCursorX;
    state.m_iCursorY = m_iCursorY;
    state.m_iChangeFlags = m_iChangeFlags;
    return state;
}

} // namespace QL
