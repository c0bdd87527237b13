/*
 * Hands the common shadow settings to the base class and keeps only the flag here.
 */
#include <platform/engineplugin/VVarianceShadowContext.h>

VVarianceShadowContext::VVarianceShadowContext(VisRenderContext_cl* pRenderContext, int iMapSize,
                                               const VisVector_cl& color, const char* szShaderLibrary, bool bFlag)
    : VShadowContext(pRenderContext, iMapSize, color, szShaderLibrary), m_bFlag(bFlag) {}
