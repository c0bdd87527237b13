#pragma once

#include <platform/base/VRefCounter.h>
#include <platform/core/physics/IVisPhysicsModule_cl.h>

// The engine's application interface. Reference-counted: allocate with new and hold it in a
// VSmartPtr; Vision::SetApplication keeps a reference of its own.
class IVisApp_cl : public VRefCounter {
public:
    IVisApp_cl();
    ~IVisApp_cl() override = default;

    // The three parts of one frame that Run carries out (see VisionApp_cl::Run).
    virtual void OnRenderScene() = 0;
    virtual void OnUpdateScene() = 0;
    virtual void OnFinishScene() = 0;

    virtual bool InitEngine() = 0;
    virtual void DeInitEngine() = 0;
    virtual bool IsInitialized() const = 0;

    // Runs one frame; false once the engine wants to quit.
    virtual bool Run() = 0;
    // Only asks: the next frame check sees the request.
    virtual void Quit() = 0;

    // The physics module run by each frame's physics phase: the engine's built-in one
    // (VisionPhysicsModule_cl) unless another is set; none runs no physics. The application holds a reference.
    void SetPhysicsModule(IVisPhysicsModule_cl* pModule) { m_spPhysicsModule = pModule; }
    IVisPhysicsModule_cl* GetPhysicsModule() const { return m_spPhysicsModule; }

private:
    VSmartPtr<IVisPhysicsModule_cl> m_spPhysicsModule;
};

namespace Vision {
// Holds a reference to the application; none releases it.
void SetApplication(IVisApp_cl* pApp);
IVisApp_cl* GetApplication();
} // namespace Vision
