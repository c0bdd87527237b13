/*
 * Turns the input of one update into control values for the frame. The manager calls BeginFrame,
 * then SetControl as events are applied, then EndFrame; the getters read the result. The four
 * arrays have equal length and are indexed by control code minus first code.
 */
#include <platform/base/input/IVInputDevice.h>

#include <platform/base/input/VInputCodeTable.h>

#include <algorithm>
#include <cmath>

IVInputDevice::IVInputDevice(int iDeviceType)
    : m_iDeviceType(iDeviceType), m_iFirstControl(VInputCodeTable::GetFirstControl(iDeviceType)),
      m_iLastControl(VInputCodeTable::GetLastControl(iDeviceType)) {
    // Both ends are inclusive, hence the + 1. A type without controls has -1 at both ends, which
    // the formula alone would count as one control.
    const size_t count = m_iFirstControl < 0 ? 0 : size_t(m_iLastControl - m_iFirstControl + 1);
    m_latched.assign(count, 0.f);
    m_peak.assign(count, 0.f);
    m_values.assign(count, 0.f);
    m_previous.assign(count, 0.f);
}

float IVInputDevice::GetControlValue(int iControl, float fDeadZone) const {
    if (!IsInRange(iControl))
        return 0.f;
    const float fValue = FrameValue(iControl);
    return std::fabs(fValue) > fDeadZone ? fValue : 0.f;
}

int IVInputDevice::GetRawControlValue(int iControl) const {
    return IsInRange(iControl) ? int(std::lround(FrameValue(iControl))) : 0;
}

const char* IVInputDevice::GetControlName(int iControl) const {
    return VInputCodeTable::GetControlName(m_iDeviceType, iControl);
}

float IVInputDevice::GetPreviousControlValue(int iControl) const {
    return IsInRange(iControl) ? m_previous[iControl - m_iFirstControl] : 0.f;
}

void IVInputDevice::ZeroFrameValues() { std::fill(m_values.begin(), m_values.end(), 0.f); }

// Leaves m_values alone, so the current frame's readings hold until the next EndFrame.
void IVInputDevice::ReleaseAllControls() {
    std::fill(m_latched.begin(), m_latched.end(), 0.f);
    std::fill(m_peak.begin(), m_peak.end(), 0.f);
}

void IVInputDevice::BeginFrame() {
    // m_latched is not reset here: a held key stays down without new events.
    m_previous = m_values;
    std::fill(m_peak.begin(), m_peak.end(), 0.f);
}

void IVInputDevice::SetControl(int iControl, float fValue) {
    if (!IsInRange(iControl) || !AcceptsControl(iControl))
        return;
    const size_t i = size_t(iControl - m_iFirstControl);
    m_latched[i] = fValue;
    m_peak[i] = std::max(m_peak[i], fValue);
}

void IVInputDevice::ReleaseButtons() {
    for (int iControl = m_iFirstControl; iControl <= m_iLastControl; ++iControl) {
        if (!IsButton(iControl))
            continue;
        const size_t i = size_t(iControl - m_iFirstControl);
        m_latched[i] = 0.f;
        // The peak goes too, otherwise a press earlier in the same update would pass for a tap in
        // EndFrame.
        m_peak[i] = 0.f;
    }
}

void IVInputDevice::EndFrame() {
    // A control that went down and back up since the last update reads down for this one frame;
    // its latched state takes over at the next update, so a short tap is never lost.
    for (size_t i = 0; i < m_values.size(); ++i) {
        // Example: 1 then 0 within one update leaves latched 0 and peak 1, so the control reads 1;
        // at the next update the peak is 0 and it reads 0.
        const bool bTapped = m_latched[i] <= kDownThreshold && m_peak[i] > kDownThreshold;
        m_values[i] = bTapped ? m_peak[i] : m_latched[i];
    }
    FinishFrame();
}

void IVInputDevice::Clear() {
    ReleaseAllControls();
    std::fill(m_values.begin(), m_values.end(), 0.f);
    std::fill(m_previous.begin(), m_previous.end(), 0.f);
}
