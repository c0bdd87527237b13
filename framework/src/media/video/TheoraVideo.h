#pragma once

#include "media/video/IVideo.h"

#include <AL/al.h>
#include <ogg/ogg.h>
#include <theora/theora.h>
#include <vorbis/codec.h>

#include <cstdint>
#include <vector>

class IVFileInStream;

namespace QL {

// The player of Ogg files with one Theora video stream and optionally one Vorbis sound stream. Frames are
// paced by the engine's frame time; the sound plays on its own OpenAL source, outside the sound system's pool.
// All work happens on the main thread in Update.
class TheoraVideo : public IVideo {
public:
    static constexpr int kRingSamples = 65536;
    static constexpr int kReadSize = 4096;
    static constexpr int kAudioBufferBytes = 32768;

    TheoraVideo();
    ~TheoraVideo() override;

    bool Pause() override;
    bool Play(float fPosition) override;
    bool Stop() override;
    bool IsPaused() override { return !m_bPlaying; }
    float GetPosition() override { return static_cast<float>(m_dFrameTime); }
    bool IsEmbedded() override { return m_bEmbedded; }
    bool IsFinished() override;
    bool Open(const char* szFile, bool bLoop, bool bToTexture, bool bMuted, int iWidth, int iHeight,
              bool bEmbedded) override;
    void Update() override;

    // YUV 4:2:0 to R, G, B into a pixel buffer of the given texture size; pixels outside it are not written.
    static void ConvertFrame(const yuv_buffer& yuv, uint8_t* pPixels, int iTextureWidth, int iTextureHeight);

    // For tests.
    bool HasTheoraStream() const { return m_iTheoraHeaders > 0; }
    bool HasVorbisStream() const { return m_iVorbisHeaders > 0; }
    int GetVorbisChannels() const { return m_iVorbisHeaders > 0 ? m_vorbisInfo.channels : 0; }
    float GetFrameRate() const { return m_fFrameRate; }
    float GetElapsed() const { return m_fElapsed; }
    int GetFramesAdvanced() const { return m_iFramesAdvanced; }
    int GetFramesDecoded() const { return m_iFramesDecoded; }
    int GetUploadCount() const { return m_iUploads; }
    int BufferedAudioBytes() const;
    ALuint GetAudioSource() const { return m_source; }
    const ALuint* GetAudioBuffers() const { return m_buffers; }
    int GetAudioFormat() const;
    void AppendSamples(float** ppPcm, int iFrames);
    bool FillAudioBuffer(ALuint buffer);
    // The bytes FillAudioBuffer last handed to OpenAL.
    const std::vector<int16_t>& GetLastAudioChunk() const { return m_chunk; }

private:
    void RestartStream();
    void RestartStreamSteps();
    bool ReadHeaders();
    int ReadData();
    void QueuePage();
    bool DecodeNextFrame();
    bool DecodeAudio();
    void UploadFrame();
    void FeedAudio();
    void CloseDecoders();
    void ClearDecoderState();
    // A decode call that reached the end of a looping clip; false when the last restart gave no packet.
    bool RestartAtEnd(bool& bRestarted);

    IVFileInStream* m_pFile = nullptr;
    float m_fFrameRate = 0.0f;
    double m_dFrameTime = 0.0;
    float m_fElapsed = 0.0f;
    int m_iFramesAdvanced = 0;
    bool m_bToTexture = false;
    bool m_bOpened = false;
    bool m_bPlaying = false;

    ogg_sync_state m_sync{};
    ogg_page m_page{};
    ogg_packet m_packet{};
    ogg_stream_state m_theoraStream{};
    theora_info m_theoraInfo{};
    theora_comment m_theoraComment{};
    theora_state m_theoraState{};
    yuv_buffer m_yuv{};
    int m_iTheoraHeaders = 0;
    ogg_stream_state m_vorbisStream{};
    vorbis_info m_vorbisInfo{};
    vorbis_comment m_vorbisComment{};
    vorbis_dsp_state m_vorbisDsp{};
    vorbis_block m_vorbisBlock{};
    int m_iVorbisHeaders = 0;

    // What exists of the decoder state, so that a restart and the close clear exactly that.
    bool m_bSyncInit = false;
    bool m_bTheoraInfoInit = false;
    bool m_bTheoraStreamInit = false;
    bool m_bTheoraDecoderInit = false;
    // The decoder has taken a picture since it started: before that it has no picture to give out.
    bool m_bTheoraHasPicture = false;
    bool m_bVorbisInfoInit = false;
    bool m_bVorbisStreamInit = false;
    bool m_bVorbisDspInit = false;
    bool m_bVorbisBlockInit = false;

    // Set when a restart at the end of the clip has not been followed by a packet yet.
    bool m_bVideoRestartPending = false;
    bool m_bAudioRestartPending = false;
    int m_iRestarts = 0;
    bool m_bInRestart = false;

    ALuint m_buffers[2] = {0, 0};
    ALuint m_source = 0;
    bool m_bHaveAudioObjects = false;

    std::vector<int16_t> m_ring;
    int m_iWriteIndex = 0;
    int m_iReadIndex = 0;
    int m_iWriteLaps = 0;
    int m_iReadLaps = 0;
    std::vector<int16_t> m_chunk;

    int m_iFramesDecoded = 0;
    int m_iUploads = 0;
};

} // namespace QL
