/*
 * Keeps one HUD flag for the process and a console command that sets it from a boolean argument or
 * flips it.
 */
#include "Game/EnableHUD.h"

#include "Game/TL_Modules.h"

#include <cstring>

namespace QL {

V_IMPLEMENT_ACTION(EnableHUD, VAction, &g_tlActionsModule, "EnableHUD", "")

namespace {
bool s_hudEnabled = true;
} // namespace

bool EnableHUD::IsHudEnabled() { return s_hudEnabled; }

void EnableHUD::SetHudEnabled(bool enabled) { s_hudEnabled = enabled; }

int EnableHUD::Execute(VArgList& args) {
    const char* rawArgs = args.GetRawArgs();
    // Compared with the whole raw argument text, so "-h" followed by more is handled as an
    // ordinary call.
    if (std::strcmp(rawArgs, "-h") == 0 || std::strcmp(rawArgs, "--help") == 0) {
        Print(kUsage);
        return 1;
    }
    if (args.IsBool(1))
        s_hudEnabled = args.GetBool(1);
    else
        s_hudEnabled = !s_hudEnabled;
    // HudManager::SetEnabled takes the flag once the HUD manager exists.
    Print(s_hudEnabled ? "Hud enabled." : "Hud disabled.");
    return 1;
}

} // namespace QL
