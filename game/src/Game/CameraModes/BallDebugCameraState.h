#pragma once

#include "game/components/camera/CameraStrategy.h"

namespace QL {

// Follows the ball, for debugging. Registered with the game camera component under its name; it does not move the
// camera yet.
class BallDebugCameraState : public CameraStrategy {
public:
    explicit BallDebugCameraState(CameraComponent* component);

    void Enter() override;
    void Leave() override;
    void Configure(const Blueprint& properties) override;
    void Update() override;
};

} // namespace QL
