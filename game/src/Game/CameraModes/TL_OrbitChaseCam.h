#pragma once

#include "game/components/camera/CameraStrategy.h"

namespace QL {

// The orbiting chase camera, the game's default. Registered with the game camera component under its name; it does not
// move the camera yet.
class TL_OrbitChaseCam : public CameraStrategy {
public:
    explicit TL_OrbitChaseCam(CameraComponent* component);

    void Enter() override;
    void Leave() override;
    void Configure(const Blueprint& properties) override;
    void Update() override;
};

} // namespace QL
