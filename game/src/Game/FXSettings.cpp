/*
 * Switches the effect quality from the console: Execute looks up the graphics section, asks for
 * its level count, folds the given number into that range and applies it, or prints why not or how
 * to use it.
 */
#include "Game/FXSettings.h"

#include "Game/TL_Modules.h"
#include "settings/config/ConfigManager.h"
#include "settings/config/GraphicsConfig.h"

namespace QL {

V_IMPLEMENT_ACTION(FXSettings, VAction, &g_tlActionsModule, "FXSettings", "")

int FXSettings::SelectLevel(int number, int levels) { return ((number % levels) + levels) % levels; }

int FXSettings::GetEffectLevelCount(const ConfigSection* section) {
    const auto* graphics = dynamic_cast<const GraphicsConfig*>(section);
    return graphics ? graphics->GetEffectsLevelCount() : 0;
}

int FXSettings::Execute(VArgList& args) {
    ConfigSection* section =
        ConfigManager::HasInstance() ? ConfigManager::GetInstance()->GetSection("Graphics") : nullptr;
    auto* graphics = dynamic_cast<GraphicsConfig*>(section);
    // A section without levels counts as none: a level modulo 0 has no meaning.
    const int levels = GetEffectLevelCount(graphics);
    if (args.IsInt(1)) {
        if (levels > 0) {
            // With 3 levels, 4 selects level 1 and -1 selects level 2. A count above 0 also proves
            // that graphics is not null.
            const int level = SelectLevel(args.GetInt(1), levels);
            graphics->SetGraphicEffects(level, true);
            Print("Switched to FX settings %d.", level);
        } else {
            Print("Unable to switch FX settings.");
        }
        return 1;
    }
    // Without levels the usage text shows the range 0-2.
    Print(kUsage, levels > 0 ? levels - 1 : 2);
    return 1;
}

} // namespace QL
