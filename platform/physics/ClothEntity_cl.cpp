/*
 * Registers the cloth entity's type record with the base module.
 */
#include <platform/physics/ClothEntity_cl.h>

#include <platform/base/VModule.h>

V_IMPLEMENT_DYNCREATE(ClothEntity_cl, VisBaseEntity_cl, &g_vBaseModule)
