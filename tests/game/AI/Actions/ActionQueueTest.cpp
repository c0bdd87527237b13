/*
 * Checks how an ActionQueue starts, ticks, finishes and cancels its actions by comparing a shared
 * text trace with the expected order of events. Recording actions append their name and the event,
 * down to their own deletion. An update starts an action, acts on its status and moves on in the
 * same call once that action is done or cancelled. Tests that look at an action after the queue
 * has dropped it hold their own reference, which also keeps its deleted entry out of the trace.
 */
#include "Game/AI/Actions/ActionQueue.h"
#include "Game/AI/Actions/CreateSequenceAction.h"

#include "game/AI/Actions/ActionTestSupport.h"

#include <gmock/gmock.h>

using namespace QL;
using aitest::RecordingAction;
using aitest::Trace;
using testing::ElementsAre;

namespace {

class ActionQueueTest : public testing::Test {
protected:
    // With start true the action is running from the beginning, with false it is at
    // kActionCreated. A statusOnReset other than kActionKeepStatus is set when the queue starts
    // the action, so a test can have the start itself end it.
    RecordingAction* Make(const std::string& name, bool start = true, int statusOnReset = kActionKeepStatus) {
        return new RecordingAction(m_trace, name, start, statusOnReset);
    }
    // Declared before the queue and so destroyed after it: actions still queued at the end of a
    // test write their deleted entry here.
    Trace m_trace;
    ActionQueue m_queue;
};

TEST_F(ActionQueueTest, InsertsKeepTheListOrder) {
    struct Case {
        const char* name;
        bool prepend;
        std::vector<std::string> order;
    };
    const Case cases[] = {{"prepend", true, {"P", "Q", "R"}}, {"append", false, {"R", "P", "Q"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_trace.clear();
        // R is queued first, so prepending P and Q gives P, Q, R and appending them gives R, P, Q.
        // All three are done by their start, so one update empties the queue for the next case.
        m_queue.PushBack(Make("R", true, kActionDone), kActionKeepStatus);
        const ActionList list = {Make("P", true, kActionDone), Make("Q", true, kActionDone)};
        if (c.prepend)
            m_queue.PrependActions(list, kActionKeepStatus);
        else
            m_queue.AppendActions(list, kActionKeepStatus);
        EXPECT_EQ(m_queue.GetCount(), 3);
        m_queue.Update(0.0f);
        std::vector<std::string> started;
        // Only the reset entries show the start order; in "P reset" the first letter is the name.
        for (const std::string& e : m_trace)
            if (e.size() > 6 && e.compare(e.size() - 5, 5, "reset") == 0)
                started.push_back(e.substr(0, 1));
        EXPECT_EQ(started, c.order);
        EXPECT_EQ(m_queue.GetCount(), 0);
    }
}

TEST_F(ActionQueueTest, PushFrontAndPushBackSetTheStatusUnlessKept) {
    RecordingAction* front = Make("F", false);
    RecordingAction* back = Make("B", true);
    IActionPtr holdFront = front, holdBack = back;
    m_queue.PushBack(back, kActionKeepStatus);
    // The pushed status replaces the action's own, so F is done before it starts: it is reset and
    // notified but not ticked, and B starts in the same update with the full 0.5 seconds.
    m_queue.PushFront(front, kActionDone);
    EXPECT_EQ(front->GetStatus(), kActionDone);
    EXPECT_EQ(back->GetStatus(), kActionRunning);
    m_queue.Update(0.5f);
    EXPECT_THAT(m_trace, ElementsAre("F reset", "F notify", "B reset", "B tick"));
    EXPECT_EQ(m_queue.GetCurrent(), back);
    EXPECT_FLOAT_EQ(back->GetElapsedTime(), 0.5f);
    EXPECT_EQ(back->GetTickCount(), 1);
}

TEST_F(ActionQueueTest, StatusSevenLeavesEveryStatus) {
    RecordingAction* created = Make("C", false);
    RecordingAction* running = Make("R", true);
    IActionPtr holdCreated = created, holdRunning = running;
    m_queue.PrependActions({created, running}, kActionKeepStatus);
    EXPECT_EQ(created->GetStatus(), kActionCreated);
    EXPECT_EQ(running->GetStatus(), kActionRunning);
}

TEST_F(ActionQueueTest, StatusFourCancelsInsertedActionsOneAfterAnotherUnlessTheirStartEndsThem) {
    // A, C and E are cancelled right after their start. B is done by its start and is notified
    // instead, and D's failed start ends the update, which leaves E for the next one.
    m_queue.AppendActions(
        {Make("A"), Make("B", true, kActionDone), Make("C"), Make("D", true, kActionFailed), Make("E")},
        kActionCancelling);
    m_queue.Update(0.0f);
    EXPECT_THAT(m_trace, ElementsAre("A reset", "A cancel", "A deleted", "B reset", "B notify", "B deleted", "C reset",
                                     "C cancel", "C deleted", "D reset", "D deleted"));
    m_trace.clear();
    m_queue.Update(0.0f);
    EXPECT_THAT(m_trace, ElementsAre("E reset", "E cancel", "E deleted"));
}

TEST_F(ActionQueueTest, AFailedStartStartsTheNextActionOnlyInTheFollowingUpdate) {
    m_queue.PushBack(Make("F", false, kActionFailed), kActionKeepStatus);
    m_queue.PushBack(Make("N"), kActionKeepStatus);
    m_queue.Update(0.0f);
    EXPECT_THAT(m_trace, ElementsAre("F reset", "F deleted"));
    EXPECT_EQ(m_queue.GetCurrent(), nullptr);
    EXPECT_EQ(m_queue.GetCount(), 1);
    m_trace.clear();
    m_queue.Update(0.0f);
    EXPECT_THAT(m_trace, ElementsAre("N reset", "N tick"));
}

TEST_F(ActionQueueTest, StatusesOfTheCurrentAction) {
    struct Case {
        int status;
        std::vector<std::string> events;
        bool staysCurrent;
    };
    const Case cases[] = {
        {kActionCreated, {}, true},
        {kActionRunning, {"X tick"}, true},
        {kActionFailed, {"X deleted"}, false},
        {kActionCancelRequested, {"X cancel", "X deleted"}, false},
        {kActionCancelling, {"X cancel", "X deleted"}, false},
        {kActionCancelled, {"X cancel", "X deleted"}, false},
        {kActionDone, {"X notify", "X deleted"}, false},
        {kActionKeepStatus, {}, true},
        {42, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        {
            // The first update only resets X, which stays at kActionCreated; the second shows what
            // the status set in between does. The unknown value 42 changes nothing, like
            // kActionKeepStatus.
            ActionQueue queue;
            queue.PushBack(new RecordingAction(m_trace, "X", false), kActionKeepStatus);
            queue.Update(0.0f);
            queue.GetCurrent()->SetStatus(c.status);
            m_trace.clear();
            queue.Update(0.0f);
            EXPECT_EQ(m_trace, c.events);
            EXPECT_EQ(queue.GetCurrent() != nullptr, c.staysCurrent);
        }
        // Where X stayed current, the queue's destructor has just added "X deleted", which must
        // not reach the next case.
        m_trace.clear();
    }
}

TEST_F(ActionQueueTest, CancellingSetsStatusFiveWhateverCancelSet) {
    class SelfFinishing : public RecordingAction {
    public:
        using RecordingAction::RecordingAction;
        void Cancel(ActionQueue& queue) override {
            RecordingAction::Cancel(queue);
            // The queue sets kActionCancelled after Cancel returns, so this status does not last.
            SetStatus(kActionDone);
        }
    };
    SelfFinishing* action = new SelfFinishing(m_trace, "S");
    IActionPtr hold = action;
    m_queue.PushBack(action, kActionCancelling);
    m_queue.Update(0.0f);
    EXPECT_EQ(action->GetStatus(), kActionCancelled);
    EXPECT_THAT(m_trace, ElementsAre("S reset", "S cancel"));
}

TEST_F(ActionQueueTest, AnActionAtStatusZeroBlocksItsQueue) {
    m_queue.PushBack(Make("Z", false), kActionKeepStatus);
    m_queue.PushBack(Make("N"), kActionKeepStatus);
    for (int i = 0; i < 3; ++i)
        m_queue.Update(0.1f);
    EXPECT_THAT(m_trace, ElementsAre("Z reset"));
    // The count includes the current action: Z, which is stuck after its reset, and the waiting N.
    EXPECT_EQ(m_queue.GetCount(), 2);
}

TEST_F(ActionQueueTest, CancelAllCancelsTheCurrentOnceAndStartsEachQueuedAction) {
    RecordingAction* current = Make("C", false);
    IActionPtr hold = current;
    m_queue.PushBack(current, kActionKeepStatus);
    m_queue.PushBack(Make("A"), kActionKeepStatus);
    m_queue.PushBack(Make("B", true, kActionDone), kActionKeepStatus);
    m_queue.Update(0.0f);
    current->SetStatus(kActionCancelling);
    m_trace.clear();
    // The current action was started before and only gets Cancel. A and B are reset first, and B,
    // done by its start, is notified instead of cancelled.
    m_queue.CancelAll();
    EXPECT_THAT(m_trace,
                ElementsAre("C cancel", "A reset", "A cancel", "A deleted", "B reset", "B notify", "B deleted"));
    EXPECT_EQ(current->GetStatus(), kActionCancelled);
    EXPECT_EQ(m_queue.GetCount(), 0);
}

TEST_F(ActionQueueTest, CancelAllSetsARunningCurrentActionCancelling) {
    RecordingAction* current = Make("C");
    IActionPtr hold = current;
    m_queue.PushBack(current, kActionKeepStatus);
    m_queue.Update(0.0f);
    m_queue.CancelAll();
    EXPECT_THAT(m_trace, ElementsAre("C reset", "C tick", "C cancel"));
    EXPECT_EQ(current->GetStatus(), kActionCancelled);
}

TEST_F(ActionQueueTest, AQueuedActionWhoseStartFailsEndsTheCancelPass) {
    m_queue.PushBack(Make("F", false, kActionFailed), kActionKeepStatus);
    m_queue.PushBack(Make("N"), kActionKeepStatus);
    // F's failed start stops the pass, but N is already marked for cancelling, so the next update
    // starts and cancels it without a tick.
    m_queue.CancelAll();
    EXPECT_THAT(m_trace, ElementsAre("F reset", "F deleted"));
    m_trace.clear();
    m_queue.Update(0.0f);
    EXPECT_THAT(m_trace, ElementsAre("N reset", "N cancel", "N deleted"));
}

TEST_F(ActionQueueTest, DroppingTheLastReferenceDeletesTheAction) {
    {
        ActionQueue queue;
        queue.PushBack(Make("Q"), kActionKeepStatus);
        queue.PushBack(Make("W", false), kActionKeepStatus);
    }
    EXPECT_THAT(m_trace, ElementsAre("Q deleted", "W deleted"));
    m_trace.clear();
    m_queue.PushBack(Make("D", true, kActionDone), kActionKeepStatus);
    m_queue.Update(0.0f);
    EXPECT_THAT(m_trace, ElementsAre("D reset", "D notify", "D deleted"));
}

TEST_F(ActionQueueTest, ANewlyStartedRunningActionTicksInTheSameUpdateAndFinishedStartsAllRunInOne) {
    m_queue.AppendActions({Make("A", true, kActionDone), Make("B", true, kActionDone), Make("C")}, kActionKeepStatus);
    m_queue.Update(0.25f);
    EXPECT_THAT(m_trace, ElementsAre("A reset", "A notify", "A deleted", "B reset", "B notify", "B deleted", "C reset",
                                     "C tick"));
}

class CountingSequence : public CreateSequenceAction {
public:
    CountingSequence(Trace& trace) : m_trace(trace) {}
    void CreateSequence(ActionQueue& queue) override {
        m_trace.push_back("create");
        // S1 is done by its start and S2 stays at kActionCreated, so the update runs through S1
        // and stops at S2, with After still waiting: a count of 2.
        queue.PrependActions(
            {new RecordingAction(m_trace, "S1", true, kActionDone), new RecordingAction(m_trace, "S2", false)},
            kActionKeepStatus);
    }

private:
    Trace& m_trace;
};

TEST_F(ActionQueueTest, ASequenceActionPutsItsActionsInFrontAndIsDone) {
    CountingSequence* sequence = new CountingSequence(m_trace);
    IActionPtr hold = sequence;
    EXPECT_EQ(sequence->GetStatus(), kActionRunning);
    m_queue.PushBack(sequence, kActionKeepStatus);
    m_queue.PushBack(Make("After"), kActionKeepStatus);
    m_queue.Update(0.0f);
    EXPECT_EQ(sequence->GetStatus(), kActionDone);
    EXPECT_THAT(m_trace, ElementsAre("create", "S1 reset", "S1 notify", "S1 deleted", "S2 reset"));
    EXPECT_EQ(m_queue.GetCount(), 2);
}

} // namespace
