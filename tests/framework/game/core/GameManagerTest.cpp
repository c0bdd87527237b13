/*
 * Tests GameManager from its state table and game signals to the game logic, its archive section,
 * the blueprint cache and entity creation, with a last test for WorldManager. Test states, logics,
 * components, services and a signal port all write into the shared list Calls(), so the order of
 * calls across objects can be compared. SetUp empties the list, and tests clear it again just
 * before the step they examine. The manager must exist before a signal is fired, so tests fetch it
 * first.
 */
#include "game/core/GameManager.h"

#include "game/core/IGameLayerServices.h"
#include "game/entities/Blueprint.h"
#include "game/entities/EntityRegistry.h"
#include "game/entities/GameLogic.h"
#include "game/entities/IGameLogicComponent.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/states/GameState.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/scene/IVObjectComponent.h>

#include "framework/game/EntityTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace QL;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

typedef std::vector<std::string> Trace;

// One list for the whole process. Destructors write into it too, so an object released late would
// show up in whatever check comes next.
Trace& Calls() {
    static Trace calls;
    return calls;
}

// Writes every call into Calls() as "<label>.<call>".
class TestState : public GameState {
public:
    // The label tells objects of this one class apart, so a trace shows which creator or state
    // entry an object came from.
    explicit TestState(std::string label) : m_label(std::move(label)) {}
    // Recorded so the tests can see when the manager lets go of a state, not just that it does.
    ~TestState() override { Calls().push_back(m_label + ".deleted"); }

    void Enter() override { Calls().push_back(m_label + ".Enter"); }
    void Leave() override { Calls().push_back(m_label + ".Leave"); }
    void Init() override { Calls().push_back(m_label + ".Init"); }
    void DeInit() override { Calls().push_back(m_label + ".DeInit"); }
    void OnUpdateSceneBegin() override { Calls().push_back(m_label + ".Begin"); }
    void OnUpdateSceneFinished() override { Calls().push_back(m_label + ".Finished"); }
    void RenderDebug() override { Calls().push_back(m_label + ".RenderDebug"); }

private:
    std::string m_label;
};

class TestLogic : public GameLogic {
public:
    explicit TestLogic(std::string label = "logic") : m_label(std::move(label)) {}
    ~TestLogic() override { Calls().push_back(m_label + ".deleted"); }

    void Update() override {
        Calls().push_back(m_label + ".Update");
        // The base class updates the attached components; without this call they would get no
        // update while a TestLogic is installed.
        GameLogic::Update();
    }
    void OnInstalled() override { Calls().push_back(m_label + ".OnInstalled"); }
    void OnRemoved() override { Calls().push_back(m_label + ".OnRemoved"); }

private:
    std::string m_label;
};

// Gives PerFrameComponent a registered class, so an archive can create one again when a logic is
// loaded.
VModule g_gameManagerTestModule("GameManager Test Module", "Throwline tests", "Game-logic components");

// Needs both bases: the first lets it be attached to a logic, the second gets it the per-frame
// call. PlainComponent has just the first and is passed over.
class PerFrameComponent : public IVObjectComponent, public IGameLogicComponent {
    V_DECLARE_DYNCREATE(PerFrameComponent)

public:
    // The default label marks an object built without arguments, as on loading. The label itself
    // is not archived, so a component saved as "x" comes back as "loaded".
    explicit PerFrameComponent(std::string label = "loaded") : m_label(std::move(label)) {}
    void Update() override { Calls().push_back(m_label + ".Update"); }

private:
    std::string m_label;
};

V_IMPLEMENT_DYNCREATE(PerFrameComponent, IVObjectComponent, &g_gameManagerTestModule)

class PlainComponent : public IVObjectComponent {};

// The game layer as the round handling sees it: each call with the number of live entities at that moment.
class RecordingServices : public IGameLayerServices {
public:
    // The flags become part of the text, for example "collect(true,true)@1" with one live entity.
    void CollectGameStatistics(bool resetAttributes, bool emit) override {
        Record(std::string("collect(") + (resetAttributes ? "true" : "false") + "," + (emit ? "true" : "false") + ")");
    }
    void CommitExperiencePoints() override { Record("commitExperience"); }
    void CommitCredits() override { Record("commitCredits"); }
    void SelectionReset() override { Record("selectionReset"); }
    // Acts as a game layer in which no player is selected.
    GameEntity* GetSelectedPlayer() override { return nullptr; }

private:
    // The number after "@" shows whether a call came before or after the world was cleared.
    static void Record(const std::string& call) {
        Calls().push_back(call + "@" + std::to_string(Vision::Game.GetEntityCount()));
    }
};

class GameManagerTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        Vision::RegisterModule(&g_gameManagerTestModule);
        Calls().clear();
        // Data directories are shared by the process; a leftover one could supply a state table to
        // a test that expects none.
        VisFile_cl::RemoveAllDataDirectories();
        // Kept in a member, because TearDown needs the same port to unregister it.
        m_stateChanges = std::make_shared<SignalPortT<std::string>>(
            Signals::GameStateChanged, [](std::string name) { Calls().push_back("GameStateChanged(" + name + ")"); });
        SignalRegistry::GetInstance()->RegisterPort(m_stateChanges);
    }

    void TearDown() override {
        SignalRegistry::GetInstance()->UnregisterPort(m_stateChanges);
        // The services are locals of the test bodies and are gone by now, so the pointer must not
        // stay installed.
        IGameLayerServices::Install(nullptr);
        Vision::Editor.SetInEditor(false);
        VisFile_cl::RemoveAllDataDirectories();
        // Runs before the module is unregistered, so what the test base releases can still rely on
        // the classes of that module.
        EntityTest::TearDown();
        Vision::UnregisterModule(&g_gameManagerTestModule);
    }

    // May be called repeatedly in one test: the manager keeps the first creator of a name and
    // refuses the later ones, so nothing changes.
    static GameManager* Manager() {
        GameManager* manager = GameManager::GetInstance();
        for (const char* label : {"TestLogoState", "TestMenuState", "TestPlayState"})
            manager->AddStateClass(label, [label] { return new TestState(label); });
        return manager;
    }

    // Removes the previous variant first, so that one state table alone can be found. The ASSERT
    // ends this helper and not the calling test, though the test is still marked as failed.
    static void UseStates(const char* variant) {
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(
            VisFile_cl::AddDataDirectory(tltest::FixturePath(std::string("managers/gamestates/") + variant).c_str()));
    }

    // Keeps the order of the manager's table, which the tests expect to be name order and not the
    // order of the file.
    static std::vector<std::string> StateNames() {
        std::vector<std::string> names;
        for (const auto& entry : GameManager::GetInstance()->GetStates())
            names.push_back(entry.first);
        return names;
    }

    static void Fire(const GlobalSignalId<void>& id) { SignalRegistry::GetInstance()->Fire<void>(id); }
    static void Fire(const GlobalSignalId<int>& id, int value) { SignalRegistry::GetInstance()->Fire<int>(id, value); }

    std::shared_ptr<SignalPortT<std::string>> m_stateChanges;
};

// ---- state factory and table ----

TEST_F(GameManagerTest, TheFactoryKeepsTheFirstCreatorOfAName) {
    GameManager* manager = GameManager::GetInstance();
    EXPECT_TRUE(manager->AddStateClass("LogoState", [] { return new TestState("first"); }));
    EXPECT_FALSE(manager->AddStateClass("LogoState", [] { return new TestState("second"); }));
    // An empty function is refused when it is added, under a name that was still free.
    EXPECT_FALSE(manager->AddStateClass("Empty", nullptr));
    EXPECT_EQ(manager->CreateState("NoSuchState"), nullptr);

    // The smart pointer takes the new state over and frees it at the end of the test, as
    // CreateState does not enter it into the table.
    VSmartPtr<State> state = manager->CreateState("LogoState");
    ASSERT_NE(state, nullptr);
    // The label in the trace tells which creator ran: the refused second one would give
    // "second.Enter".
    state->Enter();
    EXPECT_THAT(Calls(), ElementsAre("first.Enter"));
}

TEST_F(GameManagerTest, LoadGameStatesKeepsTheStatesOfTheProgramsSide) {
    struct Case {
        const char* variant;
        bool inEditor;
        bool result;
        std::vector<std::string> states;
    };
    const Case cases[] = {
        {"good", false, true, {"InGame", "Logo", "Menu"}},
        {"good", true, true, {"EditorPlay"}},
        // A missing attribute and a bad type mark the result; an unknown class does not.
        {"mixed", false, false, {"InGame", "Logo", "Menu"}},
        {"mixed", true, false, {"EditorPlay"}},
        {"unknown", false, true, {}},
        {"badroot", false, false, {}},
        {"missing", false, false, {}},
    };
    // All cases run on one manager, so each load must also clear what the case before it left. The
    // "badroot" case expects an empty table, and a failed load therefore cannot keep old states.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + (c.inEditor ? " in the editor" : ""));
        UseStates(c.variant);
        // Has to precede the load, since the flag decides which side's states are kept: the same
        // "good" file gives three states in the game and one in the editor.
        Vision::Editor.SetInEditor(c.inEditor);
        EXPECT_EQ(Manager()->LoadGameStates(), c.result);
        EXPECT_EQ(StateNames(), c.states);
    }
}

TEST_F(GameManagerTest, ALaterStateOfTheSameIdReplacesTheEarlier) {
    UseStates("duplicate");
    EXPECT_TRUE(Manager()->LoadGameStates());
    ASSERT_EQ(StateNames(), std::vector<std::string>{"Logo"});
    // The file gives the id "Logo" twice. The state created first is deleted as the second takes
    // its place, which leaves a TestMenuState under that id.
    EXPECT_THAT(Calls(), ElementsAre("TestLogoState.deleted"));
    Calls().clear();
    GameManager::GetInstance()->ChangeState("Logo");
    // The signal carries the id from the table, "Logo", while the label shows the class that was
    // really entered.
    EXPECT_THAT(Calls(), ElementsAre("GameStateChanged(Logo)", "TestMenuState.Enter"));
}

// ---- game start and end ----

TEST_F(GameManagerTest, GameInitInitialisesEveryStateThenEntersTheStartState) {
    UseStates("good");
    GameManager* manager = Manager();
    // Names the state in advance; it is entered when GameInit has loaded and initialised the
    // table.
    manager->SetStartState("Logo");
    Fire(Signals::GameInit);
    // Name order: InGame (TestPlayState), Logo, Menu.
    EXPECT_THAT(Calls(), ElementsAre("TestPlayState.Init", "TestLogoState.Init", "TestMenuState.Init",
                                     "GameStateChanged(Logo)", "TestLogoState.Enter"));
    EXPECT_EQ(manager->GetStateName(), "Logo");

    // A second GameInit reloads the table: the old states go, the new ones are initialised.
    Calls().clear();
    Fire(Signals::GameInit);
    // Three deletions, three Init calls, one signal and one Enter make eight. There is no Leave or
    // DeInit for the old states.
    ASSERT_EQ(Calls().size(), 8u);
    // The order among the deletions is left open, but all three must come before the first Init.
    EXPECT_THAT(Trace(Calls().begin(), Calls().begin() + 3),
                UnorderedElementsAre("TestPlayState.deleted", "TestLogoState.deleted", "TestMenuState.deleted"));
    EXPECT_THAT(Trace(Calls().begin() + 3, Calls().end()),
                ElementsAre("TestPlayState.Init", "TestLogoState.Init", "TestMenuState.Init", "GameStateChanged(Logo)",
                            "TestLogoState.Enter"));

    Calls().clear();
    manager->ChangeState("Menu");
    // The old state is left before the signal goes out, and the new one is entered after it.
    EXPECT_THAT(Calls(), ElementsAre("TestLogoState.Leave", "GameStateChanged(Menu)", "TestMenuState.Enter"));
}

TEST_F(GameManagerTest, GameDeInitEndsEveryStateWithoutLeavingAndRemovesTheLogic) {
    UseStates("good");
    GameManager* manager = Manager();
    manager->SetStartState("Logo");
    Fire(Signals::GameInit);
    manager->SetGameLogic(new TestLogic());
    // Drops the records of GameInit and OnInstalled, so the next check starts with the game's end.
    Calls().clear();

    // The current state gets DeInit like the others but no Leave, and the logic is removed after
    // the last state.
    Fire(Signals::GameDeInit);
    EXPECT_THAT(Calls(), ElementsAre("TestPlayState.DeInit", "TestLogoState.DeInit", "TestMenuState.DeInit",
                                     "logic.OnRemoved", "logic.deleted"));
    EXPECT_EQ(manager->GetCurrentState(), nullptr);
    EXPECT_EQ(manager->GetGameLogic(), nullptr);
    Calls().clear();
    // GameDeInit kept the states in the table; they are freed here, along with the manager.
    GameManager::DestroyInstance();
    EXPECT_THAT(Calls(),
                UnorderedElementsAre("TestPlayState.deleted", "TestLogoState.deleted", "TestMenuState.deleted"));
}

TEST_F(GameManagerTest, RunLevelZeroPausesStateAndLogicButNotDebugOrGameEnd) {
    UseStates("good");
    GameManager* manager = Manager();
    manager->SetStartState("Logo");
    Fire(Signals::GameInit);
    manager->SetGameLogic(new TestLogic());
    // Must live as long as it is installed, as the manager calls it through a plain pointer.
    RecordingServices services;
    IGameLayerServices::Install(&services);
    Calls().clear();

    // Stands for one engine frame, sent as three signals in the engine's order.
    auto frame = [] {
        Fire(Signals::UpdateSceneBegin);
        Fire(Signals::UpdateSceneFinished);
        Fire(Signals::RenderDebug);
    };
    frame();
    EXPECT_THAT(Calls(), ElementsAre("TestLogoState.Begin", "logic.Update", "TestLogoState.Finished",
                                     "TestLogoState.RenderDebug"));

    Calls().clear();
    // Level 0 silences three of the four calls of a frame: the state's Begin and Finished and the
    // logic's Update. RenderDebug still arrives.
    Fire(Signals::SetRunLevel, 0);
    EXPECT_EQ(manager->GetRunLevel(), 0);
    frame();
    // Sent while still paused: the end of the game must be handled at level 0 too. Both records
    // end in "@0", as this test creates no entity.
    Fire(Signals::GameEnded, 0);
    EXPECT_THAT(Calls(), ElementsAre("TestLogoState.RenderDebug", "collect(false,false)@0", "selectionReset@0"));

    Calls().clear();
    // Shows that the pause can be undone and that the state and logic go on without being entered
    // or installed again.
    Fire(Signals::SetRunLevel, 1);
    frame();
    EXPECT_THAT(Calls(), ElementsAre("TestLogoState.Begin", "logic.Update", "TestLogoState.Finished",
                                     "TestLogoState.RenderDebug"));
}

TEST_F(GameManagerTest, GameEndedReachesTheGameLayerAroundClearingTheWorld) {
    struct Case {
        int result;
        Trace calls;
    };
    // Result 1 alone collects with both flags set and commits experience and credits; 0 and 2
    // collect with both flags off. In each case the ball counts as "@1" until it has had
    // LeaveGame, and selectionReset follows at "@0".
    const Case cases[] = {
        {1, {"collect(true,true)@1", "commitExperience@1", "commitCredits@1", "ball.LeaveGame", "selectionReset@0"}},
        {0, {"collect(false,false)@1", "ball.LeaveGame", "selectionReset@0"}},
        {2, {"collect(false,false)@1", "ball.LeaveGame", "selectionReset@0"}},
    };
    RecordingServices services;
    IGameLayerServices::Install(&services);
    // Creates the manager, without which nothing would react to the GameEnded signals below.
    GameManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // A new ball is needed in each round, because the game end before it destroyed the last
        // one.
        GameEntity* ball = CreateEntity("ball", EntityBlueprint().c_str());
        // The port is handed to the entity itself, so it hears LeaveGame as part of the ball and
        // needs no unregistering here.
        ball->Listen(
            std::make_shared<SignalPortT<void>>(Signals::LeaveGame, [] { Calls().push_back("ball.LeaveGame"); }));
        // From the second round on, this also shows that the blueprint can still be found after
        // the world was cleared.
        ASSERT_NE(GameManager::GetInstance()->FindBlueprint(EntityBlueprint()), nullptr);
        Calls().clear();
        Fire(Signals::GameEnded, c.result);
        EXPECT_EQ(Calls(), c.calls);
        EXPECT_EQ(WorldManager::GetInstance()->GetEntityRegistry()->GetCount(), 0u);
    }

    // Without services the calls are skipped and the world is still cleared.
    IGameLayerServices::Install(nullptr);
    CreateEntity("ball", EntityBlueprint().c_str());
    // Result 1 takes the path with the most service calls, so it is the hardest case for a missing
    // game layer.
    Fire(Signals::GameEnded, 1);
    EXPECT_EQ(Vision::Game.GetEntityCount(), 0);
}

// ---- game logic ----

TEST_F(GameManagerTest, SetGameLogicRemovesTheOldBeforeInstallingTheNew) {
    GameManager* manager = GameManager::GetInstance();
    // The test's own reference keeps this logic alive when it is replaced, which is why no
    // "first.deleted" appears below.
    VSmartPtr<TestLogic> first = new TestLogic("first");
    manager->SetGameLogic(first);
    EXPECT_EQ(manager->GetGameLogic(), first.GetPtr());
    manager->SetGameLogic(new TestLogic("second"));
    EXPECT_THAT(Calls(), ElementsAre("first.OnInstalled", "first.OnRemoved", "second.OnInstalled"));

    // Installing the installed logic keeps it alive.
    Calls().clear();
    // The manager holds the last reference here. It must keep the object across the swap, or
    // removing the old logic would destroy the one about to be installed.
    manager->SetGameLogic(manager->GetGameLogic());
    EXPECT_THAT(Calls(), ElementsAre("second.OnRemoved", "second.OnInstalled"));

    Calls().clear();
    // No logic follows, so the last reference goes and deletion comes right after OnRemoved.
    manager->SetGameLogic(nullptr);
    EXPECT_THAT(Calls(), ElementsAre("second.OnRemoved", "second.deleted"));
    EXPECT_EQ(manager->GetGameLogic(), nullptr);

    // The manager's end releases its logic without OnRemoved.
    manager->SetGameLogic(first);
    Calls().clear();
    // Leaves the manager as the sole owner, so the deletion below is caused by the manager's end.
    first = nullptr;
    GameManager::DestroyInstance();
    EXPECT_THAT(Calls(), ElementsAre("first.deleted"));
}

TEST_F(GameManagerTest, TheLogicUpdatesItsPerFrameComponentsInAttachmentOrder) {
    VSmartPtr<GameLogic> logic = new GameLogic();
    EXPECT_STREQ(logic->GetTypeId()->GetClassName(), "GameLogic");
    EXPECT_STREQ(logic->GetTypeId()->GetModule()->GetName(), "QL Base Module");
    // Attached as "b" before "a", so an order by name would give a different trace from the order
    // of attachment.
    ASSERT_TRUE(logic->AddComponent(new PerFrameComponent("b")));
    ASSERT_TRUE(logic->AddComponent(new PlainComponent()));
    ASSERT_TRUE(logic->AddComponent(new PerFrameComponent("a")));
    GameManager::GetInstance()->SetGameLogic(logic);
    // Reaches the logic by way of the manager, without a direct call to Update.
    Fire(Signals::UpdateSceneBegin);
    EXPECT_THAT(Calls(), ElementsAre("b.Update", "a.Update"));
}

// ---- archive ----

class GameManagerArchiveTest : public GameManagerTest {
protected:
    // Gives the manager's section as bytes in memory. The archive writes into the local vector and
    // is closed before the vector is returned, so the bytes are complete.
    static std::vector<uint8_t> Save() {
        std::vector<uint8_t> bytes;
        VArchive ar("save", bytes);
        WriteGameManager(ar);
        ar.Close();
        return bytes;
    }
};

TEST_F(GameManagerArchiveTest, TheLogicRoundTripsWithoutItsHooks) {
    VSmartPtr<GameLogic> saved = new GameLogic();
    ASSERT_TRUE(saved->AddComponent(new PerFrameComponent("x")));
    GameManager::GetInstance()->SetGameLogic(saved);
    const std::vector<uint8_t> bytes = Save();
    // Held by the test as well, so that the replaced logic can still be inspected after the load.
    VSmartPtr<TestLogic> current = new TestLogic("current");
    GameManager::GetInstance()->SetGameLogic(current);
    Calls().clear();

    VArchive ar("load", bytes.data(), bytes.size());
    ASSERT_TRUE(ReadGameManager(ar)) << ar.GetErrorText();
    ar.Close();
    GameLogic* loaded = GameManager::GetInstance()->GetGameLogic();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, saved.GetPtr());
    EXPECT_STREQ(loaded->GetTypeId()->GetClassName(), "GameLogic");
    // Loading swaps the logic without calling OnRemoved on the old one or OnInstalled on the new.
    EXPECT_THAT(Calls(), IsEmpty());
    // A count of one means that the manager has let go of it and the test holds the last
    // reference.
    EXPECT_EQ(current->GetRefCount(), 1);
    ASSERT_EQ(loaded->Components().Count(), 1);
    loaded->Update();
    // The label is "loaded" and not "x": the component was created anew from its class, and it
    // still takes part in the update.
    EXPECT_THAT(Calls(), ElementsAre("loaded.Update"));
}

TEST_F(GameManagerArchiveTest, AReferenceOfAnotherClassKeepsTheCurrentLogic) {
    // A section whose logic reference names an entity class.
    std::vector<uint8_t> bytes;
    {
        VArchive ar("forged", bytes);
        ar << int32_t(1);
        GameEntity* entity = NewEntity("intruder");
        // Written through the common base class, the entity makes a valid reference of its own;
        // its class is what the read has to reject.
        ar << static_cast<VTypedObject*>(entity);
        // The section is properly closed, so the failure cannot come from missing data.
        ar << VArchive::kEndMarker;
        ar.Close();
    }
    VSmartPtr<TestLogic> current = new TestLogic("current");
    GameManager::GetInstance()->SetGameLogic(current);
    // Counted with the intruder already present. An equal count afterwards shows that an entity
    // created during the read has not been left in the world.
    const int entities = Vision::Game.GetEntityCount();

    VArchive ar("load", bytes.data(), bytes.size());
    EXPECT_FALSE(ReadGameManager(ar));
    EXPECT_TRUE(ar.IsError());
    EXPECT_EQ(GameManager::GetInstance()->GetGameLogic(), current.GetPtr());
    EXPECT_EQ(Vision::Game.GetEntityCount(), entities);
    EXPECT_EQ(PendingReports(), 1);
}

TEST_F(GameManagerArchiveTest, ALogicWhoseOwnDataIsCutIsFreedAndTheCurrentOneKept) {
    VSmartPtr<GameLogic> saved = new GameLogic();
    GameManager::GetInstance()->SetGameLogic(saved);
    // A complete section is saved first and then shortened, so everything before the cut is
    // genuine data.
    std::vector<uint8_t> bytes = Save();
    // Without the section's end marker and the last bytes of the logic's own record.
    bytes.resize(bytes.size() - 6);
    VSmartPtr<TestLogic> current = new TestLogic("current");
    GameManager::GetInstance()->SetGameLogic(current);
    Calls().clear();

    VArchive ar("load", bytes.data(), bytes.size());
    EXPECT_FALSE(ReadGameManager(ar));
    ar.Close();
    // The logic created for the read is released here (the leak check of the sanitizer build sees it).
    EXPECT_EQ(GameManager::GetInstance()->GetGameLogic(), current.GetPtr());
    // The current logic was never taken out, so it sees neither hook nor deletion.
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_EQ(PendingReports(), 1);
}

// ---- blueprints and entities ----

TEST_F(GameManagerTest, BlueprintsAreLoadedOnceAndCached) {
    // A real file in a folder of the test's own, so that its content can be changed between two
    // lookups.
    const std::string path = tltest::MakeTempDir("blueprints") + "/Ball.xml";
    tltest::WriteTextFile(path, "<Ball tags=\"Ball\"/>");
    GameManager* manager = GameManager::GetInstance();

    Blueprint* first = manager->FindBlueprint(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Ball");
    tltest::WriteTextFile(path, "<Goal tags=\"Goal\"/>");
    // The file now says Goal. The same pointer with the old name proves that the lookup did not
    // read it again.
    EXPECT_EQ(manager->FindBlueprint(path), first);
    EXPECT_EQ(first->GetName(), "Ball");

    // Reloading reads the file again into the same cached blueprint.
    EXPECT_EQ(manager->GetBlueprint(path, true), first);
    // The content was replaced in place, so code that holds the pointer sees the new data without
    // looking it up again.
    EXPECT_EQ(first->GetName(), "Goal");
}

TEST_F(GameManagerTest, AFailedLoadIsNotCached) {
    const std::string path = tltest::MakeTempDir("blueprints") + "/Late.xml";
    GameManager* manager = GameManager::GetInstance();
    // The miss must not be remembered, or the lookup after the file has been written would fail as
    // well.
    EXPECT_EQ(manager->FindBlueprint(path), nullptr);
    tltest::WriteTextFile(path, "<Late/>");
    Blueprint* loaded = manager->FindBlueprint(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), "Late");
}

TEST_F(GameManagerTest, CreatedEntitiesAreSetUpWithTheirPlacement) {
    GameManager* manager = GameManager::GetInstance();
    // This form takes no id, so the entity ends up with -1 and without an "id:" tag. The cast
    // gives null for an object of another class, which the assertion catches.
    auto* entity = dynamic_cast<GameEntity*>(
        manager->CreateEntity("ball", "", EntityBlueprint().c_str(), VisVector_cl(1, 2, 3), VisVector_cl(90, 0, 0)));
    ASSERT_NE(entity, nullptr);
    EXPECT_TRUE(entity->IsInitialised());
    EXPECT_EQ(entity->GetBlueprintName(), EntityBlueprint());
    EXPECT_EQ(entity->GetNumericId(), -1);
    EXPECT_EQ(entity->GetTags(), (std::set<std::string>{"test", "prop"}));
    // Position is compared within 1e-4, orientation more loosely within 1e-3.
    EXPECT_TRUE(entity->GetPosition().IsEqual(VisVector_cl(1, 2, 3), 1e-4f));
    EXPECT_TRUE(entity->GetOrientation().IsEqual(VisVector_cl(90, 0, 0), 1e-3f));

    // The deferred form knows the id when the set-up runs.
    auto* deferred = dynamic_cast<GameEntity*>(manager->CreateEntityDeferred(
        "keeper", nullptr, EntityBlueprint().c_str(), 7, VisVector_cl(0, 0, 0), VisVector_cl(0, 45, 0)));
    ASSERT_NE(deferred, nullptr);
    EXPECT_TRUE(deferred->IsInitialised());
    // The tags are made during the set-up, so "id:7" can appear here only if the id was assigned
    // before it ran.
    EXPECT_EQ(deferred->GetTags(), (std::set<std::string>{"test", "prop", "id:7"}));
    EXPECT_TRUE(deferred->GetOrientation().IsEqual(VisVector_cl(0, 45, 0), 1e-3f));
    // Creation also registers the entity under its key.
    EXPECT_EQ(WorldManager::GetInstance()->FindEntity("keeper"), deferred);
}

TEST_F(GameManagerTest, SetupEntityNeedsTheBlueprint) {
    GameEntity* entity = NewEntity("keeper", EntityBlueprint().c_str());
    // Its blueprint file does not exist and its key is empty, so the message can be checked for an
    // empty key as well.
    GameEntity* orphan = NewEntity("", "nowhere.xml");
    EXPECT_TRUE(GameManager::GetInstance()->SetupEntity(entity));
    EXPECT_EQ(PendingReports(), 0);
    EXPECT_FALSE(GameManager::GetInstance()->SetupEntity(orphan));
    // A null entity fails quietly: the single entry counted below belongs to the orphan.
    EXPECT_FALSE(GameManager::GetInstance()->SetupEntity(nullptr));

    QL::ProblemReporter& reporter = QL::ProblemReporter::GetInstance();
    // Has to run before GetGroups, as it turns the pending reports into groups.
    reporter.AddEntriesToVReport(0);
    const std::vector<VReportMessage::Group> groups = reporter.GetGroups();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].reportType, REPORT_BAD_CONFIGURATION);
    ASSERT_EQ(groups[0].entries.size(), 1u);
    EXPECT_NE(groups[0].entries[0].find("GameManager: there is no blueprint \"nowhere.xml\" for entity with key \"\""),
              std::string::npos)
        << groups[0].entries[0];
}

TEST_F(GameManagerTest, TheWorldManagerOwnsTheRegistry) {
    WorldManager* world = WorldManager::GetInstance();
    ASSERT_NE(world->GetEntityRegistry(), nullptr);
    GameEntity* entity = NewEntity("ball");
    world->AddEntity(entity);
    EXPECT_EQ(world->GetEntityRegistry()->FindByKey("ball"), entity);
    // Takes the entity out of the registry without destroying it; the same object is added again
    // below.
    world->RemoveEntity(entity);
    EXPECT_FALSE(world->GetEntityRegistry()->Contains(entity));

    // A new manager starts with an empty registry.
    world->AddEntity(entity);
    // Destroyed while an entity is still registered, so the empty registry afterwards must be a
    // new one.
    WorldManager::DestroyInstance();
    EXPECT_EQ(WorldManager::GetInstance()->GetEntityRegistry()->GetCount(), 0u);
}

} // namespace
