#pragma once

#include <platform/core/scene/VResourceManager.h>

class VTerrain;

// The engine's terrain resources. The game's halls are scenes of static geometry, and no scene format of ours
// carries a terrain, so the manager holds none.
class VTerrainManager : public VResourceManager {
public:
    static VTerrainManager& GlobalManager();

    int GetResourceCount() const override { return 0; }
    // The terrain of that index in load order; none outside 0 .. GetResourceCount() − 1.
    VTerrain* GetResourceByIndex(int iIndex) const;
};
