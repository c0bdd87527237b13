#pragma once

#include "game/components/camera/CameraStrategy.h"

namespace QL {

// Looks from a fixed location. Registered with the game camera component under its name; it does not move the camera
// yet.
class TL_StaticLocationCameraState : public CameraStrategy {
public:
    explicit TL_StaticLocationCameraState(CameraComponent* component);

    void Enter() override;
    void Leave() override;
    void Configure(const Blueprint& properties) override;
    void Update() override;
};

} // namespace QL
