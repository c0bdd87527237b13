/*
 * Pins down the agent record: its defaults, its partial reset and the byte layout it is stored in.
 * Write and Read wrap an archive around a byte vector, and Distinct fills a record with telltale
 * values. Whole records are compared as written bytes, which covers the stored fields in one step
 * but says nothing of unstored ones. A read has to be all or nothing, so a failed one must leave
 * the record as it was.
 */
#include "Game/AI/Steering/AIAgentData.h"

#include <platform/base/VArchive.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace QL;

namespace {

std::vector<uint8_t> Write(const AIAgentData& data) {
    std::vector<uint8_t> bytes;
    VArchive ar("agent", bytes);
    data.Write(ar);
    ar.Close();
    return bytes;
}

bool Read(AIAgentData& data, const std::vector<uint8_t>& bytes, int version) {
    VArchive ar("agent", bytes.data(), bytes.size());
    data.Read(ar, version);
    return !ar.IsError();
}

// Every stored field set to a value of its own, none of them the default.
AIAgentData Distinct() {
    AIAgentData d;
    float f = 1.5f;
    // Steps before returning: the first value is 2.5, the next 3.5. No two floats in the record
    // match, so a swapped pair shows up.
    auto next = [&f]() { return f += 1.0f; };
    auto vector = [&next]() {
        // Drawn one after the other into locals, since the evaluation order of function arguments
        // is unspecified; the first vector is (2.5, 3.5, 4.5).
        const float x = next(), y = next(), z = next();
        return SteerVector(x, y, z);
    };
    d.m_uiAgentId = 41;
    d.m_bAiEnabled = d.m_bSteerThisFrame = d.m_bMoving = d.m_bFlag5 = d.m_bScriptControl = true;
    d.m_vector7 = vector();
    d.m_appliedForce = vector();
    d.m_accumulatedForce = vector();
    for (float* p : {&d.m_fTurnAngle, &d.m_fUpdateInterval, &d.m_fValue12, &d.m_fValue13, &d.m_fValue14,
                     &d.m_fFrameTime, &d.m_fAccumulatedTime, &d.m_fValue17, &d.m_fObstacleTimer})
        *p = next();
    d.m_inbox = AgentMessage{1, 2, 3, 4, true};
    d.m_outbox = AgentMessage{11, 12, 13, 14, true};
    d.m_iRequestedState = 5;
    d.m_iCurrentState = 6;
    d.m_iLastInput = 7;
    d.m_bFsmEnabled = d.m_bFlag25 = true;
    d.m_vector26 = vector();
    d.m_vector27 = vector();
    d.m_fWanderingRadius = next();
    d.m_fIdleInterval = next();
    d.m_vector30 = vector();
    d.m_movementStart = vector();
    d.m_respawnCheckPoint = vector();
    for (float* p : {&d.m_fCheckTimer, &d.m_fProgressTimer, &d.m_fRespawnTimer, &d.m_fWalkSpeed, &d.m_fRunSpeed,
                     &d.m_fCurrentTargetDistance})
        *p = next();
    d.m_iValue39 = 8;
    d.m_currentTargetPos = vector();
    d.m_fValue41 = next();
    d.m_fSpeedScale = next();
    d.m_fFollowDistance = next();
    d.m_followOffset = vector();
    d.m_fFleeRange = next();
    d.m_iValue46 = 9;
    d.m_string47 = "forty-seven";
    d.m_bArrived = true;
    d.m_exitLocator = "exit_north";
    d.m_fTargetPrecision = next();
    for (bool* p : {&d.m_bHumanDetection, &d.m_bWandering, &d.m_bIdle, &d.m_bAttack, &d.m_bFlee, &d.m_bAiDetection,
                    &d.m_bMaxHomeDistance, &d.m_bDefend, &d.m_bFollowing})
        *p = true;
    d.m_fValue60 = next();
    d.m_fValue61 = next();
    d.m_fValue62 = next();
    d.m_iSide = 1;
    d.m_bRunMode = true;
    d.m_wanderCentre = vector();
    return d;
}

// Copied with memcpy because offsets such as 9 are not aligned for a 32-bit read. The caller keeps
// offset + 4 within the vector.
int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t value = 0;
    std::memcpy(&value, &bytes[offset], sizeof(value));
    return value;
}

float FloatAt(const std::vector<uint8_t>& bytes, size_t offset) {
    float value = 0;
    std::memcpy(&value, &bytes[offset], sizeof(value));
    return value;
}

TEST(AIAgentDataTest, TheResetGivesTheDefaults) {
    AIAgentData d = Distinct();
    // Distinct leaves these three alone, so they are set here and checked one by one below.
    d.m_agentName = "keeper";
    d.m_bInMotion = true;
    d.m_iUnstoredValue = 3;
    d.Reset();
    EXPECT_EQ(Write(d), Write(AIAgentData()));
    // Equality with a fresh record would still hold if a default changed; the literals catch that.
    EXPECT_EQ(d.m_fValue13, 0.03f);
    EXPECT_EQ(d.m_fValue14, 40.0f);
    EXPECT_EQ(d.m_fObstacleTimer, 0.5f);
    EXPECT_EQ(d.m_iRequestedState, -1);
    EXPECT_EQ(d.m_iCurrentState, -1);
    EXPECT_EQ(d.m_iLastInput, -1);
    EXPECT_EQ(d.m_fIdleInterval, 1.0f);
    EXPECT_EQ(d.m_fSpeedScale, 1.0f);
    EXPECT_EQ(d.m_iValue46, -1);
    EXPECT_EQ(d.m_iSide, 2);
    EXPECT_TRUE(d.m_agentName.empty());
    EXPECT_FALSE(d.m_bInMotion);
    EXPECT_EQ(d.m_iUnstoredValue, 0);
    EXPECT_EQ(d.m_targetAgent.Get(), nullptr);
}

TEST(AIAgentDataTest, TheMovementChecksResetAlone) {
    AIAgentData d = Distinct();
    d.ResetMovementChecks();
    EXPECT_EQ(d.m_vector30, kSteerZero);
    EXPECT_EQ(d.m_movementStart, kSteerZero);
    EXPECT_EQ(d.m_respawnCheckPoint, kSteerZero);
    EXPECT_EQ(d.m_fCheckTimer, 0.0f);
    EXPECT_EQ(d.m_fProgressTimer, 0.0f);
    EXPECT_EQ(d.m_fRespawnTimer, 0.0f);
    EXPECT_FALSE(d.m_bRunMode);
    EXPECT_EQ(d.m_wanderCentre, Distinct().m_wanderCentre);
    EXPECT_EQ(d.m_uiAgentId, 41u);
}

TEST(AIAgentDataTest, AVersionTwoRoundTripRestoresEveryField) {
    const AIAgentData original = Distinct();
    const std::vector<uint8_t> bytes = Write(original);
    AIAgentData copy;
    ASSERT_TRUE(Read(copy, bytes, 2));
    EXPECT_EQ(Write(copy), bytes);
    EXPECT_EQ(copy.m_exitLocator, "exit_north");
    EXPECT_EQ(copy.m_wanderCentre, original.m_wanderCentre);
    EXPECT_TRUE(copy.m_bRunMode);
}

TEST(AIAgentDataTest, MessagesAndVectorsKeepTheirStoredOrder) {
    const AIAgentData d = Distinct();
    const std::vector<uint8_t> bytes = Write(d);
    // Field 7 follows the id and five flags, with its height last.
    EXPECT_EQ(FloatAt(bytes, 9), d.m_vector7.x);
    // The id takes 4 bytes and the flags 5, so x sits at 9, then z at 13 and y at 17.
    EXPECT_EQ(FloatAt(bytes, 13), d.m_vector7.z);
    EXPECT_EQ(FloatAt(bytes, 17), d.m_vector7.y);
    // The inbox follows three vectors and nine floats: deliveries, flag, value, receiver, kind.
    const size_t inbox = 4 + 5 + 3 * 12 + 9 * 4;
    // The offset is 81. One message takes 17 bytes: an int at 81, the flag byte at 85, then ints
    // at 86, 90 and 94, which puts the outbox at 98.
    EXPECT_EQ(IntAt(bytes, inbox), 2);
    EXPECT_EQ(bytes[inbox + 4], 1);
    EXPECT_EQ(IntAt(bytes, inbox + 5), 3);
    EXPECT_EQ(IntAt(bytes, inbox + 9), 4);
    EXPECT_EQ(IntAt(bytes, inbox + 13), 1);
    const size_t outbox = inbox + 17;
    EXPECT_EQ(IntAt(bytes, outbox), 12);
    EXPECT_EQ(IntAt(bytes, outbox + 13), 11);
}

TEST(AIAgentDataTest, OlderVersionsReadLess) {
    const std::vector<uint8_t> bytes = Write(Distinct());
    AIAgentData d;
    // The bytes hold true and another centre, so these values survive only if version 1 leaves
    // both fields unread.
    d.m_bRunMode = false;
    d.m_wanderCentre = SteerVector(-1, -2, -3);
    ASSERT_TRUE(Read(d, bytes, 1));
    EXPECT_FALSE(d.m_bRunMode);
    EXPECT_EQ(d.m_wanderCentre, SteerVector(-1, -2, -3));
    EXPECT_EQ(d.m_uiAgentId, 41u);
    EXPECT_EQ(d.m_iSide, 1);

    AIAgentData untouched;
    // Built by hand instead of through the helper, as the count of unread bytes is needed: version
    // 0 takes none.
    VArchive ar("agent", bytes.data(), bytes.size());
    untouched.Read(ar, 0);
    EXPECT_EQ(ar.GetRemainingBytes(), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(Write(untouched), Write(AIAgentData()));
}

TEST(AIAgentDataTest, ADamagedRecordChangesNothing) {
    std::vector<uint8_t> bytes = Write(Distinct());
    const std::vector<uint8_t> defaults = Write(AIAgentData());
    // Nothing at all, a cut one byte into the first vector, and a record short of its last byte.
    // In the last case the error comes at the very end, so values may only be taken over once the
    // whole record has been read.
    for (size_t length : {size_t(0), size_t(10), bytes.size() - 1}) {
        SCOPED_TRACE(length);
        AIAgentData d;
        EXPECT_FALSE(Read(d, std::vector<uint8_t>(bytes.begin(), bytes.begin() + length), 2));
        EXPECT_EQ(Write(d), defaults);
    }
    // A string length beyond what is left fails the read.
    // Behind it: the arrived flag, the exit locator, then 42 bytes of fields 50-65.
    const size_t string47 = bytes.size() - 42 - (4 + 10) - 1 - (4 + 11);
    // Guards the offset arithmetic before the patch: each string is a 4-byte length and its
    // characters, and "forty-seven" has 11.
    ASSERT_EQ(IntAt(bytes, string47), 11);
    // Still positive, so a sign check does not catch it, and adding more than 15 would overflow a
    // signed 32-bit int.
    const int32_t huge = 0x7FFFFFF0;
    std::memcpy(&bytes[string47], &huge, sizeof(huge));
    AIAgentData d;
    EXPECT_FALSE(Read(d, bytes, 2));
    EXPECT_EQ(Write(d), defaults);
}

} // namespace
