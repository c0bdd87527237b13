#include <platform/core/render/VisNullRenderer_cl.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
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

    FrameRecord record;
    record.m_fMaxAnisotropy = VisRenderer_cl::GetMaxAnisotropy();
    record.m_fTextureLODBias = VisRenderer_cl::GetTextureLODBias();
    spContext->GetClipPlanes(record.m_fNearClip, record.m_fFarClip);
    record.m_iSampleCount = std::min(GetRequestedSampleCount(), m_iMaxSampleCount);
    record.m_bFakeShadows = VisRenderer_cl::GetUseFakeShadows();
    FrameRecord* pOuterRecord = m_pCurrentRecord;
    m_pCurrentRecord = &record;

    VisVisibilityPass_cl::Run(m_lastView.m_position, m_lastView.m_rotation, *spContext);
    DrawStatics(frame);
    DrawEntities(frame, m_lastView.m_position, spContext->GetVisibleBitmask());

    VisCallback_cl& hook = Vision::GetCallbacks().OnRenderHook;
    VisRenderHookDataObject_cl data(&hook, kRenderHookGui);
    hook.TriggerCallbacks(&data);
    // A copy: a handler may register or deregister hooks.
    const std::set<unsigned int> hooks = m_renderHooks;
    for (unsigned int iEntryConst : hooks) {
        VisRenderHookDataObject_cl hookData(&hook, iEntryConst);
        hook.TriggerCallbacks(&hookData);
    }

    m_pCurrentRecord = pOuterRecord;
    m_lastRecord = record;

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

void VisNullRenderer_cl::DrawStatics(VisDrawList_cl& list) {
    VisWorld_cl& world = Vision::World;
    for (int i = 0; i < world.GetStaticMeshInstanceCount(); ++i) {
        VisStaticMeshInstance_cl* pInstance = world.GetStaticMeshInstance(i);
        const VisModel_cl* pModel = pInstance->GetModel();
        if (!pModel)
            continue;
        const std::vector<VisMeshData_cl::Submesh>& submeshes = pModel->GetMeshData().m_submeshes;
        for (int j = 0; j < pInstance->GetSubmeshInstanceCount(); ++j) {
            const VisStaticSubmeshInstance_cl* pSubmesh = pInstance->GetSubmeshInstance(j);
            const int iIndex = pSubmesh->GetSubmeshIndex();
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
            VisDrawList_cl::Item3D::Submesh drawn;
            const std::string& texture = submeshes[static_cast<size_t>(iIndex)].m_baseColorTexture;
            drawn.m_textureName = texture;
            drawn.m_pTexture = texture.empty() ? Vision::TextureManager.GetPlainWhiteTexture()
                                               : Vision::TextureManager.Load2DTexture(texture.c_str());
            item.m_submeshes.push_back(std::move(drawn));
            list.Add3D(std::move(item));
        }
    }
}

int VisNullRenderer_cl::GetRequestedSampleCount() {
    const VStrDictionary& dictionary = Vision::Game.GetStringDictionary();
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
    m_picture.resize(static_cast<size_t>(m_iPictureWidth) * m_iPictureHeight * 3);
}

void VisNullRenderer_cl::ClearScreenPicture() {
    m_iPictureWidth = 0;
    m_iPictureHeight = 0;
    m_picture.clear();
    m_bCaptureFails = false;
}

bool VisNullRenderer_cl::ReadScreen(int iX, int iY, int iWidth, int iHeight, uint8_t* pBuffer) const {
    if (m_bCaptureFails || !pBuffer || iWidth <= 0 || iHeight <= 0 || iX < 0 || iY < 0)
        return false;
    const size_t rowBytes = static_cast<size_t>(iWidth) * 3;
    for (int row = 0; row < iHeight; ++row) {
        uint8_t* pRow = pBuffer + static_cast<size_t>(row) * rowBytes;
        std::memset(pRow, 0, rowBytes);
        const int srcRow = iY + row;
        if (srcRow >= m_iPictureHeight || iX >= m_iPictureWidth)
            continue;
        const int iCopy = std::min(iWidth, m_iPictureWidth - iX);
        std::memcpy(pRow, m_picture.data() + (static_cast<size_t>(srcRow) * m_iPictureWidth + iX) * 3,
                    static_cast<size_t>(iCopy) * 3);
    }
    return true;
}
