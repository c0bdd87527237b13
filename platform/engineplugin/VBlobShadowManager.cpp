/*
 * Lists blob shadows for drawing when one chosen render hook comes up. SetRenderHookConstant
 * registers the hook with the renderer and the manager with the render-hook callback; a callback
 * whose constant matches the stored one then adds an item per shadow component to the current draw
 * list. OneTimeDeInit undoes both registrations and clears m_bSetUp, the flag without which
 * callbacks are ignored.
 */
#include <platform/engineplugin/VBlobShadowManager.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/engineplugin/VBlobShadow.h>

VBlobShadowManager& VBlobShadowManager::GlobalManager() {
    // Created on first use and not deleted, so the reference stays valid even late in process
    // exit.
    static VBlobShadowManager* pManager = new VBlobShadowManager();
    return *pManager;
}

void VBlobShadowManager::SetRenderHookConstant(int iConstant) {
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    // Gives the old hook back when the constant changes: going from 5 to 7 deregisters 5, while a
    // first call has nothing to give back.
    if (m_bSetUp && m_iRenderHookConstant != iConstant)
        renderer.DeregisterRenderHook(static_cast<unsigned int>(m_iRenderHookConstant));
    m_iRenderHookConstant = iConstant;
    m_bSetUp = true;
    renderer.RegisterRenderHook(static_cast<unsigned int>(iConstant));
    Vision::GetCallbacks().OnRenderHook.RegisterCallback(this);
}

void VBlobShadowManager::OneTimeDeInit() {
    if (m_bSetUp)
        VisNullRenderer_cl::GetInstance().DeregisterRenderHook(static_cast<unsigned int>(m_iRenderHookConstant));
    m_bSetUp = false;
    Vision::GetCallbacks().OnRenderHook.DeregisterCallback(this);
}

void VBlobShadowManager::OnHandleCallback(IVisCallbackDataObject_cl* pData) {
    auto* pHook = dynamic_cast<VisRenderHookDataObject_cl*>(pData);
    // The callback is shared by all hook constants, so other hooks are filtered out here; data of
    // another type makes the cast null and is skipped too.
    if (m_bSetUp && pHook && pHook->m_iEntryConst == static_cast<unsigned int>(m_iRenderHookConstant))
        DrawShadows();
}

void VBlobShadowManager::DrawShadows() const {
    VisDrawList_cl& list = VisNullRenderer_cl::GetInstance().GetCurrentDrawList();
    for (VisBaseEntity_cl* pEntity : Vision::Game.GetEntities()) {
        const VObjectComponentCollection& components = pEntity->Components();
        for (int i = 0; i < components.Count(); ++i) {
            // An entity's components are of mixed types; the cast picks out the shadows, and an
            // entity with two of them gets two items.
            const auto* pShadow = dynamic_cast<const VBlobShadow*>(components.GetAt(i));
            if (!pShadow)
                continue;
            VisDrawList_cl::Item3D item;
            item.m_kind = "blobshadow";
            item.m_name = pEntity->GetObjectKey();
            item.m_pEntity = pEntity;
            item.m_position = pEntity->GetPosition();
            item.m_fRadius = pShadow->GetRadius();
            item.m_fHeight = pShadow->GetHeight();
            item.m_color = pShadow->GetColor();
            list.Add3D(std::move(item));
        }
    }
}
