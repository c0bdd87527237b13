#pragma once

// Everything the engine offers under Vision::, in one include. The references (Vision::Timer,
// Vision::Callbacks, ...) are bound before main; static initialisers use the Vision::GetX() accessors.
#include <platform/core/IVObjectComponent.h>
#include <platform/core/IVRenderInterface.h>
#include <platform/core/IVisApp_cl.h>
#include <platform/core/IVisCallbackDataObject_cl.h>
#include <platform/core/IVisCallbackHandler_cl.h>
#include <platform/core/IVisPhysicsModule_cl.h>
#include <platform/core/IVisPhysicsObject_cl.h>
#include <platform/core/IVisPlugin_cl.h>
#include <platform/core/VColorRef.h>
#include <platform/core/VObjectComponentCollection.h>
#include <platform/core/VisBaseEntity_cl.h>
#include <platform/core/VisCallbackManager_cl.h>
#include <platform/core/VisCallback_cl.h>
#include <platform/core/VisCamera_cl.h>
#include <platform/core/VisConsole_cl.h>
#include <platform/core/VisContextCamera_cl.h>
#include <platform/core/VisDrawList_cl.h>
#include <platform/core/VisEditorManager_cl.h>
#include <platform/core/VisEngineLog_cl.h>
#include <platform/core/VisEntityKeepAlive_cl.h>
#include <platform/core/VisEntityTemplate_cl.h>
#include <platform/core/VisError_cl.h>
#include <platform/core/VisFramePhases_cl.h>
#include <platform/core/VisGame_cl.h>
#include <platform/core/VisMessage_cl.h>
#include <platform/core/VisMouse_cl.h>
#include <platform/core/VisNullRenderer_cl.h>
#include <platform/core/VisObject3D_cl.h>
#include <platform/core/VisPhysics_cl.h>
#include <platform/core/VisPluginManager_cl.h>
#include <platform/core/VisProfiling_cl.h>
#include <platform/core/VisRenderContextManager_cl.h>
#include <platform/core/VisRenderContext_cl.h>
#include <platform/core/VisRenderer_cl.h>
#include <platform/core/VisRunConfig_cl.h>
#include <platform/core/VisSceneLoader_cl.h>
#include <platform/core/VisTimer_cl.h>
#include <platform/core/VisTypedEngineObject_cl.h>
#include <platform/core/VisVariableList_cl.h>
#include <platform/core/VisVariable_cl.h>
#include <platform/core/VisVideo_cl.h>
#include <platform/core/VisWorld_cl.h>
#include <platform/core/VisionApp_cl.h>
#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/math/VisMath_cl.h>

#if __has_include(<platform/base/VisionBase.h>)
#include <platform/base/VisionBase.h>
#endif
