/*
 * Encodes the pattern from DrawPattern and the sine tones into an AVI or MPEG file with FFmpeg's
 * libraries. WriteAv picks the codecs, opens the encoders, opens the file and writes its header,
 * in that order, then feeds pictures and sound alternately through Drain, which moves finished
 * packets to the muxer. A last Drain call without a frame empties each encoder before the trailer
 * is written.
 */
#include "VideoGen.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <cstdio>

namespace videogen {

namespace {

// Returns false so that a caller can report and leave in a single return statement.
bool Fail(const char* what) {
    std::fprintf(stderr, "videogen: %s\n", what);
    return false;
}

// Sends one frame and writes whatever packets are ready, which may be none or several because
// encoders can hold frames back. A null frame starts flushing: the held packets come out and the
// encoder takes no more frames.
bool Drain(AVFormatContext* format, AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    if (avcodec_send_frame(codec, frame) < 0)
        return false;
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(codec, packet) == 0) {
        // The muxer may replace the stream's time base when the header is written, so it is read
        // afresh here. In an MPEG file with a 1/90000 base, frame 5 at 25 fps becomes 5 * 3600 =
        // 18000.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Takes over the packet's data and leaves the packet blank, so the next receive can reuse
        // it. The muxer orders the packets of both streams by time.
        av_interleaved_write_frame(format, packet);
    }
    av_packet_free(&packet);
    return true;
}

} // namespace

bool WriteAv(const std::string& path, const Options& o, Container container) {
    av_log_set_level(AV_LOG_ERROR);
    const char* formatName = container == Container::kMpeg ? "mpeg" : "avi";
    AVCodecID videoId = AV_CODEC_ID_MPEG4;
    AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
    if (container == Container::kMpeg) {
        videoId = AV_CODEC_ID_MPEG1VIDEO;
    } else if (container == Container::kLosslessAvi) {
        // Raw video stores the pixels as they are, so the later conversion only swaps the byte
        // order from R, G, B to B, G, R.
        videoId = AV_CODEC_ID_RAWVIDEO;
        pixelFormat = AV_PIX_FMT_BGR24;
    }
    const AVCodecID audioId = container == Container::kMpeg ? AV_CODEC_ID_MP2 : AV_CODEC_ID_PCM_S16LE;

    // Everything allocated goes when the writer returns, on any path.
    struct Resources {
        AVFormatContext* format = nullptr;
        AVCodecContext* video = nullptr;
        AVCodecContext* audio = nullptr;
        // Null codec contexts are accepted, but format must be checked before its pb is reached.
        // The file is closed first, because the handle is lost once the format context is freed.
        ~Resources() {
            avcodec_free_context(&video);
            avcodec_free_context(&audio);
            if (format) {
                avio_closep(&format->pb);
                avformat_free_context(format);
            }
        }
    } resources;
    if (avformat_alloc_output_context2(&resources.format, nullptr, formatName, path.c_str()) < 0)
        return Fail("no muxer");
    AVFormatContext* format = resources.format;
    const AVCodec* videoCodec = avcodec_find_encoder(videoId);
    AVStream* videoStream = avformat_new_stream(format, nullptr);
    AVCodecContext* video = resources.video = avcodec_alloc_context3(videoCodec);
    video->width = o.m_width;
    video->height = o.m_height;
    // One tick is one frame, so a picture's pts is simply its frame number.
    video->time_base = AVRational{1, o.m_fps};
    video->framerate = AVRational{o.m_fps, 1};
    video->pix_fmt = pixelFormat;
    video->gop_size = 10;
    video->bit_rate = 2000000;
    // Such containers keep the codec headers once in the file header instead of in the packets.
    // The flag counts only if set before the encoder is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(video, videoCodec, nullptr) < 0)
        return Fail("the video encoder refused the settings");
    // Copied after opening, since opening fills in fields such as the codec's extra data.
    avcodec_parameters_from_context(videoStream->codecpar, video);
    videoStream->time_base = video->time_base;

    AVCodecContext* audio = nullptr;
    AVStream* audioStream = nullptr;
    if (o.m_channels > 0) {
        const AVCodec* audioCodec = avcodec_find_encoder(audioId);
        audioStream = avformat_new_stream(format, nullptr);
        audio = resources.audio = avcodec_alloc_context3(audioCodec);
        audio->sample_rate = o.m_rate;
        av_channel_layout_default(&audio->ch_layout, o.m_channels);
        audio->sample_fmt = AV_SAMPLE_FMT_S16;
        audio->bit_rate = 192000;
        // One tick is one sample, so a sound frame's pts is the number of samples before it.
        audio->time_base = AVRational{1, o.m_rate};
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(audio, audioCodec, nullptr) < 0)
            return Fail("the audio encoder refused the settings");
        avcodec_parameters_from_context(audioStream->codecpar, audio);
        audioStream->time_base = audio->time_base;
    }
    // Opening the file only after both encoders have accepted their settings means a refusal
    // doesn't truncate an existing file.
    if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        return Fail("cannot write the file");
    if (avformat_write_header(format, nullptr) < 0)
        return Fail("the muxer refused the header");

    AVFrame* frame = av_frame_alloc();
    frame->format = pixelFormat;
    frame->width = o.m_width;
    frame->height = o.m_height;
    av_frame_get_buffer(frame, 0);
    SwsContext* scale = sws_getContext(o.m_width, o.m_height, AV_PIX_FMT_RGB24, o.m_width, o.m_height, pixelFormat,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr);
    AVFrame* sound = nullptr;
    int frameSize = 0;
    if (audio) {
        // MP2 dictates its frame size (1152 samples), while PCM reports 0 and takes any length, so
        // 1024 is used there.
        frameSize = audio->frame_size > 0 ? audio->frame_size : 1024;
        sound = av_frame_alloc();
        sound->format = AV_SAMPLE_FMT_S16;
        sound->nb_samples = frameSize;
        av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
        sound->sample_rate = o.m_rate;
        // Format, sample count and channel layout must be set first, as they determine the buffer
        // size.
        av_frame_get_buffer(sound, 0);
    }
    std::vector<uint8_t> rgb;
    int64_t samplesDone = 0;
    const int64_t totalSamples = static_cast<int64_t>(o.m_frames) * o.m_rate / o.m_fps;
    for (int f = 0; f < o.m_frames; ++f) {
        DrawPattern(f, o.m_width, o.m_height, rgb);
        const uint8_t* source[1] = {rgb.data()};
        const int strides[1] = {o.m_width * 3};
        // The encoder may still hold a reference to the previous picture; this gives the frame a
        // buffer of its own before it is overwritten.
        av_frame_make_writable(frame);
        sws_scale(scale, source, strides, 0, o.m_height, frame->data, frame->linesize);
        frame->pts = f;
        Drain(format, video, videoStream, frame);
        const int64_t until = f == o.m_frames - 1 ? totalSamples : static_cast<int64_t>(f + 1) * o.m_rate / o.m_fps;
        // Only full sound frames are sent, and the rest carries over to the next picture. With
        // 1024 samples at 44100 Hz and 25 fps, the first picture (until = 1764) brings one sound
        // frame and the second (until = 3528) two.
        while (audio && samplesDone + frameSize <= until) {
            av_frame_make_writable(sound);
            auto* samples = reinterpret_cast<int16_t*>(sound->data[0]);
            for (int s = 0; s < frameSize; ++s) {
                const double t = static_cast<double>(samplesDone + s) / o.m_rate;
                // Channels are interleaved, so in stereo sample s sits at 2s for left and 2s + 1
                // for right. The amplitude of 16000 stays well within 16 bits.
                samples[s * o.m_channels] = static_cast<int16_t>(16000 * std::sin(2.0 * M_PI * kLeftTone * t));
                if (o.m_channels > 1)
                    samples[s * o.m_channels + 1] = static_cast<int16_t>(16000 * std::sin(2.0 * M_PI * kRightTone * t));
            }
            sound->pts = samplesDone;
            Drain(format, audio, audioStream, sound);
            samplesDone += frameSize;
        }
    }
    // Both encoders must be emptied before the trailer, after which no packet can be added.
    Drain(format, video, videoStream, nullptr);
    if (audio)
        Drain(format, audio, audioStream, nullptr);
    av_write_trailer(format);
    // These are not held by resources, so a return added after their allocation has to free them
    // too. The sound frame may be null here, which av_frame_free accepts.
    sws_freeContext(scale);
    av_frame_free(&frame);
    av_frame_free(&sound);
    return true;
}

} // namespace videogen
