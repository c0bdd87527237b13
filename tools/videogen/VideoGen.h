#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace videogen {

// What a generated clip holds. Sizes are multiples of 16.
struct Options {
    int m_width = 320;
    int m_height = 240;
    int m_fps = 25;
    int m_frames = 50;
    // 0 (no sound), 1 or 2.
    int m_channels = 2;
    int m_rate = 44100;
    // Special cases: the headers and no data packet; a file cut inside its headers; sound without video.
    bool m_headersOnly = false;
    bool m_cutInHeaders = false;
    bool m_noVideo = false;
};

// The test pattern's quadrant colours (R, G, B): top left, top right, bottom left, bottom right.
extern const uint8_t kQuadrantColors[4][3];
// The frame number is drawn as 8 blocks of kBlockSize pixels along the top edge from the left, bit 0 first:
// white for 1, black for 0.
constexpr int kBlockSize = 16;
constexpr int kFrameBits = 8;
// The tone: left channel (and mono) and right channel, in Hz.
constexpr double kLeftTone = 440.0;
constexpr double kRightTone = 660.0;

// One frame of the pattern as R, G, B rows, top-down.
void DrawPattern(int frame, int width, int height, std::vector<uint8_t>& rgb);
// The frame number read back from R, G, B rows (blocks brighter than the threshold count as 1).
int ReadFrameNumber(const uint8_t* rgb, int width, int threshold = 128);

enum class Container {
    // MPEG-4 Part 2 video with 16-bit PCM sound.
    kAvi,
    // Raw B, G, R video (lossless) with 16-bit PCM sound.
    kLosslessAvi,
    // MPEG-1 video with MP2 sound (".mpg").
    kMpeg,
};
// An AVI or MPEG file through libavformat and libavcodec's own encoders.
bool WriteAv(const std::string& path, const Options& options, Container container);

// An Ogg file with Theora video and Vorbis sound; false with a reason on standard error.
bool WriteOgg(const std::string& path, const Options& options);

} // namespace videogen
