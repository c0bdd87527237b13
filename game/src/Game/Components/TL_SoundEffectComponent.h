#pragma once

#include "game/entities/IEntityComponent.h"

#include <string>

class VArchive;

namespace QL {

// A character's incidental sounds from its animations' key events: the shoe squeak when the human's player
// turns, a rare squeak on an ordinary step, and the bounce of a dribbled ball, each at the character.
class TL_SoundEffectComponent : public IEntityComponent {
    V_DECLARE_DYNCREATE(TL_SoundEffectComponent)

public:
    static constexpr const char* kAnimationSet = "SOUND_SET_ANIMATIONS";
    static constexpr const char* kSqueakGroup = "SQUEAK_SOUND";
    static constexpr const char* kBallSet = "SOUND_SET_BALL";
    static constexpr const char* kDribbleGroup = "BALL_DRIBBLING";

    TL_SoundEffectComponent();
    ~TL_SoundEffectComponent() override;

    // The engine component's data, a version byte (1) and the end marker; loading checks neither.
    void Serialize(VArchive& ar) override;
    void SetupFromBlueprint(const Blueprint& properties) override;
    void OnAttached() override;
    void OnDetached() override;
    virtual const char* GetComponentName() const;

    void OnEnterGame();
    void OnLeaveGame();
    void OnThink();
    // Exact, case-sensitive names: "foot_turn", "right_foot_down", "left_foot_down" and "ball_down".
    void OnAnimationEvent(std::string name);
    void OnStop();
    void OnEnterLimbo();
    void OnLeaveLimbo();

private:
    bool IsSelectedPlayer() const;
    void Play(const char* set, const char* group) const;
};

} // namespace QL
