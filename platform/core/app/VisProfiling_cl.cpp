#include <platform/core/app/VisProfiling_cl.h>

VisProfiling_cl& Vision::GetProfiling() {
    static VisProfiling_cl* pProfiling = new VisProfiling_cl();
    return *pProfiling;
}

namespace Vision {
VisProfiling_cl& Profiling = GetProfiling();
} // namespace Vision
