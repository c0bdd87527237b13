/*
 * Defines the static storage behind TraceEntity and registers its class for dynamic creation.
 */
#include "platform/core/EntityTestSupport.h"

#include <platform/base/VModule.h>

V_IMPLEMENT_DYNCREATE(TraceEntity, VisBaseEntity_cl, &g_vBaseModule)

std::vector<std::string>* TraceEntity::s_pTrace = nullptr;
int TraceEntity::s_iDestroyed = 0;
int TraceEntity::s_iDeInitTotal = 0;
