/*
 * Holds the contents of a loaded scene. Static objects and lights are owned through unique
 * pointers and models through smart pointers, while entities are only remembered by pointer and
 * creation number and have to be checked for life before use. The Add methods append in load
 * order, and the searches walk the lists from the front, so the first match is the earliest
 * loaded. Empty takes everything down again; LoadWorld either calls it or hands the file name to a
 * scene loader.
 */
#include <platform/core/scene/VisWorld_cl.h>

#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisSceneLoader_cl.h>

#include <algorithm>
#include <strings.h>
#include <unordered_set>

void VisWorld_cl::SetLinearDepthFogParameters(float fStart, float fEnd, const VColorRef& color) {
    m_fFogStart = fStart;
    m_fFogEnd = fEnd;
    m_fogColor = color;
}

VisStaticMeshInstance_cl* VisWorld_cl::GetStaticMeshInstance(int iIndex) const {
    return iIndex >= 0 && iIndex < GetStaticMeshInstanceCount() ? m_statics[static_cast<size_t>(iIndex)].get()
                                                                : nullptr;
}

VisStaticMeshInstance_cl* VisWorld_cl::SearchStaticMeshInstance(const char* szKey) const {
    if (!szKey)
        return nullptr;
    for (const auto& spInstance : m_statics)
        if (strcasecmp(spInstance->GetObjectKey(), szKey) == 0)
            return spInstance.get();
    return nullptr;
}

VisStaticMeshInstance_cl* VisWorld_cl::FindStaticMeshInstance(uint64_t uiID) const {
    if (uiID == 0)
        return nullptr;
    for (const auto& spInstance : m_statics)
        if (spInstance->GetUniqueID() == uiID)
            return spInstance.get();
    return nullptr;
}

VisLightSource_cl* VisWorld_cl::GetLightSource(int iIndex) const {
    return iIndex >= 0 && iIndex < GetLightSourceCount() ? m_lights[static_cast<size_t>(iIndex)].get() : nullptr;
}

VisLightSource_cl* VisWorld_cl::SearchLightSource(const char* szKey) const {
    if (!szKey)
        return nullptr;
    for (const auto& spLight : m_lights)
        if (strcasecmp(spLight->GetObjectKey(), szKey) == 0)
            return spLight.get();
    return nullptr;
}

std::vector<VisBaseEntity_cl*> VisWorld_cl::GetSceneEntities() const {
    const std::vector<VisBaseEntity_cl*> live = Vision::Game.GetEntities();
    // An entity may be gone and another created at the same address. If an entry was stored with
    // number 7 and the live entity at that address now has number 12, the set finds the pointer
    // but the numbers differ, so the entry is left out.
    const std::unordered_set<VisBaseEntity_cl*> liveSet(live.begin(), live.end());
    std::vector<VisBaseEntity_cl*> entities;
    // Only a pointer found among the live entities is dereferenced.
    for (const SceneEntity& entry : m_sceneEntities)
        if (liveSet.count(entry.m_pEntity) && entry.m_pEntity->GetCreationNumber() == entry.m_uiCreationNumber)
            entities.push_back(entry.m_pEntity);
    return entities;
}

void VisWorld_cl::Empty() {
    // The entities are copied out and the list cleared before the first Free, so code run by a
    // de-initialisation cannot disturb the loops below through this list.
    std::vector<VisBaseEntity_cl*> entities = GetSceneEntities();
    m_sceneEntities.clear();
    // A de-initialisation may free other scene entities; the holds keep their memory for the checks.
    for (VisBaseEntity_cl* pEntity : entities)
        pEntity->AddMemoryHold();
    // Freeing one entity may already have freed others further along, so each is asked again just
    // before its turn.
    for (auto it = entities.rbegin(); it != entities.rend(); ++it)
        if (!(*it)->IsFreed())
            (*it)->Free();
    for (VisBaseEntity_cl* pEntity : entities)
        pEntity->RemoveMemoryHold();

    m_statics.clear();
    m_staticMeshes.clear();
    // Raised even when there was no static object to drop.
    ++m_uiChangeCount;
    m_lights.clear();
    m_bFogEnabled = false;
    SetLinearDepthFogParameters(0.0f, 0.0f, VColorRef(0, 0, 0));
    m_sceneFileName.clear();
}

VisStaticMeshInstance_cl* VisWorld_cl::AddStaticMeshInstance(std::unique_ptr<VisStaticMeshInstance_cl> spInstance) {
    if (!spInstance)
        return nullptr;
    m_statics.push_back(std::move(spInstance));
    ++m_uiChangeCount;
    return m_statics.back().get();
}

VisModel_cl* VisWorld_cl::GetStaticMeshResource(int iIndex) const {
    return iIndex >= 0 && iIndex < GetStaticMeshResourceCount() ? m_staticMeshes[static_cast<size_t>(iIndex)].GetPtr()
                                                                : nullptr;
}

void VisWorld_cl::AddStaticMeshResource(VisModel_cl* pModel) {
    if (!pModel)
        return;
    // Models are compared by pointer, so adding the same one again changes nothing.
    for (const VSmartPtr<VisModel_cl>& spModel : m_staticMeshes)
        if (spModel.GetPtr() == pModel)
            return;
    m_staticMeshes.push_back(pModel);
}

VisLightSource_cl* VisWorld_cl::AddLightSource(std::unique_ptr<VisLightSource_cl> spLight) {
    if (!spLight)
        return nullptr;
    m_lights.push_back(std::move(spLight));
    return m_lights.back().get();
}

void VisWorld_cl::AddSceneEntity(VisBaseEntity_cl* pEntity) {
    if (pEntity)
        m_sceneEntities.push_back({pEntity, pEntity->GetCreationNumber()});
}

VisWorld_cl& Vision::GetWorld() {
    // Made on the first call and not deleted at exit, so other static objects can reach the world
    // through this function whatever the order of their construction and destruction.
    static VisWorld_cl* pWorld = new VisWorld_cl();
    return *pWorld;
}

namespace Vision {
VisWorld_cl& World = GetWorld();

bool LoadWorld(const char* szFileName) {
    if (!szFileName || !*szFileName) {
        GetWorld().Empty();
        return true;
    }
    VisSceneLoader_cl loader;
    return loader.LoadScene(szFileName);
}
} // namespace Vision
