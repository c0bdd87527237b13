/*
 * Registers the game's camera strategies with the base camera component, each under the name by
 * which it is selected, and makes "Chase" the default.
 */
#include "Game/Components/TL_CameraComponent.h"

#include "Game/CameraModes/BallDebugCameraState.h"
#include "Game/CameraModes/TL_ActionCam.h"
#include "Game/CameraModes/TL_BoneCam.h"
#include "Game/CameraModes/TL_MiniGame1Cam.h"
#include "Game/CameraModes/TL_OrbitChaseCam.h"
#include "Game/CameraModes/TL_StaticLocationCameraState.h"
#include "Game/CameraModes/TL_TVCam.h"
#include "Game/CameraModes/TL_TVChaseCam.h"
#include "game/components/camera/ChaseCameraStrategy.h"
#include "game/components/camera/StaticAnimatedCameraStrategy.h"
#include "game/components/camera/StaticFocusCameraStrategy.h"
#include "game/core/Modules.h"

namespace QL {

V_IMPLEMENT_DYNCREATE(TL_CameraComponent, CameraComponent, &g_tlSerializeModule)

TL_CameraComponent::TL_CameraComponent() {
    // The default is given by name, so this string has to match one of the names added below.
    SetDefaultStrategy("Chase");
    AddStrategy("BoneCam", new TL_BoneCam(this));
    // "Chase" and "ChaseCam" are different modes: this one is TL_OrbitChaseCam, while "ChaseCam"
    // at the end of the list is the general ChaseCameraStrategy. Swapping the names would change
    // the default camera.
    AddStrategy("Chase", new TL_OrbitChaseCam(this));
    AddStrategy("StaticLocation", new TL_StaticLocationCameraState(this));
    AddStrategy("StaticAnimated", new StaticAnimatedCameraStrategy(this));
    AddStrategy("StaticFocus", new StaticFocusCameraStrategy(this));
    AddStrategy("BallDebugCameraState", new BallDebugCameraState(this));
    AddStrategy("TVCam", new TL_TVCam(this));
    AddStrategy("TVChaseCam", new TL_TVChaseCam(this));
    AddStrategy("ActionCam", new TL_ActionCam(this));
    AddStrategy("MiniGame1Cam", new TL_MiniGame1Cam(this));
    AddStrategy("ChaseCam", new ChaseCameraStrategy(this));
}

TL_CameraComponent::~TL_CameraComponent() = default;

const char* TL_CameraComponent::GetComponentName() const { return "TL_CameraComponent"; }

} // namespace QL
