/*
 * Fires one signal through a small entity tree and checks which entities hear it and in what
 * order, repeated for eight argument types. Member<T> supplies the signal name, the argument and
 * the call for a type, while the fixture builds the tree and gives its entities a listener. The
 * listeners append their entity's key to the shared m_trace, so a test fires from one entity and
 * then reads the walk off the trace. The last two tests free entities from inside handlers while
 * the walk is still running.
 */
#include "game/entities/GameEntity.h"

#include "game/signals/SignalPortT.h"
#include "game/signals/SignalT.h"

#include "framework/game/EntityTestSupport.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace QL;
using testing::ElementsAre;
using Trace = std::vector<std::string>;

namespace {

// These two lend their addresses as pointer arguments. The handlers compare the pointers and do
// not dereference them, so the objects need not have the pointed-to type.
int g_queryObject = 0;
int g_engineObject = 0;

// One member of the broadcast family per argument type: how to fire it and the argument it carries.
template <class T> struct Member;

// There is no Value() here, so Hear must keep its void listener in a branch of its own.
template <> struct Member<void> {
    static constexpr const char* kName = "TestBroadcastVoid";
    static void Fire(GameEntity* e, const SignalId& id, bool recursive) { e->Fire<void>(id, recursive); }
};
template <> struct Member<bool> {
    static constexpr const char* kName = "TestBroadcastBool";
    static bool Value() { return true; }
    static void Fire(GameEntity* e, const SignalId& id, bool recursive) { e->Broadcast<bool>(id, Value(), recursive); }
};
template <> struct Member<int> {
    static constexpr const char* kName = "TestBroadcastInt";
    static int Value() { return -42; }
    static void Fire(GameEntity* e, const SignalId& id, bool recursive) { e->Broadcast<int>(id, Value(), recursive); }
};
template <> struct Member<float> {
    static constexpr const char* kName = "TestBroadcastFloat";
    static float Value() { return 2.5f; }
    static void Fire(GameEntity* e, const SignalId& id, bool recursive) { e->Broadcast<float>(id, Value(), recursive); }
};
template <> struct Member<std::string> {
    static constexpr const char* kName = "TestBroadcastString";
    static std::string Value() { return "goal"; }
    static void Fire(GameEntity* e, const SignalId& id, bool recursive) {
        e->Fire<std::string>(id, Value(), recursive);
    }
};
template <> struct Member<VisVector_cl> {
    static constexpr const char* kName = "TestBroadcastVector";
    static VisVector_cl Value() { return VisVector_cl(1.0f, 2.0f, 3.0f); }
    static void Fire(GameEntity* e, const SignalId& id, bool recursive) {
        e->Broadcast<VisVector_cl>(id, Value(), recursive);
    }
};
template <> struct Member<VisTypedEngineObject_cl*> {
    static constexpr const char* kName = "TestBroadcastObject";
    static VisTypedEngineObject_cl* Value() { return reinterpret_cast<VisTypedEngineObject_cl*>(&g_engineObject); }
    static void Fire(GameEntity* e, const SignalId& id, bool recursive) {
        e->Broadcast<VisTypedEngineObject_cl*>(id, Value(), recursive);
    }
};
template <> struct Member<GenericSignalData*> {
    static constexpr const char* kName = "TestBroadcastQuery";
    static GenericSignalData* Value() { return reinterpret_cast<GenericSignalData*>(&g_queryObject); }
    static void Fire(GameEntity* e, const SignalId& id, bool recursive) {
        e->Fire<GenericSignalData*>(id, Value(), recursive);
    }
};

template <class T> class GameEntityBroadcastTest : public gametest::EntityTest {
protected:
    // P has the children Q and R, and S hangs below Q. A depth-first walk would give P, Q, S, R,
    // so the order P, Q, R, S tells the two walks apart.
    void SetUp() override {
        gametest::EntityTest::SetUp();
        m_p = Make("P");
        m_q = Make("Q");
        m_r = Make("R");
        m_s = Make("S");
        m_p->AttachChild(m_q);
        m_p->AttachChild(m_r);
        m_q->AttachChild(m_s);
    }

    static const SignalId& Id() {
        static const SignalId id(Member<T>::kName, SignalTypeCode<T>::kValue);
        return id;
    }

    // An entity that provides the signal and records each fire it hears as its key.
    GameEntity* Make(const char* key, bool provide = true) {
        // With provide set to false the entity still listens, so its key would show up in the
        // trace if the signal were fired on it.
        GameEntity* entity = NewEntity(key);
        if (provide)
            entity->Provide(std::make_shared<SignalT<T>>(Id()));
        Hear(entity);
        return entity;
    }

    // Handlers add up: calling this again for an entity records its key once more per fire. The
    // key is recorded before the action runs, so the entry stands even if the action frees the
    // entity.
    void Hear(GameEntity* entity, std::function<void()> action = nullptr) {
        const std::string key = entity->GetObjectKey();
        Trace* trace = &m_trace;
        // A parameter of type void does not compile, so the branch has to be discarded at compile
        // time.
        if constexpr (std::is_void_v<T>) {
            entity->Listen(std::make_shared<SignalPortT<void>>(Id(), [trace, key, action] {
                trace->push_back(key);
                if (action)
                    action();
            }));
        } else {
            entity->Listen(std::make_shared<SignalPortT<T>>(Id(), [trace, key, action](T value) {
                // A damaged argument changes the entry, for example to "P with a wrong argument",
                // so the order checks also cover the value passed.
                trace->push_back(value == Member<T>::Value() ? key : key + " with a wrong argument");
                if (action)
                    action();
            }));
        }
    }

    void Fire(GameEntity* entity, bool recursive) { Member<T>::Fire(entity, Id(), recursive); }

    Trace m_trace;
    GameEntity* m_p = nullptr;
    GameEntity* m_q = nullptr;
    GameEntity* m_r = nullptr;
    GameEntity* m_s = nullptr;
};

using ArgumentTypes =
    testing::Types<void, bool, int, float, std::string, VisVector_cl, VisTypedEngineObject_cl*, GenericSignalData*>;
TYPED_TEST_SUITE(GameEntityBroadcastTest, ArgumentTypes);

TYPED_TEST(GameEntityBroadcastTest, WalksBreadthFirst) {
    this->Fire(this->m_p, true);
    EXPECT_THAT(this->m_trace, ElementsAre("P", "Q", "R", "S"));
}

TYPED_TEST(GameEntityBroadcastTest, WithoutTheFlagOnlyTheEntityFires) {
    this->Fire(this->m_p, false);
    EXPECT_THAT(this->m_trace, ElementsAre("P"));
    this->m_trace.clear();
    this->Fire(this->m_q, false);
    EXPECT_THAT(this->m_trace, ElementsAre("Q"));
}

TYPED_TEST(GameEntityBroadcastTest, AnEntityWithoutTheSignalPassesTheWalkOn) {
    GameEntity* top = this->Make("T", false);
    top->AttachChild(this->m_p);
    // T listens but provides no signal, so it leaves no entry, yet its child P and the rest of the
    // tree are still reached.
    this->Fire(top, true);
    EXPECT_THAT(this->m_trace, ElementsAre("P", "Q", "R", "S"));
    this->m_trace.clear();
    this->Fire(top, false);
    EXPECT_TRUE(this->m_trace.empty());
}

TYPED_TEST(GameEntityBroadcastTest, AChildOfAnotherClassHidesItsSubtree) {
    VisBaseEntity_cl* plain = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
    plain->ModSysConnect(this->m_r);
    GameEntity* hidden = this->Make("H");
    hidden->ModSysConnect(plain);
    GameEntity* visible = this->Make("V");
    this->m_r->AttachChild(visible);
    // H provides and hears the signal but hangs below a plain engine entity, where the walk stops.
    // V is a direct child of R and comes last, one level below R like S, but queued after it.
    this->Fire(this->m_p, true);
    EXPECT_THAT(this->m_trace, ElementsAre("P", "Q", "R", "S", "V"));
}

TYPED_TEST(GameEntityBroadcastTest, AHandlerMayFreeEntitiesOfTheTree) {
    GameEntity* s = this->m_s;
    // R runs after S was queued: S is freed, and memory released, while it waits in the queue.
    this->Hear(this->m_r, [s] {
        s->Free();
        Vision::Game.FreeRemovedEntities();
    });
    // Q frees its own child before the walk reads Q's children.
    GameEntity* t = this->Make("T");
    this->m_q->AttachChild(t);
    GameEntity* q = this->m_q;
    this->Hear(q, [t] { t->Free(); });
    this->Fire(this->m_p, true);
    // Q appears twice because it has the handler from SetUp and the one added here. Whether the
    // freed S is still heard is left open; T must not appear, since it was freed before Q's
    // children were read.
    ASSERT_GE(this->m_trace.size(), 4u);
    EXPECT_EQ(this->m_trace[0], "P");
    EXPECT_EQ(this->m_trace[1], "Q");
    EXPECT_EQ(this->m_trace[2], "Q");
    EXPECT_EQ(this->m_trace[3], "R");
    EXPECT_EQ(std::count(this->m_trace.begin(), this->m_trace.end(), "T"), 0);
    Vision::Game.FreeRemovedEntities();
    // Nothing may still wait for release, so the walk must have let go of the entities it held.
    EXPECT_EQ(Vision::Game.GetPendingReleaseCount(), 0);
}

TYPED_TEST(GameEntityBroadcastTest, AnEntityKeepsItsMemoryWhileItsOwnHandlerFreesIt) {
    GameEntity* p = this->m_p;
    this->Hear(p, [p] {
        p->Free();
        Vision::Game.FreeRemovedEntities();
    });
    this->Fire(p, true);
    // Both handlers of P run although memory is released inside the second one. Q, R and S stay
    // silent because the walk does not go on below a freed entity.
    EXPECT_THAT(this->m_trace, ElementsAre("P", "P"));
    Vision::Game.FreeRemovedEntities();
}

} // namespace
