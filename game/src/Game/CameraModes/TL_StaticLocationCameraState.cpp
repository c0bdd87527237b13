/*
 * Supplies the component to the CameraStrategy base and overrides its four hooks with empty
 * bodies, so no location is read from the properties.
 */
#include "Game/CameraModes/TL_StaticLocationCameraState.h"

namespace QL {

TL_StaticLocationCameraState::TL_StaticLocationCameraState(CameraComponent* component) : CameraStrategy(component) {}

void TL_StaticLocationCameraState::Enter() {}

void TL_StaticLocationCameraState::Leave() {}

void TL_StaticLocationCameraState::Configure(const Blueprint&) {}

void TL_StaticLocationCameraState::Update() {}

} // namespace QL
