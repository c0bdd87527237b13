#pragma once

#include "media/video/IVideo.h"
#include "media/video/VideoManager.h"

#include "support/TestEnvironment.h"

#include <VideoGen.h>

#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisTimer_cl.h>

#include <gtest/gtest.h>

#include <string>

namespace videotest {

// A temporary data folder mounted for the test, where clips are written; the engine timer on a fixed step.
class VideoFixture : public testing::Test {
protected:
    void SetUp() override {
        m_folder = tltest::MakeTempDir("video");
        ASSERT_TRUE(Vision::File.AddDataDirectory(m_folder.c_str()));
        Vision::Timer.SetFixedTimeStep(1.0f / 60.0f);
        Vision::Timer.Update(0.0f);
    }
    void TearDown() override {
        QL::VideoManager::DestroyInstance();
        for (int i = Vision::File.GetNumDataDirectories() - 1; i >= 0; --i)
            if (Vision::File.GetDataDirectory(i) == m_folder)
                Vision::File.RemoveDataDirectory(i);
        Vision::Timer.SetFixedTimeStep(1.0f / 60.0f);
    }

    // Writes a clip below the data folder and answers its data path.
    std::string WriteOgg(const std::string& name, const videogen::Options& options = videogen::Options()) {
        EXPECT_TRUE(videogen::WriteOgg(m_folder + "/" + name, options));
        return name;
    }

    static void Step(float seconds) {
        Vision::Timer.SetFixedTimeStep(seconds);
        Vision::Timer.Update(0.0f);
    }

    std::string m_folder;
};

} // namespace videotest
