/*
 * Starts and stops the engine and runs its frames. InitEngine copies the run configuration, sets
 * up the timer and, for a windowed run, the renderer; each Run then advances the timer and
 * updates, renders and finishes one frame. The quit request is one process-wide atomic flag, which
 * Run tests together with the frame limit both before and after the frame.
 */
#include <platform/core/app/VisionApp_cl.h>

#include <platform/base/VManagedResource.h>
#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisConsole_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFramePhases_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/render/IVisRenderBackend_cl.h>
#include <platform/core/render/VisGLRenderer_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <cstdio>

#include <atomic>
#include <cmath>
#include <unistd.h>
#include <vector>

namespace {
// Namespace scope and constant-initialised: a signal handler may touch it at any time.
std::atomic<bool> g_quitRequested{false};
// An atomic that used a lock could deadlock when a signal interrupts the thread holding it.
static_assert(std::atomic<bool>::is_always_lock_free, "the quit request is set from signal handlers");
} // namespace

// Relaxed order is enough, because the flag announces no other data.
void VisionApp_cl::RequestQuit() noexcept { g_quitRequested.store(true, std::memory_order_relaxed); }
bool VisionApp_cl::IsQuitRequested() noexcept { return g_quitRequested.load(std::memory_order_relaxed); }

// Defined here, where VisGLRenderer_cl is complete; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
VisionApp_cl::VisionApp_cl() = default;

VisionApp_cl::~VisionApp_cl() {
    // Withdraws the renderer before the member destroys it, but leaves a back-end alone that
    // someone else has made active since.
    if (m_spWindowRenderer && &IVisRenderBackend_cl::GetActive() == m_spWindowRenderer.get())
        IVisRenderBackend_cl::SetActive(nullptr);
}

void VisionApp_cl::Quit() { RequestQuit(); }

bool VisionApp_cl::InitEngine() {
    if (m_bInitialized)
        return true;
    const VisRunConfig_cl& config = Vision::GetRunConfig();
    // Tested before anything is changed, so a refused configuration leaves the engine
    // uninitialised and InitEngine can be called again. The step is not looked at in real-time
    // mode.
    if (config.m_eTimeStep == VisRunConfig_cl::TimeStep::Fixed &&
        !(config.m_fFixedTimeStep > 0.0f && std::isfinite(config.m_fFixedTimeStep)))
        return false;
    // A copy, so a later SetRunConfig does not affect the running engine, and the fallback below
    // changes only this application's setting.
    m_runConfig = config;

    VisTimer_cl& timer = Vision::GetTimer();
    if (m_runConfig.m_eTimeStep == VisRunConfig_cl::TimeStep::Fixed)
        timer.SetFixedTimeStep(m_runConfig.m_fFixedTimeStep);
    else
        timer.SetRealTimeStep();
    timer.Reset();
    m_uiFrameCount = 0;
    g_quitRequested.store(false, std::memory_order_relaxed);
    if (m_runConfig.m_bConsoleInput)
        Vision::GetConsole().SetInputFd(STDIN_FILENO);
    // Has to come before the window is opened, whose size is read back from Vision::Video.
    Vision::GetVideo().SetResolution(m_videoConfig.m_iXRes, m_videoConfig.m_iYRes);
    // Set before OnEngineInit is triggered, so a handler can already run frames, and a nested
    // InitEngine returns true at once.
    m_bInitialized = true;
    if (!m_runConfig.m_bHeadless) {
        VisGLRenderer_cl::Options options;
        options.m_iWidth = Vision::Video.GetXRes();
        options.m_iHeight = Vision::Video.GetYRes();
        options.m_bFullscreen = m_videoConfig.m_bFullscreen;
        options.m_bVSync = m_runConfig.m_bVSync;
        std::string error;
        m_spWindowRenderer = VisGLRenderer_cl::Create(options, error);
        if (m_spWindowRenderer) {
            IVisRenderBackend_cl::SetActive(m_spWindowRenderer.get());
        } else {
            const std::string notice = "No OpenGL 3.3 window (" + error + "): running headless";
            std::fprintf(stderr, "%s\n", notice.c_str());
            Vision::GetEngineLog().AddLine(notice);
            // Run now treats the engine as headless, so real-time frames are paced even when
            // vertical sync is off.
            m_runConfig.m_bHeadless = true;
        }
    }
    Vision::GetEngineLog().LogEngineInit();

    Vision::GetCallbacks().OnEngineInit.TriggerCallbacks();
    return true;
}

void VisionApp_cl::DeInitEngine() {
    if (!m_bInitialized)
        return;
    Vision::GetCallbacks().OnEngineDeInitializing.TriggerCallbacks();
    FreeAllEntities();
    m_bInitialized = false;
    if (m_spWindowRenderer) {
        // The back-end is detached first, so the active one never refers to a destroyed renderer.
        IVisRenderBackend_cl::SetActive(nullptr);
        m_spWindowRenderer.reset();
    }
    Vision::GetEngineLog().LogEngineDeInit();
}

void VisionApp_cl::FreeAllEntities() {
    // Last created first, as an empty world frees its scene; a de-initialisation may free others, and the holds
    // keep their memory for the checks.
    const std::vector<VisBaseEntity_cl*> entities = Vision::Game.GetEntities();
    for (VisBaseEntity_cl* pEntity : entities)
        pEntity->AddMemoryHold();
    for (auto it = entities.rbegin(); it != entities.rend(); ++it)
        if (!(*it)->IsFreed())
            (*it)->Free();
    for (VisBaseEntity_cl* pEntity : entities)
        pEntity->RemoveMemoryHold();
    // Comes after the holds are dropped, because a held entity's memory is not released.
    Vision::Game.FreeRemovedEntities();
}

bool VisionApp_cl::Run() {
    if (!m_bInitialized || ShouldStop())
        return false;

    // A window without vertical sync (a benchmark) runs as fast as it can.
    const bool bPaced = m_runConfig.m_bHeadless || m_runConfig.m_bVSync;
    // The minimum is 1/60 s, about 16.7 ms; 0 skips the wait. With a fixed time step the timer
    // ignores this argument.
    Vision::GetTimer().Update(bPaced ? 1.0f / VisRunConfig_cl::kRealTimeFrameRate : 0.0f);
    VManagedResource::g_fGlobalTime = Vision::GetTimer().GetTime();

    OnUpdateScene();
    OnRenderScene();
    OnFinishScene();
    return !ShouldStop();
}

void VisionApp_cl::OnUpdateScene() {
    VisCallbackManager_cl& callbacks = Vision::GetCallbacks();
    VisFramePhases_cl& phases = Vision::GetFramePhases();
    // Input is read before any phase or callback of the update, so they all see this frame's
    // values.
    VInputDeviceManagerPC::Update();
    phases.Run(VisFramePhase::FrameStart);
    callbacks.OnUpdateSceneBegin.TriggerCallbacks();
    phases.Run(VisFramePhase::PreThink);
    phases.Run(VisFramePhase::BeforePhysics);
    phases.Run(VisFramePhase::Physics);
    phases.Run(VisFramePhase::AfterPhysics);
    phases.Run(VisFramePhase::Think);
    phases.Run(VisFramePhase::Animation);
    callbacks.OnUpdateSceneFinished.TriggerCallbacks();
    callbacks.OnFrameUpdate.TriggerCallbacks();
}

void VisionApp_cl::OnRenderScene() { IVisRenderBackend_cl::GetActive().RenderFrame(); }

void VisionApp_cl::OnFinishScene() {
    Vision::GetFramePhases().Run(VisFramePhase::FreeRemoved);
    ++m_uiFrameCount;
    // Equality writes the file once, even with nested frames: with a limit of 10, a nested frame
    // may finish as number 10 and write it; the outer frame then counts 11, skips this and still
    // requests the quit below.
    if (m_runConfig.m_uiFrameLimit != 0 && m_uiFrameCount == m_runConfig.m_uiFrameLimit &&
        !m_runConfig.m_screenshotFile.empty() &&
        !Vision::Video.WriteScreenshotPNG(m_runConfig.m_screenshotFile.c_str())) {
        const std::string line = "The screenshot '" + m_runConfig.m_screenshotFile + "' could not be written";
        std::fprintf(stderr, "%s\n", line.c_str());
        Vision::GetEngineLog().AddLine(line);
    }
    if (m_runConfig.m_uiFrameLimit != 0 && m_uiFrameCount >= m_runConfig.m_uiFrameLimit)
        RequestQuit();
}

// The limit is tested beside the flag, so clearing or missing the request would not let frames run
// past it; a limit of 0 leaves only the flag.
bool VisionApp_cl::ShouldStop() const {
    return IsQuitRequested() || (m_runConfig.m_uiFrameLimit != 0 && m_uiFrameCount >= m_runConfig.m_uiFrameLimit);
}
