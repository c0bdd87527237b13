#pragma once

#include "media/sound/AudioDevice.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundSystem.h"

#include "support/TestEnvironment.h"

#include <platform/core/app/VisFile_cl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace soundtest {

// A clip made by the sound generator for these tests.
inline std::string ClipPath(const std::string& name) { return std::string(TL_TEST_SOUND_DIR) + "/" + name; }

// The file's bytes as the sound system hands them to a source: a record from new, a block from malloc.
inline QL::SoundData* LoadData(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << path;
    auto* data = new QL::SoundData;
    data->m_data = static_cast<char*>(std::malloc(bytes.size() + 1));
    std::memcpy(data->m_data, bytes.data(), bytes.size());
    data->m_size = static_cast<int>(bytes.size());
    return data;
}

inline QL::SoundData* LoadClip(const std::string& name) { return LoadData(ClipPath(name)); }

// The whole PCM of a file, decoded on its own as a source decodes it.
inline std::vector<char> DecodeFile(const std::string& path) {
    std::vector<char> pcm;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        ADD_FAILURE() << "cannot decode " << path;
        return pcm;
    }
    char block[4096];
    int bitstream = 0;
    for (long count; (count = ov_read(&file, block, sizeof(block), 0, 2, 1, &bitstream)) > 0;)
        pcm.insert(pcm.end(), block, block + count);
    ov_clear(&file);
    return pcm;
}

// Polls the condition, giving up after a while; playback on the null driver runs in real time.
template <class Condition> bool WaitUntil(Condition condition) {
    for (int i = 0; i < 2000; ++i) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

inline ALint SourceInt(ALuint source, ALenum parameter) {
    ALint value = -1;
    alGetSourcei(source, parameter, &value);
    return value;
}

// The back-end on the null driver, for one test.
class AudioDeviceFixture : public testing::Test {
protected:
    void SetUp() override {
        m_device.Init();
        ASSERT_TRUE(QL::AudioDevice::IsDeviceOpen());
        alGetError();
    }
    void TearDown() override { m_device.Shutdown(); }

    QL::AudioDevice m_device;
};

// The sound system's fixture library (tests/fixtures/soundsystem/XMLData/sounds.xml) over the generated clips,
// mounted as data folders; the sound system itself is made on first use and destroyed again.
inline void MountSoundData() {
    ASSERT_TRUE(Vision::File.AddDataDirectory(tltest::FixturePath("soundsystem").c_str()));
    ASSERT_TRUE(Vision::File.AddDataDirectory(TL_TEST_SOUND_DIR));
}

inline void UnmountSoundData() {
    for (int i = Vision::File.GetNumDataDirectories() - 1; i >= 0; --i) {
        const std::string folder = Vision::File.GetDataDirectory(i);
        if (folder == tltest::FixturePath("soundsystem") || folder == TL_TEST_SOUND_DIR)
            Vision::File.RemoveDataDirectory(i);
    }
}

class SoundSystemFixture : public testing::Test {
protected:
    void SetUp() override {
        MountSoundData();
        m_sound = QL::SoundSystem::GetInstance();
        ASSERT_TRUE(QL::AudioDevice::IsDeviceOpen());
    }
    void TearDown() override {
        QL::SoundSystem::DestroyInstance();
        UnmountSoundData();
    }

    QL::SoundSystem* m_sound = nullptr;
};

} // namespace soundtest
