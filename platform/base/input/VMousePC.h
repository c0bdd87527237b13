#pragma once

#include <platform/base/input/IVInputDevice.h>

// The mouse, codes 39-50: buttons 39-41, the wheel (42 up, 43 down, 0.001 per notch of the frame) and the
// frame's summed movement in pixels (49 right positive, 50 down positive).
class VMousePC : public IVInputDevice {
public:
    static constexpr float kWheelNotchValue = 0.001f;

    VMousePC();

    int GetRawControlValue(int iControl) const override;

protected:
    bool AcceptsControl(int iControl) const override;
    bool IsButton(int iControl) const override;
    void FinishFrame() override;
    void Clear() override;

private:
    friend class VInputDeviceManagerPC;

    void AddMovement(int iDx, int iDy);
    void AddWheel(int iNotches);

    // Summed while the frame's events are applied.
    int m_iPendingDx = 0;
    int m_iPendingDy = 0;
    int m_iPendingWheelUp = 0;
    int m_iPendingWheelDown = 0;
    // This frame's readings.
    int m_iDx = 0;
    int m_iDy = 0;
    int m_iWheelUp = 0;
    int m_iWheelDown = 0;
};
