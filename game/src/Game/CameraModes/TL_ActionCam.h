#pragma once

#include "game/components/camera/CameraStrategy.h"

namespace QL {

// The close camera of action moments. Registered with the game camera component under its name; it does not move the
// camera yet.
class TL_ActionCam : public CameraStrategy {
public:
    explicit TL_ActionCam(CameraComponent* component);

    void Enter() override;
    void Leave() override;
    void Configure(const Blueprint& properties) override;
    void Update() override;
};

} // namespace QL
