/*
 * Turns a text and a pixel position into a 2D item and adds it to the null renderer's current draw
 * list.
 */
#include <platform/core/app/VisMessage_cl.h>

#include <platform/core/render/VisDrawList_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>

#include <utility>

void VisMessage_cl::Print(int /*iLayer*/, int iX, int iY, const char* szText) {
    VisDrawList_cl::Item2D item;
    item.m_kind = "message";
    // Both corners get the same point, since no text size is measured here.
    item.m_x1 = item.m_x2 = float(iX);
    item.m_y1 = item.m_y2 = float(iY);
    item.m_text = szText ? szText : "";
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add2D(std::move(item));
}

VisMessage_cl& Vision::GetMessage() {
    static VisMessage_cl* pMessage = new VisMessage_cl();
    return *pMessage;
}

namespace Vision {
VisMessage_cl& Message = GetMessage();
} // namespace Vision
