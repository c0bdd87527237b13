#include <platform/core/app/VisRunConfig_cl.h>

namespace {
VisRunConfig_cl& Config() {
    static VisRunConfig_cl* pConfig = new VisRunConfig_cl();
    return *pConfig;
}
} // namespace

void Vision::SetRunConfig(const VisRunConfig_cl& config) { Config() = config; }
const VisRunConfig_cl& Vision::GetRunConfig() { return Config(); }
