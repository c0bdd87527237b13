/*
 * Gives CameraStrategy its component and implements each override as an empty body.
 */
#include "Game/CameraModes/TL_BoneCam.h"

namespace QL {

TL_BoneCam::TL_BoneCam(CameraComponent* component) : CameraStrategy(component) {}

void TL_BoneCam::Enter() {}

void TL_BoneCam::Leave() {}

void TL_BoneCam::Configure(const Blueprint&) {}

void TL_BoneCam::Update() {}

} // namespace QL
