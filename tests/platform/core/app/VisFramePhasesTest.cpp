/*
 * Checks that functions registered for a frame phase run in order of registration, and that a
 * running function may add or remove functions, itself included.
 */
#include <platform/core/app/VisFramePhases_cl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(VisFramePhasesTest, FunctionsRunInRegistrationOrderAndMayChangeTheList) {
    VisFramePhases_cl phases;
    std::vector<std::string> trace;
    int iLate = 0;
    int iSecond = 0;
    const int iFirst = phases.Add(VisFramePhase::Think, [&] {
        trace.push_back("first");
        // iSecond is captured by reference and filled in before the first Run. That run drops
        // "second" before its turn; the next one removes an id already gone, which has no effect.
        phases.Remove(iSecond);
        // Without this check another "late" would be added on the second run.
        if (!iLate)
            iLate = phases.Add(VisFramePhase::Think, [&] { trace.push_back("late"); });
    });
    iSecond = phases.Add(VisFramePhase::Think, [&] { trace.push_back("second"); });
    phases.Add(VisFramePhase::Think, [&] { trace.push_back("third"); });
    phases.Add(VisFramePhase::PreThink, [&] { trace.push_back("other phase"); });
    EXPECT_NE(iFirst, 0);

    phases.Run(VisFramePhase::Think);
    // "late" was added during this run and so waits for the next one.
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "third"}));
    trace.clear();
    phases.Run(VisFramePhase::Think);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "third", "late"}));

    phases.Remove(iFirst);
    phases.Remove(iLate);
    trace.clear();
    phases.Run(VisFramePhase::Think);
    EXPECT_EQ(trace, (std::vector<std::string>{"third"}));
    // An id of 0 means the function was refused, so iLate can use 0 for "not added yet".
    EXPECT_EQ(phases.Add(VisFramePhase::Count, [] {}), 0);
    EXPECT_EQ(phases.Add(VisFramePhase::Think, nullptr), 0);
}

TEST(VisFramePhasesTest, FunctionMayRemoveItselfWhileRunning) {
    VisFramePhases_cl phases;
    int iCalls = 0;
    int iId = 0;
    iId = phases.Add(VisFramePhase::Physics, [&, captured = std::string("kept alive while running")] {
        phases.Remove(iId);
        ++iCalls;
        // The string belongs to the function that has just been removed, so the list must keep a
        // function alive until its call returns.
        EXPECT_EQ(captured, "kept alive while running");
    });
    phases.Run(VisFramePhase::Physics);
    phases.Run(VisFramePhase::Physics);
    EXPECT_EQ(iCalls, 1);
    EXPECT_TRUE(phases.IsEmpty(VisFramePhase::Physics));
}

} // namespace
