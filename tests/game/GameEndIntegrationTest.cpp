/*
 * Plays one round through a fully initialized application and checks the profile file twice, right
 * after GameEnded and again after engine shutdown. The starting values go into the game's own
 * store, the gains come in through the statistic and profile managers, and the results are read
 * back through stores loaded from disk. Equal totals at both points show that shutdown adds
 * nothing more.
 */
#include "game/GameApplicationTestSupport.h"

#include "Game/Components/TL_WatchComponent.h"
#include "Game/States/TL_ProfileManager.h"
#include "Game/States/TL_StatisticManager.h"
#include "game/core/WorldManager.h"
#include "game/entities/GameEntity.h"
#include "game/signals/Signals.h"
#include "settings/profile/ProfileStore.h"

#include <platform/core/scene/VisEntityTemplate_cl.h>
#include <platform/core/scene/VisGame_cl.h>

using namespace QL;

namespace {

using apptest::GameApplicationTest;

// Returns null if creation fails or yields another class, as dynamic_cast covers both. The
// "Player" tag is what the test later searches by.
GameEntity* CreateHomePlayer(const char* key) {
    VisEntityTemplate_cl entityTemplate;
    entityTemplate.m_pszClassName = "GameEntity";
    entityTemplate.m_pszKey = key;
    auto* player = dynamic_cast<GameEntity*>(Vision::Game.CreateEntity(entityTemplate));
    if (!player)
        return nullptr;
    player->AddTag("Player");
    player->AddComponent(new TL_WatchComponent());
    player->SetStringAttributeByName("Team", "Home");
    player->SetIntAttributeByName("Side", 0);
    return player;
}

// A store of its own beside the game's, to see what the file on disk holds at that moment.
class DiskStore : public ProfileStore {
public:
    // Being publicly constructible, it can live on the stack without GetInstance, so its values
    // come from Load and not from the game's memory.
    DiskStore() = default;
    ~DiskStore() override = default;
};

// The end of a round across the managers InitGame created, in their real handler order.
TEST_F(GameApplicationTest, AGamePlayedToItsEndIsCommittedToTheProfileOnce) {
    m_app = new GameApplication();
    ASSERT_TRUE(m_app->Init());
    ProfileStore* store = ProfileStore::GetInstance();
    store->CreateUserId("Tester", true);
    // SetSection chooses where the following SetValue calls write.
    store->SetSection("data");
    store->SetValue("nick", "Tester");
    store->SetValue("credits", "100");
    // Experience runs 4900 + 50 = 4950 before the end of the round, then + 60 = 5010, so 5000 is
    // passed only while GameEnded is being handled.
    store->SetValue("experientspoints", "4900");
    store->SetSection("stats");
    store->SetValue("goals", "3");

    std::shared_ptr<SignalRegistry> registry = SignalRegistry::GetInstance();
    registry->Fire<void>(Signals::GameStarted);
    GameEntity* first = CreateHomePlayer("player1");
    GameEntity* second = CreateHomePlayer("player2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two scores of 1 on top of the stored 3 goals give the 5 expected below.
    TL_StatisticManager::GetInstance()->AddPlayerStatistic("Score", first, 1.0f);
    TL_StatisticManager::GetInstance()->AddPlayerStatistic("Score", second, 1.0f);
    EXPECT_TRUE(TL_ProfileManager::GetInstance()->AddExperiencePoints(50));
    // Registered only around GameEnded, so these gains arrive in the middle of its handling and
    // reach the file only if saving comes after them.
    auto creditsGain = std::make_shared<SignalPortT<void>>(Signals::ComputeCreditsGain, [] {
        TL_ProfileManager::GetInstance()->AddCredits(150);
        TL_ProfileManager::GetInstance()->AddExperiencePoints(60);
    });
    registry->RegisterPort(creditsGain);

    registry->Fire<int>(Signals::GameEnded, 1);
    registry->UnregisterPort(creditsGain);
    // The round's end removes the players, so first and second must not be used from here on.
    EXPECT_TRUE(WorldManager::GetInstance()->FindEntitiesByTag("Player").empty());
    {
        DiskStore disk;
        ASSERT_TRUE(disk.Load());
        const int32_t user = disk.GetActiveUserId();
        EXPECT_EQ(disk.GetUserValue(user, "data", "experientspoints"), "5010");
        // 150 of the 550 gained come from the port above, the other 400 from the managers.
        EXPECT_EQ(disk.GetUserValue(user, "data", "credits"), "650");
        EXPECT_NE(disk.GetUserValue(user, "achievements", "General_Achivements_FIVE_K_XPS"), "");
        EXPECT_EQ(disk.GetUserValue(user, "stats", "goals"), "5");
        EXPECT_EQ(disk.GetUserValue(user, "stats", "kept"), "0");
    }

    // Shutdown removes the game logic (GameEnded 2) and saves again: the round is not counted twice.
    m_app->DeInitEngine();
    ASSERT_FALSE(ProfileStore::HasInstance());
    // The earlier pointer died with the old instance. This new store knows nothing until Load
    // reads the file.
    store = ProfileStore::GetInstance();
    ASSERT_TRUE(store->Load());
    const int32_t user = store->GetActiveUserId();
    EXPECT_EQ(store->GetUserValue(user, "data", "experientspoints"), "5010");
    EXPECT_EQ(store->GetUserValue(user, "data", "credits"), "650");
    EXPECT_NE(store->GetUserValue(user, "achievements", "General_Achivements_FIVE_K_XPS"), "");
    EXPECT_EQ(store->GetUserValue(user, "stats", "goals"), "5");
    EXPECT_EQ(store->GetUserValue(user, "stats", "kept"), "0");
    // The application is already shut down, so the store made here is destroyed by hand to keep it
    // from the next test.
    ProfileStore::DestroyInstance();
}

} // namespace
