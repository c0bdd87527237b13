/*
 * Steps a key's state from the keyboard and the previous state, so each Poll counts as one step: a
 * second Poll in the same frame already turns pressed into held.
 */
#include "game/input/KeyState.h"

#include <platform/base/input/VInputDeviceManagerPC.h>

namespace QL {

void KeyState::Poll() {
    const bool bDown = VInputDeviceManagerPC::GetKeyboard().GetControlValue(m_iKeyCode, 0.0f) > 0.0f;
    if (bDown)
        m_iState = (m_iState == KEY_HELD || m_iState == KEY_PRESSED) ? KEY_HELD : KEY_PRESSED;
    else
        m_iState = (m_iState == KEY_UP || m_iState == KEY_RELEASED) ? KEY_UP : KEY_RELEASED;
}

} // namespace QL
