#pragma once

#include <platform/base/VAction.h>

namespace QL {

class ConfigSection;

// Console command "FXSettings NUMBER": applies the effect quality level NUMBER (taken modulo the number of
// levels) of the "Graphics" section of game.cfg.
class FXSettings : public VAction {
    V_DECLARE_DYNCREATE(FXSettings)

public:
    static constexpr const char* kUsage =
        "Usage: FXSettings NUMBER\n//  0-%d  Apply setting 0,1 or 2.\n//  -h Show help text (even with --help).";

    int Execute(VArgList& args) override;

    // The level a number selects among `levels` effect levels: the non-negative remainder, so -1 is the top
    // level. `levels` must be above 0.
    static int SelectLevel(int number, int levels);

private:
    // The number of effect levels of the section; a missing section, or one without levels, has none.
    static int GetEffectLevelCount(const ConfigSection* section);
};

} // namespace QL
