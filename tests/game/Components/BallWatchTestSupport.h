/*
 * Sets up a throw at goal with probes in place of the real participants, so that tests can check
 * what the ball watch decides. Keeper, shooter and global probes all write plain text lines into
 * one shared log, which keeps their events in a single order across entities. The fixture builds
 * on the hall, adds the sound data, a selected shooter and two keepers, and offers helpers that
 * move the ball, fake a keeper's touch and look up started sounds.
 */
#pragma once

#include "Game/Components/TL_BallWatchComponent.h"
#include "Game/States/TL_ProfileManager.h"
#include "Game/States/TL_SelectionLogic.h"
#include "Game/States/TL_StatisticManager.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundSystem.h"
#include "settings/profile/ProfileStore.h"

#include "HallTestSupport.h"

#include <AL/al.h>

#include <memory>
#include <string>
#include <vector>

namespace gametest {

using Log = std::shared_ptr<std::vector<std::string>>;

// A keeper, as the keeper movement will be: it declares KeepedBall and LostBall and logs them.
class KeeperProbe : public QL::IEntityComponent {
public:
    // The probe shares ownership of the log, so lines can still be written for as long as any
    // probe lives.
    explicit KeeperProbe(Log log) : m_log(std::move(log)) {
        Provide<bool>(QL::Signals::KeepedBall);
        Provide<void>(QL::Signals::LostBall);
        Listen<KeeperProbe, bool>(QL::Signals::KeepedBall, &KeeperProbe::OnKeepedBall, this);
        Listen<KeeperProbe>(QL::Signals::LostBall, &KeeperProbe::OnLostBall, this);
    }
    void SetupFromBlueprint(const QL::Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnKeepedBall(bool value) {
        // The entity's key comes first, which tells the two keepers apart, as in
        // "keeper1.KeepedBall true".
        m_log->push_back(GetOwner()->GetObjectKey() + std::string(".KeepedBall ") + (value ? "true" : "false"));
    }
    void OnLostBall() { m_log->push_back(GetOwner()->GetObjectKey() + std::string(".LostBall")); }

private:
    Log m_log;
};

// The shooter's side of the outcome.
class ShooterProbe : public QL::IEntityComponent {
public:
    explicit ShooterProbe(Log log) : m_log(std::move(log)) {
        Provide<void>(QL::Signals::ThrowOffTarget);
        Provide<int>(QL::Signals::GoalCountChanged);
        Listen<ShooterProbe>(QL::Signals::ThrowOffTarget, &ShooterProbe::OnThrowOffTarget, this);
        Listen<ShooterProbe, int>(QL::Signals::GoalCountChanged, &ShooterProbe::OnGoalCountChanged, this);
    }
    void SetupFromBlueprint(const QL::Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnThrowOffTarget() { m_log->push_back(GetOwner()->GetObjectKey() + std::string(".ThrowOffTarget")); }
    void OnGoalCountChanged(int count) {
        // The count is part of the line, so a test expects the exact text, for example
        // "shooter.GoalCountChanged 1".
        m_log->push_back(std::string(GetOwner()->GetObjectKey()) + ".GoalCountChanged " + std::to_string(count));
    }

private:
    Log m_log;
};

// Hears the global outcome signals for as long as it lives.
class GlobalProbe {
public:
    // The ports belong to no entity and are registered directly with the registry. Their callbacks
    // hold a copy of the log pointer instead of the probe, so they do not depend on the probe's
    // address.
    explicit GlobalProbe(const Log& log)
        : m_registry(QL::SignalRegistry::GetInstance()),
          m_goal(std::make_shared<QL::SignalPortT<std::string>>(
              QL::Signals::GoalScored, [log](std::string team) { log->push_back("GoalScored " + team); })),
          m_event(std::make_shared<QL::SignalPortT<int>>(QL::Signals::MiniGameEvent, [log](int event) {
              log->push_back("MiniGameEvent " + std::to_string(event));
          })) {
        m_registry->RegisterPort(m_goal);
        m_registry->RegisterPort(m_event);
    }
    // Both ports must be taken out again, or the registry would go on calling them in later tests.
    // The shared pointer to the registry keeps it alive until that is done.
    ~GlobalProbe() {
        m_registry->UnregisterPort(m_goal);
        m_registry->UnregisterPort(m_event);
    }
    // A copy would share the same ports, and the first of the two to be destroyed would unregister
    // them for both.
    GlobalProbe(const GlobalProbe&) = delete;
    GlobalProbe& operator=(const GlobalProbe&) = delete;

private:
    std::shared_ptr<QL::SignalRegistry> m_registry;
    QL::SignalPortPtr m_goal;
    QL::SignalPortPtr m_event;
};

// The hall with the assembled data mounted (sounds.xml and the generated clips), a shooter of the home team
// selected, two keepers of the guest team (keeper1 defends -x, keeper2 +x) and a listener of the global signals.
class BallWatchTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        // Kept in a member because TearDown finds the directory again by comparing this path.
        m_data = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_data.c_str()));
        // The global probe comes before the entities, so it also hears anything sent while they
        // are being set up.
        m_hub = std::make_unique<GlobalProbe>(m_log);
        m_shooter = MakeShooter("shooter", "Home");
        QL::TL_SelectionLogic::GetInstance()->Select(m_shooter);
        m_keeper1 = MakeKeeper("keeper1", "KEEPER1");
        m_keeper2 = MakeKeeper("keeper2", "KEEPER-1");
    }

    void TearDown() override {
        // The global probe unregisters first, while the rest of the game state still exists. The
        // singletons follow before the hall is torn down, so that no selection, profile, statistic
        // or sound carries over into the next test.
        m_hub.reset();
        QL::TL_SelectionLogic::DestroyInstance();
        QL::TL_ProfileManager::DestroyInstance();
        QL::ProfileStore::DestroyInstance();
        QL::TL_StatisticManager::DestroyInstance();
        QL::SoundSystem::DestroyInstance();
        HallTest::TearDown();
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_data)
                VisFile_cl::RemoveDataDirectory(i);
    }

    // The probe is what declares the shooter's signals; without it the entity would be a bare one
    // with a team name.
    QL::GameEntity* MakeShooter(const char* key, const char* team) {
        QL::GameEntity* shooter = CreateEntity(key);
        shooter->AddComponent(new ShooterProbe(m_log));
        shooter->SetStringAttribute(QL::AttributeId(QL::kAttributeString, "Team"), team);
        return shooter;
    }

    // The tags matter as much as the probe: "Keeper" marks the role and the side tag ties the
    // keeper to one goal. The team defaults to the opponents of the home shooter.
    QL::GameEntity* MakeKeeper(const char* key, const char* sideTag, const char* team = "Guest") {
        QL::GameEntity* keeper = CreateEntity(key);
        keeper->AddComponent(new KeeperProbe(m_log));
        keeper->AddTag("Keeper");
        keeper->AddTag(sideTag);
        keeper->SetStringAttribute(QL::AttributeId(QL::kAttributeString, "Team"), team);
        return keeper;
    }

    // The match ball, kinematic, at the position.
    QL::GameEntity* HeldBall(const VisVector_cl& position) {
        QL::GameEntity* ball = NewBall(position);
        // Kinematic, the ball stays where it is put instead of falling, until a test moves or
        // throws it.
        ball->Fire<void>(QL::Signals::MakeBallKinematic);
        // m_watch is null until this helper has run and always refers to the ball made last.
        m_watch = ball->GetComponentOfType<QL::TL_BallWatchComponent>();
        return ball;
    }

    static void Throw(QL::GameEntity* ball) {
        ball->Fire<VisVector_cl>(QL::Signals::ThrowBallToPoint, VisVector_cl(2000.0f, 0.0f, 100.0f, 20.0f));
    }

    // One frame in which the kinematic ball moves to the position.
    void MoveTo(QL::GameEntity* ball, const VisVector_cl& position) {
        // The signal only requests the move; the frame after it carries it out. Unlike a teleport,
        // this gives the ball a real path between the two positions.
        ball->Fire<VisVector_cl>(QL::Signals::MoveKinematicBall, position);
        Frames(1);
    }

    // Puts the held ball at the position without a velocity; its entity follows with the next frame.
    static void Teleport(QL::GameEntity* ball, const VisVector_cl& position) {
        Actor(ball)->setGlobalPosition(position);
    }

    // Sends the signal the contact report would send, so a touch can be tested without bringing
    // two actors together.
    static void KeeperTouch(QL::GameEntity* ball, QL::GameEntity* keeper) {
        ball->Broadcast<VisTypedEngineObject_cl*>(QL::Signals::BallKeeper_Collision, keeper);
    }

    // Started instances of the group, finished or not.
    static int Started(const std::string& set, const std::string& group) {
        // Without a sound system nothing can have started, and the check avoids creating one just
        // to count.
        if (!QL::SoundSystem::HasInstance())
            return 0;
        int count = 0;
        for (const QL::SoundInstance& instance : QL::SoundSystem::GetInstance()->GetInstances())
            if (instance.m_set == set && instance.m_group == group)
                ++count;
        return count;
    }

    // The engine position of the group's first started instance, from its OpenAL source ((x, z, -y)).
    static VisVector_cl PlayedAt(const std::string& set, const std::string& group) {
        // Undoes the axis swap made for OpenAL. Engine (10, 20, 30) is stored as (10, 30, -20),
        // and (x, -z, y) turns that back into (10, 20, 30). Instances without a source are
        // skipped.
        for (const QL::SoundInstance& instance : QL::SoundSystem::GetInstance()->GetInstances())
            if (instance.m_set == set && instance.m_group == group && instance.m_source) {
                float x = 0, y = 0, z = 0;
                alGetSource3f(instance.m_source->GetALSource(), AL_POSITION, &x, &y, &z);
                return VisVector_cl(x, -z, y);
            }
        // A position far outside the hall, so a comparison with an expected place fails if nothing
        // was played.
        return VisVector_cl(-1e9f, -1e9f, -1e9f);
    }

    // Compares whole lines, so the entity's key and the value must both match.
    bool Logged(const std::string& line) const { return std::find(m_log->begin(), m_log->end(), line) != m_log->end(); }
    int CountLogged(const std::string& line) const {
        return static_cast<int>(std::count(m_log->begin(), m_log->end(), line));
    }

    std::string m_data;
    // Created with the fixture object, so it is ready before SetUp hands it to the probes.
    Log m_log = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<GlobalProbe> m_hub;
    QL::GameEntity* m_shooter = nullptr;
    QL::GameEntity* m_keeper1 = nullptr;
    QL::GameEntity* m_keeper2 = nullptr;
    QL::TL_BallWatchComponent* m_watch = nullptr;
};

} // namespace gametest
