#pragma once

#include "fuzz/FuzzTarget.h"

#include "platform/base/TestZip.h"

#include <platform/base/VFileHelper.h>
#include <platform/base/VFileStreamManager.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tlfuzz {

// The entry names the archive targets open after mounting; the seeds hold them.
inline const std::vector<std::string>& ArchiveEntryNames() {
    static const std::vector<std::string> names = {"XMLData\\x.xml", "gui/Dialogs/menu.xml", "Models\\arrow\\x.model",
                                                   "readme.txt", "empty.txt"};
    return names;
}

// Mounts the input as an archive with the given extension through the file layer and reads every known entry.
inline void MountArchive(const uint8_t* data, size_t size, const std::string& extension) {
    static const std::string folder = MakeTempDir("archive");
    const std::string path = folder + "/fuzz" + extension;
    WriteFile(path, data, size);
    VFileStreamManager manager;
    if (!manager.AddDataDirectory(path.c_str()))
        return;
    for (const std::string& name : ArchiveEntryNames()) {
        manager.Exists(name.c_str());
        if (IVFileInStream* stream = manager.Open(name.c_str())) {
            std::vector<char> bytes;
            VFileHelper::ReadAll(stream, bytes);
            stream->Close();
        }
    }
}

// Archives holding the known entries, deflated and stored, with a folder entry and one that climbs out.
inline std::vector<std::string> ArchiveSeeds() {
    std::vector<std::string> seeds;
    const std::string path = MakeTempDir("archive-seeds") + "/seed.zip";
    for (int method : {Z_DEFLATED, 0}) {
        std::vector<std::pair<std::string, std::string>> entries = {{"gui/", ""}, {"../escape.txt", "x"}};
        for (const std::string& name : ArchiveEntryNames())
            entries.push_back(
                {name, name == "empty.txt" ? "" : "<?xml version=\"1.0\"?><entry name=\"" + name + "\"/>"});
        if (!tltest::WriteZip(path, entries, method))
            continue;
        std::ifstream in(path, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

} // namespace tlfuzz
