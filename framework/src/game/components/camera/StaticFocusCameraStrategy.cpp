/*
 * Each update places the camera at the owner's position plus the component's offset and turns it
 * back towards the owner, writing both results straight to the engine camera. Update carries
 * nothing over between calls, so entering and leaving the strategy have nothing to set up or undo.
 */
#include "game/components/camera/StaticFocusCameraStrategy.h"

#include "game/components/CameraComponent.h"
#include "game/entities/Blueprint.h"
#include "game/entities/GameEntity.h"

#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/physics/VisPhysics_cl.h>

namespace QL {

StaticFocusCameraStrategy::StaticFocusCameraStrategy(CameraComponent* component) : CameraStrategy(component) {}

void StaticFocusCameraStrategy::Enter() {}

void StaticFocusCameraStrategy::Leave() {}

void StaticFocusCameraStrategy::Configure(const Blueprint& properties) {
    properties.GetFloat("distance", m_distance);
    properties.GetFloat("fov", m_fov);
}

void StaticFocusCameraStrategy::Update() {
    CameraComponent* component = GetComponent();
    const GameEntity* owner = component->GetOwnerEntity();
    VisContextCamera_cl* camera = component->GetCamera();
    if (!owner || !camera)
        return;
    VisVector_cl target = owner->GetPosition();
    VisVector_cl position = target + component->GetOffset();
    VisBoundingBox_cl box;
    const float height = VisPhysics_cl::GetEntityBoundingBox(owner, box) ? box.m_vMax.z - box.m_vMin.z : 0.0f;
    // Both points rise by the same amount, so the view direction depends on the offset alone. A
    // box from z 10 to 190 gives 180: an owner at z 0 with offset z 50 is viewed from z 230
    // towards z 180.
    position.z += height;
    target.z += height;
    VisMatrix3x3_cl rotation;
    VisMath_cl::MatrixLookAt(position, target, rotation);
    camera->SetPosition(position);
    camera->SetRotationMatrix(rotation);
}

} // namespace QL
