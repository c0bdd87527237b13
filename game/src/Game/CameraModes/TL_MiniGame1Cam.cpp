/*
 * Constructs the CameraStrategy base from the component; its overrides have empty bodies and keep
 * no state.
 */
#include "Game/CameraModes/TL_MiniGame1Cam.h"

namespace QL {

TL_MiniGame1Cam::TL_MiniGame1Cam(CameraComponent* component) : CameraStrategy(component) {}

void TL_MiniGame1Cam::Enter() {}

void TL_MiniGame1Cam::Leave() {}

void TL_MiniGame1Cam::Configure(const Blueprint&) {}

void TL_MiniGame1Cam::Update() {}

} // namespace QL
