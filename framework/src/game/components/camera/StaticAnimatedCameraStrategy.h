#pragma once

#include "game/components/camera/CameraStrategy.h"

#include <platform/core/math/VisVector_cl.h>

#include <string>

namespace QL {

// Puts the camera on one bone of the owner's skeleton and looks at another. Without a skeleton, or for a bone
// the skeleton lacks, the camera stays where it is.
class StaticAnimatedCameraStrategy : public CameraStrategy {
public:
    explicit StaticAnimatedCameraStrategy(CameraComponent* component);

    // Looks both bones up, applies the fov, brings the owner's pose up to date and places the camera.
    void Enter() override;
    void Leave() override;
    // "anchor_bone", "target_bone" and "fov".
    void Configure(const Blueprint& properties) override;
    void Update() override;
    void Reset() override;

    float GetFOV() const { return m_fov; }
    const std::string& GetAnchorBoneName() const { return m_anchorBoneName; }
    const std::string& GetTargetBoneName() const { return m_targetBoneName; }
    int GetAnchorBone() const { return m_anchorBone; }
    int GetTargetBone() const { return m_targetBone; }

private:
    bool GetBonePosition(int bone, VisVector_cl& position) const;

    float m_fov = 60.0f;
    std::string m_anchorBoneName;
    std::string m_targetBoneName;
    int m_anchorBone = -1;
    int m_targetBone = -1;
};

} // namespace QL
