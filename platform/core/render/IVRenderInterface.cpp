#include <platform/core/render/IVRenderInterface.h>

#include <platform/core/render/VisDrawList_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>

void IVRenderInterface::DrawText3D(const VisVector_cl& position, const char* szText, VColorRef color) {
    VisDrawList_cl::Item3D item;
    item.m_kind = "text";
    item.m_position = position;
    item.m_text = szText ? szText : "";
    item.m_color = color;
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add3D(std::move(item));
}
