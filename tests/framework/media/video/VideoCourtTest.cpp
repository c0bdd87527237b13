#include "game/core/WorldManager.h"
#include "media/sound/SoundSystem.h"
#include "media/video/VideoEntity.h"
#include "media/video/VideoManager.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace QL;

namespace {

// The test court as the game has it, on a headless engine: the assembled working folder's data, with the videos made
// at build time.
class VideoCourtTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory((std::string(TL_BINARY_DIR) + "/game/data").c_str()));
        m_spApp = new VisionApp_cl();
        Vision::SetApplication(m_spApp);
        ASSERT_TRUE(m_spApp->InitEngine());
    }
    void TearDown() override {
        Vision::LoadWorld(nullptr);
        FreeAllEntities();
        VideoManager::DestroyInstance();
        m_spApp->DeInitEngine();
        Vision::SetApplication(nullptr);
        EntityTest::TearDown();
        // The court's ambience made the sound system on first use.
        SoundSystem::DestroyInstance();
        VisFile_cl::RemoveAllDataDirectories();
    }

    // The texture the video wall's screen was drawn with in the last frame.
    static const VTextureObject* DrawnScreen() {
        for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D())
            if (item.m_kind == "static" && item.m_name == "video_wall")
                for (const VisDrawList_cl::Item3D::Submesh& submesh : item.m_submeshes)
                    if (submesh.m_surfaceName == "VideoScreen")
                        return submesh.m_pTexture;
        return nullptr;
    }

    VSmartPtr<VisionApp_cl> m_spApp;
};

TEST_F(VideoCourtTest, TheVideoWallShowsTheCourtVideoPlayingInRealTime) {
    ASSERT_TRUE(WorldManager::GetInstance()->LoadScene("Scenes\\TestCourt.vscene"));
    VideoEntity* entity = dynamic_cast<VideoEntity*>(Vision::Game.SearchEntity("court_video"));
    ASSERT_NE(nullptr, entity);
    ASSERT_NE(nullptr, entity->GetVideo());

    // The DirectShow clock is wall time: the frames are paced to it.
    const auto step = std::chrono::microseconds(1000000 / 60);
    auto next = std::chrono::steady_clock::now();
    std::vector<uint8_t> pictures[2];
    for (int frame = 1; frame <= 120; ++frame) {
        next += step;
        std::this_thread::sleep_until(next);
        ASSERT_TRUE(m_spApp->Run());
        if (frame != 30 && frame != 90)
            continue;
        const VTextureObject* texture = DrawnScreen();
        ASSERT_NE(nullptr, texture) << frame;
        EXPECT_EQ(0, std::string(texture->GetFilename()).rfind("FX_VideoTexture", 0)) << texture->GetFilename();
        EXPECT_EQ(entity->GetVideo()->GetTexture(), texture);
        pictures[frame == 90] = texture->GetLevelData(0);
    }
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_EQ(pictures[0].size(), pictures[1].size());
    EXPECT_NE(pictures[0], pictures[1]);
}

} // namespace
