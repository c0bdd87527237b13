/*
 * Exposes a computer-controlled character's agent to Lua. A call arrives with the component as
 * stack argument 1, which is checked together with its agent; further arguments are read from
 * index 2 on, and then a value is stored in the agent's data or steering parameters, or the
 * component itself is called. Arguments are read before anything is changed, so a bad one leaves
 * the agent as it was. The int a function returns is the number of results it pushed for Lua: 1
 * for the getters, 0 for the rest. The table at the end ties the Lua names to the functions.
 */
#include "Game/AI/Players/TL_AIScriptFunctions.h"

#include "Game/AI/Players/TL_AIBaseComponent.h"
#include "Game/AI/Players/TL_AIManager.h"
#include "Game/AI/Steering/AIAgent.h"

#include "game/support/MersenneTwister.h"

#include <platform/engineplugin/VLuaHelpers.h>

#include <string>

namespace QL {

namespace {

// The object is argument 1; errors carry the stack position plus one.
TL_AIBaseComponent* ReadComponent(lua_State* L) {
    // In a Lua call written object:Method(x), the object takes stack index 1 and x index 2, which
    // is why the functions below start their own arguments at 2.
    TL_AIBaseComponent* component = LUA_GetNativeObject<TL_AIBaseComponent>(L, 1);
    // A component that has no agent yet is refused just like a wrong type. The functions below
    // rely on this when they dereference GetAgent() without a test of their own.
    if (!component || !component->GetAgent())
        LUA_ThrowArgumentError(2, "Expected native object of type TL_AIBaseComponent*");
    return component;
}

// Reads one required number; there is no default for a missing argument. A failure at index 2 is
// reported as argument 3, in line with ReadComponent, which reports index 1 as 2.
float ReadFloat(lua_State* L, int index) {
    float value = 0.0f;
    if (!LUA_GetValue(L, index, value))
        LUA_ThrowArgumentError(index + 1, "Expected float");
    return value;
}

// The text is returned as a std::string of its own, so it stays valid whatever later happens to
// the Lua value on the stack.
std::string ReadText(lua_State* L, int index) {
    std::string value;
    if (!LUA_GetValue(L, index, value))
        LUA_ThrowArgumentError(index + 1, "Expected const char*");
    return value;
}

// The result is in the engine's vector type; a function that stores it in agent data has to
// convert it to SteerVector first.
VisVector_cl ReadVector(lua_State* L, int index) {
    VisVector_cl value;
    if (!LUA_GetValue(L, index, value))
        LUA_ThrowArgumentError(index + 1, "Expected VisVector_cl");
    return value;
}

// A null object counts as a failed argument, so a caller gets a usable pointer or the call ends in
// an error.
VisTypedEngineObject_cl* ReadObject(lua_State* L, int index) {
    VisTypedEngineObject_cl* object = LUA_GetNativeObject(L, index, nullptr);
    if (!object)
        LUA_ThrowArgumentError(index + 1, "Expected VisTypedEngineObject_cl*");
    return object;
}

// The id passes through float before it becomes a Lua number, so whole ids are exact up to
// 16777216, the limit of a float's 24-bit significand.
int GetAIEntityID(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    lua_pushnumber(L, static_cast<lua_Number>(static_cast<float>(d.m_uiAgentId)));
    return 1;
}

// Only the enable flag is set; the state machine has a flag of its own, switched by ActivateFSM,
// and neither call touches the other's.
int ActivateAI(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bAiEnabled = true;
    return 0;
}

// Clears the flag alone: speeds, behaviours, target and requested state stay stored and are still
// there after the next ActivateAI.
int DeactivateAI(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bAiEnabled = false;
    return 0;
}

// Goes through the agent's setter, as do speed, radius and mass below, whereas most other settings
// are written straight into the agent data. The value is passed on without a range check here.
int SetMaxForce(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    const float value = ReadFloat(L, 2);
    agent.SetMaxForce(value);
    return 0;
}

// This limit is separate from the walk and run speeds, which InitWalkSpeed and InitRunSpeed keep
// in the agent data; setting one does not adjust the others here.
int SetMaxSpeed(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    const float value = ReadFloat(L, 2);
    agent.SetMaxSpeed(value);
    return 0;
}

int SetRadius(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    const float value = ReadFloat(L, 2);
    agent.SetRadius(value);
    return 0;
}

int SetMass(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    const float value = ReadFloat(L, 2);
    agent.SetMass(value);
    return 0;
}

// Overwrites the walk speed, including whatever RandomizeWalkSpeed has added, so it has to come
// first when a script uses both.
int InitWalkSpeed(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    const float value = ReadFloat(L, 2);
    d.m_fWalkSpeed = value;
    return 0;
}

int InitRunSpeed(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    const float value = ReadFloat(L, 2);
    d.m_fRunSpeed = value;
    return 0;
}

// Adds a random amount to the present walk speed instead of replacing it, so repeated calls add
// up. With a speed of 100 and a draw of 5 the result is 105, and a second draw of 5 makes it 110.
// Call InitWalkSpeed again to return to a fixed base.
int RandomizeWalkSpeed(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    const float low = ReadFloat(L, 2);
    const float high = ReadFloat(L, 3);
    d.m_fWalkSpeed += RandomFloat(low, high);
    return 0;
}

int SetTargetPrecision(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    const float value = ReadFloat(L, 2);
    d.m_fTargetPrecision = value;
    return 0;
}

// Selects run mode through a flag and leaves both stored speeds alone, so switching back and forth
// loses neither of them.
int ActivateRunMode(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bRunMode = true;
    return 0;
}

int DeactivateRunMode(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bRunMode = false;
    return 0;
}

// Reports the state the machine is in, not the one last asked for. SetFSMState writes a different
// field, so a name set there need not be what this returns straight afterwards.
int GetFSMState(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    // lua_pushstring makes its own copy of the text, so the temporary string behind c_str() may
    // end with this statement.
    lua_pushstring(L, FsmStateName(d.m_iCurrentState).c_str());
    return 1;
}

// Only files a request: the name is turned into a state number and stored in the requested state,
// while the current state is left untouched.
int SetFSMState(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    const std::string text = ReadText(L, 2);
    // The value starts at -1, and that is what gets requested if SetFromName leaves it unchanged.
    TL_FsmState state(-1, TL_FsmState::kNamedCount);
    state.SetFromName(text);
    d.m_iRequestedState = state.m_value;
    return 0;
}

// StartFSM is virtual, so the start routine of the concrete component class runs, for instance the
// one TL_AIPlayerComponent overrides.
int InitFSM(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    component->StartFSM();
    return 0;
}

// Sets the flag without calling StartFSM; starting the machine is the separate job of InitFSM.
int ActivateFSM(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bFsmEnabled = true;
    return 0;
}

// The current and requested states are kept, so a request filed before this call is still stored
// after it.
int DeactivateFSM(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bFsmEnabled = false;
    return 0;
}

// Takes the behaviour's name as argument 2 and its weight as argument 3. Both are read before
// EnableBehaviour is called, so a missing weight does not leave a behaviour half set up.
int AddSteeringBehavior(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    const std::string name = ReadText(L, 2);
    const float weight = ReadFloat(L, 3);
    agent.GetParameters().EnableBehaviour(BehaviourIndex(name), weight);
    return 0;
}

// The name goes through the same BehaviourIndex lookup as in AddSteeringBehavior, so a script must
// use the same spelling to remove what it added.
int RemoveSteeringBehavior(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    const std::string text = ReadText(L, 2);
    agent.GetParameters().DisableBehaviour(BehaviourIndex(text));
    return 0;
}

// Needs no names, which suits a script that wants to build a new mix of behaviours with
// AddSteeringBehavior from a known start.
int ClearSteeringBehaviors(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    agent.GetParameters().ClearBehaviours();
    return 0;
}

int SetSpeedScalingFactor(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    const float value = ReadFloat(L, 2);
    d.m_fSpeedScale = value;
    return 0;
}

int SetFollowDistance(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    const float value = ReadFloat(L, 2);
    d.m_fFollowDistance = value;
    return 0;
}

// The components are copied one to one into the steering type: (10, 0, 5) stays (10, 0, 5), with
// no change of axes or scale.
int SetFollowOffset(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    const VisVector_cl value = ReadVector(L, 2);
    d.m_followOffset = SteerVector(value.x, value.y, value.z);
    return 0;
}

// The agent data holds a reference to another agent, not to the engine object, so the object is
// first mapped to its agent.
int SetTargetEntity(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    VisTypedEngineObject_cl* object = ReadObject(L, 2);
    AIAgent* target = TL_AIManager::GetAgentOfEntity(object);
    // An object without an agent clears the target, replacing any earlier one with an empty
    // reference. A null object does not get this far, because ReadObject rejects it.
    d.m_targetAgent = target ? target->MakeReference() : AgentReference();
    return 0;
}

// This one number also determines the two distances reported by GetFleeMinDistance and
// GetFleeMaxDistance, so those follow it at once.
int SetFleeRange(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    const float value = ReadFloat(L, 2);
    d.m_fFleeRange = value;
    return 0;
}

// Computed on each call as nine tenths of the flee range: a range of 1000 gives about 900.
int GetFleeMinDistance(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    lua_pushnumber(L, static_cast<lua_Number>(d.m_fFleeRange * 0.9f));
    return 1;
}

int GetFleeMaxDistance(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    lua_pushnumber(L, static_cast<lua_Number>(d.m_fFleeRange * 1.3f));
    return 1;
}

// Obstacles and neighbours have separate time limits in the steering parameters; this one leaves
// SetNeighborCollisionTime's value as it is.
int SetObstacleCollisionTime(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    const float value = ReadFloat(L, 2);
    agent.GetParameters().m_obstacle.m_fMinTimeToCollision = value;
    return 0;
}

int GetObstacleCollisionTime(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    lua_pushnumber(L, static_cast<lua_Number>(agent.GetParameters().m_obstacle.m_fMinTimeToCollision));
    return 1;
}

int SetNeighborCollisionTime(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    const float value = ReadFloat(L, 2);
    agent.GetParameters().m_neighbour.m_fMinTimeToCollision = value;
    return 0;
}

int GetNeighborCollisionTime(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    lua_pushnumber(L, static_cast<lua_Number>(agent.GetParameters().m_neighbour.m_fMinTimeToCollision));
    return 1;
}

// Switches the neighbour search flag only. The neighbour collision time sits beside it in the same
// parameter group and keeps its value while the search is off.
int EnableNeighborCollection(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    agent.GetParameters().m_neighbour.m_bSearch = true;
    return 0;
}

int DisableNeighborCollection(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    agent.GetParameters().m_neighbour.m_bSearch = false;
    return 0;
}

// Requests state 11 by number, without the name lookup of SetFSMState, so it must be kept in step
// if the state numbers change. Both write the same field, so the later call replaces the earlier
// request.
int FollowFixPath(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_iRequestedState = 11;
    return 0;
}

// The answer is the arrival flag stored in the agent data. A vector is required as argument 2, and
// a call without one ends in an argument error instead of a result.
int IsArrived(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    ReadVector(L, 2);
    lua_pushboolean(L, d.m_bArrived ? 1 : 0);
    return 1;
}

// Stores the text as given; no lookup of the locator takes place here, so a wrong name is not
// noticed by this call.
int SetExitLocator(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    const std::string text = ReadText(L, 2);
    d.m_exitLocator = text;
    return 0;
}

// Independent of the wandering flag: the radius can be set before or after ActivateWandering,
// which does not reset it.
int SetWanderingRadius(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    const float value = ReadFloat(L, 2);
    d.m_fWanderingRadius = value;
    return 0;
}

// Handing over control is left to the component, unlike the plain flags around it, so whatever has
// to happen at the start belongs in BeginScriptControl. DeactivateScriptControl is its
// counterpart.
int ActivateScriptControl(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    component->BeginScriptControl();
    return 0;
}

int DeactivateScriptControl(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    component->EndScriptControl();
    return 0;
}

// Human and AI detection are two separate flags; a script that wants both must also call
// ActivateAIDetection.
int ActivateHumanDetection(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bHumanDetection = true;
    return 0;
}

int DeactivateHumanDetection(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bHumanDetection = false;
    return 0;
}

// Also puts the wander centre to (1, 0, 1), so calling it again while wandering is on discards a
// centre stored in the meantime.
int ActivateWandering(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bWandering = true;
    d.m_wanderCentre = SteerVector(1.0f, 0.0f, 1.0f);
    return 0;
}

// Leaves the centre and the radius as they are; the centre is written again by the next
// ActivateWandering.
int DeactivateWandering(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bWandering = false;
    return 0;
}

// Idle, wandering, following and flee are independent flags. Setting one does not clear the
// others, so a script that wants to swap them must switch the old one off itself.
int ActivateIdle(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bIdle = true;
    return 0;
}

int DeactivateIdle(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bIdle = false;
    return 0;
}

int ActivateFollowing(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bFollowing = true;
    return 0;
}

int DeactivateFollowing(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bFollowing = false;
    return 0;
}

int ActivateFlee(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bFlee = true;
    return 0;
}

int DeactivateFlee(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bFlee = false;
    return 0;
}

// Takes no distance: it only switches the limit on or off through a flag.
int ActivateMaxHomeDistance(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bMaxHomeDistance = true;
    return 0;
}

int DeactivateMaxHomeDistance(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bMaxHomeDistance = false;
    return 0;
}

int ActivateAIDetection(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bAiDetection = true;
    return 0;
}

int DeactivateAIDetection(lua_State* L) {
    TL_AIBaseComponent* component = ReadComponent(L);
    AIAgent& agent = *component->GetAgent();
    AIAgentData& d = agent.GetData();
    d.m_bAiDetection = false;
    return 0;
}

} // namespace

// The array's size is fixed by kAIScriptMethodCount, so a new row needs the count raised with it:
// with too many rows the file does not compile, and with too few the spare ones are zeroed and
// look like early terminators. The pair of null pointers marks the end for Lua's registration.
// LUA_SafeFunction wraps each function, so rows must name the wrapper and not the bare function.
const luaL_Reg kAIScriptMethods[kAIScriptMethodCount + 1] = {
    {"GetAIEntityID", &LUA_SafeFunction<&GetAIEntityID>},
    {"ActivateAI", &LUA_SafeFunction<&ActivateAI>},
    {"DeactivateAI", &LUA_SafeFunction<&DeactivateAI>},
    {"SetMaxForce", &LUA_SafeFunction<&SetMaxForce>},
    {"SetMaxSpeed", &LUA_SafeFunction<&SetMaxSpeed>},
    {"SetRadius", &LUA_SafeFunction<&SetRadius>},
    {"SetMass", &LUA_SafeFunction<&SetMass>},
    {"InitWalkSpeed", &LUA_SafeFunction<&InitWalkSpeed>},
    {"InitRunSpeed", &LUA_SafeFunction<&InitRunSpeed>},
    {"RandomizeWalkSpeed", &LUA_SafeFunction<&RandomizeWalkSpeed>},
    {"SetTargetPrecision", &LUA_SafeFunction<&SetTargetPrecision>},
    {"ActivateRunMode", &LUA_SafeFunction<&ActivateRunMode>},
    {"DeactivateRunMode", &LUA_SafeFunction<&DeactivateRunMode>},
    {"GetFSMState", &LUA_SafeFunction<&GetFSMState>},
    {"SetFSMState", &LUA_SafeFunction<&SetFSMState>},
    {"InitFSM", &LUA_SafeFunction<&InitFSM>},
    {"ActivateFSM", &LUA_SafeFunction<&ActivateFSM>},
    {"DeactivateFSM", &LUA_SafeFunction<&DeactivateFSM>},
    {"AddSteeringBehavior", &LUA_SafeFunction<&AddSteeringBehavior>},
    {"RemoveSteeringBehavior", &LUA_SafeFunction<&RemoveSteeringBehavior>},
    {"ClearSteeringBehaviors", &LUA_SafeFunction<&ClearSteeringBehaviors>},
    {"SetSpeedScalingFactor", &LUA_SafeFunction<&SetSpeedScalingFactor>},
    {"SetFollowDistance", &LUA_SafeFunction<&SetFollowDistance>},
    {"SetFollowOffset", &LUA_SafeFunction<&SetFollowOffset>},
    {"SetTargetEntity", &LUA_SafeFunction<&SetTargetEntity>},
    {"SetFleeRange", &LUA_SafeFunction<&SetFleeRange>},
    {"GetFleeMinDistance", &LUA_SafeFunction<&GetFleeMinDistance>},
    {"GetFleeMaxDistance", &LUA_SafeFunction<&GetFleeMaxDistance>},
    {"SetObstacleCollisionTime", &LUA_SafeFunction<&SetObstacleCollisionTime>},
    {"GetObstacleCollisionTime", &LUA_SafeFunction<&GetObstacleCollisionTime>},
    {"SetNeighborCollisionTime", &LUA_SafeFunction<&SetNeighborCollisionTime>},
    {"GetNeighborCollisionTime", &LUA_SafeFunction<&GetNeighborCollisionTime>},
    {"EnableNeighborCollection", &LUA_SafeFunction<&EnableNeighborCollection>},
    {"DisableNeighborCollection", &LUA_SafeFunction<&DisableNeighborCollection>},
    {"FollowFixPath", &LUA_SafeFunction<&FollowFixPath>},
    {"IsArrived", &LUA_SafeFunction<&IsArrived>},
    {"SetExitLocator", &LUA_SafeFunction<&SetExitLocator>},
    {"SetWanderingRadius", &LUA_SafeFunction<&SetWanderingRadius>},
    {"ActivateScriptControl", &LUA_SafeFunction<&ActivateScriptControl>},
    {"DeactivateScriptControl", &LUA_SafeFunction<&DeactivateScriptControl>},
    {"ActivateHumanDetection", &LUA_SafeFunction<&ActivateHumanDetection>},
    {"DeactivateHumanDetection", &LUA_SafeFunction<&DeactivateHumanDetection>},
    {"ActivateWandering", &LUA_SafeFunction<&ActivateWandering>},
    {"DeactivateWandering", &LUA_SafeFunction<&DeactivateWandering>},
    {"ActivateIdle", &LUA_SafeFunction<&ActivateIdle>},
    {"DeactivateIdle", &LUA_SafeFunction<&DeactivateIdle>},
    {"ActivateFollowing", &LUA_SafeFunction<&ActivateFollowing>},
    {"DeactivateFollowing", &LUA_SafeFunction<&DeactivateFollowing>},
    {"ActivateFlee", &LUA_SafeFunction<&ActivateFlee>},
    {"DeactivateFlee", &LUA_SafeFunction<&DeactivateFlee>},
    {"ActivateMaxHomeDistance", &LUA_SafeFunction<&ActivateMaxHomeDistance>},
    {"DeactivateMaxHomeDistance", &LUA_SafeFunction<&DeactivateMaxHomeDistance>},
    {"ActivateAIDetection", &LUA_SafeFunction<&ActivateAIDetection>},
    {"DeactivateAIDetection", &LUA_SafeFunction<&DeactivateAIDetection>},
    {nullptr, nullptr},
};

} // namespace QL
