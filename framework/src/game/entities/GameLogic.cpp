/*
 * Restores a logic object with its components from an archive and passes each frame on to the
 * components that want it. Serialize fills the same collection that Update later walks, so loaded
 * components are driven like ones attached in code. The install and removal hooks do nothing here.
 */
#include "game/entities/GameLogic.h"

#include "game/core/Modules.h"
#include "game/entities/IGameLogicComponent.h"

#include <platform/base/VArchive.h>
#include <platform/core/scene/IVObjectComponent.h>

#include <vector>

namespace QL {

V_IMPLEMENT_DYNCREATE(GameLogic, VisTypedEngineObject_cl, &g_qlBaseModule)

GameLogic::GameLogic() = default;

GameLogic::~GameLogic() = default;

void GameLogic::Serialize(VArchive& ar) {
    VisTypedEngineObject_cl::Serialize(ar);
    if (ar.IsSaving()) {
        ar << kArchiveVersion;
        ar << Components();
        ar << VArchive::kEndMarker;
        return;
    }
    int32_t version = 0;
    ar >> version;
    if (version >= 1)
        ar >> Components();
    int32_t marker = 0;
    ar >> marker;
}

void GameLogic::Update() {
    // Over a snapshot that holds each component, so an update may detach components.
    std::vector<VSmartPtr<IVObjectComponent>> components;
    components.reserve(Components().Count());
    for (int i = 0; i < Components().Count(); ++i)
        components.emplace_back(Components().GetAt(i));
    for (const VSmartPtr<IVObjectComponent>& component : components) {
        // If A's update detaches B, B is still in the snapshot but no longer has this owner, so it
        // is skipped; one attached meanwhile waits for the next call.
        if (component->GetOwner() != this)
            continue;
        if (auto* perFrame = dynamic_cast<IGameLogicComponent*>(component.GetPtr()))
            perFrame->Update();
    }
}

void GameLogic::OnInstalled() {}

void GameLogic::OnRemoved() {}

VArchive& operator>>(VArchive& ar, GameLogic*& logic) {
    logic = ar.ReadObject<GameLogic>();
    return ar;
}

} // namespace QL
