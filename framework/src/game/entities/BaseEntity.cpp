/*
 * Gives loaded entities the same start as created ones and stops frame calls that have no work to
 * do. Every context is answered with true, so the deserialization callback runs and leads on to
 * InitFunction after the engine's own part.
 */
#include "game/entities/BaseEntity.h"

#include "game/core/Modules.h"

#include <platform/base/VArchive.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(BaseEntity, VisBaseEntity_cl, &g_qlBaseModule)
V_IMPLEMENT_VARTABLE(BaseEntity, "BaseEntity")

void BaseEntity::BuildVarList(VisVariableList_cl* pVarList) {
    VisVariable_cl::ClearActiveCategory();
    VisBaseEntity_cl::BuildVarList(pVarList);
}

void BaseEntity::OnDeserializationCallback(const VSerializationContext& context) {
    VisBaseEntity_cl::OnDeserializationCallback(context);
    InitFunction();
}

bool BaseEntity::WantsDeserializationCallback(const VSerializationContext&) { return true; }

// A subclass with work to do each frame overrides this without calling it, as GameEntity does.
void BaseEntity::ThinkFunction() { SetThinkFunctionStatus(false); }

void BaseEntity::PreThinkFunction() { SetPreThinkFunctionStatus(false); }

void BaseEntity::ModSysNotifyFunctionOnDisconnect(bool bFreeWhenOrphan) {
    if (bFreeWhenOrphan && !GetParent())
        Free();
}

VArchive& operator>>(VArchive& ar, BaseEntity*& entity) {
    entity = ar.ReadObject<BaseEntity>();
    return ar;
}

} // namespace QL
