/*
 * Loads a complete scene and checks that components built from blueprints work together on its
 * entities. The fixture registers the serialize module and mounts two data directories before a
 * test loads the scene, and takes both back afterwards. One test follows the walker through the
 * chase camera and the relocator's signal; the other moves it away from home and waits for the
 * respawn. Both attach a probe component to the walker, which records what reaches it, and run
 * frames by hand so that elapsed time is known.
 */
#include "Game/Components/TL_CameraComponent.h"

#include "game/attributes/Attributes.h"
#include "game/components/AnimationComponent.h"
#include "game/components/LabelComponent.h"
#include "game/components/LocatorComponent.h"
#include "game/components/MovementComponent.h"
#include "game/components/RespawnComponent.h"
#include "game/signals/Signals.h"

#include "framework/game/components/ComponentTestSupport.h"
#include "framework/game/components/MovementTestSupport.h"

#include <platform/core/app/VisFile_cl.h>
#include <platform/core/physics/VisionPhysicsObject_cl.h>
#include <platform/core/render/VisCamera_cl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QL;

namespace {

// The walker scene loaded whole: every component comes from the entities' blueprints through the set-up.
class WalkerSceneTest : public gametest::FrameTest {
protected:
    void SetUp() override {
        gametest::FrameTest::SetUp();
        Vision::RegisterModule(&g_tlSerializeModule);
        // The paths are kept because TearDown recognises its own directories by comparing these
        // strings.
        m_directories = {std::string(TL_SOURCE_DIR) + "/data", tltest::FixturePath("walkerscene")};
        for (const std::string& directory : m_directories)
            ASSERT_TRUE(VisFile_cl::AddDataDirectory(directory.c_str()));
    }

    void TearDown() override {
        // The focus is set to null before the world changes, while the walker that may hold it
        // still exists.
        SignalRegistry::GetInstance()->Fire<VisTypedEngineObject_cl*>(Signals::ChangeCameraFocus, nullptr);
        Vision::LoadWorld();
        gametest::FrameTest::TearDown();
        Vision::UnregisterModule(&g_tlSerializeModule);
        // Counting down from the last index means that a removal can shift only entries that were
        // already looked at. The break is needed because index i no longer stands for the
        // directory just compared.
        for (int i = VisFile_cl::GetNumDataDirectories() - 1; i >= 0; --i)
            for (const std::string& directory : m_directories)
                if (VisFile_cl::GetDataDirectory(i) == directory) {
                    VisFile_cl::RemoveDataDirectory(i);
                    break;
                }
    }

    // The cast yields null for an object of another type, so the tests assert on the result before
    // they use it.
    static GameEntity* Find(const char* key) { return dynamic_cast<GameEntity*>(Vision::Game.SearchEntity(key)); }

    std::vector<std::string> m_directories;
};

TEST_F(WalkerSceneTest, TheBlueprintsGiveTheWalkerAndRelocatorWorkingComponents) {
    ASSERT_TRUE(Vision::LoadWorld("WalkerScene.vscene"));
    GameEntity* walker = Find("walker");
    GameEntity* relocator = Find("relocator");
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(relocator, nullptr);
    auto* animation = walker->GetComponentOfType<AnimationComponent>();
    auto* movement = walker->GetComponentOfType<MovementComponent>();
    auto* camera = walker->GetComponentOfType<TL_CameraComponent>();
    auto* respawn = walker->GetComponentOfType<RespawnComponent>();
    auto* label = walker->GetComponentOfType<LabelComponent>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(respawn, nullptr);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(relocator->GetComponentOfType<LocatorComponent>(), nullptr);
    // Building the components from the blueprints must not have left a report behind.
    EXPECT_TRUE(TakeReports().empty());

    // Entering the game stood the walker on the floor with the engine body, and hid its label.
    auto* object = dynamic_cast<VisionPhysicsObject_cl*>(walker->GetPhysicsObject());
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetPhysFlags(), 11);
    EXPECT_FLOAT_EQ(walker->GetPosition().z, 0.0f);
    ASSERT_NE(label->GetLabelEntity(), nullptr);
    EXPECT_EQ(label->GetLabelEntity()->GetVisibleBitmask(), 0u);
    EXPECT_EQ(camera->GetDefaultStrategy(), "ChaseCam");

    // Focused, the chase camera follows the walker from behind and above.
    SignalRegistry::GetInstance()->Fire<VisTypedEngineObject_cl*>(Signals::ChangeCameraFocus, walker);
    EXPECT_EQ(camera->GetCurrentStrategyName(), "ChaseCam");
    // The camera is moved during a frame, so its position can be compared only after one has run.
    RunFrames(1);
    const VisVector_cl cameraPosition = VisCamera_cl::GetMainCamera()->GetPosition();
    EXPECT_TRUE(cameraPosition.IsEqual(walker->GetPosition() + VisVector_cl(0.0f, 250.0f, 200.0f), 1e-2f))
        << cameraPosition.x << " " << cameraPosition.y << " " << cameraPosition.z;

    // The relocator places the walker one unit along its x and tells it to reset the camera, once.
    VSmartPtr<gametest::ProbeComponent> probe = new gametest::ProbeComponent();
    // The probe joins only now, after the load and the change of focus, so its trace holds just
    // what the relocation causes and can be compared as a whole.
    walker->AddComponent(probe);
    relocator->Fire<VisTypedEngineObject_cl*>(Signals::Relocate, walker);
    EXPECT_TRUE(walker->GetPosition().IsEqual(VisVector_cl(1.0f, 0.0f, 0.0f), 1e-4f));
    // Comparing the full list also fixes the order: the camera reset arrives before Moved.
    EXPECT_EQ(*probe->m_trace, (std::vector<std::string>{"walker.ResetCamera", "walker.Moved"}));
}

TEST_F(WalkerSceneTest, AWalkerFarFromHomeIsSentBackExactlyOnce) {
    ASSERT_TRUE(Vision::LoadWorld("WalkerScene.vscene"));
    GameEntity* walker = Find("walker");
    ASSERT_NE(walker, nullptr);
    auto* respawn = walker->GetComponentOfType<RespawnComponent>();
    ASSERT_NE(respawn, nullptr);
    const VisVector_cl home = respawn->GetHomePosition();
    VSmartPtr<gametest::ProbeComponent> probe = new gametest::ProbeComponent();
    walker->AddComponent(probe);
    RunFrames(1);

    // 2.5 s of 0.05 s frames beyond 40 units: one respawn, one Teleport home that the movement component
    // carries out.
    walker->SetPosition(home + VisVector_cl(0.0f, 41.0f, 0.0f));
    // The walker now stands 41 units from home, one beyond the limit of 40, so the time away
    // starts to count.
    int frames = 0;
    // The bound of 100 frames, or 5 s, turns a respawn that does not come into a failed check
    // instead of an endless loop.
    while (probe->m_respawns == 0 && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    // 2.5 / 0.05 is 50 frames; the one frame more allows for added float steps that end just below
    // 2.5.
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 51);
    // Half a second more would reveal a second respawn sent straight after the first.
    RunFrames(10);
    EXPECT_EQ(probe->m_respawns, 1);
    ASSERT_EQ(probe->m_teleports.size(), 1u);
    EXPECT_EQ(probe->m_teleports[0], home);
    // The recorded signal proves only that the teleport was asked for; the position proves that it
    // was carried out.
    EXPECT_TRUE(walker->GetPosition().IsEqual(home, 1e-3f));
}

} // namespace
