#pragma once

#include "game/components/camera/CameraStrategy.h"

namespace QL {

// The camera of the first mini-game. Registered with the game camera component under its name; it does not move the
// camera yet.
class TL_MiniGame1Cam : public CameraStrategy {
public:
    explicit TL_MiniGame1Cam(CameraComponent* component);

    void Enter() override;
    void Leave() override;
    void Configure(const Blueprint& properties) override;
    void Update() override;
};

} // namespace QL
