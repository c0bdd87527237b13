/*
 * Passes the component through to CameraStrategy, while Configure discards its properties and
 * Update has no effect.
 */
#include "Game/CameraModes/TL_OrbitChaseCam.h"

namespace QL {

TL_OrbitChaseCam::TL_OrbitChaseCam(CameraComponent* component) : CameraStrategy(component) {}

void TL_OrbitChaseCam::Enter() {}

void TL_OrbitChaseCam::Leave() {}

void TL_OrbitChaseCam::Configure(const Blueprint&) {}

void TL_OrbitChaseCam::Update() {}

} // namespace QL
