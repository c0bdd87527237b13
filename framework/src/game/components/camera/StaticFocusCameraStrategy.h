#pragma once

#include "game/components/camera/CameraStrategy.h"

namespace QL {

// Looks at the owner from the component's offset, both points raised by the height of the owner's bounding
// box. The distance and fov settings are read but do not place the camera.
class StaticFocusCameraStrategy : public CameraStrategy {
public:
    explicit StaticFocusCameraStrategy(CameraComponent* component);

    void Enter() override;
    void Leave() override;
    // "distance" and "fov"; missing keys keep the values.
    void Configure(const Blueprint& properties) override;
    void Update() override;

    float GetDistance() const { return m_distance; }
    float GetFOV() const { return m_fov; }

private:
    float m_distance = 200.0f;
    float m_fov = 60.0f;
};

} // namespace QL
