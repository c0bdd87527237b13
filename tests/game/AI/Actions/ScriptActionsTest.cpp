/*
 * Checks the actions that scripts queue for characters, signals and game logic, from their start
 * to their cancellation. Most of them do their work by firing a signal that carries the action
 * itself, so the tests set up listeners on entities or on the global registry and record what
 * arrives in a shared trace. The receiver answers by setting the action's status, and the queue
 * acts on that status in its next update. Several tests call Cancel directly instead of going
 * through the queue, because the queue would afterwards overwrite the status that Cancel leaves
 * behind.
 */
#include "Game/AI/Actions/AIAction.h"
#include "Game/AI/Actions/ActionQueue.h"
#include "Game/AI/Actions/AnimationAction.h"
#include "Game/AI/Actions/FindPathToLocatorAction.h"
#include "Game/AI/Actions/FindPathToPositionAction.h"
#include "Game/AI/Actions/GameLogicAction.h"
#include "Game/AI/Actions/GoToAction.h"
#include "Game/AI/Actions/SignalAction.h"
#include "Game/AI/Actions/TurnToAction.h"
#include "Game/AI/Actions/WaitForGameStateAction.h"

#include "game/attributes/Attributes.h"
#include "game/core/GameManager.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/SignalT.h"
#include "game/signals/Signals.h"
#include "game/states/CountedState.h"

#include "framework/game/EntityTestSupport.h"
#include "game/AI/Actions/ActionTestSupport.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

using namespace QL;
using aitest::RecordingAction;
using aitest::Trace;
using testing::ElementsAre;

namespace {

class ScriptActionsTest : public gametest::EntityTest {
protected:
    // Declares the object signal on the entity and records each fire with the action it carries.
    void Receive(GameEntity* entity, const SignalId& signal, std::function<void(IAction*)> answer = nullptr) {
        // Providing the signal is what lets a task action start: on an entity without it the
        // action fails at once, as the first test shows.
        entity->Provide(std::make_shared<SignalT<VisTypedEngineObject_cl*>>(signal));
        Trace* trace = &m_trace;
        const std::string name = entity->GetObjectKey() + std::string(" ") + signal.GetName();
        // The handler keeps a pointer to the fixture's trace and writes entries such as "character
        // GoToTask", so the trace must live as long as the port can be called.
        entity->Listen(std::make_shared<SignalPortT<VisTypedEngineObject_cl*>>(
            signal, [trace, name, answer](VisTypedEngineObject_cl* object) {
                trace->push_back(name);
                // Without an answer the signal is only recorded and the action keeps the status it
                // had.
                if (answer)
                    answer(IAction::FromObject(object));
            }));
    }
    // Records every vector signal of the name on the entity.
    void HearVector(GameEntity* entity, const SignalId& signal) {
        entity->Provide(std::make_shared<SignalT<VisVector_cl>>(signal));
        std::vector<VisVector_cl>* vectors = &m_vectors;
        Trace* trace = &m_trace;
        const std::string name = entity->GetObjectKey() + std::string(" ") + signal.GetName();
        // The name and the vector are stored together on each fire, so a test can check both who
        // heard the signal and what it carried.
        entity->Listen(std::make_shared<SignalPortT<VisVector_cl>>(signal, [vectors, trace, name](VisVector_cl v) {
            trace->push_back(name);
            vectors->push_back(v);
        }));
    }

    Trace m_trace;
    std::vector<VisVector_cl> m_vectors;
    // Declared after the trace, so that recording actions left in the queue can still write to it
    // when they are deleted with the queue.
    ActionQueue m_queue;
};

TEST_F(ScriptActionsTest, AnAIActionWithoutItsTaskSignalFailsAtOnceAndFiresNothing) {
    GameEntity* character = CreateEntity("character");
    // Teleport is the only signal listened to here, so the empty trace at the end also shows that
    // a failed start does not move the character.
    HearVector(character, Signals::Teleport);
    // The character provides none of the task signals these actions fire. The references in the
    // array keep each action alive after the queue has dropped it, so its failed status can still
    // be read.
    const IActionPtr actions[] = {
        new GoToAction(character, VisVector_cl(1, 2, 3)), new TurnToAction(character, VisVector_cl(1, 2, 3)),
        new FindPathToLocatorAction(character, "spot"), new FindPathToPositionAction(character, VisVector_cl(1, 2, 3)),
        new AIAction(character)};
    for (const IActionPtr& action : actions) {
        SCOPED_TRACE(action->GetTypeId()->GetClassName());
        EXPECT_EQ(action->GetStatus(), kActionCreated);
        m_queue.PushBack(action, kActionKeepStatus);
        m_queue.Update(0.0f);
        EXPECT_EQ(action->GetStatus(), kActionFailed);
        EXPECT_EQ(m_queue.GetCount(), 0);
    }
    EXPECT_TRUE(m_trace.empty());
}

TEST_F(ScriptActionsTest, EachTaskActionFiresItsTaskWithItselfAndLeavesTheStatusToTheReceiver) {
    GameEntity* character = CreateEntity("character");
    struct Case {
        const SignalId* signal;
        std::function<IAction*()> make;
    };
    const Case cases[] = {
        {&Signals::PlayAnimationTask, [&] { return new AnimationAction(character->GetSignalRegistry(), "wave"); }},
        {&Signals::GoToTask, [&] { return new GoToAction(character, VisVector_cl(1, 0, 0)); }},
        {&Signals::TurnToTask, [&] { return new TurnToAction(character, VisVector_cl(1, 0, 0)); }},
        {&Signals::FindPathToLocatorTask, [&] { return new FindPathToLocatorAction(character, "spot"); }},
        {&Signals::FindPathToPositionTask, [&] { return new FindPathToPositionAction(character, VisVector_cl()); }},
    };
    // Shared by all the handlers below, which capture it by reference; it is set back to null
    // before each case so that an earlier action cannot pass for the current one.
    IAction* received = nullptr;
    // All five signals are provided before any action runs, so the single trace entry of each case
    // also proves that no other task was fired.
    for (const Case& c : cases)
        Receive(character, *c.signal, [&received](IAction* action) { received = action; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal->GetName());
        m_trace.clear();
        received = nullptr;
        const IActionPtr action = c.make();
        m_queue.PushBack(action, kActionKeepStatus);
        m_queue.Update(0.0f);
        EXPECT_THAT(m_trace, ElementsAre("character " + c.signal->GetName()));
        EXPECT_EQ(received, action.GetPtr());
        // Unanswered, the task stays at 0 and blocks the queue.
        EXPECT_EQ(action->GetStatus(), kActionCreated);
        EXPECT_EQ(m_queue.GetCurrent(), action.GetPtr());
        // The receiver ends the task by setting the status on the action it was handed; the next
        // update then removes it and leaves the queue empty for the next case.
        received->SetStatus(kActionDone);
        m_queue.Update(0.0f);
        EXPECT_EQ(m_queue.GetCount(), 0);
    }
}

TEST_F(ScriptActionsTest, AnAnimationActionIsAcceptedAndItsHooksRunOnceInOrder) {
    GameEntity* character = CreateEntity("character");
    // The receiver accepts the task by setting it running during the fire, so the action is
    // already running when its first update returns.
    Receive(character, Signals::PlayAnimationTask, [](IAction* action) { action->SetStatus(kActionRunning); });
    AnimationAction* action = new AnimationAction(character->GetSignalRegistry(), "throw");
    IActionPtr hold = action;
    action->AddEventHook("release", [this] { m_trace.push_back("first"); });
    action->AddEventHook("release", [this] { m_trace.push_back("second"); });
    action->AddEventHook("land", [this] { m_trace.push_back("land"); });
    m_queue.PushBack(action, kActionKeepStatus);
    m_queue.Update(0.0f);
    EXPECT_EQ(action->GetStatus(), kActionRunning);
    EXPECT_EQ(action->GetAnimationName(), "throw");

    m_trace.clear();
    // A dispatch runs the hooks of one name in the order they were added and removes them. The
    // second "release" therefore finds nothing, an unknown name does nothing, and "land" stays in
    // place.
    action->GetEventHooks().Dispatch("release");
    action->GetEventHooks().Dispatch("release");
    action->GetEventHooks().Dispatch("unknown");
    EXPECT_THAT(m_trace, ElementsAre("first", "second"));
    EXPECT_FALSE(action->GetEventHooks().Has("release"));
    EXPECT_TRUE(action->GetEventHooks().Has("land"));
}

TEST_F(ScriptActionsTest, CancellingAnAnimationActionRunsEveryHookAndLeavesTheStatus) {
    // The registry can be null here because the action is never started, only cancelled.
    AnimationAction* action = new AnimationAction(nullptr, "run");
    IActionPtr hold = action;
    action->AddEventHook("b", [this] { m_trace.push_back("b1"); });
    action->AddEventHook("a", [this] { m_trace.push_back("a1"); });
    action->AddEventHook("b", [this] { m_trace.push_back("b2"); });
    action->SetStatus(kActionRunning);
    action->Cancel(m_queue);
    // Cancelling runs the hooks sorted by event name and, within a name, in the order they were
    // added: a1 comes first although b1 was added before it.
    EXPECT_THAT(m_trace, ElementsAre("a1", "b1", "b2"));
    // Cancel itself leaves the status alone; it would be the queue that sets kActionCancelled.
    EXPECT_EQ(action->GetStatus(), kActionRunning);
}

TEST_F(ScriptActionsTest, ASignalActionIsAOneShotAndItsCancelFiresUnlessSilent) {
    GameEntity* target = CreateEntity("target");
    // The type code has to match the object signal that Receive provides for this id.
    static const SignalId kPoke("TestActionPoke", SignalTypeCode<VisTypedEngineObject_cl*>::kValue);
    Receive(target, kPoke);
    struct Case {
        bool silent;
        std::vector<std::string> cancelTrace;
    };
    const Case cases[] = {{false, {"target TestActionPoke"}}, {true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.silent);
        m_trace.clear();
        IActionPtr action =
            new SignalAction(new SignalSender(target->GetSignalRegistry(), kPoke, nullptr), false, c.silent);
        m_queue.PushBack(action, kActionKeepStatus);
        m_queue.Update(0.0f);
        EXPECT_THAT(m_trace, ElementsAre("target TestActionPoke"));
        EXPECT_EQ(action->GetStatus(), kActionDone);
        m_trace.clear();
        // The action is done after its start, so it is set running again; only then does the final
        // check show that Cancel itself sets kActionDone, silent or not.
        action->SetStatus(kActionRunning);
        action->Cancel(m_queue);
        EXPECT_EQ(m_trace, c.cancelTrace);
        EXPECT_EQ(action->GetStatus(), kActionDone);
    }
    // Without a sender there is nothing to fire, and the start fails.
    IActionPtr empty = new SignalAction(nullptr, true, false);
    empty->Reset(m_queue);
    EXPECT_EQ(empty->GetStatus(), kActionFailed);
}

TEST_F(ScriptActionsTest, GoToAndFindPathToPositionCancelByTeleportingTheCharacterAlone) {
    GameEntity* character = CreateEntity("character");
    GameEntity* child = CreateEntity("child");
    // The attached child listens to the same signal, so a teleport passed on to children would add
    // a "child Teleport" entry to the trace.
    character->AttachChild(child);
    HearVector(character, Signals::Teleport);
    HearVector(child, Signals::Teleport);
    const IActionPtr actions[] = {new GoToAction(character, VisVector_cl(5, 6, 7)),
                                  new FindPathToPositionAction(character, VisVector_cl(5, 6, 7))};
    for (const IActionPtr& action : actions) {
        SCOPED_TRACE(action->GetTypeId()->GetClassName());
        m_trace.clear();
        m_vectors.clear();
        action->SetStatus(kActionRunning);
        action->Cancel(m_queue);
        EXPECT_THAT(m_trace, ElementsAre("character Teleport"));
        // The size is asserted before the first element is read, since a cancel that fired nothing
        // would leave the list empty.
        ASSERT_EQ(m_vectors.size(), 1u);
        // The signal carries the position the action was given, so a cancelled walk still ends at
        // its target.
        EXPECT_EQ(m_vectors[0], VisVector_cl(5, 6, 7));
        EXPECT_EQ(action->GetStatus(), kActionRunning);
    }
}

TEST_F(ScriptActionsTest, CancellingATurnToActionAlignsTheCharacterToTheTarget) {
    GameEntity* character = CreateEntity("character");
    character->SetPosition(VisVector_cl(100, 50, 0));
    HearVector(character, Signals::Align);
    struct Case {
        VisVector_cl target;
        float yaw;
    };
    // The yaw is the angle in degrees of the way from (100, 50, 0) to the target in the xy plane.
    // For the first case that way is (0, 30, 10): the height is ignored and the angle is 90. For
    // (100, 20, 0) it is (0, -30, 0), giving -90, and a target at the character's own position
    // gives 0.
    const Case cases[] = {{VisVector_cl(100, 80, 10), 90.0f},
                          {VisVector_cl(200, 50, 0), 0.0f},
                          {VisVector_cl(100, 20, 0), -90.0f},
                          {VisVector_cl(100, 50, 0), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        m_vectors.clear();
        IActionPtr action = new TurnToAction(character, c.target);
        action->Cancel(m_queue);
        ASSERT_EQ(m_vectors.size(), 1u);
        // The yaw travels in x, with y and z at 0 and w at 1. It is compared with a tolerance
        // because it is calculated, while the other parts have to match exactly.
        EXPECT_NEAR(m_vectors[0].x, c.yaw, 1e-4f);
        EXPECT_EQ(m_vectors[0].y, 0.0f);
        EXPECT_EQ(m_vectors[0].z, 0.0f);
        EXPECT_EQ(m_vectors[0].w, 1.0f);
        EXPECT_EQ(action->GetStatus(), kActionDone);
    }
}

class FindPathToLocatorTest : public ScriptActionsTest {
protected:
    // Records which entity heard Relocate and the object it carried.
    void HearRelocate(GameEntity* entity) {
        // Each locator candidate has to provide the signal itself, because Relocate is fired on
        // the locator entity and carries the character as its object.
        entity->Provide(std::make_shared<SignalT<VisTypedEngineObject_cl*>>(Signals::Relocate));
        Trace* trace = &m_trace;
        std::vector<VisTypedEngineObject_cl*>* objects = &m_objects;
        const std::string key = entity->GetObjectKey();
        entity->Listen(std::make_shared<SignalPortT<VisTypedEngineObject_cl*>>(
            Signals::Relocate, [trace, objects, key](VisTypedEngineObject_cl* object) {
                trace->push_back(key);
                objects->push_back(object);
            }));
    }
    std::vector<VisTypedEngineObject_cl*> m_objects;
};

TEST_F(FindPathToLocatorTest, CancelRelocatesThroughTheLocatorOrItsTeleporterTarget) {
    GameEntity* character = CreateEntity("character");
    GameEntity* plain = CreateEntity("plain");
    GameEntity* teleporter = CreateEntity("teleporter");
    GameEntity* broken = CreateEntity("broken");
    GameEntity* tagOnly = CreateEntity("tagOnly");
    GameEntity* destination = CreateEntity("destination");
    teleporter->AddTag("Teleporter");
    // The target attribute holds the key of another entity, which then hears Relocate in place of
    // the teleporter.
    teleporter->SetStringAttribute(Attributes::Target, "destination");
    broken->AddTag("Teleporter");
    broken->SetStringAttribute(Attributes::Target, "nowhere");
    tagOnly->AddTag("Teleporter");
    for (GameEntity* e : {plain, teleporter, broken, tagOnly, destination})
        HearRelocate(e);

    struct Case {
        const char* locator;
        std::vector<std::string> heard;
    };
    // A plain locator hears the signal itself, and a teleporter passes it on to its target. A
    // target that does not exist, or a missing locator, means no signal at all, while a teleporter
    // without a target attribute counts as a plain locator.
    const Case cases[] = {{"plain", {"plain"}},
                          {"teleporter", {"destination"}},
                          {"broken", {}},
                          {"tagOnly", {"tagOnly"}},
                          {"missing", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locator);
        m_trace.clear();
        m_objects.clear();
        IActionPtr action = new FindPathToLocatorAction(character, c.locator);
        action->SetStatus(kActionRunning);
        action->Cancel(m_queue);
        EXPECT_EQ(m_trace, c.heard);
        // Whichever entity hears the signal, the object in it is the character to be moved, not
        // the locator.
        for (VisTypedEngineObject_cl* object : m_objects)
            EXPECT_EQ(object, character);
        EXPECT_EQ(action->GetStatus(), kActionRunning);
    }
}

class GameLogicActionTest : public ScriptActionsTest {
protected:
    void SetUp() override {
        ScriptActionsTest::SetUp();
        // The port goes into the global registry because a game logic action is created without an
        // entity. Its handler captures the fixture, so TearDown has to unregister it before the
        // fixture is gone.
        m_port = std::make_shared<SignalPortT<VisTypedEngineObject_cl*>>(Signals::StartGameLogicTask,
                                                                         [this](VisTypedEngineObject_cl* object) {
                                                                             m_trace.push_back("StartGameLogicTask");
                                                                             m_started = IAction::FromObject(object);
                                                                         });
        SignalRegistry::GetInstance()->RegisterPort(m_port);
    }
    void TearDown() override {
        SignalRegistry::GetInstance()->UnregisterPort(m_port);
        ScriptActionsTest::TearDown();
    }
    // Builds new actions on each call. For the result "Y", P is done by its start and Q stays at
    // kActionCreated, so a queue that runs the branch stops at Q.
    GameLogicAction::BranchMap Branches() {
        return {
            {"Y", {new RecordingAction(m_trace, "P", true, kActionDone), new RecordingAction(m_trace, "Q", false)}}};
    }

    std::shared_ptr<SignalPortT<VisTypedEngineObject_cl*>> m_port;
    IAction* m_started = nullptr;
};

TEST_F(GameLogicActionTest, ResultsPutTheirBranchInFrontAndFinish) {
    struct Case {
        const char* result;
        std::vector<std::string> afterResult;
        int countWhenDone;
        int count;
    };
    // With "Y" the count goes to 4, the finished action, P, Q and After, and then to 2, with Q
    // current and After waiting. "N" has no branch, so only the action and After are left, and
    // After starts next.
    const Case cases[] = {
        {"Y", {"P reset", "P notify", "Q reset"}, 4, 2},
        {"N", {"After reset", "After tick"}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        m_trace.clear();
        {
            ActionQueue queue;
            GameLogicAction* action = new GameLogicAction(Branches(), "label");
            IActionPtr hold = action;
            EXPECT_EQ(action->GetStatus(), kActionRunning);
            EXPECT_EQ(action->GetLabel(), "label");
            queue.PushBack(action, kActionKeepStatus);
            queue.PushBack(new RecordingAction(m_trace, "After"), kActionKeepStatus);
            // The task signal is fired by the start alone: the second update ticks the action
            // again but adds no second entry to the trace.
            queue.Update(0.1f);
            queue.Update(0.1f);
            EXPECT_THAT(m_trace, ElementsAre("StartGameLogicTask"));
            EXPECT_EQ(m_started, action);
            EXPECT_EQ(action->GetTickCount(), 2);
            m_trace.clear();
            action->SetResult(c.result);
            queue.Update(0.1f);
            EXPECT_EQ(action->GetStatus(), kActionDone);
            // The branch is only put into the queue in the update that finishes the action; its
            // first action starts in the following one.
            EXPECT_TRUE(m_trace.empty());
            EXPECT_EQ(queue.GetCount(), c.countWhenDone);
            queue.Update(0.1f);
            // P has no deleted entry, because the held action still refers to it through its
            // branch map.
            EXPECT_EQ(m_trace, c.afterResult);
            EXPECT_EQ(queue.GetCount(), c.count);
        }
    }
}

TEST_F(GameLogicActionTest, TheBranchOfACancellingActionIsPutInFrontCancelling) {
    GameLogicAction* action = new GameLogicAction(Branches(), "");
    IActionPtr hold = action;
    action->SetResult("Y");
    // The result alone would insert the branch as it is. With the action cancelling, Tick inserts
    // it with kActionCancelling instead, so Q is cancelled after its start, while P is done by its
    // own start and is only notified.
    action->SetStatus(kActionCancelling);
    action->Tick(m_queue, 0.0f);
    EXPECT_EQ(action->GetStatus(), kActionDone);
    m_queue.Update(0.0f);
    EXPECT_THAT(m_trace, ElementsAre("P reset", "P notify", "Q reset", "Q cancel"));
}

TEST_F(GameLogicActionTest, CancelPrependsTheBranchCancellingAndItIsCancelledInTheSameUpdate) {
    // Unlike in Branches, P is not done by its start, so the cancel pass has to cancel both
    // actions.
    GameLogicAction* action =
        new GameLogicAction({{"Y", {new RecordingAction(m_trace, "P"), new RecordingAction(m_trace, "Q", false)}}}, "");
    IActionPtr hold = action;
    m_queue.PushBack(action, kActionKeepStatus);
    m_queue.Update(0.0f);
    action->SetResult("Y");
    m_trace.clear();
    // Cancelling the current action puts its branch in front while the pass is still running, and
    // the pass goes on through P and Q in the same call.
    m_queue.CancelAll();
    EXPECT_THAT(m_trace, ElementsAre("P reset", "P cancel", "Q reset", "Q cancel"));
    // The queue has the last word on the status here; called directly, as below, Cancel leaves the
    // action at kActionDone.
    EXPECT_EQ(action->GetStatus(), kActionCancelled);
    EXPECT_EQ(m_queue.GetCount(), 0);

    // With an empty branch map and no result set, Cancel puts nothing into the queue.
    GameLogicAction* noBranch = new GameLogicAction({}, "");
    IActionPtr holdNoBranch = noBranch;
    noBranch->Cancel(m_queue);
    EXPECT_EQ(noBranch->GetStatus(), kActionDone);
    EXPECT_EQ(m_queue.GetCount(), 0);
}

// Entering and leaving do nothing, since the test only needs states that the manager can switch
// between by name.
class NamedState : public CountedState {
public:
    void Enter() override {}
    void Leave() override {}
};

TEST_F(ScriptActionsTest, WaitingForAGameStateEndsInTheFirstTickInThatState) {
    GameManager* manager = GameManager::GetInstance();
    manager->AddState("Menu", new NamedState());
    manager->AddState("InGame", new NamedState());
    // This name begins with the awaited one, so a comparison of only the first letters would end
    // the wait too early.
    manager->AddState("InGameX", new NamedState());
    ASSERT_TRUE(manager->SetState("Menu"));
    WaitForGameStateAction* action = new WaitForGameStateAction("InGame");
    IActionPtr hold = action;
    EXPECT_EQ(action->GetStatus(), kActionRunning);
    m_queue.PushBack(action, kActionKeepStatus);
    m_queue.Update(0.1f);
    ASSERT_TRUE(manager->SetState("InGameX"));
    m_queue.Update(0.1f);
    EXPECT_EQ(action->GetStatus(), kActionRunning);
    ASSERT_TRUE(manager->SetState("InGame"));
    m_queue.Update(0.1f);
    EXPECT_EQ(action->GetStatus(), kActionDone);
    // One tick in each of Menu, InGameX and InGame; the wait ends in the third, the first in the
    // awaited state.
    EXPECT_EQ(action->GetTickCount(), 3);
    action->SetStatus(kActionRunning);
    action->Cancel(m_queue);
    EXPECT_EQ(action->GetStatus(), kActionRunning);
}

TEST_F(ScriptActionsTest, FromObjectFindsOnlyActions) {
    IActionPtr action = new AIAction(nullptr);
    // The object part is what the signals carry, and it leads back to the same action. A plain
    // object of that type or a null pointer gives null.
    EXPECT_EQ(IAction::FromObject(action->GetObjectPart()), action.GetPtr());
    VisTypedEngineObject_cl plain;
    EXPECT_EQ(IAction::FromObject(&plain), nullptr);
    EXPECT_EQ(IAction::FromObject(nullptr), nullptr);
}

} // namespace
