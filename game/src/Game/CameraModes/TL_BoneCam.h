#pragma once

#include "game/components/camera/CameraStrategy.h"

namespace QL {

// Places the camera on a bone of the focused character. Registered with the game camera component under its name; it
// does not move the camera yet.
class TL_BoneCam : public CameraStrategy {
public:
    explicit TL_BoneCam(CameraComponent* component);

    void Enter() override;
    void Leave() override;
    void Configure(const Blueprint& properties) override;
    void Update() override;
};

} // namespace QL
