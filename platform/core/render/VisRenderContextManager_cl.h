#pragma once

class VisRenderContext_cl;

// The engine's register of render contexts.
class VisRenderContextManager_cl {
public:
    // The same object as VisRenderContext_cl::GetMainRenderContext.
    static VisRenderContext_cl* GetMainRenderContext();
};
