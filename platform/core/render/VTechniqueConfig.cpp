/*
 * Creates the one shared configuration on first use and never deletes it.
 */
#include <platform/core/render/VTechniqueConfig.h>

VTechniqueConfig& VTechniqueConfig::GetGlobalConfig() {
    static VTechniqueConfig* pConfig = new VTechniqueConfig();
    return *pConfig;
}
