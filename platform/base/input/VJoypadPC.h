#pragma once

#include <platform/base/input/IVInputDevice.h>

#include <cstdint>

// One pad slot, codes 0-65: buttons read 0 or 1, stick halves and triggers 0..1. Code 32 ("Any Button")
// reads 1 while any button is down or a trigger is above half. An empty slot reads 0 everywhere.
class VJoypadPC : public IVInputDevice {
public:
    VJoypadPC();

    bool IsActive() const { return m_bActive; }
    // The identifier of the pad model in the slot; 0 for an empty slot.
    uint32_t GetDeviceId() const { return m_uiDeviceId; }

protected:
    bool AcceptsControl(int iControl) const override;
    bool IsButton(int iControl) const override;
    void FinishFrame() override;
    void Clear() override;

private:
    friend class VInputDeviceManagerPC;

    void Connect(uint32_t uiDeviceId);
    void Disconnect();

    bool m_bActive = false;
    uint32_t m_uiDeviceId = 0;
};
