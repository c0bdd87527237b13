#pragma once

#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/physics/VisionPhysicsModule_cl.h>

#include <vector>

// The physics plug-in's physics module. The plug-in creates it; it installs itself as the physics module of
// the application in place of the engine's built-in one, at once when an application exists and otherwise
// when the engine is initialised. There is no simulation world yet: entities keep the built-in kinematic
// stepping and objects, and the global gravity is recorded for the issues that build the world.
class vPhysXModule : public VisionPhysicsModule_cl, public IVisCallbackHandler_cl {
public:
    vPhysXModule();
    ~vPhysXModule() override;
    vPhysXModule(const vPhysXModule&) = delete;
    vPhysXModule& operator=(const vPhysXModule&) = delete;

    // The module the physics plug-in created, while it is initialised; else none.
    static vPhysXModule* GetInstance();

    void SetGlobalGravity(const VisVector_cl& gravity);
    const VisVector_cl& GetGlobalGravity() const { return m_gravity; }
    // Every gravity set, in call order.
    const std::vector<VisVector_cl>& GetGravityCalls() const { return m_gravityCalls; }

    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override;

    // Makes this the application's physics module when there is an application with none or the built-in one.
    void InstallInApplication();
    // Removes this from the application when it is the application's physics module.
    void RemoveFromApplication();

private:
    friend class vPhysXPlugin_cl;
    static void SetInstance(vPhysXModule* pModule);

    VisVector_cl m_gravity;
    std::vector<VisVector_cl> m_gravityCalls;
};
