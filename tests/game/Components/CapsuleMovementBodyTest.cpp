/*
 * Tests the body that gives a character its physics, either as a capsule controller or as a convex
 * hull. Most tests build an entity with a simple box model, create the body for it and then
 * compare three views of the same state: the body, the entity's physics object and the scene's
 * list of controllers. They cover creation, syncing, destruction, switching between the two forms
 * and unusable models. The last one uses the sample player's real blueprint and moves it against
 * the floor and a wall.
 */
#include "Game/Components/CapsuleMovementBody.h"
#include "Game/Components/CollisionGroups.h"
#include "Game/Components/TL_PlayerInputComponent.h"

#include "game/Components/BallCourtTestSupport.h"
#include "game/support/ProblemReporter.h"

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/physics/NxController.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/vPhysXObject.h>

#include <string>
#include <vector>

using QL::CapsuleMovementBody;

namespace {

// A model whose vertices are the corners of its box, which is also its collision box.
VSmartPtr<VisModel_cl> BoxModel(const VisVector_cl& min, const VisVector_cl& max) {
    // The three low bits of the corner number choose max or min for x, y and z. Corner 5 is binary
    // 101 and so gives max.x, min.y, max.z.
    VSmartPtr<VisModel_cl> model = new VisModel_cl("box.model");
    VisMeshData_cl mesh;
    for (int corner = 0; corner < 8; ++corner)
        mesh.m_positions.emplace_back((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                                      (corner & 4) ? max.z : min.z);
    model->SetMeshData(mesh);
    // Both boxes are set explicitly and are equal, so the tests do not depend on which of them the
    // body measures.
    model->SetBoundingBoxes(VisBoundingBox_cl(min, max), VisBoundingBox_cl(min, max));
    return model;
}

class CapsuleMovementBodyTest : public gametest::BallCourtTest {
protected:
    CapsuleMovementBodyTest() : BallCourtTest(1.0f / 60.0f, "character.vscene") {}

    void SetUp() override {
        BallCourtTest::SetUp();
        // The box is 100 wide, 40 deep and 180 tall, with its origin in the middle of the
        // underside, so an entity at z = 0 has its feet on the floor.
        m_box = BoxModel(VisVector_cl(-50, -20, 0), VisVector_cl(50, 20, 180));
    }

    // The model may be null, which one of the tests below uses on purpose.
    VisBaseEntity_cl* Character(const VisVector_cl& position, VisModel_cl* model, const char* key = "character") {
        VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", position);
        entity->SetObjectKey(key);
        entity->SetModel(model);
        return entity;
    }

    // Gives null both for an entity without a physics object and for one whose object is of
    // another type.
    static vPhysXObject* PhysicsOf(VisBaseEntity_cl* entity) {
        return dynamic_cast<vPhysXObject*>(entity->GetPhysicsObject());
    }

    VSmartPtr<VisModel_cl> m_box;
};

TEST_F(CapsuleMovementBodyTest, ABox180TallAnd100WideGivesTheCapsuleItsSizeOffsetAndAStartOneUnitUp) {
    VisBaseEntity_cl* entity = Character(VisVector_cl(0, 0, 0), m_box);
    VSmartPtr<CapsuleMovementBody> body = QL::CreateMovementBody(entity);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetOwner(), entity);
    // Creating the body only ties it to its entity; the physics object appears with CreatePhysics.
    EXPECT_FALSE(body->HoldsPhysicsObject()) << "no physics work before CreatePhysics";
    EXPECT_EQ(entity->GetPhysicsObject(), nullptr);

    body->CreatePhysics();
    vPhysXObject* object = PhysicsOf(entity);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(body->GetPhysicsObject(), object);
    NxController* controller = object->GetController();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->getHeight(), 180.0f);
    EXPECT_FLOAT_EQ(controller->getRadius(), 20.0f);
    EXPECT_FLOAT_EQ(controller->getStepOffset(), 10.0f);
    EXPECT_FLOAT_EQ(controller->getClimbLimit(), 25.0f);
    EXPECT_FLOAT_EQ(controller->getStandLimit(), 75.0f);
    EXPECT_FLOAT_EQ(controller->getSkinWidth(), 0.1f);
    // The offset is 0.63 × 180 = 113.4 downwards from the capsule's centre to the entity's origin.
    // With the origin one unit up, the centre lies at 1 + 113.4 = 114.4, as checked two lines
    // below.
    EXPECT_TRUE(object->GetAllignmentOffset().IsEqual(VisVector_cl(0, 0, -113.4f), 1e-3f));
    EXPECT_TRUE(object->GetPosition().IsEqual(VisVector_cl(0, 0, 1), 1e-3f));
    EXPECT_NEAR(controller->getPosition().z, 114.4f, 1e-3f);
    EXPECT_TRUE(controller->getCollision());
    EXPECT_EQ(controller->getActor()->getShape(0)->getGroup(), QL::CollisionGroup::kCharacterCapsule);
    // Gravity starts switched off, so the capsule stays that one unit up until someone enables it.
    EXPECT_FALSE(object->IsControllerGravityEnabled());

    // An object the entity has already is the one the body takes.
    VisBaseEntity_cl* other = Character(VisVector_cl(0, 300, 0), m_box, "other");
    // The physics object is made before the body, so CreatePhysics must add its controller to this
    // one and not put another in its place.
    IVisPhysicsObject_cl* own = other->CreatePhysicsObject(false);
    VSmartPtr<CapsuleMovementBody> second = QL::CreateMovementBody(other);
    second->CreatePhysics();
    EXPECT_EQ(other->GetPhysicsObject(), own);
    EXPECT_NE(PhysicsOf(other)->GetController(), nullptr);
}

TEST_F(CapsuleMovementBodyTest, SyncAndDestroyOnABodyNeverCreatedDoNothing) {
    VisBaseEntity_cl* entity = Character(VisVector_cl(100, 0, 0), m_box);
    IVisPhysicsObject_cl* own = entity->CreatePhysicsObject(false);
    VSmartPtr<CapsuleMovementBody> body = QL::CreateMovementBody(entity);
    // The entity already has a physics object that this body never took over, so neither call may
    // move the entity, remove that object or give it a controller.
    body->SyncToEntity();
    body->DestroyPhysics();
    EXPECT_EQ(entity->GetPhysicsObject(), own);
    EXPECT_EQ(PhysicsOf(entity)->GetController(), nullptr);
    EXPECT_TRUE(entity->GetPosition().IsEqual(VisVector_cl(100, 0, 0), 1e-4f));
    EXPECT_EQ(gScene->getNbControllers(), 0);
}

TEST_F(CapsuleMovementBodyTest, DestroyEmptiesTheEntitysSlotAndTheControllerGoesWithTheLastReference) {
    VisBaseEntity_cl* entity = Character(VisVector_cl(0, 0, 0), m_box);
    VSmartPtr<CapsuleMovementBody> body = QL::CreateMovementBody(entity);
    body->CreatePhysics();
    ASSERT_EQ(gScene->getNbControllers(), 1);
    body->DestroyPhysics();
    EXPECT_EQ(entity->GetPhysicsObject(), nullptr);
    EXPECT_FALSE(body->HoldsPhysicsObject());
    EXPECT_EQ(gScene->getNbControllers(), 0);
    // A second call finds nothing left to release and must be harmless.
    body->DestroyPhysics();
    EXPECT_EQ(gScene->getNbControllers(), 0);
}

TEST_F(CapsuleMovementBodyTest, SyncPutsTheCapsuleWhereTheEntityWasPlacedOnTheFloor) {
    VisBaseEntity_cl* entity = Character(VisVector_cl(0, 0, 0), m_box);
    VSmartPtr<CapsuleMovementBody> body = QL::CreateMovementBody(entity);
    body->CreatePhysics();
    NxController* controller = body->GetPhysicsObject()->GetController();
    // Switched off by hand, so that the check after the sync proves that syncing switches it on
    // again.
    controller->setCollision(false);
    entity->SetPosition(VisVector_cl(-200, 50, 0));
    body->SyncToEntity();
    EXPECT_TRUE(controller->getCollision());
    // CreatePhysics leaves the object one unit above the floor, but after the sync it must be at
    // the entity's height of 0. The entity must not be carried away from its place by this either,
    // hence the same check for both.
    EXPECT_TRUE(body->GetPhysicsObject()->GetPosition().IsEqual(VisVector_cl(-200, 50, 0), 0.05f));
    EXPECT_TRUE(entity->GetPosition().IsEqual(VisVector_cl(-200, 50, 0), 0.05f));
    EXPECT_FALSE(controller->isStanding()) << "the scene-changed report comes after the move";
}

TEST_F(CapsuleMovementBodyTest, TheSlotsOfTheFrameDebugSleepAndCollisionChangeNothing) {
    VisBaseEntity_cl* entity = Character(VisVector_cl(0, 0, 0), m_box);
    VSmartPtr<CapsuleMovementBody> body = QL::CreateMovementBody(entity);
    body->CreatePhysics();
    vPhysXObject* object = body->GetPhysicsObject();
    NxController* controller = object->GetController();
    const VisVector_cl centre = controller->getPosition();

    // The calls go through the base class, the way code that knows only a general body would make
    // them.
    QL::MovementBody& base = *body;
    base.OnPhysicsUpdateBegin();
    base.OnPhysicsUpdateFinished();
    base.Halt();
    base.RenderDebug();
    base.Wake();
    base.Sleep();
    base.DeactivateCollision();
    // Each collision call is made in the state where an effect would show: deactivating while
    // collision is on, activating while it is off. In both cases the flag must stay as it was.
    EXPECT_TRUE(controller->getCollision());
    controller->setCollision(false);
    base.ActivateCollision();
    EXPECT_FALSE(controller->getCollision());

    EXPECT_EQ(entity->GetPhysicsObject(), object);
    EXPECT_EQ(object->GetController(), controller);
    // A tolerance of zero demands the very same position, not just a close one.
    EXPECT_TRUE(controller->getPosition().IsEqual(centre, 0.0f));
    EXPECT_TRUE(entity->GetPosition().IsEqual(VisVector_cl(0, 0, 0), 0.0f));
    EXPECT_EQ(controller->getActor()->getShape(0)->getGroup(), QL::CollisionGroup::kCharacterCapsule);
}

TEST_F(CapsuleMovementBodyTest, AHullBodyThenACapsuleBodyAgain) {
    VisBaseEntity_cl* entity = Character(VisVector_cl(0, 0, 0), m_box);
    entity->SetOrientation(VisVector_cl(90, 0, 0));
    VSmartPtr<CapsuleMovementBody> capsule = QL::CreateMovementBody(entity);
    capsule->CreatePhysics();
    // Used only for comparing addresses later, never to reach the object, which goes away together
    // with the first body.
    IVisPhysicsObject_cl* capsuleObject = entity->GetPhysicsObject();

    // The hull body replaces the held one without destroying it: the old object goes with the old body.
    VSmartPtr<CapsuleMovementBody> hull = QL::CreateMovementBody(entity);
    hull->CreateConvexHull();
    // Dropping the old body must not clear the entity's slot, which by now holds the hull's
    // object.
    capsule = nullptr;
    vPhysXObject* object = PhysicsOf(entity);
    ASSERT_NE(object, nullptr);
    // The hull's object was created while the capsule's still existed, so the two cannot share an
    // address by chance.
    EXPECT_NE(static_cast<IVisPhysicsObject_cl*>(object), capsuleObject);
    EXPECT_EQ(hull->GetPhysicsObject(), object);
    EXPECT_EQ(object->GetController(), nullptr);
    EXPECT_EQ(gScene->getNbControllers(), 0);
    NxActor* actor = object->GetActor();
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(actor->isDynamic());
    EXPECT_EQ(actor->getShape(0)->getType(), NX_SHAPE_CONVEX);
    // The mass equals the volume of the box, 100 × 40 × 180 = 720000, which means a density of 1.
    EXPECT_NEAR(actor->getMass(), 100.0f * 40.0f * 180.0f, 1.0f);
    EXPECT_TRUE(actor->getGlobalPosition().IsEqual(VisVector_cl(0, 0, 0), 1e-3f));
    // The entity was turned before the hull was made, so the actor has to take over its rotation
    // as well as its position.
    EXPECT_TRUE(actor->getGlobalOrientation().IsEqual(VisMath_cl::EulerToMatrix(VisVector_cl(90, 0, 0)), 1e-4f));
    // In hull mode Sync places the actor.
    entity->SetPosition(VisVector_cl(50, 0, 0));
    hull->SyncToEntity();
    EXPECT_TRUE(actor->getGlobalPosition().IsEqual(VisVector_cl(50, 0, 0), 1e-3f));

    // As the default physics comes back: destroy, drop, a new body, create.
    hull->DestroyPhysics();
    EXPECT_EQ(entity->GetPhysicsObject(), nullptr);
    hull = QL::CreateMovementBody(entity);
    hull->CreatePhysics();
    object = PhysicsOf(entity);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetController(), nullptr);
    // A capsule body has a controller but no actor on its object, the reverse of hull mode, so the
    // two checks together tell the modes apart.
    EXPECT_EQ(object->GetActor(), nullptr);
    EXPECT_EQ(gScene->getNbControllers(), 1);
    // Looks through the whole scene, because a hull actor left behind would no longer be reachable
    // through the entity.
    for (int i = 0; i < gScene->getNbActors(); ++i)
        EXPECT_NE(gScene->getActors()[i]->getShape(0)->getType(), NX_SHAPE_CONVEX);
}

TEST_F(CapsuleMovementBodyTest, AModelWithoutAUsableCollisionBoxGetsNoControllerAndOneReportNamingTheEntity) {
    struct Case {
        const char* name;
        VSmartPtr<VisModel_cl> model;
    };
    VSmartPtr<VisModel_cl> empty = new VisModel_cl("empty.model");
    // Four ways to have no usable volume: no model at all, a model without vertices, a box with no
    // height and a box with no width in x.
    const std::vector<Case> cases = {
        {"no model", nullptr},
        {"no vertices", empty},
        {"flat", BoxModel(VisVector_cl(-50, -20, 0), VisVector_cl(50, 20, 0))},
        {"no width", BoxModel(VisVector_cl(0, -20, 0), VisVector_cl(0, 20, 180))},
    };
    // Discards what the set-up reported, so that only the reports of the cases are counted.
    TakeReports();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string key = std::string("player ") + c.name;
        VisBaseEntity_cl* entity = Character(VisVector_cl(0, 0, 0), c.model, key.c_str());
        VSmartPtr<CapsuleMovementBody> body = QL::CreateMovementBody(entity);
        body->CreatePhysics();
        ASSERT_NE(PhysicsOf(entity), nullptr);
        // The body still takes a physics object and holds it; only the controller is missing.
        // Syncing such a body must leave the entity where it is.
        EXPECT_TRUE(body->HoldsPhysicsObject());
        EXPECT_EQ(PhysicsOf(entity)->GetController(), nullptr);
        body->SyncToEntity();
        EXPECT_TRUE(entity->GetPosition().IsEqual(VisVector_cl(0, 0, 0), 0.0f));

        QL::ProblemReporter& reporter = QL::ProblemReporter::GetInstance();
        reporter.AddEntriesToVReport(0);
        const std::vector<VReportMessage::Group> groups = reporter.GetGroups();
        // An ASSERT, since front() below needs an entry. Exactly one group with one entry also
        // shows that the sync added no second report.
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups.front().reportType, QL::REPORT_PROGRAMMER_WARNING);
        ASSERT_EQ(groups.front().entries.size(), 1u);
        EXPECT_NE(groups.front().entries.front().find("'" + key + "'"), std::string::npos)
            << groups.front().entries.front();
        // Without the reset, the next case would find this report as well as its own.
        reporter.ResetAll();
        body->DestroyPhysics();
    }
    EXPECT_EQ(gScene->getNbControllers(), 0);
}

TEST_F(CapsuleMovementBodyTest, TheSamplePlayersCapsuleStandsOnTheFloorStopsAtTheWallAndSlidesAlongIt) {
    // The generated game data is mounted for this test alone and taken out again at its end.
    const std::string generated = std::string(TL_BINARY_DIR) + "/game/data";
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(generated.c_str()));
    TakeReports();
    QL::GameEntity* player = CreateEntity("player", "XMLData\\blueprints\\player.xml");
    ASSERT_NE(player, nullptr);
    // Creating the player must cause no reports except those that OtherReports filters out.
    EXPECT_EQ(OtherReports(), std::vector<std::string>());
    for (const char* tag : {"Player", "Character", "fieldplayer"})
        EXPECT_TRUE(player->HasTag(tag)) << tag;
    EXPECT_NE(player->GetComponentOfType<QL::TL_PlayerInputComponent>(), nullptr);
    ASSERT_NE(player->GetMesh(), nullptr);

    // The wall's face is at x = 400, so the player starts 50 units in front of it.
    player->SetPosition(VisVector_cl(400.0f - 50.0f, 0, 0));
    VSmartPtr<CapsuleMovementBody> body = QL::CreateMovementBody(player);
    body->CreatePhysics();
    vPhysXObject* object = body->GetPhysicsObject();
    ASSERT_NE(object, nullptr);
    NxController* controller = object->GetController();
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->getHeight(), 180.0f);
    EXPECT_NEAR(controller->getRadius(), 23.3f, 1e-4f);
    // With the game's gravity its origin comes to rest on the floor: 90 + 23.3 + 0.1 below the centre is
    // 0.63 × 180.
    object->SetControllerGravityEnabled(true);
    object->SetControllerGravityVelocity(VisVector_cl(0, 0, -8));
    Frames(10);
    EXPECT_TRUE(controller->isStanding());
    EXPECT_NEAR(player->GetPosition().z, 0.0f, 0.05f);
    EXPECT_NEAR(player->GetPosition().x, 350.0f, 0.05f);
    // With gravity off, the moves below are made only of the vectors passed in.
    object->SetControllerGravityEnabled(false);

    object->MoveController(VisVector_cl(100, 0, 0));
    // The capsule stops with its centre one radius and one skin width from the wall, 23.3 + 0.1 =
    // 23.4. Of the 100 units asked for, it covers only 350 to 376.6, which is 26.6.
    EXPECT_NEAR(400.0f - object->GetPosition().x, 23.4f, 0.05f);
    object->MoveController(VisVector_cl(100, 100, 0));
    // The part of the move into the wall is lost, while the part along it is kept almost in full:
    // x stays the same and y reaches about 100.
    EXPECT_NEAR(400.0f - object->GetPosition().x, 23.4f, 0.05f);
    EXPECT_NEAR(object->GetPosition().y, 100.0f, 1.0f);
    body->DestroyPhysics();
    // Runs from the back, since each removal shifts the directories that follow.
    for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
        if (VisFile_cl::GetDataDirectory(i) == generated)
            VisFile_cl::RemoveDataDirectory(i);
}

} // namespace
