/*
 * Runs the built-in physics module inside a real application and checks the objects it attaches to
 * entities: ownership, settings, dropping to the floor, rotation and debug drawing. The fixture
 * starts the engine for each test and clears the scene, world and global settings afterwards,
 * since all of these are reached through the static Vision class. Tests usually add floors to the
 * world, create an entity with a collision box, act on its physics object and then read the entity
 * back. Steps that belong to the frame loop are driven by Run.
 */
#include "platform/core/EntityTestSupport.h"

#include <platform/core/app/VisRunConfig_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/physics/VisionPhysicsModule_cl.h>
#include <platform/core/physics/VisionPhysicsObject_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisStaticMeshInstance_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class VisionPhysicsObjectTest : public testing::Test {
protected:
    void SetUp() override {
        ClearScene();
        VisRunConfig_cl config;
        // A fixed step makes each Run advance by the same time, whatever the speed of the machine.
        config.m_fFixedTimeStep = 0.05f;
        Vision::SetRunConfig(config);
        m_spApp = new VisionApp_cl();
        Vision::SetApplication(m_spApp);
        ASSERT_TRUE(m_spApp->InitEngine());
    }

    void TearDown() override {
        ClearScene();
        // Static meshes live in the world, so floors left here could catch objects dropped in a
        // later test.
        Vision::World.Empty();
        m_spApp->DeInitEngine();
        // The application is unregistered after the engine has shut down. The fixture's smart
        // pointer keeps it alive until then.
        Vision::SetApplication(nullptr);
        // Restores the default configuration so that the fixed time step does not carry over to
        // other tests.
        Vision::SetRunConfig(VisRunConfig_cl());
    }

    // A static box whose top face lies at the height, spanning x and y from -extent to +extent.
    static void AddFloor(float top, float extent = 1000.0f) {
        auto spFloor = std::make_unique<VisStaticMeshInstance_cl>();
        // The box is 10 thick and centred 5 below the requested height: for top = 30 it spans z
        // from 20 to 30.
        spFloor->AddCollisionShape(VisStaticCollisionShape_cl::MakeBox(VisVector_cl(0.0f, 0.0f, top - 5.0f),
                                                                       VisVector_cl(2 * extent, 2 * extent, 10.0f)));
        Vision::World.AddStaticMeshInstance(std::move(spFloor));
    }

    static VisBaseEntity_cl* Create(const VisVector_cl& position) {
        return Vision::Game.CreateEntity("VisBaseEntity_cl", position);
    }

    // Returns a plain pointer: the entity holds the object, so it is valid only while the entity
    // keeps it. The result is null if the module supplied another type. The box starts at z = 0,
    // so the entity's own z is the height it rests at.
    static VisionPhysicsObject_cl* CreateObject(VisBaseEntity_cl* pEntity) {
        auto* pObject = dynamic_cast<VisionPhysicsObject_cl*>(pEntity->CreatePhysicsObject(false));
        if (pObject)
            pObject->SetCustomObjectCollisionBoundingBox(
                VisBoundingBox_cl(VisVector_cl(-20, -20, 0), VisVector_cl(20, 20, 180)));
        return pObject;
    }

    VSmartPtr<VisionApp_cl> m_spApp;
};

TEST_F(VisionPhysicsObjectTest, TheBuiltInModuleGivesTheEntityAKinematicObjectItHolds) {
    EXPECT_EQ(m_spApp->GetPhysicsModule(), VisionPhysicsModule_cl::GetBuiltInModule());
    VisBaseEntity_cl* pEntity = Create(VisVector_cl());
    VSmartPtr<IVisPhysicsObject_cl> spFirst = pEntity->CreatePhysicsObject(false);
    ASSERT_NE(dynamic_cast<VisionPhysicsObject_cl*>(spFirst.GetPtr()), nullptr);
    EXPECT_EQ(pEntity->GetPhysicsObject(), spFirst.GetPtr());
    EXPECT_EQ(spFirst->GetOwnerEntity(), pEntity);
    // One reference belongs to the entity and one to spFirst.
    EXPECT_EQ(spFirst->GetRefCount(), 2);

    // A new object replaces the old one, which lets the entity go.
    IVisPhysicsObject_cl* pSecond = pEntity->CreatePhysicsObject(false);
    // spFirst still holds the old object, so its address cannot be reused and comparing the two
    // pointers is meaningful.
    EXPECT_NE(pSecond, spFirst.GetPtr());
    EXPECT_EQ(spFirst->GetOwnerEntity(), nullptr);
    EXPECT_EQ(spFirst->GetRefCount(), 1);

    // Takes a reference before the slot is emptied; otherwise the entity's reference would be the
    // last one and the checks below would read a destroyed object.
    VSmartPtr<IVisPhysicsObject_cl> spSecond = pSecond;
    pEntity->SetPhysicsObject(nullptr);
    EXPECT_EQ(pEntity->GetPhysicsObject(), nullptr);
    EXPECT_EQ(spSecond->GetOwnerEntity(), nullptr);
    EXPECT_EQ(spSecond->GetRefCount(), 1);

    // A module that makes no objects empties the slot.
    m_spApp->SetPhysicsModule(nullptr);
    // The slot is filled first, so finding it null afterwards proves that the failed creation
    // cleared it.
    pEntity->SetPhysicsObject(spSecond);
    EXPECT_EQ(pEntity->CreatePhysicsObject(false), nullptr);
    EXPECT_EQ(pEntity->GetPhysicsObject(), nullptr);
}

TEST_F(VisionPhysicsObjectTest, TheCollisionSettingsAreKeptAsGiven) {
    VisionPhysicsObject_cl* pObject = CreateObject(Create(VisVector_cl()));
    ASSERT_NE(pObject, nullptr);
    // Three different values are passed, so mixing up two of the settings would be noticed.
    pObject->SetCollision(1, 0, 2);
    pObject->SetPhysFlags(11);
    EXPECT_EQ(pObject->GetObjectCollision(), 1);
    EXPECT_EQ(pObject->GetWorldCollision(), 0);
    EXPECT_EQ(pObject->GetRotationCollision(), 2);
    EXPECT_EQ(pObject->GetPhysFlags(), 11);
    EXPECT_EQ(pObject->GetCustomObjectCollisionBoundingBox().GetMax(), VisVector_cl(20, 20, 180));
}

TEST_F(VisionPhysicsObjectTest, DropToFloorRestsTheBoxOnTheHighestSurfaceBelowIt) {
    struct Case {
        const char* name;
        float start;
        float expected;
    };
    // Floors at 0 and 30, and a roof at 400 that is above every start.
    const Case cases[] = {{"above both", 50.0f, 30.0f}, {"between", 20.0f, 0.0f}, {"on a floor", 30.0f, 30.0f}};
    AddFloor(0.0f);
    AddFloor(30.0f);
    AddFloor(400.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisBaseEntity_cl* pEntity = Create(VisVector_cl(5, 5, c.start));
        VisionPhysicsObject_cl* pObject = CreateObject(pEntity);
        ASSERT_NE(pObject, nullptr);
        pObject->DropToFloor();
        // Surfaces above the start do not count. From 50 the floor at 30 is met before the one at
        // 0; from 20 the floor at 30 is overhead, so the entity falls to 0; from 30 it already
        // stands and stays.
        EXPECT_FLOAT_EQ(pEntity->GetPosition().z, c.expected);
        EXPECT_FLOAT_EQ(pEntity->GetPosition().x, 5.0f);
    }
}

TEST_F(VisionPhysicsObjectTest, DropToFloorWithNothingBelowStays) {
    AddFloor(0.0f, 100.0f);
    // The first start lies below the floor. The second is above its height but beyond its edge:
    // the box covers x from 480 to 520, while the floor ends at 100.
    for (const VisVector_cl& start : {VisVector_cl(0, 0, -50), VisVector_cl(500, 0, 50)}) {
        VisBaseEntity_cl* pEntity = Create(start);
        CreateObject(pEntity)->DropToFloor();
        EXPECT_EQ(pEntity->GetPosition(), start);
    }
}

TEST_F(VisionPhysicsObjectTest, ThePhysicsStepTurnsEveryEntityOnceAndClearsTheDelta) {
    VisBaseEntity_cl* pPlain = Create(VisVector_cl());
    VisBaseEntity_cl* pStopped = Create(VisVector_cl());
    // Stop does not hold back rotation: this entity must still turn by its delta.
    CreateObject(pStopped)->Stop();
    pPlain->SetRotationDelta(10.0f, 0.0f, 0.0f);
    // Deltas add up until the step uses them, so the entity turns by 10 + 5 = 15.
    pPlain->SetRotationDelta(5.0f, 0.0f, 0.0f);
    pStopped->SetRotationDelta(-30.0f, 0.0f, 0.0f);
    ASSERT_TRUE(m_spApp->Run());
    EXPECT_FLOAT_EQ(pPlain->GetOrientation().x, 15.0f);
    EXPECT_FLOAT_EQ(pStopped->GetOrientation().x, -30.0f);
    EXPECT_TRUE(pPlain->GetRotationDelta().IsZero());
    // A second step without a new delta must leave the heading at 15; a delta that was not cleared
    // would give 30.
    ASSERT_TRUE(m_spApp->Run());
    EXPECT_FLOAT_EQ(pPlain->GetOrientation().x, 15.0f);
}

TEST_F(VisionPhysicsObjectTest, StopHoldsTheObjectUntilRevive) {
    VisionPhysicsObject_cl* pObject = CreateObject(Create(VisVector_cl()));
    EXPECT_FALSE(pObject->IsStopped());
    pObject->Stop();
    EXPECT_TRUE(pObject->IsStopped());
    // Stopping twice needs just one Revive, so the state is a flag and not a counter.
    pObject->Stop();
    pObject->Revive();
    EXPECT_FALSE(pObject->IsStopped());
}

TEST_F(VisionPhysicsObjectTest, TheBoxesAreDrawnAsTwelveEdges) {
    VisBaseEntity_cl* pEntity = Create(VisVector_cl(100, 0, 0));
    pEntity->SetOrientation(90.0f, 0.0f, 0.0f);
    VisionPhysicsObject_cl* pObject = CreateObject(pEntity);
    // The box has size in x only. Its flat sides still produce edges, so the count stays at
    // twelve.
    pObject->SetCustomObjectCollisionBoundingBox(VisBoundingBox_cl(VisVector_cl(0, 0, 0), VisVector_cl(10, 0, 0)));
    pObject->SetCustomWorldCollisionBoundingBox(VisBoundingBox_cl(VisVector_cl(0, 0, 0), VisVector_cl(10, 0, 0)));
    VisNullRenderer_cl& renderer = VisNullRenderer_cl::GetInstance();
    // Finishes a frame first, so that the next draw list holds just the two boxes drawn below.
    renderer.RenderFrame();
    pObject->DrawObjectPhysicsBBox(255, 0, 0, 1.0f);
    pObject->DrawWorldPhysicsBBox(255, 255, 0, 2.0f);
    renderer.RenderFrame();
    const auto& items = renderer.GetLastFrameDrawList().Get3D();
    // Two boxes of twelve edges each, in the order of the calls: items 0 to 11 are the object box
    // and 12 to 23 the world box.
    ASSERT_EQ(items.size(), 24u);
    for (const auto& item : items)
        EXPECT_EQ(item.m_kind, "line");
    EXPECT_EQ(items[0].m_color, VColorRef(255, 0, 0));
    EXPECT_EQ(items[12].m_color, VColorRef(255, 255, 0));
    EXPECT_FLOAT_EQ(items[12].m_fWidth, 2.0f);
    // The x edge of the object box turns with the entity; that of the world box does not.
    EXPECT_TRUE(items[0].m_end.IsEqual(VisVector_cl(100, 10, 0), 1e-4f));
    // The corner (10, 0, 0) is just moved by the entity's position to (110, 0, 0). In the object
    // box, heading 90 first turns it to (0, 10, 0), which ends at (100, 10, 0).
    EXPECT_TRUE(items[12].m_end.IsEqual(VisVector_cl(110, 0, 0), 1e-4f));
}

} // namespace
