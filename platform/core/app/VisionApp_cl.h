#pragma once

#include <platform/core/app/IVisApp_cl.h>
#include <platform/core/app/VisRunConfig_cl.h>

#include <memory>

class VisGLRenderer_cl;

// The engine's application: engine start and stop, and the frame loop.
//
// Run() runs exactly one frame, in this order. Later layers fill the empty phases through
// Vision::FramePhases and must not reorder the steps:
//   1. When a quit was requested before the call, the frame limit is reached or the engine is not
//      initialised, return false without running a frame.
//   2. Advance Vision::Timer (a headless real-time run first waits for its frame slot).
//                                                              -- OnUpdateScene: steps 3 to 9
//   3. VInputDeviceManagerPC::Update (the frame's input), phase FrameStart (Vision::Console runs the
//      typed lines available), then trigger OnUpdateSceneBegin.
//   4. Phase PreThink: entity pre-think pass (Vision::Game).
//   5. Physics: phase BeforePhysics (message 10003 to the entities with a physics object), phase
//      Physics (the application's physics module), phase AfterPhysics (message 10004).
//   6. Phase Think: entity think pass.
//   7. Phase Animation: animation update.
//   8. Trigger OnUpdateSceneFinished.
//   9. Trigger OnFrameUpdate (the per-frame callback).
//                                                              -- OnRenderScene: step 10
//  10. Render through the active back-end (IVisRenderBackend_cl): the null renderer records the frame and
//      triggers OnRenderHook once with kRenderHookGui; the GL renderer draws that record into the window.
//                                                              -- OnFinishScene: step 11
//  11. Phase FreeRemoved (Vision::Game frees the removed entities and releases the memory of freed
//      ones that nothing holds), frame count + 1. Return false when a
//      quit was requested during the frame or the frame limit is now reached, otherwise true.
//
// Frames are re-entrant: a handler may call Run from inside a frame (a modal dialog does). The nested
// frame runs completely, then the outer frame resumes where it was. The entity passes walk their own
// snapshots and hold the memory of the entities in them, so a nested frame releases none of those.
//
// Quit requests are process-wide and survive nested frames, so the outer frame also ends with false.
class VisionApp_cl : public IVisApp_cl {
public:
    // The video configuration the window opens with: 0 x 0 (no size of its own), windowed, refresh 0 until
    // the game stores one. InitEngine hands the size to Vision::Video.SetResolution.
    struct VideoConfig {
        int m_iXRes = 0;
        int m_iYRes = 0;
        bool m_bFullscreen = false;
        int m_iRefreshRate = 0;
    };

    VisionApp_cl();
    ~VisionApp_cl() override;

    void OnRenderScene() override;
    void OnUpdateScene() override;
    void OnFinishScene() override;

    // Takes the run configuration (Vision::SetRunConfig), starts the timer at 0 and clears the frame
    // count and any quit request; then triggers OnEngineInit before returning true. False, with no
    // trigger, for a fixed time step that is not a positive number.
    bool InitEngine() override;
    // A windowed run (m_bHeadless false) opens the GL renderer's window first, with the video configuration's
    // size and mode; when it cannot, one notice on standard error and in the engine log, and the run goes on
    // headless.
    // Triggers OnEngineDeInitializing while the services still work, frees every entity still alive (each
    // de-initialised once, last created first), then takes the services down (the window last).
    void DeInitEngine() override;
    bool IsInitialized() const override { return m_bInitialized; }

    bool Run() override;
    void Quit() override;

    // Async-signal-safe: sets the process-wide quit request only. For SIGINT and SIGTERM handlers.
    static void RequestQuit() noexcept;
    static bool IsQuitRequested() noexcept;

    // The window's renderer of a windowed run, else null.
    VisGLRenderer_cl* GetWindowRenderer() const { return m_spWindowRenderer.get(); }

    // Frames completed since InitEngine, nested frames included.
    unsigned int GetFrameCount() const { return m_uiFrameCount; }
    const VisRunConfig_cl& GetRunConfig() const { return m_runConfig; }
    VideoConfig& GetVideoConfig() { return m_videoConfig; }

private:
    bool ShouldStop() const;
    static void FreeAllEntities();

    bool m_bInitialized = false;
    unsigned int m_uiFrameCount = 0;
    VisRunConfig_cl m_runConfig;
    VideoConfig m_videoConfig;
    std::unique_ptr<VisGLRenderer_cl> m_spWindowRenderer;
};
