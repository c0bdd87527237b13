// AVI and MPEG files: the DirectShow stand-in's source, demuxing and decoding path.
#include "fuzz/FuzzTarget.h"

#include "media/video/DirectShowVideo.h"

#include <VideoGen.h>

#include <platform/core/app/VisFile_cl.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The lambda runs once, on the first call, and this code leaves the folder mounted afterwards.
// InitEnvironment comes before MakeTempDir, which needs its root, and returns at once if the root
// already exists.
const std::string& DataFolder() {
    static const std::string folder = [] {
        tlfuzz::InitEnvironment();
        const std::string path = tlfuzz::MakeTempDir("directshow") + "/data";
        // WriteFile makes missing parent folders, so this also creates the data folder before it
        // is mounted.
        tlfuzz::WriteFile(path + "/.keep", std::string());
        Vision::File.AddDataDirectory(path.c_str());
        return path;
    }();
    return folder;
}

} // namespace

TL_FUZZ_TARGET(directshow) {
    // The same bytes are tried under both names, whatever container they really hold; a refused
    // Open moves on to the next name.
    for (const char* name : {"clip.avi", "clip.mpg"}) {
        tlfuzz::WriteFile(DataFolder() + "/" + name, data, size);
        VSmartPtr<QL::IVideo> spVideo = new QL::DirectShowVideo();
        if (!spVideo->Open(name, false, true, true, 0, 0, false))
            continue;
        spVideo->Play(-1.0f);
        spVideo->Update();
        spVideo->Stop();
    }
    return 0;
}

// Small generated clips of each container.
TL_FUZZ_SEEDS(directshow) {
    std::vector<std::string> seeds;
    const std::string folder = tlfuzz::MakeTempDir("directshowseeds");
    videogen::Options options;
    options.m_width = 32;
    options.m_height = 32;
    options.m_frames = 3;
    options.m_rate = 32000;
    int index = 0;
    for (videogen::Container container :
         {videogen::Container::kAvi, videogen::Container::kLosslessAvi, videogen::Container::kMpeg}) {
        // The index advances even when a clip is skipped, so the names stay seed0, seed1 and
        // seed2.
        const std::string path = folder + "/seed" + std::to_string(index++);
        if (!videogen::WriteAv(path, options, container))
            continue;
        std::ifstream in(path, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}
