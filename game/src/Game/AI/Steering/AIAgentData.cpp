/*
 * Gives the agent record its defaults and moves it to and from an archive. The stream carries no
 * field names or tags, so Write and Read must name the same fields in the same order and with the
 * same widths. Vectors are stored in engine coordinates and converted back on reading. Read fills
 * a copy and replaces the record only when the whole read succeeded, which leaves the agent as it
 * was after a damaged or short archive.
 */
#include "Game/AI/Steering/AIAgentData.h"

#include <platform/base/VArchive.h>
#include <platform/core/math/VisMathArchive.h>

#include <cstdint>

namespace QL {

namespace {

void WriteVector(VArchive& ar, const SteerVector& v) { ar << ToEngine(v); }

SteerVector ReadVector(VArchive& ar) {
    VisVector_cl v;
    ar >> v;
    return ToSteer(v);
}

// The local starts at 0, so an extraction that stores nothing still returns a defined value; the
// error itself is looked at once, at the end of Read.
float ReadFloat(VArchive& ar) {
    float value = 0.0f;
    ar >> value;
    return value;
}

int ReadInt(VArchive& ar) {
    // Fixed at 32 bits to match the casts in Write, whatever the size of int.
    int32_t value = 0;
    ar >> value;
    return value;
}

bool ReadBool(VArchive& ar) {
    bool value = false;
    ar >> value;
    return value;
}

// A stored text can be no longer than what is left of the archive.
std::string ReadString(VArchive& ar) {
    std::string text;
    const int64_t left = ar.GetRemainingBytes();
    // A negative remainder must not reach the cast, where -1 would become a huge limit; it allows
    // 0 characters instead.
    ar.ReadStringBinary(text, left > 0 ? static_cast<size_t>(left) : 0);
    return text;
}

} // namespace

AIAgentData::AIAgentData() { Reset(); }

// The plain fields have no initialisers in the struct, so this is what gives them a value at
// construction. A field added there needs a line here or in ResetMovementChecks.
void AIAgentData::Reset() {
    m_uiAgentId = 0;
    m_agentName.clear();
    m_bAiEnabled = false;
    m_bSteerThisFrame = false;
    m_bMoving = false;
    m_bWalking = false;
    m_bInMotion = false;
    m_bFlag5 = false;
    m_bScriptControl = false;
    m_vector7 = kSteerZero;
    m_appliedForce = kSteerZero;
    m_accumulatedForce = kSteerZero;
    m_fTurnAngle = 0.0f;
    // At 0 the agent integrates its steering on every update, because any accumulated time reaches
    // the interval.
    m_fUpdateInterval = 0.0f;
    m_fValue12 = 0.0f;
    m_fValue13 = 0.03f;
    m_fValue14 = 40.0f;
    m_fFrameTime = 0.0f;
    m_fAccumulatedTime = 0.0f;
    m_fValue17 = 0.0f;
    // Half of the 1.0 that AIAgent waits between obstacle searches; an inactive update raises it
    // to 1.0.
    m_fObstacleTimer = 0.5f;
    m_inbox = AgentMessage();
    m_outbox = AgentMessage();
    m_iRequestedState = -1;
    m_iCurrentState = -1;
    m_iLastInput = -1;
    m_bFsmEnabled = false;
    m_bFlag25 = false;
    m_vector26 = kSteerZero;
    m_vector27 = kSteerZero;
    m_fWanderingRadius = 0.0f;
    m_fIdleInterval = 1.0f;
    m_fWalkSpeed = 0.0f;
    m_fRunSpeed = 0.0f;
    m_fCurrentTargetDistance = 0.0f;
    m_iValue39 = 0;
    m_currentTargetPos = kSteerZero;
    m_fValue41 = 0.0f;
    m_fSpeedScale = 1.0f;
    m_fFollowDistance = 0.0f;
    m_followOffset = kSteerZero;
    m_fFleeRange = 0.0f;
    m_iValue46 = -1;
    m_string47.clear();
    m_bArrived = false;
    m_exitLocator.clear();
    m_fTargetPrecision = 0.0f;
    m_bHumanDetection = false;
    m_bWandering = false;
    m_bIdle = false;
    m_bAttack = false;
    m_bFlee = false;
    m_bAiDetection = false;
    m_bMaxHomeDistance = false;
    m_bDefend = false;
    m_bFollowing = false;
    m_fValue60 = 0.0f;
    m_fValue61 = 0.0f;
    m_fValue62 = 0.0f;
    m_iSide = 2;
    m_wanderCentre = kSteerZero;
    // Lets go of the shared cell only; the agent it referred to is not touched.
    m_targetAgent.Reset();
    m_iUnstoredValue = 0;
    ResetMovementChecks();
}

// Lets the checks restart without losing the settings. AIAgent::PlaceAgent stores its position in
// m_respawnCheckPoint, so calling this afterwards sets that point back to zero.
void AIAgentData::ResetMovementChecks() {
    m_vector30 = kSteerZero;
    m_movementStart = kSteerZero;
    m_respawnCheckPoint = kSteerZero;
    m_fCheckTimer = 0.0f;
    m_fProgressTimer = 0.0f;
    m_fRespawnTimer = 0.0f;
    m_bRunMode = false;
}

void AIAgentData::Write(VArchive& ar) const {
    // The casts pin the stored width of the integers. Inserting, removing or swapping a field here
    // shifts everything after it for archives already written, so a new field belongs at the end,
    // behind a higher version.
    ar << static_cast<uint32_t>(m_uiAgentId) << m_bAiEnabled << m_bSteerThisFrame << m_bMoving << m_bFlag5
       << m_bScriptControl;
    WriteVector(ar, m_vector7);
    WriteVector(ar, m_appliedForce);
    WriteVector(ar, m_accumulatedForce);
    ar << m_fTurnAngle << m_fUpdateInterval << m_fValue12 << m_fValue13 << m_fValue14 << m_fFrameTime
       << m_fAccumulatedTime << m_fValue17 << m_fObstacleTimer;
    m_inbox.Write(ar);
    m_outbox.Write(ar);
    ar << static_cast<int32_t>(m_iRequestedState) << static_cast<int32_t>(m_iCurrentState)
       << static_cast<int32_t>(m_iLastInput) << m_bFsmEnabled << m_bFlag25;
    WriteVector(ar, m_vector26);
    WriteVector(ar, m_vector27);
    ar << m_fWanderingRadius << m_fIdleInterval;
    WriteVector(ar, m_vector30);
    WriteVector(ar, m_movementStart);
    WriteVector(ar, m_respawnCheckPoint);
    ar << m_fCheckTimer << m_fProgressTimer << m_fRespawnTimer << m_fWalkSpeed << m_fRunSpeed
       << m_fCurrentTargetDistance << static_cast<int32_t>(m_iValue39);
    WriteVector(ar, m_currentTargetPos);
    ar << m_fValue41 << m_fSpeedScale << m_fFollowDistance;
    WriteVector(ar, m_followOffset);
    ar << m_fFleeRange << static_cast<int32_t>(m_iValue46);
    ar.WriteStringBinary(m_string47);
    ar << m_bArrived;
    ar.WriteStringBinary(m_exitLocator);
    ar << m_fTargetPrecision << m_bHumanDetection << m_bWandering << m_bIdle << m_bAttack << m_bFlee << m_bAiDetection
       << m_bMaxHomeDistance << m_bDefend << m_bFollowing << m_fValue60 << m_fValue61 << m_fValue62
       << static_cast<int32_t>(m_iSide);
    // These two come last because version 1 ends with m_iSide; a reader of such data stops before
    // them.
    ar << m_bRunMode;
    WriteVector(ar, m_wanderCentre);
}

void AIAgentData::Read(VArchive& ar, int version) {
    if (version <= 0)
        return;
    // Starting from the current record keeps what the archive does not hold, such as the agent
    // name, the walking flag and the target agent.
    AIAgentData d = *this;
    uint32_t id = 0;
    ar >> id;
    d.m_uiAgentId = id;
    d.m_bAiEnabled = ReadBool(ar);
    d.m_bSteerThisFrame = ReadBool(ar);
    d.m_bMoving = ReadBool(ar);
    d.m_bFlag5 = ReadBool(ar);
    d.m_bScriptControl = ReadBool(ar);
    d.m_vector7 = ReadVector(ar);
    d.m_appliedForce = ReadVector(ar);
    d.m_accumulatedForce = ReadVector(ar);
    d.m_fTurnAngle = ReadFloat(ar);
    d.m_fUpdateInterval = ReadFloat(ar);
    d.m_fValue12 = ReadFloat(ar);
    d.m_fValue13 = ReadFloat(ar);
    d.m_fValue14 = ReadFloat(ar);
    d.m_fFrameTime = ReadFloat(ar);
    d.m_fAccumulatedTime = ReadFloat(ar);
    d.m_fValue17 = ReadFloat(ar);
    d.m_fObstacleTimer = ReadFloat(ar);
    // The messages are not told the version, so it cannot help them to tell an older layout of
    // their own from a newer one.
    d.m_inbox.Read(ar);
    d.m_outbox.Read(ar);
    d.m_iRequestedState = ReadInt(ar);
    d.m_iCurrentState = ReadInt(ar);
    d.m_iLastInput = ReadInt(ar);
    d.m_bFsmEnabled = ReadBool(ar);
    d.m_bFlag25 = ReadBool(ar);
    d.m_vector26 = ReadVector(ar);
    d.m_vector27 = ReadVector(ar);
    d.m_fWanderingRadius = ReadFloat(ar);
    d.m_fIdleInterval = ReadFloat(ar);
    d.m_vector30 = ReadVector(ar);
    d.m_movementStart = ReadVector(ar);
    d.m_respawnCheckPoint = ReadVector(ar);
    d.m_fCheckTimer = ReadFloat(ar);
    d.m_fProgressTimer = ReadFloat(ar);
    d.m_fRespawnTimer = ReadFloat(ar);
    d.m_fWalkSpeed = ReadFloat(ar);
    d.m_fRunSpeed = ReadFloat(ar);
    d.m_fCurrentTargetDistance = ReadFloat(ar);
    d.m_iValue39 = ReadInt(ar);
    d.m_currentTargetPos = ReadVector(ar);
    d.m_fValue41 = ReadFloat(ar);
    d.m_fSpeedScale = ReadFloat(ar);
    d.m_fFollowDistance = ReadFloat(ar);
    d.m_followOffset = ReadVector(ar);
    d.m_fFleeRange = ReadFloat(ar);
    d.m_iValue46 = ReadInt(ar);
    d.m_string47 = ReadString(ar);
    d.m_bArrived = ReadBool(ar);
    d.m_exitLocator = ReadString(ar);
    d.m_fTargetPrecision = ReadFloat(ar);
    d.m_bHumanDetection = ReadBool(ar);
    d.m_bWandering = ReadBool(ar);
    d.m_bIdle = ReadBool(ar);
    d.m_bAttack = ReadBool(ar);
    d.m_bFlee = ReadBool(ar);
    d.m_bAiDetection = ReadBool(ar);
    d.m_bMaxHomeDistance = ReadBool(ar);
    d.m_bDefend = ReadBool(ar);
    d.m_bFollowing = ReadBool(ar);
    d.m_fValue60 = ReadFloat(ar);
    d.m_fValue61 = ReadFloat(ar);
    d.m_fValue62 = ReadFloat(ar);
    d.m_iSide = ReadInt(ar);
    // For version 1 both fields keep the value they had before the read, not their default.
    if (version >= 2) {
        d.m_bRunMode = ReadBool(ar);
        d.m_wanderCentre = ReadVector(ar);
    }
    // One check covers all the reads above. Until it passes only the copy has changed, so
    // returning here drops a half-filled record.
    if (ar.IsError())
        return;
    *this = std::move(d);
}

} // namespace QL
