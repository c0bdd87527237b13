/*
 * Exercises the physics scene on top of Bullet: material and group tables, SDK parameters, actors
 * taken from a loaded world, stepping, release and collision filtering. The tests change state
 * through the globals gScene and gPhysicsSDK or the fixture's m_module, advance time with Frames,
 * and read the result from the actors, Bullet's own world or the log. A force or a changed filter
 * takes effect only in a frame that makes a step, so frames must run between the change and the
 * check.
 */
#include "platform/physics/PhysicsTestSupport.h"

#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxuStream.h>

#include <cmath>
#include <functional>
#include <limits>

using physicstest::PhysicsTest;

namespace {

class NxSceneTest : public PhysicsTest {};

TEST_F(NxSceneTest, TheSceneHoldsTheDefaultMaterialAndAFullGroupTable) {
    ASSERT_EQ(gScene->getNbMaterials(), 1);
    const NxMaterial* material = gScene->getMaterialFromIndex(0);
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->getRestitution(), 0.0f);
    EXPECT_FLOAT_EQ(material->getStaticFriction(), 0.5f);
    EXPECT_FLOAT_EQ(material->getDynamicFriction(), 0.5f);
    EXPECT_EQ(gScene->getMaterialFromIndex(1), nullptr);

    NxMaterialDesc desc;
    desc.restitution = 0.4f;
    // Material indices are handed out in order: the default holds 0, so the first created material
    // gets 1, where the lookup above still found null.
    EXPECT_EQ(gScene->createMaterial(desc), 1);
    EXPECT_FLOAT_EQ(gScene->getMaterialFromIndex(1)->getRestitution(), 0.4f);

    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            ASSERT_TRUE(gScene->getGroupCollisionFlag(a, b));
    gScene->setGroupCollisionFlag(9, 11, false);
    EXPECT_FALSE(gScene->getGroupCollisionFlag(11, 9));
    gScene->setGroupCollisionFlag(9, 32, false);
    EXPECT_TRUE(LogContains("group 32 is outside 0 .. 31"));
    // A group of -1 changes nothing in the table, so (3, 3) stays on, and a query with such a
    // group answers false.
    gScene->setGroupCollisionFlag(-1, 3, false);
    EXPECT_TRUE(gScene->getGroupCollisionFlag(3, 3));
    EXPECT_FALSE(gScene->getGroupCollisionFlag(-1, 3));
}

TEST_F(NxSceneTest, SdkParametersOneToFourApplyToTheWorldAndEveryBodyAndTheOthersAreOnlyRecorded) {
    NxActor* before = Ball(VisVector_cl(0, 0, 100));
    const btContactSolverInfo unchanged = gScene->GetWorld()->getSolverInfo();
    gPhysicsSDK->setParameter(static_cast<NxParameter>(77), 0.5f);
    gPhysicsSDK->setParameter(static_cast<NxParameter>(70), 1.0f);
    EXPECT_EQ(gScene->GetWorld()->getSolverInfo().m_linearSlop, unchanged.m_linearSlop);
    EXPECT_EQ(gScene->GetWorld()->getSolverInfo().m_restitutionVelocityThreshold,
              unchanged.m_restitutionVelocityThreshold);

    // Lengths arrive in centimetres and reach Bullet in metres: the skin 0.025 becomes 0.00025,
    // and the threshold -50 loses its sign and becomes 0.5. Sleep limits arrive squared: the root
    // of 225 is 15 cm/s, or 0.15 in Bullet, while the root of 196 is 14 and stays 14, as angles
    // carry no length.
    gPhysicsSDK->setParameter(NX_SKIN_WIDTH, 0.025f);
    gPhysicsSDK->setParameter(NX_BOUNCE_THRESHOLD, -50.0f);
    gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, 225.0f);
    gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, 196.0f);
    EXPECT_FLOAT_EQ(gScene->GetWorld()->getSolverInfo().m_linearSlop, 0.00025f);
    EXPECT_FLOAT_EQ(gScene->GetWorld()->getSolverInfo().m_restitutionVelocityThreshold, 0.5f);
    // One ball was made before the parameters were set and one after, so the loop covers both the
    // update of existing bodies and the defaults of new ones.
    NxActor* after = Ball(VisVector_cl(100, 0, 100));
    for (NxActor* actor : {before, after}) {
        EXPECT_FLOAT_EQ(actor->getBody()->getLinearSleepingThreshold(), 0.15f);
        EXPECT_FLOAT_EQ(actor->getBody()->getAngularSleepingThreshold(), 14.0f);
    }
    EXPECT_FLOAT_EQ(gDeactivationTime, 0.4f);
}

TEST_F(NxSceneTest, TheStaticObjectsOfTheWorldBecomeStaticActorsUntilTheWorldIsEmptied) {
    ASSERT_TRUE(Vision::LoadWorld("physics.vscene"));
    ASSERT_EQ(gScene->getNbActors(), 3);
    const char* const keys[] = {"floor", "wall", "groupbox"};
    for (int i = 0; i < 3; ++i) {
        // Actors keep the order of the world's static mesh instances, and each shape points at the
        // world's own collision shape.
        NxActor* actor = gScene->getActors()[i];
        EXPECT_STREQ(actor->getName(), keys[i]);
        EXPECT_FALSE(actor->isDynamic());
        ASSERT_EQ(actor->getNbShapes(), 1);
        EXPECT_EQ(actor->getShapes()[0]->getStaticShape(),
                  Vision::World.GetStaticMeshInstance(i)->GetCollisionShape(0));
    }
    EXPECT_TRUE(StaticActor("wall")->getGlobalPosition().IsEqual(VisVector_cl(520, 0, 0), 0.0f));

    // Group and material are one record on both sides.
    NxShape* floorShape = StaticActor("floor")->getShapes()[0];
    VisStaticCollisionShape_cl* floorStatic = Vision::World.SearchStaticMeshInstance("floor")->GetCollisionShape(0);
    floorStatic->SetCollisionGroup(3);
    floorStatic->SetMaterial(1);
    EXPECT_EQ(floorShape->getGroup(), 3);
    EXPECT_EQ(floorShape->getMaterial(), 1);
    floorShape->setGroup(5);
    floorShape->setMaterial(2);
    EXPECT_EQ(floorStatic->GetCollisionGroup(), 5);
    EXPECT_EQ(floorStatic->GetMaterial(), 2);
    floorShape->setGroup(40);
    EXPECT_EQ(floorShape->getGroup(), 5);

    // Moving actors stay when the world goes; a load replaces the static actors.
    NxActor* ball = Ball(VisVector_cl(0, 0, 100));
    ASSERT_TRUE(Vision::LoadWorld("physics.vscene"));
    // The ball and three new static actors make 4; had the old ones stayed there would be 7. The
    // ball is now at index 0 because those ahead of it were removed.
    EXPECT_EQ(gScene->getNbActors(), 4);
    EXPECT_EQ(gScene->getActors()[0], ball);
    ASSERT_TRUE(Vision::LoadWorld(nullptr));
    Frames(1);
    ASSERT_EQ(gScene->getNbActors(), 1);
    EXPECT_EQ(gScene->getActors()[0], ball);
    gScene->releaseActor(*ball);
    EXPECT_EQ(gScene->getNbActors(), 0);
}

TEST_F(NxSceneTest, ABallFallsAtTheSceneGravityAndComesToRestOnTheFloorAsleep) {
    ASSERT_TRUE(Vision::LoadWorld("physics.vscene"));
    m_module->SetGlobalGravity(VisVector_cl(0, 0, -981.0f));
    gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, 225.0f);
    gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, 196.0f);
    NxActor* ball = Ball(VisVector_cl(0, 0, 100));
    // A radius of 10 cm gives 4/3 · π · 1000 = 4188.79 cm³, so this mass means a density of 1.
    EXPECT_NEAR(ball->getMass(), 4188.79f, 0.1f);
    Frames(6);
    // Six explicit Euler steps of 1/60 s.
    EXPECT_NEAR(ball->getLinearVelocity().z, -981.0f * 0.1f, 0.5f);
    // Falling 90 cm takes about 0.43 s, so these 3 s leave time to settle and then to stay slow
    // long enough for Bullet to put the body to sleep.
    Frames(180);
    EXPECT_NEAR(ball->getGlobalPosition().z, 10.0f, 0.5f);
    EXPECT_TRUE(ball->isSleeping());
    ball->wakeUp();
    EXPECT_FALSE(ball->isSleeping());
}

TEST_F(NxSceneTest, StepsAreFixedAtMostEightAFrameScaledByTheTimeScaleAndAFrameWithoutAStepChangesNothing) {
    m_module->SetGlobalGravity(VisVector_cl(0, 0, -981.0f));
    NxActor* ball = Ball(VisVector_cl(0, 0, 10000));
    // One second in one frame: eight steps, the rest dropped.
    Frames(1, 1.0f);
    EXPECT_NEAR(ball->getLinearVelocity().z, -981.0f * 8.0f / 60.0f, 0.5f);

    // At half speed a 1/60 s frame brings 1/120 s, so the first frame makes no step and the second
    // completes one, adding 981 / 60 = 16.35 cm/s. This holds only because the excess of the long
    // frame was dropped, not carried over.
    m_module->SetTimeScale(0.5f);
    const float before = ball->getLinearVelocity().z;
    Frames(1);
    EXPECT_FLOAT_EQ(ball->getLinearVelocity().z, before);
    Frames(1);
    EXPECT_NEAR(ball->getLinearVelocity().z, before - 981.0f / 60.0f, 0.1f);

    // A force waits for the next frame with a step and is then used up.
    m_module->SetTimeScale(0.0f);
    m_module->SetGlobalGravity(VisVector_cl(0, 0, 0));
    ball->setLinearVelocity(VisVector_cl(0, 0, 0));
    // Mass times 60 gives 60 cm/s², which adds 1 cm/s in one step of 1/60 s. The three frames at
    // time scale 0 must neither apply the force nor lose it, and the second frame after that must
    // leave the speed at 1, not 2.
    ball->addForce(VisVector_cl(ball->getMass() * 60.0f, 0, 0));
    Frames(3);
    EXPECT_FLOAT_EQ(ball->getLinearVelocity().x, 0.0f);
    m_module->SetTimeScale(1.0f);
    Frames(1);
    EXPECT_NEAR(ball->getLinearVelocity().x, 1.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(ball->getLinearVelocity().x, 1.0f, 1e-3f);

    // Zero and NaN are no usable step length, so both are ignored and 1/60 stays.
    m_module->SetFixedTimeStep(0.0f);
    m_module->SetFixedTimeStep(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(m_module->GetFixedTimeStep(), 1.0f / 60.0f);
    m_module->SetFixedTimeStep(1.0f / 30.0f);
    Frames(2);
    EXPECT_FLOAT_EQ(m_module->GetFixedTimeStep(), 1.0f / 30.0f);
}

TEST_F(NxSceneTest, ValuesThatAreNotFiniteAreRefusedWithALogLine) {
    NxActor* ball = Ball(VisVector_cl(0, 0, 100));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ball->setGlobalPosition(VisVector_cl(nan, 0, 0));
    ball->setLinearVelocity(VisVector_cl(0, inf, 0));
    ball->setAngularVelocity(VisVector_cl(0, 0, nan));
    ball->addForce(VisVector_cl(nan, nan, nan));
    // A bad velocity or force that had been stored would spread into the position during this
    // step.
    Frames(1);
    EXPECT_TRUE(ball->getGlobalPosition().IsEqual(VisVector_cl(0, 0, 100), 1e-3f));
    EXPECT_TRUE(ball->getLinearVelocity().IsZero());
    EXPECT_TRUE(LogContains("NxActor 'ball': refused a position that is not finite"));
    EXPECT_TRUE(LogContains("refused a velocity that is not finite"));
    EXPECT_TRUE(LogContains("refused a force that is not finite"));
    EXPECT_EQ(Ball(VisVector_cl(inf, 0, 0)), nullptr);
    EXPECT_EQ(Ball(VisVector_cl(0, 0, 0), 0.0f), nullptr);
}

TEST_F(NxSceneTest, AReleaseAskedForDuringAStepHappensRightAfterIt) {
    struct Probe {
        NxActor* actor = nullptr;
        int actorsDuringStep = -1;
    };
    // Bullet takes a plain function pointer, so the lambda can capture nothing and reaches its
    // state through a static, which is reset below in case the test runs again in one process.
    static Probe probe;
    probe = Probe();
    probe.actor = Ball(VisVector_cl(0, 0, 100));
    gScene->GetWorld()->setInternalTickCallback([](btDynamicsWorld*, btScalar) {
        if (probe.actor) {
            // The actor must outlive the step that is using its body, so the count is still 1
            // right after this call. Clearing the pointer keeps a further step from releasing the
            // same actor twice.
            gScene->releaseActor(*probe.actor);
            probe.actor = nullptr;
            probe.actorsDuringStep = gScene->getNbActors();
        }
    });
    Frames(1);
    gScene->GetWorld()->setInternalTickCallback(nullptr);
    EXPECT_EQ(probe.actorsDuringStep, 1);
    EXPECT_EQ(gScene->getNbActors(), 0);
}

// The ball sinks 5 cm into the top of the group box, gravity off, and each switch is made while they overlap.
class NxSceneFilterTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ASSERT_TRUE(Vision::LoadWorld("physics.vscene"));
        Frames(1);
        m_box = StaticActor("groupbox")->getShapes()[0];
        m_box->setGroup(11);
        // With its centre at 105 and a radius of 10 the ball reaches down to 95, and the box top
        // is at 100.
        m_ball = Ball(VisVector_cl(-500, 0, 105));
        m_ballShape = m_ball->getShapes()[0];
        m_ballShape->setGroup(9);
    }

    // Tells whether ball and box have a contact after the one step that follows the change. A
    // contact pushes the ball out and gives it speed, so both are reset first; otherwise a later
    // call could find no overlap and look filtered.
    bool CollidesAfterSwitch(const std::function<void()>& change) {
        m_ball->setGlobalPosition(VisVector_cl(-500, 0, 105));
        m_ball->setLinearVelocity(VisVector_cl(0, 0, 0));
        change();
        Frames(1);
        return Touching(m_ballShape->getCollisionObject(), m_box->getCollisionObject());
    }

    NxShape* m_box = nullptr;
    NxActor* m_ball = nullptr;
    NxShape* m_ballShape = nullptr;
};

TEST_F(NxSceneFilterTest, GroupPairsAndPairFlagsTakeEffectOnTheNextStepInBothDirections) {
    struct Case {
        const char* what;
        std::function<void(NxShape&, NxShape&, bool)> set;
    };
    const Case cases[] = {
        {"group pair (9, 11)", [](NxShape&, NxShape&, bool on) { gScene->setGroupCollisionFlag(9, 11, on); }},
        {"shape pair flag",
         [](NxShape& a, NxShape& b, bool on) { gScene->setShapePairFlags(a, b, on ? 0u : NX_IGNORE_PAIR); }},
        {"the box's group",
         [](NxShape&, NxShape& box, bool on) {
             // Group 12 is closed to the ball's group 9, so moving the box between 11 and 12
             // switches the pair while (9, 11) stays on.
             gScene->setGroupCollisionFlag(9, 12, false);
             box.setGroup(on ? 11 : 12);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs on, off, still off, on, off. The repeated check shows that the setting
        // lasts beyond one step, and the last switch back on hands the next case a colliding pair.
        EXPECT_TRUE(CollidesAfterSwitch([] {}));
        EXPECT_FALSE(CollidesAfterSwitch([&] { c.set(*m_ballShape, *m_box, false); }));
        EXPECT_FALSE(CollidesAfterSwitch([] {}));
        EXPECT_TRUE(CollidesAfterSwitch([&] { c.set(*m_ballShape, *m_box, true); }));
        EXPECT_FALSE(CollidesAfterSwitch([&] { c.set(*m_ballShape, *m_box, false); }));
        c.set(*m_ballShape, *m_box, true);
    }
    EXPECT_EQ(gScene->getShapePairFlags(*m_box, *m_ballShape), 0u);
    gScene->setShapePairFlags(*m_box, *m_ballShape, NX_IGNORE_PAIR);
    EXPECT_EQ(gScene->getShapePairFlags(*m_ballShape, *m_box), static_cast<unsigned int>(NX_IGNORE_PAIR));
}

// A ball at 2500 cm/s towards the 2 cm wall: no 1/60 s step ends inside the wall.
TEST_F(NxSceneFilterTest, OnlyContinuousCollisionStopsAFastBallAtAThinWallAndItObeysTheFilter) {
    struct Case {
        const char* what;
        bool ccd;
        std::function<void(NxShape&, NxShape&)> filter;
        bool stopped;
    };
    const Case cases[] = {
        {"without CCD", false, [](NxShape&, NxShape&) {}, false},
        {"with CCD", true, [](NxShape&, NxShape&) {}, true},
        {"with CCD, group pair off", true, [](NxShape&, NxShape&) { gScene->setGroupCollisionFlag(9, 5, false); },
         false},
        {"with CCD, pair ignored", true,
         [](NxShape& ball, NxShape& wall) { gScene->setShapePairFlags(ball, wall, NX_IGNORE_PAIR); }, false},
    };
    NxShape* wall = StaticActor("wall")->getShapes()[0];
    wall->setGroup(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NxActor* ball = Ball(VisVector_cl(0, 0, 100));
        ball->getShapes()[0]->setGroup(9);
        if (c.ccd)
            GenerateActorCCDSkeletons(ball, 0.9f, 16);
        EXPECT_EQ(ball->getShapes()[0]->hasCCDSkeleton(), c.ccd);
        c.filter(*ball->getShapes()[0], *wall);
        // One step covers 2500 / 60 = 41.67 cm, so step 12 ends at 500 and step 13 at 541.67. With
        // a radius of 10 the ball spans up to 510 before the wall at 520 and from 531.67 behind
        // it, so no step ends in an overlap.
        ball->setLinearVelocity(VisVector_cl(2500, 0, 0));
        Frames(30);
        const VisVector_cl position = ball->getGlobalPosition();
        if (c.stopped) {
            EXPECT_LT(position.x, 519.0f);
            EXPECT_LE(ball->getLinearVelocity().x, 0.0f);
        } else {
            EXPECT_GT(position.x, 700.0f);
        }
        // The group table outlives the pass. If (9, 5) stayed off, the last case would pass even
        // with its pair flag ignored.
        gScene->releaseActor(*ball);
        gScene->setGroupCollisionFlag(9, 5, true);
    }
}

} // namespace
