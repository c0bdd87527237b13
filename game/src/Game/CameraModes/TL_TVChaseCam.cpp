/*
 * Leaves construction to CameraStrategy and defines the four overrides as empty, ignoring the
 * configuration properties.
 */
#include "Game/CameraModes/TL_TVChaseCam.h"

namespace QL {

TL_TVChaseCam::TL_TVChaseCam(CameraComponent* component) : CameraStrategy(component) {}

void TL_TVChaseCam::Enter() {}

void TL_TVChaseCam::Leave() {}

void TL_TVChaseCam::Configure(const Blueprint&) {}

void TL_TVChaseCam::Update() {}

} // namespace QL
