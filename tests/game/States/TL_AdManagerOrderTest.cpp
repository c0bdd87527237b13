#include "Game/GameApplication.h"
#include "Game/States/TL_AdManager.h"
#include "game/GameApplicationTestSupport.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using apptest::GameApplicationTest;
using QL::SignalPortPtr;

class TL_AdManagerOrderTest : public GameApplicationTest {
protected:
    void TearDown() override {
        QL::TL_AdManager::DestroyInstance();
        GameApplicationTest::TearDown();
    }
};

// Program entry creates the manager before the game's managers, so at every frame its handler runs first.
TEST_F(TL_AdManagerOrderTest, TheUpdateSceneBeginHandlerRunsBeforeEveryManagersOwn) {
    QL::TL_AdManager* manager = QL::TL_AdManager::GetInstance();
    m_app = new QL::GameApplication();
    ASSERT_TRUE(m_app->Init());

    SignalPortPtr own;
    for (const auto& [key, port] : *manager)
        if (key.GetName() == QL::Signals::UpdateSceneBegin.GetName())
            own = port;
    ASSERT_TRUE(own);
    const QL::SignalEntryPtr entry = QL::SignalRegistry::GetInstance()->Find(QL::Signals::UpdateSceneBegin);
    ASSERT_TRUE(entry);
    const std::vector<SignalPortPtr> ports = entry->GetConnectedPorts();
    // The game's managers handle the signal too (the game clock, the world, ...).
    ASSERT_GT(ports.size(), 2u);
    EXPECT_EQ(own, ports.front());
    EXPECT_EQ(1, std::count(ports.begin(), ports.end(), own));
    ASSERT_TRUE(m_app->Run());
}

} // namespace
