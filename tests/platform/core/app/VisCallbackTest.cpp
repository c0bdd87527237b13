/*
 * Pins down the order and membership rules of a callback: handlers run by sort key, then by
 * registration, and may be removed, destroyed or added while a trigger is running. NamedHandler
 * writes its name into a trace, which the tests compare with the expected order. Its optional
 * action makes the change from inside the trigger. Further tests cover the data record handed to
 * the handlers, nested triggers and the order in which handler and callback are destroyed.
 */
#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/IVisCallbackHandler_cl.h>
#include <platform/core/app/VisCallback_cl.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A handler that names itself in the trace.
class NamedHandler : public IVisCallbackHandler_cl {
public:
    NamedHandler(std::vector<std::string>& trace, std::string name, int iSortKey = 0)
        : m_trace(trace), m_name(std::move(name)), m_iSortKey(iSortKey) {}

    void OnHandleCallback(IVisCallbackDataObject_cl* pData) override {
        // The name is recorded before the action runs, so a handler appears in the trace even when
        // its action removes it or starts another trigger.
        m_trace.push_back(m_name);
        m_pLastData = pData;
        // Copied out here, so that a test can check the sender without reading the record later.
        m_pLastSender = pData->m_pSender;
        if (m_action)
            m_action();
    }
    int GetCallbackSortingKey(VisCallback_cl*) override { return m_iSortKey; }

    std::function<void()> m_action;
    // Only compared: a record made by the trigger itself is gone once it returns.
    IVisCallbackDataObject_cl* m_pLastData = nullptr;
    VisCallback_cl* m_pLastSender = nullptr;

private:
    std::vector<std::string>& m_trace;
    std::string m_name;
    int m_iSortKey;
};

using Trace = std::vector<std::string>;

TEST(VisCallbackTest, HandlersRunBySortKeyThenRegistrationOrder) {
    struct Case {
        std::vector<std::pair<std::string, int>> registrations;
        Trace expected;
    };
    // In the last case b and e share the lowest key, -1, and come first in the order they
    // registered; a and c follow with 0, then d with 5.
    const std::vector<Case> cases = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, {"a", "b", "c"}},
        {{{"a", 5}, {"b", 0}, {"c", -1}}, {"c", "b", "a"}},
        {{{"a", 0}, {"b", -1}, {"c", 0}, {"d", 5}, {"e", -1}}, {"b", "e", "a", "c", "d"}},
    };
    for (const Case& testCase : cases) {
        Trace trace;
        VisCallback_cl callback;
        // The callback is given plain pointers, so each handler is allocated on its own and keeps
        // its address when the vector grows.
        std::vector<std::unique_ptr<NamedHandler>> handlers;
        for (const auto& [name, key] : testCase.registrations) {
            handlers.push_back(std::make_unique<NamedHandler>(trace, name, key));
            callback.RegisterCallback(handlers.back().get());
        }
        callback.TriggerCallbacks();
        EXPECT_EQ(trace, testCase.expected);
    }
}

TEST(VisCallbackTest, SecondRegistrationAndStrayDeregistrationChangeNothing) {
    Trace trace;
    VisCallback_cl callback;
    NamedHandler a(trace, "a"), b(trace, "b"), stranger(trace, "x");
    callback.RegisterCallback(&a);
    callback.RegisterCallback(&b);
    // Registering a again neither adds a second call nor moves it behind b.
    callback.RegisterCallback(&a);
    callback.DeregisterCallback(&stranger);
    EXPECT_EQ(callback.GetCallbackCount(), 2);
    callback.TriggerCallbacks();
    EXPECT_EQ(trace, (Trace{"a", "b"}));

    callback.DeregisterCallback(&a);
    callback.DeregisterCallback(&a);
    trace.clear();
    callback.TriggerCallbacks();
    EXPECT_EQ(trace, (Trace{"b"}));
}

TEST(VisCallbackTest, DataNamesTheSender) {
    Trace trace;
    VisCallback_cl callback;
    NamedHandler handler(trace, "h");
    callback.RegisterCallback(&handler);

    callback.TriggerCallbacks();
    EXPECT_NE(handler.m_pLastData, nullptr);
    EXPECT_EQ(handler.m_pLastSender, &callback);

    VisRenderHookDataObject_cl hookData(&callback, kRenderHookGui);
    // A record supplied by the caller reaches the handlers itself and not as a copy, which the
    // comparison of addresses shows.
    callback.TriggerCallbacks(&hookData);
    EXPECT_EQ(handler.m_pLastData, &hookData);

    // Made without a sender; the trigger must fill in the callback it is called on.
    VisProgressDataObject_cl progress(nullptr, 2, 50.0f);
    callback.TriggerCallbacks(&progress);
    EXPECT_EQ(progress.m_pSender, &callback);
}

TEST(VisCallbackTest, HandlerDeregisteredDuringTriggerIsNotCalledAfterwards) {
    Trace trace;
    VisCallback_cl callback;
    NamedHandler a(trace, "a"), b(trace, "b"), c(trace, "c");
    // Since a runs before b, b is skipped in the same trigger. Then c removes itself during its
    // own call, which shows only in the second trigger, where a is left alone.
    a.m_action = [&] { callback.DeregisterCallback(&b); };
    c.m_action = [&] { callback.DeregisterCallback(&c); };
    callback.RegisterCallback(&a);
    callback.RegisterCallback(&b);
    callback.RegisterCallback(&c);

    callback.TriggerCallbacks();
    EXPECT_EQ(trace, (Trace{"a", "c"}));
    trace.clear();
    callback.TriggerCallbacks();
    EXPECT_EQ(trace, (Trace{"a"}));
}

TEST(VisCallbackTest, HandlerDestroyedDuringTriggerIsNotCalled) {
    Trace trace;
    VisCallback_cl callback;
    NamedHandler a(trace, "a");
    auto b = std::make_unique<NamedHandler>(trace, "b");
    // Destroying b must take it off the callback before its turn comes, or the trigger would call
    // a dead object.
    a.m_action = [&] { b.reset(); };
    callback.RegisterCallback(&a);
    callback.RegisterCallback(b.get());
    callback.TriggerCallbacks();
    EXPECT_EQ(trace, (Trace{"a"}));
    EXPECT_EQ(callback.GetCallbackCount(), 1);
}

TEST(VisCallbackTest, HandlerRegisteredDuringTriggerWaitsForTheNextOne) {
    Trace trace;
    VisCallback_cl callback;
    // The key -1 sorts this handler ahead of a, so once its registration counts it runs first.
    NamedHandler a(trace, "a"), b(trace, "b"), late(trace, "late", -1);
    bool bFirst = true;
    a.m_action = [&] {
        // Without this check the second trigger would take b off and register it once more, and b
        // would again miss its turn.
        if (!bFirst)
            return;
        bFirst = false;
        callback.RegisterCallback(&late);
        // Leaving and joining again is a new registration too.
        callback.DeregisterCallback(&b);
        callback.RegisterCallback(&b);
    };
    callback.RegisterCallback(&a);
    callback.RegisterCallback(&b);

    callback.TriggerCallbacks();
    EXPECT_EQ(trace, (Trace{"a"}));
    trace.clear();
    callback.TriggerCallbacks();
    EXPECT_EQ(trace, (Trace{"late", "a", "b"}));
}

TEST(VisCallbackTest, NestedTriggerRunsCompletelyInsideTheOuterOne) {
    Trace trace;
    VisCallback_cl callback;
    NamedHandler a(trace, "a"), b(trace, "b");
    int iDepth = 0;
    a.m_action = [&] {
        // Only the first call of a triggers again, which ends the recursion. The trace reads a
        // from the outer trigger, a and b from the inner one, then b from the outer one.
        if (iDepth++ == 0)
            callback.TriggerCallbacks();
    };
    callback.RegisterCallback(&a);
    callback.RegisterCallback(&b);
    callback.TriggerCallbacks();
    EXPECT_EQ(trace, (Trace{"a", "a", "b", "b"}));
}

TEST(VisCallbackTest, HandlerAndCallbackMayBeDestroyedInEitherOrder) {
    Trace trace;
    auto handler = std::make_unique<NamedHandler>(trace, "h");
    {
        // Here the callback dies first. The handler must forget it, or its own destruction further
        // down would reach into a dead callback.
        VisCallback_cl shortLived;
        shortLived.RegisterCallback(handler.get());
    }
    VisCallback_cl callback;
    callback.RegisterCallback(handler.get());
    handler.reset();
    EXPECT_EQ(callback.GetCallbackCount(), 0);
    callback.TriggerCallbacks();
    EXPECT_TRUE(trace.empty());
}

} // namespace
