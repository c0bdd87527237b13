#pragma once

// Everything the engine offers under Vision::, in one include. The references (Vision::Timer,
// Vision::Callbacks, ...) are bound before main; static initialisers use the Vision::GetX() accessors.
#include <platform/core/app/IVisApp_cl.h>
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/IVisPlugin_cl.h>
#include <platform/core/app/VisArchiveVersion.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisCallback_cl.h>
#include <platform/core/app/VisConsole_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisFramePhases_cl.h>
#include <platform/core/app/VisMessage_cl.h>
#include <platform/core/app/VisMouse_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/core/app/VisProfiling_cl.h>
#include <platform/core/app/VisRunConfig_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/physics/IVisPhysicsModule_cl.h>
#include <platform/core/physics/IVisPhysicsObject_cl.h>
#include <platform/core/physics/VisPhysics_cl.h>
#include <platform/core/render/IVRenderInterface.h>
#include <platform/core/render/VColorRef.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisDrawList_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderContextManager_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/IVObjectComponent.h>
#include <platform/core/scene/VObjectComponentCollection.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisEntityKeepAlive_cl.h>
#include <platform/core/scene/VisEntityTemplate_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisObject3D_cl.h>
#include <platform/core/scene/VisSceneLoader_cl.h>
#include <platform/core/scene/VisTypedEngineObject_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>
#include <platform/core/scene/VisVariable_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#if __has_include(<platform/base/VisionBase.h>)
#include <platform/base/VisionBase.h>
#endif
