#pragma once

#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VColorRef.h>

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
    // Texture quality as a size reduction: level q (0 = full, negative counts as 0) draws every loaded texture
    // with both sides halved q times, never below 1 pixel, from the texture's own smaller mip levels where it
    // has them. Render targets keep their size.
    static void SetTextureQuality(int iLevel);
    static int GetTextureQuality();

    // The renderer's own (fake) shadows and its shadow settings; all off by default.
    static void SetUseFakeShadows(bool bUse);
    static bool GetUseFakeShadows();
    // Entities and static geometry.
    static void SetShadowCasters(bool bEntities, bool bStaticGeometry);
    static void GetShadowCasters(bool& bEntities, bool& bStaticGeometry);
    static void SetShadowReceivers(bool bEntities, bool bStaticGeometry);
    static void GetShadowReceivers(bool& bEntities, bool& bStaticGeometry);
    static void SetMaxShadowDistance(float fDistance);
    static float GetMaxShadowDistance();
    static void SetFakeShadowDirection(const VisVector_cl& direction);
    static VisVector_cl GetFakeShadowDirection();
    static void SetFakeShadowColor(VColorRef color);
    static VColorRef GetFakeShadowColor();

    // The deferred rendering system the renderer runs: none on this platform, which builds none.
    static DeferredRenderingSystem_cl* GetDeferredRenderingSystem() { return nullptr; }
};
