/*
 * Decodes Theora pictures and Vorbis sound from one Ogg file into a texture and an OpenAL source.
 * ReadData fills the sync layer and QueuePage passes pages to both streams, so a read made for
 * pictures also feeds the sound, and the reverse. Pictures wait in the decoder until UploadFrame
 * converts them; sound goes through a ring of samples into two OpenAL buffers. RestartStream
 * serves both the first pass and each loop, and resets the clocks, decoders and ring. Update
 * drives all of it while m_bOpened holds.
 */
#include "media/video/TheoraVideo.h"

#include <platform/base/VFileStream.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>

#include <AL/alc.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

namespace QL {

namespace {

int ClampByte(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// A video name is a data path: an absolute host path or a drive name never reaches the file layer.
bool IsDataPath(const char* szFile) {
    if (!szFile || !*szFile)
        return false;
    if (szFile[0] == '/' || szFile[0] == '\\')
        return false;
    return !(std::isalpha(static_cast<unsigned char>(szFile[0])) && szFile[1] == ':');
}

} // namespace

// The ring gets its full size once and never grows; only the indices move.
TheoraVideo::TheoraVideo() : m_ring(kRingSamples, 0) {}

TheoraVideo::~TheoraVideo() {
    CloseDecoders();
    // Without a current context the sound system's shutdown has already freed them with the context.
    if (m_bHaveAudioObjects && alcGetCurrentContext()) {
        // A playing source does not let go of its buffers, and a buffer still attached cannot be
        // deleted. Hence the order: stop, detach, delete the source, then the buffers.
        alSourceStop(m_source);
        alSourcei(m_source, AL_BUFFER, 0);
        alDeleteSources(1, &m_source);
        alDeleteBuffers(2, m_buffers);
    }
    if (m_pFile) {
        m_pFile->Close();
        m_pFile = nullptr;
    }
}

bool TheoraVideo::Open(const char* szFile, bool bLoop, bool bToTexture, bool bMuted, int iWidth, int iHeight,
                       bool bEmbedded) {
    // The first pass runs before the texture and the OpenAL objects exist, so it must neither
    // upload nor feed sound. The caller's choices are stored after it.
    m_bToTexture = false;
    m_bMuted = true;
    // RestartAtEnd reads this during the first pass already, when a short clip ends while its
    // sound is being decoded.
    m_bLoop = bLoop;
    if (!IsDataPath(szFile))
        return false;
    m_pFile = VisFile_cl::Open(szFile);
    if (!m_pFile)
        return false;
    RestartStream();
    if (!m_bOpened)
        return false;
    m_bLoop = bLoop;
    m_bToTexture = bToTexture;
    m_bMuted = bMuted;
    // A size of 0 is derived from the frame size, which is known only once the headers are read.
    if (m_bToTexture && !CreateTexture(iWidth, iHeight))
        return false;
    if (!m_bMuted) {
        // Reading the error drops an older one, so the check below concerns these two calls only.
        // If they fail, the clip plays without sound, as FeedAudio then returns at once.
        alGetError();
        alGenBuffers(2, m_buffers);
        alGenSources(1, &m_source);
        m_bHaveAudioObjects = alGetError() == AL_NO_ERROR;
    }
    m_bEmbedded = bEmbedded;
    return m_bOpened;
}

// Each part is cleared only if its flag says it was built, so this works after a start that
// stopped halfway and does nothing when called twice. Dependent parts go before what they refer
// to: the Vorbis block, then the DSP state, then the info.
void TheoraVideo::ClearDecoderState() {
    if (m_bTheoraStreamInit)
        ogg_stream_clear(&m_theoraStream);
    if (m_bTheoraDecoderInit)
        theora_clear(&m_theoraState);
    if (m_bTheoraInfoInit) {
        theora_comment_clear(&m_theoraComment);
        theora_info_clear(&m_theoraInfo);
    }
    if (m_bVorbisStreamInit)
        ogg_stream_clear(&m_vorbisStream);
    if (m_bVorbisBlockInit)
        vorbis_block_clear(&m_vorbisBlock);
    if (m_bVorbisDspInit)
        vorbis_dsp_clear(&m_vorbisDsp);
    if (m_bVorbisInfoInit) {
        vorbis_comment_clear(&m_vorbisComment);
        vorbis_info_clear(&m_vorbisInfo);
    }
    if (m_bSyncInit)
        ogg_sync_clear(&m_sync);
    m_bTheoraStreamInit = m_bTheoraDecoderInit = m_bTheoraInfoInit = m_bTheoraHasPicture = false;
    m_bVorbisStreamInit = m_bVorbisBlockInit = m_bVorbisDspInit = m_bVorbisInfoInit = false;
    m_bSyncInit = false;
    m_iTheoraHeaders = 0;
    m_iVorbisHeaders = 0;
}

void TheoraVideo::RestartStream() {
    // While the flag is set, RestartAtEnd does not start another restart, which prevents recursion
    // through the decoders. The old value is put back so that an inner call would not end an outer
    // one's protection.
    const bool wasInRestart = m_bInRestart;
    m_bInRestart = true;
    RestartStreamSteps();
    m_bInRestart = wasInRestart;
}

void TheoraVideo::RestartStreamSteps() {
    // Update compares this counter to notice that a restart happened inside a decode call.
    ++m_iRestarts;
    m_pFile->SetPos(0);
    m_dFrameTime = 0.0;
    m_fElapsed = 0.0f;
    m_iFramesAdvanced = 0;

    ClearDecoderState();
    ogg_sync_init(&m_sync);
    m_bSyncInit = true;
    theora_info_init(&m_theoraInfo);
    theora_comment_init(&m_theoraComment);
    m_bTheoraInfoInit = true;
    vorbis_info_init(&m_vorbisInfo);
    vorbis_comment_init(&m_vorbisComment);
    m_bVorbisInfoInit = true;
    // Sound of the previous pass that has not yet reached OpenAL is dropped here.
    m_iWriteIndex = m_iReadIndex = m_iWriteLaps = m_iReadLaps = 0;

    if (!ReadHeaders()) {
        m_bOpened = false;
        m_bPlaying = false;
        return;
    }

    // ReadHeaders leaves each count at 0 or 3, so at least 1 means that the headers are complete.
    if (m_iTheoraHeaders >= 1 && theora_decode_init(&m_theoraState, &m_theoraInfo) == 0) {
        m_bTheoraDecoderInit = true;
        m_iFrameWidth = static_cast<int>(m_theoraInfo.frame_width);
        m_iFrameHeight = static_cast<int>(m_theoraInfo.frame_height);
        // 30000 over 1001 gives about 29.97. A zero denominator gives 0, with which Update never
        // finds a frame due.
        m_fFrameRate = m_theoraInfo.fps_denominator
                           ? static_cast<float>(m_theoraInfo.fps_numerator) / m_theoraInfo.fps_denominator
                           : 0.0f;
    } else {
        if (m_iTheoraHeaders >= 1) {
            ogg_stream_clear(&m_theoraStream);
            m_bTheoraStreamInit = false;
        }
        // A count of 0 marks the stream as absent for the rest of this class. The flags fall
        // together with the clears, so that ClearDecoderState does not free the same parts again.
        m_iTheoraHeaders = 0;
        theora_comment_clear(&m_theoraComment);
        theora_info_clear(&m_theoraInfo);
        m_bTheoraInfoInit = false;
    }
    if (m_iVorbisHeaders >= 1 && vorbis_synthesis_init(&m_vorbisDsp, &m_vorbisInfo) == 0) {
        m_bVorbisDspInit = true;
        vorbis_block_init(&m_vorbisDsp, &m_vorbisBlock);
        m_bVorbisBlockInit = true;
    } else {
        if (m_iVorbisHeaders >= 1) {
            ogg_stream_clear(&m_vorbisStream);
            m_bVorbisStreamInit = false;
        }
        m_iVorbisHeaders = 0;
        vorbis_comment_clear(&m_vorbisComment);
        vorbis_info_clear(&m_vorbisInfo);
        m_bVorbisInfoInit = false;
    }

    // Both flags are set before decoding, because reaching the end of a short clip that does not
    // loop clears m_bPlaying again.
    m_bOpened = true;
    m_bPlaying = true;

    if (m_iTheoraHeaders > 0) {
        // Frame 0 is decoded right away, so Update counts only the frames after it.
        DecodeNextFrame();
        if (m_bToTexture && m_bOpened)
            UploadFrame();
    }
    if (m_iVorbisHeaders > 0 && m_bOpened) {
        DecodeAudio();
        if (!m_bMuted)
            FeedAudio();
    }
}

// Returns 0 at the end of the file and also when no buffer could be had. The sync layer must be
// told the real count, which may be less than kReadSize.
int TheoraVideo::ReadData() {
    char* pBuffer = ogg_sync_buffer(&m_sync, kReadSize);
    if (!pBuffer)
        return 0;
    const size_t count = m_pFile->Read(pBuffer, kReadSize);
    ogg_sync_wrote(&m_sync, static_cast<long>(count));
    return static_cast<int>(count);
}

void TheoraVideo::QueuePage() {
    // No serial number is compared here: ogg_stream_pagein refuses a page that belongs to another
    // stream.
    if (m_iTheoraHeaders > 0)
        ogg_stream_pagein(&m_theoraStream, &m_page);
    if (m_iVorbisHeaders > 0)
        ogg_stream_pagein(&m_vorbisStream, &m_page);
}

// Works in two phases. The first probes the opening page of each logical stream to find one Theora
// and one Vorbis stream; the second collects the rest of their three headers. It returns false
// only if the file runs out while a header is still due.
bool TheoraVideo::ReadHeaders() {
    bool dataPageMet = false;
    while (!dataPageMet && ReadData() > 0) {
        while (ogg_sync_pageout(&m_sync, &m_page) > 0) {
            // Ogg puts all opening pages first, so the first page of another kind ends the
            // probing. It has already left the sync layer and must be queued now, or its packets
            // would be lost.
            if (!ogg_page_bos(&m_page)) {
                QueuePage();
                dataPageMet = true;
                break;
            }
            ogg_stream_state trial;
            ogg_stream_init(&trial, ogg_page_serialno(&m_page));
            ogg_stream_pagein(&trial, &m_page);
            ogg_packet packet;
            const bool havePacket = ogg_stream_packetout(&trial, &packet) == 1;
            if (havePacket && m_iTheoraHeaders == 0 &&
                theora_decode_header(&m_theoraInfo, &m_theoraComment, &packet) >= 0) {
                // The copy takes over the memory that the trial stream owns, so trial is not
                // cleared on this path; a stream nobody wants is cleared below.
                std::memcpy(&m_theoraStream, &trial, sizeof(trial));
                m_bTheoraStreamInit = true;
                m_iTheoraHeaders = 1;
            } else if (havePacket && m_iVorbisHeaders == 0 &&
                       vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &packet) >= 0) {
                std::memcpy(&m_vorbisStream, &trial, sizeof(trial));
                m_bVorbisStreamInit = true;
                m_iVorbisHeaders = 1;
            } else {
                ogg_stream_clear(&trial);
            }
        }
    }

    bool rejected = false;
    while (!rejected &&
           ((m_iTheoraHeaders > 0 && m_iTheoraHeaders < 3) || (m_iVorbisHeaders > 0 && m_iVorbisHeaders < 3))) {
        bool tookPacket = false;
        // Stopping at 3 matters: the next packet is picture data and has to stay in the stream for
        // DecodeNextFrame.
        while (!rejected && m_iTheoraHeaders > 0 && m_iTheoraHeaders < 3 &&
               ogg_stream_packetout(&m_theoraStream, &m_packet) == 1) {
            tookPacket = true;
            if (theora_decode_header(&m_theoraInfo, &m_theoraComment, &m_packet) < 0)
                rejected = true;
            else
                ++m_iTheoraHeaders;
        }
        while (!rejected && m_iVorbisHeaders > 0 && m_iVorbisHeaders < 3 &&
               ogg_stream_packetout(&m_vorbisStream, &m_packet) == 1) {
            tookPacket = true;
            if (vorbis_synthesis_headerin(&m_vorbisInfo, &m_vorbisComment, &m_packet) < 0)
                rejected = true;
            else
                ++m_iVorbisHeaders;
        }
        // As long as packets come out, the streams are tried again. Only when both are dry is
        // another page fetched, first from what is already buffered and then from the file.
        if (rejected || tookPacket)
            continue;
        if (ogg_sync_pageout(&m_sync, &m_page) > 0)
            QueuePage();
        else if (ReadData() <= 0)
            return false;
    }
    // A stream whose headers stopped at a rejected packet cannot be decoded; it counts as absent.
    if (m_iTheoraHeaders > 0 && m_iTheoraHeaders < 3) {
        ogg_stream_clear(&m_theoraStream);
        m_bTheoraStreamInit = false;
        m_iTheoraHeaders = 0;
    }
    if (m_iVorbisHeaders > 0 && m_iVorbisHeaders < 3) {
        ogg_stream_clear(&m_vorbisStream);
        m_bVorbisStreamInit = false;
        m_iVorbisHeaders = 0;
    }
    return true;
}

// Decides what the end of the file means for one decoder, whose own pending flag is passed in. It
// returns true only if a restart took place and left the clip open.
bool TheoraVideo::RestartAtEnd(bool& bRestartPending) {
    // A restart that yielded no packet ends the clip instead of restarting for ever.
    if (!m_bLoop || bRestartPending) {
        m_bPlaying = false;
        return false;
    }
    // Inside a restart the decoders stop at the end for now; their next call restarts.
    if (m_bInRestart)
        return false;
    // Set before the restart, because the decoding inside it clears the flag with its first
    // packet. If none comes, the flag survives and the next end stops playback.
    bRestartPending = true;
    RestartStream();
    return m_bOpened;
}

// Takes one packet and returns true even if it could not be decoded or the clip ended; false means
// only that there is no picture stream. Callers therefore check m_bPlaying and m_iRestarts to
// learn about the end.
bool TheoraVideo::DecodeNextFrame() {
    if (m_iTheoraHeaders == 0)
        return false;
    for (;;) {
        const int result = ogg_stream_packetout(&m_theoraStream, &m_packet);
        if (result == 1) {
            m_bVideoRestartPending = false;
            if (theora_decode_packetin(&m_theoraState, &m_packet) == 0) {
                ++m_iFramesDecoded;
                m_bTheoraHasPicture = true;
            }
            m_dFrameTime = theora_granule_time(&m_theoraState, m_theoraState.granulepos);
            return true;
        }
        // A negative result reports a gap in the data; the next call goes on behind it.
        if (result < 0)
            continue;
        // The end of the file counts only when no packet is left, so frames already queued are
        // still shown.
        if (m_pFile->IsEOF()) {
            // After a restart, RestartStream has decoded the first frame already.
            RestartAtEnd(m_bVideoRestartPending);
            return true;
        }
        ReadData();
        while (ogg_sync_pageout(&m_sync, &m_page) > 0)
            QueuePage();
    }
}

// Decodes until the ring holds more than 65536 bytes or the file ends. In stereo that is 16384
// sample pairs, about 0.37 seconds at 44100 Hz.
bool TheoraVideo::DecodeAudio() {
    if (m_iVorbisHeaders == 0)
        return false;
    for (;;) {
        int result;
        while ((result = ogg_stream_packetout(&m_vorbisStream, &m_packet)) != 0) {
            if (result < 0)
                continue;
            m_bAudioRestartPending = false;
            if (m_packet.bytes <= 0 || vorbis_synthesis(&m_vorbisBlock, &m_packet) != 0)
                continue;
            vorbis_synthesis_blockin(&m_vorbisDsp, &m_vorbisBlock);
            float** ppPcm = nullptr;
            int frames;
            while ((frames = vorbis_synthesis_pcmout(&m_vorbisDsp, &ppPcm)) > 0) {
                AppendSamples(ppPcm, frames);
                // Without this the decoder would offer the same samples again and the loop would
                // not end.
                vorbis_synthesis_read(&m_vorbisDsp, frames);
            }
            // Checked after each packet, so the ring may exceed the mark by one packet's samples.
            // Later packets stay queued in the stream.
            if (BufferedAudioBytes() > 65536)
                return true;
        }
        if (m_pFile->IsEOF()) {
            RestartAtEnd(m_bAudioRestartPending);
            return true;
        }
        ReadData();
        while (ogg_sync_pageout(&m_sync, &m_page) > 0)
            QueuePage();
    }
}

void TheoraVideo::Update() {
    if (!m_bOpened)
        return;
    // Pictures keep pace with their own sound, which slow motion does not slow.
    m_fElapsed += Vision::GetTimer().GetUnscaledTimeDifference();
    // At 25 frames a second and 0.5 seconds elapsed, 12 frames are due; with 11 advanced, one is
    // decoded. The clamp keeps the conversion to int in range after a very long step.
    const double due = std::floor(static_cast<double>(m_fElapsed) * m_fFrameRate);
    const double steps = std::clamp(due - m_iFramesAdvanced, -1.0, static_cast<double>(INT_MAX / 2));
    const int n = static_cast<int>(steps);
    const int restarts = m_iRestarts;
    for (int i = 0; i < n; ++i) {
        if (m_iTheoraHeaders > 0 && !DecodeNextFrame())
            break;
        // A loop restart has set the clocks to 0 and shows frame 0.
        if (!m_bPlaying || m_iRestarts != restarts || !m_bOpened)
            break;
        ++m_iFramesAdvanced;
    }
    if (!m_bOpened)
        return;
    // Tops the ring up before FeedAudio, which draws on it below.
    if (m_iVorbisHeaders > 0 && BufferedAudioBytes() < 65536)
        DecodeAudio();
    if (m_bToTexture && m_bOpened)
        UploadFrame();
    if (!m_bMuted && m_bOpened)
        FeedAudio();
}

void TheoraVideo::UploadFrame() {
    // Stop frees the texture and the pixels, and a clip not meant for a texture has neither.
    if (!m_spTexture || m_pixels.empty())
        return;
    // The planes in m_yuv belong to the decoder and hold only until its next packet, so they are
    // converted at once. Without a picture yet, the buffer is uploaded as it stands, black at
    // first.
    if (m_iTheoraHeaders > 0 && m_bTheoraHasPicture && theora_decode_YUVout(&m_theoraState, &m_yuv) == 0)
        ConvertFrame(m_yuv, m_pixels.data(), m_iTextureWidth, m_iTextureHeight);
    Vision::TextureManager.UploadTexture2D(m_spTexture, m_pixels.data(), VTextureLoader_RGB888);
    ++m_iUploads;
}

void TheoraVideo::ConvertFrame(const yuv_buffer& yuv, uint8_t* pPixels, int iTextureWidth, int iTextureHeight) {
    if (!yuv.y || !yuv.u || !yuv.v)
        return;
    // A frame larger than the texture is cut off and a smaller one leaves the rest untouched;
    // nothing is scaled.
    const int rows = std::min(yuv.y_height, iTextureHeight);
    const int columns = std::min(yuv.y_width, iTextureWidth);
    for (int i = 0; i < rows; ++i) {
        const unsigned char* pY = yuv.y + static_cast<ptrdiff_t>(i) * yuv.y_stride;
        // One colour sample covers two by two pixels: rows 2 and 3 both read colour row 1. Strides
        // are used because plane rows may be longer than the picture.
        const unsigned char* pU = yuv.u + static_cast<ptrdiff_t>(i / 2) * yuv.uv_stride;
        const unsigned char* pV = yuv.v + static_cast<ptrdiff_t>(i / 2) * yuv.uv_stride;
        uint8_t* pOut = pPixels + static_cast<size_t>(i) * iTextureWidth * 3;
        for (int j = 0; j < columns; ++j) {
            const int Y = pY[j];
            const int U = pU[j / 2] - 128;
            const int V = pV[j / 2] - 128;
            // Fixed-point conversion scaled by 256, where 128 rounds. With neutral colour, Y = 16
            // gives 0 and Y = 235 gives 65390 >> 8 = 255. Y = 0 gives -19 and Y = 255 gives 278,
            // which is why ClampByte is needed.
            const int L = 298 * Y - 4768;
            pOut[j * 3 + 0] = static_cast<uint8_t>(ClampByte((L + 409 * V + 128) >> 8));
            pOut[j * 3 + 1] = static_cast<uint8_t>(ClampByte((L - 100 * U - 208 * V + 128) >> 8));
            pOut[j * 3 + 2] = static_cast<uint8_t>(ClampByte((L + 516 * U + 128) >> 8));
        }
    }
}

void TheoraVideo::AppendSamples(float** ppPcm, int iFrames) {
    const int channels = m_iVorbisHeaders > 0 ? m_vorbisInfo.channels : 2;
    // Of more than two channels only the first two are kept, interleaved, to suit the mono and
    // stereo formats OpenAL is given.
    const int stored = channels >= 2 ? 2 : 1;
    for (int f = 0; f < iFrames; ++f) {
        for (int c = 0; c < stored; ++c) {
            const float scaled = ppPcm[c][f] * 32767.0f;
            // 0.5 becomes 16383 and 1.2 is held at 32767. A value that is not finite becomes
            // silence, since converting it to int would be undefined.
            int value = std::isfinite(scaled) ? static_cast<int>(std::clamp(scaled, -32768.0f, 32767.0f)) : 0;
            value = std::clamp(value, -32768, 32767);
            // The ring holds kRingSamples samples: the writer wraps when it reaches the end, as the reader does.
            if (m_iWriteIndex >= kRingSamples) {
                m_iWriteIndex = 0;
                ++m_iWriteLaps;
            }
            m_ring[static_cast<size_t>(m_iWriteIndex++)] = static_cast<int16_t>(value);
        }
    }
}

// The lap counters tell a wrapped writer from one on the reader's lap. With the writer at 100 and
// the reader 50 samples before the ring's end, one lap behind, 150 samples or 300 bytes are
// waiting. Any other lap difference counts as empty.
int TheoraVideo::BufferedAudioBytes() const {
    if (m_iWriteLaps == m_iReadLaps)
        return (m_iWriteIndex - m_iReadIndex) * 2;
    if (m_iWriteLaps == m_iReadLaps + 1)
        return (m_iWriteIndex - m_iReadIndex + kRingSamples) * 2;
    return 0;
}

int TheoraVideo::GetAudioFormat() const { return GetVorbisChannels() < 2 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

bool TheoraVideo::FillAudioBuffer(ALuint buffer) {
    // With less than 32768 bytes waiting, nothing is read and the OpenAL buffer keeps its old
    // content.
    if (BufferedAudioBytes() <= 32767)
        return false;
    constexpr int kChunkSamples = kAudioBufferBytes / 2;
    m_chunk.clear();
    if (m_iWriteLaps == m_iReadLaps) {
        const int take = std::min(m_iWriteIndex - m_iReadIndex, kChunkSamples);
        m_chunk.assign(m_ring.begin() + m_iReadIndex, m_ring.begin() + m_iReadIndex + take);
        m_iReadIndex += take;
    } else {
        // The writer is a lap ahead, so the chunk may be in two pieces: up to the ring's end, then
        // from its start. If the first piece fills the chunk exactly at the end, the reader rests
        // there and the next call takes 0 samples before wrapping.
        const int toEnd = std::min(kRingSamples - m_iReadIndex, kChunkSamples);
        m_chunk.assign(m_ring.begin() + m_iReadIndex, m_ring.begin() + m_iReadIndex + toEnd);
        m_iReadIndex += toEnd;
        if (toEnd < kChunkSamples) {
            // Behind the wrap, only samples up to the writer's index are valid.
            const int rest = std::min(kChunkSamples - toEnd, m_iWriteIndex);
            m_chunk.insert(m_chunk.end(), m_ring.begin(), m_ring.begin() + rest);
            m_iReadIndex = rest;
            ++m_iReadLaps;
        }
    }
    alGetError();
    const int rate = m_iVorbisHeaders > 0 ? static_cast<int>(m_vorbisInfo.rate) : 44100;
    // OpenAL copies the data, so m_chunk can be reused for the next buffer. The size is in bytes,
    // two for each sample.
    alBufferData(buffer, GetAudioFormat(), m_chunk.data(), static_cast<ALsizei>(m_chunk.size() * 2), rate);
    return alGetError() == AL_NO_ERROR;
}

void TheoraVideo::FeedAudio() {
    if (!m_bHaveAudioObjects)
        return;
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    // Covers the first start and a source that ran dry. More than 65536 bytes are required so that
    // both buffers can be filled.
    if (state != AL_PLAYING && BufferedAudioBytes() > 65536) {
        // Detaching empties the old queue, so that both buffers are free to be filled and queued
        // again.
        alSourcei(m_source, AL_BUFFER, 0);
        FillAudioBuffer(m_buffers[0]);
        FillAudioBuffer(m_buffers[1]);
        alSourceQueueBuffers(m_source, 2, m_buffers);
        alSourcePlay(m_source);
    }
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        // Checked before unqueuing, so a played buffer stays in the queue until there is sound to
        // refill it. Byte counts are even, so passing means at least 32770, above what
        // FillAudioBuffer asks for.
        if (BufferedAudioBytes() < 32769)
            break;
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_source, 1, &buffer);
        if (!FillAudioBuffer(buffer))
            break;
        alSourceQueueBuffers(m_source, 1, &buffer);
    }
}

void TheoraVideo::CloseDecoders() {
    if (m_bOpened)
        ClearDecoderState();
    // A player that never completed its headers still holds what the header search built.
    ClearDecoderState();
    m_bOpened = false;
    m_bPlaying = false;
}

bool TheoraVideo::Pause() {
    m_bPlaying = false;
    return true;
}

// The position is ignored; this player does not seek.
bool TheoraVideo::Play(float) {
    // A stopped player has closed its decoders and stays stopped.
    if (!m_bOpened)
        return false;
    m_bPlaying = true;
    return true;
}

// Closes the decoders and frees the texture, after which Update returns at once. The file and the
// OpenAL objects stay until the destructor.
bool TheoraVideo::Stop() {
    CloseDecoders();
    FreeTexture();
    return true;
}

// Tells whether the file has been read to its end, not whether the last frame was shown: the
// decoders read ahead. A loop restart rewinds the file.
bool TheoraVideo::IsFinished() { return !m_pFile || m_pFile->IsEOF(); }

} // namespace QL
