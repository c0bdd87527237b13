#pragma once

#include <cstddef>
#include <vector>

// A PC input device: a range of numbered controls whose values change only in
// VInputDeviceManagerPC::Update and then stay fixed for the whole frame.
class IVInputDevice {
public:
    // A control counts as down while its value is above this.
    static constexpr float kDownThreshold = 0.5f;

    IVInputDevice(const IVInputDevice&) = delete;
    IVInputDevice& operator=(const IVInputDevice&) = delete;
    virtual ~IVInputDevice() = default;

    int GetDeviceType() const { return m_iDeviceType; }

    // The control's value when its magnitude is above the dead zone, else 0. Unknown codes read 0.
    float GetControlValue(int iControl, float fDeadZone) const;
    // An integer reading: pixels for mouse movement, notches for the wheel, the rounded value elsewhere.
    virtual int GetRawControlValue(int iControl) const;
    const char* GetControlName(int iControl) const;

    // The value the control had in the frame before this one; single hits are the edges between the two.
    float GetPreviousControlValue(int iControl) const;

protected:
    explicit IVInputDevice(int iDeviceType);

    bool IsInRange(int iControl) const { return iControl >= m_iFirstControl && iControl <= m_iLastControl; }
    // Whether events may set the control (derived controls such as "Any Key" are computed).
    virtual bool AcceptsControl(int iControl) const = 0;
    // The controls that a focus loss releases.
    virtual bool IsButton(int iControl) const = 0;
    // Computes the derived and device-specific values once the frame's events are applied.
    virtual void FinishFrame() {}
    // Back to the state of a new device: every control up, nothing pending.
    virtual void Clear();

    float& FrameValue(int iControl) { return m_values[std::size_t(iControl - m_iFirstControl)]; }
    float FrameValue(int iControl) const { return m_values[std::size_t(iControl - m_iFirstControl)]; }
    void ZeroFrameValues();
    void ReleaseAllControls();

private:
    friend class VInputDeviceManagerPC;

    void BeginFrame();
    void SetControl(int iControl, float fValue);
    void ReleaseButtons();
    void EndFrame();

    int m_iDeviceType;
    int m_iFirstControl;
    int m_iLastControl;
    std::vector<float> m_latched;  // the state after the events applied so far
    std::vector<float> m_peak;     // the largest value set during the frame being applied
    std::vector<float> m_values;   // this frame's values
    std::vector<float> m_previous; // the previous frame's values
};
