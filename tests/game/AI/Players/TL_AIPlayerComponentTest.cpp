/*
 * Steps the player's AI component through frames and checks where its home lies, when it idles and
 * how it wanders to a drawn point and back. Some tests use a recorder that counts stops and walks,
 * while the last loads the sample blueprint and lets the real movement carry the entity. State 0
 * is the start, 12 is idle and 14 is wandering. Draws come from one global generator, so a test
 * that predicts one seeds it and replays the sequence on a copy. Steering vectors hold the
 * engine's x, z, y, which makes engine (1, 1, 0) steering (1, 0, 1).
 */
#include "Game/AI/Players/TL_AIPlayerComponent.h"

#include "Game/AI/Players/TL_AIScriptFunctions.h"
#include "Game/ScriptTypes.h"

#include "game/AI/Players/AIComponentTestSupport.h"
#include "game/Components/BallCourtTestSupport.h"

#include "Game/Components/TL_PlayerMovementComponent.h"

#include <platform/core/app/VisFile_cl.h>
#include <platform/engineplugin/VLuaHelpers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace QL;

namespace {

class TL_AIPlayerComponentTest : public aitest::AIComponentTest {
protected:
    // A null team leaves TEAM_ID unset, which is a case of its own. The attribute goes in through
    // the callback because the component has already picked its home by the time NewAIEntity
    // returns.
    TL_AIPlayerComponent* NewPlayer(const char* team, const VisVector_cl& position, GameEntity** entity,
                                    aitest::RecordingMovement** movement = nullptr) {
        return NewAIEntity<TL_AIPlayerComponent>("player", position, 0.0f, entity, movement, [team](GameEntity& e) {
            if (team)
                e.AddStringAttributeByName("TEAM_ID", team);
        });
    }

    // A seed whose first draw gives Chance(15) false, so the idle player goes wandering.
    static uint32_t WanderingSeed() {
        // Rolls 0 to 15 count as a hit, so the first seed with a roll of 16 to 99 is taken. The
        // search uses a generator of its own and leaves the global one untouched.
        for (uint32_t seed = 1;; ++seed) {
            MersenneTwister copy;
            copy.Seed(seed);
            if (copy.Next() % 100u > 15u)
                return seed;
        }
    }
};

TEST_F(TL_AIPlayerComponentTest, TheTeamNumberPicksTheHomeHalf) {
    // The expectations fit a rule of odd numbers at x = -800 and even ones at 800: "-3" is odd
    // despite its sign, "12x" reads as 12, and "abc" reads as 0, the same side as a missing
    // attribute.
    const struct {
        const char* team;
        float x;
    } cases[] = {{"3", -800.0f}, {"4", 800.0f}, {"abc", 800.0f}, {"-3", -800.0f}, {"12x", 800.0f}, {nullptr, 800.0f}};
    for (const auto& c : cases) {
        GameEntity* entity = nullptr;
        TL_AIPlayerComponent* player = NewPlayer(c.team, VisVector_cl(0, 0, 0), &entity);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetAgent()->GetData().m_wanderCentre, SteerVector(c.x, 0.0f, 1.0f)) << (c.team ? c.team : "");
        // Built and started in INIT.
        ASSERT_NE(player->GetFSM().GetCurrentState(), nullptr);
        EXPECT_EQ(player->GetFSM().GetCurrentState()->stateId, 0);
        // The three are the states 0, 12 and 14 that the tests below pass through.
        EXPECT_EQ(player->GetFSM().GetStates().size(), 3u);
        // Freed inside the loop, so that the next case does not start with this player still in
        // the world.
        entity->Free();
        Vision::Game.FreeRemovedEntities();
    }
}

TEST_F(TL_AIPlayerComponentTest, WithoutWanderingThePlayerStaysIdleAndStopsEveryFrame) {
    GameEntity* entity = nullptr;
    aitest::RecordingMovement* movement = nullptr;
    TL_AIPlayerComponent* player = NewPlayer("3", VisVector_cl(100, 200, 0), &entity, &movement);
    entity->Fire<void>(Signals::EnableAI);
    entity->Fire<void>(Signals::EnableFSM);
    Frame({entity});
    EXPECT_EQ(player->GetAgent()->GetData().m_iCurrentState, 12);
    // Counted from after the frame that leaves the start state, so the sum below covers idle
    // frames alone.
    const int stops = movement->m_stops;
    // 400 frames of 1/60 s are more than 6 s, well past the 1 s interval after which a wandering
    // player would first draw.
    for (int i = 0; i < 400; ++i)
        Frame({entity});
    EXPECT_EQ(player->GetAgent()->GetData().m_iCurrentState, 12);
    EXPECT_EQ(movement->m_stops, stops + 400);
    EXPECT_EQ(movement->m_walks, 0);
}

TEST_F(TL_AIPlayerComponentTest, AScriptSendsThePlayerToAPointAroundTheCentreAndBack) {
    GameEntity* entity = nullptr;
    aitest::RecordingMovement* movement = nullptr;
    TL_AIPlayerComponent* player = NewPlayer("3", VisVector_cl(1, 1, 0), &entity, &movement);
    AIAgent* agent = player->GetAgent();
    agent->SetMaxSpeed(150.0f);
    agent->SetMaxForce(1000.0f);

    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    ScriptTypes::CreateWrapperClasses(L);
    ASSERT_EQ(luaL_dofile(L, tltest::FixturePath("ai/ai_wander.lua").c_str()), 0) << lua_tostring(L, -1);
    lua_getglobal(L, "StartWandering");
    LUA_CreateObjectProxy(L, player);
    ASSERT_EQ(lua_pcall(L, 1, 0, 0), 0) << lua_tostring(L, -1);
    // The script is needed just for the setup: its settings live in the agent's data, and the
    // frames below run without a Lua state.
    lua_close(L);
    const AIAgentData& data = agent->GetData();
    EXPECT_TRUE(data.m_bAiEnabled);
    EXPECT_TRUE(data.m_bFsmEnabled);
    EXPECT_TRUE(data.m_bWandering);
    EXPECT_EQ(data.m_fWanderingRadius, 300.0f);
    EXPECT_EQ(data.m_fTargetPrecision, 30.0f);
    // The centre is no longer the home of team 3 at x = -800 but the spot where the player stands.
    const SteerVector centre(1.0f, 0.0f, 1.0f);
    EXPECT_EQ(data.m_wanderCentre, centre);

    // The copy is taken after seeding and before any frame, then skips the one draw that Chance
    // uses up. Its next number is therefore the angle the component will draw; another draw in
    // between would shift the sequence and break the prediction.
    GetRandomGenerator().Seed(WanderingSeed());
    MersenneTwister copy = GetRandomGenerator();
    copy.Next();
    const float angle = RandomFloat(copy, 0.0f, 360.0f) * 0.017453292f;
    const SteerVector u = centre.Normalised();
    // Turns the centre's own direction about the vertical axis and goes 299.5 along it, just
    // inside the radius of 300. With u = (0.707, 0, 0.707), an angle of 0 gives about (212.8, 0,
    // 212.8), while 90 degrees adds 211.8 to x and takes 211.8 from z.
    const SteerVector drawn = centre + SteerVector(std::sin(angle) * u.z + std::cos(angle) * u.x, u.y,
                                                   std::cos(angle) * u.z - std::sin(angle) * u.x) *
                                           299.5f;
    EXPECT_NEAR((drawn - centre).Length(), 299.5f, 1e-3f);

    int frames = 0;
    // The cap turns a player that never leaves idle into a failed check instead of an endless
    // loop.
    while (data.m_iCurrentState != 14 && frames < 200) {
        Frame({entity});
        ++frames;
    }
    ASSERT_EQ(data.m_iCurrentState, 14);
    // The interval of 1 s before the first draw, measured by the agent's clock.
    EXPECT_GE(frames, 60);

    frames = 0;
    // A reference, so the loop sees each change the component makes to the target.
    const SteerVector& target = agent->GetParameters().m_target.m_targetPoint;
    // Covers the way out and the wait there: the loop ends when the target switches from the drawn
    // point to the centre. The point itself must already be set after the first wandering frame.
    while (!(target == centre) && frames < 2000) {
        Frame({entity});
        ++frames;
        if (frames == 1) {
            ASSERT_EQ(target, drawn);
        }
    }
    ASSERT_EQ(target, centre);
    const SteerVector there = agent->GetPosition();
    // Arrival is judged with the precision of 30 set by the script, so the player may turn back
    // that far short of the point on either axis.
    EXPECT_LT(std::fabs(there.x - drawn.x), 30.0f);
    EXPECT_LT(std::fabs(there.z - drawn.z), 30.0f);
    EXPECT_EQ(data.m_fProgressTimer, 0.0f);

    frames = 0;
    // The way home is still state 14; the return to idle comes on arrival and clears the target to
    // zero.
    while (data.m_iCurrentState == 14 && frames < 2000) {
        Frame({entity});
        ++frames;
    }
    EXPECT_EQ(data.m_iCurrentState, 12);
    // The wander ended with "WAIT".
    EXPECT_EQ(player->GetFSM().GetStates().at(14).lastInput, 6);
    EXPECT_EQ(target, kSteerZero);
    const SteerVector home = agent->GetPosition();
    EXPECT_LT(std::fabs(home.x - centre.x), 30.0f);
    EXPECT_LT(std::fabs(home.z - centre.z), 30.0f);
    EXPECT_FALSE(movement->m_walking);
}

TEST_F(TL_AIPlayerComponentTest, TheWaitAtThePointLastsThreeSeconds) {
    GameEntity* entity = nullptr;
    aitest::RecordingMovement* movement = nullptr;
    TL_AIPlayerComponent* player = NewPlayer("4", VisVector_cl(1, 1, 0), &entity, &movement);
    AIAgentData& data = player->GetAgent()->GetData();
    // Sets by hand what the script set in the test above, including a centre that replaces the
    // home of team 4.
    data.m_bAiEnabled = true;
    data.m_bFsmEnabled = true;
    data.m_bWandering = true;
    data.m_wanderCentre = SteerVector(1.0f, 0.0f, 1.0f);
    data.m_fWanderingRadius = 300.0f;
    data.m_fTargetPrecision = 30.0f;
    Frame({entity});
    // Standing on a point that is not home: the wait counts 3 s of frame time, stopping every frame.
    player->GetAgent()->GetParameters().m_target.m_targetPoint = SteerVector(10.0f, 0.0f, 10.0f);
    // Asking for the state directly passes over the idle interval and its random roll. The target
    // is 9 away on each axis, within the precision of 30, so the wait starts without a walk.
    data.m_iRequestedState = 14;
    int waits = 0;
    const int stops = movement->m_stops;
    for (int i = 0; i < 400 && !(player->GetAgent()->GetParameters().m_target.m_targetPoint == data.m_wanderCentre);
         ++i) {
        Frame({entity});
        ++waits;
    }
    // 180 frames of 1/60 s, give or take the float sum.
    EXPECT_GE(waits, 180);
    EXPECT_LE(waits, 182);
    // The frame that turns the target to the centre does not stop the movement, hence one stop
    // fewer than frames: 181 frames give 180 stops.
    EXPECT_EQ(movement->m_stops - stops, waits - 1);
}

TEST_F(TL_AIPlayerComponentTest, ADrawnPointOutsideTheRadiusLeavesTheTargetAtTheOrigin) {
    GameEntity* entity = nullptr;
    // The home of team 4 is (800, 0, 1), 1200 away in x and 1499 in z, about 1920 in all. A point
    // 299.5 from either place is at least 1620 from the other, so the result holds for any angle
    // and no seed is needed.
    TL_AIPlayerComponent* player = NewPlayer("4", VisVector_cl(2000, 1500, 0), &entity);
    AIAgentData& data = player->GetAgent()->GetData();
    data.m_bAiEnabled = true;
    data.m_bFsmEnabled = true;
    data.m_bWandering = true;
    data.m_fWanderingRadius = 300.0f;
    data.m_fTargetPrecision = 30.0f;
    Frame({entity});
    data.m_iRequestedState = 14;
    // The state goes on for several frames with no target, neither ending nor picking a point.
    for (int i = 0; i < 3; ++i) {
        Frame({entity});
        EXPECT_EQ(data.m_iCurrentState, 14);
        EXPECT_EQ(player->GetAgent()->GetParameters().m_target.m_targetPoint, kSteerZero);
        EXPECT_EQ(data.m_currentTargetPos, kSteerZero);
    }
}

TEST_F(TL_AIPlayerComponentTest, RandomPointsLieOnTheCircleTurnedFromTheCentresDirection) {
    GetRandomGenerator().Seed(77);
    MersenneTwister copy = GetRandomGenerator();
    const float angle = RandomFloat(copy, 0.0f, 360.0f) * 0.017453292f;
    const SteerVector point = TL_AIPlayerComponent::RandomPointAround(SteerVector(800, 0, 0), 100.0f);
    // The direction here is (1, 0, 0), which leaves cos for x and -sin for z. The radius is used
    // in full, so the 0.5 taken off in the wandering test is not taken off in this function.
    aitest::ExpectNear(point, SteerVector(800.0f + std::cos(angle) * 100.0f, 0.0f, -std::sin(angle) * 100.0f), 1e-3f);
    // A centre at the origin keeps its (zero) direction.
    EXPECT_EQ(TL_AIPlayerComponent::RandomPointAround(kSteerZero, 100.0f), kSteerZero);
}

// Records the animations the movement plays.
class AnimationProbe : public IEntityComponent {
public:
    AnimationProbe() {
        // Registered on construction, which is why the attach and detach hooks can stay empty.
        Listen<AnimationProbe, std::string>(Signals::SetAnimation, &AnimationProbe::OnSetAnimation, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnSetAnimation(std::string name) { m_animations.push_back(name); }
    // Searches the whole history, so it tells whether the animation was ever set, not whether it
    // is playing now.
    bool Played(const std::string& name) const {
        for (const std::string& animation : m_animations)
            if (animation == name)
                return true;
        return false;
    }
    std::vector<std::string> m_animations;
};

// The field player of the sample blueprint, with its real movement and animation, on the fixture court.
class TL_AISamplePlayerTest : public aitest::AIComponentTestOn<gametest::BallCourtTest> {
protected:
    void SetUp() override {
        AIComponentTestOn::SetUp();
        m_generated = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_generated.c_str()));
    }

    void TearDown() override {
        // The entities go first, while the data directory and the base fixture they were made with
        // are still in place.
        FreeAllEntities();
        // Runs backwards because removing an entry moves the later ones down, which a forward loop
        // would skip over.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_generated)
                VisFile_cl::RemoveDataDirectory(i);
        AIComponentTestOn::TearDown();
    }

    void CourtFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // The agent's clock reads this counter, so it moves on by one step before each frame.
            // Calling Frames alone would advance the world while the AI's intervals stood still.
            m_counter += static_cast<LONGLONG>(m_step * aitest::kNanosecondsPerSecond);
            SetPerformanceCounterOverride(&m_counter);
            Frames(1);
        }
    }

    std::string m_generated;
};

TEST_F(TL_AISamplePlayerTest, TheSampleFieldPlayerStandsUntilAScriptSendsItWandering) {
    GameEntity* entity = NewEntity("sample player", "XMLData\\blueprints\\fieldplayer.xml");
    ASSERT_NE(entity, nullptr);
    // Placed before InitFunction, so the component starts out from this spot.
    entity->SetPosition(VisVector_cl(1, 1, 0));
    entity->InitFunction();
    auto* player = entity->GetComponentOfType<TL_AIPlayerComponent>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(entity->GetComponentOfType<TL_PlayerMovementComponent>(), nullptr);
    EXPECT_TRUE(entity->HasTag("fieldplayer"));
    AIAgent* agent = player->GetAgent();
    const AIAgentData& data = agent->GetData();
    // TEAM_ID "3" of the blueprint: the home at x = -800.
    EXPECT_EQ(data.m_wanderCentre, SteerVector(-800.0f, 0.0f, 1.0f));
    auto* probe = new AnimationProbe();
    entity->AddComponent(probe);

    // Switched on without wandering, it stays idle and the movement never walks.
    entity->Fire<void>(Signals::EnableAI);
    entity->Fire<void>(Signals::EnableFSM);
    CourtFrames(120);
    EXPECT_EQ(data.m_iCurrentState, 12);
    EXPECT_FALSE(probe->Played("anim_jog_forward"));
    EXPECT_LT(entity->GetPosition().x - 1.0f, 1.0f);

    agent->SetMaxSpeed(150.0f);
    agent->SetMaxForce(1000.0f);
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    ScriptTypes::CreateWrapperClasses(L);
    ASSERT_EQ(luaL_dofile(L, tltest::FixturePath("ai/ai_wander.lua").c_str()), 0) << lua_tostring(L, -1);
    lua_getglobal(L, "StartWandering");
    LUA_CreateObjectProxy(L, player);
    ASSERT_EQ(lua_pcall(L, 1, 0, 0), 0) << lua_tostring(L, -1);
    lua_close(L);
    ASSERT_TRUE(data.m_bWandering);

    uint32_t seed = 1;
    // The same search as WanderingSeed, which belongs to a fixture this one does not derive from.
    for (;; ++seed) {
        MersenneTwister copy;
        copy.Seed(seed);
        if (copy.Next() % 100u > 15u)
            break;
    }
    GetRandomGenerator().Seed(seed);
    int frames = 0;
    while (data.m_iCurrentState != 14 && frames < 400) {
        CourtFrames(1);
        ++frames;
    }
    ASSERT_EQ(data.m_iCurrentState, 14);
    // The point is drawn in the first wandering frame.
    CourtFrames(1);
    const SteerVector drawn = agent->GetParameters().m_target.m_targetPoint;
    // The angle is not predicted here, so the check is only that the point lies on the circle
    // around the centre.
    ASSERT_NEAR((drawn - SteerVector(1.0f, 0.0f, 1.0f)).Length(), 299.5f, 1e-2f);
    // Measured on the ground plane: the engine's y pairs with the steering z, and height is left
    // out. Each call reads the entity's current position.
    const auto distanceToDrawn = [&] {
        const VisVector_cl at = entity->GetPosition();
        return std::hypot(at.x - drawn.x, at.y - drawn.z);
    };
    const float start = distanceToDrawn();
    const VisVector_cl from = entity->GetPosition();
    float nearest = start;
    for (int i = 0; i < 60; ++i) {
        CourtFrames(1);
        // Keeps the closest approach, so a swerve in the last frames does not hide that the player
        // came nearer.
        nearest = std::min(nearest, distanceToDrawn());
        // The agent follows the entity the movement moves, placed at its think before the physics step.
        const VisVector_cl at = entity->GetPosition();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        aitest::ExpectNear(agent->GetPosition(), SteerVector(at.x, at.z, at.y), 10.0f);
    }
    // The real movement jogs it toward the drawn point, turned by the AI.
    EXPECT_TRUE(probe->Played("anim_jog_forward"));
    EXPECT_GT(entity->GetPosition().GetDistance(from), 100.0f);
    EXPECT_LT(nearest, start - 50.0f);
    EXPECT_EQ(data.m_iCurrentState, 14);
}

} // namespace
