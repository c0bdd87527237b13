/*
 * Checks the life cycle of the physics plug-in: what starting and stopping it creates and
 * releases, and how its module takes its place in the application. The plug-in, the module, the
 * SDK pointer and the current application are process-wide, so each test undoes its own set-up to
 * leave a clean start for the next. The last test covers the record that the module and the SDK
 * keep of gravity and parameter calls.
 */
#include <platform/core/app/IVisApp_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/physics/VisionPhysicsModule_cl.h>
#include <platform/core/physics/VisionPhysicsObject_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/vPhysXModule.h>
#include <platform/physics/vPhysXPlugin_cl.h>

#include <gtest/gtest.h>

namespace {

TEST(vPhysXPlugin_clTest, InitCreatesTheModuleAndTheSdkAndDeInitReleasesBoth) {
    IVisPlugin_cl* plugin = GetEnginePlugin_vPhysX();
    ASSERT_EQ(plugin, &vPhysXPlugin_cl::GetInstance());
    // Nothing may exist before the first start; this also fails if an earlier test left the
    // plug-in running.
    EXPECT_EQ(vPhysXModule::GetInstance(), nullptr);
    EXPECT_EQ(gPhysicsSDK, nullptr);

    plugin->InitEnginePlugin();
    vPhysXModule* module = vPhysXModule::GetInstance();
    NxPhysicsSDK* sdk = gPhysicsSDK;
    ASSERT_NE(module, nullptr);
    ASSERT_NE(sdk, nullptr);
    // A second start must keep the existing module and SDK, since callers may hold pointers to
    // them.
    plugin->InitEnginePlugin();
    EXPECT_EQ(vPhysXModule::GetInstance(), module);
    EXPECT_EQ(gPhysicsSDK, sdk);

    plugin->DeInitEnginePlugin();
    EXPECT_EQ(vPhysXModule::GetInstance(), nullptr);
    EXPECT_EQ(gPhysicsSDK, nullptr);
    // Stopping a plug-in that is already stopped must be harmless.
    plugin->DeInitEnginePlugin();
}

TEST(vPhysXPlugin_clTest, TheModuleBecomesThePhysicsModuleOfTheApplication) {
    VSmartPtr<VisionApp_cl> app = new VisionApp_cl();
    Vision::SetApplication(app);
    vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
    // With an application already set, starting the plug-in attaches the module at once, before
    // InitEngine is called.
    EXPECT_EQ(app->GetPhysicsModule(), vPhysXModule::GetInstance());
    vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
    EXPECT_EQ(app->GetPhysicsModule(), nullptr);

    // Started before the application exists, the module joins it when the engine is initialised.
    Vision::SetApplication(nullptr);
    vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
    Vision::SetApplication(app);
    // Setting the application does not attach the running module by itself; InitEngine does, as
    // the next check shows.
    EXPECT_EQ(app->GetPhysicsModule(), nullptr);
    ASSERT_TRUE(app->InitEngine());
    EXPECT_EQ(app->GetPhysicsModule(), vPhysXModule::GetInstance());
    // The engine goes down before the plug-in here, the reverse of the order in which they came
    // up.
    app->DeInitEngine();
    vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
    Vision::SetApplication(nullptr);
}

TEST(vPhysXPlugin_clTest, TheModuleReplacesOnlyTheBuiltInOneAndStepsEntitiesLikeIt) {
    // Stands in for a module supplied by someone else; its step does nothing, because only its
    // identity matters.
    class OtherModule : public IVisPhysicsModule_cl {
    public:
        void OnRunPhysics(float) override {}
    };
    VSmartPtr<VisionApp_cl> app = new VisionApp_cl();
    Vision::SetApplication(app);
    ASSERT_TRUE(app->InitEngine());
    // InitEngine without the plug-in installs the built-in module, the one that the plug-in is
    // allowed to displace.
    EXPECT_EQ(app->GetPhysicsModule(), VisionPhysicsModule_cl::GetBuiltInModule());
    vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
    ASSERT_NE(vPhysXModule::GetInstance(), nullptr);
    EXPECT_EQ(app->GetPhysicsModule(), vPhysXModule::GetInstance());

    // Entities get kinematic objects and are turned by the frame's physics step, as with the built-in module.
    VisBaseEntity_cl* turning = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    VisBaseEntity_cl* stopped = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    EXPECT_NE(dynamic_cast<VisionPhysicsObject_cl*>(turning->CreatePhysicsObject(false)), nullptr);
    auto* stoppedObject = dynamic_cast<VisionPhysicsObject_cl*>(stopped->CreatePhysicsObject(false));
    ASSERT_NE(stoppedObject, nullptr);
    // Stop must not block a rotation delta set afterwards, which is why this entity also has to
    // turn.
    stoppedObject->Stop();
    turning->SetRotationDelta(15.0f, 0.0f, 0.0f);
    stopped->SetRotationDelta(-30.0f, 0.0f, 0.0f);
    // One run of the application carries out one physics step, so each delta is applied exactly
    // once.
    ASSERT_TRUE(app->Run());
    EXPECT_FLOAT_EQ(turning->GetOrientation().x, 15.0f);
    EXPECT_FLOAT_EQ(stopped->GetOrientation().x, -30.0f);
    // The step consumes the delta; if it stayed, the entity would turn by another 15 degrees in
    // the next frame.
    EXPECT_TRUE(turning->GetRotationDelta().IsZero());
    for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
        entity->Free();
    // The entities, with the physics objects they were given, go before the plug-in is stopped.
    Vision::Game.FreeRemovedEntities();
    vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();

    // A module the application was given by someone else stays, and stays when the plug-in goes.
    VSmartPtr<IVisPhysicsModule_cl> other = new OtherModule();
    // The foreign module is installed while the plug-in is stopped, so the next start finds a slot
    // that is taken by something other than the built-in module.
    app->SetPhysicsModule(other);
    vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
    EXPECT_EQ(app->GetPhysicsModule(), other.GetPtr());
    vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
    EXPECT_EQ(app->GetPhysicsModule(), other.GetPtr());
    app->DeInitEngine();
    Vision::SetApplication(nullptr);
}

TEST(vPhysXPlugin_clTest, GravityAndSdkParametersAreRecordedInOrder) {
    vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
    vPhysXModule* module = vPhysXModule::GetInstance();
    module->SetGlobalGravity(VisVector_cl(0.0f, 0.0f, -981.0f));
    EXPECT_FLOAT_EQ(module->GetGlobalGravity().z, -981.0f);
    // Exactly one entry also shows that starting the plug-in records no gravity call of its own.
    ASSERT_EQ(module->GetGravityCalls().size(), 1u);

    EXPECT_TRUE(gPhysicsSDK->setParameter(NX_SKIN_WIDTH, 0.025f));
    // Index 77 is passed as a bare number and is still accepted, so the range decides and not a
    // list of names.
    EXPECT_TRUE(gPhysicsSDK->setParameter(static_cast<NxParameter>(77), 0.5f));
    EXPECT_TRUE(gPhysicsSDK->setParameter(NX_SKIN_WIDTH, 0.05f));
    // The indices 0 and 128 lie outside the accepted range and must leave no trace in the record.
    EXPECT_FALSE(gPhysicsSDK->setParameter(static_cast<NxParameter>(0), 1.0f));
    EXPECT_FALSE(gPhysicsSDK->setParameter(static_cast<NxParameter>(128), 1.0f));
    // The repeated index 1 appears twice, with both values and in call order, while the two
    // refused calls are absent.
    const std::vector<NxPhysicsSDK::ParameterCall> expected = {{1, 0.025f}, {77, 0.5f}, {1, 0.05f}};
    EXPECT_EQ(gPhysicsSDK->GetParameterCalls(), expected);
    EXPECT_FLOAT_EQ(gPhysicsSDK->getParameter(NX_SKIN_WIDTH), 0.05f);
    EXPECT_TRUE(gPhysicsSDK->hasParameter(static_cast<NxParameter>(77)));
    // A parameter that was never set reads as 0, so only hasParameter can tell it from one set to
    // 0.
    EXPECT_FALSE(gPhysicsSDK->hasParameter(NX_BOUNCE_THRESHOLD));
    EXPECT_FLOAT_EQ(gPhysicsSDK->getParameter(NX_BOUNCE_THRESHOLD), 0.0f);
    vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
}

} // namespace
