// The control bindings text (profile section "controls", key "map"), read and applied to the input map.
#include "fuzz/GameFuzzSupport.h"

#include "settings/config/ControlsConfig.h"

#include <platform/base/input/VInputInjection.h>

TL_FUZZ_TARGET(bindings) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    QL::ControlsConfig::GetInstance()->LoadBindings(text.c_str(), true);
    QL::ControlsConfig::DestroyInstance();
    VInputInjection::Reset();
    QL::ProblemReporter::GetInstance().ResetAll();
    return 0;
}
