/*
 * Collects mouse movement and wheel notches in pending sums while events arrive, then FinishFrame
 * turns them into the frame's readings and starts the sums again from zero. Integer readings serve
 * raw queries, float ones the frame values.
 */
#include <platform/base/input/VMousePC.h>

#include <platform/base/input/VInputCodes.h>

#include <limits>

namespace {
// Keeps a frame's sum within int even for absurd injected totals.
int AddSaturated(int a, long long b) {
    // Adding in long long cannot overflow here, so the range checks below see the true sum.
    const long long sum = a + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
} // namespace

VMousePC::VMousePC() : IVInputDevice(INPUT_DEVICE_MOUSE) {}

int VMousePC::GetRawControlValue(int iControl) const {
    switch (iControl) {
    case CT_MOUSE_X_AXIS:
        return m_iDx;
    case CT_MOUSE_Y_AXIS:
        return m_iDy;
    case CT_MOUSE_WHEEL_UP:
        return m_iWheelUp;
    case CT_MOUSE_WHEEL_DOWN:
        return m_iWheelDown;
    default:
        return IVInputDevice::GetRawControlValue(iControl);
    }
}

// Only buttons are accepted as control values; movement and wheel arrive through AddMovement and
// AddWheel, and FinishFrame overwrites their frame values.
bool VMousePC::AcceptsControl(int iControl) const { return IsButton(iControl); }

bool VMousePC::IsButton(int iControl) const {
    return iControl != CT_MOUSE_WHEEL_UP && iControl != CT_MOUSE_WHEEL_DOWN && iControl != CT_MOUSE_X_AXIS &&
           iControl != CT_MOUSE_Y_AXIS;
}

// Movement lasts one frame: without new events the next call reads 0. Three notches up give a raw
// value of 3 and a frame value of 0.003.
void VMousePC::FinishFrame() {
    m_iDx = m_iPendingDx;
    m_iDy = m_iPendingDy;
    m_iWheelUp = m_iPendingWheelUp;
    m_iWheelDown = m_iPendingWheelDown;
    m_iPendingDx = m_iPendingDy = m_iPendingWheelUp = m_iPendingWheelDown = 0;
    FrameValue(CT_MOUSE_X_AXIS) = float(m_iDx);
    FrameValue(CT_MOUSE_Y_AXIS) = float(m_iDy);
    FrameValue(CT_MOUSE_WHEEL_UP) = float(m_iWheelUp) * kWheelNotchValue;
    FrameValue(CT_MOUSE_WHEEL_DOWN) = float(m_iWheelDown) * kWheelNotchValue;
}

void VMousePC::Clear() {
    IVInputDevice::Clear();
    m_iPendingDx = m_iPendingDy = m_iPendingWheelUp = m_iPendingWheelDown = 0;
    m_iDx = m_iDy = m_iWheelUp = m_iWheelDown = 0;
}

void VMousePC::AddMovement(int iDx, int iDy) {
    m_iPendingDx = AddSaturated(m_iPendingDx, iDx);
    m_iPendingDy = AddSaturated(m_iPendingDy, iDy);
}

void VMousePC::AddWheel(int iNotches) {
    // Up and down are summed apart, so opposite notches in one frame do not cancel. Widening
    // before the negation keeps the smallest int valid.
    if (iNotches > 0)
        m_iPendingWheelUp = AddSaturated(m_iPendingWheelUp, iNotches);
    else if (iNotches < 0)
        m_iPendingWheelDown = AddSaturated(m_iPendingWheelDown, -static_cast<long long>(iNotches));
}
