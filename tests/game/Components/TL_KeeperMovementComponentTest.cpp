/*
 * Checks TL_KeeperMovementComponent as a state machine kept in the keeper's KeeperState attribute.
 * Tests set that state, fire an order, an animation end or a match outcome, and compare the
 * animation names a probe component recorded and the state left behind. A second fixture places
 * the keeper in a physics scene and follows its movement body through set-up, limbo and hull
 * physics, ending with a sample keeper run over 60 frames. Random variants are matched by pattern
 * or foretold from a copy of the generator. The ball and selection managers are shared state that
 * TearDown has to destroy.
 */
#include "Game/Components/TL_KeeperMovementComponent.h"
#include "Game/AI/Players/TL_AIManager.h"
#include "Game/AI/Proximity/NeighbourGrid.h"

#include "Game/AI/Players/TL_AIKeeperComponent.h"
#include "Game/Components/AnimationEventInfo.h"
#include "Game/Components/CapsuleMovementBody.h"
#include "Game/Components/TL_AnimationComponent.h"
#include "Game/Components/TL_BallManager.h"
#include "Game/Components/TL_KeeperInputComponent.h"
#include "Game/Components/TL_PlayerInfoComponent.h"
#include "Game/Components/TL_SoundEffectComponent.h"
#include "Game/States/TL_SelectionLogic.h"

#include "game/attributes/Attributes.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/support/CRand.h"
#include "game/support/MersenneTwister.h"

#include "game/Components/BallCourtTestSupport.h"

#include <platform/base/VType.h>
#include <platform/base/VTypeManager.h>
#include <platform/core/animation/VisModel_cl.h>
#include <platform/physics/NxController.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/vPhysXObject.h>

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

using namespace QL;
using Trace = std::vector<std::string>;

namespace {

// Records what the keeper movement asks of the animation and the AI. It declares what the AI, the animation
// component and the game set-up would.
class KeeperProbe : public IEntityComponent {
public:
    // The listeners write to the caller's trace, which must outlive the probe because only a
    // reference is held. An animation goes in as its bare name and the other two signals as marked
    // text, so one trace shows the order among them.
    explicit KeeperProbe(Trace& trace) : m_trace(trace) {
        using Self = KeeperProbe;
        Provide<GoalKeeperAction>(Signals::DoGoalKeeperAction);
        Provide<std::string>(Signals::AnimationEnded);
        Provide<void>(Signals::ActivateHullPhysics);
        Provide<void>(Signals::EnablePhysics);
        Provide<void>(Signals::DisablePhysics);
        Listen<Self, std::string>(Signals::SetAnimation, &Self::OnSetAnimation, this);
        Listen<Self, std::string>(Signals::BlendOutAllLayerAnimations, &Self::OnBlendOut, this);
        Listen<Self>(Signals::EnableAI, &Self::OnEnableAI, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

private:
    void OnSetAnimation(std::string name) { m_trace.push_back(name); }
    void OnBlendOut(std::string layer) { m_trace.push_back("BlendOut " + layer); }
    void OnEnableAI() { m_trace.push_back("EnableAI"); }
    Trace& m_trace;
};

class GameLogicProbe : public IEntityComponent {
public:
    explicit GameLogicProbe(Trace& trace) : m_trace(trace) {
        Provide<VisTypedEngineObject_cl*>(Signals::AnimationEndData);
        Listen<GameLogicProbe, VisTypedEngineObject_cl*>(Signals::AnimationEndData, &GameLogicProbe::OnEnd, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

private:
    // The signal carries a general engine object, so a null pointer or another type is recorded as
    // "End none". An info without an entity gets the key none; a finished save reads "End keeper
    // KEEP_MM1 []", with an empty event name in the brackets.
    void OnEnd(VisTypedEngineObject_cl* object) {
        const auto* info = dynamic_cast<AnimationEventInfo*>(object);
        m_trace.push_back(info ? "End " + std::string(info->GetEntity() ? info->GetEntity()->GetObjectKey() : "none") +
                                     " " + info->GetAnimationName() + " [" + info->GetEventName() + "]"
                               : std::string("End none"));
    }
    Trace& m_trace;
};

class TL_KeeperMovementComponentTest : public gametest::ComponentTest {
protected:
    // A keeper whose set-up gave it the movement component, so that its global handlers are connected.
    static GameEntity* Keeper(const char* key) {
        return CreateEntity(key, tltest::FixturePath("blueprints/KeeperMovement.xml").c_str());
    }

    void SetUp() override {
        ComponentTest::SetUp();
        // The managers are made before the keeper. TearDown frees the entities first, while the
        // managers still exist, and m_keeper and m_movement are not valid after that.
        TL_BallManager::GetInstance();
        TL_SelectionLogic::GetInstance();
        m_keeper = Keeper("keeper");
        ASSERT_NE(m_keeper, nullptr);
        m_movement = m_keeper->GetComponentOfType<TL_KeeperMovementComponent>();
        ASSERT_NE(m_movement, nullptr);
        m_keeper->AddComponent(new KeeperProbe(m_trace));
    }

    void TearDown() override {
        // A script left in place would decide the draws of the next test.
        CRand::ClearScript();
        FreeAllEntities();
        TL_BallManager::DestroyInstance();
        // The ball manager's cleanup timer made the game clock.
        TimeManager::DestroyInstance();
        TL_SelectionLogic::DestroyInstance();
        ComponentTest::TearDown();
    }

    // The states in these tests: 0 idle, 1 stepping, 2 celebrating, 3 saving or blocking, 4 angry,
    // 5 a celebration that is still to be played, 6 the same for anger, 7 passing, 8 catching.
    void SetState(int state) { m_keeper->SetIntAttribute(Attributes::KeeperState, state); }
    int State() const { return m_keeper->GetIntAttribute(Attributes::KeeperState); }

    // Kind 2 is a save aimed at the zone and kind 3 a block; the other kinds used here (-1, 0, 1
    // and 7) step or idle by direction and variant.
    void Order(int kind, int direction, int variant, int column = 0, int row = 0) {
        GoalKeeperAction action;
        action.kind = kind;
        action.direction = direction;
        action.variant = variant;
        action.zone.column = column;
        action.zone.row = row;
        m_keeper->Fire<GoalKeeperAction>(Signals::DoGoalKeeperAction, action);
    }

    GameEntity* ActiveBall(const VisVector_cl& position) {
        GameEntity* ball = CreateEntity("ball");
        ball->SetPosition(position);
        ball->AddTag("activeBall");
        return ball;
    }

    // The human player holding the ball.
    GameEntity* HumanHolds(GameEntity* ball) {
        GameEntity* human = CreateEntity("human");
        // The selected entity counts as the human player. Once the selection is reset, the same
        // holder no longer counts as one.
        TL_SelectionLogic::GetInstance()->Select(human);
        TL_BallManager::GetInstance()->SetBallHolder(human, ball);
        return human;
    }

    Trace Take() {
        Trace trace;
        trace.swap(m_trace);
        return trace;
    }

    GameEntity* m_keeper = nullptr;
    TL_KeeperMovementComponent* m_movement = nullptr;
    Trace m_trace;
};

TEST_F(TL_KeeperMovementComponentTest, IsRegisteredInTheSerializeModuleAndAttachesIdle) {
    const VType* type = Vision::GetTypeManager().GetType("TL_KeeperMovementComponent");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->GetModule(), &g_tlSerializeModule);
    EXPECT_STREQ(type->GetBaseClass()->GetClassName(), "MovementComponent");
    EXPECT_STREQ(m_movement->GetComponentName(), "TL_KeeperMovementComponent");
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(m_keeper->HasAttribute(Attributes::KeeperState));
    EXPECT_EQ(m_keeper->GetIntAttribute(Attributes::Moving), 0);
    for (const SignalId* id : {&Signals::EnableDefaultPhysic, &Signals::DropToFloor, &Signals::StartKeeping,
                               &Signals::KeepedBall, &Signals::PlayerAquiresBall, &Signals::EnableAI,
                               &Signals::BlendOutAllLayerAnimations, &Signals::PassBegin, &Signals::StartCatchBall})
        EXPECT_TRUE(m_keeper->HasSignal(*id)) << id->GetName();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TL_KeeperMovementComponentTest, NamesClassifyByTheirFirstMatchingPart) {
    // Precedence goes by the order of the rules, not by the place in the name: HAPPY_KEEP starts
    // with HAPPY but is a save, 3, and ANGRY_HAPPY is anger, 4. Case counts, so move gives 0 while
    // MOVELEFT_FAST gives 1. A name without a match, or an empty one, falls back to 0.
    const struct {
        const char* name;
        int state;
    } cases[] = {{"KEEP_MM1", 3},      {"KEEP_HAMPELMANN2", 3}, {"ANGRY3", 4},      {"HAPPY1", 2},
                 {"MOVELEFT_FAST", 1}, {"PassBall", 7},         {"anim_catch", 8},  {"IDLE1", 0},
                 {"move", 0},          {"HAPPY_KEEP", 3},       {"ANGRY_HAPPY", 4}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TL_KeeperMovementComponent::ClassifyKeeperAnimation(c.name), c.state) << c.name;
    EXPECT_STREQ(TL_KeeperMovementComponent::SpeedSuffix(0), "_SLOW");
    EXPECT_STREQ(TL_KeeperMovementComponent::SpeedSuffix(1), "_FAST");
    EXPECT_STREQ(TL_KeeperMovementComponent::SpeedSuffix(2), "_JUMP");
    // An index outside 0 to 2 gives an empty suffix, which is how an order with variant -2 comes
    // out as plain MOVEBACKRIGHT.
    EXPECT_STREQ(TL_KeeperMovementComponent::SpeedSuffix(-1), "");
    EXPECT_STREQ(TL_KeeperMovementComponent::SpeedSuffix(3), "");
}

TEST_F(TL_KeeperMovementComponentTest, TheVariantNumberComesFromTheSharedGenerator) {
    // Copying the generator shows the next draw without using it up, so the copy has to be taken
    // before the order. A draw of 7 gives 7 % 2 + 1 = 2, hence KEEP_MM2.
    MersenneTwister copy = GetRandomGenerator();
    const unsigned int expected = copy.Next() % 2u + 1u;
    Order(2, 0, 0, 0, 1);
    EXPECT_EQ(Take(), (Trace{"KEEP_MM" + std::to_string(expected)}));
    EXPECT_EQ(TL_KeeperMovementComponent::RandomSuffix(1), "1");
    // From 1 to n; the text stays empty for 100 and above.
    copy = GetRandomGenerator();
    // Each call uses up one draw, so copy and generator stay in step over the 300 rounds. With n =
    // 200, a draw of 298 gives the text 99, while a draw of 299 gives 100 and so an empty text.
    for (int draw = 0; draw < 300; ++draw) {
        const unsigned int value = copy.Next() % 200u + 1u;
        EXPECT_EQ(TL_KeeperMovementComponent::RandomSuffix(200), value < 100u ? std::to_string(value) : "");
    }
}

// One order given in a known state. The animation is a regular expression because the variant
// number is random; after is the expected state, also for an order that is ignored.
struct OrderCase {
    const char* name;
    int state;
    int kind;
    int direction;
    int variant;
    int column;
    int row;
    const char* animation; // a pattern; empty for nothing played
    int after;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class TL_KeeperOrderTest : public TL_KeeperMovementComponentTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(TL_KeeperOrderTest, AnOrderPlaysItsAnimationAndSetsTheState) {
    const OrderCase& c = GetParam();
    SetState(c.state);
    Order(c.kind, c.direction, c.variant, c.column, c.row);
    const Trace trace = Take();
    if (*c.animation == '\0') {
        // The message is built only when the check fails, so front() is not called on an empty
        // trace.
        EXPECT_TRUE(trace.empty()) << trace.front();
    } else {
        ASSERT_EQ(trace.size(), 1u);
        EXPECT_TRUE(std::regex_match(trace.front(), std::regex(c.animation))) << trace.front();
    }
    EXPECT_EQ(State(), c.after);
}

// A save is named by column, then row: columns 2 and 3 give LL, -2 and -3 give RR, 0 gives M; rows
// -1 and 0 give U, 1 gives M, 2 and 3 give O. So column 3, row 0 plays KEEP_LLU with a number from
// 1 to 2. A step is ignored in states 1 and 5, but a save breaks into a step and a block into a
// celebration. State 3 refuses every order tried here. In 5 and 6 the waiting animation replaces
// the idle or save that was asked for.
INSTANTIATE_TEST_SUITE_P(
    Orders, TL_KeeperOrderTest,
    testing::Values(OrderCase{"StepLeftFast", 0, 1, 5, 1, 0, 0, "MOVELEFT_FAST", 1},
                    OrderCase{"StepWhileSteppingIgnored", 1, 1, 5, 1, 0, 0, "", 1},
                    OrderCase{"StepBackRightWithoutPace", 0, 0, 8, -2, 0, 0, "MOVEBACKRIGHT", 1},
                    OrderCase{"StepForwardJump", 0, -1, 3, 2, 0, 0, "MOVEFORWARD_JUMP", 1},
                    OrderCase{"UnknownDirectionIgnored", 0, 1, 9, 0, 0, 0, "", 0},
                    OrderCase{"FarIdleInState0", 0, 1, 3, -1, 0, 0, "IDLE1", 0},
                    OrderCase{"FarIdleInState1", 1, 1, 3, -1, 0, 0, "IDLE1", 0},
                    OrderCase{"FarIdleInState2", 2, 1, 3, -1, 0, 0, "IDLE1", 0},
                    OrderCase{"FarIdleInState4", 4, 1, 3, -1, 0, 0, "IDLE1", 0},
                    OrderCase{"NoDirectionIdlesByPace", 1, 1, 0, 1, 0, 0, "IDLE_FAST1", 0},
                    OrderCase{"IdleWhilePassingPlaysNothing", 7, 1, 0, 0, 0, 0, "", 7},
                    OrderCase{"IdleWhileCatchingPlaysNothing", 8, 1, 3, -1, 0, 0, "", 8},
                    OrderCase{"SaveMiddle", 0, 2, 0, 0, 0, 1, "KEEP_MM[12]", 3},
                    OrderCase{"SaveWhileSteppingTaken", 1, 2, 0, 0, 0, 1, "KEEP_MM[12]", 3},
                    OrderCase{"Row3IsTheTopRow", 0, 2, 0, 0, 0, 3, "KEEP_MO[12]", 3},
                    OrderCase{"RowMinus1IsTheBottomRow", 0, 2, 0, 0, 0, -1, "KEEP_MU[12]", 3},
                    OrderCase{"ColumnMinus2Row0", 0, 2, 0, 0, -2, 0, "KEEP_RRU[12]", 3},
                    OrderCase{"Column2Row2", 0, 2, 0, 0, 2, 2, "KEEP_LLO[12]", 3},
                    // Columns just wide of the posts stay on their side.
                    OrderCase{"Column3Row0", 0, 2, 0, 0, 3, 0, "KEEP_LLU[12]", 3},
                    OrderCase{"ColumnMinus3Row0", 0, 2, 0, 0, -3, 0, "KEEP_RRU[12]", 3},
                    OrderCase{"Column3Row1", 0, 2, 0, 0, 3, 1, "KEEP_LLM[12]", 3},
                    OrderCase{"ColumnMinus3Row1", 0, 2, 0, 0, -3, 1, "KEEP_RRM[12]", 3},
                    OrderCase{"Column3Row2", 0, 2, 0, 0, 3, 2, "KEEP_LLO[12]", 3},
                    OrderCase{"ColumnMinus3Row2", 0, 2, 0, 0, -3, 2, "KEEP_RRO[12]", 3},
                    OrderCase{"Block", 0, 3, 0, 0, 0, 0, "KEEP_HAMPELMANN[123]", 3},
                    OrderCase{"BlockWhileCelebrating", 2, 3, 0, 0, 0, 0, "KEEP_HAMPELMANN[123]", 3},
                    OrderCase{"IdleDuringASaveIgnored", 3, 1, 3, -1, 0, 0, "", 3},
                    OrderCase{"SaveDuringASaveIgnored", 3, 2, 0, 0, 0, 1, "", 3},
                    OrderCase{"BlockDuringASaveIgnored", 3, 3, 0, 0, 0, 0, "", 3},
                    OrderCase{"UnknownKindSteps", 0, 7, 1, 0, 0, 0, "MOVERIGHT_SLOW", 1},
                    OrderCase{"StepWhileACelebrationIsPendingIgnored", 5, 1, 1, 0, 0, 0, "", 5},
                    OrderCase{"PendingCelebrationOnAnIdleOrder", 5, 1, 0, 0, 0, 0, "HAPPY[1-4]", 2},
                    OrderCase{"PendingAngerOnASave", 6, 2, 0, 0, 0, 1, "ANGRY[1-4]", 4}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(TL_KeeperMovementComponentTest, StartKeepingAloneHasNoLock) {
    // The same block sent as DoGoalKeeperAction is ignored in state 3, as the order table shows;
    // StartKeeping does not make that check.
    SetState(3);
    GoalKeeperAction action;
    action.kind = 3;
    m_keeper->Fire<GoalKeeperAction>(Signals::StartKeeping, action);
    ASSERT_EQ(Take().size(), 1u);
    action.kind = 1;
    action.direction = 1;
    // As an order this would be a step to the right. StartKeeping plays nothing for it and leaves
    // the state at 3.
    m_keeper->Fire<GoalKeeperAction>(Signals::StartKeeping, action);
    EXPECT_TRUE(Take().empty()) << "a step is no keeping";
    EXPECT_EQ(State(), 3);
}

TEST_F(TL_KeeperMovementComponentTest, APendingCelebrationGivesWayWhileTheHumanHoldsTheBall) {
    GameEntity* ball = ActiveBall(VisVector_cl(0, 0, 0));
    HumanHolds(ball);
    SetState(5);
    // The waiting celebration is dropped, not put off: the requested idle plays and its name sets
    // the state to 0.
    m_movement->PlayKeeperAnimation("IDLE_SLOW1");
    EXPECT_EQ(Take(), (Trace{"IDLE_SLOW1"}));
    EXPECT_EQ(State(), 0);
    // Someone else holding it does not count.
    TL_SelectionLogic::GetInstance()->Reset();
    // The ball still has its holder, but nobody is selected now, so the requested idle is swapped
    // for the waiting anger.
    SetState(6);
    m_movement->PlayKeeperAnimation("IDLE_SLOW1");
    const Trace trace = Take();
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_TRUE(std::regex_match(trace.front(), std::regex("ANGRY[1-4]"))) << trace.front();
    EXPECT_EQ(State(), 4);
}

TEST_F(TL_KeeperMovementComponentTest, TheIdleFollowsTheBallsDistance) {
    // The upper limit belongs to the nearer band: 2001 gives the plain idle, 2000 already
    // IDLE_SLOW1. Closer balls bring IDLE_FAST1 and then IDLE_JUMP1.
    const struct {
        float distance;
        const char* idle;
    } cases[] = {{2001.0f, "IDLE1"}, {2000.0f, "IDLE_SLOW1"}, {1600.0f, "IDLE_FAST1"}, {1000.0f, "IDLE_JUMP1"}};
    m_keeper->SetPosition(VisVector_cl(100, 200, 0));
    m_keeper->Fire<void>(Signals::Stop);
    EXPECT_EQ(Take(), (Trace{"IDLE_SLOW1"})) << "no active ball";
    GameEntity* ball = ActiveBall(VisVector_cl(0, 0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        // The direction has length one (0.36 + 0.64 = 1), so c.distance is the true distance. Part
        // of it points up: measured flat, 2001 would be only 1200.6, so the first case also shows
        // that height counts.
        ball->SetPosition(VisVector_cl(100, 200, 0) + VisVector_cl(0.6f, 0.0f, 0.8f) * c.distance);
        SetState(1);
        m_keeper->Fire<void>(Signals::Stop);
        EXPECT_EQ(Take(), (Trace{c.idle})) << "one Stop, one idle";
        EXPECT_EQ(State(), 0);
    }
}

TEST_F(TL_KeeperMovementComponentTest, AnAnimationEndReturnsToIdleOnlyWhenItWasTheOneThatSetTheState) {
    GameEntity* logic = CreateEntity("logic");
    logic->AddTag("GameLogic");
    Trace ends;
    logic->AddComponent(new GameLogicProbe(ends));

    // The ended name is classified and compared with the state. MOVELEFT1 is a step, 1, while the
    // keeper is saving, 3, so the save goes on.
    SetState(3);
    m_keeper->Fire<std::string>(Signals::AnimationEnded, "MOVELEFT1");
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(State(), 3);
    EXPECT_TRUE(ends.empty()) << "the game logic does not want them";

    // Ends are passed to the game logic only with this attribute set, whatever the keeper does
    // with them itself.
    logic->SetBoolAttribute(Attributes::WantsAnimationEndedSignals, true);
    m_keeper->Fire<std::string>(Signals::AnimationEnded, "KEEP_MM1");
    EXPECT_EQ(Take(), (Trace{"IDLE_SLOW1"}));
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(ends, (Trace{"End keeper KEEP_MM1 []"}));

    // An ended animation brings back the idle only if its class equals the state: HAPPY2 does so
    // in state 2, ANGRY2 does not. States 5 and 6 differ, as the end of a save there starts the
    // animation that was waiting. An empty pattern means that nothing plays.
    const struct {
        int state;
        const char* ended;
        const char* pattern;
        int after;
    } cases[] = {{1, "IDLE1", "", 1},
                 {1, "MOVELEFT1", "IDLE_SLOW1", 0},
                 {0, "IDLE1", "IDLE_SLOW1", 0},
                 {2, "HAPPY2", "IDLE_SLOW1", 0},
                 {2, "ANGRY2", "", 2},
                 {4, "ANGRY1", "IDLE_SLOW1", 0},
                 {7, "PassBall", "IDLE_SLOW1", 0},
                 {8, "PassBall", "", 8},
                 {8, "anim_catch", "IDLE_SLOW1", 0},
                 {5, "KEEP_MM1", "HAPPY[1-4]", 2},
                 {6, "KEEP_MM1", "ANGRY[1-4]", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " " + c.ended);
        SetState(c.state);
        m_keeper->Fire<std::string>(Signals::AnimationEnded, c.ended);
        const Trace trace = Take();
        if (*c.pattern == '\0') {
            EXPECT_TRUE(trace.empty());
        } else {
            ASSERT_EQ(trace.size(), 1u);
            EXPECT_TRUE(std::regex_match(trace.front(), std::regex(c.pattern))) << trace.front();
        }
        EXPECT_EQ(State(), c.after);
    }
    // The end fired before the attribute was set is not counted. KEEP_MM1 and the 11 cases make
    // 12, including those that left the state alone.
    EXPECT_EQ(ends.size(), 1u + std::size(cases));

    // A held ball ends the celebration.
    GameEntity* ball = ActiveBall(VisVector_cl(0, 0, 0));
    // This holder is not the selected player, yet that is enough here, whereas in
    // PlayKeeperAnimation an unselected holder does not stop a waiting animation.
    GameEntity* other = CreateEntity("other");
    TL_BallManager::GetInstance()->SetBallHolder(other, ball);
    SetState(5);
    m_keeper->Fire<std::string>(Signals::AnimationEnded, "HAPPY1");
    EXPECT_EQ(Take(), (Trace{"IDLE_JUMP1"}));
    EXPECT_EQ(State(), 0);
}

// One match outcome with the random number it meets. The start of the name picks the signal to
// fire, so renaming a case can change what it tests; a name with no known start fires LostBall.
struct OutcomeCase {
    const char* name;
    int draw;
    bool passKeeper;
    int after;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class TL_KeeperOutcomeTest : public TL_KeeperMovementComponentTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(TL_KeeperOutcomeTest, OutcomesMarkTheWishInSixtyOfAHundredCases) {
    const OutcomeCase& c = GetParam();
    m_keeper->SetStringAttributeByName("Team", "Home");
    // Having the attribute is enough: its value is false here, and the pass keeper cases still
    // expect no draw and no change of state.
    if (c.passKeeper)
        m_keeper->SetBoolAttribute(Attributes::IsPassKeeper, false);
    const std::string name = c.name;
    SetState(0);
    // The second value reveals how many draws were made: after exactly one the next is 17, after
    // none it is still c.draw.
    CRand::SetScript({c.draw, 17});
    // Searching backwards from position 0 tests for a prefix only. The signal carries the scoring
    // team: Home pleases this keeper, while home differs in case and counts as the other side.
    if (name.rfind("OwnGoal", 0) == 0)
        SignalRegistry::GetInstance()->Fire<std::string>(Signals::GoalScored, "Home");
    else if (name.rfind("OtherGoal", 0) == 0)
        SignalRegistry::GetInstance()->Fire<std::string>(Signals::GoalScored, "home");
    else if (name.rfind("Kept", 0) == 0)
        m_keeper->Fire<bool>(Signals::KeepedBall, true);
    else
        m_keeper->Fire<void>(Signals::LostBall);
    // An outcome only stores 5 or 6; the animation itself waits for a later order or animation
    // end.
    EXPECT_EQ(State(), c.after);
    EXPECT_TRUE(Take().empty()) << "the animation waits";
    // A pass keeper draws nothing.
    EXPECT_EQ(CRand::Next(), c.passKeeper ? c.draw : 17);
}

// The draw counts modulo 100 and has to be below 60: 59 marks the wish, 60 does not, and 159 does
// because 159 % 100 = 59.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TL_KeeperOutcomeTest,
    testing::Values(OutcomeCase{"OwnGoalDraw59", 59, false, 5}, OutcomeCase{"OwnGoalDraw60", 60, false, 0},
                    OutcomeCase{"OwnGoalDraw159", 159, false, 5}, OutcomeCase{"OwnGoalPassKeeper", 0, true, 0},
                    OutcomeCase{"OtherGoalComparesExactly", 0, false, 6}, OutcomeCase{"KeptDraw0", 0, false, 5},
                    OutcomeCase{"KeptDraw99", 99, false, 0}, OutcomeCase{"KeptPassKeeper", 0, true, 0},
                    OutcomeCase{"LostDraw30", 30, false, 6}, OutcomeCase{"LostPassKeeper", 30, true, 0}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

TEST_F(TL_KeeperMovementComponentTest, TheBallFlowPlaysWithoutTouchingTheState) {
    SetState(1);
    // By name these two animations classify as 7 and 8, but started from the ball signals they
    // leave the state at 1. The pass animation plays even with a null object.
    m_keeper->Fire<VisTypedEngineObject_cl*>(Signals::PassBegin, nullptr);
    m_keeper->Fire<void>(Signals::StartCatchBall);
    EXPECT_EQ(Take(), (Trace{"PassBall", "anim_catch"}));
    EXPECT_EQ(State(), 1);

    SetState(0);
    // The trace fixes the order: the overlay is blended out before the idle starts, and the AI is
    // enabled last. Without an active ball the idle is the slow one.
    m_keeper->Fire<VisTypedEngineObject_cl*>(Signals::PlayerAquiresBall, m_keeper);
    EXPECT_EQ(Take(), (Trace{"BlendOut overlay", "IDLE_SLOW1", "EnableAI"}));
    EXPECT_EQ(State(), 0);
}

// ---- the body ----

VSmartPtr<VisModel_cl> BoxModel() {
    const VisVector_cl min(-50, -20, 0), max(50, 20, 180);
    VSmartPtr<VisModel_cl> model = new VisModel_cl("keeperbox.model");
    VisMeshData_cl mesh;
    // The three bits of corner pick max or min for x, y and z: corner 5, binary 101, gives (50,
    // -20, 180).
    for (int corner = 0; corner < 8; ++corner)
        mesh.m_positions.emplace_back((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                                      (corner & 4) ? max.z : min.z);
    model->SetMeshData(mesh);
    model->SetBoundingBoxes(VisBoundingBox_cl(min, max), VisBoundingBox_cl(min, max));
    return model;
}

class TL_KeeperBodyTest : public gametest::BallCourtTest {
protected:
    TL_KeeperBodyTest() : BallCourtTest(1.0f / 60.0f, "character.vscene") {}

    void SetUp() override {
        BallCourtTest::SetUp();
        m_model = BoxModel();
        m_keeper =
            gametest::ComponentTest::NewEntity("keeper", tltest::FixturePath("blueprints/KeeperMovement.xml").c_str());
        // Model and position are set while the keeper is still outside the game, so both are in
        // place when Enter() runs the set-up.
        m_keeper->SetModel(m_model);
        m_keeper->SetPosition(VisVector_cl(0, 0, 50));
    }

    // The sample keeper's AI made the AI manager and the neighbour grid.
    void TearDown() override {
        FreeAllEntities();
        TL_AIManager::DestroyInstance();
        NeighbourGrid::DestroyInstance();
        TL_SelectionLogic::DestroyInstance();
        TL_BallManager::DestroyInstance();
        BallCourtTest::TearDown();
    }

    // Enters the game; the set-up gives the movement component.
    void Enter() {
        // The movement component exists only after InitFunction. The probe joins later still, so
        // the trace holds nothing from the set-up.
        m_keeper->InitFunction();
        m_movement = m_keeper->GetComponentOfType<TL_KeeperMovementComponent>();
        ASSERT_NE(m_movement, nullptr);
        m_keeper->AddComponent(new KeeperProbe(m_trace));
    }

    // Null when the keeper has no physics object or one of another type.
    vPhysXObject* Physics() const { return dynamic_cast<vPhysXObject*>(m_keeper->GetPhysicsObject()); }

    VSmartPtr<VisModel_cl> m_model;
    GameEntity* m_keeper = nullptr;
    TL_KeeperMovementComponent* m_movement = nullptr;
    Trace m_trace;
};

TEST_F(TL_KeeperBodyTest, EnteringTheGameGivesACapsuleWithControllerGravity) {
    Enter();
    auto* body = dynamic_cast<CapsuleMovementBody*>(m_movement->GetMovementBody());
    ASSERT_NE(body, nullptr);
    vPhysXObject* object = Physics();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(body->GetPhysicsObject(), object);
    ASSERT_NE(object->GetController(), nullptr);
    EXPECT_TRUE(object->GetController()->getCollision());
    EXPECT_TRUE(object->IsControllerGravityEnabled());
    EXPECT_TRUE(object->GetControllerGravityVelocity().IsEqual(VisVector_cl(0, 0, -8), 0.0f));
    EXPECT_EQ(gScene->getNbControllers(), 1);

    // EnableDefaultPhysic always rebuilds.
    m_keeper->Fire<void>(Signals::EnableDefaultPhysic);
    EXPECT_NE(m_movement->GetMovementBody(), nullptr);
    // A count of one shows that the old capsule's controller left the scene when the new body was
    // built.
    EXPECT_EQ(gScene->getNbControllers(), 1);
    EXPECT_TRUE(Physics()->IsControllerGravityEnabled());

    m_keeper->Fire<void>(Signals::EnterLimbo);
    EXPECT_EQ(m_movement->GetMovementBody(), nullptr);
    EXPECT_EQ(m_keeper->GetPhysicsObject(), nullptr);
    // In limbo EnablePhysics alone builds nothing; the body comes back with LeaveLimbo.
    m_keeper->Fire<void>(Signals::EnablePhysics);
    EXPECT_EQ(m_movement->GetMovementBody(), nullptr) << "no body in limbo";
    m_keeper->Fire<void>(Signals::LeaveLimbo);
    EXPECT_NE(m_movement->GetMovementBody(), nullptr);
    m_keeper->Fire<void>(Signals::DisablePhysics);
    EXPECT_EQ(m_movement->GetMovementBody(), nullptr);
    EXPECT_EQ(gScene->getNbControllers(), 0);
}

TEST_F(TL_KeeperBodyTest, HullPhysicsReplacesTheCapsule) {
    Enter();
    MovementBody* capsule = m_movement->GetMovementBody();
    ASSERT_NE(capsule, nullptr);
    // The keeper keeps a physics object but loses the controller, which is what tells the hull
    // from the capsule here.
    m_keeper->Fire<void>(Signals::ActivateHullPhysics);
    MovementBody* hull = m_movement->GetMovementBody();
    ASSERT_NE(hull, nullptr);
    EXPECT_NE(hull, capsule);
    ASSERT_NE(Physics(), nullptr);
    EXPECT_EQ(Physics()->GetController(), nullptr);
    EXPECT_EQ(gScene->getNbControllers(), 0) << "the capsule went with its body";
    m_keeper->DeInitFunction();
    EXPECT_EQ(m_keeper->GetPhysicsObject(), nullptr);
}

TEST_F(TL_KeeperBodyTest, TheSampleKeeperStepsByItsAnimationAndComesBackToIdle) {
    const std::string generated = std::string(TL_BINARY_DIR) + "/game/data";
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(generated.c_str()));
    // Takes away the reports so far, so that the check after the creation speaks for loading the
    // blueprint alone.
    TakeReports();
    GameEntity* keeper = CreateEntity("sample keeper", "XMLData\\blueprints\\keeper.xml");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(OtherReports(), std::vector<std::string>());
    EXPECT_TRUE(keeper->HasTag("Keeper"));
    auto* animation = keeper->GetComponentOfType<TL_AnimationComponent>();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->GetConfigName(), "anim\\keeper");
    EXPECT_NE(keeper->GetComponentOfType<TL_KeeperInputComponent>(), nullptr);
    EXPECT_NE(keeper->GetComponentOfType<TL_AIKeeperComponent>(), nullptr);
    EXPECT_NE(keeper->GetComponentOfType<TL_PlayerInfoComponent>(), nullptr);
    EXPECT_NE(keeper->GetComponentOfType<TL_SoundEffectComponent>(), nullptr);
    auto* movement = keeper->GetComponentOfType<TL_KeeperMovementComponent>();
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(movement->GetMovementBody(), nullptr);
    auto* object = dynamic_cast<vPhysXObject*>(keeper->GetPhysicsObject());
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetController(), nullptr);
    EXPECT_TRUE(object->IsControllerGravityEnabled());
    // The AI stays out of it.
    keeper->Fire<void>(Signals::DisableAI);
    // Joins after the creation, so the first idle is not recorded and the trace begins with the
    // step.
    keeper->AddComponent(new KeeperProbe(m_trace));

    GoalKeeperAction step;
    step.kind = 1;
    step.direction = 5;
    step.variant = -2;
    keeper->Fire<GoalKeeperAction>(Signals::DoGoalKeeperAction, step);
    EXPECT_EQ(keeper->GetIntAttribute(Attributes::KeeperState), 1);
    EXPECT_EQ(m_trace, (Trace{"MOVELEFT"}));
    // The idle the step replaced fades out within 0.2 s; the step plays on to its own end.
    Frames(20);
    // 20 frames of 1/60 s are about 0.33 s, past the 0.2 s fade. If the end of the replaced idle
    // counted for the step, the keeper would already be back in state 0.
    EXPECT_EQ(m_trace, (Trace{"MOVELEFT"}));
    EXPECT_EQ(keeper->GetIntAttribute(Attributes::KeeperState), 1);
    Frames(40);
    ASSERT_FALSE(m_trace.empty());
    // Only the first and last entries are compared, because an idle that ends starts another one
    // and the trace may hold several.
    EXPECT_EQ(m_trace.front(), "MOVELEFT");
    // No active ball: the idle of a ball at a middle distance.
    EXPECT_EQ(m_trace.back(), "IDLE_SLOW1");
    EXPECT_EQ(keeper->GetIntAttribute(Attributes::KeeperState), 0);

    keeper->DeInitFunction();
    // Goes from the back because removing an entry shifts those behind it. The directory list is
    // global, so the entry must not stay for later tests.
    for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
        if (VisFile_cl::GetDataDirectory(i) == generated)
            VisFile_cl::RemoveDataDirectory(i);
}

} // namespace
