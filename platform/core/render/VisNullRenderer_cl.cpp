#include <platform/core/render/VisNullRenderer_cl.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisShaderSet_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/render/VisVisibilityPass_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <utility>

VisNullRenderer_cl& VisNullRenderer_cl::GetInstance() {
    static VisNullRenderer_cl* pRenderer = new VisNullRenderer_cl();
    return *pRenderer;
}

void VisNullRenderer_cl::RenderFrame() {
    VisDrawList_cl frame;
    frame.Append(std::move(m_betweenFrames));
    VisDrawList_cl* pOuterList = m_pCurrent;
    m_pCurrent = &frame;

    // Held for the frame, so that no handler can free the context being rendered.
    VSmartPtr<VisRenderContext_cl> spContext = VisRenderContext_cl::GetMainRenderContext();
    VisRenderContext_cl* pOuterContext = VisRenderContext_cl::SetCurrentContext(spContext);

    VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
    pCamera->UpdateAttachment();
    m_lastView.m_position = pCamera->GetPosition();
    m_lastView.m_rotation = pCamera->GetRotationMatrix();
    spContext->GetFOV(m_lastView.m_fFovX, m_lastView.m_fFovY);

    VisVisibilityPass_cl::Run(m_lastView.m_position, m_lastView.m_rotation, *spContext);
    DrawEntities(frame, m_lastView.m_position, spContext->GetVisibleBitmask());

    VisCallback_cl& hook = Vision::GetCallbacks().OnRenderHook;
    VisRenderHookDataObject_cl data(&hook, kRenderHookGui);
    hook.TriggerCallbacks(&data);

    VisRenderContext_cl::SetCurrentContext(pOuterContext);
    m_pCurrent = pOuterList;
    m_lastFrame = std::move(frame);
    ++m_uiRenderedFrames;
}

VisDrawList_cl& VisNullRenderer_cl::GetCurrentDrawList() { return m_pCurrent ? *m_pCurrent : m_betweenFrames; }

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
        item.m_modelFile = pEntity->GetModelFileName();
        item.m_rotation = pEntity->GetRotationMatrix();
        item.m_scaling = pEntity->GetScaling();
        for (const VisMeshData_cl::Submesh& submesh : pEntity->GetMesh()->GetMeshData().m_submeshes) {
            VisDrawList_cl::Item3D::Submesh drawn;
            drawn.m_textureName = submesh.m_baseColorTexture;
            drawn.m_pTexture = submesh.m_baseColorTexture.empty()
                                   ? Vision::TextureManager.GetPlainWhiteTexture()
                                   : Vision::TextureManager.Load2DTexture(submesh.m_baseColorTexture.c_str());
            item.m_submeshes.push_back(std::move(drawn));
        }
        if (const VisShaderSet_cl* pSet = pEntity->GetCustomShaderSet()) {
            item.m_pCustomShaderSet = pSet;
            const VCompiledTechnique* pTechnique = pSet->GetSurfaceTechnique(0);
            item.m_pShaderPass = pTechnique ? pTechnique->GetShader(0) : nullptr;
            if (item.m_pShaderPass)
                item.m_pixelConstants = item.m_pShaderPass->GetPixelShaderConstantBuffer();
        }
        list.Add3D(std::move(item));
    }
}
