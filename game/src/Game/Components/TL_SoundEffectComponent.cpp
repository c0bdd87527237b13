/*
 * Turns key events of the owner's animations into sounds played at the owner's position. The
 * constructor connects the signals to their handlers, of which OnAnimationEvent is the one that
 * does something: it compares the event name, checks the selection or draws random numbers, and
 * passes a sound set and group to Play. The component keeps no state between events, so the other
 * handlers are empty.
 */
#include "Game/Components/TL_SoundEffectComponent.h"

#include "Game/States/TL_SelectionLogic.h"
#include "game/core/Modules.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "game/support/CRand.h"
#include "media/sound/SoundSystem.h"

#include <platform/base/VArchive.h>

#include <cstdint>

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_SoundEffectComponent, IEntityComponent, &g_tlSerializeModule)

namespace {

constexpr char kSerializeVersion = 1;
// A step squeaks when the first draw is at most 90 and the second is 99: about 0.9 % of steps.
constexpr int kStepDrawLimit = 90;
constexpr int kStepSqueakDraw = 99;

} // namespace

TL_SoundEffectComponent::TL_SoundEffectComponent() {
    using Self = TL_SoundEffectComponent;
    Listen<Self>(Signals::EnterGame, &Self::OnEnterGame, this);
    Listen<Self>(Signals::LeaveGame, &Self::OnLeaveGame, this);
    Listen<Self>(Signals::Think, &Self::OnThink, this);
    Listen<Self, std::string>(Signals::AnimationEvent, &Self::OnAnimationEvent, this);
    Listen<Self>(Signals::Stop, &Self::OnStop, this);
    Listen<Self>(Signals::EnterLimbo, &Self::OnEnterLimbo, this);
    Listen<Self>(Signals::LeaveLimbo, &Self::OnLeaveLimbo, this);
}

TL_SoundEffectComponent::~TL_SoundEffectComponent() = default;

// The version and the 32-bit marker are read only to move the archive past them. A field added to
// one branch needs its twin at the same place in the other, or what follows in the archive is read
// from the wrong offset.
void TL_SoundEffectComponent::Serialize(VArchive& ar) {
    IVObjectComponent::Serialize(ar);
    if (ar.IsLoading()) {
        char version = 0;
        int32_t marker = 0;
        ar >> version;
        ar >> marker;
    } else {
        ar << kSerializeVersion;
        ar << VArchive::kEndMarker;
    }
}

void TL_SoundEffectComponent::SetupFromBlueprint(const Blueprint&) {}

void TL_SoundEffectComponent::OnAttached() {}

void TL_SoundEffectComponent::OnDetached() {}

const char* TL_SoundEffectComponent::GetComponentName() const { return "TL_SoundEffectComponent"; }

void TL_SoundEffectComponent::OnEnterGame() {}

void TL_SoundEffectComponent::OnLeaveGame() {}

void TL_SoundEffectComponent::OnThink() {}

void TL_SoundEffectComponent::OnAnimationEvent(std::string name) {
    if (name == "foot_turn") {
        // A turn squeaks each time for the selected player and stays silent for the rest; the step
        // sounds below do not ask for the selection.
        if (IsSelectedPlayer())
            Play(kAnimationSet, kSqueakGroup);
    } else if (name == "right_foot_down" || name == "left_foot_down") {
        // First draws of 0 to 90 go on, 91 to 99 end here, so the second number is drawn only for
        // steps that passed.
        if (CRand::Next() % 100 > kStepDrawLimit)
            return;
        if (CRand::Next() % 100 == kStepSqueakDraw)
            Play(kAnimationSet, kSqueakGroup);
    } else if (name == "ball_down") {
        Play(kBallSet, kDribbleGroup);
    }
}

void TL_SoundEffectComponent::OnStop() {}

void TL_SoundEffectComponent::OnEnterLimbo() {}

void TL_SoundEffectComponent::OnLeaveLimbo() {}

bool TL_SoundEffectComponent::IsSelectedPlayer() const {
    // HasInstance is asked before GetInstance, because GetInstance is also the call that creates
    // the manager at game start; a sound event should not bring it into being.
    const GameEntity* owner = GetOwner();
    return owner && TL_SelectionLogic::HasInstance() && TL_SelectionLogic::GetInstance()->GetSelectedPlayer() == owner;
}

void TL_SoundEffectComponent::Play(const char* set, const char* group) const {
    const GameEntity* owner = GetOwner();
    if (!owner)
        return;
    // The position at the moment of the event.
    SoundSystem::GetInstance()->PlaySound3D(owner->GetPosition(), set, group, nullptr, false);
}

} // namespace QL
