// The pad calibration text (profile section "controls", key "calibration") for the pad it names.
#include "fuzz/GameFuzzSupport.h"

#include "settings/config/ControlsConfig.h"
#include "settings/config/GamepadCalibration.h"

#include <platform/base/input/VInputInjection.h>

TL_FUZZ_TARGET(calibration) {
    // Declared first so that it is destroyed last, after the singletons released below; its
    // destructor then drops the ProfileStore that holds this input.
    tlfuzz::UserFolderScope user;
    {
        QL::ProfileStore* store = QL::ProfileStore::GetInstance();
        store->SetSection("controls");
        store->SetValue("gamepad", "0");
        store->SetValue("calibration", std::string(reinterpret_cast<const char*>(data), size));
        bool pending = false;
        QL::GamepadCalibration* calibration = QL::GamepadCalibration::GetInstance();
        if (calibration->Load(pending)) {
            // Runs from 0 through kLastValidCode inclusive, feeding each mapped code straight into
            // RemapCode. The results are ignored: the calls only have to finish without a crash.
            for (int code = 0; code <= QL::GamepadCalibration::kLastValidCode; ++code)
                calibration->RemapCode(calibration->MapButton(code));
        }
    }
    QL::GamepadCalibration::DestroyInstance();
    QL::ControlsConfig::DestroyInstance();
    VInputInjection::Reset();
    return 0;
}
