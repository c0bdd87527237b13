/*
 * Connects the strategy to its component through the base constructor; the overrides do nothing.
 */
#include "Game/CameraModes/TL_TVCam.h"

namespace QL {

TL_TVCam::TL_TVCam(CameraComponent* component) : CameraStrategy(component) {}

void TL_TVCam::Enter() {}

void TL_TVCam::Leave() {}

void TL_TVCam::Configure(const Blueprint&) {}

void TL_TVCam::Update() {}

} // namespace QL
