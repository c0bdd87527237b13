/*
 * Checks that the sound library, the generated sound files and the generator's manifest agree.
 * Starting from a table of expected sets and groups, it takes each record's file name from the
 * library, opens that file through the engine's file system and decodes it with vorbisfile from
 * memory. Channels and sample rate must match the manifest line with the same path. The data
 * folder is the one in the build directory, so the sounds have to be generated before the test
 * runs.
 */
#include "media/sound/SoundLibrary.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundType.h"

#include <platform/core/app/VisFile_cl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace QL;

namespace {

// What one manifest line says about a file; the path is the key of the map and not stored here.
struct ManifestLine {
    int channels = 0;
    int rate = 0;
};

// Reads lines of the form "path channels rate", split at white space, so a path can't contain
// blanks. The line "data/a.ogg 1 22050" is stored as {1, 22050} under "data/a.ogg". Blank lines,
// lines starting with '#' and lines without both numbers are skipped, and a repeated path keeps
// its last line. A manifest that can't be opened gives an empty map, which the test rejects.
std::map<std::string, ManifestLine> ReadManifest() {
    std::map<std::string, ManifestLine> lines;
    std::ifstream in(std::string(TL_SOURCE_DIR) + "/tools/soundgen/sounds.manifest");
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        std::string path;
        ManifestLine line;
        if (words >> path && path[0] != '#' && words >> line.channels >> line.rate)
            lines[path] = line;
    }
    return lines;
}

class SoundDataFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // Drops folders other tests may have left, so that a file can't be found in the wrong
        // place.
        Vision::File.RemoveAllDataDirectories();
        ASSERT_TRUE(Vision::File.AddDataDirectory((std::string(TL_BINARY_DIR) + "/game/data").c_str()));
    }
    void TearDown() override { Vision::File.RemoveAllDataDirectories(); }
};

} // namespace

TEST_F(SoundDataFilesTest, EveryNamedFileIsGeneratedAndDecodesAsItsManifestSays) {
    const std::map<std::string, ManifestLine> manifest = ReadManifest();
    ASSERT_FALSE(manifest.empty());
    SoundLibrary library("sounds.xml");
    const std::pair<const char*, std::vector<const char*>> sets[] = {
        {"SOUND_SET_REFEREE",
         {"REFEREE_COUNTDOWN_COUNTER", "REFEREE_GAMEEND_HORN", "REFEREE_GOAL_WHISTLE", "REFEREE_MID_WHISTLE"}},
        {"SOUND_SET_GUI",
         {"BUTTON_MOUSE_CLICK", "BUTTON_START_GAME", "GUI_SHOW_MUSICBAR", "GUI_CONFIRM", "GUI_ABORT", "GUI_MODAL_ERROR",
          "GUI_ERROR", "GUI_GAMEPAD_CALIBRATE", "GUI_UPDATE_AVAILABLE", "GUI_DROPDOWN", "GUI_TAB_SELECTION",
          "GUI_ASSET_SELECTION", "GUI_ITEM_BOUGHT"}},
        {"SOUND_SET_MUSIC", {"MAIN_MENU", "INGAME"}},
        {"SOUND_SET_AUDIENCE", {"AUDIENCE_GOAL", "AUDIENCE_NOGOAL", "AUDIENCE_NEUTRAL"}},
        {"SOUND_SET_BALL", {"BALL_CATCH", "BALL_DRIBBLING", "BALL_GOALFRAME", "BALL_NET", "BALL_WALL"}},
        {"SOUND_SET_KEEPER", {"KEEPER_BALL"}},
        {"SOUND_SET_PLAYER", {"PLAYER_THROW", "PLAYER_JUMPTHROW", "PLAYER_BALL"}},
        {"SOUND_SET_ANIMATIONS", {"SQUEAK_SOUND"}},
        {"SOUND_SET_AMBIENT", {"AMBIENT_HALL", "AMBIENT_HUM"}},
        {"SOUND_SET_SFX", {"SFX_BEEP"}},
    };
    int files = 0;
    for (const auto& [setName, groupNames] : sets) {
        SoundSet* set = library.FindSet(setName);
        ASSERT_NE(set, nullptr) << setName;
        // Equal counts together with the lookup of each name below mean that the library has
        // exactly the listed groups. A new group in sounds.xml must therefore be added to the
        // table too.
        ASSERT_EQ(set->GetGroups().size(), groupNames.size()) << setName;
        for (const char* groupName : groupNames) {
            SoundGroup* group = set->FindGroup(groupName);
            ASSERT_NE(group, nullptr) << groupName;
            EXPECT_EQ(group->GetType(), std::string(setName) == "SOUND_SET_MUSIC" ? MUSIC : SOUND) << groupName;
            ASSERT_GE(group->GetSoundCount(), 1) << groupName;
            for (int i = 0; i < group->GetSoundCount(); ++i) {
                const std::string file = set->GetFileName(*group->GetSound(i));
                SCOPED_TRACE(file);
                // The library gives names with backslashes relative to the data folder, the
                // manifest has forward slashes and the folder in front: "sound\a\x.ogg" is looked
                // up as "data/sound/a/x.ogg". The unchanged name is kept for opening the file.
                std::string manifestPath = "data/" + file;
                std::replace(manifestPath.begin(), manifestPath.end(), '\\', '/');
                auto line = manifest.find(manifestPath);
                // Must be fatal, because the end iterator is dereferenced further down.
                ASSERT_NE(line, manifest.end());

                IVFileInStream* stream = Vision::File.Open(file.c_str());
                ASSERT_NE(stream, nullptr);
                std::vector<char> bytes(static_cast<size_t>(stream->GetSize()));
                EXPECT_EQ(stream->Read(bytes.data(), bytes.size()), bytes.size());
                stream->Close();
                SoundData data;
                // Points into the local buffer without copying it. The buffer has to outlive the
                // decoder, which ov_clear ends within the same pass.
                data.m_data = bytes.data();
                data.m_size = static_cast<int>(bytes.size());
                // The order is fixed by vorbisfile: read, seek, close, tell.
                const ov_callbacks callbacks = {&SoundSource::MemoryRead, &SoundSource::VorbisSeek,
                                                &SoundSource::MemoryClose, &SoundSource::MemoryTell};
                OggVorbis_File vorbis;
                // A result other than 0 leaves no usable decoder, so the test stops here instead
                // of querying it.
                ASSERT_EQ(ov_open_callbacks(&data, &vorbis, nullptr, 0, callbacks), 0);
                const vorbis_info* info = ov_info(&vorbis, -1);
                EXPECT_EQ(info->channels, line->second.channels);
                EXPECT_EQ(info->rate, line->second.rate);
                // The ambient entity starts the next file a second before the current one ends.
                if (std::string(setName) == "SOUND_SET_AMBIENT") {
                    // A file of one second or less would leave no time before the next one is due.
                    // The -1 asks for the length of the whole file.
                    EXPECT_GT(ov_time_total(&vorbis, -1), 1.0);
                }
                ov_clear(&vorbis);
                ++files;
            }
        }
    }
    // Each file counted was found in the manifest, so equal numbers also rule out manifest lines
    // that no record uses, as long as no two records share a file.
    EXPECT_EQ(files, static_cast<int>(manifest.size()));

    // Can't be null here: the loop above has already found this group or ended the test.
    SoundGroup* menu = library.FindGroup("SOUND_SET_MUSIC", "MAIN_MENU");
    ASSERT_EQ(menu->GetSoundCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(menu->GetSound(i)->m_trackname.empty());
        EXPECT_FALSE(menu->GetSound(i)->m_artistname.empty());
    }
    // Comparing the two flags for inequality means that exactly one of the two tracks has a cover.
    EXPECT_TRUE(menu->GetSound(0)->m_coverFilename.empty() != menu->GetSound(1)->m_coverFilename.empty());
}
