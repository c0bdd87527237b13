#pragma once

#include <string>

namespace QL {

// One sound file of a group. The file played is the set's path, the set's prefix and the filename, joined with
// nothing between them. speed, loop and cc are kept as read; playback does not use them.
struct SoundRecord {
    int m_index = 0; // running number of the sound element over the whole file, from 0
    std::string m_filename;
    std::string m_trackname;
    std::string m_artistname;
    float m_speed = 1.0f;
    bool m_loop = false;
    bool m_cc = false;
    std::string m_coverFilename;
};

} // namespace QL
