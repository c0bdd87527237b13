#include <platform/core/render/VisNullRenderer_cl.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisRenderContextManager_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisScreenMask_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <utility>

namespace {
const VTextureObject* ResolveTexture(const std::string& name) {
    return name.empty() ? Vision::TextureManager.GetPlainWhiteTexture()
                        : Vision::TextureManager.Load2DTexture(name.c_str());
}
} // namespace

VisNullRenderer_cl& VisNullRenderer_cl::GetInstance() {
    static VisNullRenderer_cl* pRenderer = new VisNullRenderer_cl();
    return *pRenderer;
}

VisNullRenderer_cl::View VisNullRenderer_cl::MakeView(VisContextCamera_cl* pCamera,
                                                      const VisRenderContext_cl& context) {
    View view;
    pCamera->UpdateAttachment();
    view.m_position = pCamera->GetPosition();
    view.m_rotation = pCamera->GetRotationMatrix();
    context.GetFOV(view.m_fFovX, view.m_fFovY);
    context.GetClipPlanes(view.m_fNearClip, view.m_fFarClip);
    return view;
}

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
        m_pCurrent = &record.m_drawList;
        VisRenderContext_cl* pPrevious = VisRenderContext_cl::SetCurrentContext(spContext);
        if (IVisRenderLoop_cl* pLoop = spContext->GetRenderLoop()) {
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
    const View mainView = m_lastView;

    DrawStatics(frame);
    DrawEntities(frame, mainView.m_position, spMain->GetVisibleBitmask());
    DrawScreenMasks(frame);

    VisCallback_cl& hook = Vision::GetCallbacks().OnRenderHook;
    VisRenderHookDataObject_cl data(&hook, kRenderHookGui);
    hook.TriggerCallbacks(&data);

    RenderedContext mainRecord;
    mainRecord.m_spContext = spMain;
    mainRecord.m_view = mainView;
    contexts.push_back(std::move(mainRecord));

    VisRenderContext_cl::SetCurrentContext(pOuterContext);
    m_pCurrent = pOuterList;
    m_lastFrame = std::move(frame);
    m_lastContexts = std::move(contexts);
    ++m_uiRenderedFrames;
}

VisDrawList_cl& VisNullRenderer_cl::GetCurrentDrawList() { return m_pCurrent ? *m_pCurrent : m_betweenFrames; }

bool VisNullRenderer_cl::ReadFrame(int iX, int iY, int iWidth, int iHeight, uint8_t* pBGR) {
    const int iScreenWidth = Vision::Video.GetXRes();
    const int iScreenHeight = Vision::Video.GetYRes();
    if (!pBGR || iX < 0 || iY < 0 || iWidth < 1 || iHeight < 1 || iX + iWidth > iScreenWidth ||
        iY + iHeight > iScreenHeight)
        return false;
    unsigned int uiColor = 0;
    for (const VisDrawList_cl::Item2D& item : m_lastFrame.Get2D())
        if (item.m_kind == "clear")
            uiColor = item.m_color;
    const size_t pixels = static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight);
    for (size_t i = 0; i < pixels; ++i) {
        pBGR[i * 3 + 0] = static_cast<uint8_t>(uiColor);
        pBGR[i * 3 + 1] = static_cast<uint8_t>(uiColor >> 8);
        pBGR[i * 3 + 2] = static_cast<uint8_t>(uiColor >> 16);
    }
    return true;
}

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
        item.m_color = (unsigned(color.a) << 24) | (unsigned(color.r) << 16) | (unsigned(color.g) << 8) | color.b;
        item.m_spTexture = pMask->GetTextureObject();
        item.m_texture = item.m_spTexture ? item.m_spTexture->GetFilename() : "";
        item.m_iTransparency = pMask->GetTransparency();
        item.m_iOrder = pMask->GetOrder();
        list.Add2D(std::move(item));
    }
}

void VisNullRenderer_cl::DrawStatics(VisDrawList_cl& list) {
    VisWorld_cl& world = Vision::GetWorld();
    for (int i = 0; i < world.GetStaticMeshInstanceCount(); ++i) {
        VisStaticMeshInstance_cl* pInstance = world.GetStaticMeshInstance(i);
        VisModel_cl* pModel = pInstance->GetMesh();
        if (!pModel)
            continue;
        const std::vector<VisMeshData_cl::Submesh>& submeshes = pModel->GetMeshData().m_submeshes;
        for (int s = 0; s < pInstance->GetSubmeshInstanceCount(); ++s) {
            const VisStaticSubmeshInstance_cl* pSubmesh = pInstance->GetSubmeshInstance(s);
            if (pSubmesh->GetVisibility() == 0.0f || pSubmesh->m_iSubmesh >= static_cast<int>(submeshes.size()))
                continue;
            VisDrawList_cl::Item3D item;
            item.m_kind = "static";
            item.m_name = pInstance->GetObjectKey();
            item.m_uiID = pInstance->GetUniqueID();
            item.m_iSubmesh = pSubmesh->m_iSubmesh;
            item.m_position = pInstance->GetPosition();
            item.m_rotation = pInstance->GetRotationMatrix();
            item.m_modelFile = pInstance->GetModelFileName();
            item.m_pModel = pModel;
            VisDrawList_cl::Item3D::Submesh drawn;
            drawn.m_textureName = submeshes[static_cast<size_t>(pSubmesh->m_iSubmesh)].m_baseColorTexture;
            drawn.m_pTexture = ResolveTexture(drawn.m_textureName);
            item.m_submeshes.push_back(std::move(drawn));
            list.Add3D(std::move(item));
        }
    }
}

void VisNullRenderer_cl::DrawEntities(VisDrawList_cl& list, const VisVector_cl& cameraPosition,
                                      unsigned int uiContextMask) {
    for (VisBaseEntity_cl* pEntity : Vision::Game.GetEntities()) {
        if (!pEntity->IsAlive() || (pEntity->GetVisibleBitmask() & uiContextMask) == 0 || !pEntity->GetMesh())
            continue;
        const float fFarClip = pEntity->GetFarClipDistance();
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
        for (const VisMeshData_cl::Submesh& submesh : pEntity->GetMesh()->GetMeshData().m_submeshes) {
            VisDrawList_cl::Item3D::Submesh drawn;
            drawn.m_textureName = submesh.m_baseColorTexture;
            drawn.m_pTexture = ResolveTexture(submesh.m_baseColorTexture);
            item.m_submeshes.push_back(std::move(drawn));
        }
        list.Add3D(std::move(item));
    }
}
