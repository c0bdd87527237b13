#pragma once

namespace QL {

// A watched key of the InputMapper's key table.
struct KeyState {
    enum State { KEY_UP = 0, KEY_RELEASED = 1, KEY_PRESSED = 2, KEY_HELD = 3 };

    // Means "no key": no watched key range contains it.
    static constexpr int kNoKey = 66;

    // Reads the keyboard: down moves to pressed, then held; up moves to released, then up.
    void Poll();

    int m_iKeyCode = kNoKey;
    bool m_bUnused = false;
    int m_iState = KEY_UP;
};

} // namespace QL
