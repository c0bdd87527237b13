/*
 * Passes the map size, colour and shader library on to the general shadow context and keeps the
 * three flags in argument order.
 */
#include <platform/engineplugin/VDepthShadowContext.h>

VDepthShadowContext::VDepthShadowContext(VisRenderContext_cl* pRenderContext, int iMapSize, const VisVector_cl& color,
                                         const char* szShaderLibrary, bool bFlag1, bool bFlag2, bool bFlag3)
    : VShadowContext(pRenderContext, iMapSize, color, szShaderLibrary), m_bFlags{bFlag1, bFlag2, bFlag3} {}
