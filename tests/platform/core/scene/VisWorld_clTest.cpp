/*
 * Checks what changing the scene does to the world and its entities, and how static mesh instances
 * compute their boxes. World, game, file system and log are global, so the fixture resets them
 * around each test and points the test entities at its own trace. The scene tests load a scene,
 * clear the trace, load another scene or none, and compare the order of the entries written
 * meanwhile.
 */
#include "platform/core/EntityTestSupport.h"
#include "platform/core/scene/SceneTestSupport.h"

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

class WorldTest : public testing::Test {
protected:
    void SetUp() override {
        ClearScene();
        Vision::World.Empty();
        Vision::File.RemoveAllDataDirectories();
        ASSERT_TRUE(Vision::File.AddDataDirectory(tltest::FixturePath("scenes").c_str()));
        // The pointer is static and shared by all test entities, so it must be set before a scene
        // is loaded.
        SceneTestEntity::s_pTrace = &m_trace;
        Vision::EngineLog.Clear();
    }
    void TearDown() override {
        // Entities still alive write to the trace while they are de-initialised, so the scene goes
        // first and the pointer is reset after it, before m_trace is destroyed.
        Vision::World.Empty();
        ClearScene();
        SceneTestEntity::s_pTrace = nullptr;
        Vision::File.RemoveAllDataDirectories();
    }

    // The trace also holds entries such as "kept.init"; this keeps the ".deinit" ones in their
    // order.
    Trace Deinits() const {
        Trace deinits;
        std::copy_if(m_trace.begin(), m_trace.end(), std::back_inserter(deinits),
                     [](const std::string& entry) { return entry.find(".deinit") != std::string::npos; });
        return deinits;
    }

    Trace m_trace;
};

TEST_F(WorldTest, LoadingNoFileEmptiesTheWorldButKeepsEntitiesMadeByCode) {
    ASSERT_TRUE(Vision::LoadWorld("Court.vscene"));
    VisBaseEntity_cl* pByCode = Vision::Game.CreateEntity("SceneTestEntity", VisVector_cl(1, 2, 3));
    pByCode->SetObjectKey("by_code");
    // Freed by its owner before: not de-initialised a second time.
    Vision::Game.SearchEntity("away")->Free();
    // Drops the entry that freeing "away" has just written, so a second one would show up below.
    m_trace.clear();

    Trace callbacks;
    SceneCallbackLog log(callbacks);
    EXPECT_TRUE(Vision::LoadWorld(nullptr));

    // The scene's entities go in reverse order of creation.
    EXPECT_EQ(Deinits(), (Trace{"home_cap_pin.deinit", "home_cap.deinit", "home.deinit"}));
    EXPECT_TRUE(callbacks.empty());
    EXPECT_EQ(Vision::World.GetStaticMeshInstanceCount(), 0);
    EXPECT_EQ(Vision::World.GetLightSourceCount(), 0);
    EXPECT_FALSE(Vision::World.IsLinearDepthFogEnabled());
    EXPECT_FLOAT_EQ(Vision::World.GetLinearDepthFogEnd(), 0.0f);
    EXPECT_STREQ(Vision::World.GetSceneFileName(), "");
    EXPECT_TRUE(Vision::World.GetSceneEntities().empty());
    EXPECT_EQ(Vision::Game.GetEntities(), std::vector<VisBaseEntity_cl*>{pByCode});

    // Their memory goes at the next safe point; a second empty world touches nothing.
    Vision::Game.FreeRemovedEntities();
    m_trace.clear();
    // An empty name acts like nullptr.
    EXPECT_TRUE(Vision::LoadWorld(""));
    EXPECT_TRUE(m_trace.empty());
    EXPECT_EQ(Vision::Game.SearchEntity("by_code"), pByCode);
}

TEST_F(WorldTest, LoadingASceneFreesThePreviousScenesEntities) {
    ASSERT_TRUE(Vision::LoadWorld("Court.vscene"));
    m_trace.clear();
    // The load succeeds although the scene names an unknown class: the one entity "kept" is still
    // made.
    ASSERT_TRUE(Vision::LoadWorld("Broken\\UnknownClass.vscene"));

    // The old scene's entities are gone before the new one's are made.
    EXPECT_EQ(m_trace, (Trace{"away.deinit", "home_cap_pin.deinit", "home_cap.deinit", "home.deinit", "kept.init"}));
    EXPECT_EQ(Vision::World.GetStaticMeshInstanceCount(), 0);
    EXPECT_FALSE(Vision::World.IsLinearDepthFogEnabled());
    EXPECT_STREQ(Vision::World.GetSceneFileName(), "Broken\\UnknownClass.vscene");
    ASSERT_EQ(Vision::Game.GetEntityCount(), 1);
    EXPECT_STREQ(Vision::Game.GetEntities()[0]->GetObjectKey(), "kept");
}

TEST_F(WorldTest, ADeInitialisationFreeingAnotherSceneEntityFreesItOnce) {
    ASSERT_TRUE(Vision::LoadWorld("Court.vscene"));
    // away goes first (last created); its de-initialisation frees home.
    auto* pAway = dynamic_cast<SceneTestEntity*>(Vision::Game.SearchEntity("away"));
    auto* pHome = dynamic_cast<SceneTestEntity*>(Vision::Game.SearchEntity("home"));
    ASSERT_TRUE(pAway && pHome);
    m_trace.clear();
    pAway->m_onDeInit = [pHome] { pHome->Free(); };
    EXPECT_TRUE(Vision::LoadWorld(nullptr));
    // Freed from inside the callback, home moves from last place to directly after away, and the
    // loop does not reach it again.
    EXPECT_EQ(Deinits(), (Trace{"away.deinit", "home.deinit", "home_cap_pin.deinit", "home_cap.deinit"}));
    // Reading through pHome works because a freed entity keeps its memory until
    // FreeRemovedEntities, which has not run here.
    EXPECT_EQ(pHome->m_iDeInitCount, 1);
}

TEST_F(WorldTest, StaticObjectBoxesFollowTheirPlacement) {
    VisStaticMeshInstance_cl instance;
    instance.SetPosition(VisVector_cl(10, 20, 30));
    // With no shape added, the box shrinks to the position itself.
    VisBoundingBox_cl box = instance.GetBoundingBox();
    EXPECT_EQ(box.m_vMin, VisVector_cl(10, 20, 30));
    EXPECT_EQ(box.m_vMax, VisVector_cl(10, 20, 30));

    // A box turned by 45 degrees about z reaches (w + d) / sqrt 2 on x and y.
    instance.SetOrientation(VisVector_cl(45, 0, 0));
    instance.AddCollisionShape(VisStaticCollisionShape_cl::MakeBox(VisVector_cl(), VisVector_cl(20, 20, 4)));
    box = instance.GetBoundingBox();
    // The half sizes are 10 and 10, so the reach is (10 + 10) / sqrt 2, about 14.14, and x runs
    // from -4.14 to 24.14. The turn leaves z alone: 30 plus and minus half of 4.
    const float fReach = 20.0f / std::sqrt(2.0f);
    EXPECT_NEAR(box.m_vMin.x, 10 - fReach, 1e-3f);
    EXPECT_NEAR(box.m_vMax.y, 20 + fReach, 1e-3f);
    EXPECT_NEAR(box.m_vMin.z, 28, 1e-3f);
    EXPECT_NEAR(box.m_vMax.z, 32, 1e-3f);

    // An upright capsule: its caps reach half the height from the centre.
    instance.AddCollisionShape(VisStaticCollisionShape_cl::MakeCapsule(VisVector_cl(0, 0, 100), 5, 60));
    box = instance.GetBoundingBox();
    // The height of 60 includes the caps, so the radius adds nothing on top: 160, not 165. On x
    // the radius of 5 stays inside the 14.14 of the box, which keeps the old limit.
    EXPECT_NEAR(box.m_vMax.z, 30 + 100 + 30, 1e-3f);
    EXPECT_NEAR(box.m_vMin.x, 10 - fReach, 1e-3f);
}

} // namespace
