/*
 * Brings the physics module, the SDK object and the scene up and down as one unit through a single
 * process-wide instance. The initialised flag turns repeated calls into no-ops, and initialising
 * again after a shutdown builds all three objects afresh.
 */
#include <platform/physics/vPhysXPlugin_cl.h>

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/vPhysXModule.h>

vPhysXPlugin_cl& vPhysXPlugin_cl::GetInstance() {
    // Never destroyed: the plug-in object lives as long as the process.
    static vPhysXPlugin_cl* pInstance = new vPhysXPlugin_cl();
    return *pInstance;
}

void vPhysXPlugin_cl::InitEnginePlugin() {
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    gPhysicsSDK = new NxPhysicsSDK();
    m_spModule = new vPhysXModule();
    // The scene is constructed with gPhysicsSDK, so the SDK object has to exist first.
    gScene = new NxScene(gPhysicsSDK);
    vPhysXModule::SetInstance(m_spModule);
    m_spModule->InstallInApplication();
    Vision::GetEngineLog().LogPluginInitialised(kPluginName);
}

void vPhysXPlugin_cl::DeInitEnginePlugin() {
    if (!m_bInitialized)
        return;
    m_bInitialized = false;
    // Actors still alive are released; their physics objects are left without one.
    delete gScene;
    gScene = nullptr;
    m_spModule->RemoveFromApplication();
    vPhysXModule::SetInstance(nullptr);
    m_spModule = nullptr;
    // Deleted only after the scene, which was given this pointer.
    delete gPhysicsSDK;
    gPhysicsSDK = nullptr;
    Vision::GetEngineLog().LogPluginDeInitialised(kPluginName);
}

extern "C" IVisPlugin_cl* GetEnginePlugin_vPhysX() { return &vPhysXPlugin_cl::GetInstance(); }
