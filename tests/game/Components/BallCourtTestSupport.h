/*
 * Runs component tests inside a real engine with physics and a loaded scene. SetUp brings up the
 * application, then the physics plug-in, the data directories and the world; TearDown takes them
 * down so that the next test starts from a fresh state. Between the two, a test creates balls from
 * a blueprint, reaches their physics actors and advances the engine and the game clock together,
 * frame by frame.
 */
#pragma once

#include "Game/Components/TL_BallPhysicComponent.h"
#include "Game/States/PhysicsMaterialManager.h"
#include "game/core/TimeManager.h"

#include "framework/game/components/ComponentTestSupport.h"

#include <platform/core/app/VisRunConfig_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/vPhysXModule.h>
#include <platform/physics/vPhysXPlugin_cl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gametest {

// The physics fixture court (or another fixture scene) on the physics plug-in's module with the game's gravity and
// SDK parameters; frames of the given fixed time step.
class BallCourtTest : public ComponentTest {
protected:
    // A derived fixture chooses its step and scene here, because SetUp uses both values.
    explicit BallCourtTest(float step = 1.0f / 60.0f, const char* scene = "physics.vscene")
        : m_step(step), m_scene(scene) {}

    void SetUp() override {
        ComponentTest::SetUp();
        VisRunConfig_cl config;
        // The step has to be in the run configuration before the engine is initialised with it.
        config.m_fFixedTimeStep = m_step;
        Vision::SetRunConfig(config);
        m_app = new VisionApp_cl();
        Vision::SetApplication(m_app);
        ASSERT_TRUE(m_app->InitEngine());
        vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
        // Gravity and the SDK parameters can only be set once the plug-in has been initialised,
        // and they are in place before the world loads.
        vPhysXModule::GetInstance()->SetGlobalGravity(VisVector_cl(0.0f, 0.0f, -981.0f));
        gPhysicsSDK->setParameter(NX_SKIN_WIDTH, 0.025f);
        gPhysicsSDK->setParameter(NX_BOUNCE_THRESHOLD, -50.0f);
        // Both sleep thresholds are squared speeds: 225 is 15 × 15 and 196 is 14 × 14.
        gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, 225.0f);
        gPhysicsSDK->setParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, 196.0f);
        m_scenes = tltest::FixturePath("scenes");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_scenes.c_str()));
        m_blueprints = tltest::FixturePath("blueprints");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_blueprints.c_str()));
        ASSERT_TRUE(Vision::LoadWorld(m_scene.c_str()));
    }

    void TearDown() override {
        // Entities and world go while the physics plug-in is still running, since their physics
        // objects belong to it. The engine itself is shut down near the end, after the base
        // fixture has finished.
        FreeAllEntities();
        Vision::LoadWorld();
        QL::TimeManager::DestroyInstance();
        QL::PhysicsMaterialManager::DestroyInstance();
        vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
        // Counting down keeps the remaining indices valid, because removing a directory shifts
        // those behind it.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_scenes || VisFile_cl::GetDataDirectory(i) == m_blueprints)
                VisFile_cl::RemoveDataDirectory(i);
        ComponentTest::TearDown();
        m_app->DeInitEngine();
        Vision::SetApplication(nullptr);
        Vision::SetRunConfig(VisRunConfig_cl());
    }

    // A ball of the match ball's blueprint, placed and in the game.
    static QL::GameEntity* NewBall(const VisVector_cl& position, const char* key = "ball") {
        QL::GameEntity* ball = EntityTest::NewEntity(key, "XMLData\\blueprints\\ball.xml");
        if (!ball)
            return nullptr;
        // The position is set before InitFunction, so the components start up with the ball
        // already in its place.
        ball->SetPosition(position);
        ball->InitFunction();
        return ball;
    }

    // Gives null for a null ball or one without the physics component, so a test can assert on the
    // result alone.
    static NxActor* Actor(QL::GameEntity* ball) {
        auto* physics = ball ? ball->GetComponentOfType<QL::TL_BallPhysicComponent>() : nullptr;
        return physics ? physics->GetActor() : nullptr;
    }

    // Whole frames of the application, each followed by the game clock's step.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // A failed ASSERT only leaves this helper, not the test that called it.
            ASSERT_TRUE(m_app->Run());
            // The clock is stepped only if something has already created it; asking for the
            // instance without the check could bring it into being.
            if (QL::TimeManager::HasInstance())
                QL::TimeManager::GetInstance()->OnUpdateSceneBegin();
        }
    }

    // The set-up's reports, without those of components that do not exist yet.
    static std::vector<std::string> OtherReports() {
        // Filters by a piece of the message text, so a change in that wording would let these
        // reports through again.
        std::vector<std::string> reports = TakeReports();
        reports.erase(std::remove_if(reports.begin(), reports.end(),
                                     [](const std::string& text) {
                                         return text.find("no component 'GraphicsComponent'") != std::string::npos;
                                     }),
                      reports.end());
        return reports;
    }

    float m_step;
    std::string m_scene;
    VSmartPtr<VisionApp_cl> m_app;
    std::string m_scenes;
    std::string m_blueprints;
};

} // namespace gametest
