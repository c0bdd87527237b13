#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisMatrix3x3_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/render/IVisRenderBackend_cl.h>
#include <platform/core/render/VisDrawList_cl.h>

#include <string>
#include <vector>

class VisContextCamera_cl;
class VisRenderContext_cl;

// The headless renderer, and the recorder the GL renderer draws from. Rendering a frame first renders every
// enabled context registered with VisRenderContextManager_cl other than the main one, in registration order, each
// into a draw list of its own (its render loop when it has one, else the scene through its camera). Then the main
// context: it brings an attached main camera up to date and records the view (the main camera's position and
// rotation, the main context's field of view), records the static sub-meshes and the entities it would draw (their
// textures resolved through the texture manager at draw time), then triggers the render-hook callback once with
// kRenderHookGui; whatever is drawn meanwhile goes into the frame's draw list, which is kept until the next frame
// is complete.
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

    VisNullRenderer_cl() = default;
    VisNullRenderer_cl(const VisNullRenderer_cl&) = delete;
    VisNullRenderer_cl& operator=(const VisNullRenderer_cl&) = delete;

    static VisNullRenderer_cl& GetInstance();

    // Re-entrant: a frame rendered from inside a render-hook handler is complete on its own, and the
    // outer frame then goes on drawing into its own list.
    void RenderFrame() override;
    // Headless the frame is the colour of its last 2D "clear" item (black without one) at the video size.
    bool ReadFrame(int iX, int iY, int iWidth, int iHeight, uint8_t* pBGR) override;
    bool IsWindowed() const override { return false; }

    // Where drawing goes now: the list of the frame being rendered, or, between frames, a list whose
    // items open the next frame.
    VisDrawList_cl& GetCurrentDrawList();
    // The draw list of the last complete frame.
    const VisDrawList_cl& GetLastFrameDrawList() const { return m_lastFrame; }
    unsigned int GetRenderedFrameCount() const { return m_uiRenderedFrames; }
    // The view of the last frame rendered (of the innermost one, for nested frames).
    const View& GetLastFrameView() const { return m_lastView; }
    // The contexts of the last complete frame in the order they were rendered, the main one last.
    const std::vector<RenderedContext>& GetLastFrameContexts() const { return m_lastContexts; }

private:
    static View MakeView(VisContextCamera_cl* pCamera, const VisRenderContext_cl& context);
    // One "entity" item per drawn entity: a visible bitmask sharing a bit with the context's, a mesh, and within
    // the far-clip distance from the camera when the entity has one.
    static void DrawEntities(VisDrawList_cl& list, const VisVector_cl& cameraPosition, unsigned int uiContextMask);
    // One "static" item per visible sub-mesh of the static objects with a model.
    static void DrawStatics(VisDrawList_cl& list);
    // One "mask" item per visible screen mask, in their order.
    static void DrawScreenMasks(VisDrawList_cl& list);

    VisDrawList_cl* m_pCurrent = nullptr;
    VisDrawList_cl m_betweenFrames;
    VisDrawList_cl m_lastFrame;
    unsigned int m_uiRenderedFrames = 0;
    View m_lastView;
    std::vector<RenderedContext> m_lastContexts;
};
