// Ogg Theora clips with Vorbis sound: the Theora player opening and playing a file from the data folder.
#include "fuzz/FuzzTarget.h"

#include "media/video/IVideo.h"
#include "media/video/TheoraVideo.h"

#include <VideoGen.h>

#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisTimer_cl.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The folder is set up on the first call and kept for the process: the environment is initialised,
// then the directory is made and added to the data directories. Later inputs only replace the clip
// in it, so the directory is added once.
const std::string& Folder() {
    static const std::string folder = [] {
        tlfuzz::InitEnvironment();
        const std::string path = tlfuzz::MakeTempDir("theora");
        Vision::File.AddDataDirectory(path.c_str());
        return path;
    }();
    return folder;
}

} // namespace

TL_FUZZ_TARGET(theora) {
    tlfuzz::WriteFile(Folder() + "/clip.ogg", data, size);
    // With a fixed step, playback does not depend on how fast the process runs.
    Vision::Timer.SetFixedTimeStep(0.1f);
    Vision::Timer.Update(0.0f);
    for (bool loop : {false, true}) {
        VSmartPtr<QL::IVideo> spVideo = new QL::TheoraVideo();
        // A clip that does not open is skipped, but the other loop setting is still tried with a
        // new player.
        if (!spVideo->Open("clip.ogg", loop, true, true, 0, 0, false))
            continue;
        for (int i = 0; i < 30; ++i)
            spVideo->Update();
        spVideo->Stop();
    }
    return 0;
}

// Small generated clips: picture and sound, picture only, sound only, headers only.
TL_FUZZ_SEEDS(theora) {
    std::vector<std::string> seeds;
    const std::string folder = tlfuzz::MakeTempDir("theoraseeds");
    videogen::Options options;
    options.m_width = 32;
    options.m_height = 32;
    options.m_frames = 4;
    options.m_rate = 8000;
    // All four start from the same small options; entry 0 keeps them, and the others each change
    // what the clip contains.
    std::vector<videogen::Options> variants(4, options);
    variants[1].m_channels = 0;
    variants[2].m_noVideo = true;
    variants[2].m_channels = 1;
    variants[3].m_headersOnly = true;
    for (size_t i = 0; i < variants.size(); ++i) {
        const std::string path = folder + "/seed" + std::to_string(i) + ".ogg";
        // A clip that cannot be written is left out, so there may be fewer than four seeds.
        if (!videogen::WriteOgg(path, variants[i]))
            continue;
        std::ifstream in(path, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}
