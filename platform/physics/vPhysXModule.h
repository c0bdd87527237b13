#pragma once

#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/math/VisVector_cl.h>
#include <platform/core/physics/VisionPhysicsModule_cl.h>

#include <map>
#include <vector>

// The physics plug-in's physics module. The plug-in creates it; it installs itself as the physics module of
// the application in place of the engine's built-in one, at once when an application exists and otherwise
// when the engine is initialised. It makes a vPhysXObject for every entity and steps the plug-in's scene
// (gScene) in fixed steps; entities without an actor keep the built-in kinematic stepping.
class vPhysXModule : public VisionPhysicsModule_cl, public IVisCallbackHandler_cl {
public:
    vPhysXModule();
    ~vPhysXModule() override;
    vPhysXModule(const vPhysXModule&) = delete;
    vPhysXModule& operator=(const vPhysXModule&) = delete;

    // The module the physics plug-in created, while it is initialised; else none.
    static vPhysXModule* GetInstance();

    static constexpr float kDefaultFixedTimeStep = 1.0f / 60.0f;

    // Also the scene's gravity (cm/s²).
    void SetGlobalGravity(const VisVector_cl& gravity);
    const VisVector_cl& GetGlobalGravity() const { return m_gravity; }
    // Every gravity set, in call order.
    const std::vector<VisVector_cl>& GetGravityCalls() const { return m_gravityCalls; }

    // The simulated time is the frame time × this scale (1 at first).
    void SetTimeScale(float fScale);
    float GetTimeScale() const { return m_fTimeScale; }
    // The length of one scene step in seconds (1/60 at first); not positive or not finite is refused.
    void SetFixedTimeStep(float fStep);
    float GetFixedTimeStep() const { return m_fFixedTimeStep; }

    // In one pass: every live entity turned by its rotation delta and, without an actor, moved by its motion
    // delta as the built-in step does; then the scene's whole fixed steps for the scaled frame time (at most 8,
    // the rest dropped); then, after a frame with a step, every entity whose object has an actor gets its pose.
    // Between the two, every controller in creation order makes its frame move (FORMATS.md, "Character
    // controllers").
    void OnRunPhysics(float fTimeDelta) override;

    // While set, the entity's controller moves by the velocity (cm/s, world space) in place of its animation's
    // motion. Kept by entity; dropped when the entity lets its physics object go.
    void SetMotionDeltaOverride(const VisBaseEntity_cl* pEntity, const VisVector_cl& velocity);
    void RemoveMotionDeltaOverride(const VisBaseEntity_cl* pEntity);
    bool HasMotionDeltaOverride(const VisBaseEntity_cl* pEntity) const;
    VisVector_cl GetMotionDeltaOverride(const VisBaseEntity_cl* pEntity) const;
    IVisPhysicsObject_cl* CreatePhysicsObject(VisBaseEntity_cl* pEntity, bool bStatic) override;

    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override;

    // Makes this the application's physics module when there is an application with none or the built-in one.
    void InstallInApplication();
    // Removes this from the application when it is the application's physics module.
    void RemoveFromApplication();

private:
    friend class vPhysXPlugin_cl;
    static void SetInstance(vPhysXModule* pModule);

    void UpdateEntityPoses();
    void MoveControllers(float fTime);

    VisVector_cl m_gravity;
    std::vector<VisVector_cl> m_gravityCalls;
    float m_fTimeScale = 1.0f;
    float m_fFixedTimeStep = kDefaultFixedTimeStep;
    double m_accumulator = 0.0;
    std::map<const VisBaseEntity_cl*, VisVector_cl> m_overrides;
};
