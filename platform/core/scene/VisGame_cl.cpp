/*
 * Owns the list of scene entities, runs them through the frame phases and deletes them once
 * nothing needs them. An entity leaves in stages: RemoveEntity marks it, Free moves it from
 * m_entities to m_freed, and ReleaseFreedEntities deletes it when its references and memory holds
 * are gone. The entity passes share RunPass, which works on a held snapshot, so the code it calls
 * may create, remove or free entities. The drawing methods only add items to the current draw
 * list, and two conversions map between screen positions and world space.
 */
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <platform/base/VRefCounter.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/app/IVisApp_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFramePhases_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/physics/VisionPhysicsModule_cl.h>
#include <platform/core/render/IVisRenderBackend_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisEntityKeepAlive_cl.h>
#include <platform/core/scene/VisEntityTemplate_cl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

VisGame_cl::VisGame_cl() {
    // The callbacks capture this, so the game must live as long as the phases can run. GetGame
    // creates it once and does not delete it.
    VisFramePhases_cl& phases = Vision::GetFramePhases();
    phases.Add(VisFramePhase::PreThink, [this] { RunPreThinkPass(); });
    phases.Add(VisFramePhase::BeforePhysics, [this] { SendPhysicsMessage(VIS_MSG_PHYSICS_UPDATE_BEGIN); });
    phases.Add(VisFramePhase::Physics, [this] { RunPhysics(); });
    phases.Add(VisFramePhase::AfterPhysics, [this] { SendPhysicsMessage(VIS_MSG_PHYSICS_UPDATE_FINISHED); });
    phases.Add(VisFramePhase::Think, [this] { RunThinkPass(); });
    phases.Add(VisFramePhase::FreeRemoved, [this] { FreeRemovedEntities(); });
}

VisBaseEntity_cl* VisGame_cl::CreateEntity(const char* szClassName, const VisVector_cl& position,
                                           const char* szModelFile, const char* szVarString) {
    // The key and orientation keep the template's defaults; callers who need them fill in a
    // template themselves.
    VisEntityTemplate_cl entityTemplate;
    entityTemplate.m_pszClassName = szClassName;
    entityTemplate.m_vPosition = position;
    entityTemplate.m_pszModelFile = szModelFile;
    entityTemplate.m_pszVarString = szVarString;
    entityTemplate.m_bCallInitFunction = true;
    return CreateEntity(entityTemplate);
}

VisBaseEntity_cl* VisGame_cl::CreateEntity(VisEntityTemplate_cl& entityTemplate) {
    const std::string className = entityTemplate.m_pszClassName ? entityTemplate.m_pszClassName : "";
    VType* pType = Vision::GetTypeManager().GetType(className.c_str());
    if (!pType) {
        Vision::GetEngineLog().AddLine("CreateEntity: unknown class '" + className + "'");
        return nullptr;
    }
    // Checked before CreateInstance, so naming a class that is not an entity creates nothing.
    if (!pType->IsDerivedFrom(VisBaseEntity_cl::GetClassTypeId()) || pType->IsBad()) {
        Vision::GetEngineLog().AddLine("CreateEntity: class '" + className + "' is not a creatable entity class");
        return nullptr;
    }
    VTypedObject* pObject = pType->CreateInstance();
    auto* pEntity = dynamic_cast<VisBaseEntity_cl*>(pObject);
    // Also covers a null instance: the cast then gives null, and deleting null does nothing.
    if (!pEntity) {
        delete pObject;
        Vision::GetEngineLog().AddLine("CreateEntity: class '" + className + "' did not create an entity");
        return nullptr;
    }
    // A new entity has no references, and its InitFunction may free it. The hold keeps the memory
    // until this method returns, even if a safe point is reached inside; the caller can therefore
    // receive an entity that is already freed.
    VisEntityKeepAlive_cl keepAlive(pEntity);
    pEntity->SetPosition(entityTemplate.m_vPosition);
    pEntity->SetOrientation(entityTemplate.m_vOrientation);
    if (entityTemplate.m_pszKey)
        pEntity->SetObjectKey(entityTemplate.m_pszKey);
    // Null leaves the model alone, while an empty string sets an empty name and loads nothing.
    if (entityTemplate.m_pszModelFile) {
        pEntity->SetModelFileName(entityTemplate.m_pszModelFile);
        // A model that cannot be loaded leaves the entity without a mesh (and a log line), never a crash.
        if (*entityTemplate.m_pszModelFile)
            pEntity->SetModel(entityTemplate.m_pszModelFile);
    }
    if (entityTemplate.m_pszVarString)
        pEntity->ApplyVariableString(entityTemplate.m_pszVarString);
    if (entityTemplate.m_bCallInitFunction)
        pEntity->InitFunction();
    return pEntity;
}

void VisGame_cl::RemoveEntity(VisBaseEntity_cl* pEntity) {
    // Only marks the entity. It stays in m_entities, so a loop over that list is not disturbed,
    // but IsAlive turns false at once and searches skip it.
    if (pEntity && !pEntity->IsFreed())
        pEntity->m_bRemoved = true;
}

void VisGame_cl::FreeRemovedEntities() {
    // Collected first, because Free erases from m_entities and would invalidate a loop over it.
    std::vector<VisBaseEntity_cl*> removed;
    for (VisBaseEntity_cl* pEntity : m_entities)
        if (pEntity->IsRemoved())
            removed.push_back(pEntity);
    // Each pointer is looked up by address before it is used, as its entity may be gone by then.
    for (VisBaseEntity_cl* pEntity : removed) {
        // Freeing one may free or destroy others of the list.
        if (std::find(m_entities.begin(), m_entities.end(), pEntity) != m_entities.end())
            pEntity->Free();
    }
    ReleaseFreedEntities();

    std::vector<VRefCounter*> objects;
    // Swapped out, so an object handed over during these releases waits for the next call instead
    // of growing the vector being walked.
    objects.swap(m_releaseAtSafePoint);
    for (VRefCounter* pObject : objects)
        pObject->Release();
}

void VisGame_cl::ReleaseFreedEntities() {
    std::vector<VisBaseEntity_cl*> pending;
    pending.swap(m_freed);
    while (!pending.empty()) {
        VisBaseEntity_cl* pEntity = pending.front();
        pending.erase(pending.begin());
        // Still in use, so it goes back to m_freed for the next safe point. It does not return to
        // the queue, which lets the loop end.
        if (pEntity->GetMemoryHoldCount() > 0 || pEntity->GetRefCount() > 0) {
            m_freed.push_back(pEntity);
            continue;
        }
        // The destructor may release references that destroy entities still in `pending`.
        m_freed.swap(pending);
        // During the delete m_freed is the remaining queue, which OnEntityDestroyed can edit. With
        // A, B and C queued, if deleting A also destroys B, B is taken out of [B, C] and the loop
        // goes on with C. Entities freed by the destructor join the same queue and get their turn
        // in this run.
        delete pEntity;
        m_freed.swap(pending);
    }
}

VisBaseEntity_cl* VisGame_cl::SearchEntity(const char* szKey) const {
    if (!szKey)
        return nullptr;
    // The list is in creation order, so among live entities with the same key the oldest is found.
    for (VisBaseEntity_cl* pEntity : m_entities)
        if (pEntity->IsAlive() && std::strcmp(pEntity->GetObjectKey(), szKey) == 0)
            return pEntity;
    return nullptr;
}

// Appends without clearing the list: with 2 entries already in it and 3 matches, it ends with 5
// and the result is 3.
int VisGame_cl::SearchEntity(const char* szKey, std::vector<VisBaseEntity_cl*>& list) const {
    int found = 0;
    if (!szKey)
        return found;
    for (VisBaseEntity_cl* pEntity : m_entities)
        if (pEntity->IsAlive() && std::strcmp(pEntity->GetObjectKey(), szKey) == 0) {
            list.push_back(pEntity);
            ++found;
        }
    return found;
}

void VisGame_cl::SendMsg(VisTypedEngineObject_cl* pObject, int iID, intptr_t iParamA, intptr_t iParamB) {
    if (!pObject)
        return;
    // Keeps an entity's memory while its own handler runs, even if the handler frees it. For an
    // object that is not an entity the cast gives null, which the guard accepts.
    VisEntityKeepAlive_cl keepAlive(dynamic_cast<VisBaseEntity_cl*>(pObject));
    pObject->MessageFunction(iID, iParamA, iParamB);
}

std::vector<VisBaseEntity_cl*> VisGame_cl::GetEntities() const {
    // A copy, so a caller can loop over it while the scene list changes. The pointers carry no
    // reference; a caller whose loop may reach a safe point must hold the entities, as RunPass
    // does.
    std::vector<VisBaseEntity_cl*> entities;
    for (VisBaseEntity_cl* pEntity : m_entities)
        if (pEntity->IsAlive())
            entities.push_back(pEntity);
    return entities;
}

int VisGame_cl::GetEntityCount() const {
    return static_cast<int>(std::count_if(m_entities.begin(), m_entities.end(),
                                          [](const VisBaseEntity_cl* pEntity) { return pEntity->IsAlive(); }));
}

template <class Call> void VisGame_cl::RunPass(Call call) {
    const std::vector<VisBaseEntity_cl*> snapshot = GetEntities();
    // All holds are taken before the first call, so an entity freed by an earlier call still has
    // valid memory when its turn comes. Entities created during the pass are not in the snapshot
    // and wait for the next pass.
    for (VisBaseEntity_cl* pEntity : snapshot)
        pEntity->AddMemoryHold();
    // Checked again here, because a call may have removed or freed an entity further along the
    // snapshot.
    for (VisBaseEntity_cl* pEntity : snapshot)
        if (pEntity->IsAlive())
            call(pEntity);
    for (VisBaseEntity_cl* pEntity : snapshot)
        pEntity->RemoveMemoryHold();
}

void VisGame_cl::RunPreThinkPass() {
    RunPass([](VisBaseEntity_cl* pEntity) {
        if (pEntity->GetPreThinkFunctionStatus())
            pEntity->PreThinkFunction();
    });
}

void VisGame_cl::RunThinkPass() {
    RunPass([](VisBaseEntity_cl* pEntity) {
        if (pEntity->GetThinkFunctionStatus())
            pEntity->ThinkFunction();
    });
}

void VisGame_cl::SendPhysicsMessage(int iID) {
    // The physics object is looked up when the entity's turn comes, so one dropped by an earlier
    // handler in this pass means no message.
    RunPass([this, iID](VisBaseEntity_cl* pEntity) {
        if (pEntity->GetPhysicsObject())
            SendMsg(pEntity, iID, 0, 0);
    });
}

void VisGame_cl::RunPhysics() {
    IVisApp_cl* pApp = Vision::GetApplication();
    // The counted pointer keeps the module alive through the step, even if the application lets go
    // of it meanwhile.
    VSmartPtr<IVisPhysicsModule_cl> spModule =
        pApp ? pApp->GetPhysicsModule() : VisionPhysicsModule_cl::GetBuiltInModule();
    if (spModule)
        spModule->OnRunPhysics(Vision::GetTimer().GetTimeDifference());
}

void VisGame_cl::DrawSingleLine(const VisVector_cl& start, const VisVector_cl& end, unsigned char r, unsigned char g,
                                unsigned char b, float fWidth) {
    // The kind tells how to read the two points: the ends of a line, the minimum and maximum of a
    // box, or the first two corners of a triangle.
    VisDrawList_cl::Item3D item;
    item.m_kind = "line";
    item.m_position = start;
    item.m_end = end;
    item.m_color = VColorRef(r, g, b);
    item.m_fWidth = fWidth;
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add3D(std::move(item));
}

void VisGame_cl::DrawMessage3D(const char* szText, const VisVector_cl& position, int) {
    VisDrawList_cl::Item3D item;
    item.m_kind = "message";
    item.m_position = position;
    item.m_text = szText ? szText : "";
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add3D(std::move(item));
}

void VisGame_cl::DrawCube(const VisVector_cl& centre, float fEdgeLength, VColorRef color) {
    VisDrawList_cl::Item3D item;
    item.m_kind = "cube";
    // Unlike a box, a cube is stored by its centre and edge length.
    item.m_position = centre;
    item.m_fSize = fEdgeLength;
    item.m_color = color;
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add3D(std::move(item));
}

void VisGame_cl::DrawSimpleBox(const VisVector_cl& minimum, const VisVector_cl& maximum, VColorRef color,
                               float fWidth) {
    VisDrawList_cl::Item3D item;
    item.m_kind = "box";
    item.m_position = minimum;
    item.m_end = maximum;
    item.m_color = color;
    item.m_fWidth = fWidth;
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add3D(std::move(item));
}

void VisGame_cl::DrawSingleTriangle(const VisVector_cl& a, const VisVector_cl& b, const VisVector_cl& c,
                                    VColorRef color, int iTransparency, int iFlags) {
    VisDrawList_cl::Item3D item;
    item.m_kind = "triangle";
    item.m_position = a;
    item.m_end = b;
    item.m_third = c;
    item.m_color = color;
    item.m_iRenderState[0] = iTransparency;
    item.m_iFlags = iFlags;
    VisNullRenderer_cl::GetInstance().GetCurrentDrawList().Add3D(std::move(item));
}

void VisGame_cl::ReleaseAtSafePoint(VRefCounter* pObject) {
    if (!pObject)
        return;
    // The reference keeps the object until FreeRemovedEntities releases it. Each call adds one
    // reference and one entry, so handing over the same object twice stays balanced.
    pObject->AddRef();
    m_releaseAtSafePoint.push_back(pObject);
}

void VisGame_cl::OnEntityCreated(VisBaseEntity_cl* pEntity) { m_entities.push_back(pEntity); }

// Must run once per entity, which the flag in Free ensures: a second entry in m_freed would lead
// to a second delete.
void VisGame_cl::OnEntityFreed(VisBaseEntity_cl* pEntity) {
    m_entities.erase(std::remove(m_entities.begin(), m_entities.end(), pEntity), m_entities.end());
    m_freed.push_back(pEntity);
}

// Searches both lists, since an entity can be destroyed with or without having been freed.
void VisGame_cl::OnEntityDestroyed(VisBaseEntity_cl* pEntity) {
    m_entities.erase(std::remove(m_entities.begin(), m_entities.end(), pEntity), m_entities.end());
    m_freed.erase(std::remove(m_freed.begin(), m_freed.end(), pEntity), m_freed.end());
}

bool VisGame_cl::WriteScreenToBuffer(int iX, int iY, int iWidth, int iHeight, unsigned char* pBuffer, int) const {
    return IVisRenderBackend_cl::GetActive().ReadScreen(iX, iY, iWidth, iHeight, pBuffer);
}

void VisGame_cl::GetTraceDirFromScreenPos(int iX, int iY, VisVector_cl& direction, float fLength) const {
    const VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
    const VisMatrix3x3_cl& rotation = pCamera->GetRotationMatrix();
    const VisVector_cl forward = rotation.GetColumn(0);
    // The second column is the camera's local +y, which is its left.
    const VisVector_cl right = -rotation.GetColumn(1);
    const VisVector_cl up = rotation.GetColumn(2);

    // Without a screen size or a usable field of view the ray stays straight ahead.
    VisVector_cl ray = forward;
    const int iWidth = Vision::Video.GetXRes();
    const int iHeight = Vision::Video.GetYRes();
    const float fFov = VisRenderContext_cl::GetMainRenderContext()->GetFOVX();
    if (iWidth > 0 && iHeight > 0 && fFov > 0.0f && fFov < 180.0f) {
        const float fTanX = std::tan(VisMath_cl::DegToRad(fFov * 0.5f));
        const float fTanY = fTanX * float(iHeight) / float(iWidth);
        // Maps pixels to -1 .. 1 and turns y over, as screen rows count downwards. On 800 x 600,
        // pixel (600, 150) gives (0.5, 0.5); at 90 degrees fTanX is 1 and fTanY 0.75, so the ray
        // is forward + 0.5 right + 0.375 up.
        const float fNx = 2.0f * float(iX) / float(iWidth) - 1.0f;
        const float fNy = 1.0f - 2.0f * float(iY) / float(iHeight);
        ray = forward + right * (fNx * fTanX) + up * (fNy * fTanY);
        // Rays away from the centre are longer than forward, so without this the result would not
        // have length fLength.
        ray.Normalize();
    }
    direction = ray * fLength;
}

bool VisGame_cl::Project2D(const VisVector_cl& point, float& fX, float& fY) const {
    const VisContextCamera_cl* pCamera = VisCamera_cl::GetMainCamera();
    const VisMatrix3x3_cl& rotation = pCamera->GetRotationMatrix();
    const VisVector_cl forward = rotation.GetColumn(0);
    const VisVector_cl right = -rotation.GetColumn(1);
    const VisVector_cl up = rotation.GetColumn(2);
    const int iWidth = Vision::Video.GetXRes();
    const int iHeight = Vision::Video.GetYRes();
    const float fFov = VisRenderContext_cl::GetMainRenderContext()->GetFOVX();
    const VisVector_cl offset = point - pCamera->GetPosition();
    const float fDepth = offset.Dot(forward);
    // A point beside or behind the camera has no place on the screen, and the checks keep the
    // divisions below from a zero divisor. On false, fX and fY are left untouched.
    if (fDepth <= 0.0f || iWidth <= 0 || iHeight <= 0 || !(fFov > 0.0f && fFov < 180.0f))
        return false;
    // The inverse of GetTraceDirFromScreenPos.
    const float fTanX = std::tan(VisMath_cl::DegToRad(fFov * 0.5f));
    const float fTanY = fTanX * float(iHeight) / float(iWidth);
    // At 90 degrees on 800 x 600, a point 10 ahead, 5 right and 3.75 up gives 5 / 10 = 0.5 and
    // 3.75 / 7.5 = 0.5, which is pixel (600, 150). Points outside the view also succeed, with
    // coordinates beyond the screen's edges.
    const float fNx = offset.Dot(right) / (fDepth * fTanX);
    const float fNy = offset.Dot(up) / (fDepth * fTanY);
    fX = (fNx + 1.0f) * 0.5f * float(iWidth);
    fY = (1.0f - fNy) * 0.5f * float(iHeight);
    return true;
}

VisGame_cl& Vision::GetGame() {
    // Built on first use, so it is ready for global initialisers in any order. It is not deleted,
    // so entities destroyed during exit can still take themselves off its lists.
    static VisGame_cl* pGame = new VisGame_cl();
    return *pGame;
}

namespace Vision {
// Bound when this file's globals are initialised; an initialiser elsewhere that may run earlier
// has to call GetGame instead.
VisGame_cl& Game = GetGame();
} // namespace Vision

// Uses the same manager as VisBaseEntity_cl::SetModel, so both share one model cache.
VisModel_cl* VisGame_cl::LoadModel(const char* szFileName, bool, bool) {
    return VisModelManager_cl::GlobalManager().LoadModel(szFileName);
}
