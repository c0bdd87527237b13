/*
 * Keeps one ordered list of reference-counted contexts behind static functions. The main context
 * is not added here; it comes from VisRenderContext_cl and appears in the list only if someone
 * adds it.
 */
#include <platform/core/render/VisRenderContextManager_cl.h>

#include <platform/core/render/VisRenderContext_cl.h>

#include <algorithm>

namespace {
// Created on first use and never deleted, so the list can still be used during static destruction
// at exit.
std::vector<VSmartPtr<VisRenderContext_cl>>& Contexts() {
    static auto* pContexts = new std::vector<VSmartPtr<VisRenderContext_cl>>();
    return *pContexts;
}
} // namespace

VisRenderContext_cl* VisRenderContextManager_cl::GetMainRenderContext() {
    return VisRenderContext_cl::GetMainRenderContext();
}

void VisRenderContextManager_cl::Add(VisRenderContext_cl* pContext) {
    if (!pContext)
        return;
    auto& contexts = Contexts();
    if (std::find(contexts.begin(), contexts.end(), pContext) == contexts.end())
        contexts.push_back(pContext);
}

void VisRenderContextManager_cl::Remove(VisRenderContext_cl* pContext) {
    auto& contexts = Contexts();
    auto it = std::find(contexts.begin(), contexts.end(), pContext);
    if (it != contexts.end()) {
        // Holds the context past the erase, so if this was the last reference, its destructor runs
        // when the list is already consistent again.
        VSmartPtr<VisRenderContext_cl> spKeep = *it;
        contexts.erase(it);
    }
}

int VisRenderContextManager_cl::GetContextCount() { return static_cast<int>(Contexts().size()); }

VisRenderContext_cl* VisRenderContextManager_cl::GetContext(int iIndex) {
    auto& contexts = Contexts();
    return iIndex >= 0 && iIndex < static_cast<int>(contexts.size()) ? contexts[static_cast<size_t>(iIndex)].GetPtr()
                                                                     : nullptr;
}

std::vector<VSmartPtr<VisRenderContext_cl>> VisRenderContextManager_cl::GetContexts() { return Contexts(); }
