#pragma once

#include "Game/Components/BallContactReport.h"
#include "Game/Components/CollisionGroups.h"
#include "Game/States/TL_ProfileManager.h"
#include "Game/States/TL_StatisticManager.h"
#include "settings/config/ControlsConfig.h"
#include "settings/database/DatabaseManager.h"
#include "settings/profile/ProfileStore.h"

#include "BallCourtTestSupport.h"

#include <platform/physics/NxScene.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace gametest {

// The group-pair switches of the court: (9, 12) and (9, 13) on, the others off.
inline constexpr std::pair<int, int> kHallSwitches[] = {{9, 12}, {9, 13}, {9, 11}, {9, 10}, {9, 8}, {11, 12},
                                                        {7, 12}, {7, 13}, {7, 0},  {7, 2},  {7, 11}};

// Prepares the loaded hall as the game set-up will prepare the court: the group pairs switched and the floor, the
// goal frames and the walls given their groups.
inline void PrepareHall() {
    using namespace QL::CollisionGroup;
    for (const auto& pair : kHallSwitches)
        gScene->setGroupCollisionFlag(pair.first, pair.second,
                                      pair.first == kBall &&
                                          (pair.second == kFieldPlayerPart || pair.second == kKeeperPart));
    for (int i = 0; i < gScene->getNbActors(); ++i) {
        NxActor* actor = gScene->getActors()[i];
        if (actor->isDynamic())
            continue;
        const std::string key = actor->getName();
        int group = -1;
        if (key == "floor")
            group = kFloor;
        else if (key == "goal1" || key == "goal2")
            group = kGoalFrame;
        else if (key.compare(0, 4, "wall") == 0 && key.size() > 4) {
            const int number = std::atoi(key.c_str() + 4);
            if (number >= 1 && number <= 11)
                group = kWall;
        }
        for (int s = 0; group >= 0 && s < actor->getNbShapes(); ++s)
            actor->getShapes()[s]->setGroup(group);
    }
}

// Switches the group pairs back on, as every test that changes the scene's shared state leaves it.
inline void RestoreHallSwitches() {
    for (const auto& pair : kHallSwitches)
        gScene->setGroupCollisionFlag(pair.first, pair.second, true);
}

// A kinematic box in the given group whose user data is the entity.
inline NxActor* HallBox(QL::GameEntity* entity, const VisVector_cl& position, int group,
                        const VisVector_cl& halfExtents = VisVector_cl(20, 20, 20)) {
    NxActorDesc desc;
    desc.globalPosition = position;
    desc.bodyType = NX_ACTOR_KINEMATIC;
    desc.userData = entity;
    desc.name = "box";
    NxActor* actor = gScene->createActor(desc);
    NxBoxShapeDesc box;
    box.dimensions = halfExtents;
    box.group = group;
    box.userData = entity;
    actor->createShape(box);
    return actor;
}

// The test hall prepared as the game set-up will prepare the court: the ball contact report registered, the
// group pairs switched and the floor, the goal frames and the walls given their groups. The tear-down takes the
// report and the switches off again.
class HallTest : public BallCourtTest {
protected:
    void SetUp() override {
        BallCourtTest::SetUp();
        ASSERT_TRUE(Vision::LoadWorld("hall.vscene"));
        gScene->SyncStaticActors();
        PrepareScene();
        m_report = std::make_unique<QL::BallContactReport>();
        gScene->setUserContactReport(m_report.get());
    }

    void TearDown() override {
        if (gScene) {
            gScene->setUserContactReport(nullptr);
            RestoreHallSwitches();
        }
        m_report.reset();
        // Points and statistics of a judged throw make the profile managers; their store's file path belongs to
        // this test's folder.
        QL::TL_ProfileManager::DestroyInstance();
        QL::TL_StatisticManager::DestroyInstance();
        QL::ProfileStore::DestroyInstance();
        QL::DatabaseManager::DestroyInstance();
        QL::ControlsConfig::DestroyInstance();
        BallCourtTest::TearDown();
    }

    static void PrepareScene() { PrepareHall(); }

    static NxActor* Box(QL::GameEntity* entity, const VisVector_cl& position, int group,
                        const VisVector_cl& halfExtents = VisVector_cl(20, 20, 20)) {
        return HallBox(entity, position, group, halfExtents);
    }

    std::unique_ptr<QL::BallContactReport> m_report;
};

} // namespace gametest
