#pragma once

#include "game/components/camera/CameraStrategy.h"

namespace QL {

// The television view that follows the play. Registered with the game camera component under its name; it does not move
// the camera yet.
class TL_TVChaseCam : public CameraStrategy {
public:
    explicit TL_TVChaseCam(CameraComponent* component);

    void Enter() override;
    void Leave() override;
    void Configure(const Blueprint& properties) override;
    void Update() override;
};

} // namespace QL
