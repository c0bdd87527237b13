/*
 * Runs three console commands as text through the engine's action manager and checks what they
 * print, return and change. The fixture registers the actions module, swallows the console output
 * and counts ScoreChange signals with a port of its own. Goals can be scored only while the
 * GameManager is in the state named InGame, so those tests enter it first. The HUD switch and the
 * two managers outlive a single test, which is why the fixture sets the switch before each test
 * and destroys the managers after it.
 */
#include "Game/EnableHUD.h"
#include "Game/FXSettings.h"
#include "Game/ScoreGoal.h"
#include "Game/States/TL_StatisticManager.h"
#include "Game/TL_Modules.h"
#include "game/core/GameManager.h"
#include "game/core/Modules.h"
#include "game/signals/SignalPortT.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/states/GameState.h"

#include <platform/base/VActionManager.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace QL;

namespace {

// A state that does nothing, to stand for the in-game state.
class QuietState : public GameState {
public:
    // The hooks can stay empty because the commands go by the name under which a state was added,
    // not by what it does.
    void Enter() override {}
    void Leave() override {}
    void Init() override {}
    void DeInit() override {}
    void OnUpdateSceneBegin() override {}
    void OnUpdateSceneFinished() override {}
    void RenderDebug() override {}
};

class ConsoleActionsTest : public testing::Test {
protected:
    void SetUp() override {
        VActionManager& actions = Vision::GetActionManager();
        ASSERT_TRUE(actions.RegisterModule(&g_tlActionsModule));
        // The empty sink keeps the text off the console; the lines are still collected for
        // GetPrintedLines.
        actions.SetOutputSink([](const char*) {});
        actions.ClearPrintedLines();
        // The flag is static, and the toggle test counts on starting from enabled: its first call
        // must print that the HUD is disabled.
        EnableHUD::SetHudEnabled(true);
        // The lambda captures this, so TearDown has to unregister the port before the fixture is
        // destroyed.
        m_scoreChange = std::make_shared<SignalPortT<void>>(Signals::ScoreChange, [this] { ++m_scoreChanges; });
        SignalRegistry::GetInstance()->RegisterPort(m_scoreChange);
    }
    void TearDown() override {
        SignalRegistry::GetInstance()->UnregisterPort(m_scoreChange);
        Vision::GetActionManager().SetOutputSink(nullptr);
        Vision::GetActionManager().UnregisterModule(&g_tlActionsModule);
        // Without this the next test would inherit states and scores. The refusal test even
        // expects that no GameManager exists at its start.
        GameManager::DestroyInstance();
        TL_StatisticManager::DestroyInstance();
    }

    // The command's result and what it printed.
    std::vector<std::string> Run(const char* line, int expectedResult = 1) {
        VActionManager& actions = Vision::GetActionManager();
        actions.ClearPrintedLines();
        // A wrong result is reported with its command line, but the printed lines are still
        // returned. The calls in these tests all expect 1, even for help and refusals, so a
        // refusal shows in the text and not in the result.
        EXPECT_EQ(actions.Execute(line), expectedResult) << line;
        return actions.GetPrintedLines();
    }

    static void EnterInGame() {
        GameManager* gameManager = GameManager::GetInstance();
        gameManager->AddState("InGame", new QuietState());
        gameManager->ChangeState("InGame");
        // A failing ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(gameManager->GetStateName(), "InGame");
    }

    std::shared_ptr<SignalPortT<void>> m_scoreChange;
    int m_scoreChanges = 0;
};

TEST_F(ConsoleActionsTest, TheThreeCommandsAreFoundByTheirClassNamesWhileTheirModuleIsRegistered) {
    for (const char* command : {"EnableHUD", "FXSettings", "ScoreGoal"}) {
        SCOPED_TRACE(command);
        const VType* type = Vision::GetActionManager().FindAction(command);
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->GetClassName(), command);
        EXPECT_EQ(type->GetModule(), &g_tlActionsModule);
        EXPECT_STREQ(type->GetBaseClass()->GetClassName(), "VAction");
    }
    Vision::GetActionManager().UnregisterModule(&g_tlActionsModule);
    EXPECT_EQ(Vision::GetActionManager().FindAction("EnableHUD"), nullptr);
    // Registered again so that TearDown finds the module in the state SetUp left it in.
    Vision::GetActionManager().RegisterModule(&g_tlActionsModule);
}

TEST_F(ConsoleActionsTest, EnableHUD) {
    const std::vector<std::string> usage = {EnableHUD::kUsage};
    EXPECT_EQ(Run("EnableHUD -h"), usage);
    EXPECT_EQ(Run("EnableHUD --help"), usage);
    // Asking for help must not flip the switch.
    EXPECT_TRUE(EnableHUD::IsHudEnabled());
    // Without an argument the command toggles, with one it sets: F twice stays disabled, and a
    // word such as maybe counts as false.
    EXPECT_EQ(Run("EnableHUD"), std::vector<std::string>{"Hud disabled."});
    EXPECT_EQ(Run("EnableHUD"), std::vector<std::string>{"Hud enabled."});
    EXPECT_TRUE(EnableHUD::IsHudEnabled());
    EXPECT_EQ(Run("EnableHUD F"), std::vector<std::string>{"Hud disabled."});
    EXPECT_EQ(Run("EnableHUD F"), std::vector<std::string>{"Hud disabled."});
    EXPECT_EQ(Run("EnableHUD true"), std::vector<std::string>{"Hud enabled."});
    EXPECT_EQ(Run("EnableHUD maybe"), std::vector<std::string>{"Hud disabled."});
}

TEST_F(ConsoleActionsTest, FXSettingsWithoutEffectLevels) {
    // With no levels to choose from, any number is refused, whether positive or negative, while a
    // missing number brings up the usage text.
    EXPECT_EQ(Run("FXSettings 4"), std::vector<std::string>{"Unable to switch FX settings."});
    EXPECT_EQ(Run("FXSettings -1"), std::vector<std::string>{"Unable to switch FX settings."});
    const std::vector<std::string> usage = {
        "Usage: FXSettings NUMBER\n//  0-2  Apply setting 0,1 or 2.\n//  -h Show help text (even with --help)."};
    EXPECT_EQ(Run("FXSettings -h"), usage);
    EXPECT_EQ(Run("FXSettings"), usage);
}

TEST_F(ConsoleActionsTest, FXSettingsLevelsWrapAroundAndStayNonNegative) {
    // The level is the remainder, moved into the range from 0 up to the count. In C++ -4 % 3 is
    // -1, so 3 is added to give 2, while -3 % 3 is 0 and has to stay 0 instead of becoming 3.
    const struct {
        int number, levels, level;
    } cases[] = {{4, 3, 1}, {0, 3, 0}, {2, 3, 2}, {-1, 3, 2}, {-4, 3, 2}, {-3, 3, 0}, {7, 1, 0}};
    for (const auto& testCase : cases) {
        EXPECT_EQ(FXSettings::SelectLevel(testCase.number, testCase.levels), testCase.level)
            << testCase.number << " of " << testCase.levels;
    }
}

TEST_F(ConsoleActionsTest, ScoreGoalOutsideInGameIsRefused) {
    const std::vector<std::string> refusal = {"Unable to perform operation, switch to InGame state!"};
    EXPECT_EQ(Run("ScoreGoal 500"), refusal);
    // Looking up the current state must not create the manager as a side effect.
    EXPECT_FALSE(GameManager::HasInstance());
    // The state's name is compared with regard to case, so Ingame does not count as InGame.
    GameManager::GetInstance()->AddState("Ingame", new QuietState());
    GameManager::GetInstance()->ChangeState("Ingame");
    EXPECT_EQ(Run("ScoreGoal 500"), refusal);
    EXPECT_EQ(m_scoreChanges, 0);
}

TEST_F(ConsoleActionsTest, ScoreGoalInGameAddsBetweenOneAndAHundredGoals) {
    EnterInGame();
    TL_StatisticManager* statistics = TL_StatisticManager::GetInstance();
    // This is what makes the statistic "Score Home" available; the last test leaves it out and
    // finds none.
    statistics->OnGameStarted();
    // The number is held between 1 and 100, and a missing or unreadable one counts as 1. The score
    // adds up from row to row, 100 + 1 + 1 + 3 + 1 = 106, so the rows depend on their order.
    const struct {
        const char* line;
        const char* printed;
        float score;
    } cases[] = {{"ScoreGoal 500", "Scoring 100 Goal(s).", 100.0f},
                 {"ScoreGoal 0", "Scoring 1 Goal(s).", 101.0f},
                 {"ScoreGoal", "Scoring 1 Goal(s).", 102.0f},
                 {"ScoreGoal 3", "Scoring 3 Goal(s).", 105.0f},
                 {"ScoreGoal x", "Scoring 1 Goal(s).", 106.0f}};
    int changes = 0;
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.line);
        EXPECT_EQ(Run(testCase.line), std::vector<std::string>{testCase.printed});
        float score = 0.0f;
        ASSERT_TRUE(statistics->GetStatistic("Score Home", score));
        EXPECT_FLOAT_EQ(score, testCase.score);
        // The signal comes once per command, not once per goal: the first row adds 100 goals and
        // raises the count by one.
        EXPECT_EQ(m_scoreChanges, ++changes);
    }
}

TEST_F(ConsoleActionsTest, ScoreGoalWithoutTheStatisticStillFiresScoreChange) {
    EnterInGame();
    EXPECT_EQ(Run("ScoreGoal 2"), std::vector<std::string>{"Scoring 2 Goal(s)."});
    EXPECT_EQ(m_scoreChanges, 1);
    float score = 0.0f;
    // Scoring must not bring the missing statistic into being, even though the command reports its
    // goals as usual.
    EXPECT_FALSE(TL_StatisticManager::GetInstance()->GetStatistic("Score Home", score));
}

} // namespace
