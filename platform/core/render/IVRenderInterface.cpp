/*
 * Records 3D debug text and spheres as items of the null renderer's draw list. Each call fills a
 * fresh item and moves it into the list that is current at that moment.
 */
#include <platform/core/render/IVRenderInterface.h>

#include <platform/core/render/VisDrawList_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>

void IVRenderInterface::DrawText3D(const VisVector_cl& position, const char* szText, VColorRef color) {
    VisDrawList_cl::Item3D item;
    item.m_kind = "text";
    item.m_position = position;
    // Null text is recorded as an empty string, so the item is still added.
    item.m_text = szText ? szText : "";
    item.m_color = color;
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add3D(std::move(item));
}

void IVRenderInterface::RenderSphere(const VisVector_cl& centre, float fRadius, VColorRef color,
                                     const VSimpleRenderState_t& state, int iFlags, int iSegmentsU, int iSegmentsV) {
    VisDrawList_cl::Item3D item;
    item.m_kind = "sphere";
    item.m_position = centre;
    item.m_fRadius = fRadius;
    item.m_color = color;
    // Slot 0 holds the transparency mode and slot 1 the state flags; the separate iFlags argument
    // goes to m_iFlags.
    item.m_iRenderState[0] = state.m_iTransparency;
    item.m_iRenderState[1] = state.m_iFlags;
    item.m_iFlags = iFlags;
    item.m_iSegments[0] = iSegmentsU;
    item.m_iSegments[1] = iSegmentsV;
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add3D(std::move(item));
}
