/*
 * Runs the body part component and the trigger listener against a real physics scene, with
 * characters and balls built as game entities. The component is driven through signals such as
 * DisablePlayerBallCollision, WaitForColActivation, Think and LeaveGame, and judged by what
 * remains in the scene: actors, pair flags and recorded contacts. The listener tests extend the
 * component's fixture and close the loop, since the signal sent at the end of a watch is the one
 * that makes the component clear its ignored pairs. The order of data directories matters
 * throughout, because it decides which body collection a new character loads.
 */
#include "Game/Components/TL_PlayerBallCollisionComponent.h"
#include "Game/Components/CollisionGroups.h"
#include "Game/Components/TL_TriggerListener.h"
#include "game/signals/Signals.h"

#include "HallTestSupport.h"

#include <platform/core/math/VisQuaternion_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/physics/NxActor.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/NxShape.h>

#include <gmock/gmock.h>

#include <cmath>
#include <memory>

#include <string>
#include <vector>

using namespace QL;
using testing::HasSubstr;

namespace {

// Declares the character signals of the contact report on the ball, as the ball watch does, and records who the
// ball met.
class CharacterContactRecorder : public IEntityComponent {
public:
    CharacterContactRecorder() {
        using Self = CharacterContactRecorder;
        Provide<VisTypedEngineObject_cl*>(Signals::BallKeeper_Collision);
        Provide<VisTypedEngineObject_cl*>(Signals::BallPlayer_Collision);
        // Both signals end in the same handler, so the record tells which character was met but
        // not whether it was met as a keeper or a field player.
        Listen<Self, VisTypedEngineObject_cl*>(Signals::BallKeeper_Collision, &Self::OnCharacter, this);
        Listen<Self, VisTypedEngineObject_cl*>(Signals::BallPlayer_Collision, &Self::OnCharacter, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnCharacter(VisTypedEngineObject_cl* character) { met.push_back(character); }

    // Holds one entry per signal, in order of arrival, so a character touched repeatedly appears
    // repeatedly. DropOnto clears it before a drop.
    std::vector<VisTypedEngineObject_cl*> met;
};

// Records the EnablePlayerBallCollision signals a character receives.
class EnableProbe : public IEntityComponent {
public:
    EnableProbe() {
        Listen<EnableProbe, VisTypedEngineObject_cl*>(Signals::EnablePlayerBallCollision, &EnableProbe::OnEnable, this);
    }
    void SetupFromBlueprint(const Blueprint&) override {}
    void OnAttached() override {}
    void OnDetached() override {}
    void OnEnable(VisTypedEngineObject_cl* ball) { heard.push_back(ball); }

    std::vector<VisTypedEngineObject_cl*> heard;
};

// Size of the generated body collection as loaded for one character. It has to change together
// with that collection.
constexpr int kBodyActorCount = 16;

class TL_PlayerBallCollisionComponentTest : public gametest::HallTest {
protected:
    void SetUp() override {
        HallTest::SetUp();
        // Searched first, so a test may put its own body collection there.
        m_override = tltest::MakeTempDir("bodyparts");
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_override.c_str()));
        // Added last on purpose: the override directory wins the search, and the test of the
        // absent collection takes this one away by removing the last index.
        m_generated = std::string(TL_BINARY_DIR) + "/game/data";
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_generated.c_str()));
    }
    // Entities go first, while the scene and the data directories still exist. The loop runs
    // backwards because a removal shifts later indices down, and it compares names instead of
    // stopping at the first match, since a test may have added the generated directory twice.
    void TearDown() override {
        FreeAllEntities();
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            if (VisFile_cl::GetDataDirectory(i) == m_generated || VisFile_cl::GetDataDirectory(i) == m_override)
                VisFile_cl::RemoveDataDirectory(i);
        HallTest::TearDown();
    }

    static GameEntity* Character(const char* key, const VisVector_cl& position, bool keeper = false) {
        GameEntity* character = NewEntity(key, keeper ? "BodyPartsKeeper.xml" : "BodyPartsPlayer.xml");
        if (!character)
            return nullptr;
        // The position is set before InitFunction, so the character is initialised at its final
        // place. The parts can be read as soon as this helper returns, without stepping a frame.
        character->SetPosition(position);
        character->InitFunction();
        return character;
    }
    static TL_PlayerBallCollisionComponent* Body(GameEntity* character) {
        return character->GetComponentOfType<TL_PlayerBallCollisionComponent>();
    }

    GameEntity* RecordedBall(const VisVector_cl& position) {
        GameEntity* ball = NewBall(position);
        // The fixture keeps a plain pointer to the newest recorder and doesn't delete it. DropOnto
        // reads that pointer, so it must be given the ball from the latest call.
        m_recorder = new CharacterContactRecorder();
        ball->AddComponent(m_recorder);
        return ball;
    }
    // Puts the ball there at rest.
    static void Place(GameEntity* ball, const VisVector_cl& position) {
        NxActor* actor = Actor(ball);
        actor->setGlobalPosition(position);
        // Without clearing both velocities, the speed of an earlier fall would carry over into the
        // next drop. Actor and entity are moved together so that neither lags behind the other.
        actor->setLinearVelocity(VisVector_cl(0, 0, 0));
        actor->setAngularVelocity(VisVector_cl(0, 0, 0));
        ball->SetPosition(position);
    }
    // Drops the ball from 120 above the point and counts the frames in which it met that character.
    int DropOnto(GameEntity* ball, const VisVector_cl& point, const GameEntity* character) {
        m_recorder->met.clear();
        Place(ball, point + VisVector_cl(0, 0, 120));
        Frames(60);
        int count = 0;
        for (VisTypedEngineObject_cl* met : m_recorder->met)
            count += met == character ? 1 : 0;
        return count;
    }

    // Looks at the scene instead of the component's own list, so it also finds actors that were
    // dropped from the list but left behind. The character is only compared as an address.
    static int ActorsOwnedBy(const GameEntity* character) {
        int count = 0;
        for (int i = 0; i < gScene->getNbActors(); ++i)
            count += gScene->getActors()[i]->getUserData() == character ? 1 : 0;
        return count;
    }
    // Counts exact name matches across all characters: with three characters present, "HeadOLD"
    // gives 3 and the unrenamed "Head" gives 0.
    static int ActorsNamed(const std::string& name) {
        int count = 0;
        for (int i = 0; i < gScene->getNbActors(); ++i)
            count += name == gScene->getActors()[i]->getName() ? 1 : 0;
        return count;
    }
    static VisVector_cl Bone(const GameEntity* character, int bone) {
        VisVector_cl translation;
        VisQuaternion_cl rotation;
        // A failed lookup marks the test as failed but doesn't stop it, so the returned position
        // has meaning only when the expectation holds.
        EXPECT_TRUE(character->GetBoneCurrentWorldSpaceTransformation(bone, translation, rotation));
        return translation;
    }
    // Shape 0 of the ball is the solid one and shape 1 its trigger sphere. Flags belong to a pair
    // of shapes, so switching contacts off for a character means setting them for each of its
    // parts.
    static unsigned int PairFlags(GameEntity* ball, const NxActor* part) {
        return gScene->getShapePairFlags(*Actor(ball)->getShape(0), *part->getShape(0));
    }

    std::string m_override;
    std::string m_generated;
    CharacterContactRecorder* m_recorder = nullptr;
};

TEST_F(TL_PlayerBallCollisionComponentTest, EveryCharacterGetsItsOwnRenamedCopyOfTheBodyInItsGroup) {
    GameEntity* first = Character("first", VisVector_cl(-300, 0, 0));
    GameEntity* second = Character("second", VisVector_cl(300, 0, 0));
    GameEntity* keeper = Character("keeper", VisVector_cl(0, 400, 0), true);
    ASSERT_NE(keeper, nullptr);
    // Loading the collection three times must not leave a report behind, even though the actor
    // names repeat.
    EXPECT_EQ(OtherReports(), std::vector<std::string>());
    struct Expected {
        GameEntity* character;
        int group;
    } characters[] = {{first, CollisionGroup::kFieldPlayerPart},
                      {second, CollisionGroup::kFieldPlayerPart},
                      {keeper, CollisionGroup::kKeeperPart}};
    for (const Expected& c : characters) {
        SCOPED_TRACE(c.character->GetObjectKey());
        const auto& parts = Body(c.character)->GetParts();
        ASSERT_EQ(static_cast<int>(parts.size()), kBodyActorCount);
        EXPECT_EQ(ActorsOwnedBy(c.character), kBodyActorCount);
        for (const auto& part : parts) {
            const std::string name = part.second->getName();
            // Guards the unsigned subtraction below: a name shorter than three characters would
            // wrap around and make substr throw.
            ASSERT_GT(name.size(), 3u);
            EXPECT_EQ(name.substr(name.size() - 3), "OLD");
            // The map key is the bone index. For "LeftHandOLD" the suffix is cut off, and the
            // index of "LeftHand" in the skeleton must equal the key.
            EXPECT_EQ(
                c.character->GetMesh()->GetSkeleton()->GetBoneIndexByName(name.substr(0, name.size() - 3).c_str()),
                part.first);
            EXPECT_TRUE(part.second->readBodyFlag(NX_BF_KINEMATIC));
            EXPECT_EQ(part.second->getShape(0)->getGroup(), c.group);
            EXPECT_EQ(part.second->getUserData(), c.character);
        }
        // The two watch constants are bone indices fixed in code, so this ties them to the hand
        // bones of the skeleton in use. A reordered skeleton would fail here.
        EXPECT_STREQ(Body(c.character)->GetPart(TL_PlayerBallCollisionComponent::kLeftWatchBone)->getName(),
                     "LeftHandOLD");
        EXPECT_STREQ(Body(c.character)->GetPart(TL_PlayerBallCollisionComponent::kRightWatchBone)->getName(),
                     "RightHandOLD");
    }
    for (const char* name : {"LeftForeArmRollOLD", "RightForeArmRollOLD", "HeadOLD", "HipsOLD"})
        EXPECT_EQ(ActorsNamed(name), 3) << name;
    EXPECT_EQ(ActorsNamed("Head"), 0);

    // The parts follow their bones (a kinematic move lands in the next step), and leaving the game takes them out
    // of the scene.
    Frames(2);
    const NxActor* head = Body(second)->GetPart(second->GetMesh()->GetSkeleton()->GetBoneIndexByName("Head"));
    const VisVector_cl headBone = Bone(second, second->GetMesh()->GetSkeleton()->GetBoneIndexByName("Head"));
    EXPECT_NEAR((head->getGlobalPosition() - headBone).GetLength(), 0.0f, 0.01f);
    // Only the second character leaves. The count for the first one below shows that the removal
    // goes by owner and not by the names they share.
    second->Fire<void>(Signals::LeaveGame);
    EXPECT_TRUE(Body(second)->GetParts().empty());
    EXPECT_EQ(ActorsOwnedBy(second), 0);
    EXPECT_EQ(ActorsOwnedBy(first), kBodyActorCount);
}

TEST_F(TL_PlayerBallCollisionComponentTest, TheBallBouncesOffACharacterUntilItsContactsWithThatCharacterAreOff) {
    GameEntity* holder = Character("holder", VisVector_cl(-300, 0, 0));
    // The second character is a keeper, so the drops go through both the field player signal and
    // the keeper signal.
    GameEntity* other = Character("other", VisVector_cl(300, 0, 0), true);
    GameEntity* ball = RecordedBall(VisVector_cl(0, 0, 400));
    Frames(1);
    const int head = holder->GetMesh()->GetSkeleton()->GetBoneIndexByName("Head");
    EXPECT_GE(DropOnto(ball, Bone(holder, head), holder), 1);
    EXPECT_GE(DropOnto(ball, Bone(other, head), other), 1);

    // The ignore flag has to reach the solid shape's pair with each part. One part left out would
    // still deflect the ball.
    holder->Fire<VisTypedEngineObject_cl*>(Signals::DisablePlayerBallCollision, ball);
    for (const auto& part : Body(holder)->GetParts())
        EXPECT_EQ(PairFlags(ball, part.second), static_cast<unsigned int>(NX_IGNORE_PAIR));
    EXPECT_EQ(DropOnto(ball, Bone(holder, head), holder), 0);
    // No recorded contact could also mean that the ball never got there. Ending below 30 after
    // starting 120 above the head shows that it fell through the body.
    EXPECT_LT(Actor(ball)->getGlobalPosition().z, 30.0f);
    // The other character must still stop the ball, which shows that the switch works on pairs and
    // not on the ball as a whole.
    EXPECT_GE(DropOnto(ball, Bone(other, head), other), 1);
    // The trigger sphere keeps its pairs.
    for (const auto& part : Body(holder)->GetParts())
        EXPECT_EQ(gScene->getShapePairFlags(*Actor(ball)->getShape(1), *part.second->getShape(0)), 0u);

    holder->Fire<VisTypedEngineObject_cl*>(Signals::EnablePlayerBallCollision, ball);
    EXPECT_GE(DropOnto(ball, Bone(holder, head), holder), 1);
}

TEST_F(TL_PlayerBallCollisionComponentTest, AWaitEndsWhenTheBallLeavesTheReachOfEitherHand) {
    GameEntity* character = Character("thrower", VisVector_cl(0, 0, 0));
    GameEntity* ball = RecordedBall(VisVector_cl(0, 0, 400));
    // A kinematic ball isn't pulled down by gravity, so it stays at the exact distances that the
    // cases ask for.
    Actor(ball)->raiseBodyFlag(NX_BF_KINEMATIC);
    Frames(1);
    TL_PlayerBallCollisionComponent* body = Body(character);
    const VisVector_cl left = body->GetPart(TL_PlayerBallCollisionComponent::kLeftWatchBone)->getGlobalPosition();
    const VisVector_cl right = body->GetPart(TL_PlayerBallCollisionComponent::kRightWatchBone)->getGlobalPosition();
    // A point d1 from the left hand and d2 from the right one, above the line between them.
    auto between = [&](float d1, float d2) {
        const VisVector_cl axis = right - left;
        const float length = axis.GetLength();
        // Intersects two spheres around the hands. "along" is the distance from the left hand
        // towards the right one. With hands 100 apart, d1 100 and d2 160, it is (10000 - 25600 +
        // 10000) / 200 = -28, so the point lies behind the left hand and "up" is about 96.
        const float along = (d1 * d1 - d2 * d2 + length * length) / (2.0f * length);
        // Needs distances that can meet, or the root is taken of a negative number. Going straight
        // up is right only while the hands are level, which is why the loop measures both
        // distances again.
        const float up = std::sqrt(d1 * d1 - along * along);
        return left + axis * (along / length) + VisVector_cl(0, 0, up);
    };
    struct Case {
        const char* name;
        float d1, d2;
        bool ends;
    } cases[] = {
        {"100 and 160", 100, 160, true},
        {"160 and 100", 160, 100, true},
        {"within reach of both", 100, 100, false},
        {"exactly at the release distance", 150, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VisVector_cl point = between(c.d1, c.d2);
        ASSERT_NEAR((point - left).GetLength(), c.d1, 0.05f);
        ASSERT_NEAR((point - right).GetLength(), c.d2, 0.05f);
        character->Fire<VisTypedEngineObject_cl*>(Signals::DisablePlayerBallCollision, ball);
        // In the fourth case this arrives while the third case's wait is still running, so
        // restarting a wait is covered too.
        character->Fire<VisTypedEngineObject_cl*>(Signals::WaitForColActivation, ball);
        EXPECT_TRUE(body->IsWaiting());
        EXPECT_EQ(body->GetWaitedForBall(), ball);
        Actor(ball)->setGlobalPosition(point);
        ball->SetPosition(point);
        // Think is fired directly, without a frame, so the distance check sees the ball exactly
        // where it was just put.
        character->Fire<void>(Signals::Think);
        EXPECT_EQ(body->IsWaiting(), !c.ends);
        EXPECT_EQ(PairFlags(ball, body->GetPart(TL_PlayerBallCollisionComponent::kLeftWatchBone)),
                  c.ends ? 0u : static_cast<unsigned int>(NX_IGNORE_PAIR));
    }

    // A ball removed during the wait ends it without touching the freed ball.
    EXPECT_TRUE(body->IsWaiting());
    // Read before the removal, as the ball can't be asked afterwards. The expected value is 1
    // although several waits were started, so repeated waits must not pile up holds.
    const int holds = ball->GetMemoryHoldCount();
    Vision::Game.RemoveEntity(ball);
    // The pointer is cleared as soon as the ball is removed, but the wait itself lasts until the
    // next Think notices it.
    EXPECT_EQ(body->GetWaitedForBall(), nullptr);
    character->Fire<void>(Signals::Think);
    EXPECT_FALSE(body->IsWaiting());
    EXPECT_EQ(holds, 1);
}

TEST_F(TL_PlayerBallCollisionComponentTest, ATeleportPutsThePartsAtTheOwnerAndTheNextThinkBackOnTheBones) {
    GameEntity* character = Character("runner", VisVector_cl(100, 200, 0));
    Frames(1);
    character->SetPosition(VisVector_cl(-500, 300, 0));
    // The signal carries the target position. The entity has already been moved there, so owner
    // and parts agree when the check runs.
    character->Broadcast<VisVector_cl>(Signals::Teleport, VisVector_cl(-500, 300, 0));
    // No frame has passed, so the parts must have been placed directly. A kinematic move would
    // land only in the next step and fail here.
    for (const auto& part : Body(character)->GetParts())
        EXPECT_NEAR((part.second->getGlobalPosition() - VisVector_cl(-500, 300, 0)).GetLength(), 0.0f, 0.01f);
    // Think gives the parts their bone targets and the following step carries them out, so both
    // calls are needed before comparing.
    character->Fire<void>(Signals::Think);
    Frames(1);
    for (const auto& part : Body(character)->GetParts())
        EXPECT_NEAR((part.second->getGlobalPosition() - Bone(character, part.first)).GetLength(), 0.0f, 0.05f)
            << part.second->getName();
}

TEST_F(TL_PlayerBallCollisionComponentTest, ActorsOfNoBoneOrOfATakenBoneNeverStayInTheSceneWithTheCharacter) {
    // Three actors for one valid bone: the second has no bone of its name and the third claims a
    // bone already taken, so one part must remain. The file is found ahead of the generated
    // collection.
    tltest::WriteTextFile(m_override + "/PhysX/body.nxb", R"(<physicscollection version="1"><scene>
        <actor name="Head" type="kinematic" position="0 0 160"><capsule p0="0 0 0" p1="0 0 20" radius="12"/></actor>
        <actor name="NotABone" type="kinematic" position="0 0 100"><sphere radius="30"/></actor>
        <actor name="Head" type="kinematic" position="0 0 160"><sphere radius="20"/></actor>
        </scene></physicscollection>)");
    // Covers two ways out, the signal and the removal of the component itself. Both must take the
    // remaining actor with them.
    for (const bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "left the game" : "destroyed in the game");
        GameEntity* character = Character("odd", VisVector_cl(0, 0, 0));
        ASSERT_EQ(Body(character)->GetParts().size(), 1u);
        EXPECT_EQ(ActorsOwnedBy(character), 1);
        // Both spellings are counted, so a discarded actor is found whether or not it had been
        // renamed.
        EXPECT_EQ(ActorsNamed("NotABoneOLD") + ActorsNamed("NotABone"), 0);
        if (leave) {
            character->Fire<void>(Signals::LeaveGame);
        } else {
            TL_PlayerBallCollisionComponent* body = Body(character);
            character->RemoveComponent(body);
        }
        EXPECT_EQ(ActorsOwnedBy(character), 0);
        GameEntity* ball = RecordedBall(VisVector_cl(0, 0, 400));
        Frames(1);
        // The ball starts at height 280 and falls through 160, where the collection puts its
        // actors. Anything left in the scene there could stop it or show up as a contact.
        EXPECT_EQ(DropOnto(ball, VisVector_cl(0, 0, 160), character), 0);
        EXPECT_TRUE(m_recorder->met.empty());
        FreeAllEntities();
        // Steps the scene once after freeing, before the second round creates a character under
        // the same key.
        Frames(1);
    }
}

TEST_F(TL_PlayerBallCollisionComponentTest, AMissingOrFaultyBodyCollectionGivesNoPartsAndOneReport) {
    // The empty string stands for an absent file and must come first: the broken file written in
    // the second round stays in the override directory.
    for (const char* content : {"", "<physicscollection version=\"1\"><scene><actor name=\"Head\""}) {
        SCOPED_TRACE(content);
        if (*content)
            tltest::WriteTextFile(m_override + "/PhysX/body.nxb", content);
        else
            ASSERT_TRUE(VisFile_cl::RemoveDataDirectory(VisFile_cl::GetNumDataDirectories() - 1));
        GameEntity* character = Character("bare", VisVector_cl(0, 0, 0));
        EXPECT_TRUE(Body(character)->GetParts().empty());
        EXPECT_EQ(ActorsOwnedBy(character), 0);
        const std::vector<std::string> reports = OtherReports();
        // Asserted, since the next line reads the first element. One failed load must give one
        // report, not one per bone.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_THAT(reports[0], HasSubstr("PhysX//body.nxb"));
        // The wait ends at once: both hands count as out of reach.
        GameEntity* ball = RecordedBall(VisVector_cl(0, 0, 400));
        character->Fire<VisTypedEngineObject_cl*>(Signals::WaitForColActivation, ball);
        character->Fire<void>(Signals::Think);
        EXPECT_FALSE(Body(character)->IsWaiting());
        FreeAllEntities();
        // Restores what the first round removed. In the second round this adds a duplicate, which
        // TearDown also clears.
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_generated.c_str()));
    }
}

class TL_TriggerListenerTest : public TL_PlayerBallCollisionComponentTest {
protected:
    void SetUp() override {
        TL_PlayerBallCollisionComponentTest::SetUp();
        m_listener = std::make_unique<TL_TriggerListener>();
        // The scene gets a plain pointer while the fixture owns the listener, so the listener has
        // to outlive its registration.
        gScene->setUserTriggerReport(m_listener.get());
    }
    // The listener is unregistered before it is destroyed, so the scene can't call a deleted
    // object. Entities are freed while it still exists, and the base class repeats that step on an
    // empty set.
    void TearDown() override {
        if (gScene)
            gScene->setUserTriggerReport(nullptr);
        FreeAllEntities();
        m_listener.reset();
        TL_PlayerBallCollisionComponentTest::TearDown();
    }

    // Takes the bone name without the "OLD" suffix, because the lookup goes through the skeleton
    // and not through actor names. The bone must exist and have a part, as the result is used at
    // once.
    static NxShape* PartShape(GameEntity* character, const char* bone) {
        return Body(character)->GetPart(character->GetMesh()->GetSkeleton()->GetBoneIndexByName(bone))->getShape(0);
    }

    std::unique_ptr<TL_TriggerListener> m_listener;
};

TEST_F(TL_TriggerListenerTest, OnlyAForeArmPartOfTheWatchedCharacterLeavingTheBallsTriggerEndsTheWatch) {
    GameEntity* character = Character("catcher", VisVector_cl(0, 0, 0));
    GameEntity* stranger = Character("stranger", VisVector_cl(400, 0, 0));
    auto* probe = new EnableProbe();
    // Each character gets its own probe, so a signal sent to the wrong one is noticed as well.
    character->AddComponent(probe);
    auto* strangerProbe = new EnableProbe();
    stranger->AddComponent(strangerProbe);
    GameEntity* ball = RecordedBall(VisVector_cl(0, 0, 400));
    NxShape* trigger = Actor(ball)->getShape(1);
    NxShape* solid = Actor(ball)->getShape(0);
    ASSERT_EQ(trigger->getGroup(), CollisionGroup::kBallTrigger);

    m_listener->Watch(ball, character);
    // Each row breaks one condition of the call that ends a watch: the event, the bone, the
    // character or the ball's shape. The status is an integer because two flags joined together
    // are no single enumerator.
    struct Case {
        const char* name;
        NxShape* triggerShape;
        NxShape* other;
        unsigned int status;
    } ignored[] = {
        {"enter", trigger, PartShape(character, "LeftForeArmRoll"), NX_TRIGGER_ON_ENTER},
        {"stay", trigger, PartShape(character, "RightForeArmRoll"), NX_TRIGGER_ON_STAY},
        {"enter and stay", trigger, PartShape(character, "RightForeArmRoll"), NX_TRIGGER_ON_ENTER | NX_TRIGGER_ON_STAY},
        {"a hand", trigger, PartShape(character, "LeftHand"), NX_TRIGGER_ON_LEAVE},
        {"the fore arm", trigger, PartShape(character, "LeftForeArm"), NX_TRIGGER_ON_LEAVE},
        {"another character", trigger, PartShape(stranger, "LeftForeArmRoll"), NX_TRIGGER_ON_LEAVE},
        {"not the trigger sphere", solid, PartShape(character, "LeftForeArmRoll"), NX_TRIGGER_ON_LEAVE},
    };
    for (const Case& c : ignored) {
        SCOPED_TRACE(c.name);
        // Called directly instead of through a simulation step, which allows combinations that
        // would be hard to stage with moving bodies.
        m_listener->onTrigger(*c.triggerShape, *c.other, static_cast<NxTriggerFlag>(c.status));
        EXPECT_TRUE(probe->heard.empty());
        EXPECT_TRUE(strangerProbe->heard.empty());
        EXPECT_EQ(m_listener->GetWatchTable().size(), 1u);
    }
    // A part that is no body part of a character.
    PartShape(character, "LeftForeArmRoll")->setGroup(CollisionGroup::kWorld);
    m_listener->onTrigger(*trigger, *PartShape(character, "LeftForeArmRoll"), NX_TRIGGER_ON_LEAVE);
    EXPECT_TRUE(probe->heard.empty());
    // The group is put back so that the last call with this part can fail for one reason only, the
    // finished watch.
    PartShape(character, "LeftForeArmRoll")->setGroup(CollisionGroup::kFieldPlayerPart);

    m_listener->onTrigger(*trigger, *PartShape(character, "RightForeArmRoll"), NX_TRIGGER_ON_LEAVE);
    ASSERT_EQ(probe->heard.size(), 1u);
    EXPECT_EQ(probe->heard[0], ball);
    EXPECT_TRUE(m_listener->GetWatchTable().empty());
    // The other forearm leaves later, but the first one has already used up the watch, so no
    // second signal follows.
    m_listener->onTrigger(*trigger, *PartShape(character, "LeftForeArmRoll"), NX_TRIGGER_ON_LEAVE);
    EXPECT_EQ(probe->heard.size(), 1u);

    // A new watch replaces the old one, and the end of the game empties the table.
    m_listener->Watch(ball, stranger);
    m_listener->Watch(ball, character);
    EXPECT_EQ(m_listener->GetWatchTable().size(), 1u);
    // The ball has been watched three times by now, yet one hold remains. Replaced and finished
    // watches must have released theirs.
    EXPECT_EQ(ball->GetMemoryHoldCount(), 1);
    m_listener->OnGameEnded(0);
    EXPECT_TRUE(m_listener->GetWatchTable().empty());
    EXPECT_EQ(ball->GetMemoryHoldCount(), 0);
    EXPECT_EQ(character->GetMemoryHoldCount(), 0);
}

TEST_F(TL_TriggerListenerTest, TheBallLeavingTheHeldHandSwitchesTheCharactersContactsBackOn) {
    GameEntity* character = Character("catcher", VisVector_cl(0, 0, 0));
    GameEntity* ball = RecordedBall(VisVector_cl(0, 0, 400));
    Frames(1);
    Actor(ball)->raiseBodyFlag(NX_BF_KINEMATIC);
    const NxActor* roll = &PartShape(character, "LeftForeArmRoll")->getActor();
    // Contacts must be off before the watch starts, or the final check for cleared flags would
    // pass without the listener doing anything.
    character->Fire<VisTypedEngineObject_cl*>(Signals::DisablePlayerBallCollision, ball);
    m_listener->Watch(ball, character);
    Place(ball, roll->getGlobalPosition());
    // Lets the simulation register the overlap first, since a leave event needs an earlier entry.
    // The pair is still ignored afterwards, so entering and staying don't end the watch.
    Frames(3);
    EXPECT_EQ(PairFlags(ball, roll), static_cast<unsigned int>(NX_IGNORE_PAIR));
    // Moves the ball 200 up, out of its trigger's reach of the forearm. The solid pair is ignored
    // at this point, but the trigger sphere keeps its own pairs, which is why the scene can still
    // report the leave.
    Place(ball, roll->getGlobalPosition() + VisVector_cl(0, 0, 200));
    Frames(2);
    EXPECT_TRUE(m_listener->GetWatchTable().empty());
    // One forearm leaving restores contacts with the whole body: the listener's signal reaches the
    // component, which clears the flags of all parts.
    for (const auto& part : Body(character)->GetParts())
        EXPECT_EQ(PairFlags(ball, part.second), 0u);
}

} // namespace
