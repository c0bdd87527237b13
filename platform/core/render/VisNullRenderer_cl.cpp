#include <platform/core/render/VisNullRenderer_cl.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <platform/core/math/VisBoundingBox_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/physics/VisPhysics_cl.h>
#include <platform/core/render/VisVideo_cl.h>

#include <cmath>
#include <utility>

namespace {

// True when the box lies at least partly on the inner side of every plane of the view volume.
bool BoxInView(const VisBoundingBox_cl& box, const VisVector_cl& eye, const VisVector_cl* normals, int count) {
    for (int i = 0; i < count; ++i) {
        const VisVector_cl& n = normals[i];
        const VisVector_cl far(n.x >= 0.0f ? box.GetMax().x : box.GetMin().x,
                               n.y >= 0.0f ? box.GetMax().y : box.GetMin().y,
                               n.z >= 0.0f ? box.GetMax().z : box.GetMin().z);
        if ((far - eye).Dot(n) < 0.0f)
            return false;
    }
    return true;
}

} // namespace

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

    RunVisibilityPass(*spContext, *pCamera);
    DrawEntities(frame, m_lastView.m_position);

    VisCallback_cl& hook = Vision::GetCallbacks().OnRenderHook;
    VisRenderHookDataObject_cl data(&hook, kRenderHookGui);
    hook.TriggerCallbacks(&data);

    VisRenderContext_cl::SetCurrentContext(pOuterContext);
    m_pCurrent = pOuterList;
    m_lastFrame = std::move(frame);
    ++m_uiRenderedFrames;
}

VisDrawList_cl& VisNullRenderer_cl::GetCurrentDrawList() { return m_pCurrent ? *m_pCurrent : m_betweenFrames; }

void VisNullRenderer_cl::DrawEntities(VisDrawList_cl& list, const VisVector_cl& cameraPosition) {
    for (VisBaseEntity_cl* pEntity : Vision::Game.GetEntities()) {
        if (!pEntity->IsAlive() || pEntity->GetVisibleBitmask() == 0 || !pEntity->GetMesh())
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
        list.Add3D(std::move(item));
    }
}

void VisNullRenderer_cl::RunVisibilityPass(const VisRenderContext_cl& context, const VisContextCamera_cl& camera) {
    const VisMatrix3x3_cl& rotation = camera.GetRotationMatrix();
    const VisVector_cl forward = rotation.GetColumn(0);
    const VisVector_cl right = -rotation.GetColumn(1);
    const VisVector_cl up = rotation.GetColumn(2);
    const VisVector_cl& eye = camera.GetPosition();
    const int iWidth = Vision::Video.GetXRes(), iHeight = Vision::Video.GetYRes();
    const float fAspect = iWidth > 0 && iHeight > 0 ? float(iHeight) / float(iWidth) : 0.75f;
    float fFov = context.GetFOVX();
    if (!(fFov > 0.0f && fFov < 180.0f))
        fFov = 90.0f;
    const float fTanX = std::tan(VisMath_cl::DegToRad(fFov * 0.5f));
    const float fTanY = context.GetFOVY() > 0.0f && context.GetFOVY() < 180.0f
                            ? std::tan(VisMath_cl::DegToRad(context.GetFOVY() * 0.5f))
                            : fTanX * fAspect;
    const VisVector_cl normals[5] = {forward, forward * fTanX - right, forward * fTanX + right, forward * fTanY - up,
                                     forward * fTanY + up};
    for (VisBaseEntity_cl* pEntity : Vision::Game.GetEntities()) {
        bool bVisible = pEntity->IsAlive() && (pEntity->GetVisibleBitmask() & context.GetVisibleBitmask()) != 0 &&
                        pEntity->GetMesh();
        VisBoundingBox_cl box;
        if (bVisible)
            bVisible = VisPhysics_cl::GetEntityWorldBoundingBox(pEntity, box) && BoxInView(box, eye, normals, 5);
        const float fFarClip = pEntity->GetFarClipDistance();
        if (bVisible && fFarClip > 0.0f && pEntity->GetPosition().GetDistance(eye) > fFarClip)
            bVisible = false;
        pEntity->SetVisibleLastFrame(bVisible);
    }
}
