/*
 * Forwards the component to CameraStrategy; entering, leaving, configuring and updating all do
 * nothing here.
 */
#include "Game/CameraModes/TL_ActionCam.h"

namespace QL {

TL_ActionCam::TL_ActionCam(CameraComponent* component) : CameraStrategy(component) {}

void TL_ActionCam::Enter() {}

void TL_ActionCam::Leave() {}

void TL_ActionCam::Configure(const Blueprint&) {}

void TL_ActionCam::Update() {}

} // namespace QL
