/*
 * Hands the component to the CameraStrategy base and leaves the four overrides empty, so
 * properties given to Configure are ignored.
 */
#include "Game/CameraModes/BallDebugCameraState.h"

namespace QL {

BallDebugCameraState::BallDebugCameraState(CameraComponent* component) : CameraStrategy(component) {}

void BallDebugCameraState::Enter() {}

void BallDebugCameraState::Leave() {}

void BallDebugCameraState::Configure(const Blueprint&) {}

void BallDebugCameraState::Update() {}

} // namespace QL
