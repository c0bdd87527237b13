/*
 * Tests the ball's physics component from the signals it receives to the motion that follows, in
 * fixed frames of a real PhysX scene. The first fixture starts the engine, the plug-in and a court
 * scene, places balls before they enter the game, and steps the application together with the
 * clock. Launch, force, kinematic and teleport signals are then checked on the actor, with
 * expected values worked out from gravity, mass and step length. The second fixture adds a running
 * clock, a probe for teleports and a counter, because a relocation waits on game time. Lengths are
 * in centimetres, and launch speeds arrive in km/h as the fourth vector component.
 */
#include "Game/Components/TL_BallPhysicComponent.h"

#include "Game/Components/CollisionGroups.h"
#include "Game/States/PhysicsMaterialManager.h"
#include "game/attributes/Attributes.h"
#include "game/core/TimeManager.h"
#include "game/signals/GenericSignalData.h"

#include "framework/game/components/ComponentTestSupport.h"

#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/app/VisRunConfig_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/vPhysXModule.h>
#include <platform/physics/vPhysXObject.h>
#include <platform/physics/vPhysXPlugin_cl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace QL;

namespace {

// The run configuration and the expected values both use this step, so changing it changes the
// motion and the checks together.
constexpr float kStep = 1.0f / 60.0f;

// Counts the global BallRelocated.
class RelocationCounter {
public:
    // The port table holds a plain pointer to this object, so it stays registered exactly as long
    // as the counter lives.
    RelocationCounter() {
        m_ports.Connect(Signals::BallRelocated, &RelocationCounter::OnBallRelocated, this);
        SignalRegistry::GetInstance()->RegisterPorts(m_ports);
    }
    ~RelocationCounter() { SignalRegistry::GetInstance()->UnregisterPorts(m_ports); }
    void OnBallRelocated() { ++m_count; }

    int m_count = 0;

private:
    SignalPortTable m_ports;
};

// Balls from their blueprints in the physics fixture court, on the physics plug-in's module with the game's gravity
// and SDK parameters, in whole frames of 1/60 s.
class TL_BallPhysicComponentTest : public gametest::ComponentTest {
protected:
    void SetUp() override {
        ComponentTest::SetUp();
        VisRunConfig_cl config;
        config.m_fFixedTimeStep = kStep;
        // The configuration has to be in place before the engine starts, or frames would follow
        // real time and the frame counts below would mean nothing.
        Vision::SetRunConfig(config);
        m_app = new VisionApp_cl();
        Vision::SetApplication(m_app);
        ASSERT_TRUE(m_app->InitEngine());
        // Starting the plug-in makes its module the application's physics module; the global SDK
        // and the gravity setting below depend on it.
        vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
        ASSERT_EQ(m_app->GetPhysicsModule(), vPhysXModule::GetInstance());
        vPhysXModule::GetInstance()->SetGlobalGravity(VisVector_cl(0.0f, 0.0f, -981.0f));
        gPhysicsSDK->setParameter(NX_SKIN_WIDTH, 0.025f);
        // An impact slower than 50 cm/s does not bounce, which lets a dropped ball settle after a
        // few hops.
        gPhysicsSDK->setParameter(NX_BOUNCE_THRESHOLD, -50.0f);
        // The limits are squared speeds: 225 stands for 15 cm/s, and 196 for an angular speed of
        // 14.
        gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, 225.0f);
        gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, 196.0f);
        m_scenes = tltest::FixturePath("scenes");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_scenes.c_str()));
        ASSERT_TRUE(Vision::LoadWorld("physics.vscene"));
    }

    void TearDown() override {
        // Balls go first, while the clock, the materials and the scene that their components use
        // still exist.
        FreeAllEntities();
        Vision::LoadWorld();
        TimeManager::DestroyInstance();
        // The material indices belong to the scene that goes now.
        PhysicsMaterialManager::DestroyInstance();
        vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_scenes)
                VisFile_cl::RemoveDataDirectory(i);
        ComponentTest::TearDown();
        m_app->DeInitEngine();
        Vision::SetApplication(nullptr);
        // Back to the default, so the fixed step does not carry over into tests of other fixtures.
        Vision::SetRunConfig(VisRunConfig_cl());
    }

    // A ball entity placed before it enters the game.
    static GameEntity* NewBall(const VisVector_cl& position, const char* blueprint = "XMLData\\blueprints\\ball.xml",
                               const char* key = "ball") {
        GameEntity* ball = EntityTest::NewEntity(key, blueprint);
        if (!ball)
            return nullptr;
        // The actor is built from the entity's position when the entity enters the game, so the
        // position must be set before InitFunction.
        ball->SetPosition(position);
        ball->InitFunction();
        return ball;
    }

    static TL_BallPhysicComponent* Physics(GameEntity* ball) {
        return ball ? ball->GetComponentOfType<TL_BallPhysicComponent>() : nullptr;
    }

    // Null stands for no ball, no physics component or no actor at the moment, so one assertion on
    // the result covers all three.
    static NxActor* Actor(GameEntity* ball) {
        TL_BallPhysicComponent* physics = Physics(ball);
        return physics ? physics->GetActor() : nullptr;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(m_app->Run());
            // Asks first because GetInstance would create a clock, and tests without one should
            // stay so. The clock is called directly, after the physics step of the same frame.
            if (TimeManager::HasInstance())
                TimeManager::GetInstance()->OnUpdateSceneBegin();
        }
    }

    // The reports of the set-up, without the graphics component that the sample blueprint names before that
    // component exists.
    static std::vector<std::string> OtherReports() {
        std::vector<std::string> reports = TakeReports();
        // Only the report about that one component is dropped; any other stays in the list and
        // fails the test that checks it.
        reports.erase(std::remove_if(reports.begin(), reports.end(),
                                     [](const std::string& text) {
                                         return text.find("no component 'GraphicsComponent'") != std::string::npos;
                                     }),
                      reports.end());
        return reports;
    }

    // For throws and shots the fourth component is the speed in km/h; left out, as for passes and
    // teleports, it plays no part.
    static void FireVector(GameEntity* ball, const SignalId& id, const VisVector_cl& value) {
        ball->Broadcast<VisVector_cl>(id, value);
    }

    VSmartPtr<VisionApp_cl> m_app;
    std::string m_scenes;
};

TEST_F(TL_BallPhysicComponentTest, EnteringTheGameBuildsTheSolidBallAndItsTriggerSphere) {
    GameEntity* ball = NewBall(VisVector_cl(100.0f, 50.0f, 300.0f));
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(OtherReports().empty());
    TL_BallPhysicComponent* physics = Physics(ball);
    ASSERT_NE(physics, nullptr);
    EXPECT_STREQ(physics->GetComponentName(), "TL_BallPhysicComponent");
    EXPECT_FLOAT_EQ(physics->GetRestitution(), 0.5f);
    EXPECT_FLOAT_EQ(physics->GetDensity(), 0.1f);

    NxActor* actor = physics->GetActor();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(physics->GetPhysicsObject(), ball->GetPhysicsObject());
    EXPECT_EQ(physics->GetPhysicsObject()->GetActor(), actor);
    EXPECT_STREQ(actor->getName(), "ball");
    EXPECT_EQ(actor->getUserData(), ball);
    EXPECT_TRUE(actor->getGlobalPosition().IsEqual(VisVector_cl(100.0f, 50.0f, 300.0f), 1e-3f));
    // A sphere of radius 10 has a volume of 4188.79, which at density 0.1 gives 418.879. The
    // trigger sphere must add nothing, or every launch force would act on the wrong mass.
    EXPECT_NEAR(actor->getMass(), 418.879f, 0.01f);
    EXPECT_EQ(gScene->getActors()[gScene->getNbActors() - 1], actor);

    ASSERT_EQ(actor->getNbShapes(), 2);
    // The order matters to callers that index the shapes: the solid comes first and the trigger
    // second.
    NxShape* solid = actor->getShapes()[0];
    NxShape* trigger = actor->getShapes()[1];
    EXPECT_EQ(solid->getGroup(), CollisionGroup::kBall);
    EXPECT_EQ(trigger->getGroup(), CollisionGroup::kBallTrigger);
    EXPECT_FLOAT_EQ(solid->getRadius(), 10.0f);
    EXPECT_FALSE(solid->isTrigger());
    EXPECT_TRUE(solid->hasCCDSkeleton());
    EXPECT_TRUE(trigger->isTrigger());
    EXPECT_FALSE(trigger->hasCCDSkeleton());
    EXPECT_EQ(trigger->getFlags(), NX_SF_DEFAULT | NX_TRIGGER_ON_ENTER | NX_TRIGGER_ON_LEAVE | NX_TRIGGER_ON_STAY);
    EXPECT_FLOAT_EQ(trigger->getRadius(), 20.0f);
    // A trigger has no part in the mass although its density reads 1.
    EXPECT_FLOAT_EQ(trigger->getMass(), 0.0f);
    EXPECT_FLOAT_EQ(trigger->getDensity(), 1.0f);
    EXPECT_EQ(trigger->getUserData(), ball);
    EXPECT_STREQ(trigger->getName(), "");

    const PhysicsMaterialManager::Slot* slot = PhysicsMaterialManager::GetInstance()->GetSlot(4);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(solid->getMaterial(), slot->m_materialIndex);
    const NxMaterial* material = gScene->getMaterialFromIndex(slot->m_materialIndex);
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->getRestitution(), 0.5f);
    EXPECT_FLOAT_EQ(material->getStaticFriction(), 0.5f);
    EXPECT_FLOAT_EQ(material->getDynamicFriction(), 0.5f);

    // A later ball with other coefficients gets the first ball's material.
    GameEntity* bouncy =
        NewBall(VisVector_cl(0.0f, 0.0f, 300.0f), tltest::FixturePath("blueprints/BouncyBall.xml").c_str(), "ball2");
    for (const std::string& report : OtherReports())
        ADD_FAILURE() << report;
    ASSERT_NE(Actor(bouncy), nullptr);
    // The component keeps the 0.9 of its own blueprint, but the shared material slot was filled by
    // the first ball and is not overwritten, so this ball bounces with 0.5.
    EXPECT_FLOAT_EQ(Physics(bouncy)->GetRestitution(), 0.9f);
    EXPECT_FLOAT_EQ(Physics(bouncy)->GetMaxAngularVelocity(), 7.0f);
    EXPECT_FLOAT_EQ(Actor(bouncy)->getMaxAngularVelocity(), 7.0f);
    EXPECT_FLOAT_EQ(Actor(bouncy)->getAngularDamping(), 0.25f);
    EXPECT_FLOAT_EQ(Physics(bouncy)->GetDensity(), 1.0f);
    EXPECT_EQ(Actor(bouncy)->getShapes()[0]->getMaterial(), slot->m_materialIndex);
    EXPECT_FLOAT_EQ(slot->m_restitution, 0.5f);
    EXPECT_FLOAT_EQ(material->getRestitution(), 0.5f);

    // The actor goes with the entity's physics object.
    const int actors = gScene->getNbActors();
    bouncy->Free();
    // Free only marks the entity; its physics object and actor go when the removed entities are
    // collected.
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(gScene->getNbActors(), actors - 1);
    // The address is only compared here, not followed, since the entity is gone.
    for (int i = 0; i < gScene->getNbActors(); ++i)
        EXPECT_NE(gScene->getActors()[i]->getUserData(), bouncy);
}

TEST_F(TL_BallPhysicComponentTest, TheGeneratedBallModelIsASphereOfTenCentimetres) {
    const std::string data = std::string(TL_BINARY_DIR) + "/game/data";
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(data.c_str()));
    VSmartPtr<VisModel_cl> model = VisModelManager_cl::GlobalManager().LoadModel("Models\\Ball\\ball.model");
    // The directory goes before the model is checked, because a failed ASSERT leaves the test at
    // once and would leave the entry behind.
    for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
        if (VisFile_cl::GetDataDirectory(i) == data)
            VisFile_cl::RemoveDataDirectory(i);
    ASSERT_NE(model, nullptr);
    const VisMeshData_cl& mesh = model->GetMeshData();
    ASSERT_FALSE(mesh.m_positions.empty());
    EXPECT_EQ(mesh.m_indices.size() % 3, 0u);
    // Every vertex lies 10 from the origin, the radius of the solid collision sphere, so what is
    // drawn matches what collides.
    for (const VisVector_cl& position : mesh.m_positions)
        ASSERT_NEAR(position.GetLength(), 10.0f, 1e-3f);
    EXPECT_TRUE(model->GetBoundingBox().m_vMax.IsEqual(VisVector_cl(10.0f, 10.0f, 10.0f), 1e-3f));
    EXPECT_TRUE(model->GetBoundingBox().m_vMin.IsEqual(VisVector_cl(-10.0f, -10.0f, -10.0f), 1e-3f));
}

TEST_F(TL_BallPhysicComponentTest, ThePhysicActorQueryIsAnsweredOnlyOnceTheBallHasEnteredTheGame) {
    GameEntity* ball = EntityTest::NewEntity("ball", EntityBlueprint().c_str());
    ASSERT_NE(ball, nullptr);
    // The component is added by hand so that there is a moment before EnterGame in which it has no
    // actor yet. The smart pointer keeps it available for the checks.
    VSmartPtr<TL_BallPhysicComponent> physics = new TL_BallPhysicComponent();
    ASSERT_TRUE(ball->AddComponent(physics));
    {
        GenericSignalData query;
        // The sender passes an empty container and the component puts its actor in; no entry means
        // no answer. Each query gets its own container, so an old answer cannot pass for a new
        // one.
        ball->Fire<GenericSignalData*>(Signals::GetPhysicActor, &query);
        EXPECT_FALSE(query.Contains(Attributes::GetPhysicActorAttrib));
    }
    ball->Fire<void>(Signals::EnterGame);
    GenericSignalData query;
    ball->Fire<GenericSignalData*>(Signals::GetPhysicActor, &query);
    VisTypedEngineObject_cl* answer = query.GetObject(Attributes::GetPhysicActorAttrib);
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->IsOfType(NxActor::GetClassTypeId()));
    EXPECT_EQ(answer, physics->GetActor());

    // De-initialising the plug-in releases the actor: the query is unanswered again, and nothing dangles.
    TimeManager::DestroyInstance();
    PhysicsMaterialManager::DestroyInstance();
    vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
    EXPECT_EQ(physics->GetActor(), nullptr);
    GenericSignalData after;
    ball->Fire<GenericSignalData*>(Signals::GetPhysicActor, &after);
    EXPECT_FALSE(after.Contains(Attributes::GetPhysicActorAttrib));
    // With no actor the throw has nothing to act on; the check is that the handler returns without
    // touching one.
    FireVector(ball, Signals::ThrowBallToPoint, VisVector_cl(2000.0f, 0.0f, 100.0f, 90.0f));
    // The fixture's TearDown de-initialises the plug-in again, so it has to be running by then.
    vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
}

TEST_F(TL_BallPhysicComponentTest, AThrowAtNinetyKmhCrossesTheGoalLineWhereItWasAimed) {
    GameEntity* ball = NewBall(VisVector_cl(800.0f, 0.0f, 180.0f));
    NxActor* actor = Actor(ball);
    ASSERT_NE(actor, nullptr);
    // A spin is set beforehand so that the launch can be seen to clear it, and the throw without
    // speed to leave it.
    actor->setAngularVelocity(VisVector_cl(1.0f, 2.0f, 3.0f));

    // Without a speed nothing changes.
    FireVector(ball, Signals::ThrowBallToPoint, VisVector_cl(2000.0f, 0.0f, 100.0f, 0.0f));
    EXPECT_TRUE(actor->getLinearVelocity().IsZero());
    EXPECT_TRUE(actor->getAngularVelocity().IsEqual(VisVector_cl(1.0f, 2.0f, 3.0f), 1e-6f));

    FireVector(ball, Signals::ThrowBallToPoint, VisVector_cl(2000.0f, 0.0f, 100.0f, 90.0f));
    const VisVector_cl launch = actor->getLinearVelocity();
    // 90 km/h is 2500 cm/s along the whole launch vector, not just its horizontal part: the root
    // of 2499² + 67² is about 2500. The small upward part makes up for the fall on the way: after
    // 0.48 s the height is 180 + 67 · 0.48 - 490.5 · 0.48², about 99.
    EXPECT_NEAR(launch.x, 2499.0f, 1.0f);
    EXPECT_NEAR(launch.y, 0.0f, 1e-3f);
    EXPECT_NEAR(launch.z, 67.0f, 1.0f);
    EXPECT_TRUE(actor->getAngularVelocity().IsZero());

    int frames = 0;
    VisVector_cl previous = actor->getGlobalPosition();
    // The limit of 60 frames ends the loop if the ball stops short; the assertion after it then
    // reports that.
    while (actor->getGlobalPosition().x < 2000.0f && frames < 60) {
        previous = actor->getGlobalPosition();
        Frames(1);
        ++frames;
    }
    const VisVector_cl current = actor->getGlobalPosition();
    ASSERT_GE(current.x, 2000.0f);
    // One frame carries the ball about 42 cm, too coarse for a check at the line, so time and
    // height are interpolated between the last two positions. 1200 cm take 28.8 frames: the
    // crossing falls in frame 29 at fraction 0.8, and (28 + 0.8) / 60 is 0.48 s.
    const float fraction = (2000.0f - previous.x) / (current.x - previous.x);
    const float crossingTime = (frames - 1 + fraction) * kStep;
    const float crossingHeight = previous.z + (current.z - previous.z) * fraction;
    EXPECT_NEAR(crossingTime, 0.48f, 0.02f);
    EXPECT_NEAR(crossingHeight, 100.0f, 10.0f);
    // The entity follows its actor.
    EXPECT_TRUE(ball->GetPosition().IsEqual(current, 1e-3f));
}

TEST_F(TL_BallPhysicComponentTest, PassesAndSpeedVectorsLaunchTheBallAndAnImpossiblePassLeavesIt) {
    GameEntity* ball = NewBall(VisVector_cl(0.0f, 0.0f, 100.0f));
    NxActor* actor = Actor(ball);
    ASSERT_NE(actor, nullptr);
    FireVector(ball, Signals::PassBallOnPoint, VisVector_cl(800.0f, 0.0f, 100.0f));
    // A pass names no speed, so the component derives one. This one takes 800 / 2118 = 0.378 s,
    // and 185 · 0.378 equals the fall of 490.5 · 0.378², so the ball is back at its starting
    // height at the target.
    EXPECT_TRUE(actor->getLinearVelocity().IsEqual(VisVector_cl(2118.0f, 0.0f, 185.0f), 1.0f));
    // The target now lies 300 higher. At the slope of the first pass, 185 / 2118, even a straight
    // line gains only 70 over 800, so the earlier velocity has to stay.
    FireVector(ball, Signals::PassBallOnPoint, VisVector_cl(800.0f, 0.0f, 400.0f));
    EXPECT_TRUE(actor->getLinearVelocity().IsEqual(VisVector_cl(2118.0f, 0.0f, 185.0f), 1.0f));
    // The vector is taken as the velocity itself, without aiming or a change of unit.
    FireVector(ball, Signals::PassBallOnPointUsingSpeedVec, VisVector_cl(-300.0f, 20.0f, 500.0f));
    EXPECT_TRUE(actor->getLinearVelocity().IsEqual(VisVector_cl(-300.0f, 20.0f, 500.0f), 1e-3f));
    // Too steep: nothing changes.
    FireVector(ball, Signals::ShootBallToPoint, VisVector_cl(500.0f, 0.0f, 900.0f, 60.0f));
    EXPECT_TRUE(actor->getLinearVelocity().IsEqual(VisVector_cl(-300.0f, 20.0f, 500.0f), 1e-3f));
}

TEST_F(TL_BallPhysicComponentTest, ABallDroppedOnTheFloorBouncesWithTheAverageRestitutionAndFallsAsleep) {
    NxMaterialDesc floorMaterial;
    // With the ball's 0.5 the average is 0.45 and the product 0.2, far enough apart for the bounce
    // height to tell which rule is in force.
    floorMaterial.restitution = 0.4f;
    const int floorIndex = gScene->createMaterial(floorMaterial);
    Vision::World.SearchStaticMeshInstance("floor")->GetCollisionShape(0)->SetMaterial(floorIndex);
    GameEntity* ball = NewBall(VisVector_cl(0.0f, 0.0f, 100.0f));
    NxActor* actor = Actor(ball);
    ASSERT_NE(actor, nullptr);

    // The ball starts at rest; without this first frame its velocity would be zero and the loop
    // below would end before the fall begins.
    Frames(1);
    int frames = 1;
    while (actor->getLinearVelocity().z < 0.0f && frames < 120) {
        Frames(1);
        ++frames;
    }
    // Falling 90 cm takes 0.428 s; the contact comes within a step of it.
    EXPECT_NEAR(frames * kStep, 0.428f, 1.5f * kStep);
    float highest = actor->getGlobalPosition().z;
    while (actor->getLinearVelocity().z > 0.0f && frames < 240) {
        Frames(1);
        ++frames;
        highest = std::max(highest, actor->getGlobalPosition().z);
    }
    // 0.45 of the impact speed rises 18.2 cm; the product rule would give 3.7.
    EXPECT_NEAR(highest - 10.0f, 18.0f, 4.0f);
    // The counter runs on from the drop, so the ball has three seconds in all to fall asleep.
    while (!actor->isSleeping() && frames < 180) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(actor->isSleeping());
    EXPECT_NEAR(actor->getGlobalPosition().z, 10.0f, 0.5f);
}

TEST_F(TL_BallPhysicComponentTest, AForceInKmhActsOverTheNextFramesStepsOnTheBallsMass) {
    // Without gravity the velocity comes from the force alone. The next SetUp puts the usual
    // gravity back.
    vPhysXModule::GetInstance()->SetGlobalGravity(VisVector_cl(0.0f, 0.0f, 0.0f));
    GameEntity* ball = NewBall(VisVector_cl(0.0f, 0.0f, 100.0f));
    NxActor* actor = Actor(ball);
    ASSERT_NE(actor, nullptr);
    FireVector(ball, Signals::ApplyForceOnBallKmh, VisVector_cl(1.0f, 0.0f, 0.0f));
    Frames(1);
    // (1, 0, 0) km/h is a force of 1666.67; one step of 1/60 s on 418.9 (density 0.1).
    const float expected = 1666.6667f * kStep / actor->getMass();
    EXPECT_NEAR(actor->getLinearVelocity().x, expected, expected * 0.01f);
    EXPECT_NEAR(actor->getLinearVelocity().x, 0.066f, 0.001f);
    Frames(1);
    // The same velocity after a second frame shows that a force lasts for one step and has to be
    // sent again to go on.
    EXPECT_NEAR(actor->getLinearVelocity().x, expected, expected * 0.01f);
    // ApplyForceOnBall reaches the component only when another ball component declares it.
    Physics(ball)->OnApplyForceOnBall(VisVector_cl(actor->getMass() * 60.0f, 0.0f, 0.0f));
    Frames(1);
    EXPECT_NEAR(actor->getLinearVelocity().x, expected + 1.0f, 1e-3f);
}

TEST_F(TL_BallPhysicComponentTest, AKinematicBallIsCarriedToItsTargetsAndDroppedWithoutVelocity) {
    GameEntity* ball = NewBall(VisVector_cl(0.0f, 0.0f, 200.0f));
    NxActor* actor = Actor(ball);
    ASSERT_NE(actor, nullptr);
    ball->Fire<void>(Signals::MakeBallKinematic);
    EXPECT_TRUE(actor->readBodyFlag(NX_BF_KINEMATIC));
    // Ten frames of falling would be plain to see, so an unchanged position shows that gravity
    // does not act on a kinematic body.
    Frames(10);
    EXPECT_TRUE(actor->getGlobalPosition().IsEqual(VisVector_cl(0.0f, 0.0f, 200.0f), 1e-3f));

    FireVector(ball, Signals::MoveKinematicBall, VisVector_cl(60.0f, 0.0f, 180.0f));
    Frames(1);
    EXPECT_TRUE(actor->getGlobalPosition().IsEqual(VisVector_cl(60.0f, 0.0f, 180.0f), 1e-3f));
    EXPECT_TRUE(ball->GetPosition().IsEqual(VisVector_cl(60.0f, 0.0f, 180.0f), 1e-3f));
    // The velocity comes from the move.
    EXPECT_NEAR(actor->getLinearVelocity().x, 60.0f / kStep, 1.0f);

    // A teleport works on the kinematic ball too, and gives it no velocity.
    FireVector(ball, Signals::Teleport, VisVector_cl(0.0f, 0.0f, 150.0f));
    EXPECT_TRUE(ball->GetPosition().IsEqual(VisVector_cl(0.0f, 0.0f, 150.0f), 0.0f));
    Frames(1);
    // After the step the ball is still at the teleport position, so the earlier target at x = 60
    // does not pull it back.
    EXPECT_TRUE(actor->getGlobalPosition().IsEqual(VisVector_cl(0.0f, 0.0f, 150.0f), 1e-3f));
    EXPECT_TRUE(actor->getLinearVelocity().IsZero(1e-3f));

    ball->Fire<void>(Signals::MakeBallDynamic);
    EXPECT_FALSE(actor->readBodyFlag(NX_BF_KINEMATIC));
    EXPECT_TRUE(actor->getLinearVelocity().IsZero());
    Frames(1);
    // One step of gravity, 981 / 60 = 16.35 downwards, and nothing left from being carried.
    EXPECT_NEAR(actor->getLinearVelocity().z, -981.0f * kStep, 0.1f);
    EXPECT_NEAR(actor->getLinearVelocity().x, 0.0f, 1e-3f);
    const VisVector_cl falling = actor->getGlobalPosition();
    // A dynamic ball ignores the move: x stays where it was and the fall goes on.
    FireVector(ball, Signals::MoveKinematicBall, VisVector_cl(500.0f, 0.0f, 180.0f));
    Frames(1);
    EXPECT_NEAR(actor->getGlobalPosition().x, falling.x, 1e-3f);
    EXPECT_LT(actor->getGlobalPosition().z, falling.z);
}

TEST_F(TL_BallPhysicComponentTest, ATeleportPlacesEntityAndBodyAndStopsTheBall) {
    GameEntity* ball = NewBall(VisVector_cl(0.0f, 0.0f, 100.0f));
    NxActor* actor = Actor(ball);
    ASSERT_NE(actor, nullptr);
    actor->setLinearVelocity(VisVector_cl(100.0f, 0.0f, 0.0f));
    actor->setAngularVelocity(VisVector_cl(0.0f, 5.0f, 0.0f));
    FireVector(ball, Signals::Teleport, VisVector_cl(300.0f, 200.0f, 50.0f));
    EXPECT_TRUE(ball->GetPosition().IsEqual(VisVector_cl(300.0f, 200.0f, 50.0f), 0.0f));
    EXPECT_TRUE(actor->getGlobalPosition().IsEqual(VisVector_cl(300.0f, 200.0f, 50.0f), 1e-3f));
    EXPECT_TRUE(actor->getLinearVelocity().IsZero());
    EXPECT_TRUE(actor->getAngularVelocity().IsZero());
    // A body left asleep would hang in the air at its new place, because gravity does not move it
    // until it wakes.
    EXPECT_FALSE(actor->isSleeping());
}

// Adds what a relocation needs: a running clock, a ball on the floor, a probe that records the
// teleports reaching that ball, and the counter. The counter hears the global signal and so counts
// relocations of any ball.
class TL_BallRelocationTest : public TL_BallPhysicComponentTest {
protected:
    void SetUp() override {
        TL_BallPhysicComponentTest::SetUp();
        TimeManager::GetInstance()->m_running = true;
        m_ball = NewBall(VisVector_cl(0.0f, 0.0f, 10.0f));
        ASSERT_NE(m_ball, nullptr);
        m_probe = new gametest::ProbeComponent();
        m_ball->AddComponent(m_probe);
    }

    // Frames until the game clock has run the seconds.
    void RunGameTime(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }

    GameEntity* m_ball = nullptr;
    VSmartPtr<gametest::ProbeComponent> m_probe;
    RelocationCounter m_relocations;
};

TEST_F(TL_BallRelocationTest, ARelocationTeleportsTheBallAfterTwoSecondsOfGameTimeAndTheFirstKindWins) {
    SignalRegistry::GetInstance()->Fire<int>(Signals::RelocateBall, 1);
    RunGameTime(1.0f);
    SignalRegistry::GetInstance()->Fire<int>(Signals::RelocateBall, 0);
    // The second request starts no timer of its own while one is pending, and neither restarts the
    // first nor changes its kind.
    EXPECT_EQ(TimeManager::GetInstance()->m_timers.size(), 1u);
    RunGameTime(0.9f);
    EXPECT_TRUE(m_probe->m_teleports.empty());
    // At 1.9 s nothing may have happened yet; the next 0.2 s take the clock past the limit of two.
    EXPECT_FALSE(m_ball->GetBoolAttribute(Attributes::IsResetted));
    RunGameTime(0.2f);
    ASSERT_EQ(m_probe->m_teleports.size(), 1u);
    EXPECT_TRUE(m_probe->m_teleports[0].IsEqual(VisVector_cl(1329.0f, 1065.0f, 150.0f), 0.0f));
    EXPECT_EQ(m_relocations.m_count, 1);
    EXPECT_TRUE(m_ball->GetBoolAttribute(Attributes::IsResetted));
    EXPECT_TRUE(TimeManager::GetInstance()->m_timers.empty());
    // The ball itself went there and fell from it.
    EXPECT_NEAR(Actor(m_ball)->getGlobalPosition().x, 1329.0f, 1e-2f);
    RunGameTime(3.0f);
    // The further three seconds would bring out a queued second request or a timer that repeats.
    EXPECT_EQ(m_probe->m_teleports.size(), 1u);
    EXPECT_EQ(m_relocations.m_count, 1);
}

TEST_F(TL_BallRelocationTest, KindsOtherThanZeroAndOneRelocateWithoutTeleporting) {
    struct Case {
        int kind;
        size_t teleports;
    };
    for (const Case& c : {Case{0, 1u}, Case{5, 0u}}) {
        SCOPED_TRACE(c.kind);
        m_probe->m_teleports.clear();
        // The flag is cleared in each round, so finding it set afterwards proves that this
        // relocation set it.
        m_ball->SetBoolAttribute(Attributes::IsResetted, false);
        const int before = m_relocations.m_count;
        SignalRegistry::GetInstance()->Fire<int>(Signals::RelocateBall, c.kind);
        RunGameTime(2.1f);
        EXPECT_EQ(m_probe->m_teleports.size(), c.teleports);
        if (c.teleports) {
            EXPECT_TRUE(m_probe->m_teleports[0].IsEqual(VisVector_cl(0.0f, 0.0f, 100.0f), 0.0f));
        }
        // Kind 5 moves nothing, yet the waiting time, the signal and the flag are the same as for
        // kind 0.
        EXPECT_EQ(m_relocations.m_count, before + 1);
        EXPECT_TRUE(m_ball->GetBoolAttribute(Attributes::IsResetted));
        EXPECT_TRUE(TimeManager::GetInstance()->m_timers.empty());
    }
}

TEST_F(TL_BallRelocationTest, AStoppedClockNeverRelocates) {
    struct Case {
        const char* what;
        float timeScale;
        bool running;
    };
    for (const Case& c : {Case{"time factor 0", 0.0f, true}, Case{"clock not running", 1.0f, false}}) {
        SCOPED_TRACE(c.what);
        TimeManager::GetInstance()->m_timeScale = c.timeScale;
        TimeManager::GetInstance()->m_running = c.running;
        // The first round's request is still pending when the second begins, so by the end it has
        // waited through ten seconds of frames without game time.
        SignalRegistry::GetInstance()->Fire<int>(Signals::RelocateBall, 1);
        RunGameTime(5.0f);
        EXPECT_TRUE(m_probe->m_teleports.empty());
        EXPECT_EQ(m_relocations.m_count, 0);
        EXPECT_TRUE(Physics(m_ball)->HasPendingRelocation());
    }
}

TEST_F(TL_BallRelocationTest, TheSetUpsRequestThroughTheNewBallRelocatesItAndAFreedBallLeavesNoTimer) {
    // As the game set-up sends it: on the freshly created ball only.
    GameEntity* fresh = NewBall(VisVector_cl(0.0f, 0.0f, 10.0f));
    ASSERT_NE(fresh, nullptr);
    // Fired on the entity and not on the registry, so the other ball does not hear it.
    fresh->Fire<int>(Signals::RelocateBall, 1);
    EXPECT_TRUE(Physics(fresh)->HasPendingRelocation());
    EXPECT_FALSE(Physics(m_ball)->HasPendingRelocation());
    RunGameTime(2.1f);
    // The ball falls about 5 cm in the 0.1 s after the teleport, which the wide tolerance allows
    // for.
    EXPECT_TRUE(Actor(fresh)->getGlobalPosition().IsEqual(VisVector_cl(1329.0f, 1065.0f, 150.0f), 20.0f));
    EXPECT_TRUE(fresh->GetBoolAttribute(Attributes::IsResetted));
    EXPECT_EQ(m_relocations.m_count, 1);

    // The first relocation is finished, so a new request is accepted and starts a timer again.
    fresh->Fire<int>(Signals::RelocateBall, 0);
    ASSERT_EQ(TimeManager::GetInstance()->m_timers.size(), 1u);
    fresh->Free();
    Vision::Game.FreeRemovedEntities();
    // The timer must go with the ball; left behind, it would run out for a component that no
    // longer exists.
    EXPECT_TRUE(TimeManager::GetInstance()->m_timers.empty());
}

} // namespace
