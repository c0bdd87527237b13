#include <platform/physics/vPhysXModule.h>

#include <platform/core/app/IVisApp_cl.h>
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>

namespace {
vPhysXModule* s_pInstance = nullptr;
} // namespace

vPhysXModule::vPhysXModule() : m_gravity(0.0f, 0.0f, 0.0f) {
    Vision::GetCallbacks().OnEngineInit.RegisterCallback(this);
}

vPhysXModule::~vPhysXModule() {
    Vision::GetCallbacks().OnEngineInit.DeregisterCallback(this);
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

vPhysXModule* vPhysXModule::GetInstance() { return s_pInstance; }

void vPhysXModule::SetInstance(vPhysXModule* pModule) { s_pInstance = pModule; }

void vPhysXModule::SetGlobalGravity(const VisVector_cl& gravity) {
    m_gravity = gravity;
    m_gravityCalls.push_back(gravity);
}

void vPhysXModule::OnHandleCallback(IVisCallbackDataObject_cl* pData) {
    if (pData && pData->m_pSender == &Vision::GetCallbacks().OnEngineInit)
        InstallInApplication();
}

void vPhysXModule::InstallInApplication() {
    IVisApp_cl* pApp = Vision::GetApplication();
    if (!pApp)
        return;
    const IVisPhysicsModule_cl* pCurrent = pApp->GetPhysicsModule();
    if (!pCurrent || pCurrent == VisionPhysicsModule_cl::GetBuiltInModule())
        pApp->SetPhysicsModule(this);
}

void vPhysXModule::RemoveFromApplication() {
    IVisApp_cl* pApp = Vision::GetApplication();
    if (pApp && pApp->GetPhysicsModule() == this)
        pApp->SetPhysicsModule(nullptr);
}
