#pragma once

#include <AL/al.h>
#ifndef OV_EXCLUDE_STATIC_CALLBACKS
#define OV_EXCLUDE_STATIC_CALLBACKS
#endif
#include <vorbis/vorbisfile.h>

#include <string>

namespace QL {

// A whole sound file in memory: the record is made with new, its block with malloc. A source that is handed one
// owns it from then on.
struct SoundData {
    char* m_data = nullptr;
    int m_size = 0;
    int m_readPosition = 0;
};

// Frees the block and the record.
void FreeSoundData(SoundData* data);

// One playable sound: an OpenAL source with two buffers that alternate, fed by an Ogg Vorbis stream decoded from
// a SoundData. The OpenAL source name is non-zero exactly while the two buffers exist and the stream is open.
// Positions are OpenAL's with z negated: callers pass (x, z, y) of an engine position.
class SoundSource {
public:
    // Bytes of PCM decoded into one buffer at most.
    static constexpr int kBlockSize = 0x40000;

    explicit SoundSource(int type);
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Owns data and next from this call on, whatever the answer. A start refused by the pool, or data that is
    // not Ogg Vorbis, answers false. The next data continues the stream when the first ends.
    bool Play(SoundData* data, bool loop, float loopStart, SoundData* next, bool deferred);
    bool Start(bool deferred);
    bool QueueAndPlay();
    // Per frame, from the back-end: refills the finished buffers; releases a finished source.
    bool Update();
    bool FillBuffer(ALuint buffer);
    // Decodes up to capacity bytes of 16-bit little-endian PCM, looping or chaining at the stream's end;
    // -1 for a decoding error or a chained stream that could not be opened.
    int DecodeBlock(char* block, int capacity);
    bool IsPlaying() const;
    void Stop();
    void ForceStop();
    void Release();
    void Pause();
    void Resume();
    void UnqueueAll();
    // The device is going away: the OpenAL objects are gone with it, the data stays owned.
    void ForgetOpenAL();

    void SetGain(float gain);
    void SetRolloff(float rolloff);
    void SetMaxDistance(float distance);
    void SetReferenceDistance(float distance);
    void SetPosition(float x, float y, float z);
    void SetVelocity(float x, float y, float z);
    void SetDirection(float x, float y, float z);
    void SetType(int type) { m_type = type; }
    void SetPriority(int priority) { m_priority = priority; }

    int GetType() const { return m_type; }
    int GetPriority() const { return m_priority; }
    bool IsLooping() const { return m_loop; }
    float GetTime();
    float GetTotalTime();
    float GetPcmPosition();
    float GetPcmTotal();
    float GetByteOffset() const;
    void Seek(float time);

    // The text an update or a start raised ("Could not read Ogg file from memory"), cleared by the call.
    std::string TakeError();
    static std::string ErrorText(int code);

    ALuint GetALSource() const { return m_alSource; }
    int GetFormat() const { return m_format; }
    float GetGain() const { return m_gain; }
    float GetRolloff() const { return m_rolloff; }
    float GetMaxDistance() const { return m_maxDistance; }
    float GetReferenceDistance() const { return m_referenceDistance; }
    int GetLastError() const { return m_lastError; }
    SoundData* GetCurrentData() const { return m_currentData; }
    SoundData* GetNextData() const { return m_nextData; }

    // The stream's data source over a SoundData.
    static size_t MemoryRead(void* destination, size_t size, size_t count, void* source);
    static int VorbisSeek(void* source, ogg_int64_t offset, int whence);
    static int MemoryClose(void* source);
    static long MemoryTell(void* source);

private:
    void ResetParameters();
    bool OpenMemory(SoundData* data);
    bool CreateOpenALObjects();
    void DeleteOpenALObjects();
    void ApplyPosition();
    void CheckError() const;
    void RaiseError(const char* text);

    int m_type;
    int m_dataKind = 0;
    OggVorbis_File m_stream = {};
    vorbis_info* m_streamInfo = nullptr;
    vorbis_comment* m_streamComment = nullptr;
    float m_position[3] = {0.0f, 0.0f, 0.0f};
    float m_velocity[3] = {0.0f, 0.0f, 0.0f};
    float m_direction[3] = {0.0f, 0.0f, 0.0f};
    ALuint m_alSource = 0;
    mutable int m_lastError = AL_NO_ERROR;
    bool m_loop = false;
    float m_pauseTime = 0.0f;
    char m_text[256] = {};
    float m_loopStart = 0.0f;
    float m_rolloff = 1.0f;
    float m_gain = 1.0f;
    float m_maxDistance = 100000.0f;
    float m_referenceDistance = 100.0f;
    ALuint m_buffers[2] = {0, 0};
    int m_format = AL_FORMAT_STEREO16;
    bool m_ownsData = false;
    bool m_startPending = false;
    int m_priority = 0;
    SoundData* m_currentData = nullptr;
    SoundData* m_nextData = nullptr;
    ov_callbacks m_callbacks = {};
    bool m_streamOpen = false;
    // Buffers the last update queued again; a source that stops has played every buffer before them.
    int m_requeuedBuffers = 0;
};

} // namespace QL
