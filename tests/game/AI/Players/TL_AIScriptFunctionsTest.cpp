/*
 * Checks the Lua functions of the AI components, first as a plain table and then by running short
 * chunks against live objects. A test binds a component or entity to a Lua global, passes code to
 * Run, and reads the effect back from the agent, its data or the Lua stack. Calls take effect at
 * once, except that a requested state is only noted and is taken up by the next frame. Tests that
 * need that step call Frame themselves.
 */
#include "Game/AI/Players/TL_AIScriptFunctions.h"

#include "Game/ScriptTypes.h"

#include "game/AI/Players/AIComponentTestSupport.h"

#include <platform/engineplugin/VLuaHelpers.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace QL;

namespace {

// The position of a name is part of the check: entry i must equal kAIScriptMethods[i], so a method
// added to the table needs its name at the same place here. A missing name would leave a null
// pointer at the end, and one too many would not compile. The test of return values also walks
// this list and derives its calls from the spelling of the names.
const char* const kNames[kAIScriptMethodCount] = {"GetAIEntityID",
                                                  "ActivateAI",
                                                  "DeactivateAI",
                                                  "SetMaxForce",
                                                  "SetMaxSpeed",
                                                  "SetRadius",
                                                  "SetMass",
                                                  "InitWalkSpeed",
                                                  "InitRunSpeed",
                                                  "RandomizeWalkSpeed",
                                                  "SetTargetPrecision",
                                                  "ActivateRunMode",
                                                  "DeactivateRunMode",
                                                  "GetFSMState",
                                                  "SetFSMState",
                                                  "InitFSM",
                                                  "ActivateFSM",
                                                  "DeactivateFSM",
                                                  "AddSteeringBehavior",
                                                  "RemoveSteeringBehavior",
                                                  "ClearSteeringBehaviors",
                                                  "SetSpeedScalingFactor",
                                                  "SetFollowDistance",
                                                  "SetFollowOffset",
                                                  "SetTargetEntity",
                                                  "SetFleeRange",
                                                  "GetFleeMinDistance",
                                                  "GetFleeMaxDistance",
                                                  "SetObstacleCollisionTime",
                                                  "GetObstacleCollisionTime",
                                                  "SetNeighborCollisionTime",
                                                  "GetNeighborCollisionTime",
                                                  "EnableNeighborCollection",
                                                  "DisableNeighborCollection",
                                                  "FollowFixPath",
                                                  "IsArrived",
                                                  "SetExitLocator",
                                                  "SetWanderingRadius",
                                                  "ActivateScriptControl",
                                                  "DeactivateScriptControl",
                                                  "ActivateHumanDetection",
                                                  "DeactivateHumanDetection",
                                                  "ActivateWandering",
                                                  "DeactivateWandering",
                                                  "ActivateIdle",
                                                  "DeactivateIdle",
                                                  "ActivateFollowing",
                                                  "DeactivateFollowing",
                                                  "ActivateFlee",
                                                  "DeactivateFlee",
                                                  "ActivateMaxHomeDistance",
                                                  "DeactivateMaxHomeDistance",
                                                  "ActivateAIDetection",
                                                  "DeactivateAIDetection"};

TEST(AIScriptMethodsTest, TheTableHoldsTheFiftyFourMethodsInOrder) {
    for (int i = 0; i < kAIScriptMethodCount; ++i) {
        // Ends the test on a null name, since the table would then be shorter than its count says.
        ASSERT_NE(kAIScriptMethods[i].name, nullptr) << i;
        EXPECT_STREQ(kAIScriptMethods[i].name, kNames[i]) << i;
        EXPECT_NE(kAIScriptMethods[i].func, nullptr) << i;
    }
    // The table has one entry beyond the count, with null name and function. Lua's registration
    // functions find the end of such a list by that entry, so it has to stay last.
    EXPECT_EQ(kAIScriptMethods[kAIScriptMethodCount].name, nullptr);
    EXPECT_EQ(kAIScriptMethods[kAIScriptMethodCount].func, nullptr);
}

// A script state with the wrapper classes and the component's proxy as the global "ai".
class TL_AIScriptFunctionsTest : public aitest::AIComponentTest {
protected:
    void SetUp() override {
        aitest::AIComponentTest::SetUp();
        L = luaL_newstate();
        luaL_openlibs(L);
        // Done before any Bind, because the proxies rely on these classes.
        ScriptTypes::CreateWrapperClasses(L);
    }
    void TearDown() override {
        // Closed in the reverse order of SetUp, so the script state is gone before the base
        // fixture is taken down.
        lua_close(L);
        aitest::AIComponentTest::TearDown();
    }

    void Bind(const char* name, VisTypedEngineObject_cl* object) {
        // The proxy is left on top of the stack and lua_setglobal takes it off again, so binding
        // keeps the stack level. Binding a name a second time replaces the earlier object.
        LUA_CreateObjectProxy(L, object);
        lua_setglobal(L, name);
    }

    // "" when the chunk ran, else its error text.
    std::string Run(const std::string& code) {
        // A syntax error and a runtime error both give a nonzero result and come back as text,
        // which lets a test expect either outcome without stopping.
        if (luaL_dostring(L, code.c_str()) == 0)
            return "";
        // Copied before the pop, because the characters belong to Lua and may be collected once
        // the value is off the stack.
        std::string error = lua_tostring(L, -1);
        lua_pop(L, 1);
        return error;
    }

    // Lua puts the chunk's name and line in front of a message, so tests compare just the end. The
    // size check comes first: for a text shorter than the ending, the unsigned subtraction would
    // wrap to a huge position and compare would throw.
    static bool EndsWith(const std::string& text, const std::string& end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    lua_State* L = nullptr;
};

TEST_F(TL_AIScriptFunctionsTest, ArgumentsAreCheckedBeforeAnythingChanges) {
    GameEntity* entity = nullptr;
    TL_AIPlayerComponent* player = NewAIEntity<TL_AIPlayerComponent>("player", VisVector_cl(0, 0, 0), 0.0f, &entity);
    Bind("ai", player);
    const AIAgentData& data = player->GetAgent()->GetData();
    // The object itself is reported as argument 2, the first real argument as 3 and the second as
    // 4. Lua takes one off for a call written with a colon, so the same missing vector is #2 in
    // ai:IsArrived() and #3 in ai.IsArrived(ai). Types are strict too: SetFSMState refuses the
    // number 12, although Lua itself would turn it into a string.
    const struct {
        const char* code;
        const char* error;
    } cases[] = {
        {"ai:IsArrived()", "bad argument #2 to 'IsArrived' (Expected VisVector_cl)"},
        {"ai.IsArrived(ai)", "bad argument #3 to 'IsArrived' (Expected VisVector_cl)"},
        {"ai.GetAIEntityID(5)",
         "bad argument #2 to 'GetAIEntityID' (Expected native object of type TL_AIBaseComponent*)"},
        {"ai.ActivateAI('text')",
         "bad argument #2 to 'ActivateAI' (Expected native object of type TL_AIBaseComponent*)"},
        {"ai:SetMaxSpeed('fast')", "bad argument #2 to 'SetMaxSpeed' (Expected float)"},
        {"ai:SetFSMState(12)", "bad argument #2 to 'SetFSMState' (Expected const char*)"},
        {"ai:AddSteeringBehavior('SEEKFORTARGET_BEHAVIOR')",
         "bad argument #3 to 'AddSteeringBehavior' (Expected float)"},
        {"ai:RandomizeWalkSpeed(1)", "bad argument #3 to 'RandomizeWalkSpeed' (Expected float)"},
        {"ai:SetTargetEntity(3)", "bad argument #2 to 'SetTargetEntity' (Expected VisTypedEngineObject_cl*)"},
        {"ai:SetFollowOffset(1)", "bad argument #2 to 'SetFollowOffset' (Expected VisVector_cl)"},
    };
    for (const auto& c : cases) {
        const std::string error = Run(c.code);
        EXPECT_TRUE(EndsWith(error, c.error)) << c.code << ": " << error;
    }
    // RandomizeWalkSpeed and AddSteeringBehavior were each called with a good first argument and
    // no second one. Values still at their start show that all arguments are read before the first
    // is applied.
    EXPECT_EQ(data.m_fWalkSpeed, 0.0f);
    EXPECT_FALSE(player->GetAgent()->GetParameters().m_behaviours.m_active[SEEKFORTARGET_BEHAVIOR]);
}

TEST_F(TL_AIScriptFunctionsTest, GettersLeaveOneValueAndTheOthersNone) {
    GameEntity* entity = nullptr;
    TL_AIKeeperComponent* keeper = NewAIEntity<TL_AIKeeperComponent>("keeper", VisVector_cl(0, 0, 0), 0.0f, &entity);
    Bind("ai", keeper);
    for (int i = 0; i < kAIScriptMethodCount; ++i) {
        const std::string name = kNames[i];
        // IsArrived is the one function that returns a value without "Get" in its name.
        const bool getter = name.compare(0, 3, "Get") == 0 || name == "IsArrived";
        // The first match wins, so the functions that need a vector, a string, two values or an
        // object must stand before the general rule that gives 1 to names starting with "Set" or
        // "Init". What is left, such as the "Activate" and "Get" names, is called without
        // arguments.
        const std::string arguments =
            name == "IsArrived" || name == "SetFollowOffset"                                        ? "{x=1, y=2, z=3}"
            : name == "SetFSMState" || name == "RemoveSteeringBehavior" || name == "SetExitLocator" ? "'IDLE'"
            : name == "AddSteeringBehavior"                                                         ? "'NO_BEHAVIOR', 1"
            : name == "RandomizeWalkSpeed"                                                          ? "1, 2"
            : name == "SetTargetEntity"                                                             ? "ai"
            : name.compare(0, 3, "Set") == 0 || name.compare(0, 4, "Init") == 0                     ? "1"
                                                                                                    : "";
        // The leading "return" hands the call's results on to the chunk, where they can be
        // counted. SetMass becomes "return ai:SetMass(1)" and must yield nothing. InitFSM is taken
        // out here because it starts with "Init" but needs no argument.
        const std::string code = "return ai:" + name + "(" + (name == "InitFSM" ? "" : arguments) + ")";
        // The call removes the loaded chunk from the stack, so the growth over this height is
        // exactly the number of results.
        const int top = lua_gettop(L);
        ASSERT_EQ(luaL_loadstring(L, code.c_str()), 0) << code;
        ASSERT_EQ(lua_pcall(L, 0, LUA_MULTRET, 0), 0) << code << ": " << lua_tostring(L, -1);
        EXPECT_EQ(lua_gettop(L) - top, getter ? 1 : 0) << code;
        if (getter) {
            // lua_isstring and lua_isnumber also accept values that convert, such as a number for
            // a string, so this checks usable kinds rather than exact types.
            const bool typed = name == "GetFSMState" ? lua_isstring(L, -1) != 0
                               : name == "IsArrived" ? lua_isboolean(L, -1)
                                                     : lua_isnumber(L, -1) != 0;
            EXPECT_TRUE(typed) << code;
        }
        // Drops the results, so that each name starts from the same stack height.
        lua_settop(L, top);
    }
}

TEST_F(TL_AIScriptFunctionsTest, TheFunctionsSetTheAgentAndItsData) {
    GameEntity* entity = nullptr;
    TL_AIPlayerComponent* player = NewAIEntity<TL_AIPlayerComponent>("player", VisVector_cl(0, 0, 0), 0.0f, &entity);
    Bind("ai", player);
    AIAgent* agent = player->GetAgent();
    const AIAgentData& d = agent->GetData();
    // The cases share one player and run in order, and some build on earlier ones.
    // RandomizeWalkSpeed(1, 2) adds to the 7 set by InitWalkSpeed, giving a speed from 8 up to but
    // not including 9. FollowFixPath overwrites the request for 14 with 11, as no frame runs in
    // between, and the "Deactivate" cases need their flag set before. SetFollowOffset keeps x, y,
    // z as written, without the swap of y and z that engine positions get.
    const struct {
        const char* code;
        // Run after the chunk. The lambdas capture by reference, so they see the agent as the call
        // left it.
        std::function<bool()> holds;
    } cases[] = {
        {"ai:ActivateAI()", [&] { return d.m_bAiEnabled; }},
        {"ai:SetMaxForce(3)", [&] { return agent->GetMaxForce() == 3.0f; }},
        {"ai:SetMaxSpeed(4)", [&] { return agent->GetMaxSpeed() == 4.0f; }},
        {"ai:SetRadius(5)", [&] { return agent->GetRadius() == 5.0f; }},
        {"ai:SetMass(6)", [&] { return agent->GetMass() == 6.0f; }},
        {"ai:InitWalkSpeed(7)", [&] { return d.m_fWalkSpeed == 7.0f; }},
        {"ai:InitRunSpeed(8)", [&] { return d.m_fRunSpeed == 8.0f; }},
        {"ai:RandomizeWalkSpeed(1, 2)", [&] { return d.m_fWalkSpeed >= 8.0f && d.m_fWalkSpeed < 9.0f; }},
        {"ai:ActivateRunMode()", [&] { return d.m_bRunMode; }},
        {"ai:SetFSMState('WANDERING')", [&] { return d.m_iRequestedState == 14; }},
        {"ai:FollowFixPath()", [&] { return d.m_iRequestedState == 11; }},
        {"ai:AddSteeringBehavior('SEEKFORTARGET_BEHAVIOR', 0.5)",
         [&] {
             // Index 2 is SEEKFORTARGET_BEHAVIOR. Adding it sets both the flag and the weight.
             return agent->GetParameters().m_behaviours.m_active[2] &&
                    agent->GetParameters().m_behaviours.m_weights[2] == 0.5f;
         }},
        {"ai:RemoveSteeringBehavior('SEEKFORTARGET_BEHAVIOR')",
         [&] {
             // Removing also puts the weight back to 1, so the 0.5 from the case before does not
             // linger.
             return !agent->GetParameters().m_behaviours.m_active[2] &&
                    agent->GetParameters().m_behaviours.m_weights[2] == 1.0f;
         }},
        {"ai:SetSpeedScalingFactor(0.5)", [&] { return d.m_fSpeedScale == 0.5f; }},
        {"ai:SetFollowDistance(9)", [&] { return d.m_fFollowDistance == 9.0f; }},
        {"ai:SetFollowOffset({x=1, y=2, z=3})", [&] { return d.m_followOffset == SteerVector(1, 2, 3); }},
        {"ai:SetObstacleCollisionTime(11)",
         [&] { return agent->GetParameters().m_obstacle.m_fMinTimeToCollision == 11.0f; }},
        {"ai:SetNeighborCollisionTime(12)",
         [&] { return agent->GetParameters().m_neighbour.m_fMinTimeToCollision == 12.0f; }},
        {"ai:EnableNeighborCollection()", [&] { return agent->GetParameters().m_neighbour.m_bSearch; }},
        {"ai:SetExitLocator('exit')", [&] { return d.m_exitLocator == "exit"; }},
        {"ai:SetWanderingRadius(13)", [&] { return d.m_fWanderingRadius == 13.0f; }},
        {"ai:ActivateScriptControl()", [&] { return d.m_bScriptControl; }},
        {"ai:DeactivateScriptControl()", [&] { return !d.m_bScriptControl; }},
        {"ai:ActivateHumanDetection()", [&] { return d.m_bHumanDetection; }},
        {"ai:ActivateWandering()", [&] { return d.m_bWandering && d.m_wanderCentre == SteerVector(1, 0, 1); }},
        {"ai:ActivateIdle()", [&] { return d.m_bIdle; }},
        {"ai:ActivateFollowing()", [&] { return d.m_bFollowing; }},
        {"ai:ActivateFlee()", [&] { return d.m_bFlee; }},
        {"ai:ActivateMaxHomeDistance()", [&] { return d.m_bMaxHomeDistance; }},
        {"ai:ActivateAIDetection()", [&] { return d.m_bAiDetection; }},
        {"ai:ActivateFSM()", [&] { return d.m_bFsmEnabled; }},
        {"ai:DeactivateFSM()", [&] { return !d.m_bFsmEnabled; }},
        {"ai:DeactivateAIDetection() ai:DeactivateFlee() ai:DeactivateIdle() ai:DeactivateWandering()",
         [&] { return !d.m_bAiDetection && !d.m_bFlee && !d.m_bIdle && !d.m_bWandering; }},
        {"ai:ClearSteeringBehaviors()", [&] { return !agent->GetParameters().m_behaviours.m_bPriority; }},
        {"ai:DeactivateAI()", [&] { return !d.m_bAiEnabled; }},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.code), "") << c.code;
        EXPECT_TRUE(c.holds()) << c.code;
    }
    // No step has recorded a state yet.
    EXPECT_EQ(Run("assert(ai:GetFSMState() == 'Invalid')"), "");
}

TEST_F(TL_AIScriptFunctionsTest, NamesThatMatchNothingChangeNothing) {
    GameEntity* entity = nullptr;
    TL_AIKeeperComponent* keeper = NewAIEntity<TL_AIKeeperComponent>("keeper", VisVector_cl(0, 0, 0), 0.0f, &entity);
    Bind("ai", keeper);
    AIAgentData& d = keeper->GetAgent()->GetData();
    for (const char* name : {"Invalid", "invalid"}) {
        // -1 means that no state is requested. It is set again for each name, so one wrong match
        // cannot carry over to the next.
        d.m_iRequestedState = -1;
        EXPECT_EQ(Run(std::string("ai:SetFSMState('") + name + "')"), "");
        EXPECT_EQ(d.m_iRequestedState, -1) << name;
    }
    // A copy by value, needed because the set read after the call is a reference to the live one
    // and would compare equal to itself.
    const BehaviourSet before = keeper->GetAgent()->GetParameters().m_behaviours;
    // Names are compared by case: the lower-case spelling of a real behaviour is expected to find
    // nothing. Neither call raises an error.
    EXPECT_EQ(Run("ai:AddSteeringBehavior('NO_BEHAVIOR', 1) ai:RemoveSteeringBehavior('seekfortarget_behavior')"), "");
    const BehaviourSet& after = keeper->GetAgent()->GetParameters().m_behaviours;
    for (int i = 0; i < BEHAVIOR_NUM; ++i) {
        EXPECT_EQ(after.m_active[i], before.m_active[i]);
        EXPECT_EQ(after.m_weights[i], before.m_weights[i]);
    }

    // A state the keeper lacks: taken at the next step, which logs it and stays.
    entity->Fire<void>(Signals::EnableAI);
    // The request is accepted without asking whether this component has such a state. That is
    // found out in the frame, which logs the miss, clears the request to -1 and leaves the keeper
    // in IDLE.
    EXPECT_EQ(Run("ai:ActivateFSM() ai:SetFSMState('WANDERING')"), "");
    EXPECT_EQ(d.m_iRequestedState, 14);
    Frame({entity});
    EXPECT_TRUE(Logged("FSM::NextState : can't find state 14"));
    EXPECT_EQ(d.m_iRequestedState, -1);
    // The second argument of assert is its message, so a failure shows the state that was found
    // instead.
    EXPECT_EQ(Run("assert(ai:GetFSMState() == 'IDLE', ai:GetFSMState())"), "");

    // One range sets both distances: 100 gives 90 as the near and 130 as the far one. They pass
    // through globals because Run hands back no values.
    EXPECT_EQ(Run("ai:SetFleeRange(100) flee = ai:GetFleeMinDistance() far = ai:GetFleeMaxDistance()"), "");
    lua_getglobal(L, "flee");
    EXPECT_NEAR(lua_tonumber(L, -1), 90.0, 1e-4);
    lua_getglobal(L, "far");
    EXPECT_NEAR(lua_tonumber(L, -1), 130.0, 1e-4);
    // Takes off both values pushed by the two lua_getglobal calls.
    lua_pop(L, 2);
    EXPECT_EQ(Run("assert(ai:GetAIEntityID() == 0)"), "");
}

TEST_F(TL_AIScriptFunctionsTest, ATargetEntityThatGoesAwayLeavesNoFollowPoint) {
    GameEntity* entity = nullptr;
    TL_AIPlayerComponent* player = NewAIEntity<TL_AIPlayerComponent>("player", VisVector_cl(0, 0, 0), 0.0f, &entity);
    GameEntity* targetEntity = nullptr;
    NewAIEntity<TL_AIKeeperComponent>("target", VisVector_cl(500, 0, 0), 0.0f, &targetEntity);
    // Made straight from the entity blueprint, with no AI component added. Naming it as target is
    // no error but leaves the target empty.
    GameEntity* plain = CreateEntity("plain", EntityBlueprint().c_str());
    Bind("ai", player);
    Bind("target", targetEntity);
    Bind("plain", plain);
    AIAgentData& d = player->GetAgent()->GetData();
    EXPECT_EQ(Run("ai:SetTargetEntity(plain)"), "");
    EXPECT_EQ(d.m_targetAgent.Get(), nullptr);
    // Here the entity is bound, not its component, and the function finds the agent through it.
    // Distance and offset are set as well, so the follow point would not be zero merely for want
    // of them.
    EXPECT_EQ(Run("ai:SetTargetEntity(target) ai:SetFollowDistance(100) ai:SetFollowOffset({x=1, y=0, z=0})"), "");
    ASSERT_NE(d.m_targetAgent.Get(), nullptr);
    targetEntity->Free();
    // Free alone is not relied on: this call completes the removal before the target is looked at.
    Vision::Game.FreeRemovedEntities();
    // The agent's reference to its target empties itself when the target goes, so no dangling
    // pointer is left. FollowPoint then falls back to zero, although distance and offset are still
    // set.
    EXPECT_EQ(d.m_targetAgent.Get(), nullptr);
    EXPECT_EQ(player->GetAgent()->FollowPoint(), kSteerZero);
    // The proxy of the freed entity reads as no object.
    EXPECT_TRUE(EndsWith(Run("ai:SetTargetEntity(target)"), "(Expected VisTypedEngineObject_cl*)"));
}

TEST_F(TL_AIScriptFunctionsTest, PursuitWithoutAQuarryKeepsThePlayerFinite) {
    GameEntity* entity = nullptr;
    aitest::RecordingMovement* movement = nullptr;
    TL_AIPlayerComponent* player =
        NewAIEntity<TL_AIPlayerComponent>("player", VisVector_cl(100, 100, 0), 0.0f, &entity, &movement);
    Bind("ai", player);
    // Script control is switched on and no target is ever named, so pursuit has nothing to steer
    // for.
    EXPECT_EQ(Run("ai:ActivateAI() ai:ActivateFSM() ai:ActivateScriptControl()"), "");
    for (int i = 0; i < 100; ++i) {
        // Added again before each frame, so that pursuit is requested for all 100 steps whatever a
        // step does to the active behaviours.
        EXPECT_EQ(Run("ai:AddSteeringBehavior('STEERFORPURSUIT_BEHAVIOR', 1)"), "");
        Frame({entity});
        const SteerVector position = player->GetAgent()->GetPosition();
        const SteerVector forward = player->GetAgent()->GetForward();
        // Dividing by a zero length would give a NaN, which then spreads through later sums and
        // never goes away. Checking in each frame stops at the first bad one and prints its index.
        // Position and facing are checked apart, as either can go bad alone.
        ASSERT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) << i;
        ASSERT_TRUE(std::isfinite(forward.x) && std::isfinite(forward.y) && std::isfinite(forward.z)) << i;
        // The entity is checked as well as the agent, since a bad value could reach the engine's
        // side through the movement.
        const VisVector_cl& engine = entity->GetPosition();
        ASSERT_TRUE(std::isfinite(engine.x) && std::isfinite(engine.y)) << i;
    }
}

} // namespace
