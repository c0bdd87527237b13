/*
 * Stores the editor mode and announces it through OnEditorModeChanged. The mode is written before
 * the trigger, so handlers that call GetMode already see the new value.
 */
#include <platform/core/app/VisEditorManager_cl.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>

void VisEditorManager_cl::SetMode(int iMode) {
    m_iMode = iMode;
    VisCallback_cl& callback = Vision::GetCallbacks().OnEditorModeChanged;
    VisEditorModeChangedDataObject_cl data(&callback, iMode);
    callback.TriggerCallbacks(&data);
}

VisEditorManager_cl& Vision::GetEditor() {
    static VisEditorManager_cl* pEditor = new VisEditorManager_cl();
    return *pEditor;
}

namespace Vision {
VisEditorManager_cl& Editor = GetEditor();
} // namespace Vision
