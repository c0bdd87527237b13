/*
 * Keeps one pointer, shared by all contexts, to the current one; activation, deactivation and
 * destruction keep it from dangling.
 */
#include <platform/engineplugin/VShadowContext.h>

namespace {
VShadowContext* g_pActiveContext = nullptr;
} // namespace

VShadowContext::VShadowContext(VisRenderContext_cl* pRenderContext, int iMapSize, const VisVector_cl& color,
                               const char* szShaderLibrary)
    : m_pRenderContext(pRenderContext), m_iMapSize(iMapSize), m_color(color),
      m_shaderLibrary(szShaderLibrary ? szShaderLibrary : "") {}

VShadowContext::~VShadowContext() {
    // Destroying a context that is not current must leave the current one in place.
    if (g_pActiveContext == this)
        g_pActiveContext = nullptr;
}

void VShadowContext::SetActivate(bool bActive) {
    // Activating B while A is current leaves A's own flag true.
    m_bActive = bActive;
    if (bActive)
        g_pActiveContext = this;
    else if (g_pActiveContext == this)
        g_pActiveContext = nullptr;
}

VShadowContext* VShadowContext::GetActiveContext() { return g_pActiveContext; }
