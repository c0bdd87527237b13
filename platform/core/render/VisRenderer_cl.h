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

    // Texture filtering the windowed renderer applies: the largest anisotropy (1 = none) and the mip LOD bias.
    static void SetMaxAnisotropy(float fAnisotropy);
    static float GetMaxAnisotropy();
    static void SetTextureLODBias(float fBias);
    static float GetTextureLODBias();
    // Texture quality level: 0 is full size; each level halves both sides of the textures the windowed renderer
    // uploads (never below one pixel).
    static void SetTextureQuality(int iLevel);
    static int GetTextureQuality();

    // The deferred rendering system the renderer runs: none on this platform, which builds none.
    static DeferredRenderingSystem_cl* GetDeferredRenderingSystem() { return nullptr; }
};
