/*
 * Checks that the manager is the current instance while it lives, numbers agents as they register
 * and delivers messages by position in its list.
 */
#include "Game/AI/Players/AIManager.h"

#include "Game/AI/Steering/AIAgent.h"

#include <gtest/gtest.h>

#include <memory>

using namespace QL;

namespace {

TEST(AIManagerTest, TheCurrentInstanceLivesWithTheManager) {
    EXPECT_EQ(AIManager::GetCurrent(), nullptr);
    {
        AIManager manager;
        EXPECT_EQ(AIManager::GetCurrent(), &manager);
    }
    EXPECT_EQ(AIManager::GetCurrent(), nullptr);
}

TEST(AIManagerTest, AgentsAreNumberedByRegistrationAndKeepTheirIdsOnRemoval) {
    // The agents are declared before the manager, so it is destroyed first and its pointers stay
    // valid for its whole life.
    AIAgent first, second, third;
    AIManager manager;
    manager.RegisterAgent(&first);
    manager.RegisterAgent(&second);
    manager.RegisterAgent(&third);
    EXPECT_EQ(first.GetData().m_uiAgentId, 0u);
    EXPECT_EQ(third.GetData().m_uiAgentId, 2u);
    EXPECT_EQ(manager.GetAgent(1), &second);
    manager.UnregisterAgent(&second);
    // Removing an agent that is no longer registered must change nothing.
    manager.UnregisterAgent(&second);
    EXPECT_EQ(manager.GetAgents().size(), 2u);
    EXPECT_EQ(third.GetData().m_uiAgentId, 2u);
    // GetAgent takes a position, not an id: third moved up to position 1 but keeps id 2.
    EXPECT_EQ(manager.GetAgent(1), &third);
    for (int index : {-1, 2, 100})
        EXPECT_EQ(manager.GetAgent(index), nullptr);
}

TEST(AIManagerTest, MessagesReachTheAddressedPositionOnly) {
    AIAgent first, second;
    AIManager manager;
    manager.RegisterAgent(&first);
    manager.RegisterAgent(&second);
    const AgentMessage message{3, 1, 7, 1, true};
    EXPECT_TRUE(manager.DeliverMessage(message));
    EXPECT_EQ(second.GetData().m_inbox.m_iValue, 7);
    EXPECT_TRUE(second.GetData().m_inbox.m_bPending);
    EXPECT_TRUE(second.GetData().m_bSteerThisFrame);
    EXPECT_FALSE(first.GetData().m_bSteerThisFrame);
    // With two agents, -1 and 2 are the nearest receivers outside the list.
    for (int receiver : {-1, 2}) {
        AgentMessage outside = message;
        outside.m_iReceiver = receiver;
        EXPECT_FALSE(manager.DeliverMessage(outside));
    }
}

} // namespace
