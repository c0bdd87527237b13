/*
 * Keeps the active back-end in one function-local static pointer that it does not own, and reads
 * null as the null renderer, so GetActive works before any SetActive call.
 */
#include <platform/core/render/IVisRenderBackend_cl.h>

#include <platform/core/render/VisNullRenderer_cl.h>

namespace {
IVisRenderBackend_cl*& ActiveSlot() {
    static IVisRenderBackend_cl* pActive = nullptr;
    return pActive;
}
} // namespace

IVisRenderBackend_cl& IVisRenderBackend_cl::GetActive() {
    IVisRenderBackend_cl* pActive = ActiveSlot();
    return pActive ? *pActive : VisNullRenderer_cl::GetInstance();
}

void IVisRenderBackend_cl::SetActive(IVisRenderBackend_cl* pBackend) { ActiveSlot() = pBackend; }
