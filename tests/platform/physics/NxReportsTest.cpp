/*
 * Checks which contact and trigger reports the scene delivers, in which step and in what order.
 * RecordingReports copies each callback into a list stamped with the current step; Step raises
 * that number and runs one frame, and the tests then compare the lists with the motion they set
 * up. The fixture loads the hall and runs a frame before it registers the reports, so the lists
 * start out empty. In a contact pair the actor made first comes first, which is why the hall's
 * floor and goals precede the balls in the records.
 */
#include "platform/physics/PhysicsTestSupport.h"

#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxuStream.h>

#include <functional>
#include <string>
#include <vector>

using physicstest::PhysicsTest;

namespace {

// A copy of what the callback was given. The actor pointers serve for comparison: an actor may be
// released after the record was made, so they shouldn't be followed without knowing that it still
// exists.
struct ContactRecord {
    NxActor* actors[2];
    bool deleted[2];
    float force;
    unsigned int events;
    int step;
};

struct TriggerRecordSeen {
    NxShape* trigger;
    NxShape* other;
    unsigned int status;
    int step;
};

class RecordingReports : public NxUserContactReport, public NxUserTriggerReport {
public:
    void onContactNotify(NxContactPair& pair, unsigned int events) override {
        contacts.push_back({{pair.actors[0], pair.actors[1]},
                            {pair.isDeletedActor[0], pair.isDeletedActor[1]},
                            pair.sumNormalForce.GetLength(),
                            events,
                            step});
        // The hook runs after the record is stored, so a test can release an actor from inside it
        // and still find the contact that led to the release.
        if (onContact)
            onContact(pair, events);
    }
    void onTrigger(NxShape& triggerShape, NxShape& otherShape, NxTriggerFlag status) override {
        triggers.push_back({&triggerShape, &otherShape, static_cast<unsigned int>(status), step});
    }

    std::vector<ContactRecord> contacts;
    std::vector<TriggerRecordSeen> triggers;
    std::function<void(NxContactPair&, unsigned int)> onContact;
    // Raised by Step before the frame runs, so the reports of the first Step carry the number 1.
    int step = 0;
};

// The game's scene settings, the test hall and the reports registered; the plug-in's de-initialisation takes the
// reports off again with the scene.
class NxReportsTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // These scene settings are in place before the hall is loaded.
        gPhysicsSDK->setParameter(NX_SKIN_WIDTH, 0.025f);
        gPhysicsSDK->setParameter(NX_BOUNCE_THRESHOLD, -50.0f);
        gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, 225.0f);
        gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, 196.0f);
        ASSERT_TRUE(Vision::LoadWorld("hall.vscene"));
        // Runs before the reports are registered, so whatever this frame produces isn't recorded.
        Frames(1);
        gScene->setUserContactReport(&m_reports);
        gScene->setUserTriggerReport(&m_reports);
        NxMaterialDesc bouncy;
        bouncy.restitution = 0.5f;
        m_bouncy = gScene->createMaterial(bouncy);
    }

    void TearDown() override {
        // Both reports are taken off before the base class tears down, so nothing that happens
        // there reaches m_reports.
        gScene->setUserContactReport(nullptr);
        gScene->setUserTriggerReport(nullptr);
        PhysicsTest::TearDown();
    }

    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            ++m_reports.step;
            Frames(1);
        }
    }

    // The radius of 10 recurs in the tests as the height of a ball's centre when it lies on the
    // floor. The material is the bouncy one made in SetUp, so a ball needs that to have run.
    NxActor* GameBall(const VisVector_cl& position, float density) {
        NxSphereActorDesc desc;
        desc.globalPosition = position;
        desc.radius = 10.0f;
        desc.density = density;
        desc.materialIndex = m_bouncy;
        desc.name = "ball";
        NxActor* ball = gScene->CreateSphereActor(desc);
        // Gives the ball a continuous collision skeleton. At the 2500 cm/s of the fastest shot it
        // travels about 42 cm in a step, more than twice its diameter.
        GenerateActorCCDSkeletons(ball, 0.9f, 16);
        return ball;
    }

    // The actor is created without shapes and the box added afterwards, as the shape call is the
    // one that takes a box description. Half extents of 10 make a box 20 cm wide.
    static NxActor* KinematicBox(const VisVector_cl& position, const VisVector_cl& halfExtents, int group) {
        NxActorDesc desc;
        desc.globalPosition = position;
        desc.bodyType = NX_ACTOR_KINEMATIC;
        NxActor* actor = gScene->createActor(desc);
        NxBoxShapeDesc box;
        box.dimensions = halfExtents;
        box.group = group;
        actor->createShape(box);
        return actor;
    }

    // Matches the actor on either side of the pair. The result is a copy in order of arrival, so
    // it stays valid when later steps add records. Records made after a release hold null for that
    // actor and aren't found by its old pointer.
    std::vector<ContactRecord> With(const NxActor* actor) const {
        std::vector<ContactRecord> found;
        for (const ContactRecord& record : m_reports.contacts)
            if (record.actors[0] == actor || record.actors[1] == actor)
                found.push_back(record);
        return found;
    }

    // The start-of-touch force of the game's ball sent at the post of goal2 at +y from the height given.
    float PostHit(float speed, float height) {
        m_module->SetGlobalGravity(VisVector_cl(0, 0, -981.0f));
        NxActor* ball = GameBall(VisVector_cl(1900, 154, height), 0.1f);
        // Sent along +x from x = 1900, with y = 154 chosen to line up with the post.
        ball->setLinearVelocity(VisVector_cl(speed, 0, 0));
        const NxActor* goal = StaticActor("goal2");
        // The slow ball covers 100 / 60 cm in a step, so 400 steps allow it about 660 cm. The
        // search looks at the records after each step and returns the first start of touch with
        // the goal; 0 means the post was never hit.
        for (int i = 0; i < 400; ++i) {
            Step();
            for (const ContactRecord& record : With(ball))
                if (record.events == NX_NOTIFY_ON_START_TOUCH && record.actors[0] == goal)
                    return record.force;
        }
        return 0.0f;
    }

    RecordingReports m_reports;
    int m_bouncy = 0;
};

TEST_F(NxReportsTest, ADroppedBallReportsOneStartPerBounceAndNothingWhileItRests) {
    m_module->SetGlobalGravity(VisVector_cl(0, 0, -981.0f));
    NxActor* ball = GameBall(VisVector_cl(0, 0, 110), 1.0f);
    int firstContactStep = -1;
    int rises = 0;
    bool above = false;
    int sleepStep = -1;
    for (int i = 0; i < 600; ++i) {
        Step();
        // The floor is at z = 0, so this is the space between it and the underside of the ball.
        const float gap = ball->getGlobalPosition().z - 10.0f;
        if (firstContactStep < 0 && gap < NxScene::kContactDistance)
            firstContactStep = m_reports.step;
        // Counts the moments when the ball leaves the floor, not the steps it spends in the air.
        // The variable above still holds the previous step's state here, and the initial fall
        // isn't counted because no contact has happened yet.
        if (firstContactStep >= 0 && gap > 1.0f && !above)
            ++rises;
        above = gap > 1.0f;
        if (sleepStep < 0 && ball->isSleeping())
            sleepStep = m_reports.step;
    }
    // Without a recorded sleep the bound on the record steps below would mean nothing, so the test
    // ends here.
    ASSERT_GE(sleepStep, 0);
    const std::vector<ContactRecord> records = With(ball);
    ASSERT_FALSE(records.empty());
    // The first report may lag the measured approach by one step at most.
    EXPECT_LE(records.front().step - firstContactStep, 1);
    int starts = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        // The floor was made first.
        EXPECT_EQ(records[i].actors[0], StaticActor("floor"));
        EXPECT_EQ(records[i].actors[1], ball);
        // Starts and ends must alternate, beginning with a start; two starts in a row would mean a
        // contact reported twice.
        EXPECT_EQ(records[i].events, i % 2 == 0 ? NX_NOTIFY_ON_START_TOUCH : NX_NOTIFY_ON_END_TOUCH);
        EXPECT_LT(records[i].step, sleepStep + 60);
        starts += records[i].events == NX_NOTIFY_ON_START_TOUCH ? 1 : 0;
    }
    EXPECT_GE(rises, 1);
    // Each rise is followed by another landing. A ball that lands, rises once and lands for good
    // has 2 starts and 1 rise.
    EXPECT_EQ(starts, rises + 1);
    // The ball comes to rest on the floor, so the last touch is never ended.
    EXPECT_EQ(records.back().events, static_cast<unsigned int>(NX_NOTIFY_ON_START_TOUCH));
    EXPECT_GT(records.front().force, 0.0f);
}

TEST_F(NxReportsTest, AHarderDropReportsALargerForce) {
    m_module->SetGlobalGravity(VisVector_cl(0, 0, -981.0f));
    // The undersides fall 50 and 250 cm. Impact speed grows with the root of the height, so the
    // ratio is about 2.2, and the factor of 1.5 below leaves room for the solver.
    NxActor* low = GameBall(VisVector_cl(0, 0, 60), 1.0f);
    NxActor* high = GameBall(VisVector_cl(500, 0, 260), 1.0f);
    // The longer fall takes about 0.71 s, or 43 steps, so both balls have landed by then.
    Step(120);
    ASSERT_FALSE(With(low).empty());
    ASSERT_FALSE(With(high).empty());
    EXPECT_GT(With(high).front().force, 1.5f * With(low).front().force);
}

TEST_F(NxReportsTest, ARollingBallReportsOneStart) {
    m_module->SetGlobalGravity(VisVector_cl(0, 0, -981.0f));
    // The centre starts at the ball's radius, already touching the floor, which is why the start
    // is expected in step 1.
    NxActor* ball = GameBall(VisVector_cl(0, 0, 10), 1.0f);
    ball->setLinearVelocity(VisVector_cl(200, 0, 0));
    Step(120);
    EXPECT_GT(ball->getGlobalPosition().x, 200.0f);
    const std::vector<ContactRecord> records = With(ball);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].events, static_cast<unsigned int>(NX_NOTIFY_ON_START_TOUCH));
    EXPECT_EQ(records[0].step, 1);
}

TEST_F(NxReportsTest, AKinematicBoxAndAStaticObjectOrAHeldBallNeverTouch) {
    // The box reaches from z = -15 to 25, so it is sunk in the floor and also overlaps the held
    // ball, whose underside is at 20. Both overlaps are real, and neither may be reported.
    NxActor* box = KinematicBox(VisVector_cl(0, 0, 5), VisVector_cl(20, 20, 20), 13);
    NxActor* held = GameBall(VisVector_cl(0, 0, 30), 1.0f);
    held->raiseBodyFlag(NX_BF_KINEMATIC);
    Step(10);
    EXPECT_TRUE(With(box).empty());
    EXPECT_TRUE(With(held).empty());
}

TEST_F(NxReportsTest, TheTriggerSphereReportsEnterStayAndLeaveForAKinematicBoxAndNeverItsOwnBall) {
    gScene->setGroupCollisionFlag(9, 10, false);
    NxActor* box = KinematicBox(VisVector_cl(0, 0, 300), VisVector_cl(10, 10, 10), 13);
    NxActor* ball = GameBall(VisVector_cl(-100, 0, 300), 1.0f);
    ball->getShapes()[0]->setGroup(9);
    NxSphereShapeDesc trigger;
    trigger.radius = 20.0f;
    trigger.shapeFlags = NX_SF_DEFAULT | NX_TRIGGER_ENABLE;
    NxShape* sphere = ball->createShape(trigger);
    ASSERT_NE(sphere, nullptr);
    sphere->setGroup(10);
    // The trigger and the box overlap while the ball's centre lies within 30 cm of the box's in x; the box and the
    // ball itself come no closer than 20 cm, so they never touch.
    ball->getShapes()[0]->setGroup(9);
    // With this pair off the ball can fly straight through the box, and the contact list has to
    // stay empty to the end.
    gScene->setGroupCollisionFlag(9, 13, false);
    ball->setLinearVelocity(VisVector_cl(300, 0, 0));
    std::vector<int> overlapSteps;
    for (int i = 0; i < 60; ++i) {
        Step();
        const float dx = std::fabs(ball->getGlobalPosition().x - ball->getLinearVelocity().x / 60.0f);
        if (dx < 29.0f)
            overlapSteps.push_back(m_reports.step);
    }
    ASSERT_FALSE(m_reports.triggers.empty());
    int enters = 0, stays = 0, leaves = 0;
    for (const TriggerRecordSeen& record : m_reports.triggers) {
        EXPECT_EQ(record.trigger, sphere);
        EXPECT_EQ(record.other, box->getShapes()[0]);
        // Each comparison counts as 0 or 1, so the three sums split the records by status.
        enters += record.status == NX_TRIGGER_ON_ENTER;
        stays += record.status == NX_TRIGGER_ON_STAY;
        leaves += record.status == NX_TRIGGER_ON_LEAVE;
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(m_reports.triggers.front().status, static_cast<unsigned int>(NX_TRIGGER_ON_ENTER));
    EXPECT_EQ(m_reports.triggers.back().status, static_cast<unsigned int>(NX_TRIGGER_ON_LEAVE));
    // Every step between enter and leave has its stay.
    const int first = m_reports.triggers.front().step;
    const int last = m_reports.triggers.back().step;
    // If the enter came in step 15 and the leave in step 27, steps 16 to 26 need 11 stays.
    EXPECT_EQ(stays, last - first - 1);
    // The trigger's radius of 20 and the box's half edge of 10 overlap over 60 cm of travel. At 5
    // cm a step that is about 12 steps, so 8 is a loose lower bound.
    EXPECT_GE(stays, 8);
    // Exactly one record per step, with no gaps and no doubles.
    for (size_t i = 1; i + 1 < m_reports.triggers.size(); ++i)
        EXPECT_EQ(m_reports.triggers[i].step, first + static_cast<int>(i));
    EXPECT_TRUE(m_reports.contacts.empty());
}

TEST_F(NxReportsTest, OnlyTheStatusesTheTriggerAskedForAreDeliveredAndAReleasedShapeDropsOutSilently) {
    NxActor* box = KinematicBox(VisVector_cl(0, 0, 300), VisVector_cl(10, 10, 10), 13);
    NxActor* ball = GameBall(VisVector_cl(0, 0, 300), 1.0f);
    // The ball and its trigger are left in their default group. Switching that group off against
    // itself keeps them apart, while the box in group 13 is still seen.
    gScene->setGroupCollisionFlag(0, 0, false);
    NxSphereShapeDesc trigger;
    trigger.radius = 40.0f;
    // Stay isn't asked for, so three steps of overlap must yield the enter alone.
    trigger.shapeFlags = NX_TRIGGER_ON_ENTER | NX_TRIGGER_ON_LEAVE;
    ASSERT_NE(ball->createShape(trigger), nullptr);
    Step(3);
    ASSERT_EQ(m_reports.triggers.size(), 1u);
    EXPECT_EQ(m_reports.triggers[0].status, static_cast<unsigned int>(NX_TRIGGER_ON_ENTER));
    // The box is released while inside the trigger. Its shape no longer exists, so no leave may be
    // delivered and the count stays at 1.
    gScene->releaseActor(*box);
    Step(3);
    EXPECT_EQ(m_reports.triggers.size(), 1u);
}

TEST_F(NxReportsTest, AReleaseAtTheFirstContactDefersAndTheRemainingRecordsCarryTheDeletedFlag) {
    m_module->SetGlobalGravity(VisVector_cl(0, 0, -981.0f));
    // The ball's underside is 0.2 cm below the floor's surface and its side reaches 0.1 cm into
    // the box, whose near face is at x = 9.9. Both contacts therefore start in the same step.
    NxActor* ball = GameBall(VisVector_cl(0, 0, 9.8f), 1.0f);
    NxActor* box = KinematicBox(VisVector_cl(19.9f, 0, 10), VisVector_cl(10, 10, 10), 13);
    m_reports.onContact = [ball](NxContactPair& pair, unsigned int events) {
        // The ball is second in the pair with the floor but first in the pair with the box, so
        // this condition holds for the floor contact only and the ball is released once.
        if (events == NX_NOTIFY_ON_START_TOUCH && pair.actors[1] == ball)
            gScene->releaseActor(*ball);
    };
    const int before = gScene->getNbActors();
    // The release happens in the middle of the step's reports. The box contact was already found,
    // so it still has to be delivered, now with null and the deleted flag in the ball's place.
    Step();
    ASSERT_EQ(m_reports.contacts.size(), 2u);
    EXPECT_EQ(m_reports.contacts[0].actors[0], StaticActor("floor"));
    EXPECT_EQ(m_reports.contacts[0].actors[1], ball);
    // Ball before box: the ball was made first.
    EXPECT_EQ(m_reports.contacts[1].actors[0], nullptr);
    EXPECT_TRUE(m_reports.contacts[1].deleted[0]);
    EXPECT_EQ(m_reports.contacts[1].actors[1], box);
    EXPECT_FALSE(m_reports.contacts[1].deleted[1]);
    EXPECT_EQ(gScene->getNbActors(), before - 1);

    // Removes the hook, which still holds the pointer to the released ball.
    m_reports.onContact = nullptr;
    Step();
    ASSERT_EQ(m_reports.contacts.size(), 4u);
    for (size_t i = 2; i < 4; ++i) {
        EXPECT_EQ(m_reports.contacts[i].events, static_cast<unsigned int>(NX_NOTIFY_ON_END_TOUCH));
        // The ends arrive in the order of the starts. Record 2 is floor and ball, so side 1 is
        // gone; record 3 is ball and box, so side 0 is gone.
        const int gone = i == 2 ? 1 : 0;
        EXPECT_EQ(m_reports.contacts[i].actors[gone], nullptr);
        EXPECT_TRUE(m_reports.contacts[i].deleted[gone]);
        EXPECT_FALSE(m_reports.contacts[i].deleted[1 - gone]);
    }
    Step(5);
    EXPECT_EQ(m_reports.contacts.size(), 4u);
}

TEST_F(NxReportsTest, TheGameBallSeparatesAPostShotFromARollAroundTheFrameThreshold) {
    // 90 km/h at 1 m, and 1 m/s rolling on the floor.
    const float shot = PostHit(2500.0f, 100.0f);
    // A height of 10 is the ball's radius, so it rolls from the start. The two calls differ in
    // speed and height and share everything else.
    const float roll = PostHit(100.0f, 10.0f);
    EXPECT_GT(shot, 9900000.0f);
    EXPECT_GT(roll, 0.0f);
    // The same threshold bounds the shot from below and the roll from above, so the two numbers
    // must be changed together. The check against 0 rules out a ball that never reached the post.
    EXPECT_LT(roll, 9900000.0f);
}

TEST_F(NxReportsTest, AGroupSwitchAfterTheSceneWasUnloadedReadsNoStaticShapeOfTheOldScene) {
    const int withHall = gScene->getNbActors();
    ASSERT_GT(withHall, 0);
    Vision::LoadWorld(nullptr);
    // Switching the pair off and on again makes the scene act on its shapes twice while the hall
    // is gone. Shapes kept from the unloaded hall would be read here.
    gScene->setGroupCollisionFlag(9, 0, false);
    gScene->setGroupCollisionFlag(9, 0, true);
    EXPECT_LT(gScene->getNbActors(), withHall) << "the hall's static actors are gone";
    ASSERT_TRUE(Vision::LoadWorld("hall.vscene"));
    gScene->setGroupCollisionFlag(9, 0, false);
    // Loading the hall again must bring back the same number of actors, neither fewer nor
    // leftovers counted twice.
    EXPECT_EQ(gScene->getNbActors(), withHall);
    gScene->setGroupCollisionFlag(9, 0, true);
}

TEST_F(NxReportsTest, BoxActorsTakeOnlyBoxesAndADynamicOneGetsItsMassFromThem) {
    NxActorDesc desc;
    desc.bodyType = NX_ACTOR_DYNAMIC;
    desc.globalPosition = VisVector_cl(0, 0, 500);
    desc.density = 0.5f;
    NxActor* actor = gScene->createActor(desc);
    ASSERT_NE(actor, nullptr);
    NxBoxShapeDesc box;
    box.dimensions = VisVector_cl(10, 10, 10);
    box.group = 13;
    NxShape* shape = actor->createShape(box);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getGroup(), 13);
    EXPECT_EQ(shape->getType(), NX_SHAPE_BOX);
    // The box is 20 by 20 by 20 cm, so 8000 cubic centimetres at a density of 0.5 give 4000.
    EXPECT_FLOAT_EQ(actor->getMass(), 4000.0f);
    m_module->SetGlobalGravity(VisVector_cl(0, 0, -981.0f));
    Step(6);
    EXPECT_LT(actor->getGlobalPosition().z, 500.0f);

    // A single half extent of 0 is enough for a refusal.
    box.dimensions = VisVector_cl(0, 1, 1);
    EXPECT_EQ(actor->createShape(box), nullptr);
    // An actor made as a sphere takes no box.
    EXPECT_EQ(GameBall(VisVector_cl(0, 0, 0), 1.0f)->createShape(NxBoxShapeDesc()), nullptr);
    desc.density = 0.0f;
    EXPECT_EQ(gScene->createActor(desc), nullptr);
    // Put back to a valid value so that the next refusal can come from the static type alone.
    desc.density = 0.5f;
    desc.bodyType = NX_ACTOR_STATIC;
    EXPECT_EQ(gScene->createActor(desc), nullptr);
}

} // namespace

TEST_F(NxReportsTest, AKinematicBodyPartFromACollectionMeetsTheBallsTriggerAndTouchesTheBall) {
    const std::string folder = tltest::MakeTempDir("bodyparts");
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(folder.c_str()));
    // The capsule runs 12 cm along x from the actor's position and has a radius of 4.5, so the
    // front of the arm is 16.5 cm ahead of that position.
    tltest::WriteTextFile(folder + "/PhysX/arm.nxb", R"(<physicscollection version="1"><scene>
        <actor name="LeftForeArmRoll" type="kinematic" position="-80 0 300">
          <capsule p0="0 0 0" p1="12 0 0" radius="4.5" group="12"/>
        </actor>
        </scene></physicscollection>)");
    NxuPhysicsCollection* collection = loadCollection("PhysX//arm.nxb", FT_BINARY);
    ASSERT_NE(collection, nullptr);
    ASSERT_TRUE(instantiateCollection(collection, *gPhysicsSDK, gScene));
    // The collection can go once it has been instantiated; the actor is looked up in the scene
    // afterwards and must still be there.
    releaseCollection(collection);
    // Counts down because removing a directory shifts the ones after it.
    for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
        if (VisFile_cl::GetDataDirectory(i) == folder)
            VisFile_cl::RemoveDataDirectory(i);
    NxActor* part = FindSceneActorByName(gScene, "LeftForeArmRoll");
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->readBodyFlag(NX_BF_KINEMATIC));
    NxShape* partShape = part->getShape(0);

    // Without gravity the ball hangs in place, so whatever motion it has later comes from the arm.
    m_module->SetGlobalGravity(VisVector_cl(0, 0, 0));
    NxActor* ball = GameBall(VisVector_cl(0, 0, 300), 0.1f);
    ball->getShapes()[0]->setGroup(9);
    NxSphereShapeDesc trigger;
    trigger.radius = 20.0f;
    trigger.shapeFlags = NX_SF_DEFAULT | NX_TRIGGER_ENABLE;
    NxShape* sphere = ball->createShape(trigger);
    ASSERT_NE(sphere, nullptr);
    sphere->setGroup(10);

    // The arm swings into the ball at 120 cm/s until they touch, then stops.
    int touchStep = -1;
    float x = -80.0f;
    for (int i = 0; i < 120 && touchStep < 0; ++i) {
        // 2 cm a step from -80. The front of the arm reaches the trigger at x = -36.5 and the ball
        // itself at -26.5, so the enter should come about five steps before the touch.
        x += 2.0f;
        part->moveGlobalPosition(VisVector_cl(x, 0, 300));
        Step();
        // The pair is accepted in either order, since the test is about the touch and not about
        // which actor comes first.
        for (const ContactRecord& record : With(part))
            if (record.events == NX_NOTIFY_ON_START_TOUCH && (record.actors[0] == ball || record.actors[1] == ball))
                touchStep = record.step;
    }
    ASSERT_GE(touchStep, 0);
    EXPECT_GT(ball->getLinearVelocity().x, 0.0f);
    // The arm has stopped, and the pushed ball now drifts away with its trigger until the arm is
    // outside it and the leave is reported.
    Step(120);

    int enterStep = -1, leaveStep = -1;
    for (const TriggerRecordSeen& record : m_reports.triggers) {
        EXPECT_EQ(record.trigger, sphere);
        EXPECT_EQ(record.other, partShape);
        if (record.status == NX_TRIGGER_ON_ENTER)
            enterStep = record.step;
        if (record.status == NX_TRIGGER_ON_LEAVE)
            leaveStep = record.step;
    }
    EXPECT_GE(enterStep, 0);
    // The trigger is 10 cm larger than the ball, so an arm coming from outside must enter it
    // before it touches.
    EXPECT_LT(enterStep, touchStep);
    EXPECT_GT(leaveStep, touchStep);
}
