/*
 * Places the camera anew on each update from the owner's position and rotation, without smoothing,
 * and keeps the field of view captured by Enter, which therefore has to run before Update.
 */
#include "game/components/camera/ChaseCameraStrategy.h"

#include "game/components/CameraComponent.h"
#include "game/entities/GameEntity.h"

namespace QL {

namespace {
constexpr float kHeight = 200.0f;
constexpr float kDistance = 250.0f;
constexpr float kLookAtHeight = 100.0f;
} // namespace

ChaseCameraStrategy::ChaseCameraStrategy(CameraComponent* component) : CameraStrategy(component) {}

void ChaseCameraStrategy::Enter() { m_fov = GetComponent()->GetFOV(); }

void ChaseCameraStrategy::Leave() {}

void ChaseCameraStrategy::Configure(const Blueprint&) {}

void ChaseCameraStrategy::Update() {
    CameraComponent* component = GetComponent();
    const GameEntity* owner = component->GetOwnerEntity();
    VisContextCamera_cl* camera = component->GetCamera();
    if (!owner || !camera)
        return;
    const VisVector_cl& p = owner->GetPosition();
    const float* m = owner->GetRotationMatrix().GetFloatArray();
    // Opposite of the owner's facing. For an unrotated owner it is (0, 1, 0), which puts the
    // camera at the owner's position plus (0, 250, 200).
    const VisVector_cl back(m[1], m[4], m[7]);
    const VisVector_cl position = p + VisVector_cl(0.0f, 0.0f, kHeight) + back * kDistance;
    camera->SetPosition(position);
    camera->SetDirection(p + VisVector_cl(0.0f, 0.0f, kLookAtHeight) - position);
    component->SetFOV(m_fov);
}

} // namespace QL
