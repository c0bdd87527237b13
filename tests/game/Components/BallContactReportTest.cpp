/*
 * Checks which signal the entity of a ball hears when the physics contact report handles a
 * contact. One test lets the simulation produce real contacts, the next passes hand-filled contact
 * pairs straight to the report, and a third frees both entities from inside a handler. A recorder
 * component on the ball's entity writes down what arrives, in order, and the table-driven tests
 * clear that record before each case. The last test needs no hall and checks the interpolation
 * between two vectors.
 */
#include "HallTestSupport.h"

#include "game/signals/Signals.h"

#include <platform/physics/NxScene.h>

#include <cmath>
#include <string>
#include <vector>

using namespace QL;
using gametest::HallTest;

namespace {

// One received signal. Either force or object is filled, depending on the payload of the signal;
// the other keeps its default of zero or null.
struct Heard {
    std::string signal;
    float force = 0.0f;
    VisTypedEngineObject_cl* object = nullptr;
};

// Declares the six signals of the contact report on the ball, as the ball watch does, and records them.
class ContactRecorder : public IEntityComponent {
public:
    // The payload type must agree between Provide, Listen and the handler: keeper and player
    // contacts carry the object that was hit, the other four carry a force.
    ContactRecorder() {
        Provide<float>(Signals::BallWorld_Collision);
        Provide<VisTypedEngineObject_cl*>(Signals::BallKeeper_Collision);
        Provide<VisTypedEngineObject_cl*>(Signals::BallPlayer_Collision);
        Provide<float>(Signals::BallGoal_Collision);
        Provide<float>(Signals::BallFloor_Collision);
        Provide<float>(Signals::BallWall_Collision);
        Listen<ContactRecorder, float>(Signals::BallWorld_Collision, &ContactRecorder::OnWorld, this);
        Listen<ContactRecorder, VisTypedEngineObject_cl*>(Signals::BallKeeper_Collision, &ContactRecorder::OnKeeper,
                                                          this);
        Listen<ContactRecorder, VisTypedEngineObject_cl*>(Signals::BallPlayer_Collision, &ContactRecorder::OnPlayer,
                                                          this);
        Listen<ContactRecorder, float>(Signals::BallGoal_Collision, &ContactRecorder::OnGoal, this);
        Listen<ContactRecorder, float>(Signals::BallFloor_Collision, &ContactRecorder::OnFloor, this);
        Listen<ContactRecorder, float>(Signals::BallWall_Collision, &ContactRecorder::OnWall, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}

    void OnWorld(float force) { heard.push_back({"World", force, nullptr}); }
    void OnKeeper(VisTypedEngineObject_cl* object) { heard.push_back({"Keeper", 0.0f, object}); }
    void OnPlayer(VisTypedEngineObject_cl* object) { heard.push_back({"Player", 0.0f, object}); }
    void OnGoal(float force) { heard.push_back({"Goal", force, nullptr}); }
    void OnFloor(float force) { heard.push_back({"Floor", force, nullptr}); }
    void OnWall(float force) { heard.push_back({"Wall", force, nullptr}); }

    std::vector<Heard> heard;
};

class BallContactReportTest : public HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        m_ball = CreateEntity("ball");
        // The pointer is kept so that the tests can read the recording; the fixture itself never
        // deletes the component.
        m_recorder = new ContactRecorder();
        ASSERT_TRUE(m_ball->AddComponent(m_recorder));
    }

    // Builds a bare sphere without any ball component, so the report can only recognise it by its
    // shape's group and reach an entity through its user data. A null owner gives a ball that
    // nobody listens to. The table-driven tests release the actor from the scene themselves at the
    // end of each case.
    NxActor* BallActor(const VisVector_cl& position, GameEntity* owner) {
        NxSphereActorDesc desc;
        desc.globalPosition = position;
        desc.radius = 10.0f;
        desc.density = 0.1f;
        NxActor* actor = gScene->CreateSphereActor(desc);
        actor->getShapes()[0]->setGroup(CollisionGroup::kBall);
        actor->setUserData(owner);
        return actor;
    }

    GameEntity* m_ball = nullptr;
    ContactRecorder* m_recorder = nullptr;
};

struct ContactCase {
    const char* name;
    int boxGroup; // -1: no box, the ball meets the hall
    const char* tag;
    VisVector_cl start;
    VisVector_cl velocity;
    const char* expected; // none: no signal
    // Zero means that no upper limit is checked.
    float maximumForce;
};

TEST_F(BallContactReportTest, RealContactsBecomeTheSignalOfTheOtherActorsGroup) {
    // In the box cases the ball starts 100 units before the box centre and flies at it with 1000
    // units per second, so it gets there within about 0.1 seconds. The first two rows share group
    // and motion and differ only in the tag, which shows that the tag decides between the Keeper
    // and the Player signal. The last three rows have no box and aim at parts of the hall instead.
    const ContactCase cases[] = {
        {"keeper box", CollisionGroup::kKeeperPart, "Keeper", {-100, 0, 300}, {1000, 0, 0}, "Keeper", 0},
        {"group 13 without the tag", CollisionGroup::kKeeperPart, nullptr, {-100, 0, 300}, {1000, 0, 0}, "Player", 0},
        {"field player part", CollisionGroup::kFieldPlayerPart, nullptr, {-100, 0, 300}, {1000, 0, 0}, "Player", 0},
        {"goal net", CollisionGroup::kGoalNet, nullptr, {-100, 0, 300}, {1000, 0, 0}, nullptr, 0},
        {"net cloth", CollisionGroup::kNetCloth, nullptr, {-100, 0, 300}, {1000, 0, 0}, nullptr, 0},
        {"cloth holder", CollisionGroup::kClothHolder, nullptr, {-100, 0, 300}, {1000, 0, 0}, nullptr, 0},
        {"trigger group", CollisionGroup::kBallTrigger, nullptr, {-100, 0, 300}, {1000, 0, 0}, nullptr, 0},
        {"group without a rule", 20, nullptr, {-100, 0, 300}, {1000, 0, 0}, nullptr, 0},
        {"world", CollisionGroup::kWorld, nullptr, {-100, 0, 300}, {1000, 0, 0}, "World", 0},
        {"floor", -1, nullptr, {0, 0, 40}, {0, 0, -300}, "Floor", 0},
        {"wall", -1, nullptr, {0, 900, 100}, {0, 1000, 0}, "Wall", 0},
        {"soft touch of a post", -1, nullptr, {1975, 154, 100}, {100, 0, 0}, "Goal", 9900000.0f},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_recorder->heard.clear();
        GameEntity* other = nullptr;
        NxActor* box = nullptr;
        // Without a box, other and box stay null, and both the checks and the clean-up below
        // branch on that.
        if (c.boxGroup >= 0) {
            other = CreateEntity("other");
            if (c.tag)
                other->AddTag(c.tag);
            box = Box(other, VisVector_cl(0, 0, 300), c.boxGroup);
        }
        NxActor* ball = BallActor(c.start, m_ball);
        ball->setLinearVelocity(c.velocity);
        Frames(30);
        if (!c.expected) {
            EXPECT_TRUE(m_recorder->heard.empty());
        } else {
            // This has to be an ASSERT, because front() on an empty vector is undefined.
            ASSERT_FALSE(m_recorder->heard.empty());
            EXPECT_EQ(m_recorder->heard.front().signal, c.expected);
            // A box must cause exactly one signal, however long the two stay in touch during the
            // 30 frames. For the hall only the first signal counts, so later contacts of the
            // moving ball do not disturb the case.
            if (other) {
                EXPECT_EQ(m_recorder->heard.size(), 1u);
                // The World signal carries a force, so its record has no object to compare.
                if (std::string(c.expected) != "World") {
                    EXPECT_EQ(m_recorder->heard.front().object, other);
                }
            } else {
                EXPECT_GT(m_recorder->heard.front().force, 0.0f);
            }
            if (c.maximumForce > 0.0f) {
                EXPECT_LT(m_recorder->heard.front().force, c.maximumForce);
            }
        }
        // The actors leave the scene before the entity is freed. Anything still reported during
        // the extra frame is dropped when the next case clears the recording.
        gScene->releaseActor(*ball);
        if (box)
            gScene->releaseActor(*box);
        if (other)
            other->Free();
        Frames(1);
    }
}

// One hand-made contact record: the group of the other shape, which of the two actors counts as
// deleted, whether the ball has an entity, and the event bits passed along with the pair.
struct RecordCase {
    const char* name;
    int otherGroup;
    bool otherIsBall;
    bool deleted0;
    bool deleted1;
    bool ballHasEntity;
    unsigned int events;
    const char* expected;
};

TEST_F(BallContactReportTest, RecordsAreClassifiedByTheirFlagsTheFirstShapesGroupAndTheBallsEntity) {
    GameEntity* keeper = CreateEntity("keeper");
    keeper->AddTag("Keeper");
    // The event rows show that the start bit decides: an end alone gives no signal, while start
    // and end together still give Goal. A deleted actor on either side silences the record, as
    // does a missing entity on the ball or on the character it touches.
    const RecordCase cases[] = {
        {"keeper start", CollisionGroup::kKeeperPart, false, false, false, true, NX_NOTIFY_ON_START_TOUCH, "Keeper"},
        {"keeper end", CollisionGroup::kKeeperPart, false, false, false, true, NX_NOTIFY_ON_END_TOUCH, nullptr},
        {"goal end", CollisionGroup::kGoalFrame, false, false, false, true, NX_NOTIFY_ON_END_TOUCH, nullptr},
        {"goal start and end", CollisionGroup::kGoalFrame, false, false, false, true,
         NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_END_TOUCH, "Goal"},
        {"ball deleted", CollisionGroup::kGoalFrame, false, true, false, true, NX_NOTIFY_ON_START_TOUCH, nullptr},
        {"other deleted", CollisionGroup::kKeeperPart, false, false, true, true, NX_NOTIFY_ON_START_TOUCH, nullptr},
        {"ball without entity", CollisionGroup::kFloor, false, false, false, false, NX_NOTIFY_ON_START_TOUCH, nullptr},
        {"character without entity", CollisionGroup::kFieldPlayerPart, false, false, false, true,
         NX_NOTIFY_ON_START_TOUCH, nullptr},
        {"no ball", CollisionGroup::kFloor, false, false, false, true, NX_NOTIFY_ON_START_TOUCH, nullptr},
        {"two balls", CollisionGroup::kBall, true, false, false, true, NX_NOTIFY_ON_START_TOUCH, nullptr},
        {"wall 5", CollisionGroup::kWall, false, false, false, true, NX_NOTIFY_ON_START_TOUCH, "Wall"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_recorder->heard.clear();
        const std::string name = c.name;
        NxActor* ball = BallActor(VisVector_cl(0, 0, 500), c.ballHasEntity ? m_ball : nullptr);
        // Two cases are picked out by their name here and below, so renaming "no ball" or
        // "character without entity" in the table would change what they test.
        if (name == "no ball")
            ball->getShapes()[0]->setGroup(CollisionGroup::kFloor);
        GameEntity* otherEntity = name == "character without entity" ? nullptr : keeper;
        // No frame is simulated in this loop, so the actors never really touch and every recorded
        // signal comes from the direct call to the report.
        NxActor* other = c.otherIsBall ? BallActor(VisVector_cl(100, 0, 500), nullptr)
                                       : Box(otherEntity, VisVector_cl(0, 0, 800), c.otherGroup);
        NxContactPair pair;
        // A deleted actor is given both as a null pointer and through its flag, so the report must
        // not reach for its shapes or user data.
        pair.actors[0] = c.deleted0 ? nullptr : ball;
        pair.actors[1] = c.deleted1 ? nullptr : other;
        pair.isDeletedActor[0] = c.deleted0;
        pair.isDeletedActor[1] = c.deleted1;
        // The components are chosen for a whole-number length: the root of 9 + 16 + 144 is 13,
        // which is the force expected below.
        pair.sumNormalForce = VisVector_cl(3, 4, 12);
        m_report->onContactNotify(pair, c.events);
        if (!c.expected) {
            EXPECT_TRUE(m_recorder->heard.empty());
        } else {
            ASSERT_EQ(m_recorder->heard.size(), 1u);
            EXPECT_EQ(m_recorder->heard[0].signal, c.expected);
            if (std::string(c.expected) == "Keeper") {
                EXPECT_EQ(m_recorder->heard[0].object, keeper);
            } else {
                EXPECT_FLOAT_EQ(m_recorder->heard[0].force, 13.0f);
            }
        }
        gScene->releaseActor(*ball);
        gScene->releaseActor(*other);
    }

    // With two balls, actor 0 is the ball whose entity hears it.
    m_recorder->heard.clear();
    NxActor* first = BallActor(VisVector_cl(0, 0, 500), m_ball);
    NxActor* second = BallActor(VisVector_cl(100, 0, 500), nullptr);
    NxActor* box = Box(keeper, VisVector_cl(0, 0, 800), CollisionGroup::kKeeperPart);
    NxContactPair pair;
    pair.actors[0] = first;
    pair.actors[1] = second;
    m_report->onContactNotify(pair, NX_NOTIFY_ON_START_TOUCH);
    EXPECT_TRUE(m_recorder->heard.empty());
    // The same ball and keeper box are now sent in both orders. The recording is not cleared in
    // between, so its size goes from 0 to 1 to 2 and shows that the ball is found in either slot.
    pair.actors[1] = box;
    pair.actors[0] = first;
    m_report->onContactNotify(pair, NX_NOTIFY_ON_START_TOUCH);
    EXPECT_EQ(m_recorder->heard.size(), 1u);
    pair.actors[0] = box;
    pair.actors[1] = first;
    m_report->onContactNotify(pair, NX_NOTIFY_ON_START_TOUCH);
    EXPECT_EQ(m_recorder->heard.size(), 2u);
}

TEST_F(BallContactReportTest, AHandlerThatFreesTheBallAndTheKeeperFindsBothStillInMemory) {
    GameEntity* keeper = CreateEntity("keeper");
    keeper->AddTag("Keeper");
    // Listens without providing the signal, since the recorder added in SetUp has already declared
    // it on the same entity.
    struct Freeing : IEntityComponent {
        Freeing() {
            Listen<Freeing, VisTypedEngineObject_cl*>(Signals::BallKeeper_Collision, &Freeing::OnKeeper, this);
        }
        void SetupFromBlueprint(const Blueprint&) override {}
        void OnAttached() override {}
        void OnDetached() override {}
        void OnKeeper(VisTypedEngineObject_cl* object) {
            // The owner is fetched before anything is freed. The second Free then hits the entity
            // this component belongs to while its handler is still running, and the report has to
            // get through the rest of its work after that.
            GameEntity* owner = GetOwner();
            static_cast<GameEntity*>(object)->Free();
            owner->Free();
        }
    };
    ASSERT_TRUE(m_ball->AddComponent(new Freeing()));
    NxActor* ball = BallActor(VisVector_cl(0, 0, 500), m_ball);
    NxActor* box = Box(keeper, VisVector_cl(0, 0, 800), CollisionGroup::kKeeperPart);
    NxContactPair pair;
    pair.actors[0] = ball;
    pair.actors[1] = box;
    m_report->onContactNotify(pair, NX_NOTIFY_ON_START_TOUCH);
    // The actors stay in the scene, so their links to the entities are cut before the freed
    // entities are cleared away; otherwise the user data would be left dangling.
    ball->setUserData(nullptr);
    box->setUserData(nullptr);
    Vision::Game.FreeRemovedEntities();
}

TEST(SlerpVectorsTest, InterpolatesOnTheSphereAndFallsBackToTheLineForZeroOrParallelInputs) {
    struct Case {
        VisVector_cl a, b;
        float t;
        VisVector_cl expected;
    };
    // For perpendicular unit vectors at one half, each weight is sin 45° / sin 90° = 0.7071. With
    // a zero vector there is no angle, so the straight line applies: a quarter of the way from 0
    // to 4 is 1. Parallel vectors take the line too, and half-way between 1 and 3 is 2.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, 0.5f, {0.70710678f, 0.70710678f, 0}},
        {{1, 0, 0}, {0, 1, 0}, 0.0f, {1, 0, 0}},
        {{2, 0, 0}, {0, 2, 0}, 1.0f, {0, 2, 0}},
        {{0, 0, 0}, {0, 4, 0}, 0.25f, {0, 1, 0}},
        {{2, 0, 0}, {0, 0, 0}, 0.5f, {1, 0, 0}},
        {{1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        // Filled with 9 so that a component the function leaves unwritten fails the comparison.
        VisVector_cl result(9, 9, 9);
        VisVector_cl& returned = SlerpVectors(result, c.a, c.b, c.t);
        // The function returns its output argument itself, not a copy.
        EXPECT_EQ(&returned, &result);
        EXPECT_NEAR(result.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(result.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(result.z, c.expected.z, 1e-4f);
    }
    // Opposite vectors: c is clamped to -1 and the half-way point lies on neither.
    VisVector_cl result;
    // At t = 0 the result must be the first input. The tolerance is ten times wider than in the
    // table, and only x is checked.
    SlerpVectors(result, VisVector_cl(1, 0, 0), VisVector_cl(-1, 0, 0), 0.0f);
    EXPECT_NEAR(result.x, 1.0f, 1e-3f);
}

} // namespace
