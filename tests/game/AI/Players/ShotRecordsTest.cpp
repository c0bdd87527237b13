/*
 * Checks that the records describing a shot start with defined values and lose nothing when copied
 * or sent. One filled zone serves as the sample: it is assigned, and it is carried inside a keeper
 * action from a sender to a receiver component on the same entity. A shared helper then compares
 * the result field by field, down to the nested prediction and its frame.
 */
#include "Game/AI/Players/GoalKeeperAction.h"
#include "Game/AI/Players/ShotPrediction.h"
#include "Game/AI/Players/ShotZone.h"
#include "Game/AI/Players/ThrowInfo.h"

#include "framework/game/components/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QL;

namespace {

// The w component is compared too, because a default vector carries 1 there and not 0.
void ExpectVector(const VisVector_cl& actual, float x, float y, float z, float w) {
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
    EXPECT_FLOAT_EQ(actual.z, z);
    EXPECT_FLOAT_EQ(actual.w, w);
}

// The records are built without any arguments, so a member left without an initial value would
// show up here as a wrong or changing number.
TEST(ShotRecordsTest, DefaultsAreDefinedForEveryField) {
    const ThrowInfo frame;
    ExpectVector(frame.upAxis, 0, 0, 0, 1);
    ExpectVector(frame.sideAxis, 0, 0, 0, 1);
    ExpectVector(frame.origin, 0, 0, 0, 1);
    ExpectVector(frame.normal, 0, 0, 0, 1);
    EXPECT_EQ(frame.yaw, 0.0f);

    const ShotPrediction prediction;
    ExpectVector(prediction.crossPoint, 0, 0, 0, 1);
    ExpectVector(prediction.seenPoint, 0, 0, 0, 1);
    ExpectVector(prediction.approach, 0, 0, 0, 1);
    EXPECT_FALSE(prediction.valid);
    EXPECT_EQ(prediction.timeToPlane, 0.0f);

    const ShotZone zone;
    EXPECT_FALSE(zone.seen);
    EXPECT_EQ(zone.column, 0);
    EXPECT_EQ(zone.row, 0);
    EXPECT_FALSE(zone.prediction.valid);
}

// Each field differs from its default and no two vectors are alike, so a field that is dropped or
// swapped in a copy shows up in the comparison. The times and the yaw, 0.5 and 1.25, are exact in
// a float.
ShotZone MakeZone() {
    ShotZone zone;
    zone.seen = true;
    zone.column = -2;
    zone.row = 1;
    zone.prediction.crossPoint = VisVector_cl(2000.0f, 100.0f, 27.4f);
    zone.prediction.seenPoint = VisVector_cl(2000.0f, 90.0f, 30.0f);
    zone.prediction.timeToPlane = 0.5f;
    zone.prediction.valid = true;
    zone.prediction.approach = VisVector_cl(-1.0f, 0.0f, 0.0f);
    zone.prediction.frame.upAxis = VisVector_cl(0.0f, 0.0f, 66.666664f);
    zone.prediction.frame.sideAxis = VisVector_cl(0.0f, -60.0f, 0.0f);
    zone.prediction.frame.origin = VisVector_cl(1900.0f, 0.0f, 0.0f);
    zone.prediction.frame.normal = VisVector_cl(1.0f, 0.0f, 0.0f);
    zone.prediction.frame.yaw = 1.25f;
    return zone;
}

// A new field in any of the three nested records has to be added here and in MakeZone, or its loss
// in a copy goes unnoticed.
void ExpectSameZone(const ShotZone& actual, const ShotZone& expected) {
    EXPECT_EQ(actual.seen, expected.seen);
    EXPECT_EQ(actual.column, expected.column);
    EXPECT_EQ(actual.row, expected.row);
    const ShotPrediction& a = actual.prediction;
    const ShotPrediction& e = expected.prediction;
    EXPECT_TRUE(a.crossPoint == e.crossPoint);
    EXPECT_TRUE(a.seenPoint == e.seenPoint);
    EXPECT_TRUE(a.approach == e.approach);
    EXPECT_EQ(a.timeToPlane, e.timeToPlane);
    EXPECT_EQ(a.valid, e.valid);
    EXPECT_TRUE(a.frame.upAxis == e.frame.upAxis);
    EXPECT_TRUE(a.frame.sideAxis == e.frame.sideAxis);
    EXPECT_TRUE(a.frame.origin == e.frame.origin);
    EXPECT_TRUE(a.frame.normal == e.frame.normal);
    EXPECT_EQ(a.frame.yaw, e.frame.yaw);
}

TEST(ShotRecordsTest, CopiesKeepEveryFieldASetYawIncluded) {
    const ShotZone zone = MakeZone();
    // Built first and assigned afterwards, so this goes through the assignment operator. The frame
    // further down is copy-constructed instead, which covers the other way.
    ShotZone copy;
    copy = zone;
    ExpectSameZone(copy, zone);
    const ThrowInfo frame = zone.prediction.frame;
    EXPECT_EQ(frame.yaw, 1.25f);
}

// Sends a keeper action through its own declared port.
class KeeperOrderSender : public IEntityComponent {
public:
    KeeperOrderSender() { Provide<GoalKeeperAction>(Signals::DoGoalKeeperAction); }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void Send(const GoalKeeperAction& action) { Fire<GoalKeeperAction>(Signals::DoGoalKeeperAction, action); }
};

// Keeps every action it gets, so the test can check the number of deliveries as well as the
// content.
class KeeperOrderReceiver : public IEntityComponent {
public:
    KeeperOrderReceiver() {
        Listen<KeeperOrderReceiver, GoalKeeperAction>(Signals::DoGoalKeeperAction, &KeeperOrderReceiver::OnAction,
                                                      this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    // The action arrives by value and is stored as a copy, so it does not depend on the sender's
    // object.
    void OnAction(GoalKeeperAction action) { m_received.push_back(action); }

    std::vector<GoalKeeperAction> m_received;
};

using ShotRecordsSignalTest = gametest::ComponentTest;

TEST_F(ShotRecordsSignalTest, AKeeperActionReachesAListenerOfTheSameEntityWithEveryField) {
    GameEntity* keeper = CreateEntity("keeper");
    ASSERT_NE(keeper, nullptr);
    // The smart pointers hold a reference of their own, so both components can still be used here
    // after the entity has taken them.
    VSmartPtr<KeeperOrderReceiver> receiver = new KeeperOrderReceiver();
    VSmartPtr<KeeperOrderSender> sender = new KeeperOrderSender();
    ASSERT_TRUE(keeper->AddComponent(receiver));
    ASSERT_TRUE(keeper->AddComponent(sender));

    // Three different numbers are used for kind, direction and variant, so mixing up two of them
    // would fail.
    GoalKeeperAction action;
    action.kind = 2;
    action.direction = 3;
    action.variant = 1;
    action.zone = MakeZone();
    sender->Send(action);

    // Exactly one delivery is expected, and the assertion also guards the access to the first
    // element below.
    ASSERT_EQ(receiver->m_received.size(), 1u);
    const GoalKeeperAction& received = receiver->m_received[0];
    EXPECT_EQ(received.kind, 2);
    EXPECT_EQ(received.direction, 3);
    EXPECT_EQ(received.variant, 1);
    ExpectSameZone(received.zone, action.zone);
    EXPECT_TRUE(keeper->HasSignal(Signals::DoGoalKeeperAction));
}

} // namespace
