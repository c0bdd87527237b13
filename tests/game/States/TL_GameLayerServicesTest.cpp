/*
 * Runs the end of a round through the installed services against the real managers: statistics are
 * collected, experience points and then credits are committed, and the selection is reset. The
 * outcome is read from the profile store, the player's attribute and the home side's statistics.
 * The services object is a local, so it is uninstalled before it goes out of scope.
 */
#include "Game/States/TL_GameLayerServices.h"

#include "game/States/ProgressTestSupport.h"

#include "game/signals/Signals.h"

#include <gmock/gmock.h>

using namespace QL;

namespace {

class TL_GameLayerServicesTest : public progresstest::ProgressTest {};

// The framework's game end, as the game manager runs it for a finished game, reaches the real managers.
TEST_F(TL_GameLayerServicesTest, AFinishedGameCollectsThenCommitsThroughTheInstalledServices) {
    TL_GameLayerServices services;
    IGameLayerServices::Install(&services);
    AddActiveUser();
    SetStored("data", "credits", "100");
    SetStored("data", "experientspoints", "4900");
    GameEntity* player = CreatePlayer("home", "Home", 0);
    player->SetIntAttributeByName("Passes", 3);
    // 4900 stored plus 110 earned gives 5010, which passes 5000 and so brings in the milestone's
    // 400 credits.
    ASSERT_TRUE(Profile().AddExperiencePoints(110));
    progresstest::GlobalHandler<void> credits(Signals::ComputeCreditsGain, [] { Profile().AddCredits(150); });

    IGameLayerServices* installed = IGameLayerServices::Get();
    ASSERT_EQ(installed, &services);
    installed->CollectGameStatistics(true, true);
    installed->CommitExperiencePoints();
    installed->CommitCredits();
    installed->SelectionReset();
    EXPECT_EQ(installed->GetSelectedPlayer(), nullptr);
    IGameLayerServices::Install(nullptr);

    EXPECT_EQ(Stored("data", "experientspoints"), "5010");
    EXPECT_EQ(Stored("data", "credits"), "650") << "100 + 150 + the 400 of the milestone";
    EXPECT_EQ(player->GetIntAttribute(AttributeId::FromName("Passes")), 0);
    TL_StatisticManager::StatisticTable home;
    ASSERT_TRUE(Statistics().GetSideStatistics(0, home));
    EXPECT_EQ(home.at("Passes"), 3.f);
}

} // namespace
