#pragma once

class DeferredRenderingSystem_cl;

// Renderer settings. The null renderer only records them; a windowed renderer applies them.
class VisRenderer_cl {
public:
    static void SetModelSortingCriterion(int iCriterion);
    static int GetModelSortingCriterion();

    // On by default, as with a renderer that finds occlusion queries on the hardware.
    static void SetUseHardwareOcclusion(bool bUse);
    static bool GetUseHardwareOcclusion();

    // The deferred rendering system the renderer runs: none on this platform, which builds none.
    static DeferredRenderingSystem_cl* GetDeferredRenderingSystem() { return nullptr; }
};
