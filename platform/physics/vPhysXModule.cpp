/*
 * Drives the plug-in's scene from the application's frame loop. Each frame runs the built-in step,
 * brings static actors up to date, moves the character controllers by the scaled frame time, and
 * then runs as many whole fixed steps as the accumulated time allows. Actor poses are copied to
 * their entities only after such steps, whereas controllers move in frames without one too. Engine
 * callbacks install the module in the application and synchronize static actors after a scene
 * load.
 */
#include <platform/physics/vPhysXModule.h>

#include <platform/core/app/IVisApp_cl.h>
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxController.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxUnits.h>
#include <platform/physics/vPhysXObject.h>

#include <algorithm>
#include <cmath>

namespace {
vPhysXModule* s_pInstance = nullptr;
} // namespace

vPhysXModule::vPhysXModule() : m_gravity(0.0f, 0.0f, 0.0f) {
    Vision::GetCallbacks().OnEngineInit.RegisterCallback(this);
    Vision::GetCallbacks().OnAfterSceneLoaded.RegisterCallback(this);
}

// The instance pointer is cleared only when it still points here, so destroying another module
// leaves the current one registered.
vPhysXModule::~vPhysXModule() {
    Vision::GetCallbacks().OnAfterSceneLoaded.DeregisterCallback(this);
    Vision::GetCallbacks().OnEngineInit.DeregisterCallback(this);
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

vPhysXModule* vPhysXModule::GetInstance() { return s_pInstance; }

void vPhysXModule::SetInstance(vPhysXModule* pModule) { s_pInstance = pModule; }

// The value is kept even without a scene, and the call list grows with each call, repeated values
// included.
void vPhysXModule::SetGlobalGravity(const VisVector_cl& gravity) {
    m_gravity = gravity;
    m_gravityCalls.push_back(gravity);
    if (gScene)
        gScene->setGravity(gravity);
}

// Zero is accepted and stops the accumulator from growing. A refused scale leaves the previous one
// in force.
void vPhysXModule::SetTimeScale(float fScale) {
    if (!std::isfinite(fScale) || fScale < 0.0f) {
        Vision::GetEngineLog().AddLine("vPhysXModule::SetTimeScale: refused a scale that is negative or not finite");
        return;
    }
    m_fTimeScale = fScale;
}

void vPhysXModule::SetFixedTimeStep(float fStep) {
    // OnRunPhysics divides by the step, so zero must never be stored.
    if (!std::isfinite(fStep) || !(fStep > 0.0f)) {
        Vision::GetEngineLog().AddLine("vPhysXModule::SetFixedTimeStep: refused a step that is not positive");
        return;
    }
    m_fFixedTimeStep = fStep;
}

void vPhysXModule::OnRunPhysics(float fTimeDelta) {
    VisionPhysicsModule_cl::OnRunPhysics(fTimeDelta);
    if (!gScene)
        return;
    gScene->SyncStaticActors();
    if (std::isfinite(fTimeDelta) && fTimeDelta > 0.0f)
        MoveControllers(fTimeDelta * m_fTimeScale);
    if (std::isfinite(fTimeDelta) && fTimeDelta > 0.0f)
        m_accumulator += static_cast<double>(fTimeDelta) * m_fTimeScale;
    const double fixedStep = m_fFixedTimeStep;
    // The allowance of a ten-thousandth of a step keeps whole steps from falling short by float rounding.
    int steps = static_cast<int>(std::floor(m_accumulator / fixedStep + 1e-4));
    if (steps <= 0)
        return;
    // All due steps are subtracted before the cap, so those above it are dropped and not made up
    // later. The allowance can round a step up and leave a tiny negative rest, which the max turns
    // into zero.
    m_accumulator = std::max(0.0, m_accumulator - steps * fixedStep);
    if (steps > NxScene::kMaxStepsPerFrame)
        steps = NxScene::kMaxStepsPerFrame;
    for (int step = 0; step < steps; ++step)
        gScene->Step(m_fFixedTimeStep, step, steps);
    gScene->FinishFrame();
    UpdateEntityPoses();
}

// Works on a copy of the controller list, so a controller added during the pass first moves in the
// next frame.
void vPhysXModule::MoveControllers(float fTime) {
    const std::vector<NxController*> controllers(gScene->getControllers(),
                                                 gScene->getControllers() + gScene->getNbControllers());
    const VisVector_cl gravity = gScene->getGravity();
    for (NxController* pController : controllers) {
        vPhysXObject* pObject = pController->getPhysicsObject();
        VisBaseEntity_cl* pEntity = pObject ? pObject->GetOwnerEntity() : nullptr;
        if (!pEntity || !pEntity->IsAlive())
            continue;
        VisVector_cl motion(0.0f, 0.0f, 0.0f);
        const auto it = m_overrides.find(pEntity);
        if (it != m_overrides.end()) {
            // The override is a velocity and needs the time; the motion delta below is already a
            // displacement for the frame and is only rotated into world space.
            motion = it->second * fTime;
        } else if (pEntity->HasMotionDelta()) {
            // The rotation deltas are applied already, as on the built-in path.
            motion = pEntity->GetRotationMatrix() * pEntity->GetMotionDelta();
        }
        // Applied after the motion was computed, so this turn does not bend the displacement of
        // the same frame. It is applied with an override as well.
        if (pEntity->HasMotionDelta() && pEntity->GetMotionDeltaHeading() != 0.0f)
            pEntity->SetOrientation(pEntity->GetOrientation() +
                                    VisVector_cl(pEntity->GetMotionDeltaHeading(), 0.0f, 0.0f));
        pObject->RunControllerFrame(motion, fTime, gravity);
    }
}

// A null entity or a velocity that is not finite is ignored, and an earlier override stays. The
// entity pointer serves only as a key and is never followed, so vPhysXObject removes the entry
// when it loses its owner.
void vPhysXModule::SetMotionDeltaOverride(const VisBaseEntity_cl* pEntity, const VisVector_cl& velocity) {
    if (pEntity && NxUnits::IsFinite(velocity))
        m_overrides[pEntity] = velocity;
}

void vPhysXModule::RemoveMotionDeltaOverride(const VisBaseEntity_cl* pEntity) { m_overrides.erase(pEntity); }

bool vPhysXModule::HasMotionDeltaOverride(const VisBaseEntity_cl* pEntity) const {
    return m_overrides.count(pEntity) != 0;
}

VisVector_cl vPhysXModule::GetMotionDeltaOverride(const VisBaseEntity_cl* pEntity) const {
    const auto it = m_overrides.find(pEntity);
    return it == m_overrides.end() ? VisVector_cl(0.0f, 0.0f, 0.0f) : it->second;
}

void vPhysXModule::UpdateEntityPoses() {
    const std::vector<VisBaseEntity_cl*> entities = Vision::Game.GetEntities();
    // Holds are taken on the whole copied list before the first pose is set, and the last loop
    // gives each one back. Leaving the function in between would leak them.
    for (VisBaseEntity_cl* pEntity : entities)
        pEntity->AddMemoryHold();
    for (VisBaseEntity_cl* pEntity : entities) {
        if (!pEntity->IsAlive())
            continue;
        const auto* pObject = dynamic_cast<const vPhysXObject*>(pEntity->GetPhysicsObject());
        // Entities moved by a controller have no actor here; RunControllerFrame has already placed
        // them.
        if (!pObject || !pObject->GetActor())
            continue;
        const NxActor* pActor = pObject->GetActor();
        pEntity->SetPosition(pActor->getGlobalPosition());
        pEntity->SetRotationMatrix(pActor->getGlobalOrientation());
    }
    for (VisBaseEntity_cl* pEntity : entities)
        pEntity->RemoveMemoryHold();
}

IVisPhysicsObject_cl* vPhysXModule::CreatePhysicsObject(VisBaseEntity_cl*, bool) { return new vPhysXObject(); }

void vPhysXModule::OnHandleCallback(IVisCallbackDataObject_cl* pData) {
    if (!pData)
        return;
    if (pData->m_pSender == &Vision::GetCallbacks().OnEngineInit)
        InstallInApplication();
    else if (pData->m_pSender == &Vision::GetCallbacks().OnAfterSceneLoaded && gScene)
        gScene->SyncStaticActors();
}

void vPhysXModule::InstallInApplication() {
    IVisApp_cl* pApp = Vision::GetApplication();
    if (!pApp)
        return;
    // A module other than the built-in one is left in place.
    const IVisPhysicsModule_cl* pCurrent = pApp->GetPhysicsModule();
    if (!pCurrent || pCurrent == VisionPhysicsModule_cl::GetBuiltInModule())
        pApp->SetPhysicsModule(this);
}

// Leaves the application with no physics module; the built-in one is not put back.
void vPhysXModule::RemoveFromApplication() {
    IVisApp_cl* pApp = Vision::GetApplication();
    if (pApp && pApp->GetPhysicsModule() == this)
        pApp->SetPhysicsModule(nullptr);
}
