/*
 * Registers the shadow component's type with the base module and constructs it with the flag that
 * leaves it out of archives.
 */
#include <platform/engineplugin/VBlobShadow.h>

#include <platform/base/VModule.h>

V_IMPLEMENT_DYNCREATE(VBlobShadow, IVObjectComponent, &g_vBaseModule)

VBlobShadow::VBlobShadow() : IVObjectComponent(0, VIS_OBJECTCOMPONENTFLAG_NOSERIALIZE) {}

VBlobShadow::~VBlobShadow() = default;
