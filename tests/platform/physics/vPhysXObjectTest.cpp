/*
 * Checks how a physics object builds a convex hull actor from a model, and when it gives that
 * actor up. The fixture loads a character scene, sets gravity along negative z and hands out
 * entities that carry a vPhysXObject. Tests pass box models to InitConvexHull and then compare
 * mass, pose and the scene's actor count, which reveals actors that were leaked or not replaced.
 * Gravity needs the module, so the base SetUp has to run first.
 */
#include "platform/physics/PhysicsTestSupport.h"

#include <platform/core/animation/VisModel_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxController.h>
#include <platform/physics/vPhysXObject.h>

#include <vector>

using physicstest::PhysicsTest;

namespace {

// A model whose bind-pose vertices are the corners of a box from min to max, and nothing else.
VSmartPtr<VisModel_cl> BoxModel(const VisVector_cl& min, const VisVector_cl& max) {
    // The mesh gets corner points but no triangles, so the hull has to come from the positions
    // alone.
    VSmartPtr<VisModel_cl> model = new VisModel_cl("box.model");
    VisMeshData_cl mesh;
    // Bits 0, 1 and 2 of the index choose max over min for x, y and z. Corner 5 is binary 101 and
    // gives (max.x, min.y, max.z).
    for (int corner = 0; corner < 8; ++corner)
        mesh.m_positions.emplace_back((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                                      (corner & 4) ? max.z : min.z);
    model->SetMeshData(mesh);
    model->SetBoundingBoxes(VisBoundingBox_cl(min, max), VisBoundingBox_cl(min, max));
    return model;
}

class vPhysXObjectHullTest : public PhysicsTest {
protected:
    // A fatal assertion in the base SetUp returns only from that function, so the lines below it
    // would still run.
    void SetUp() override {
        PhysicsTest::SetUp();
        ASSERT_TRUE(Vision::LoadWorld("character.vscene"));
        m_module->SetGlobalGravity(VisVector_cl(0.0f, 0.0f, -981.0f));
    }

    // Entities are freed before the base TearDown, while the scene that holds their actors still
    // exists. Free is called on each one first and FreeRemovedEntities then clears them out after
    // the loop, not during it.
    void TearDown() override {
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            entity->Free();
        Vision::Game.FreeRemovedEntities();
        PhysicsTest::TearDown();
    }

    // The object is handed to its entity and the tests never delete it; they reach the entity
    // again through GetOwnerEntity.
    vPhysXObject* Object(const VisVector_cl& position) {
        VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", position);
        auto* object = new vPhysXObject();
        entity->SetPhysicsObject(object);
        return object;
    }
};

TEST_F(vPhysXObjectHullTest, AHullActorHasTheModelsVolumeTheTemplatesDensityAndFollowsTheOwner) {
    vPhysXObject* object = Object(VisVector_cl(0, 0, 200));
    VSmartPtr<VisModel_cl> cube = BoxModel(VisVector_cl(-50, -50, -50), VisVector_cl(50, 50, 50));
    vPhysXObjectTemplate dense;
    // Density 2 differs from the default of 1, so the mass check shows that the template was
    // really used.
    dense.m_fDensity = 2.0f;
    ASSERT_TRUE(object->InitConvexHull(cube, VisVector_cl(1, 1, 1), dense));
    NxActor* actor = object->GetActor();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(object->GetController(), nullptr);
    EXPECT_TRUE(actor->isDynamic());
    EXPECT_FALSE(actor->readBodyFlag(NX_BF_KINEMATIC));
    ASSERT_EQ(actor->getNbShapes(), 1);
    EXPECT_EQ(actor->getShape(0)->getType(), NX_SHAPE_CONVEX);
    EXPECT_EQ(actor->getUserData(), object->GetOwnerEntity());
    // The box is 100 units along each side, so its mass is density times volume: 2 * 1,000,000 =
    // 2,000,000.
    EXPECT_NEAR(actor->getMass(), 2.0f * 100.0f * 100.0f * 100.0f, 1.0f);

    // The scale stretches the hull.
    ASSERT_TRUE(object->InitConvexHull(cube, VisVector_cl(1, 1, 2), vPhysXObject::s_defaultTemplate));
    // Doubling z gives 100 * 100 * 200 = 2,000,000 at density 1, the same mass as before for a
    // different reason. Had the earlier density stuck, it would be 4,000,000.
    EXPECT_NEAR(object->GetActor()->getMass(), 2.0f * 100.0f * 100.0f * 100.0f, 1.0f);
    EXPECT_EQ(vPhysXObject::s_defaultTemplate.m_fDensity, 1.0f);
    // The second InitConvexHull has to replace the first hull; a leftover actor would make six.
    EXPECT_EQ(gScene->getNbActors(), 5) << "the floor, the wall, the two slopes and one hull";

    object->SetPosition(VisVector_cl(0, 0, 200));
    EXPECT_TRUE(object->GetPosition().IsEqual(VisVector_cl(0, 0, 200), 1e-3f));
    // A quarter turn makes the owner's rotation easy to tell from identity.
    const VisMatrix3x3_cl turned = VisMath_cl::EulerToMatrix(VisVector_cl(90, 0, 0));
    object->SetRotationMatrix(turned);
    EXPECT_TRUE(object->GetActor()->getGlobalOrientation().IsEqual(turned, 1e-4f));
    // The 200-tall cube falls onto the floor and the entity takes its pose.
    Frames(120);
    VisBaseEntity_cl* entity = object->GetOwnerEntity();
    // The hull reaches 100 units below its centre, so at rest on the floor the entity is at z =
    // 100. The fall from 200 covers 100 units and takes about 0.45 seconds, well inside the 2
    // seconds simulated.
    EXPECT_NEAR(entity->GetPosition().z, 100.0f, 1.5f);
    EXPECT_NEAR(entity->GetPosition().x, 0.0f, 1.0f);
    EXPECT_TRUE(entity->GetRotationMatrix().IsEqual(turned, 1e-2f));

    // A controller replaces the hull, and a hull the controller.
    ASSERT_TRUE(object->InitCapsuleController(180, 23.3f, 10, 25, 75, 0.1f));
    // GetActor reports only a hull actor. The capsule's own actor shows up in the scene's count
    // but not here.
    EXPECT_EQ(object->GetActor(), nullptr);
    EXPECT_EQ(gScene->getNbActors(), 5) << "the hull went, the capsule's actor came";
    ASSERT_TRUE(object->InitConvexHull(cube, VisVector_cl(1, 1, 1), vPhysXObject::s_defaultTemplate));
    EXPECT_EQ(object->GetController(), nullptr);
    EXPECT_EQ(gScene->getNbControllers(), 0);
    // Without a controller the controller calls change nothing.
    const VisVector_cl before = object->GetPosition();
    // With only a hull present, neither MoveController nor UpdateOwner may shift the object.
    object->MoveController(VisVector_cl(100, 0, 0));
    object->UpdateOwner();
    EXPECT_TRUE(object->GetPosition().IsEqual(before, 1e-4f));
}

TEST_F(vPhysXObjectHullTest, AHullIsRefusedWithoutAModelOrWithoutVolumeAndTheObjectKeepsWhatItHad) {
    vPhysXObject* object = Object(VisVector_cl(0, 0, 0));
    VSmartPtr<VisModel_cl> cube = BoxModel(VisVector_cl(-50, -50, 0), VisVector_cl(50, 50, 100));
    ASSERT_TRUE(object->InitConvexHull(cube, VisVector_cl(1, 1, 1), vPhysXObject::s_defaultTemplate));
    NxActor* actor = object->GetActor();

    EXPECT_FALSE(object->InitConvexHull(nullptr, VisVector_cl(1, 1, 1), vPhysXObject::s_defaultTemplate));
    EXPECT_TRUE(LogContains("InitConvexHull: no model"));
    // With min.z equal to max.z the eight corners collapse into one plane, which encloses no
    // volume.
    VSmartPtr<VisModel_cl> flat = BoxModel(VisVector_cl(-50, -50, 0), VisVector_cl(50, 50, 0));
    EXPECT_FALSE(object->InitConvexHull(flat, VisVector_cl(1, 1, 1), vPhysXObject::s_defaultTemplate));
    EXPECT_TRUE(LogContains("no volume"));
    VSmartPtr<VisModel_cl> empty = new VisModel_cl("empty.model");
    EXPECT_FALSE(object->InitConvexHull(empty, VisVector_cl(1, 1, 1), vPhysXObject::s_defaultTemplate));
    // A zero scale along x flattens a cube that was accepted at scale 1, so the check has to take
    // the scale into account.
    EXPECT_FALSE(object->InitConvexHull(cube, VisVector_cl(0, 1, 1), vPhysXObject::s_defaultTemplate));
    // The same pointer means each refusal happened before the existing hull was released.
    EXPECT_EQ(object->GetActor(), actor);
}

TEST_F(vPhysXObjectHullTest, TheHullActorGoesWithItsObject) {
    vPhysXObject* object = Object(VisVector_cl(0, 0, 0));
    VSmartPtr<VisModel_cl> cube = BoxModel(VisVector_cl(-50, -50, 0), VisVector_cl(50, 50, 100));
    ASSERT_TRUE(object->InitConvexHull(cube, VisVector_cl(1, 1, 1), vPhysXObject::s_defaultTemplate));
    const int actors = gScene->getNbActors();
    // Taking the physics object away from its entity destroys it, and its actor has to leave the
    // scene with it.
    object->GetOwnerEntity()->SetPhysicsObject(nullptr);
    EXPECT_EQ(gScene->getNbActors(), actors - 1);
}

} // namespace
