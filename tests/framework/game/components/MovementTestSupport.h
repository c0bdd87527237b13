#pragma once

#include "framework/game/EntityTestSupport.h"

#include "game/entities/IEntityComponent.h"
#include "game/signals/Signals.h"

#include <platform/core/app/VisRunConfig_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/scene/VisStaticMeshInstance_cl.h>
#include <platform/core/scene/VisWorld_cl.h>
#include <platform/physics/vPhysXPlugin_cl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gametest {

// Stands in for the input and animation side of an entity: provides the locomotion and control signals and
// records the requests the other components fire ("anim:<name>", "stop:<layer>", "reset", "turnfinished").
class DriverComponent : public QL::IEntityComponent {
public:
    explicit DriverComponent(std::vector<std::string>& trace) : m_trace(trace) {
        using namespace QL;
        for (const SignalId* id : {&Signals::Walk, &Signals::Run, &Signals::Stop, &Signals::TurnStop,
                                   &Signals::EnablePhysics, &Signals::DisablePhysics, &Signals::ActivateEntityCollision,
                                   &Signals::DeactivateEntityCollision, &Signals::ResetCamera})
            Provide<void>(*id);
        Provide<float>(Signals::Turn);
        Provide<float>(Signals::Turn90);
        Provide<float>(Signals::Zoom);
        Provide<std::string>(Signals::ChangeCameraState);
        Provide<VisVector_cl>(Signals::FreeLook);
        Listen<DriverComponent, std::string>(Signals::SetAnimation, &DriverComponent::OnSetAnimation, this);
        Listen<DriverComponent, std::string>(Signals::StopAllLayerAnimations, &DriverComponent::OnStopLayer, this);
        Listen<DriverComponent>(Signals::ResetCamera, &DriverComponent::OnResetCamera, this);
        Listen<DriverComponent>(Signals::TurnFinished, &DriverComponent::OnTurnFinished, this);
        Listen<DriverComponent>(Signals::PreThink, &DriverComponent::OnPreThink, this);
    }
    void SetupFromBlueprint(const QL::Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

    // Runs in the owner's pre-think, before the frame's physics step.
    std::function<void()> m_onPreThink;

private:
    void OnSetAnimation(std::string name) { m_trace.push_back("anim:" + name); }
    void OnStopLayer(std::string layer) { m_trace.push_back("stop:" + layer); }
    void OnResetCamera() { m_trace.push_back("reset"); }
    void OnTurnFinished() { m_trace.push_back("turnfinished"); }
    void OnPreThink() {
        if (m_onPreThink)
            m_onPreThink();
    }

    std::vector<std::string>& m_trace;
};

// Entity tests that run whole headless frames at a fixed step of 0.05 s, with the physics plug-in's module as the
// application's physics module, as in the game.
class FrameTest : public EntityTest {
protected:
    static constexpr float kStep = 0.05f;

    void SetUp() override {
        EntityTest::SetUp();
        VisRunConfig_cl config;
        config.m_fFixedTimeStep = kStep;
        Vision::SetRunConfig(config);
        m_app = new VisionApp_cl();
        Vision::SetApplication(m_app);
        ASSERT_TRUE(m_app->InitEngine());
        vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
    }

    void TearDown() override {
        EntityTest::TearDown();
        Vision::World.Empty();
        vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
        m_app->DeInitEngine();
        Vision::SetApplication(nullptr);
        Vision::SetRunConfig(VisRunConfig_cl());
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(m_app->Run());
    }

    // A static floor whose top is at z = 0.
    static void AddFloor() {
        auto floor = std::make_unique<VisStaticMeshInstance_cl>();
        floor->AddCollisionShape(
            VisStaticCollisionShape_cl::MakeBox(VisVector_cl(0, 0, -5), VisVector_cl(10000, 10000, 10)));
        Vision::World.AddStaticMeshInstance(std::move(floor));
    }

    VSmartPtr<VisionApp_cl> m_app;
};

} // namespace gametest
