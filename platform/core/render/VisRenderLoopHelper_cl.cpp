#include <platform/core/render/VisRenderLoopHelper_cl.h>

#include <platform/core/render/IVRender2DInterface.h>
#include <platform/core/render/VisDrawList_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>

#include <utility>

namespace {
IVRender2DInterface& Overlay() {
    static auto* pInterface = new IVRender2DInterface();
    return *pInterface;
}
} // namespace

void VisRenderLoopHelper_cl::ClearScreen(int iFlags, VColorRef color, float fDepth, unsigned int uiStencil,
                                         int iArgument) {
    VisDrawList_cl::Item2D item;
    item.m_kind = "clear";
    item.m_color = (unsigned(color.a) << 24) | (unsigned(color.r) << 16) | (unsigned(color.g) << 8) | color.b;
    item.m_iFlags = iFlags;
    item.m_fDepth = fDepth;
    item.m_iStencil = static_cast<int>(uiStencil);
    item.m_iArgument = iArgument;
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add2D(std::move(item));
}

IVRender2DInterface* VisRenderLoopHelper_cl::BeginOverlayRendering() {
    Overlay().ResetScissor();
    return &Overlay();
}

void VisRenderLoopHelper_cl::EndOverlayRendering() { Overlay().ResetScissor(); }
