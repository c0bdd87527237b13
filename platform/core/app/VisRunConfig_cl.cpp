/*
 * Holds the process-wide run configuration and decides whether a run has to be headless.
 */
#include <platform/core/app/VisRunConfig_cl.h>

#include <cstdlib>
#include <initializer_list>

namespace {
VisRunConfig_cl& Config() {
    static VisRunConfig_cl* pConfig = new VisRunConfig_cl();
    return *pConfig;
}
} // namespace

bool VisRunConfig_cl::IsHeadlessRun(bool bHeadlessAsked) {
    if (bHeadlessAsked)
        return true;
    // A variable set to an empty string counts as unset; one non-empty value is enough for a
    // windowed run.
    for (const char* szName : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* szValue = std::getenv(szName);
        if (szValue && *szValue)
            return false;
    }
    return true;
}

void Vision::SetRunConfig(const VisRunConfig_cl& config) { Config() = config; }
const VisRunConfig_cl& Vision::GetRunConfig() { return Config(); }
