#include <platform/core/render/VisRenderContextManager_cl.h>

#include <platform/core/render/VisRenderContext_cl.h>

VisRenderContext_cl* VisRenderContextManager_cl::GetMainRenderContext() {
    return VisRenderContext_cl::GetMainRenderContext();
}
