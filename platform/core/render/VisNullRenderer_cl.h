#pragma once

#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/VisDrawList_cl.h>

#include <cstdint>
#include <set>
#include <vector>

// The headless renderer. Rendering a frame first brings an attached main camera up to date and records the
// view (the main camera's position and rotation, the main context's field of view), runs the visibility pass
// (VisVisibilityPass_cl), records the entities it would draw (their textures resolved through the texture manager at
// draw time), then triggers the render-hook callback once with kRenderHookGui on the main context; whatever is drawn
// meanwhile goes into the frame's draw list, which is kept until the next frame is complete. Each frame also triggers
// the render hook for every constant registered with the renderer (plug-ins draw and record their state from there),
// and records the renderer settings it would draw with.
class VisNullRenderer_cl {
public:
    // What a frame was drawn from.
    struct View {
        VisVector_cl m_position;
        VisMatrix3x3_cl m_rotation;
        float m_fFovX = 0.0f;
        float m_fFovY = 0.0f;
    };

    // The settings a frame was drawn with. The plug-in fills in its shadow context and post-processing effect
    // from its render-hook handlers (identities only; the renderer does not draw them).
    struct FrameRecord {
        float m_fMaxAnisotropy = 0.0f;
        float m_fTextureLODBias = 0.0f;
        float m_fNearClip = 0.0f;
        float m_fFarClip = 0.0f;
        int m_iSampleCount = 0;
        bool m_bFakeShadows = false;
        const void* m_pShadowContext = nullptr;
        const void* m_pPostProcessingEffect = nullptr;
    };

    VisNullRenderer_cl() = default;
    VisNullRenderer_cl(const VisNullRenderer_cl&) = delete;
    VisNullRenderer_cl& operator=(const VisNullRenderer_cl&) = delete;

    static VisNullRenderer_cl& GetInstance();

    // Re-entrant: a frame rendered from inside a render-hook handler is complete on its own, and the
    // outer frame then goes on drawing into its own list.
    void RenderFrame();

    // Where drawing goes now: the list of the frame being rendered, or, between frames, a list whose
    // items open the next frame.
    VisDrawList_cl& GetCurrentDrawList();
    // The draw list of the last complete frame.
    const VisDrawList_cl& GetLastFrameDrawList() const { return m_lastFrame; }
    unsigned int GetRenderedFrameCount() const { return m_uiRenderedFrames; }
    // The view of the last frame rendered (of the innermost one, for nested frames).
    const View& GetLastFrameView() const { return m_lastView; }
    const FrameRecord& GetLastFrameRecord() const { return m_lastRecord; }
    // The record of the frame being rendered (the last one between frames).
    FrameRecord& GetCurrentFrameRecord() { return m_pCurrentRecord ? *m_pCurrentRecord : m_lastRecord; }

    // Render-hook constants triggered in every frame after kRenderHookGui, in ascending order. A constant is
    // registered once however often it is added.
    void RegisterRenderHook(unsigned int iEntryConst) { m_renderHooks.insert(iEntryConst); }
    void DeregisterRenderHook(unsigned int iEntryConst) { m_renderHooks.erase(iEntryConst); }

    // Samples per pixel this renderer can give an RGBA 16-bit float target: 4 unless a test sets 0, 2, 4 or 8.
    void SetMaxSampleCount(int iSamples) { m_iMaxSampleCount = iSamples; }
    int GetMaxSampleCount() const { return m_iMaxSampleCount; }
    // The sample count the game's string dictionary asks for: "MSAA4" = "true" is 4, else "MSAA" = "true" 2,
    // else none.
    static int GetRequestedSampleCount();

    // The last finished frame, as rows bottom-up of blue, green, red bytes: black at the video size unless a
    // test set a picture of its own (w x h, bottom-up BGR). Pixels outside the picture are black. False, with
    // the buffer untouched, when a test makes the capture fail or the area is empty.
    bool ReadScreen(int iX, int iY, int iWidth, int iHeight, uint8_t* pBuffer) const;
    void SetScreenPicture(int iWidth, int iHeight, std::vector<uint8_t> bottomUpBGR);
    void ClearScreenPicture();
    void SetScreenCaptureFails(bool bFails) { m_bCaptureFails = bFails; }

private:
    // One "entity" item per drawn entity: a visible bitmask sharing a bit with the context's, a mesh, and within
    // the far-clip distance from the camera when the entity has one.
    void DrawEntities(VisDrawList_cl& list, const VisVector_cl& cameraPosition, unsigned int uiContextMask);
    // One "static" item per visible sub-mesh of every static object of the world.
    void DrawStatics(VisDrawList_cl& list);

    VisDrawList_cl* m_pCurrent = nullptr;
    VisDrawList_cl m_betweenFrames;
    VisDrawList_cl m_lastFrame;
    unsigned int m_uiRenderedFrames = 0;
    View m_lastView;
    FrameRecord m_lastRecord;
    FrameRecord* m_pCurrentRecord = nullptr;
    std::set<unsigned int> m_renderHooks;
    int m_iMaxSampleCount = 4;
    bool m_bCaptureFails = false;
    int m_iPictureWidth = 0;
    int m_iPictureHeight = 0;
    std::vector<uint8_t> m_picture;
};
