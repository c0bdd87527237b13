/*
 * Registers the camera's run-time type with the base module, under VisObject3D_cl.
 */
#include <platform/core/VisContextCamera_cl.h>

#include <platform/base/VModule.h>

V_IMPLEMENT_DYNCREATE(VisContextCamera_cl, VisObject3D_cl, &g_vBaseModule)
