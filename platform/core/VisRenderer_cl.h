#pragma once

// Renderer settings. The null renderer only records them; a windowed renderer applies them.
class VisRenderer_cl {
public:
    static void SetModelSortingCriterion(int iCriterion);
    static int GetModelSortingCriterion();

    // On by default, as with a renderer that finds occlusion queries on the hardware.
    static void SetUseHardwareOcclusion(bool bUse);
    static bool GetUseHardwareOcclusion();
};
