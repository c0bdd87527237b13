/*
 * Drives the application through initialisation, frames and shutdown, and checks the order of
 * callbacks and phases, the timer, the ways to quit, and nested frames. The fixture's recorder
 * adds a name to m_trace when an engine callback fires and then calls m_onCall, where a test hooks
 * in its own checks. Most tests initialise through InitFixed, call Run and compare the trace.
 * Callbacks, phases, timer, log and run configuration belong to the process, so TearDown has to
 * undo what a test changed.
 */
#include "platform/core/app/CallbackRecorder.h"

#include <platform/base/VModule.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFramePhases_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <limits>

namespace {

using Trace = std::vector<std::string>;

class VisionAppTest : public testing::Test {
protected:
    void SetUp() override {
        Vision::GetEngineLog().Clear();
        VisRunConfig_cl config;
        // A fixed step makes the timer values predictable, whatever the speed of the machine.
        config.m_fFixedTimeStep = 0.1f;
        Vision::SetRunConfig(config);
        m_spApp = new VisionApp_cl();
        VisCallbackManager_cl& callbacks = Vision::GetCallbacks();
        // Listening starts before InitEngine is called, as the "init" callback would otherwise be
        // missed.
        m_recorder.Listen(callbacks.OnEngineInit, "init");
        m_recorder.Listen(callbacks.OnEngineDeInitializing, "deinit");
        m_recorder.Listen(callbacks.OnUpdateSceneBegin, "begin");
        m_recorder.Listen(callbacks.OnUpdateSceneFinished, "finished");
        m_recorder.Listen(callbacks.OnFrameUpdate, "frame");
        m_recorder.Listen(callbacks.OnRenderHook, "render");
    }

    void TearDown() override {
        // The handler refers to local variables of the test body, which are gone by now, and
        // DeInitEngine below still fires a callback.
        m_recorder.m_onCall = nullptr;
        // The phase functions hold a pointer to this fixture, so they must not stay registered
        // after it is destroyed.
        for (int iId : m_phaseIds)
            Vision::GetFramePhases().Remove(iId);
        // Tests that have already shut the engine down are fine here, as a second call does
        // nothing.
        m_spApp->DeInitEngine();
        Vision::SetRunConfig(VisRunConfig_cl());
        Vision::GetTimer().SetSlowMotionTimeScale(1.0f);
    }

    void InitWith(const VisRunConfig_cl& config) {
        Vision::SetRunConfig(config);
        ASSERT_TRUE(m_spApp->InitEngine());
        // Drops the "init" entry, so that traces start with the first frame.
        m_trace.clear();
    }

    // A frame limit of 0 means no limit.
    void InitFixed(float fStep, unsigned int uiFrameLimit = 0) {
        VisRunConfig_cl config;
        config.m_fFixedTimeStep = fStep;
        config.m_uiFrameLimit = uiFrameLimit;
        InitWith(config);
    }

    void AddPhase(VisFramePhase ePhase, const std::string& name) {
        // The name is captured by value because the function runs long after this call has
        // returned.
        m_phaseIds.push_back(Vision::GetFramePhases().Add(ePhase, [this, name] { m_trace.push_back(name); }));
    }

    Trace m_trace;
    // The recorder writes into m_trace, which is declared first so that it is constructed before
    // the recorder and destroyed after it.
    CallbackRecorder m_recorder{m_trace};
    VSmartPtr<VisionApp_cl> m_spApp;
    std::vector<int> m_phaseIds;
};

TEST_F(VisionAppTest, InitEngineTriggersEngineInitialisedBeforeReturning) {
    bool bInitialisedInside = false;
    // The handler runs for all recorded callbacks, so it has to compare the sender to pick out one
    // of them.
    m_recorder.m_onCall = [&](IVisCallbackDataObject_cl* pData) {
        if (pData->m_pSender == &Vision::GetCallbacks().OnEngineInit)
            bInitialisedInside = m_spApp->IsInitialized();
    };
    EXPECT_FALSE(m_spApp->IsInitialized());
    ASSERT_TRUE(m_spApp->InitEngine());
    EXPECT_EQ(m_trace, (Trace{"init"}));
    EXPECT_TRUE(bInitialisedInside);
    EXPECT_TRUE(m_spApp->IsInitialized());
    EXPECT_EQ(Vision::GetTimer().GetTime(), 0.0f);
}

TEST_F(VisionAppTest, DeInitEngineTriggersDeInitialisingWhileTheEngineStillWorks) {
    ASSERT_TRUE(m_spApp->InitEngine());
    bool bInitialisedInside = false;
    m_recorder.m_onCall = [&](IVisCallbackDataObject_cl* pData) {
        if (pData->m_pSender != &Vision::GetCallbacks().OnEngineDeInitializing)
            return;
        bInitialisedInside = m_spApp->IsInitialized();
        Vision::GetEngineLog().AddLine("handler");
    };
    m_trace.clear();
    m_spApp->DeInitEngine();
    EXPECT_EQ(m_trace, (Trace{"deinit"}));
    EXPECT_TRUE(bInitialisedInside);
    EXPECT_FALSE(m_spApp->IsInitialized());
    // The handler's line comes before "Engine de-initialised", so the log still accepts lines
    // during the callback and the closing line is written after it.
    EXPECT_EQ(Vision::GetEngineLog().GetLines(), (Trace{"Engine initialised", "handler", "Engine de-initialised"}));

    m_trace.clear();
    // Once shut down, Run refuses to start a frame and another DeInitEngine fires no callback.
    EXPECT_FALSE(m_spApp->Run());
    m_spApp->DeInitEngine();
    EXPECT_TRUE(m_trace.empty());
}

// Records its de-initialisation; the first one created frees the second from there.
class ShutdownTraceEntity : public VisBaseEntity_cl {
    V_DECLARE_DYNCREATE(ShutdownTraceEntity)

public:
    void DeInitFunction() override {
        // s_initialised must be set before an entity of this class is freed, since calling an
        // empty std::function throws.
        s_trace.push_back(std::string("deinit ") + GetObjectKey() + (s_initialised() ? " initialised" : ""));
        // The other entity may have been freed earlier, and this check keeps it from being freed
        // twice.
        if (m_pFreeToo && !m_pFreeToo->IsFreed())
            m_pFreeToo->Free();
    }

    VisBaseEntity_cl* m_pFreeToo = nullptr;
    // Static because the entities are created by class name, with no way to hand them a trace, and
    // because the callback handler writes to the same list.
    static inline Trace s_trace;
    static inline std::function<bool()> s_initialised;
};

V_IMPLEMENT_DYNCREATE(ShutdownTraceEntity, VisBaseEntity_cl, &g_vBaseModule)

TEST_F(VisionAppTest, DeInitEngineFreesTheLiveEntitiesLastCreatedFirstBeforeItLogs) {
    ASSERT_TRUE(m_spApp->InitEngine());
    ShutdownTraceEntity::s_trace.clear();
    ShutdownTraceEntity::s_initialised = [this] { return m_spApp->IsInitialized(); };
    const char* const keys[] = {"first", "second", "third", "fourth"};
    std::vector<ShutdownTraceEntity*> entities;
    for (const char* key : keys) {
        auto* entity =
            static_cast<ShutdownTraceEntity*>(Vision::Game.CreateEntity("ShutdownTraceEntity", VisVector_cl()));
        ASSERT_NE(entity, nullptr);
        entity->SetObjectKey(key);
        entities.push_back(entity);
    }
    // "third" will free "first" from inside its own de-initialisation, while the engine is still
    // walking through the entities.
    entities[2]->m_pFreeToo = entities[0];
    // "second" is gone before the shutdown, and the trace is cleared afterwards, so it must not
    // show up in the result.
    entities[1]->Free();
    m_recorder.m_onCall = [](IVisCallbackDataObject_cl* pData) {
        if (pData->m_pSender == &Vision::GetCallbacks().OnEngineDeInitializing)
            ShutdownTraceEntity::s_trace.push_back("callback");
    };
    ShutdownTraceEntity::s_trace.clear();
    m_spApp->DeInitEngine();
    // The callback comes first, while the entities still live. Then "fourth" goes, then "third",
    // which frees "first" on the way; "first" must not appear again when its own turn comes. The
    // suffix shows that the application still counts as initialised throughout.
    EXPECT_EQ(ShutdownTraceEntity::s_trace,
              (Trace{"callback", "deinit fourth initialised", "deinit third initialised", "deinit first initialised"}));
    EXPECT_EQ(Vision::Game.GetEntityCount(), 0);
    // No freed entity may be left waiting for a later frame, because none will follow.
    EXPECT_EQ(Vision::Game.GetPendingReleaseCount(), 0);
    EXPECT_EQ(Vision::GetEngineLog().GetLines().back(), "Engine de-initialised");
    // The function holds a pointer to this fixture, and the static member would outlive it.
    ShutdownTraceEntity::s_initialised = nullptr;
}

TEST_F(VisionAppTest, InitEngineRefusesAFixedStepThatIsNotPositive) {
    for (float fStep : {0.0f, -0.5f}) {
        VisRunConfig_cl config;
        config.m_fFixedTimeStep = fStep;
        Vision::SetRunConfig(config);
        EXPECT_FALSE(m_spApp->InitEngine());
        EXPECT_FALSE(m_spApp->IsInitialized());
    }
    // A refused initialisation must not fire the "init" callback either.
    EXPECT_TRUE(m_trace.empty());
}

TEST_F(VisionAppTest, ThreeFramesOnAFixedStep) {
    InitFixed(0.1f);
    std::vector<float> differences;
    m_recorder.m_onCall = [&](IVisCallbackDataObject_cl*) {
        // Runs for all four callbacks of a frame, giving 3 * 4 = 12 values, so the step must also
        // stay the same within a frame.
        differences.push_back(Vision::GetTimer().GetTimeDifference());
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m_spApp->Run());

    const Trace oneFrame = {"begin", "finished", "frame", "render"};
    Trace expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), oneFrame.begin(), oneFrame.end());
    EXPECT_EQ(m_trace, expected);
    for (float fDifference : differences)
        EXPECT_EQ(fDifference, 0.1f);
    // The time is a sum of rounded steps, hence the tolerant comparison; the single steps above
    // must match exactly.
    EXPECT_FLOAT_EQ(Vision::GetTimer().GetTime(), 0.3f);
    EXPECT_EQ(m_spApp->GetFrameCount(), 3u);
}

TEST_F(VisionAppTest, PhasesRunAtTheirPlaceInTheFrame) {
    InitFixed(0.1f);
    // The phases are registered out of order on purpose, so that the trace can only come from the
    // frame's own sequence.
    AddPhase(VisFramePhase::FreeRemoved, "free-removed");
    AddPhase(VisFramePhase::Animation, "animation");
    AddPhase(VisFramePhase::Think, "think");
    AddPhase(VisFramePhase::AfterPhysics, "after-physics");
    AddPhase(VisFramePhase::Physics, "physics");
    AddPhase(VisFramePhase::BeforePhysics, "before-physics");
    AddPhase(VisFramePhase::PreThink, "pre-think");
    AddPhase(VisFramePhase::FrameStart, "frame-start");
    EXPECT_TRUE(m_spApp->Run());
    // "frame-start" runs ahead of the scene update, the other phases up to "animation" lie between
    // "begin" and "finished", and "free-removed" comes after rendering.
    EXPECT_EQ(m_trace, (Trace{"frame-start", "begin", "pre-think", "before-physics", "physics", "after-physics",
                              "think", "animation", "finished", "frame", "render", "free-removed"}));
}

TEST_F(VisionAppTest, RenderHookCarriesTheGuiEntryOnTheMainContext) {
    InitFixed(0.1f);
    unsigned int iEntry = 0;
    VisRenderContext_cl* pCurrent = nullptr;
    m_recorder.m_onCall = [&](IVisCallbackDataObject_cl* pData) {
        if (pData->m_pSender != &Vision::GetCallbacks().OnRenderHook)
            return;
        // The cast is only valid for the render hook's data object, so the sender check above must
        // come first.
        iEntry = static_cast<VisRenderHookDataObject_cl*>(pData)->m_iEntryConst;
        // Read inside the handler, since what matters is the context that is current while the
        // hook runs.
        pCurrent = VisRenderContext_cl::GetCurrentContext();
    };
    EXPECT_TRUE(m_spApp->Run());
    EXPECT_EQ(iEntry, 0x800000u);
    EXPECT_EQ(pCurrent, VisRenderContext_cl::GetMainRenderContext());
}

TEST_F(VisionAppTest, QuitBeforeAFrameRunsNothing) {
    InitFixed(0.1f);
    EXPECT_TRUE(m_spApp->Run());
    m_spApp->Quit();
    m_trace.clear();
    EXPECT_FALSE(m_spApp->Run());
    EXPECT_TRUE(m_trace.empty());
    // The refused call does not count as a frame.
    EXPECT_EQ(m_spApp->GetFrameCount(), 1u);
}

TEST_F(VisionAppTest, QuitDuringAFrameLetsTheFrameFinish) {
    InitFixed(0.1f);
    m_recorder.m_onCall = [&](IVisCallbackDataObject_cl* pData) {
        if (pData->m_pSender == &Vision::GetCallbacks().OnUpdateSceneBegin)
            m_spApp->Quit();
    };
    // Run returns false although the frame was completed and counted: the result says whether to
    // go on, not whether a frame ran.
    EXPECT_FALSE(m_spApp->Run());
    EXPECT_EQ(m_trace, (Trace{"begin", "finished", "frame", "render"}));
    EXPECT_EQ(m_spApp->GetFrameCount(), 1u);
}

TEST_F(VisionAppTest, QuitRequestFromASignalHandler) {
    InitFixed(0.1f);
    struct sigaction action {};
    struct sigaction previous {};
    // A signal handler must be a plain function, so the lambda captures nothing and can only reach
    // the static RequestQuit.
    action.sa_handler = [](int) { VisionApp_cl::RequestQuit(); };
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);
    EXPECT_TRUE(m_spApp->Run());
    // raise returns only after the handler has run, so the request is in place before the old
    // handler is restored.
    std::raise(SIGUSR1);
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_TRUE(VisionApp_cl::IsQuitRequested());
    EXPECT_FALSE(m_spApp->Run());
    EXPECT_EQ(m_spApp->GetFrameCount(), 1u);
}

TEST_F(VisionAppTest, InitEngineClearsAnEarlierQuitRequest) {
    // The request is static and would outlast the application that made it. If InitEngine did not
    // clear it, the first Run below would return false.
    VisionApp_cl::RequestQuit();
    InitFixed(0.1f);
    EXPECT_TRUE(m_spApp->Run());
}

TEST_F(VisionAppTest, FrameLimitEndsTheLoopAfterThatManyFrames) {
    InitFixed(0.1f, 5);
    int iTrueFrames = 0;
    while (m_spApp->Run())
        ++iTrueFrames;
    // With a limit of 5, the first four calls return true. The fifth still runs its whole frame
    // but returns false, so the loop body counts 4 while five frames have run.
    EXPECT_EQ(iTrueFrames, 4);
    EXPECT_EQ(m_spApp->GetFrameCount(), 5u);
    EXPECT_EQ(std::count(m_trace.begin(), m_trace.end(), "begin"), 5);
    // Reaching the limit is reported as a quit request, so both ways of ending share the same
    // state.
    EXPECT_TRUE(VisionApp_cl::IsQuitRequested());
    m_trace.clear();
    EXPECT_FALSE(m_spApp->Run());
    EXPECT_TRUE(m_trace.empty());
}

TEST_F(VisionAppTest, FixedStepMayChangeBetweenFrames) {
    InitFixed(0.1f);
    std::vector<float> differences;
    m_recorder.m_onCall = [&](IVisCallbackDataObject_cl* pData) {
        if (pData->m_pSender == &Vision::GetCallbacks().OnUpdateSceneBegin)
            differences.push_back(Vision::GetTimer().GetTimeDifference());
    };
    EXPECT_TRUE(m_spApp->Run());
    Vision::GetTimer().SetFixedTimeStep(0.25f);
    EXPECT_TRUE(m_spApp->Run());
    // A step of 0 is refused and the timer keeps 0.25, so the time adds up to 0.1 + 0.25 + 0.25 =
    // 0.6.
    Vision::GetTimer().SetFixedTimeStep(0.0f);
    EXPECT_TRUE(m_spApp->Run());
    EXPECT_EQ(differences, (std::vector<float>{0.1f, 0.25f, 0.25f}));
    EXPECT_FLOAT_EQ(Vision::GetTimer().GetTime(), 0.6f);
}

TEST_F(VisionAppTest, SlowMotionScalesTheStepButNotTheUnscaledStep) {
    InitFixed(0.1f);
    std::vector<std::pair<float, float>> steps;
    m_recorder.m_onCall = [&](IVisCallbackDataObject_cl* pData) {
        if (pData->m_pSender == &Vision::GetCallbacks().OnUpdateSceneBegin)
            steps.emplace_back(Vision::GetTimer().GetTimeDifference(), Vision::GetTimer().GetUnscaledTimeDifference());
    };
    EXPECT_EQ(Vision::GetTimer().GetSlowMotionTimeScale(), 1.0f);
    EXPECT_TRUE(m_spApp->Run());
    Vision::GetTimer().SetSlowMotionTimeScale(0.5f);
    EXPECT_TRUE(m_spApp->Run());
    // Zero, negative and NaN scales are ignored, so the third frame still runs at 0.5.
    for (float fRefused : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
        Vision::GetTimer().SetSlowMotionTimeScale(fRefused);
    EXPECT_EQ(Vision::GetTimer().GetSlowMotionTimeScale(), 0.5f);
    EXPECT_TRUE(m_spApp->Run());
    Vision::GetTimer().SetSlowMotionTimeScale(1.0f);
    EXPECT_TRUE(m_spApp->Run());

    ASSERT_EQ(steps.size(), 4u);
    // A scale of 0.5 turns the 0.1 step into 0.05 for the two middle frames. The unscaled step
    // stays at 0.1, and the timer adds up the scaled steps: 0.1 + 0.05 + 0.05 + 0.1 = 0.3.
    const std::vector<float> expected = {0.1f, 0.05f, 0.05f, 0.1f};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_FLOAT_EQ(steps[i].first, expected[i]) << i;
        EXPECT_EQ(steps[i].second, 0.1f) << i;
    }
    EXPECT_FLOAT_EQ(Vision::GetTimer().GetTime(), 0.3f);
}

TEST_F(VisionAppTest, HeadlessRealTimeRunPacesItsFrames) {
    VisRunConfig_cl config;
    config.m_eTimeStep = VisRunConfig_cl::TimeStep::RealTime;
    InitWith(config);
    EXPECT_FALSE(Vision::GetTimer().IsFixedTimeStep());
    float fSum = 0.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(m_spApp->Run());
        const float fDifference = Vision::GetTimer().GetTimeDifference();
        // These frames have almost nothing to do, so a difference of about 16.7 ms shows that the
        // loop waits. The small allowance covers rounding.
        EXPECT_GE(fDifference, 1.0f / 60.0f - 1e-5f);
        fSum += fDifference;
    }
    EXPECT_NEAR(Vision::GetTimer().GetTime(), fSum, 1e-5f);
}

TEST_F(VisionAppTest, HandlerMayRunANestedFrame) {
    InitFixed(0.1f);
    bool bNestedResult = false;
    int iBegins = 0;
    m_recorder.m_onCall = [&](IVisCallbackDataObject_cl* pData) {
        // The counter is only raised for "begin", and only the first one starts a nested frame;
        // the inner "begin" sees 1, which stops the recursion.
        if (pData->m_pSender == &Vision::GetCallbacks().OnUpdateSceneBegin && iBegins++ == 0) {
            m_trace.push_back("nested{");
            bNestedResult = m_spApp->Run();
            m_trace.push_back("}nested");
        }
    };
    EXPECT_TRUE(m_spApp->Run());
    EXPECT_TRUE(bNestedResult);
    // The inner frame runs completely inside the outer "begin", then the outer frame carries on
    // with its remaining callbacks.
    EXPECT_EQ(m_trace, (Trace{"begin", "nested{", "begin", "finished", "frame", "render", "}nested", "finished",
                              "frame", "render"}));
    EXPECT_EQ(m_spApp->GetFrameCount(), 2u);
    // Both frames advance the timer, so two steps of 0.1 have passed.
    EXPECT_FLOAT_EQ(Vision::GetTimer().GetTime(), 0.2f);
}

TEST_F(VisionAppTest, QuitInANestedFrameEndsTheOuterFrameToo) {
    InitFixed(0.1f);
    bool bNestedResult = true;
    int iBegins = 0;
    m_recorder.m_onCall = [&](IVisCallbackDataObject_cl* pData) {
        if (pData->m_pSender != &Vision::GetCallbacks().OnUpdateSceneBegin)
            return;
        if (iBegins++ == 0)
            bNestedResult = m_spApp->Run();
        else
            m_spApp->Quit();
    };
    // The outer frame sees the same request once it has finished, so both calls return false and
    // both frames are counted.
    EXPECT_FALSE(m_spApp->Run());
    EXPECT_FALSE(bNestedResult);
    EXPECT_EQ(m_spApp->GetFrameCount(), 2u);
}

// Reports its own destruction through a flag, which must outlive the object because the destructor
// writes to it.
class CountedApp : public VisionApp_cl {
public:
    explicit CountedApp(bool& bDeleted) : m_bDeleted(bDeleted) {}
    ~CountedApp() override { m_bDeleted = true; }

private:
    bool& m_bDeleted;
};

TEST(VisionApplicationTest, SetApplicationHoldsAReference) {
    bool bDeleted = false;
    {
        VSmartPtr<IVisApp_cl> spApp = new CountedApp(bDeleted);
        Vision::SetApplication(spApp);
        EXPECT_EQ(Vision::GetApplication(), spApp.GetPtr());
        // One reference is held by spApp and the other by Vision.
        EXPECT_EQ(spApp->GetRefCount(), 2);
    }
    // The local pointer is gone, and the reference held by Vision alone keeps the application
    // alive.
    EXPECT_FALSE(bDeleted);
    // Setting null releases that last reference, which deletes the application at once.
    Vision::SetApplication(nullptr);
    EXPECT_TRUE(bDeleted);
    EXPECT_EQ(Vision::GetApplication(), nullptr);
}

} // namespace
