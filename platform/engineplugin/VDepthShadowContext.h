/*
 * Extends the general shadow context with three flags that are set at construction and read by
 * index.
 */
#pragma once

#include <platform/engineplugin/VShadowContext.h>

// A depth shadow map.
class VDepthShadowContext : public VShadowContext {
public:
    VDepthShadowContext(VisRenderContext_cl* pRenderContext, int iMapSize, const VisVector_cl& color,
                        const char* szShaderLibrary, bool bFlag1, bool bFlag2, bool bFlag3);

    // An index outside 0 to 2 gives false instead of reading past the array.
    bool GetFlag(int iIndex) const { return iIndex >= 0 && iIndex < 3 && m_bFlags[iIndex]; }

private:
    bool m_bFlags[3];
};
