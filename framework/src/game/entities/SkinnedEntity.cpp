/*
 * Implements a model part's entity: its set-up and tear-down, its animation input and its reading
 * from an archive. The animation configuration is made when the first input is set, and later
 * inputs reuse it.
 */
#include "game/entities/SkinnedEntity.h"

#include "game/core/Modules.h"

#include <platform/base/VArchive.h>
#include <platform/core/animation/VisAnimConfig_cl.h>

namespace QL {

V_IMPLEMENT_DYNCREATE(SkinnedEntity, BaseEntity, &g_qlAuxiliaryModule)
V_IMPLEMENT_VARTABLE(SkinnedEntity, "SkinnedEntity")

void SkinnedEntity::BuildVarList(VisVariableList_cl* pVarList) {
    VisVariable_cl::ClearActiveCategory();
    BaseEntity::BuildVarList(pVarList);
}

void SkinnedEntity::InitFunction() {
    VisBaseEntity_cl::InitFunction();
    SetThinkFunctionStatus(false);
    SetPreThinkFunctionStatus(false);
    SetPrimarySortingKey(0);
}

void SkinnedEntity::DeInitFunction() {
    VisBaseEntity_cl::DeInitFunction();
    DetachFromParent();
}

void SkinnedEntity::SetAnimationInput(IVisAnimResultGenerator_cl* generator) {
    if (!GetAnimConfig()) {
        VSmartPtr<VisAnimConfig_cl> config = VisAnimConfig_cl::CreateSkeletalConfig(GetMesh());
        // Without a configuration there is no final result to feed, so the generator is dropped.
        if (!config)
            return;
        SetAnimConfig(config);
    }
    // A new generator takes the place of the previous input on the same final result.
    GetAnimConfig()->GetFinalResult()->SetSkeletalAnimInput(generator);
}

VArchive& operator>>(VArchive& ar, SkinnedEntity*& entity) {
    entity = ar.ReadObject<SkinnedEntity>();
    return ar;
}

} // namespace QL
