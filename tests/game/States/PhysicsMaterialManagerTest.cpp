/*
 * Checks how PhysicsMaterialManager hands out one material index per slot against a live physics
 * scene. The fixture starts the physics plugin before each test and destroys the manager before
 * stopping the plugin, so no slot or material carries over to the next test. Results are read from
 * two sides: the slot records the manager keeps and the materials gScene holds.
 */
#include "Game/States/PhysicsMaterialManager.h"

#include <platform/physics/NxScene.h>
#include <platform/physics/vPhysXPlugin_cl.h>

#include <gtest/gtest.h>

using namespace QL;

namespace {

class PhysicsMaterialManagerTest : public testing::Test {
protected:
    void SetUp() override { vPhysXPlugin_cl::GetInstance().InitEnginePlugin(); }
    void TearDown() override {
        PhysicsMaterialManager::DestroyInstance();
        vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
    }
};

TEST_F(PhysicsMaterialManagerTest, TheFirstRequestOfASlotCreatesItsMaterialAndLaterOnesGetTheSameIndex) {
    PhysicsMaterialManager* manager = PhysicsMaterialManager::GetInstance();
    for (int slot = 0; slot < PhysicsMaterialManager::kSlotCount; ++slot) {
        const PhysicsMaterialManager::Slot* entry = manager->GetSlot(slot);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->m_materialIndex, -1);
        EXPECT_FLOAT_EQ(entry->m_restitution, -1.0f);
        EXPECT_FLOAT_EQ(entry->m_staticFriction, -1.0f);
        EXPECT_FLOAT_EQ(entry->m_dynamicFriction, -1.0f);
    }
    EXPECT_EQ(manager->GetSlot(6), nullptr);
    EXPECT_EQ(manager->GetSlot(-1), nullptr);

    // Indices follow the order of requests, not the slot number: slot 1 gets index 1 and slot 4
    // gets index 2. Index 0 is the scene's default material, which is why the count below is 3.
    const int floor = manager->GetMaterial(1, 0.4f, 0.6f, 0.7f);
    EXPECT_EQ(floor, 1);
    const int ball = manager->GetMaterial(4, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(ball, 2);
    // The slot is already filled, so the new values are ignored; the checks below still find 0.4,
    // 0.6 and 0.7.
    EXPECT_EQ(manager->GetMaterial(1, 0.9f, 0.1f, 0.1f), floor);
    EXPECT_EQ(gScene->getNbMaterials(), 3);
    const NxMaterial* material = gScene->getMaterialFromIndex(floor);
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->getRestitution(), 0.4f);
    EXPECT_FLOAT_EQ(material->getStaticFriction(), 0.6f);
    EXPECT_FLOAT_EQ(material->getDynamicFriction(), 0.7f);
    EXPECT_FLOAT_EQ(material->getDesc().dirOfAnisotropy.x, 1.0f);
    EXPECT_EQ(material->getDesc().flags, 0u);
    EXPECT_FLOAT_EQ(material->getDesc().dynamicFrictionV, 0.0f);
    EXPECT_FLOAT_EQ(manager->GetSlot(1)->m_restitution, 0.4f);
    EXPECT_FLOAT_EQ(manager->GetSlot(1)->m_dynamicFriction, 0.7f);

    EXPECT_EQ(manager->GetMaterial(6, 0.1f, 0.1f, 0.1f), -1);
    EXPECT_EQ(gScene->getNbMaterials(), 3);
}

TEST_F(PhysicsMaterialManagerTest, WithoutASceneNothingIsCreatedOrKept) {
    // SetUp() has already started the plugin, so it is stopped by hand to get a state without a
    // scene.
    vPhysXPlugin_cl::GetInstance().DeInitEnginePlugin();
    PhysicsMaterialManager* manager = PhysicsMaterialManager::GetInstance();
    EXPECT_EQ(manager->GetMaterial(3, 0.1f, 0.2f, 0.3f), -1);
    EXPECT_EQ(manager->GetSlot(3)->m_materialIndex, -1);
    vPhysXPlugin_cl::GetInstance().InitEnginePlugin();
    // The refused request left the slot unfilled, so the same request succeeds once a scene
    // exists.
    EXPECT_EQ(manager->GetMaterial(3, 0.1f, 0.2f, 0.3f), 1);
}

} // namespace
