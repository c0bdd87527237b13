/*
 * Extends the shadow context with a flag fixed at construction, and opens the base's protected
 * constructor to callers.
 */
#pragma once

#include <platform/engineplugin/VShadowContext.h>

// A variance shadow map.
class VVarianceShadowContext : public VShadowContext {
public:
    VVarianceShadowContext(VisRenderContext_cl* pRenderContext, int iMapSize, const VisVector_cl& color,
                           const char* szShaderLibrary, bool bFlag);

    bool GetFlag() const { return m_bFlag; }

private:
    bool m_bFlag;
};
