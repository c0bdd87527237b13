/*
 * Runs the game's frame loop and entity life cycle against entities that write each call they
 * receive into a trace. A test creates entities through the fixture, hooks their think or message
 * handlers, runs a frame of the application and compares the trace with the expected order.
 * Freeing happens in two steps that the tests keep apart: an entity is de-initialised once, at the
 * moment it is freed, and its memory goes later, at a release point such as FreeRemovedEntities or
 * the end of the outermost frame. The trace pointer and the counters are static, so each test
 * resets them in SetUp.
 */
#include "platform/core/EntityTestSupport.h"

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFramePhases_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/physics/IVisPhysicsModule_cl.h>
#include <platform/core/physics/IVisPhysicsObject_cl.h>
#include <platform/core/scene/VisEntityKeepAlive_cl.h>
#include <platform/core/scene/VisEntityTemplate_cl.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Trace = std::vector<std::string>;

// Writes the physics step into the same trace as the entities, which makes its place between the
// messages and the think calls visible.
class PhysicsModule : public IVisPhysicsModule_cl {
public:
    explicit PhysicsModule(Trace& trace) : m_trace(trace) {}
    void OnRunPhysics(float fTimeDelta) override {
        m_trace.push_back("physics");
        m_fLastDelta = fTimeDelta;
    }
    // Held by reference, so the trace has to outlive the module; here it belongs to the fixture.
    Trace& m_trace;
    float m_fLastDelta = 0.0f;
};

class VisGameTest : public testing::Test {
protected:
    void SetUp() override {
        // The scene is cleared before the counters are zeroed, so nothing left over from an
        // earlier test is counted in this one.
        ClearScene();
        TraceEntity::s_pTrace = &m_trace;
        TraceEntity::s_iDestroyed = 0;
        TraceEntity::s_iDeInitTotal = 0;
        VisRunConfig_cl config;
        // A fixed step makes the frame's time delta independent of the machine, which lets the
        // physics test expect exactly 0.05.
        config.m_fFixedTimeStep = 0.05f;
        Vision::SetRunConfig(config);
        m_spApp = new VisionApp_cl();
        Vision::SetApplication(m_spApp);
        ASSERT_TRUE(m_spApp->InitEngine());
    }

    void TearDown() override {
        // Entities must go while s_pTrace still points to a live trace, since their
        // de-initialisation writes to it. The pointer is cleared next because m_trace dies with
        // the fixture.
        ClearScene();
        TraceEntity::s_pTrace = nullptr;
        m_spApp->DeInitEngine();
        Vision::SetApplication(nullptr);
        Vision::SetRunConfig(VisRunConfig_cl());
    }

    // Creates an entity without its init call, so traces start empty. The static_cast is valid
    // because the class name is fixed to TraceEntity.
    TraceEntity* Create(const char* szKey) {
        VisEntityTemplate_cl entityTemplate;
        entityTemplate.m_pszClassName = "TraceEntity";
        entityTemplate.m_pszKey = szKey;
        entityTemplate.m_bCallInitFunction = false;
        return static_cast<TraceEntity*>(Vision::Game.CreateEntity(entityTemplate));
    }

    Trace m_trace;
    VSmartPtr<VisionApp_cl> m_spApp;
};

TEST_F(VisGameTest, OneFrameRunsEveryPreThinkBeforeAnyThinkInCreationOrder) {
    TraceEntity* a = Create("a");
    TraceEntity* b = Create("b");
    TraceEntity* c = Create("c");
    // With one switch off in b and another in c, each of them shows up in just one of the two
    // passes, while a shows up in both.
    b->SetThinkFunctionStatus(false);
    c->SetPreThinkFunctionStatus(false);
    ASSERT_TRUE(a->GetThinkFunctionStatus() && a->GetPreThinkFunctionStatus());

    ASSERT_TRUE(m_spApp->Run());
    EXPECT_EQ(m_trace, (Trace{"a.prethink", "b.prethink", "a.think", "c.think"}));
}

TEST_F(VisGameTest, PhysicsMessagesGoOnlyToEntitiesWithAPhysicsObjectAroundTheStep) {
    TraceEntity* a = Create("a");
    Create("b");
    a->SetPhysicsObject(new IVisPhysicsObject_cl());
    a->SetPreThinkFunctionStatus(false);
    VSmartPtr<PhysicsModule> spPhysics = new PhysicsModule(m_trace);
    m_spApp->SetPhysicsModule(spPhysics);

    ASSERT_TRUE(m_spApp->Run());
    // Only a has a physics object, so it alone gets message 10003 before the step and 10004 after
    // it. The pre-think pass comes before all of this and the think pass after it.
    EXPECT_EQ(m_trace, (Trace{"b.prethink", "a.msg10003", "physics", "a.msg10004", "a.think", "b.think"}));
    EXPECT_FLOAT_EQ(spPhysics->m_fLastDelta, 0.05f);
    // Takes the module out of the application before TearDown shuts the engine down.
    m_spApp->SetPhysicsModule(nullptr);
}

TEST_F(VisGameTest, AnEntityFreedInsideAThinkPassIsDeInitialisedOnceAndOutlivesThePass) {
    TraceEntity* a = Create("a");
    TraceEntity* b = Create("b");
    a->SetPreThinkFunctionStatus(false);
    b->SetPreThinkFunctionStatus(false);
    // a frees b, then b frees itself in its own think (if it were called); a also frees itself.
    a->m_onThink = [a, b] {
        // Freeing b twice must give one de-initialisation. As b is freed before its turn, the pass
        // has to skip it, and therefore no "b.think" appears in the trace.
        b->Free();
        b->Free();
        a->Free();
        EXPECT_EQ(a->GetObjectKey(), std::string("a")); // memory still there
    };
    ASSERT_TRUE(m_spApp->Run());
    EXPECT_EQ(m_trace, (Trace{"a.think", "b.deinit", "a.deinit"}));
    EXPECT_EQ(TraceEntity::s_iDeInitTotal, 2);
    // Released at the end of that frame.
    EXPECT_EQ(TraceEntity::s_iDestroyed, 2);
    EXPECT_EQ(Vision::Game.GetPendingReleaseCount(), 0);
}

TEST_F(VisGameTest, EntitiesCreatedOrSwitchedOffDuringAPassFollowTheSnapshotRules) {
    TraceEntity* a = Create("a");
    TraceEntity* b = Create("b");
    TraceEntity* c = Create("c");
    for (TraceEntity* e : {a, b, c})
        e->SetPreThinkFunctionStatus(false);
    // The pass walks the entities that existed when it began, but looks at their state when their
    // turn comes: "new" has to wait for the next frame, while b, switched off, and c, removed, are
    // both skipped in this one.
    a->m_onThink = [this, b, c] {
        Create("new");
        b->SetThinkFunctionStatus(false);
        Vision::Game.RemoveEntity(c);
    };
    ASSERT_TRUE(m_spApp->Run());
    // The removed entity is freed at the end of the frame.
    EXPECT_EQ(m_trace, (Trace{"a.think", "c.deinit"}));
    m_trace.clear();
    a->m_onThink = nullptr;
    ASSERT_TRUE(m_spApp->Run());
    // The new entity still has its pre-think switched on, unlike a. It was created last, so it
    // thinks after a, and b stays silent because its switch is still off.
    EXPECT_EQ(m_trace, (Trace{"new.prethink", "a.think", "new.think"}));
}

TEST_F(VisGameTest, RemovedThenFreedIsDeInitialisedOnce) {
    TraceEntity* a = Create("a");
    // Removing hides the entity from searches at once but leaves it initialised; the free is put
    // off until FreeRemovedEntities. An explicit Free in between takes that step early, and the
    // later call must not repeat it.
    Vision::Game.RemoveEntity(a);
    EXPECT_EQ(Vision::Game.SearchEntity("a"), nullptr);
    EXPECT_EQ(a->m_iDeInitCount, 0);
    a->Free();
    EXPECT_EQ(a->m_iDeInitCount, 1);
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(TraceEntity::s_iDeInitTotal, 1);
    EXPECT_EQ(TraceEntity::s_iDestroyed, 1);

    TraceEntity* b = Create("b");
    Vision::Game.RemoveEntity(b);
    EXPECT_EQ(TraceEntity::s_iDeInitTotal, 1);
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(TraceEntity::s_iDeInitTotal, 2);
    EXPECT_EQ(TraceEntity::s_iDestroyed, 2);
}

TEST_F(VisGameTest, MemoryIsKeptWhileHeldOrReferencedAndTheLastReferenceFrees) {
    TraceEntity* a = Create("a");
    {
        VSmartPtr<TraceEntity> spHolder = a;
        // The entity is freed while spHolder still counts a reference, so the release point must
        // leave the memory alone. After the holder's scope ends, the next release point takes it.
        a->Free();
        Vision::Game.FreeRemovedEntities();
        EXPECT_EQ(TraceEntity::s_iDestroyed, 0);
    }
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(TraceEntity::s_iDestroyed, 1);

    // No explicit Free here: dropping the count back to zero is what frees b. An entity that has
    // never been held, such as a fresh one, is not affected by this.
    TraceEntity* b = Create("b");
    { VSmartPtr<TraceEntity> spHolder = b; }
    // The last counted holder let go: b is freed, its memory released at the next safe point.
    EXPECT_EQ(b->m_iDeInitCount, 1);
    EXPECT_TRUE(b->IsFreed());
    EXPECT_EQ(Vision::Game.SearchEntity("b"), nullptr);
    {
        // The keep-alive protects memory that is already due for release. It does not bring b back
        // to life, it just makes the release point pass it over until the scope ends.
        VisEntityKeepAlive_cl keepAlive(b);
        Vision::Game.FreeRemovedEntities();
        EXPECT_EQ(TraceEntity::s_iDestroyed, 1);
    }
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(TraceEntity::s_iDestroyed, 2);
}

TEST_F(VisGameTest, ANestedFrameReleasesNothingTheOuterPassStillWalks) {
    TraceEntity* a = Create("a");
    TraceEntity* b = Create("b");
    a->SetPreThinkFunctionStatus(false);
    b->SetPreThinkFunctionStatus(false);
    bool bNested = false;
    a->m_onThink = [&] {
        // The nested frame calls this handler again, and the flag stops it from starting yet
        // another frame.
        if (bNested)
            return;
        bNested = true;
        b->Free();
        ASSERT_TRUE(m_spApp->Run()); // a modal dialog's frame
        EXPECT_EQ(TraceEntity::s_iDestroyed, 0);
    };
    ASSERT_TRUE(m_spApp->Run());
    // The second "a.think" belongs to the nested frame, which skips b because it is freed. The end
    // of that inner frame must not release b, since the outer pass still has it in its list; the
    // count reaches 1 only when the outer frame ends.
    EXPECT_EQ(m_trace, (Trace{"a.think", "b.deinit", "a.think"}));
    EXPECT_EQ(TraceEntity::s_iDestroyed, 1);
}

TEST_F(VisGameTest, AnEntityFreedByItsOwnMessageSurvivesTheCall) {
    TraceEntity* a = Create("a");
    // The handler frees its own entity and then asks for a release while SendMsg is still running
    // on it. The "after" entry is written through the entity, so the memory has to last until the
    // call returns.
    a->m_onMessage = [a] {
        a->Free();
        Vision::Game.FreeRemovedEntities();
        a->Record("after");
    };
    Vision::Game.SendMsg(a, 42, 0, 0);
    EXPECT_EQ(m_trace, (Trace{"a.msg42", "a.deinit", "a.after"}));
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(TraceEntity::s_iDestroyed, 1);
}

TEST_F(VisGameTest, SearchEntityFindsTheFirstLiveEntityByExactKey) {
    TraceEntity* first = Create("ball");
    // Two entities may share a key; the search returns the earlier one. Case and length both
    // count, so "BALL" and "bal" find nothing.
    TraceEntity* second = Create("ball");
    Create("Ball2");
    EXPECT_EQ(Vision::Game.SearchEntity("ball"), first);
    EXPECT_EQ(Vision::Game.SearchEntity("BALL"), nullptr);
    EXPECT_EQ(Vision::Game.SearchEntity("bal"), nullptr);
    first->Free();
    EXPECT_EQ(Vision::Game.SearchEntity("ball"), second);
    // Freed entities drop out of the count and the list at once, without waiting for a release
    // point: of three entities, the second "ball" and "Ball2" remain.
    EXPECT_EQ(Vision::Game.GetEntityCount(), 2);
    std::vector<VisBaseEntity_cl*> entities = Vision::Game.GetEntities();
    ASSERT_EQ(entities.size(), 2u);
    EXPECT_EQ(entities[0], second);
}

TEST_F(VisGameTest, SearchEntityIntoAListFindsEveryLiveEntityOfTheKeyInCreationOrder) {
    TraceEntity* first = Create("OBSTACLE");
    Create("obstacle");
    TraceEntity* second = Create("OBSTACLE");
    TraceEntity* freed = Create("OBSTACLE");
    freed->Free();
    std::vector<VisBaseEntity_cl*> list;
    EXPECT_EQ(Vision::Game.SearchEntity("OBSTACLE", list), 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(list[1], second);
    // A null key finds nothing and leaves the caller's list as it was, so the two earlier results
    // are still there.
    EXPECT_EQ(Vision::Game.SearchEntity(nullptr, list), 0);
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(VisGameTest, CreateEntityRefusesUnknownAndNonEntityClasses) {
    Vision::GetEngineLog().Clear();
    EXPECT_EQ(Vision::Game.CreateEntity("NoSuchClass", VisVector_cl()), nullptr);
    EXPECT_EQ(Vision::Game.CreateEntity("VisObject3D_cl", VisVector_cl()), nullptr);
    EXPECT_EQ(Vision::Game.CreateEntity(nullptr, VisVector_cl()), nullptr);
    // Each of the three refusals writes one line: a name that is not registered, a class that is
    // registered but no entity, and a null name.
    EXPECT_EQ(Vision::GetEngineLog().GetLines().size(), 3u);
    EXPECT_EQ(Vision::Game.GetEntityCount(), 0);
}

TEST_F(VisGameTest, CreateEntityAppliesTheTemplateAndCallsInitWhenAsked) {
    VisBaseEntity_cl* plain = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(1, 2, 3), "Models\\x.model");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetTypeId(), VisBaseEntity_cl::GetClassTypeId());
    EXPECT_EQ(plain->GetPosition(), VisVector_cl(1, 2, 3));
    EXPECT_STREQ(plain->GetModelFileName(), "Models\\x.model");

    VisEntityTemplate_cl entityTemplate;
    entityTemplate.m_pszClassName = "TraceEntity";
    entityTemplate.m_vPosition = VisVector_cl(10, 0, 0);
    entityTemplate.m_vOrientation = VisVector_cl(90, 0, 0);
    entityTemplate.m_pszKey = "keeper";
    entityTemplate.m_bCallInitFunction = true;
    auto* entity = static_cast<TraceEntity*>(Vision::Game.CreateEntity(entityTemplate));
    ASSERT_NE(entity, nullptr);
    EXPECT_STREQ(entity->GetObjectKey(), "keeper");
    // The first orientation value is the heading in degrees, so 90 turns the default direction +x
    // to +y.
    EXPECT_TRUE(entity->GetDirection().IsEqual(VisVector_cl(0, 1, 0), 1e-5f));
    // The key is already set when the init function runs, otherwise the entry would not start with
    // "keeper".
    EXPECT_EQ(m_trace, (Trace{"keeper.init"}));

    m_trace.clear();
    entityTemplate.m_bCallInitFunction = false;
    Vision::Game.CreateEntity(entityTemplate);
    EXPECT_TRUE(m_trace.empty());
}

TEST_F(VisGameTest, FreeUnlinksChildrenWhereTheyAre) {
    TraceEntity* parent = Create("parent");
    TraceEntity* child = Create("child");
    parent->SetPosition(VisVector_cl(100, 0, 0));
    child->SetPosition(VisVector_cl(150, 0, 0));
    ASSERT_TRUE(child->ModSysConnect(parent));
    parent->Free();
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(parent->GetChildCount(), 0);
    // The child's offset from its parent was 50. Unlinking has to keep the world position 150 and
    // not fall back to that local value.
    EXPECT_EQ(child->GetPosition(), VisVector_cl(150, 0, 0));
    Vision::Game.FreeRemovedEntities();
    EXPECT_EQ(TraceEntity::s_iDestroyed, 1);
}

} // namespace
