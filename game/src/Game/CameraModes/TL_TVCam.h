#pragma once

#include "game/components/camera/CameraStrategy.h"

namespace QL {

// The television view of the court. Registered with the game camera component under its name; it does not move the
// camera yet.
class TL_TVCam : public CameraStrategy {
public:
    explicit TL_TVCam(CameraComponent* component);

    void Enter() override;
    void Leave() override;
    void Configure(const Blueprint& properties) override;
    void Update() override;
};

} // namespace QL
