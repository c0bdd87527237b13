/*
 * Draws a numbered test pattern, reads the number back from pixels, and encodes pattern and tones
 * into an Ogg file. DrawPattern and ReadFrameNumber rely on one block layout, so a change to
 * either must be matched in the other. WriteOgg first collects the header pages of its streams,
 * then for each frame passes the pattern through ToYuv to the Theora encoder and the matching
 * stretch of sine wave to the Vorbis encoder. Finished pages wait in memory with their times and
 * are sorted and written behind the headers at the end.
 */
#include "VideoGen.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace videogen {

const uint8_t kQuadrantColors[4][3] = {{220, 40, 40}, {40, 200, 40}, {40, 40, 220}, {230, 220, 40}};

void DrawPattern(int frame, int width, int height, std::vector<uint8_t>& rgb) {
    // Sizes the buffer as well as clearing it, so a caller can reuse one vector for frames of any
    // size.
    rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Index into the colour table: 2 for the lower half plus 1 for the right half. In a
            // 320 x 240 frame the pixel x = 200, y = 150 gets 2 + 1 = 3.
            const int quadrant = (y >= height / 2 ? 2 : 0) + (x >= width / 2 ? 1 : 0);
            uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            std::memcpy(p, kQuadrantColors[quadrant], 3);
            const int block = x / kBlockSize;
            // The blocks overwrite the quadrant colours. Frame 5 (binary 101) turns x = 0 to 15
            // and x = 32 to 47 white and the other blocks black. Only the low kFrameBits bits are
            // drawn, so frame 261 looks like frame 5.
            if (y < kBlockSize && block < kFrameBits) {
                const uint8_t value = ((frame >> block) & 1) ? 255 : 0;
                p[0] = p[1] = p[2] = value;
            }
        }
}

// Samples a single pixel at the centre of each block (row 8, x = 8, 24, 40 and so on), away from
// the edges that lossy coding blurs. The buffer must therefore hold at least 9 rows.
int ReadFrameNumber(const uint8_t* rgb, int width, int threshold) {
    int frame = 0;
    for (int bit = 0; bit < kFrameBits; ++bit) {
        const int x = bit * kBlockSize + kBlockSize / 2;
        // Blocks past the right edge leave their bits at 0: with a width of 64 only bits 0 to 3
        // can be set.
        if (x >= width)
            break;
        const uint8_t* p = &rgb[(static_cast<size_t>(kBlockSize / 2) * width + x) * 3];
        if ((p[0] + p[1] + p[2]) / 3 > threshold)
            frame |= 1 << bit;
    }
    return frame;
}

namespace {

// An encoded data page held back until both streams are complete. m_order is the running creation
// number, which keeps pages with equal times in the order they were made.
struct TimedPage {
    double m_time;
    int m_order;
    std::string m_bytes;
};

// Copies header and body, because an ogg_page only points into buffers of its stream that later
// calls on the stream reuse.
std::string PageBytes(const ogg_page& page) {
    return std::string(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len)) +
           std::string(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Rounds and limits before the cast, so a value just outside 0 to 255 saturates instead of
// wrapping round.
uint8_t ClampByte(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// BT.601 video range, 4:2:0 (chroma from the top-left pixel of each 2 x 2 block's average).
void ToYuv(const std::vector<uint8_t>& rgb, int width, int height, std::vector<uint8_t>& y, std::vector<uint8_t>& u,
           std::vector<uint8_t>& v) {
    y.resize(static_cast<size_t>(width) * height);
    u.resize(static_cast<size_t>(width / 2) * (height / 2));
    v.resize(u.size());
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            // The offset 16 and the weights map black to 16 and white to 235 (16 + 0.859 * 255 =
            // 235.05).
            const uint8_t* p = &rgb[(static_cast<size_t>(i) * width + j) * 3];
            y[static_cast<size_t>(i) * width + j] = ClampByte(16.0 + 0.257 * p[0] + 0.504 * p[1] + 0.098 * p[2]);
        }
    for (int i = 0; i < height / 2; ++i)
        for (int j = 0; j < width / 2; ++j) {
            // Each of the four pixels adds a quarter of its value. A block wholly in the red
            // quadrant (220, 40, 40) gives u = 101 and v = 207.
            double r = 0, g = 0, b = 0;
            for (int di = 0; di < 2; ++di)
                for (int dj = 0; dj < 2; ++dj) {
                    const uint8_t* p = &rgb[(static_cast<size_t>(i * 2 + di) * width + j * 2 + dj) * 3];
                    r += p[0] / 4.0;
                    g += p[1] / 4.0;
                    b += p[2] / 4.0;
                }
            u[static_cast<size_t>(i) * (width / 2) + j] = ClampByte(128.0 - 0.148 * r - 0.291 * g + 0.439 * b);
            v[static_cast<size_t>(i) * (width / 2) + j] = ClampByte(128.0 + 0.439 * r - 0.368 * g - 0.071 * b);
        }
}

} // namespace

// Returns false when an encoder refuses its settings or the file can't be written. The file is
// opened only at the very end, so a refused setting leaves an existing file untouched.
bool WriteOgg(const std::string& path, const Options& o) {
    const bool video = !o.m_noVideo;
    const bool audio = o.m_channels > 0;
    std::string headerFirst, headerRest;
    std::vector<TimedPage> pages;
    int order = 0;

    // These stay uninitialised when there is no video, so every use has to remain behind the video
    // flag. The same holds for the Vorbis state and the audio flag.
    th_info ti;
    th_enc_ctx* encoder = nullptr;
    ogg_stream_state theoraStream;
    if (video) {
        th_info_init(&ti);
        ti.frame_width = static_cast<ogg_uint32_t>(o.m_width);
        ti.frame_height = static_cast<ogg_uint32_t>(o.m_height);
        ti.pic_width = ti.frame_width;
        ti.pic_height = ti.frame_height;
        ti.pic_x = ti.pic_y = 0;
        ti.fps_numerator = static_cast<ogg_uint32_t>(o.m_fps);
        ti.fps_denominator = 1;
        ti.aspect_numerator = ti.aspect_denominator = 1;
        ti.colorspace = TH_CS_UNSPECIFIED;
        ti.pixel_fmt = TH_PF_420;
        // With no target bitrate the encoder works by the quality value, on a scale of 0 to 63.
        ti.target_bitrate = 0;
        ti.quality = 56;
        ti.keyframe_granule_shift = 6;
        encoder = th_encode_alloc(&ti);
        if (!encoder) {
            std::fprintf(stderr, "videogen: the Theora encoder refused the settings\n");
            return false;
        }
        // The serial number must differ from that of the Vorbis stream, since it is how a reader
        // tells the interleaved pages apart.
        ogg_stream_init(&theoraStream, 1);
        th_comment tc;
        th_comment_init(&tc);
        ogg_packet packet;
        bool first = true;
        // The encoder hands out its header packets one per call, and all of them must be taken
        // before the first picture goes in.
        while (th_encode_flushheader(encoder, &tc, &packet) > 0) {
            ogg_stream_packetin(&theoraStream, &packet);
            ogg_page page;
            if (first) {
                // Ogg wants the first page of every stream ahead of any other page, holding just
                // the identification packet. Flushing here closes that page early; the remaining
                // header packets stay queued for headerRest.
                while (ogg_stream_flush(&theoraStream, &page) > 0)
                    headerFirst += PageBytes(page);
                first = false;
            }
        }
        th_comment_clear(&tc);
    }

    vorbis_info vi;
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state vorbisStream;
    if (audio) {
        vorbis_info_init(&vi);
        if (vorbis_encode_init_vbr(&vi, o.m_channels, o.m_rate, 0.3f) != 0) {
            std::fprintf(stderr, "videogen: the Vorbis encoder refused the settings\n");
            return false;
        }
        vorbis_comment vc;
        vorbis_comment_init(&vc);
        vorbis_analysis_init(&vd, &vi);
        vorbis_block_init(&vd, &vb);
        ogg_stream_init(&vorbisStream, 2);
        ogg_packet id, comment, code;
        vorbis_analysis_headerout(&vd, &vc, &id, &comment, &code);
        ogg_stream_packetin(&vorbisStream, &id);
        ogg_page page;
        std::string bos;
        // The same split as for Theora: the identification packet gets its own page, and the
        // comment and codebook packets follow after the first pages of both streams.
        while (ogg_stream_flush(&vorbisStream, &page) > 0)
            bos += PageBytes(page);
        headerFirst += bos;
        ogg_stream_packetin(&vorbisStream, &comment);
        ogg_stream_packetin(&vorbisStream, &code);
        vorbis_comment_clear(&vc);
    }
    ogg_page page;
    // Flushing ends the header pages here, so the first data packet of each stream starts on a
    // fresh page.
    if (video)
        while (ogg_stream_flush(&theoraStream, &page) > 0)
            headerRest += PageBytes(page);
    if (audio)
        while (ogg_stream_flush(&vorbisStream, &page) > 0)
            headerRest += PageBytes(page);

    if (!o.m_headersOnly && !o.m_cutInHeaders) {
        std::vector<uint8_t> rgb, y, u, v;
        const int totalSamples = static_cast<int>(static_cast<long long>(o.m_frames) * o.m_rate / o.m_fps);
        int samplesDone = 0;
        for (int f = 0; f < o.m_frames; ++f) {
            if (video) {
                DrawPattern(f, o.m_width, o.m_height, rgb);
                ToYuv(rgb, o.m_width, o.m_height, y, u, v);
                th_ycbcr_buffer planes;
                planes[0] = {o.m_width, o.m_height, o.m_width, y.data()};
                planes[1] = {o.m_width / 2, o.m_height / 2, o.m_width / 2, u.data()};
                planes[2] = {o.m_width / 2, o.m_height / 2, o.m_width / 2, v.data()};
                th_encode_ycbcr_in(encoder, planes);
                ogg_packet packet;
                // The flag on the last frame marks its packet as the end of the stream.
                while (th_encode_packetout(encoder, f == o.m_frames - 1, &packet) > 0)
                    ogg_stream_packetin(&theoraStream, &packet);
                // pageout gives a page once enough data has gathered; on the last frame flush also
                // forces out the partly filled remainder.
                while (ogg_stream_pageout(&theoraStream, &page) > 0 ||
                       (f == o.m_frames - 1 && ogg_stream_flush(&theoraStream, &page) > 0)) {
                    const ogg_int64_t granule = ogg_page_granulepos(&page);
                    pages.push_back({granule >= 0 ? th_granule_time(encoder, granule) : 0.0, order++, PageBytes(page)});
                }
            }
            if (audio) {
                // The target is computed from the start of the clip rather than added up per
                // frame, so rounding never accumulates. At 44100 Hz and 24 fps the targets are
                // 1837 and 3675, giving 1837 and then 1838 samples. The 64-bit product avoids
                // overflow in long clips.
                const int until = f == o.m_frames - 1
                                      ? totalSamples
                                      : static_cast<int>(static_cast<long long>(f + 1) * o.m_rate / o.m_fps);
                const int count = until - samplesDone;
                // A count of 0 must not reach vorbis_analysis_wrote, where it means the end of the
                // sound.
                if (count > 0) {
                    float** buffer = vorbis_analysis_buffer(&vd, count);
                    for (int s = 0; s < count; ++s) {
                        // Time comes from the overall sample index, so the sine runs on without a
                        // jump between frames.
                        const double t = static_cast<double>(samplesDone + s) / o.m_rate;
                        buffer[0][s] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * kLeftTone * t));
                        if (o.m_channels > 1)
                            buffer[1][s] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * kRightTone * t));
                    }
                    vorbis_analysis_wrote(&vd, count);
                    samplesDone = until;
                }
                // Announces the end of the sound, which lets the loop below draw out the blocks
                // the encoder still holds.
                if (f == o.m_frames - 1)
                    vorbis_analysis_wrote(&vd, 0);
                while (vorbis_analysis_blockout(&vd, &vb) == 1) {
                    vorbis_analysis(&vb, nullptr);
                    vorbis_bitrate_addblock(&vb);
                    ogg_packet packet;
                    while (vorbis_bitrate_flushpacket(&vd, &packet))
                        ogg_stream_packetin(&vorbisStream, &packet);
                }
                while (ogg_stream_pageout(&vorbisStream, &page) > 0 ||
                       (f == o.m_frames - 1 && ogg_stream_flush(&vorbisStream, &page) > 0)) {
                    const ogg_int64_t granule = ogg_page_granulepos(&page);
                    pages.push_back(
                        {granule >= 0 ? static_cast<double>(granule) / o.m_rate : 0.0, order++, PageBytes(page)});
                }
            }
        }
    }

    if (video) {
        ogg_stream_clear(&theoraStream);
        th_encode_free(encoder);
        th_info_clear(&ti);
    }
    if (audio) {
        // The block and the analysis state go before vi, which the analysis state refers to.
        ogg_stream_clear(&vorbisStream);
        vorbis_block_clear(&vb);
        vorbis_dsp_clear(&vd);
        vorbis_info_clear(&vi);
    }

    // Merges the two streams by time, as a player reading from front to back needs sound and
    // picture close together.
    std::stable_sort(pages.begin(), pages.end(), [](const TimedPage& a, const TimedPage& b) {
        return a.m_time != b.m_time ? a.m_time < b.m_time : a.m_order < b.m_order;
    });
    std::string bytes = headerFirst + headerRest;
    // Keeps the first pages whole and half of the remaining header bytes. No data pages exist in
    // this case, so the file ends there.
    if (o.m_cutInHeaders)
        bytes.resize(headerFirst.size() + headerRest.size() / 2);
    for (const TimedPage& p : pages)
        bytes += p.m_bytes;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so one check covers opening and
    // writing.
    if (!out) {
        std::fprintf(stderr, "videogen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace videogen
