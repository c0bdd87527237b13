#pragma once

namespace QL {

// What mouse listeners get: a snapshot of the mouse manager at notification time.
struct MouseState {
    // Bits of m_iChangeFlags.
    static constexpr int kCursorMoved = 0x2;
    static constexpr int kLeftChanged = 0x4;
    static constexpr int kLeftDown = 0x8;
    static constexpr int kSecondChanged = 0x10;
    static constexpr int kSecondDown = 0x20;
    static constexpr int kThirdChanged = 0x40;
    static constexpr int kThirdDown = 0x80;
    static constexpr int kWheelMoved = 0x100;

    unsigned char m_bLeftButton = 0;
    unsigned char m_bSecondButton = 0;
    unsigned char m_bThirdButton = 0;
    // This frame's wheel movement: positive up, 0 when none.
    float m_fWheel = 0.0f;
    int m_iCursorX = 0;
    int m_iCursorY = 0;
    int m_iChangeFlags = 0;
};

} // namespace QL
