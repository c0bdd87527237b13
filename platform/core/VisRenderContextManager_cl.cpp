/*
 * Forwards to VisRenderContext_cl, so both classes name the same main context.
 */
#include <platform/core/VisRenderContextManager_cl.h>

#include <platform/core/VisRenderContext_cl.h>

VisRenderContext_cl* VisRenderContextManager_cl::GetMainRenderContext() {
    return VisRenderContext_cl::GetMainRenderContext();
}
