/*
 * Drives GameEntity through set-up, placement, child lookup, tags, attributes and the debug
 * overlay, and ends with a base and a skinned entity. NewEntity yields an entity that is not yet
 * initialised, CreateEntity one that is already in the game, and many tests rest on that
 * difference. Record hooks listeners to a local trace so that a test can compare which signals
 * fired and in what order. Error reports pile up until TakeReports empties them, so tests also use
 * their number to count set-ups.
 */
#include "game/entities/GameEntity.h"

#include "game/attributes/AttributeTypeRegistry.h"
#include "game/entities/EntityRegistry.h"
#include "game/entities/SkinnedEntity.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalPortTable.h"
#include "game/signals/Signals.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/base/VSerializationContext.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisVariableList_cl.h>

#include <gmock/gmock.h>

using namespace QL;
using testing::ElementsAre;
using Trace = std::vector<std::string>;

namespace {

// Records each listed signal fired on the entity as "<key>.<signal>".
void Record(GameEntity* entity, const SignalId& id, Trace& trace) {
    const std::string entry = std::string(entity->GetObjectKey()) + "." + id.GetName();
    // The trace is captured by reference and must outlive any later fire of this signal on the
    // entity. The entry text is copied, so it keeps the key the entity had when Record was called.
    entity->Listen(std::make_shared<SignalPortT<void>>(id, [&trace, entry] { trace.push_back(entry); }));
}

// The tolerance absorbs the rounding that rotations by sine and cosine bring in.
void ExpectNear(const VisVector_cl& actual, const VisVector_cl& expected) {
    EXPECT_TRUE(actual.IsEqual(expected, 1e-3f))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class GameEntityTest : public gametest::EntityTest {
protected:
    static EntityRegistry& World() { return *WorldManager::GetInstance()->GetEntityRegistry(); }
};

// ---- life cycle ----

TEST_F(GameEntityTest, ConstructionProvidesTheEntitySignals) {
    // An entity without InitFunction has the id -1 and an empty blueprint name, but its signals
    // are already there.
    GameEntity* entity = NewEntity("e");
    EXPECT_EQ(entity->GetNumericId(), -1);
    EXPECT_STREQ(entity->GetBlueprintName(), "");
    EXPECT_FALSE(entity->IsInitialised());
    EXPECT_TRUE(entity->GetTags().empty());

    // Name and code are compared as pairs, so a signal that changes its argument type fails here
    // too. The signals this file fires or records as void ones all carry code 0.
    std::vector<std::pair<std::string, int>> signals;
    for (const auto& entry : *entity->GetSignalRegistry())
        signals.emplace_back(entry.second->GetName(), entry.second->GetCode());
    // Listed by name; the codes are those of the vocabulary.
    EXPECT_THAT(signals,
                ElementsAre(std::pair<std::string, int>("Align", 5), std::pair<std::string, int>("EnterGame", 0),
                            std::pair<std::string, int>("EnterLimbo", 0), std::pair<std::string, int>("Interaction", 0),
                            std::pair<std::string, int>("LeaveGame", 0), std::pair<std::string, int>("LeaveLimbo", 0),
                            std::pair<std::string, int>("Linked", 0), std::pair<std::string, int>("Moved", 0),
                            std::pair<std::string, int>("PhysicsUpdateBegin", 0),
                            std::pair<std::string, int>("PhysicsUpdateFinished", 0),
                            std::pair<std::string, int>("PreThink", 0), std::pair<std::string, int>("PressButton", 6),
                            std::pair<std::string, int>("Teleport", 5), std::pair<std::string, int>("Think", 0),
                            std::pair<std::string, int>("Touch", 6), std::pair<std::string, int>("Unlinked", 0),
                            std::pair<std::string, int>("VirtualHit", 6)));
    // Its own limbo handlers are connected to its own signals.
    entity->Fire<void>(Signals::EnterLimbo);
    // The entity was not initialised, so this reaction must come from a connection made at
    // construction and not from InitFunction.
    EXPECT_TRUE(entity->IsInactive());
    EXPECT_FALSE(entity->GetThinkFunctionStatus());
    entity->Fire<void>(Signals::LeaveLimbo);
    EXPECT_FALSE(entity->IsInactive());
    EXPECT_TRUE(entity->GetPreThinkFunctionStatus());
}

TEST_F(GameEntityTest, InitFunctionRunsOnce) {
    // No blueprint has this name, so the set-up reports an error. The entity must enter the game
    // all the same.
    GameEntity* entity = NewEntity("e", "missing.xml");
    Trace trace;
    Record(entity, Signals::EnterGame, trace);

    // The output is captured to show that the error goes to the collected reports and is not
    // printed as well.
    testing::internal::CaptureStdout();
    entity->InitFunction();
    entity->InitFunction();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    EXPECT_TRUE(entity->IsInitialised());
    // The second InitFunction call changes nothing: one registry entry, one EnterGame and one
    // report remain.
    EXPECT_EQ(World().GetCount(), 1u);
    EXPECT_EQ(World().FindByKey("e"), entity);
    EXPECT_THAT(trace, ElementsAre("e.EnterGame"));
    const std::vector<std::string> reports = TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("GameManager: there is no blueprint \"missing.xml\" for entity with key \"e\""),
              std::string::npos)
        << reports[0];
    // The position and the function name are compared as literal text, so rewording the report
    // breaks this test.
    EXPECT_NE(reports[0].find("src\\game\\GameManager(262) : expression (pEntityBlueprint != 0) failed in function "
                              "QL::GameManager::SetupEntity"),
              std::string::npos)
        << reports[0];
}

TEST_F(GameEntityTest, InitialisationWithAKnownBlueprintReportsNothing) {
    GameEntity* entity = CreateEntity("e", EntityBlueprint().c_str());
    EXPECT_TRUE(entity->IsInitialised());
    // This is the counterpart to the missing blueprint: a known one leaves no report, and both
    // think calls are switched on.
    EXPECT_EQ(PendingReports(), 0);
    EXPECT_TRUE(entity->GetThinkFunctionStatus());
    EXPECT_TRUE(entity->GetPreThinkFunctionStatus());
}

TEST_F(GameEntityTest, TheBlueprintVariableSetsAnInitialisedEntityUpAgain) {
    GameEntity* entity = NewEntity("e");
    // Before InitFunction the variable only takes the name.
    ASSERT_TRUE(entity->SetVariable("blueprint", "first.xml"));
    EXPECT_STREQ(entity->GetBlueprintName(), "first.xml");
    EXPECT_EQ(PendingReports(), 0);

    // From here the number of reports counts the set-ups, because neither blueprint exists and
    // each attempt adds one report: 1 after InitFunction, 2 after SetVariable and 3 after the
    // message.
    entity->InitFunction();
    EXPECT_EQ(PendingReports(), 1);
    ASSERT_TRUE(entity->SetVariable("blueprint", "second.xml"));
    EXPECT_EQ(PendingReports(), 2);

    Vision::Game.SendMsg(entity, VIS_MSG_VARIABLE_CHANGED, reinterpret_cast<intptr_t>("blueprint"), 0);
    EXPECT_EQ(PendingReports(), 3);
    // None of these three may start a set-up: the name differs in case, the name is null, or the
    // message is a different one. The count therefore stays at 3.
    Vision::Game.SendMsg(entity, VIS_MSG_VARIABLE_CHANGED, reinterpret_cast<intptr_t>("Blueprint"), 0);
    Vision::Game.SendMsg(entity, VIS_MSG_VARIABLE_CHANGED, 0, 0);
    Vision::Game.SendMsg(entity, 12345, reinterpret_cast<intptr_t>("blueprint"), 0);
    EXPECT_EQ(PendingReports(), 3);
    const std::vector<std::string> reports = TakeReports();
    // The newest report is the last one, and it names the blueprint that was set last.
    EXPECT_NE(reports.back().find("\"second.xml\""), std::string::npos);
}

TEST_F(GameEntityTest, TheBlueprintVariableHoldsAt255Characters) {
    GameEntity* entity = NewEntity("e");
    const VisVariable_cl* variable = entity->GetVariableList()->Find("blueprint");
    ASSERT_NE(variable, nullptr);
    EXPECT_EQ(variable->GetType(), 8);
    EXPECT_EQ(variable->GetDisplayHint(), 8);
    EXPECT_STREQ(variable->GetDescription(), "Blueprint type");
    EXPECT_STREQ(variable->GetDefaultValue(), "");
    // The length includes the terminating zero, so 255 characters fit and 256 are refused.
    EXPECT_EQ(variable->GetMaxLength(), 256);
    EXPECT_STREQ(entity->GetVariableList()->GetName(), "GameEntity");

    EXPECT_TRUE(entity->SetVariable("blueprint", std::string(255, 'a').c_str()));
    EXPECT_EQ(std::string(entity->GetBlueprintName()), std::string(255, 'a'));
    // Emptying the log first makes sure that the single line found below comes from the refused
    // value.
    Vision::GetEngineLog().Clear();
    EXPECT_FALSE(entity->SetVariable("blueprint", std::string(256, 'b').c_str()));
    // A refused value must leave the old name whole, neither cut off nor emptied.
    EXPECT_EQ(std::string(entity->GetBlueprintName()), std::string(255, 'a'));
    // Refused like any over-long value: one log line, no report.
    const std::vector<std::string>& log = Vision::GetEngineLog().GetLines();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("'blueprint'"), std::string::npos) << log[0];
    EXPECT_EQ(PendingReports(), 0);
}

TEST_F(GameEntityTest, PhysicsMessagesFireOnTheEntity) {
    GameEntity* entity = CreateEntity("e", EntityBlueprint().c_str());
    Trace trace;
    Record(entity, Signals::PhysicsUpdateBegin, trace);
    Record(entity, Signals::PhysicsUpdateFinished, trace);
    // The messages take the engine's way to the entity, so this checks the step from message to
    // signal and not just the signal.
    Vision::Game.SendMsg(entity, VIS_MSG_PHYSICS_UPDATE_BEGIN, 0, 0);
    Vision::Game.SendMsg(entity, VIS_MSG_PHYSICS_UPDATE_FINISHED, 0, 0);
    EXPECT_THAT(trace, ElementsAre("e.PhysicsUpdateBegin", "e.PhysicsUpdateFinished"));
}

TEST_F(GameEntityTest, ThinkCallsFireOnTheEntityOnly) {
    GameEntity* parent = CreateEntity("p", EntityBlueprint().c_str());
    GameEntity* child = CreateEntity("c", EntityBlueprint().c_str());
    parent->AttachChild(child);
    Trace trace;
    Record(parent, Signals::Think, trace);
    Record(parent, Signals::PreThink, trace);
    Record(child, Signals::Think, trace);
    Record(child, Signals::PreThink, trace);

    // Called directly on the parent, the think functions must leave the linked child alone, so no
    // entry starting with "c." may appear.
    parent->ThinkFunction();
    parent->PreThinkFunction();
    EXPECT_THAT(trace, ElementsAre("p.Think", "p.PreThink"));

    trace.clear();
    Vision::Game.RunPreThinkPass();
    Vision::Game.RunThinkPass();
    // Each pass visits both entities before the next pass starts. If a parent passed the signal
    // down, the child would be listed twice per pass, as in p.PreThink, c.PreThink, c.PreThink.
    EXPECT_THAT(trace, ElementsAre("p.PreThink", "c.PreThink", "p.Think", "c.Think"));
    // Unlike a plain BaseEntity, a game entity keeps thinking.
    EXPECT_TRUE(parent->GetThinkFunctionStatus());
}

TEST_F(GameEntityTest, LinkingBeforeInitialisationFiresLinkedAfterTheSetUp) {
    GameEntity* parent = CreateEntity("p", EntityBlueprint().c_str());
    GameEntity* child = NewEntity("c", EntityBlueprint().c_str());
    Trace trace;
    Record(child, Signals::EnterGame, trace);
    Record(child, Signals::Linked, trace);

    parent->AttachChild(child);
    // The child has not been initialised, so Linked is held back. InitFunction fires it after
    // EnterGame, which lets listeners rely on a finished set-up.
    EXPECT_TRUE(trace.empty());
    child->InitFunction();
    EXPECT_THAT(trace, ElementsAre("c.EnterGame", "c.Linked"));

    // Once set up, a link fires at once.
    child->DetachFromParentEntity();
    EXPECT_EQ(child->GetParentEntity(), nullptr);
    parent->AttachChild(child);
    // Exactly one Linked was added by the second attach, and EnterGame was not repeated.
    EXPECT_THAT(trace, ElementsAre("c.EnterGame", "c.Linked", "c.Linked"));
    EXPECT_EQ(child->GetParentEntity(), parent);
}

TEST_F(GameEntityTest, AGlobalLimboSwitchesEveryEntityInTheGame) {
    GameEntity* first = CreateEntity("a", EntityBlueprint().c_str());
    GameEntity* second = CreateEntity("b", EntityBlueprint().c_str());
    // This entity skips InitFunction and so is not in the game. It serves as the control that must
    // ignore the global signals.
    GameEntity* outside = NewEntity("c", EntityBlueprint().c_str());
    const std::shared_ptr<SignalRegistry> global = SignalRegistry::GetInstance();

    global->Fire<void>(Signals::EnterLimbo);
    for (GameEntity* entity : {first, second}) {
        EXPECT_TRUE(entity->IsInactive());
        EXPECT_FALSE(entity->GetThinkFunctionStatus());
        EXPECT_FALSE(entity->GetPreThinkFunctionStatus());
    }
    EXPECT_FALSE(outside->IsInactive());
    EXPECT_TRUE(outside->GetThinkFunctionStatus());

    global->Fire<void>(Signals::LeaveLimbo);
    for (GameEntity* entity : {first, second}) {
        // Leaving limbo has to undo all three effects: the inactive state and the two think
        // switches.
        EXPECT_FALSE(entity->IsInactive());
        EXPECT_TRUE(entity->GetThinkFunctionStatus());
        EXPECT_TRUE(entity->GetPreThinkFunctionStatus());
    }

    // Out of the game, an entity no longer hears global signals.
    first->Free();
    global->Fire<void>(Signals::EnterLimbo);
    // Reading the freed entity works because Free marks it, while its memory stays until
    // FreeRemovedEntities runs.
    EXPECT_FALSE(first->IsInactive());
    EXPECT_TRUE(second->IsInactive());
    // Ends the second limbo, so each global EnterLimbo in this test is matched by a LeaveLimbo.
    global->Fire<void>(Signals::LeaveLimbo);
}

TEST_F(GameEntityTest, AnInactiveEntityStaysSilentAfterInitialisation) {
    GameEntity* entity = NewEntity("e", EntityBlueprint().c_str());
    entity->Deactivate();
    // Thinking is switched on by hand after Deactivate so that InitFunction has something to
    // switch off. Without this line the check below could pass without InitFunction doing
    // anything.
    entity->SetThinkFunctionStatus(true);
    entity->InitFunction();
    EXPECT_FALSE(entity->GetThinkFunctionStatus());
    EXPECT_FALSE(entity->GetPreThinkFunctionStatus());
}

TEST_F(GameEntityTest, DeInitFunctionLeavesTheGame) {
    GameEntity* entity = CreateEntity("e", EntityBlueprint().c_str());
    Trace trace;
    Record(entity, Signals::LeaveGame, trace);
    entity->DeInitFunction();
    EXPECT_THAT(trace, ElementsAre("e.LeaveGame"));
    EXPECT_FALSE(entity->IsInitialised());
    // Leaving the game also takes the entity out of the registry, not just out of its initialised
    // state.
    EXPECT_FALSE(World().Contains(entity));
    // Only once.
    entity->DeInitFunction();
    // Freeing an entity that has already left must not fire LeaveGame a second time, so the trace
    // still holds one entry.
    entity->Free();
    EXPECT_THAT(trace, ElementsAre("e.LeaveGame"));
}

TEST_F(GameEntityTest, OnUnlinkedFreesAnOrphanThenFiresUnlinked) {
    GameEntity* parent = CreateEntity("p", EntityBlueprint().c_str());
    GameEntity* child = CreateEntity("c", EntityBlueprint().c_str());
    GameEntity* orphan = CreateEntity("o", EntityBlueprint().c_str());
    parent->AttachChild(child);
    Trace trace;
    Record(child, Signals::Unlinked, trace);
    Record(orphan, Signals::Unlinked, trace);

    // The flag asks for the entity to be freed, but this child still has a parent and is kept.
    // Freeing takes both the flag and a missing parent: the orphan survives false and goes with
    // true.
    child->OnUnlinked(true);
    EXPECT_FALSE(child->IsFreed());
    orphan->OnUnlinked(false);
    EXPECT_FALSE(orphan->IsFreed());
    orphan->OnUnlinked(true);
    EXPECT_TRUE(orphan->IsFreed());
    // Unlinked fires in all three cases, even for the orphan that was freed just before, so its
    // listeners must still be connected at that point.
    EXPECT_THAT(trace, ElementsAre("c.Unlinked", "o.Unlinked", "o.Unlinked"));
}

TEST_F(GameEntityTest, UnlinkingWithTheFreeFlagFreesAnOrphan) {
    GameEntity* parent = CreateEntity("p", EntityBlueprint().c_str());
    GameEntity* kept = CreateEntity("k", EntityBlueprint().c_str());
    GameEntity* dropped = CreateEntity("d", EntityBlueprint().c_str());
    parent->AttachChild(kept);
    parent->AttachChild(dropped);
    // Both entities have a parent until the call and none after it, so the flag alone decides
    // which one is freed.
    kept->ModSysDisConnect(false);
    dropped->ModSysDisConnect(true);
    EXPECT_FALSE(kept->IsFreed());
    EXPECT_TRUE(dropped->IsFreed());
}

TEST_F(GameEntityTest, SetBlueprintRebuildsTheEntity) {
    GameEntity* entity = CreateEntity("e", "missing.xml");
    // Drops the report about the missing blueprint, so the counts below start from zero.
    TakeReports();
    // This attribute is a marker: a rebuild clears the attributes, so it is gone after a
    // successful change and still there after a refused one.
    entity->SetIntAttributeByName("KeeperState", 3);

    entity->SetBlueprint(EntityBlueprint());
    EXPECT_EQ(entity->GetBlueprintName(), EntityBlueprint());
    EXPECT_FALSE(entity->HasAttribute(AttributeId::FromName("KeeperState")));
    EXPECT_EQ(PendingReports(), 0);

    // Too long for the buffer: reported, and the entity keeps its name.
    entity->SetIntAttributeByName("KeeperState", 3);
    // The name buffer takes 255 characters, so 300 are refused before anything is rebuilt.
    entity->SetBlueprint(std::string(300, 'x'));
    EXPECT_EQ(entity->GetBlueprintName(), EntityBlueprint());
    EXPECT_TRUE(entity->HasAttribute(AttributeId::FromName("KeeperState")));
    const std::vector<std::string> reports = TakeReports();
    // The refusal gives a single report that names the entity by its key.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("entity with key \"e\""), std::string::npos) << reports[0];
}

// ---- placement ----

TEST_F(GameEntityTest, AChildFollowsItsParentUnlessTold) {
    GameEntity* parent = CreateEntity("p", EntityBlueprint().c_str());
    GameEntity* child = CreateEntity("c", EntityBlueprint().c_str());
    // The child is placed before it is attached. With the parent still at the origin, its local
    // position equals its world position.
    child->SetPosition(100.0f, 0.0f, 0.0f);
    parent->AttachChild(child);
    ExpectNear(child->GetLocalPosition(), VisVector_cl(100.0f, 0.0f, 0.0f));

    parent->SetPosition(10.0f, 0.0f, 0.0f);
    parent->SetOrientation(90.0f, 0.0f, 0.0f);
    const VisMatrix3x3_cl rotation = VisMath_cl::EulerToMatrix(VisVector_cl(90.0f, 0.0f, 0.0f));
    const VisVector_cl expected = VisVector_cl(10.0f, 0.0f, 0.0f) + rotation * VisVector_cl(100.0f, 0.0f, 0.0f);
    ExpectNear(child->GetPosition(), expected);
    // The heading of 90 turns the offset (100, 0, 0) into (0, 100, 0), and the parent's position
    // (10, 0, 0) is added, which gives (10, 100, 0).
    ExpectNear(child->GetPosition(), VisVector_cl(10.0f, 100.0f, 0.0f));
    EXPECT_TRUE(child->GetRotationMatrix().IsEqual(rotation, 1e-4f));

    // While this is set, the parent's changes pass the child by and it stays at its last world
    // position.
    child->SetIgnoreParentTransform(true);
    parent->SetPosition(50.0f, 0.0f, 0.0f);
    parent->SetOrientation(0.0f, 0.0f, 0.0f);
    ExpectNear(child->GetPosition(), expected);

    // Flags without the moved and rotated bits change nothing.
    child->SetIgnoreParentTransform(false);
    child->ModSysNotifyFunctionParentAltered(0);
    ExpectNear(child->GetPosition(), expected);
    // The local offset (100, 0, 0) has survived the time of ignoring the parent. The parent now
    // stands at (50, 0, 0) without rotation, so the child jumps to (150, 0, 0).
    child->ModSysNotifyFunctionParentAltered(VIS_MODSYSFLAG_PARENT_MOVED);
    ExpectNear(child->GetPosition(), VisVector_cl(150.0f, 0.0f, 0.0f));
}

TEST_F(GameEntityTest, TheCentreIsTheBoundingBoxCentreInTheWorld) {
    GameEntity* entity = NewEntity("e");
    entity->SetPosition(100.0f, 0.0f, 0.0f);
    entity->SetOrientation(90.0f, 0.0f, 0.0f);
    // With neither a custom box nor a model, the centre falls back to the entity's position.
    ExpectNear(entity->GetCenterPosition(), VisVector_cl(100.0f, 0.0f, 0.0f));

    entity->SetCustomBoundingBox(VisBoundingBox_cl(VisVector_cl(0.0f, 0.0f, 0.0f), VisVector_cl(20.0f, 40.0f, 60.0f)));
    // Centre (10, 20, 30), turned by a heading of 90.
    ExpectNear(entity->GetCenterPosition(), VisVector_cl(80.0f, 10.0f, 30.0f));
}

TEST_F(GameEntityTest, WithoutACustomBoxTheModelsBoxGivesTheCentre) {
    const std::string data = std::string(TL_SOURCE_DIR) + "/data";
    // The list of data directories is shared by the whole process, so the entry is removed again
    // at the end of the test.
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(data.c_str()));
    GameEntity* entity = NewEntity("e");
    entity->SetMesh(Vision::Game.LoadModel("Models\\Helper\\Marker3D.model"));
    ASSERT_NE(entity->GetMesh(), nullptr);
    // The entity is at the origin and not turned, so this is the centre of the model's box itself.
    ExpectNear(entity->GetCenterPosition(), VisVector_cl(0.0f, -7.5f, 20.0f));

    // The model's box is in object space: it moves and turns with the entity.
    entity->SetPosition(100.0f, 0.0f, 0.0f);
    entity->SetOrientation(90.0f, 0.0f, 0.0f);
    // The heading of 90 maps (0, -7.5, 20) to (7.5, 0, 20), and the position adds 100 to x.
    ExpectNear(entity->GetCenterPosition(), VisVector_cl(107.5f, 0.0f, 20.0f));

    // A custom box wins over the model's.
    entity->SetCustomBoundingBox(VisBoundingBox_cl(VisVector_cl(0.0f, 0.0f, 0.0f), VisVector_cl(20.0f, 40.0f, 60.0f)));
    ExpectNear(entity->GetCenterPosition(), VisVector_cl(80.0f, 10.0f, 30.0f));

    // The entities go first because one of them still uses the model that is unloaded next.
    FreeAllEntities();
    VisModelManager_cl::GlobalManager().UnloadAll();
    // Counting down keeps the indexes still to be visited valid when an entry is removed.
    for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
        if (VisFile_cl::GetDataDirectory(i) == data)
            VisFile_cl::RemoveDataDirectory(i);
}

// ---- hierarchy ----

class GameEntityHierarchyTest : public GameEntityTest {
protected:
    // The order of attaching fixes the child indexes: ball1 is 0, the plain entity 1, ball2 is 2
    // and goal 3.
    void SetUp() override {
        GameEntityTest::SetUp();
        m_parent = NewEntity("parent");
        m_ball1 = NewEntity("ball1");
        m_plain = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl());
        // The key fits the patterns used for the balls, so a lookup that forgot to check the class
        // would return this entity.
        m_plain->SetObjectKey("ball0");
        m_ball2 = NewEntity("ball2");
        m_goal = NewEntity("goal");
        m_parent->AttachChild(m_ball1);
        m_plain->ModSysConnect(m_parent);
        m_parent->AttachChild(m_ball2);
        m_parent->AttachChild(m_goal);
    }

    GameEntity* m_parent = nullptr;
    GameEntity* m_ball1 = nullptr;
    GameEntity* m_ball2 = nullptr;
    GameEntity* m_goal = nullptr;
    VisBaseEntity_cl* m_plain = nullptr;
};

TEST_F(GameEntityHierarchyTest, ChildrenByIndex) {
    EXPECT_EQ(m_parent->GetChildEntityAt(0), m_ball1);
    // A child of another class keeps its index but is returned as null, so a null inside the range
    // does not mark the end of the children. The list of all child entities leaves it out.
    EXPECT_EQ(m_parent->GetChildEntityAt(1), nullptr);
    EXPECT_EQ(m_parent->GetChildEntityAt(3), m_goal);
    EXPECT_EQ(m_parent->GetChildEntityAt(4), nullptr);
    EXPECT_EQ(m_parent->GetChildEntityAt(-1), nullptr);
    EXPECT_THAT(m_parent->GetAllChildEntities(), ElementsAre(m_ball1, m_ball2, m_goal));
}

TEST_F(GameEntityHierarchyTest, ChildrenByPattern) {
    EXPECT_THAT(m_parent->GetChildEntities("ball.*"), ElementsAre(m_ball1, m_ball2));
    EXPECT_THAT(m_parent->GetChildEntities("ball[0-9]"), ElementsAre(m_ball1, m_ball2));
    // A pattern must match the whole key, so "bal" does not find "ball1". Case matters too, and an
    // empty or malformed pattern finds nothing and does not throw.
    EXPECT_TRUE(m_parent->GetChildEntities("bal").empty());
    EXPECT_TRUE(m_parent->GetChildEntities("BALL.*").empty());
    EXPECT_TRUE(m_parent->GetChildEntities("").empty());
    EXPECT_TRUE(m_parent->GetChildEntities("(").empty());
    // Two children match, and the first in child order is returned.
    EXPECT_EQ(m_parent->GetChildEntity("ball.*"), m_ball1);
    EXPECT_EQ(m_parent->GetChildEntity("goal"), m_goal);
    // The key matches exactly, but the child is not a GameEntity, so the result is null.
    EXPECT_EQ(m_parent->GetChildEntity("ball0"), nullptr);
    EXPECT_EQ(m_parent->GetChildEntity(""), nullptr);
    EXPECT_EQ(m_parent->GetChildEntity("(["), nullptr);
}

TEST_F(GameEntityHierarchyTest, ChildrenByTag) {
    m_ball2->AddTag("Ball");
    m_goal->AddTag("ball");
    // Both the stored tags and the one asked for are lowered, so "Ball", "ball" and "BALL" are the
    // same tag. The results come in child order.
    EXPECT_THAT(m_parent->GetChildEntitiesWithTag("BALL"), ElementsAre(m_ball2, m_goal));
    EXPECT_EQ(m_parent->FindChildWithTag("ball"), m_ball2);
    EXPECT_EQ(m_parent->FindChildWithTag("keeper"), nullptr);
}

TEST_F(GameEntityHierarchyTest, ParentsAndRoots) {
    GameEntity* grandChild = NewEntity("grandchild");
    m_ball1->AttachChild(grandChild);
    EXPECT_EQ(grandChild->GetParentEntity(), m_ball1);
    EXPECT_EQ(grandChild->GetRootEntity(), m_parent);
    EXPECT_EQ(m_parent->GetRootEntity(), m_parent);
    EXPECT_EQ(m_parent->GetParentEntity(), nullptr);

    // A parent of another class ends the way up.
    GameEntity* belowPlain = NewEntity("below");
    belowPlain->ModSysConnect(m_plain);
    // The entity does have an engine parent, but of another class. It therefore counts as having
    // none and is its own root.
    EXPECT_EQ(belowPlain->GetParentEntity(), nullptr);
    EXPECT_EQ(belowPlain->GetRootEntity(), belowPlain);
}

// ---- tags ----

TEST_F(GameEntityTest, TagsAreLowerCaseWithTheIdTag) {
    GameEntity* entity = NewEntity("e");
    entity->SetNumericId(7);
    entity->SetTags({"Player", "Ball"});
    // SetTags lowers the given tags and adds one made from the numeric id, here "id:7".
    EXPECT_EQ(entity->GetTags(), (std::set<std::string>{"ball", "id:7", "player"}));
    EXPECT_TRUE(entity->HasTag("PLAYER"));
    EXPECT_TRUE(entity->HasTag("Id:7"));
    EXPECT_FALSE(entity->HasTag("keeper"));

    GameEntity* withoutId = NewEntity("f");
    withoutId->SetTags({"Player"});
    // The id is still -1, so no id tag is added. Zero is a real id, as the next check shows with
    // "id:0".
    EXPECT_EQ(withoutId->GetTags(), (std::set<std::string>{"player"}));
    withoutId->SetNumericId(0);
    withoutId->SetTags({"Player"});
    EXPECT_EQ(withoutId->GetTags(), (std::set<std::string>{"id:0", "player"}));
}

TEST_F(GameEntityTest, TagsLowerOnlyAsciiLetters) {
    EXPECT_EQ(GameEntity::LowerTag("MiniGame_Training-2"), "minigame_training-2");
    // Bytes outside ASCII (UTF-8 "Ä") stay as they are.
    EXPECT_EQ(GameEntity::LowerTag("\xC3\x84RGER"), "\xC3\x84rger");
    // The explicit length keeps the zero byte inside the string. Built from the literal alone, it
    // would end after the "A".
    EXPECT_EQ(GameEntity::LowerTag(std::string("A\0B", 3)), std::string("a\0b", 3));
}

// ---- attributes ----

TEST_F(GameEntityTest, AddKeepsAndSetOverwrites) {
    GameEntity* entity = NewEntity("e");
    const AttributeId looking(kAttributeBool, "Looking");
    entity->AddBoolAttribute(looking, true);
    entity->AddBoolAttribute(looking, false);
    // The second Add finds the attribute present and leaves its value alone, while Set replaces
    // it. The same pair of checks follows for the other types.
    EXPECT_TRUE(entity->GetBoolAttribute(looking));
    entity->SetBoolAttribute(looking, false);
    EXPECT_FALSE(entity->GetBoolAttribute(looking));

    const AttributeId moving(kAttributeInt, "Moving");
    entity->AddIntAttribute(moving, 2);
    entity->AddIntAttribute(moving, 3);
    EXPECT_EQ(entity->GetIntAttribute(moving), 2);
    entity->SetIntAttribute(moving, -1);
    EXPECT_EQ(entity->GetIntAttribute(moving), -1);

    const AttributeId speed(kAttributeFloat, "TestSpeed");
    entity->AddFloatAttribute(speed, 1.5f);
    entity->AddFloatAttribute(speed, 2.5f);
    EXPECT_FLOAT_EQ(entity->GetFloatAttribute(speed), 1.5f);
    entity->SetFloatAttribute(speed, 3.0f);
    EXPECT_FLOAT_EQ(entity->GetFloatAttribute(speed), 3.0f);

    const AttributeId label(kAttributeString, "TestLabel");
    entity->AddStringAttribute(label, "first");
    entity->AddStringAttribute(label, "second");
    EXPECT_EQ(entity->GetStringAttribute(label), "first");
    entity->SetStringAttribute(label, "third");
    EXPECT_EQ(entity->GetStringAttribute(label), "third");

    std::vector<AttributeRecord> records;
    entity->GetAttributes(records);
    ASSERT_EQ(records.size(), 4u);
    // The records are sorted by name and not by time of adding: Looking, Moving, TestLabel,
    // TestSpeed, although the speed was added before the label.
    EXPECT_EQ(records[0].GetName(), "Looking");
    EXPECT_EQ(records[3].GetName(), "TestSpeed");
    entity->ClearAttributes();
    EXPECT_FALSE(entity->HasAttribute(looking));
    // Reading an attribute that is not there gives 0 and not an error.
    EXPECT_EQ(entity->GetIntAttribute(moving), 0);
}

TEST_F(GameEntityTest, ByNameFormsRegisterNewNamesAndKeepRegisteredCodes) {
    GameEntity* entity = NewEntity("e");
    struct Case {
        const char* name;
        std::function<void(GameEntity*)> add;
        int code;
    };
    const Case cases[] = {
        {"TestByNameBool", [](GameEntity* e) { e->AddBoolAttributeByName("TestByNameBool", true); }, kAttributeBool},
        {"TestByNameInt", [](GameEntity* e) { e->SetIntAttributeByName("TestByNameInt", 4); }, kAttributeInt},
        {"TestByNameFloat", [](GameEntity* e) { e->AddFloatAttributeByName("TestByNameFloat", 1.0f); },
         kAttributeFloat},
        {"TestByNameString", [](GameEntity* e) { e->SetStringAttributeByName("TestByNameString", "x"); },
         kAttributeString},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name must be unknown at first; otherwise the type found afterwards would not prove
        // that the call registered it.
        ASSERT_FALSE(AttributeTypeRegistry::Contains(c.name));
        c.add(entity);
        EXPECT_TRUE(AttributeTypeRegistry::HasType(c.name, c.code));
        std::vector<AttributeRecord> records;
        entity->GetAttributes(records);
        const auto found = std::find_if(records.begin(), records.end(),
                                        [&c](const AttributeRecord& r) { return r.GetName() == c.name; });
        ASSERT_NE(found, records.end());
        EXPECT_EQ(found->GetType(), c.code);
        // The registry outlives the entity. Without this removal, a repeated run in the same
        // process would fail the check that the name is unknown.
        AttributeTypeRegistry::Remove(c.name);
    }

    // A registered int name added as bool stays int.
    entity->AddBoolAttributeByName("KeeperState", true);
    EXPECT_TRUE(AttributeTypeRegistry::HasType("KeeperState", kAttributeInt));
    // The registered type wins over the type of the call, so true is stored as the int 1.
    EXPECT_EQ(entity->GetIntAttribute(AttributeId::FromName("KeeperState")), 1);
    entity->AddIntAttributeByName("KeeperState", 5);
    // Adding 5 leaves the 1 in place, as with the typed forms; the Set that follows does replace
    // it.
    EXPECT_EQ(entity->GetIntAttribute(AttributeId::FromName("KeeperState")), 1);
    entity->SetIntAttributeByName("KeeperState", 5);
    EXPECT_EQ(entity->GetIntAttribute(AttributeId::FromName("KeeperState")), 5);
    entity->SetBoolAttributeByName("KeeperState", false);
    EXPECT_EQ(entity->GetIntAttribute(AttributeId::FromName("KeeperState")), 0);
    entity->AddStringAttributeByName("KeeperState", "ignored");
    entity->SetFloatAttributeByName("KeeperState", 2.75f);
    // The fraction is cut off, so 2.75 becomes 2 and is not rounded to 3. The string added before
    // it leaves no trace in this value.
    EXPECT_EQ(entity->GetIntAttribute(AttributeId::FromName("KeeperState")), 2);
}

// ---- debug overlay ----

TEST_F(GameEntityTest, TheAttributeOverlayFadesWithTheCameraDistance) {
    GameEntity* entity = NewEntity("e");
    entity->SetIntAttribute(AttributeId(kAttributeInt, "Moving"), 3);
    entity->SetBoolAttribute(AttributeId(kAttributeBool, "Looking"), true);
    entity->SetFloatAttribute(AttributeId(kAttributeFloat, "TestOverlayFloat"), 1.5f);
    entity->SetStringAttribute(AttributeId(kAttributeString, "TestOverlayText"), "go");
    VisContextCamera_cl* camera = VisCamera_cl::GetMainCamera();
    // With the camera at the origin, the y coordinate set for the entity in the loop is its
    // distance.
    camera->SetPosition(0.0f, 0.0f, 0.0f);
    VisDrawList_cl& drawList = VisNullRenderer_cl::GetInstance().GetCurrentDrawList();

    struct Case {
        float distance;
        bool drawn;
        unsigned char alpha;
    };
    // The expected alpha is 255 * (1000 - distance) / 500, cut to a whole number and limited to
    // 255: 750 gives 127.5 and so 127, while 999 gives 0.51 and so 0. At 10 the formula exceeds
    // 255 and the limit applies. The text is still drawn at 999 despite its alpha of 0, but no
    // longer at 1000.
    const Case cases[] = {{1000.0f, false, 0}, {1200.0f, false, 0}, {999.0f, true, 0},
                          {750.0f, true, 127}, {500.0f, true, 255}, {10.0f, true, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The list keeps its items between cases, so it is emptied before each draw.
        drawList.Clear();
        entity->SetPosition(0.0f, c.distance, 0.0f);
        entity->DrawAttributeOverlay();
        if (!c.drawn) {
            EXPECT_TRUE(drawList.Get3D().empty());
            continue;
        }
        ASSERT_EQ(drawList.Get3D().size(), 1u);
        const VisDrawList_cl::Item3D& item = drawList.Get3D()[0];
        // All attributes share one text item, one per line and sorted by name, with a bool written
        // as 1.
        EXPECT_EQ(item.m_text, "Looking: 1\nMoving: 3\nTestOverlayFloat: 1.5\nTestOverlayText: go\n");
        EXPECT_EQ(item.m_color, VColorRef(255, 255, 255, c.alpha));
        ExpectNear(item.m_position, VisVector_cl(0.0f, c.distance, 0.0f));
    }
    drawList.Clear();
}

// ---- base and skinned entities ----

TEST_F(GameEntityTest, ABaseEntityStopsThinkingAfterTheFirstCall) {
    auto* entity = dynamic_cast<BaseEntity*>(Vision::Game.CreateEntity("BaseEntity", VisVector_cl()));
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(entity->GetThinkFunctionStatus());
    Vision::Game.RunPreThinkPass();
    // Each switch goes off in its own pass: after the pre-think pass the entity still waits for
    // its one think call.
    EXPECT_FALSE(entity->GetPreThinkFunctionStatus());
    EXPECT_TRUE(entity->GetThinkFunctionStatus());
    Vision::Game.RunThinkPass();
    EXPECT_FALSE(entity->GetThinkFunctionStatus());
    EXPECT_TRUE(entity->WantsDeserializationCallback(VSerializationContext()));
}

TEST_F(GameEntityTest, ASkinnedEntityNeitherThinksNorStaysLinked) {
    GameEntity* character = CreateEntity("character", EntityBlueprint().c_str());
    VisEntityTemplate_cl entityTemplate;
    entityTemplate.m_pszClassName = "SkinnedEntity";
    // InitFunction is left out here so that the deserialisation callback below is what initialises
    // the part.
    entityTemplate.m_bCallInitFunction = false;
    auto* part = dynamic_cast<SkinnedEntity*>(Vision::Game.CreateEntity(entityTemplate));
    ASSERT_NE(part, nullptr);
    part->SetPartName("head");
    EXPECT_EQ(part->GetPartName(), "head");
    // A value other than 0 makes the reset visible that initialisation performs.
    part->SetPrimarySortingKey(5);
    part->ModSysConnect(character);

    // A loaded part initialises through its deserialisation callback.
    part->OnDeserializationCallback(VSerializationContext());
    EXPECT_FALSE(part->GetThinkFunctionStatus());
    EXPECT_FALSE(part->GetPreThinkFunctionStatus());
    EXPECT_EQ(part->GetPrimarySortingKey(), 0);

    part->DeInitFunction();
    // The link has to be undone on both sides: the part loses its parent, and the character no
    // longer counts it as a child.
    EXPECT_EQ(part->GetParent(), nullptr);
    EXPECT_EQ(character->GetChildCount(), 0);
}

} // namespace
