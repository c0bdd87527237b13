#pragma once

#include <platform/base/VRefCounter.h>

#include <vector>

class VisRenderContext_cl;

// The engine's register of render contexts. Registered contexts other than the main one are rendered each
// frame, before the main context, in the order they were added.
class VisRenderContextManager_cl {
public:
    // The same object as VisRenderContext_cl::GetMainRenderContext.
    static VisRenderContext_cl* GetMainRenderContext();

    // Holds the context until it is removed; adding a registered context again changes nothing.
    static void Add(VisRenderContext_cl* pContext);
    static void Remove(VisRenderContext_cl* pContext);
    static int GetContextCount();
    static VisRenderContext_cl* GetContext(int iIndex);
    // A copy of the register, so that a context rendered may add or remove others.
    static std::vector<VSmartPtr<VisRenderContext_cl>> GetContexts();
};
