#pragma once

#include <platform/base/input/IVInputDevice.h>

// The keyboard, codes 66-214. Code 66 ("Any Key") reads 1 while any other key is down.
class VKeyboardPC : public IVInputDevice {
public:
    VKeyboardPC();

protected:
    bool AcceptsControl(int iControl) const override;
    bool IsButton(int iControl) const override;
    void FinishFrame() override;
};
