/*
 * Drives capsule characters through a loaded test world and checks where they end up: against
 * walls, floors, slopes, other capsules and balls. Character builds an entity with a vPhysXObject
 * and its controller; a test then moves it by MoveController, by gravity during Frames, or by an
 * override velocity set on the module. Positions read from the object are the entity's origin,
 * while those read from the controller are the capsule's centre. The world's wall face at x = 400
 * and floor at z = 0 are built into the expected numbers.
 */
#include "platform/physics/PhysicsTestSupport.h"

#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxController.h>
#include <platform/physics/vPhysXObject.h>

#include <cmath>
#include <string>

using physicstest::PhysicsTest;

namespace {

// The sample player's capsule: height 180, radius 23.3, origin 113.4 above the capsule centre.
constexpr float kHeight = 180.0f;
constexpr float kRadius = 23.3f;
constexpr float kSkin = 0.1f;
const VisVector_cl kOffset(0.0f, 0.0f, -0.63f * kHeight);

class NxControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        ASSERT_TRUE(Vision::LoadWorld("character.vscene"));
        m_module->SetGlobalGravity(VisVector_cl(0.0f, 0.0f, -981.0f));
    }

    void TearDown() override {
        // Entities go before the base class's teardown, so their physics objects aren't left
        // behind when the physics is taken down.
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            entity->Free();
        Vision::Game.FreeRemovedEntities();
        PhysicsTest::TearDown();
    }

    // A character whose origin stands at the position, with gravity on.
    vPhysXObject* Character(const VisVector_cl& origin, bool bGravity = true) {
        VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", origin);
        auto* object = new vPhysXObject();
        entity->SetPhysicsObject(object);
        // EXPECT instead of ASSERT, because gtest's ASSERT macros return without a value and can't
        // be used in a function that returns one.
        EXPECT_TRUE(object->InitCapsuleController(kHeight, kRadius, 10.0f, 25.0f, 75.0f, kSkin));
        // The offset is set before the position, which is given as the origin and needs the offset
        // to place the capsule.
        object->SetAllignmentOffset(kOffset);
        object->SetPosition(origin);
        object->SetControllerGravityEnabled(bGravity);
        object->SetControllerGravityVelocity(VisVector_cl(0.0f, 0.0f, -8.0f));
        return object;
    }
};

TEST_F(NxControllerTest, AFreshControllerHasItsShapeItsActorAndTheOriginMeaningOfTheOffset) {
    vPhysXObject* object = Character(VisVector_cl(0, 0, 0), false);
    NxController* controller = object->GetController();
    ASSERT_NE(controller, nullptr);
    // GetActor stays null although the controller has an actor of its own; that one is reached
    // through the controller.
    EXPECT_EQ(object->GetActor(), nullptr);
    EXPECT_TRUE(object->TakesPoseFromSimulation());
    EXPECT_TRUE(controller->getCollision());
    NxActor* actor = controller->getActor();
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(actor->readBodyFlag(NX_BF_KINEMATIC));
    ASSERT_EQ(actor->getNbShapes(), 1);
    EXPECT_EQ(actor->getShape(0)->getType(), NX_SHAPE_CAPSULE);
    EXPECT_EQ(actor->getUserData(), object->GetOwnerEntity());
    actor->wakeUp(0.4f);
    EXPECT_NEAR(controller->getPosition().z, 113.4f, 1e-3f);
    EXPECT_TRUE(object->GetPosition().IsEqual(VisVector_cl(0, 0, 0), 1e-3f));
    object->UpdateOwner();
    EXPECT_TRUE(object->GetOwnerEntity()->GetPosition().IsEqual(VisVector_cl(0, 0, 0), 1e-3f));

    // A sphere actor replaces the controller, and a controller replaces the actor.
    vPhysXObjectTemplate sphere;
    ASSERT_TRUE(object->InitSphereGeometry(10.0f, VisVector_cl(1, 1, 1), sphere));
    EXPECT_EQ(object->GetController(), nullptr);
    EXPECT_EQ(gScene->getNbControllers(), 0);
    ASSERT_TRUE(object->InitCapsuleController(kHeight, kRadius, 10.0f, 25.0f, 75.0f, kSkin));
    EXPECT_EQ(object->GetActor(), nullptr);
    EXPECT_EQ(gScene->getNbControllers(), 1);
    // A height of 0 is refused, and the refusal must leave the working controller in place, as the
    // last check confirms.
    EXPECT_FALSE(object->InitCapsuleController(0.0f, kRadius, 10.0f, 25.0f, 75.0f, kSkin));
    EXPECT_TRUE(LogContains("capsule controller"));
    EXPECT_NE(object->GetController(), nullptr);
}

TEST_F(NxControllerTest, ACapsuleStopsTheSkinWidthShortOfAWallAndSlidesAlongIt) {
    // The origin starts 50 cm from the wall and is asked to move 100, so the wall has to stop it
    // at 400 - 23.4 = 376.6.
    vPhysXObject* object = Character(VisVector_cl(400.0f - 50.0f, 0, 0));
    object->MoveController(VisVector_cl(100, 0, 0));
    EXPECT_NEAR(400.0f - object->GetPosition().x, kRadius + kSkin, 0.05f);
    EXPECT_NEAR(object->GetPosition().y, 0.0f, 0.05f);
    // The x part is blocked at once, while nearly the full 100 in y must survive as sliding.
    object->MoveController(VisVector_cl(100, 100, 0));
    EXPECT_NEAR(400.0f - object->GetPosition().x, kRadius + kSkin, 0.05f);
    EXPECT_NEAR(object->GetPosition().y, 100.0f, 1.0f);
}

TEST_F(NxControllerTest, AStandingCapsuleRestsExactlyOnTheFloorAndAPlacedOneLandsWithinAMomentOfFalling) {
    vPhysXObject* object = Character(VisVector_cl(0, 0, 100));
    int frames = 0;
    // The limit keeps a capsule that never lands from looping for ever; the check after the loop
    // turns that case into a failure.
    while (frames < 36 && !object->GetController()->isStanding()) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 36);
    Frames(10);
    EXPECT_TRUE(object->GetController()->isStanding());
    EXPECT_NEAR(object->GetOwnerEntity()->GetPosition().z, 0.0f, 0.05f);
    // The speed gained in the drop must not remain: after landing the velocity is back at the
    // value Character set.
    EXPECT_TRUE(object->GetControllerFallVelocity().IsEqual(VisVector_cl(0, 0, -8), 1e-4f));
    // Standing is remembered from the last move, so a report that the scene has changed must
    // discard it until the next one.
    object->GetController()->reportSceneChanged();
    EXPECT_FALSE(object->GetController()->isStanding());
}

// One lane of the world: y chooses the slope the character walks towards, climbs says whether it
// should get up it.
struct SlopeCase {
    float y;
    bool climbs;
};

class NxControllerSlopeTest : public NxControllerTest, public testing::WithParamInterface<SlopeCase> {};

TEST_P(NxControllerSlopeTest, ItWalksUpTheGentleSlopeAndNotTheSteepOne) {
    vPhysXObject* object = Character(VisVector_cl(-400, GetParam().y, 0));
    Frames(5);
    // 60 moves of 10 would carry it from x = -400 to 200 on open ground. On the steep lane it must
    // still be short of -200.
    for (int i = 0; i < 60; ++i) {
        object->MoveController(VisVector_cl(10, 0, 0));
        Frames(1);
    }
    if (GetParam().climbs) {
        EXPECT_GT(object->GetPosition().z, 50.0f);
    } else {
        EXPECT_LT(object->GetPosition().z, 11.0f);
        EXPECT_LT(object->GetPosition().x, -200.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, NxControllerSlopeTest,
                         testing::Values(SlopeCase{600.0f, true}, SlopeCase{-600.0f, false}),
                         [](const testing::TestParamInfo<SlopeCase>& info) {
                             return std::string(info.param.climbs ? "Gentle20" : "Steep40");
                         });

TEST_F(NxControllerTest, TwoCapsulesBlockEachOtherAndCollisionOffPassesThrough) {
    vPhysXObject* first = Character(VisVector_cl(0, 0, 0));
    vPhysXObject* second = Character(VisVector_cl(-200, 0, 0));
    Frames(2);
    second->MoveController(VisVector_cl(300, 0, 0));
    // The capsules touch when their centres are two radii apart: -46.6, less one skin width, gives
    // -46.7.
    EXPECT_NEAR(second->GetPosition().x, -2.0f * kRadius - kSkin, 0.1f);

    first->GetController()->setCollision(false);
    Frames(1);
    second->MoveController(VisVector_cl(100, 0, 0));
    // From -46.7 the full 100 must be covered, ending at 53.3, on the far side of the first
    // capsule at 0.
    EXPECT_NEAR(second->GetPosition().x, 100.0f - 2.0f * kRadius - kSkin, 0.1f);
}

TEST_F(NxControllerTest, ABallPassesThroughTheCapsuleOnlyWhileTheirGroupPairIsOff) {
    // Both passes share one scene, so each has to remove its ball and character and restore
    // gravity before the next begins.
    for (bool pairOn : {true, false}) {
        SCOPED_TRACE(pairOn);
        vPhysXObject* object = Character(VisVector_cl(0, 0, 0));
        object->GetController()->getActor()->getShape(0)->setGroup(11);
        gScene->setGroupCollisionFlag(9, 11, pairOn);
        NxActor* ball = Ball(VisVector_cl(-100, 0, 100));
        ball->getShape(0)->setGroup(9);
        m_module->SetGlobalGravity(VisVector_cl(0, 0, 0));
        ball->setLinearVelocity(VisVector_cl(400, 0, 0));
        // At 400 cm/s the ball covers about 400 cm in these 60 frames, from -100 to nearly 300
        // when nothing stops it. Gravity is off so that it flies level.
        Frames(60);
        if (pairOn)
            EXPECT_LT(ball->getGlobalPosition().x, 0.0f);
        else
            EXPECT_GT(ball->getGlobalPosition().x, 250.0f);
        gScene->releaseActor(*ball);
        object->GetOwnerEntity()->Free();
        Vision::Game.FreeRemovedEntities();
        m_module->SetGlobalGravity(VisVector_cl(0, 0, -981));
    }
}

TEST_F(NxControllerTest, AnOverrideVelocityMovesTheCharacterUntilItIsRemovedOrTheEntityGoes) {
    vPhysXObject* object = Character(VisVector_cl(0, 0, 0));
    VisBaseEntity_cl* entity = object->GetOwnerEntity();
    Frames(3);
    // The override is a velocity: 100 cm/s over 60 frames moves the character 100 cm, despite the
    // name's delta.
    m_module->SetMotionDeltaOverride(entity, VisVector_cl(100, 0, 0));
    EXPECT_TRUE(m_module->HasMotionDeltaOverride(entity));
    Frames(60);
    EXPECT_NEAR(entity->GetPosition().x, 100.0f, 0.5f);
    EXPECT_NEAR(entity->GetPosition().z, 0.0f, 0.05f);
    m_module->RemoveMotionDeltaOverride(entity);
    Frames(30);
    EXPECT_NEAR(entity->GetPosition().x, 100.0f, 0.5f);

    m_module->SetMotionDeltaOverride(entity, VisVector_cl(100, 0, 0));
    // Checked before FreeRemovedEntities runs, so Free by itself has to drop the override.
    entity->Free();
    EXPECT_FALSE(m_module->HasMotionDeltaOverride(entity));
}

TEST_F(NxControllerTest, ACapsuleStartingInsideAWallIsPushedOutBeforeItMoves) {
    // The wall face is 10 cm from the axis and the radius is 23.3, so the capsule starts 13.3 cm
    // deep in the wall.
    vPhysXObject* object = Character(VisVector_cl(390, 0, 0));
    // A move of zero is enough to trigger the push out.
    object->MoveController(VisVector_cl(0, 0, 0));
    EXPECT_GE(400.0f - object->GetPosition().x, kRadius);
}

} // namespace
