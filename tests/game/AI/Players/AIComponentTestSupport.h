#pragma once

#include "Game/AI/Players/TL_AIBaseComponent.h"
#include "Game/AI/Players/TL_AIKeeperComponent.h"
#include "Game/AI/Players/TL_AIManager.h"
#include "Game/AI/Players/TL_AIPlayerComponent.h"
#include "Game/AI/Proximity/AgentGridIndex.h"
#include "Game/AI/Proximity/NeighbourGrid.h"
#include "Game/AI/Steering/AIAgent.h"
#include "Game/Components/TL_BallManager.h"
#include "Game/States/TL_SelectionLogic.h"

#include "game/attributes/Attributes.h"
#include "game/core/Modules.h"
#include "game/core/TimeManager.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/support/CRand.h"
#include "game/support/LogFile.h"
#include "game/support/MersenneTwister.h"

#include "framework/game/EntityTestSupport.h"
#include "game/AI/Navigation/NavigationTestSupport.h"
#include "support/TestEnvironment.h"

#include <platform/core/app/VisTimer_cl.h>
#include <platform/windows/Time.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace aitest {

// Stands in for the movement components that answer the AI's signals (the player's and the keeper's movement):
// it records every Stop, Walk and DoGoalKeeperAction, while walking moves its entity along its facing at a fixed
// speed on each Think, and on request reports a dive or block as KeeperState 3, as the keeper movement does.
class RecordingMovement : public QL::IEntityComponent {
public:
    RecordingMovement() {
        using Self = RecordingMovement;
        Listen<Self>(QL::Signals::Stop, &Self::OnStop, this);
        Listen<Self>(QL::Signals::Walk, &Self::OnWalk, this);
        Listen<Self>(QL::Signals::Think, &Self::OnThink, this);
        Listen<Self, QL::GoalKeeperAction>(QL::Signals::DoGoalKeeperAction, &Self::OnAction, this);
    }
    void SetupFromBlueprint(const QL::Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

    void OnStop() {
        ++m_stops;
        m_walking = false;
    }
    void OnWalk() {
        ++m_walks;
        m_walking = true;
    }
    void OnAction(QL::GoalKeeperAction action) {
        m_actions.push_back(action);
        if (m_reportDives && (action.kind == 2 || action.kind == 3) && GetOwner())
            GetOwner()->SetIntAttribute(QL::Attributes::KeeperState, 3);
    }
    void OnThink() {
        QL::GameEntity* owner = GetOwner();
        if (!m_walking || !owner)
            return;
        const VisVector_cl column = owner->GetRotationMatrix().GetColumn(1);
        const float step = m_speed * Vision::Timer.GetTimeDifference();
        VisVector_cl position = owner->GetPosition();
        position.x -= column.x * step;
        position.y -= column.y * step;
        owner->SetPosition(position);
    }

    int m_stops = 0;
    int m_walks = 0;
    bool m_walking = false;
    float m_speed = 150.0f;
    bool m_reportDives = false;
    std::vector<QL::GoalKeeperAction> m_actions;
};

constexpr LONGLONG kNanosecondsPerSecond = 1000000000;

// AI component tests over an entity fixture: the game modules, the agents' clock and the engine timer in fixed
// steps, the game's log in a temporary folder; no AI manager, navigation singleton, ball manager or selection is
// left behind.
template <class Base> class AIComponentTestOn : public Base {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        Base::SetUp();
        Vision::RegisterModule(&QL::g_tlSerializeModule);
        m_savedGenerator = QL::GetRandomGenerator();
        m_counter = 100 * kNanosecondsPerSecond;
        SetPerformanceCounterOverride(&m_counter);
        Vision::Timer.SetFixedTimeStep(kStep);
        Vision::Timer.Update(0.0f);
        m_logFolder = tltest::MakeTempDir("ailog");
        QL::LogFile::SetPath(m_logFolder, "Logfile.txt");
        QL::LogFile::Start();
    }

    void TearDown() override {
        Base::FreeAllEntities();
        QL::TL_AIManager::DestroyInstance();
        QL::TL_BallManager::DestroyInstance();
        QL::TL_SelectionLogic::DestroyInstance();
        QL::TimeManager::DestroyInstance();
        QL::NeighbourGrid::DestroyInstance();
        QL::CRand::ClearScript();
        QL::GetRandomGenerator() = m_savedGenerator;
        SetPerformanceCounterOverride(nullptr);
        Vision::UnregisterModule(&QL::g_tlSerializeModule);
        Base::TearDown();
    }

    // The log's lines written since the test started.
    std::vector<std::string> LogLines() const {
        std::istringstream text(tltest::ReadTextFile(m_logFolder + "/Logfile.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        return lines;
    }

    // Whether some log line ends with the text.
    bool Logged(const std::string& text) const {
        for (const std::string& line : LogLines())
            if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
                return true;
        return false;
    }

    // The blueprint that keeps the component and the recording movement: the component's own record, so a
    // test double without one of its own goes with the base's blueprint.
    template <class Component> static std::string BlueprintOf() {
        const std::string name = Component::GetClassTypeId()->GetClassName();
        if (name == "TL_AIKeeperComponent")
            return tltest::FixturePath("blueprints/AIKeeper.xml");
        if (name == "TL_AIPlayerComponent")
            return tltest::FixturePath("blueprints/AIPlayer.xml");
        return tltest::FixturePath("blueprints/AIScripted.xml");
    }

    // An entity at the position with the heading (degrees about z) and the component attached, in the game.
    template <class Component>
    Component* NewAIEntity(const char* key, const VisVector_cl& position, float heading = 0.0f,
                           QL::GameEntity** entityOut = nullptr, RecordingMovement** movementOut = nullptr,
                           const std::function<void(QL::GameEntity&)>& prepare = nullptr) {
        QL::GameEntity* entity = gametest::EntityTest::NewEntity(key, BlueprintOf<Component>().c_str());
        if (!entity)
            return nullptr;
        entity->SetPosition(position);
        entity->SetOrientation(VisVector_cl(heading, 0.0f, 0.0f));
        auto* component = new Component();
        auto* movement = new RecordingMovement();
        entity->AddComponent(movement);
        entity->AddComponent(component);
        if (prepare)
            prepare(*entity);
        entity->InitFunction();
        if (entityOut)
            *entityOut = entity;
        if (movementOut)
            *movementOut = movement;
        return component;
    }

    // One frame: the clocks advance by the step, then pre-think, think and the rotation delta.
    void Frame(const std::vector<QL::GameEntity*>& entities) {
        m_counter += static_cast<LONGLONG>(kStep * kNanosecondsPerSecond);
        // The override takes the value, not the variable.
        SetPerformanceCounterOverride(&m_counter);
        Vision::Timer.Update(0.0f);
        for (QL::GameEntity* entity : entities)
            entity->PreThinkFunction();
        for (QL::GameEntity* entity : entities)
            entity->ThinkFunction();
        for (QL::GameEntity* entity : entities)
            entity->ApplyRotationDelta();
    }

    static int GridCount() {
        return QL::NeighbourGrid::HasInstance() ? QL::NeighbourGrid::GetInstance()->GetAgentIndex()->CountAll() : 0;
    }

    static void FireGlobal(const QL::SignalId& id) { QL::SignalRegistry::GetInstance()->Fire<void>(id); }

    LONGLONG m_counter = 0;
    QL::MersenneTwister m_savedGenerator;
    std::string m_logFolder;
};

using AIComponentTest = AIComponentTestOn<gametest::EntityTest>;

} // namespace aitest
