/*
 * Streams Ogg Vorbis data from memory through an OpenAL source with two buffers. Play takes over
 * the data, opens the stream, creates the OpenAL objects and starts them; from then on Update has
 * to be called regularly, because it refills the buffers that have played and releases the source
 * once it has run out. DecodeBlock supplies the samples and handles both the loop and the change
 * to a following track. The OpenAL objects live from one Play to the next Release, so the
 * parameters are kept in members and sent again to each new source.
 */
#include "media/sound/SoundSource.h"

#include "media/sound/AudioDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace QL {

namespace {

// Has to be recursive, because the locked methods nest: Play, Start, QueueAndPlay, FillBuffer and
// DecodeBlock each take the same lock again on one thread.
typedef std::lock_guard<std::recursive_mutex> BackEndLock;

const char kOggReadError[] = "Could not read Ogg file from memory";

} // namespace

// m_data must come from malloc and the SoundData itself from new. Null is accepted, so callers
// need not test for a missing next track.
void FreeSoundData(SoundData* data) {
    if (!data)
        return;
    std::free(data->m_data);
    delete data;
}

SoundSource::SoundSource(int type) : m_type(type) { ResetParameters(); }

SoundSource::~SoundSource() {
    if (m_alSource != 0 && m_type >= 0 && m_type <= 3) {
        Release();
    } else if (m_streamOpen) {
        ov_clear(&m_stream);
        m_streamOpen = false;
    }
    // Data whose stream never opened has no OpenAL source, and is still owned.
    if (m_ownsData) {
        // After Release both pointers are null, and this frees nothing a second time.
        if (m_dataKind == 1)
            FreeSoundData(m_currentData);
        FreeSoundData(m_nextData);
        m_currentData = m_nextData = nullptr;
    }
    AudioDevice::Unregister(this);
}

void SoundSource::ResetParameters() {
    SetRolloff(1.0f);
    SetVelocity(0.0f, 0.0f, 0.0f);
    SetPosition(0.0f, 0.0f, 0.0f);
    SetMaxDistance(100000.0f);
    SetReferenceDistance(100.0f);
    SetGain(AudioDevice::GetGainForType(m_type));
}

bool SoundSource::Play(SoundData* data, bool loop, float loopStart, SoundData* next, bool deferred) {
    BackEndLock lock(AudioDevice::GetLock());
    // Set before the Release below, which reads both to decide whether the previous data is freed.
    m_dataKind = 1;
    m_ownsData = true;
    // m_currentData is tested as well, because a sound that has ended or failed to open may still
    // hold its data.
    if (IsPlaying() || m_currentData)
        Release();
    if (!data || !AudioDevice::AdmitToPool(m_priority)) {
        // Nobody else holds the data once it was handed over.
        FreeSoundData(data);
        FreeSoundData(next);
        return false;
    }
    // Remembered before the open, so that a failed open still frees it with the current data.
    m_nextData = next;
    // The data may have been read before; the stream has to open at its first byte.
    data->m_readPosition = 0;
    // After a failure here or below, the data stays in the members until the next Play, Release or
    // the destructor frees it.
    if (!OpenMemory(data))
        return false;
    if (!CreateOpenALObjects()) {
        ov_clear(&m_stream);
        m_streamOpen = false;
        return false;
    }
    // Set after the Release above, which clears the flag.
    m_loop = loop;
    ApplyPosition();
    SetRolloff(m_rolloff);
    SetGain(m_gain);
    m_loopStart = loopStart;
    SetReferenceDistance(m_referenceDistance);
    SetMaxDistance(m_maxDistance);
    return Start(deferred);
}

bool SoundSource::OpenMemory(SoundData* data) {
    BackEndLock lock(AudioDevice::GetLock());
    m_currentData = data;
    m_callbacks.read_func = &SoundSource::MemoryRead;
    m_callbacks.seek_func = &SoundSource::VorbisSeek;
    m_callbacks.close_func = &SoundSource::MemoryClose;
    m_callbacks.tell_func = &SoundSource::MemoryTell;
    if (ov_open_callbacks(data, &m_stream, nullptr, 0, m_callbacks) < 0) {
        m_streamOpen = false;
        m_streamInfo = nullptr;
        m_streamComment = nullptr;
        return false;
    }
    m_streamOpen = true;
    m_streamInfo = ov_info(&m_stream, -1);
    m_streamComment = ov_comment(&m_stream, -1);
    // Matches the 16-bit samples that DecodeBlock requests. The mono format matters for placed
    // sounds, as OpenAL applies the position to mono buffers and plays stereo ones without it.
    m_format = m_streamInfo && m_streamInfo->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    return true;
}

// Creates both buffers and the source or leaves no ids behind, so that a nonzero m_alSource can
// stand for a complete set everywhere else.
bool SoundSource::CreateOpenALObjects() {
    m_buffers[0] = m_buffers[1] = 0;
    m_alSource = 0;
    alGenBuffers(2, m_buffers);
    CheckError();
    if (m_lastError != AL_NO_ERROR) {
        m_buffers[0] = m_buffers[1] = 0;
        return false;
    }
    alGenSources(1, &m_alSource);
    CheckError();
    if (m_lastError != AL_NO_ERROR || m_alSource == 0) {
        alDeleteBuffers(2, m_buffers);
        CheckError();
        m_buffers[0] = m_buffers[1] = 0;
        m_alSource = 0;
        return false;
    }
    m_requeuedBuffers = 0;
    return true;
}

// The buffers must be off the queue first, because OpenAL refuses to delete a buffer that is still
// attached; both callers run UnqueueAll before this.
void SoundSource::DeleteOpenALObjects() {
    alDeleteBuffers(2, m_buffers);
    CheckError();
    alDeleteSources(1, &m_alSource);
    CheckError();
    m_buffers[0] = m_buffers[1] = 0;
    m_alSource = 0;
}

bool SoundSource::Start(bool deferred) {
    // Zero marks the source as not paused, which Update relies on.
    m_pauseTime = 0.0f;
    if (IsPlaying())
        return true;
    BackEndLock lock(AudioDevice::GetLock());
    if (m_alSource == 0)
        return false;
    // Looping is the stream's work, never OpenAL's.
    alSourcei(m_alSource, AL_LOOPING, AL_FALSE);
    // Update also comes here with a newly created source, which knows none of the earlier
    // parameters.
    SetRolloff(m_rolloff);
    SetVelocity(m_velocity[0], m_velocity[1], m_velocity[2]);
    ApplyPosition();
    SetGain(m_gain);
    SetMaxDistance(m_maxDistance);
    SetReferenceDistance(m_referenceDistance);
    if (!deferred)
        return QueueAndPlay();
    // The buffers stay empty until Resume, which queues them and plays. Update must not run before
    // that: it would find the source silent and release a sound that does not loop.
    m_startPending = true;
    return true;
}

bool SoundSource::QueueAndPlay() {
    BackEndLock lock(AudioDevice::GetLock());
    if (m_alSource == 0)
        return false;
    ALint queued = 0;
    alGetSourcei(m_alSource, AL_BUFFERS_QUEUED, &queued);
    CheckError();
    if (queued > 0) {
        // The source ran dry while its buffers were refilled. A stopped source counts every buffer as
        // processed and would play the whole queue again, so what was queued before the refill goes first.
        const int played = queued - std::min(m_requeuedBuffers, static_cast<int>(queued));
        for (int i = 0; i < played; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(m_alSource, 1, &buffer);
            CheckError();
        }
        m_requeuedBuffers = 0;
        if (queued - played > 0) {
            AudioDevice::RemoveActive(this);
            AudioDevice::AddActive(this);
            alSourcePlay(m_alSource);
            CheckError();
            return true;
        }
    }
    if (!FillBuffer(m_buffers[0]))
        return false;
    // A short sound may fit into the first block; then the second fill fails and a single buffer
    // is queued.
    const bool second = FillBuffer(m_buffers[1]);
    alSourceQueueBuffers(m_alSource, second ? 2 : 1, m_buffers);
    CheckError();
    AudioDevice::RemoveActive(this);
    AudioDevice::AddActive(this);
    alSourcePlay(m_alSource);
    CheckError();
    return true;
}

bool SoundSource::FillBuffer(ALuint buffer) {
    BackEndLock lock(AudioDevice::GetLock());
    if (!m_streamOpen || !m_streamInfo)
        return false;
    // Taken before decoding: a chain switches the stream after this block's end.
    const int format = m_format;
    const long rate = m_streamInfo->rate;
    std::unique_ptr<char[]> block(new char[kBlockSize]);
    const int decoded = DecodeBlock(block.get(), kBlockSize);
    // Covers the end of the stream (0) as well as a decoding error (-1); the buffer is left
    // unchanged in both cases.
    if (decoded <= 0)
        return false;
    // OpenAL copies the samples, so the block may be freed on return.
    alBufferData(buffer, format, block.get(), decoded, static_cast<ALsizei>(rate));
    CheckError();
    return true;
}

// Returns the bytes decoded, which are fewer than capacity at the end of a track, 0 when nothing
// is left, or -1 on an error.
int SoundSource::DecodeBlock(char* block, int capacity) {
    BackEndLock lock(AudioDevice::GetLock());
    if (!m_streamOpen)
        return 0;
    int decoded = 0;
    bool seekedToLoopStart = false;
    while (decoded < capacity) {
        int bitstream = 0;
        // Asks for little-endian, signed 16-bit samples. One call yields a small part of the block
        // at most, hence the loop around it.
        const long count = ov_read(&m_stream, block + decoded, capacity - decoded, 0, 2, 1, &bitstream);
        if (count > 0) {
            decoded += static_cast<int>(count);
            seekedToLoopStart = false;
            continue;
        }
        if (count < 0)
            return -1;
        // The loop joins inside a block, without a gap: with 300 bytes left in the stream and a
        // capacity of 1000, the other 700 come from m_loopStart on.
        if (m_loop) {
            // A stream that yields nothing after the seek, or cannot seek, would otherwise loop here for ever.
            if (seekedToLoopStart || ov_time_seek(&m_stream, m_loopStart) != 0) {
                // Samples already decoded are still played; the next call then decodes nothing and
                // clears the flag. If it stayed set, Update would restart the source again and
                // again.
                if (decoded == 0)
                    m_loop = false;
                break;
            }
            seekedToLoopStart = true;
            continue;
        }
        // The stream is closed before its data is freed, as it reads from that memory. The block
        // ends at the join, because an OpenAL buffer has one format and one rate; the new track
        // begins with the next call.
        if (m_nextData) {
            ov_clear(&m_stream);
            m_streamOpen = false;
            if (m_dataKind == 1)
                FreeSoundData(m_currentData);
            m_currentData = nullptr;
            SoundData* next = m_nextData;
            m_nextData = nullptr;
            next->m_readPosition = 0;
            m_currentData = next;
            // The new data is already m_currentData here, so a failed open leaves it to Release.
            if (ov_open_callbacks(next, &m_stream, nullptr, 0, m_callbacks) < 0) {
                m_streamInfo = nullptr;
                m_streamComment = nullptr;
                RaiseError(kOggReadError);
                return -1;
            }
            m_streamOpen = true;
            m_streamInfo = ov_info(&m_stream, -1);
            m_streamComment = ov_comment(&m_stream, -1);
            m_format = m_streamInfo && m_streamInfo->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
            m_loop = false;
        }
        break;
    }
    return decoded;
}

bool SoundSource::Update() {
    BackEndLock lock(AudioDevice::GetLock());
    const bool playing = IsPlaying();
    // A paused source is not playing either; its nonzero m_pauseTime keeps it from being taken for
    // one that has ended.
    if (!playing && m_pauseTime == 0.0f) {
        if (m_loop) {
            // A looping source that ran dry starts again on fresh objects.
            if (m_alSource != 0) {
                alSourceStop(m_alSource);
                CheckError();
                UnqueueAll();
                DeleteOpenALObjects();
                if (!CreateOpenALObjects()) {
                    Release();
                    return false;
                }
                ApplyPosition();
                Start(false);
            }
        } else {
            Release();
            return false;
        }
    }
    // A paused source leaves here with its buffers and data intact, so false does not by itself
    // mean that the sound was released.
    if (!IsPlaying())
        return false;
    ALint processed = 0;
    alGetSourcei(m_alSource, AL_BUFFERS_PROCESSED, &processed);
    CheckError();
    // Counts the buffers refilled in this call, so that QueueAndPlay can tell them from older ones
    // if the source runs dry meanwhile.
    m_requeuedBuffers = 0;
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_alSource, 1, &buffer);
        CheckError();
        // At the end of the stream the buffer stays off the queue and the remaining one plays out;
        // a later Update finds the source stopped and releases it. False is thus returned while
        // the last samples may still sound.
        if (!FillBuffer(buffer))
            return false;
        alSourceQueueBuffers(m_alSource, 1, &buffer);
        CheckError();
        ++m_requeuedBuffers;
    }
    return true;
}

bool SoundSource::IsPlaying() const {
    if (m_alSource == 0)
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(m_alSource, AL_SOURCE_STATE, &state);
    CheckError();
    return state == AL_PLAYING;
}

void SoundSource::Stop() {
    BackEndLock lock(AudioDevice::GetLock());
    if (!IsPlaying())
        return;
    // Without this the next Update would take the stopped source for a loop that ran dry and start
    // it again.
    m_loop = false;
    alSourceStop(m_alSource);
    CheckError();
    AudioDevice::RemoveActive(this);
}

// Unlike Stop, this also acts on a source that is paused or has not started yet.
void SoundSource::ForceStop() {
    BackEndLock lock(AudioDevice::GetLock());
    m_loop = false;
    if (m_alSource != 0) {
        alSourceStop(m_alSource);
        CheckError();
    }
    AudioDevice::RemoveActive(this);
}

// May be called repeatedly: each id and pointer is cleared once its resource is gone, so a second
// call finds nothing left to free.
void SoundSource::Release() {
    BackEndLock lock(AudioDevice::GetLock());
    AudioDevice::RemoveActive(this);
    if (m_alSource != 0) {
        alSourceStop(m_alSource);
        CheckError();
        UnqueueAll();
        DeleteOpenALObjects();
    }
    // The stream has to go before the data below, which its callbacks read.
    if (m_streamOpen) {
        ov_clear(&m_stream);
        m_streamOpen = false;
        m_streamInfo = nullptr;
        m_streamComment = nullptr;
    }
    if (m_ownsData) {
        if (m_dataKind == 1)
            FreeSoundData(m_currentData);
        FreeSoundData(m_nextData);
        m_currentData = nullptr;
        m_nextData = nullptr;
    }
    m_alSource = 0;
    m_pauseTime = 0.0f;
    // A released source plays nothing, so it must not count as playing through its loop flag.
    m_loop = false;
    m_requeuedBuffers = 0;
}

// Sets the OpenAL ids to zero without deleting the objects. The sound data stays owned, and a
// later Release or the destructor frees it.
void SoundSource::ForgetOpenAL() {
    BackEndLock lock(AudioDevice::GetLock());
    if (m_streamOpen) {
        ov_clear(&m_stream);
        m_streamOpen = false;
        m_streamInfo = nullptr;
        m_streamComment = nullptr;
    }
    m_alSource = 0;
    m_buffers[0] = m_buffers[1] = 0;
    m_requeuedBuffers = 0;
    AudioDevice::RemoveActive(this);
}

void SoundSource::Pause() {
    BackEndLock lock(AudioDevice::GetLock());
    if (!IsPlaying() || m_pauseTime != 0.0f)
        return;
    // Doubles as the mark of a paused source, which Update and a second Pause test.
    m_pauseTime = GetTime();
    alSourcePause(m_alSource);
    CheckError();
    AudioDevice::RemoveActive(this);
}

void SoundSource::Resume() {
    BackEndLock lock(AudioDevice::GetLock());
    if (m_alSource == 0)
        return;
    alSourcePlay(m_alSource);
    CheckError();
    m_pauseTime = 0.0f;
    // After a deferred start nothing is queued yet, so the play call above had no sound to give;
    // QueueAndPlay fills the buffers and starts for real.
    if (m_startPending) {
        QueueAndPlay();
        m_startPending = false;
    }
    AudioDevice::AddActive(this);
}

// The source must be stopped first: OpenAL hands back processed buffers alone, and stopping makes
// the whole queue count as processed.
void SoundSource::UnqueueAll() {
    BackEndLock lock(AudioDevice::GetLock());
    if (m_alSource == 0)
        return;
    ALint queued = 0;
    alGetSourcei(m_alSource, AL_BUFFERS_QUEUED, &queued);
    CheckError();
    for (ALint i = 0; i < queued; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_alSource, 1, &buffer);
        CheckError();
    }
}

void SoundSource::SetGain(float gain) {
    // Kept even without an OpenAL source, because Play and Start send it once one exists. The
    // rolloff and distance setters work the same way.
    m_gain = gain;
    if (m_alSource != 0)
        alSourcef(m_alSource, AL_GAIN, gain);
}

void SoundSource::SetRolloff(float rolloff) {
    m_rolloff = rolloff;
    if (m_alSource != 0)
        alSourcef(m_alSource, AL_ROLLOFF_FACTOR, rolloff);
}

void SoundSource::SetMaxDistance(float distance) {
    m_maxDistance = distance;
    if (m_alSource != 0)
        alSourcef(m_alSource, AL_MAX_DISTANCE, distance);
}

void SoundSource::SetReferenceDistance(float distance) {
    m_referenceDistance = distance;
    if (m_alSource != 0)
        alSourcef(m_alSource, AL_REFERENCE_DISTANCE, distance);
}

void SoundSource::SetPosition(float x, float y, float z) {
    m_position[0] = x;
    m_position[1] = y;
    m_position[2] = z;
    ApplyPosition();
}

// Turns z round for OpenAL, whose default view runs along negative z: a stored (1, 3, 2) is sent
// as (1, 3, -2). m_position keeps the caller's sign, so the position has to be sent through here.
void SoundSource::ApplyPosition() {
    if (m_alSource != 0)
        alSource3f(m_alSource, AL_POSITION, m_position[0], m_position[1], -m_position[2]);
}

void SoundSource::SetVelocity(float x, float y, float z) {
    m_velocity[0] = x;
    m_velocity[1] = y;
    m_velocity[2] = z;
    if (m_alSource != 0)
        alSource3f(m_alSource, AL_VELOCITY, x, y, z);
}

void SoundSource::SetDirection(float x, float y, float z) {
    m_direction[0] = x;
    m_direction[1] = y;
    m_direction[2] = z;
    if (m_alSource != 0)
        alSource3f(m_alSource, AL_DIRECTION, x, y, z);
}

// Gives the decoder's position in seconds, which runs ahead of what is heard by the blocks still
// queued.
float SoundSource::GetTime() {
    if (m_alSource == 0 || !m_streamOpen)
        return 0.0f;
    return static_cast<float>(ov_time_tell(&m_stream));
}

float SoundSource::GetTotalTime() {
    if (m_alSource == 0 || !m_streamOpen)
        return 0.0f;
    return static_cast<float>(ov_time_total(&m_stream, -1));
}

// Counts samples per channel, not seconds or bytes.
float SoundSource::GetPcmPosition() {
    if (m_alSource == 0 || !m_streamOpen)
        return 0.0f;
    return static_cast<float>(ov_pcm_tell(&m_stream));
}

float SoundSource::GetPcmTotal() {
    if (m_alSource == 0 || !m_streamOpen)
        return 0.0f;
    return static_cast<float>(ov_pcm_total(&m_stream, -1));
}

// Measured from the start of the buffers now queued, not from the start of the sound.
float SoundSource::GetByteOffset() const {
    if (m_alSource == 0)
        return 0.0f;
    ALint offset = 0;
    alGetSourcei(m_alSource, AL_BYTE_OFFSET, &offset);
    CheckError();
    return static_cast<float>(offset);
}

// Moves the decoder alone; blocks already queued are heard before the new position.
void SoundSource::Seek(float time) {
    if (m_alSource != 0 && m_streamOpen && IsPlaying())
        ov_time_seek(&m_stream, time);
}

// alGetError also clears the error, so the stored code belongs to the calls since the previous
// query. Callers that test m_lastError must do so before the next check.
void SoundSource::CheckError() const { m_lastError = alGetError(); }

// A text longer than m_text is cut and still terminated.
void SoundSource::RaiseError(const char* text) { std::snprintf(m_text, sizeof(m_text), "%s", text); }

// Empties the text, so that an error is reported once.
std::string SoundSource::TakeError() {
    std::string text = m_text;
    m_text[0] = '\0';
    return text;
}

std::string SoundSource::ErrorText(int code) {
    // OpenAL's codes are positive and Vorbis's negative, so one switch can serve both.
    switch (code) {
    case AL_INVALID_NAME:
        return "AL_INVALID_NAME.";
    case AL_INVALID_ENUM:
        return "AL_INVALID_ENUM.";
    case AL_INVALID_VALUE:
        return "AL_INVALID_VALUE.";
    case AL_INVALID_OPERATION:
        return "AL_ILLEGAL_COMMAND.";
    case AL_OUT_OF_MEMORY:
        return "AL_OUT_OF_MEMORY.";
    case OV_EVERSION:
        return "Vorbis version mismatch.";
    case OV_EBADHEADER:
        return "Invalid Vorbis header.";
    case OV_ENOTVORBIS:
        return "Not Vorbis data.";
    case OV_EFAULT:
        return "Internal logic fault (bug or heap/stack corruption.";
    case OV_EREAD:
        return "Read from media.";
    default:
        return "Unknown Ogg error.";
    }
}

size_t SoundSource::MemoryRead(void* destination, size_t size, size_t count, void* source) {
    SoundData* data = static_cast<SoundData*>(source);
    if (!data || !destination || data->m_readPosition >= data->m_size)
        return 0;
    const size_t left = static_cast<size_t>(data->m_size - data->m_readPosition);
    // Stops at the end of the data: with 100 bytes, a read position of 90 and a request for 64,
    // the last 10 are copied. The next call returns 0, which vorbisfile takes as the end.
    const size_t length = std::min(size * count, left);
    std::memcpy(destination, data->m_data + data->m_readPosition, length);
    data->m_readPosition += static_cast<int>(length);
    return length;
}

int SoundSource::VorbisSeek(void* source, ogg_int64_t offset, int whence) {
    SoundData* data = static_cast<SoundData*>(source);
    if (!data)
        return -1;
    const ogg_int64_t size = data->m_size;
    ogg_int64_t position = 0;
    switch (whence) {
    case SEEK_SET:
        position = offset;
        break;
    case SEEK_CUR:
        position = data->m_readPosition + offset;
        break;
    // vorbisfile learns the length of the data by seeking to the end and then asking MemoryTell.
    case SEEK_END:
        position = size;
        break;
    default:
        std::printf("*** ERROR *** Unknown seek command in VorbisSeek\n");
        return -1;
    }
    // A target outside the data is moved to its nearest end: in 100 bytes a seek to 120 stops at
    // 100, where MemoryRead returns 0.
    data->m_readPosition = static_cast<int>(std::clamp<ogg_int64_t>(position, 0, size));
    return 0;
}

// Frees nothing, because the SoundSource owns the data and frees it after ov_clear; doing it here
// as well would free it twice.
int SoundSource::MemoryClose(void*) { return 1; }

long SoundSource::MemoryTell(void* source) {
    const SoundData* data = static_cast<const SoundData*>(source);
    return data ? data->m_readPosition : 0;
}

} // namespace QL
