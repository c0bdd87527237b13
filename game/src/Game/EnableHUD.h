#pragma once

#include <platform/base/VAction.h>

namespace QL {

// Console command "EnableHUD [T|F]": sets the HUD on or off, or toggles it without a boolean argument.
class EnableHUD : public VAction {
    V_DECLARE_DYNCREATE(EnableHUD)

public:
    static constexpr const char* kUsage = "Usage: EnableHUD [PARAMETER]\n//  T  Enable HUD.\n//  F  Disable HUD.\n//  "
                                          "-h Show help text (even with --help).\n//  (Toggle without any parameter)";

    int Execute(VArgList& args) override;

    // The process-wide HUD flag; true at start.
    static bool IsHudEnabled();
    static void SetHudEnabled(bool enabled);
};

} // namespace QL
