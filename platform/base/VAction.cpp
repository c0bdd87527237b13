/*
 * Passes an action's printed text to the action manager Vision provides.
 */
#include <platform/base/VAction.h>

#include <platform/base/VModule.h>
#include <platform/base/VisionBase.h>

V_IMPLEMENT_DYNAMIC(VAction, VTypedObject, &g_vBaseModule)

void VAction::Print(const char* text) { Vision::GetActionManager().Print(text); }
