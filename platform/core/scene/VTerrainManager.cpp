/*
 * Provides the shared terrain manager, built on first use, whose lookup gives null.
 */
#include <platform/core/scene/VTerrainManager.h>

VTerrainManager& VTerrainManager::GlobalManager() {
    static VTerrainManager manager;
    return manager;
}

VTerrain* VTerrainManager::GetResourceByIndex(int /*iIndex*/) const { return nullptr; }
