#pragma once

#include "game/components/camera/CameraStrategy.h"

namespace QL {

// Follows the owner from behind and above, looking at a point above it. Every update restores the field of
// view the component had when the strategy was entered.
class ChaseCameraStrategy : public CameraStrategy {
public:
    explicit ChaseCameraStrategy(CameraComponent* component);

    void Enter() override;
    void Leave() override;
    void Configure(const Blueprint& properties) override;
    void Update() override;

    float GetFOV() const { return m_fov; }

private:
    float m_fov = 60.0f;
};

} // namespace QL
