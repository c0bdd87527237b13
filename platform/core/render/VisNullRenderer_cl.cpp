/*
 * Records a frame as draw lists instead of drawing pixels. RenderFrame points m_pCurrent at one
 * list after another, and whatever asks GetCurrentDrawList meanwhile, such as a render loop or a
 * hook handler, adds to the list then in place. The static Draw functions turn world, entities and
 * masks into items of the list they are handed. Finished lists and settings are moved into
 * m_lastFrame and m_lastRecord at the end, and ReadScreen answers from m_lastFrame or from a
 * picture set by hand.
 */
#include <platform/core/render/VisNullRenderer_cl.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisRenderContextManager_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
#include <platform/core/render/VisScreenMask_cl.h>
#include <platform/core/render/VisShaderSet_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/render/VisVisibilityPass_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// An empty name gives the plain white texture, so a sub-mesh without a texture name still asks for
// a texture.
const VTextureObject* ResolveTexture(const std::string& name) {
    return name.empty() ? Vision::TextureManager.GetPlainWhiteTexture()
                        : Vision::TextureManager.Load2DTexture(name.c_str());
}

// The texture a sub-mesh is drawn with: the entity's own entry for its surface, else the surface's base texture,
// else (no surface) its texture name resolved.
VisDrawList_cl::Item3D::Submesh DrawnSubmesh(const VisModel_cl& model, const VisMeshData_cl::Submesh& submesh,
                                             const VisSurfaceTextureSet_cl* pSet) {
    VisDrawList_cl::Item3D::Submesh drawn;
    drawn.m_textureName = submesh.m_baseColorTexture;
    drawn.m_surfaceName = submesh.m_materialName;
    // An entry that exists but has no base texture counts as no entry, and the choice falls
    // through to the model's surface. Statics pass a null set and start there.
    const VisSurfaceTextures_cl* pEntry = pSet ? pSet->GetTextures(submesh.m_iMaterialIndex) : nullptr;
    if (pEntry && pEntry->GetBaseTexture())
        drawn.m_pTexture = pEntry->GetBaseTexture();
    else if (const VisSurface_cl* pSurface = model.GetSurface(submesh.m_iMaterialIndex))
        drawn.m_pTexture = pSurface->GetBaseTextureObject();
    else
        drawn.m_pTexture = ResolveTexture(submesh.m_baseColorTexture);
    return drawn;
}
} // namespace

// Allocated on first use and never deleted, so the reference stays valid even while other static
// objects are destroyed at exit.
VisNullRenderer_cl& VisNullRenderer_cl::GetInstance() {
    static VisNullRenderer_cl* pRenderer = new VisNullRenderer_cl();
    return *pRenderer;
}

VisNullRenderer_cl::View VisNullRenderer_cl::MakeView(VisContextCamera_cl* pCamera,
                                                      const VisRenderContext_cl& context) {
    View view;
    // Must come before the position and rotation are read, or an attached camera would be recorded
    // where it stood before this update.
    pCamera->UpdateAttachment();
    view.m_position = pCamera->GetPosition();
    view.m_rotation = pCamera->GetRotationMatrix();
    context.GetFOV(view.m_fFovX, view.m_fFovY);
    context.GetClipPlanes(view.m_fNearClip, view.m_fFarClip);
    return view;
}

// Keeps the frame in local variables and saves the outer list, record and context pointers before
// replacing them. That is what lets a hook handler call it again: the inner call puts the pointers
// back and the outer one carries on with its own locals.
void VisNullRenderer_cl::RenderFrame() {
    VisDrawList_cl frame;
    frame.Append(std::move(m_betweenFrames));
    VisDrawList_cl* pOuterList = m_pCurrent;
    std::vector<RenderedContext> contexts;

    // Held for the frame, so that no handler can free the context being rendered.
    VSmartPtr<VisRenderContext_cl> spMain = VisRenderContext_cl::GetMainRenderContext();
    for (const VSmartPtr<VisRenderContext_cl>& spContext : VisRenderContextManager_cl::GetContexts()) {
        if (spContext == spMain || !spContext->IsRenderingEnabled())
            continue;
        RenderedContext record;
        record.m_spContext = spContext;
        const VTextureObject* pTarget = spContext->GetRenderTarget();
        record.m_target = pTarget ? pTarget->GetFilename() : "";
        VisContextCamera_cl* pCamera = spContext->GetCamera() ? spContext->GetCamera() : VisCamera_cl::GetMainCamera();
        record.m_view = MakeView(pCamera, *spContext);
        // Points into the local record, so the record may be moved into contexts only after the
        // loop or the scene has finished drawing.
        m_pCurrent = &record.m_drawList;
        VisRenderContext_cl* pPrevious = VisRenderContext_cl::SetCurrentContext(spContext);
        if (IVisRenderLoop_cl* pLoop = spContext->GetRenderLoop()) {
            // A second reference for the length of the call: the loop may replace itself on its
            // context, which would otherwise drop the last reference while its method still runs.
            VSmartPtr<IVisRenderLoop_cl> spLoop = pLoop;
            spLoop->OnDoRenderLoop(nullptr);
        } else {
            DrawStatics(record.m_drawList);
            DrawEntities(record.m_drawList, record.m_view.m_position, spContext->GetVisibleBitmask());
        }
        VisRenderContext_cl::SetCurrentContext(pPrevious);
        contexts.push_back(std::move(record));
    }

    m_pCurrent = &frame;
    VisRenderContext_cl* pOuterContext = VisRenderContext_cl::SetCurrentContext(spMain);
    m_lastView = MakeView(VisCamera_cl::GetMainCamera(), *spMain);
    // A copy, because a nested frame started from a handler overwrites m_lastView, while this
    // frame still needs its own view for its entities and its main record.
    const View mainView = m_lastView;

    FrameRecord record;
    record.m_fMaxAnisotropy = VisRenderer_cl::GetMaxAnisotropy();
    record.m_fTextureLODBias = VisRenderer_cl::GetTextureLODBias();
    spMain->GetClipPlanes(record.m_fNearClip, record.m_fFarClip);
    // The request is capped by what the renderer can give: a request for 4 with a maximum of 2
    // records 2, and a maximum of 0 records 0.
    record.m_iSampleCount = std::min(GetRequestedSampleCount(), m_iMaxSampleCount);
    record.m_bFakeShadows = VisRenderer_cl::GetUseFakeShadows();
    FrameRecord* pOuterRecord = m_pCurrentRecord;
    // From here until the pointer is put back, GetCurrentFrameRecord hands handlers this local
    // record, so what they fill in ends up in m_lastRecord.
    m_pCurrentRecord = &record;

    VisVisibilityPass_cl::Run(mainView.m_position, mainView.m_rotation, *spMain);
    DrawStatics(frame);
    DrawEntities(frame, mainView.m_position, spMain->GetVisibleBitmask());
    DrawScreenMasks(frame);

    VisCallback_cl& hook = Vision::GetCallbacks().OnRenderHook;
    VisRenderHookDataObject_cl data(&hook, kRenderHookGui);
    hook.TriggerCallbacks(&data);
    // A copy: a handler may register or deregister hooks.
    const std::set<unsigned int> hooks = m_renderHooks;
    for (unsigned int iEntryConst : hooks) {
        VisRenderHookDataObject_cl hookData(&hook, iEntryConst);
        hook.TriggerCallbacks(&hookData);
    }

    RenderedContext mainRecord;
    mainRecord.m_spContext = spMain;
    mainRecord.m_view = mainView;
    contexts.push_back(std::move(mainRecord));
    record.m_contexts = std::move(contexts);

    // The pointer leaves the local record before its contents are moved away. Handlers of a nested
    // frame then write to the outer frame's record again.
    m_pCurrentRecord = pOuterRecord;
    m_lastRecord = std::move(record);

    VisRenderContext_cl::SetCurrentContext(pOuterContext);
    m_pCurrent = pOuterList;
    // Published last, so during the hooks GetLastFrameDrawList still returns an earlier completed
    // frame and not this partial one.
    m_lastFrame = std::move(frame);
    ++m_uiRenderedFrames;
}

VisDrawList_cl& VisNullRenderer_cl::GetCurrentDrawList() { return m_pCurrent ? *m_pCurrent : m_betweenFrames; }

void VisNullRenderer_cl::DrawScreenMasks(VisDrawList_cl& list) {
    for (VisScreenMask_cl* pMask : VisScreenMask_cl::GetVisibleMasks()) {
        VisDrawList_cl::Item2D item;
        item.m_kind = "mask";
        pMask->GetPos(item.m_x1, item.m_y1);
        float fWidth, fHeight;
        pMask->GetTargetSize(fWidth, fHeight);
        item.m_x2 = item.m_x1 + fWidth;
        item.m_y2 = item.m_y1 + fHeight;
        const VColorRef color = pMask->GetColor();
        // Packs the colour as alpha, red, green, blue from the top byte down: a 255, r 16, g 32, b
        // 48 becomes 0xFF102030.
        item.m_color = (unsigned(color.a) << 24) | (unsigned(color.r) << 16) | (unsigned(color.g) << 8) | color.b;
        item.m_spTexture = pMask->GetTextureObject();
        item.m_texture = item.m_spTexture ? item.m_spTexture->GetFilename() : "";
        item.m_iTransparency = pMask->GetTransparency();
        item.m_iOrder = pMask->GetOrder();
        list.Add2D(std::move(item));
    }
}

void VisNullRenderer_cl::DrawEntities(VisDrawList_cl& list, const VisVector_cl& cameraPosition,
                                      unsigned int uiContextMask) {
    for (VisBaseEntity_cl* pEntity : Vision::Game.GetEntities()) {
        // Masks 0x5 and 0x4 share a bit, so the entity passes; 0x5 and 0x2 share none, so it is
        // skipped. An entity mask of 0 hides it from every context.
        if (!pEntity->IsAlive() || (pEntity->GetVisibleBitmask() & uiContextMask) == 0 || !pEntity->GetMesh())
            continue;
        const float fFarClip = pEntity->GetFarClipDistance();
        // A far-clip distance of zero or less means no limit. An entity exactly at the distance is
        // still drawn.
        if (fFarClip > 0.0f && pEntity->GetPosition().GetDistance(cameraPosition) > fFarClip)
            continue;
        VisDrawList_cl::Item3D item;
        item.m_kind = "entity";
        item.m_name = pEntity->GetObjectKey();
        item.m_position = pEntity->GetPosition();
        item.m_pEntity = pEntity;
        item.m_pModel = pEntity->GetMesh();
        item.m_modelFile = pEntity->GetModelFileName();
        item.m_rotation = pEntity->GetRotationMatrix();
        item.m_scaling = pEntity->GetScaling();
        for (const VisMeshData_cl::Submesh& submesh : pEntity->GetMesh()->GetMeshData().m_submeshes)
            item.m_submeshes.push_back(DrawnSubmesh(*pEntity->GetMesh(), submesh, pEntity->GetCustomTextureSet()));
        if (const VisShaderSet_cl* pSet = pEntity->GetCustomShaderSet()) {
            item.m_pCustomShaderSet = pSet;
            // Just the first shader of surface 0's technique is recorded, and the item carries
            // that one pass for all its sub-meshes. Without a technique the pass stays null and no
            // constants are copied from it.
            const VCompiledTechnique* pTechnique = pSet->GetSurfaceTechnique(0);
            item.m_pShaderPass = pTechnique ? pTechnique->GetShader(0) : nullptr;
            if (item.m_pShaderPass)
                item.m_pixelConstants = item.m_pShaderPass->GetPixelShaderConstantBuffer();
        }
        list.Add3D(std::move(item));
    }
}

void VisNullRenderer_cl::DrawStatics(VisDrawList_cl& list) {
    VisWorld_cl& world = Vision::World;
    for (int i = 0; i < world.GetStaticMeshInstanceCount(); ++i) {
        VisStaticMeshInstance_cl* pInstance = world.GetStaticMeshInstance(i);
        VisModel_cl* pModel = pInstance->GetModel();
        if (!pModel)
            continue;
        const std::vector<VisMeshData_cl::Submesh>& submeshes = pModel->GetMeshData().m_submeshes;
        for (int j = 0; j < pInstance->GetSubmeshInstanceCount(); ++j) {
            const VisStaticSubmeshInstance_cl* pSubmesh = pInstance->GetSubmeshInstance(j);
            const int iIndex = pSubmesh->GetSubmeshIndex();
            // The instance's sub-mesh index refers to the model's list and need not equal j, so it
            // is checked against that list before it is used below.
            if (pSubmesh->GetVisibility() == 0 || iIndex < 0 || iIndex >= static_cast<int>(submeshes.size()))
                continue;
            VisDrawList_cl::Item3D item;
            item.m_kind = "static";
            item.m_name = pInstance->GetObjectKey();
            item.m_uiUniqueID = pInstance->GetUniqueID();
            item.m_iSubmeshIndex = iIndex;
            item.m_position = pInstance->GetPosition();
            item.m_rotation = pInstance->GetRotationMatrix();
            item.m_modelFile = pInstance->GetModelFileName();
            item.m_pModel = pModel;
            item.m_submeshes.push_back(DrawnSubmesh(*pModel, submeshes[static_cast<size_t>(iIndex)], nullptr));
            list.Add3D(std::move(item));
        }
    }
}

int VisNullRenderer_cl::GetRequestedSampleCount() {
    const VStrDictionary& dictionary = Vision::Game.GetStringDictionary();
    // The larger count is tested first, so 4 wins when both keys are true.
    if (dictionary.IsTrue("MSAA4"))
        return 4;
    if (dictionary.IsTrue("MSAA"))
        return 2;
    return 0;
}

void VisNullRenderer_cl::SetScreenPicture(int iWidth, int iHeight, std::vector<uint8_t> bottomUpBGR) {
    m_iPictureWidth = std::max(iWidth, 0);
    m_iPictureHeight = std::max(iHeight, 0);
    m_picture = std::move(bottomUpBGR);
    // Forces the buffer to exactly three bytes per pixel, which ReadScreen's row copies rely on. A
    // 2 x 2 picture takes 12 bytes: a shorter vector is filled up with zeros (black), a longer one
    // is cut. A zero or negative side leaves it empty, and ReadScreen then uses the clear colour.
    m_picture.resize(static_cast<size_t>(m_iPictureWidth) * m_iPictureHeight * 3);
}

void VisNullRenderer_cl::ClearScreenPicture() {
    m_iPictureWidth = 0;
    m_iPictureHeight = 0;
    m_picture.clear();
    // Also ends a forced capture failure, so reads work again after this call.
    m_bCaptureFails = false;
}

bool VisNullRenderer_cl::ReadScreen(int iX, int iY, int iWidth, int iHeight, uint8_t* pBuffer) const {
    if (m_bCaptureFails || !pBuffer || iWidth <= 0 || iHeight <= 0 || iX < 0 || iY < 0)
        return false;
    const size_t rowBytes = static_cast<size_t>(iWidth) * 3;
    if (m_picture.empty()) {
        unsigned int uiColor = 0;
        // Runs through the whole list without stopping, so a later clear replaces an earlier one.
        for (const VisDrawList_cl::Item2D& item : m_lastFrame.Get2D())
            if (item.m_kind == "clear")
                uiColor = item.m_color;
        const size_t pixels = static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight);
        for (size_t i = 0; i < pixels; ++i) {
            // The lowest byte is blue, so 0x102030 is written as 0x30, 0x20, 0x10. Alpha is
            // dropped.
            pBuffer[i * 3 + 0] = static_cast<uint8_t>(uiColor);
            pBuffer[i * 3 + 1] = static_cast<uint8_t>(uiColor >> 8);
            pBuffer[i * 3 + 2] = static_cast<uint8_t>(uiColor >> 16);
        }
        return true;
    }
    for (int row = 0; row < iHeight; ++row) {
        uint8_t* pRow = pBuffer + static_cast<size_t>(row) * rowBytes;
        // Blackens the whole row first, so the parts outside the picture need no further handling,
        // whether the row is skipped or copied in part.
        std::memset(pRow, 0, rowBytes);
        const int srcRow = iY + row;
        if (srcRow >= m_iPictureHeight || iX >= m_iPictureWidth)
            continue;
        // With a picture 4 pixels wide, iX 3 and iWidth 3, one pixel is copied and the other two
        // stay black. The check above keeps this count at 1 or more.
        const int iCopy = std::min(iWidth, m_iPictureWidth - iX);
        std::memcpy(pRow, m_picture.data() + (static_cast<size_t>(srcRow) * m_iPictureWidth + iX) * 3,
                    static_cast<size_t>(iCopy) * 3);
    }
    return true;
}
