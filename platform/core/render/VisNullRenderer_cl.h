#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/IVisRenderBackend_cl.h>
#include <platform/core/render/VisDrawList_cl.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class VisContextCamera_cl;
class VisRenderContext_cl;

// The headless renderer, and the recorder the GL renderer draws from. Rendering a frame first renders every
// enabled context registered with VisRenderContextManager_cl other than the main one, in registration order, each
// into a draw list of its own (its render loop when it has one, else the scene through its camera). Then the main
// context: it brings an attached main camera up to date and records the view (the main camera's position and
// rotation, the main context's field of view), runs the visibility pass (VisVisibilityPass_cl), records the static
// sub-meshes, the entities it would draw (their textures resolved through the texture manager at draw time) and the
// screen masks, then triggers the render-hook callback once with kRenderHookGui; whatever is drawn meanwhile goes
// into the frame's draw list, which is kept until the next frame is complete. Each frame also triggers the render
// hook for every constant registered with the renderer (plug-ins draw and record their state from there), and
// records the renderer settings it would draw with and the contexts it rendered.
class VisNullRenderer_cl : public IVisRenderBackend_cl {
public:
    // What a frame was drawn from.
    struct View {
        VisVector_cl m_position;
        VisMatrix3x3_cl m_rotation;
        float m_fFovX = 0.0f;
        float m_fFovY = 0.0f;
        float m_fNearClip = 0.0f;
        float m_fFarClip = 0.0f;
    };

    // One context rendered in a frame: its target's name ("" for the screen), the view and what it drew. The main
    // context comes last; its draw list is the frame's (GetLastFrameDrawList), so its own stays empty.
    struct RenderedContext {
        VSmartPtr<VisRenderContext_cl> m_spContext;
        std::string m_target;
        View m_view;
        VisDrawList_cl m_drawList;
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
        // The active shadow-map context's map, as the GL renderer draws it: the light's position, the centre and
        // radius the map covers, its depth range beyond the centre, the side in texels and the shadow's colour.
        struct ShadowMap {
            bool m_bActive = false;
            VisVector_cl m_lightPosition;
            VisVector_cl m_center;
            float m_fRadius = 0.0f;
            float m_fRenderRange = 0.0f;
            int m_iMapSize = 0;
            VisVector_cl m_color;
        } m_shadowMap;
        const void* m_pPostProcessingEffect = nullptr;
        // The contexts rendered, in order, the main one last.
        std::vector<RenderedContext> m_contexts;
    };

    VisNullRenderer_cl() = default;
    VisNullRenderer_cl(const VisNullRenderer_cl&) = delete;
    VisNullRenderer_cl& operator=(const VisNullRenderer_cl&) = delete;

    static VisNullRenderer_cl& GetInstance();

    // Re-entrant: a frame rendered from inside a render-hook handler is complete on its own, and the
    // outer frame then goes on drawing into its own list.
    void RenderFrame() override;
    bool IsWindowed() const override { return false; }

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

    // The last finished frame, as rows bottom-up of blue, green, red bytes: the colour of its last 2D "clear" item
    // (black without one) unless a test set a picture of its own (w x h, bottom-up BGR), whose outside is then
    // black. False, with the buffer untouched, when a test makes the capture fail or the area is empty.
    bool ReadScreen(int iX, int iY, int iWidth, int iHeight, uint8_t* pBuffer) const override;
    void SetScreenPicture(int iWidth, int iHeight, std::vector<uint8_t> bottomUpBGR);
    void ClearScreenPicture();
    void SetScreenCaptureFails(bool bFails) { m_bCaptureFails = bFails; }

    // The contexts of the last complete frame in the order they were rendered, the main one last.
    const std::vector<RenderedContext>& GetLastFrameContexts() const { return m_lastRecord.m_contexts; }

private:
    static View MakeView(VisContextCamera_cl* pCamera, const VisRenderContext_cl& context);
    // One "entity" item per drawn entity: a visible bitmask sharing a bit with the context's, a mesh, and within
    // the far-clip distance from the camera when the entity has one.
    static void DrawEntities(VisDrawList_cl& list, const VisVector_cl& cameraPosition, unsigned int uiContextMask);
    // One "static" item per visible sub-mesh of every static object of the world.
    static void DrawStatics(VisDrawList_cl& list);
    // One "mask" item per visible screen mask, in their order.
    static void DrawScreenMasks(VisDrawList_cl& list);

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
