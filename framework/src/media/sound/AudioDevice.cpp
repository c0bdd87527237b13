/*
 * Runs the OpenAL output for the whole process: one device, one context, four volumes and two
 * lists of sources, shared by the methods through a single state object. Init enumerates the
 * devices and opens one, CreateSource enters new sources in the registry, and Update walks that
 * registry. A starting source needs a place from AdmitToPool and is listed by AddActive;
 * RemoveActive and Unregister take it out again. Volume changes go from the stored values through
 * GetGainForType to the registered sources.
 */
#include "media/sound/AudioDevice.h"

#include "media/sound/AudioDeviceList.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundType.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace QL {

namespace {

constexpr ALCint kMaxAuxiliarySends = 0x20003; // ALC_MAX_AUXILIARY_SENDS

// Both lists hold plain pointers that own nothing, so a source has to leave them through
// Unregister before its memory goes. The registry takes a source when it is created, the active
// list when AddActive is called for it.
struct BackEnd {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unique_ptr<AudioDeviceList> deviceList;
    std::vector<SoundSource*> registry;
    std::vector<SoundSource*> active;
    float masterVolume = 1.0f;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
    float voiceVolume = 1.0f;
};

// Never destroyed: a source may be destroyed during exit, after every static of this file.
BackEnd& State() {
    static BackEnd* state = new BackEnd;
    return *state;
}

float Clamp(float volume) { return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }

void SetGainOfType(int type) {
    std::lock_guard<std::recursive_mutex> lock(AudioDevice::GetLock());
    for (SoundSource* source : State().registry)
        if (source->GetType() == type)
            source->SetGain(AudioDevice::GetGainForType(type));
}

} // namespace

// Recursive because the methods nest: AdmitToPool holds the lock when it calls EvictLowPriority,
// and Unregister when it calls RemoveActive. A plain mutex would block its own thread there.
std::recursive_mutex& AudioDevice::GetLock() {
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

void AudioDevice::Init(const char* enumerationLibrary) {
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    BackEnd& state = State();
    if (state.device)
        return;
    state.masterVolume = state.soundVolume = state.musicVolume = state.voiceVolume = 1.0f;
    // Built before the output device opens: the enumeration makes contexts of its own current and
    // destroys them, which could take the current context away from an output device already
    // running on the same library.
    state.deviceList = std::make_unique<AudioDeviceList>(enumerationLibrary);
    OpenDevice("Generic Software");
}

void AudioDevice::Shutdown() {
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    BackEnd& state = State();
    // The names would otherwise denote objects of a later device.
    for (size_t i = 0; i < state.registry.size(); ++i)
        state.registry[i]->ForgetOpenAL();
    CloseDevice();
    state.deviceList.reset();
}

void AudioDevice::OpenDevice(const char* name) {
    BackEnd& state = State();
    state.device = alcOpenDevice(name);
    // OpenAL Soft has no device of the game's name; its default device is the one that opens.
    if (!state.device)
        state.device = alcOpenDevice(nullptr);
    if (!state.device)
        return;
    alcGetError(state.device);
    // Pairs of token and value, ended by a zero: one auxiliary send is requested for each source.
    const ALCint attributes[] = {kMaxAuxiliarySends, 1, 0};
    state.context = alcCreateContext(state.device, attributes);
    if (state.context && alcMakeContextCurrent(state.context))
        return;
    // Reached without a context, or with one that could not be made current. Both pointers end up
    // null, so a device that is still set after this method has a context that was made current.
    if (state.context)
        alcDestroyContext(state.context);
    alcCloseDevice(state.device);
    state.context = nullptr;
    state.device = nullptr;
}

void AudioDevice::CloseDevice() {
    BackEnd& state = State();
    if (state.context) {
        // OpenAL wants this order: a context stops being current before it is destroyed, and a
        // device closes only once its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(state.context);
    }
    if (state.device)
        alcCloseDevice(state.device);
    state.context = nullptr;
    state.device = nullptr;
}

bool AudioDevice::IsDeviceOpen() { return State().device != nullptr; }

std::shared_ptr<SoundSource> AudioDevice::CreateSource(int type, int priority) {
    if (!IsDeviceOpen())
        return {};
    // Reading the error clears it, so an older one is not taken for a failure of the new source.
    alGetError();
    SoundSource* source = new SoundSource(type);
    source->SetPriority(priority);
    alGetError();
    {
        std::lock_guard<std::recursive_mutex> lock(GetLock());
        State().registry.push_back(source);
    }
    return std::shared_ptr<SoundSource>(source, [](SoundSource* created) { delete created; });
}

void AudioDevice::Update() {
    if (!IsDeviceOpen())
        return;
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    BackEnd& state = State();
    for (size_t i = 0; i < state.registry.size(); ++i) {
        SoundSource* source = state.registry[i];
        // A source that ran out of queued data while its buffers were being refilled starts again.
        if (source->Update() && !source->IsPlaying())
            source->Start(false);
        const std::string error = source->TakeError();
        if (!error.empty()) {
            std::fputs(error.c_str(), stdout);
            std::fflush(stdout);
        }
    }
}

void AudioDevice::SetMasterVolume(float volume) {
    State().masterVolume = Clamp(volume);
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    for (SoundSource* source : State().registry)
        source->SetGain(GetGainForType(source->GetType()));
}

void AudioDevice::SetSoundVolume(float volume) {
    State().soundVolume = Clamp(volume);
    SetGainOfType(SOUND);
}

void AudioDevice::SetMusicVolume(float volume) {
    State().musicVolume = Clamp(volume);
    SetGainOfType(MUSIC);
}

void AudioDevice::SetVoiceVolume(float volume) {
    State().voiceVolume = Clamp(volume);
    SetGainOfType(VOICE);
}

float AudioDevice::GetMasterVolume() { return State().masterVolume; }
float AudioDevice::GetSoundVolume() { return State().soundVolume; }
float AudioDevice::GetMusicVolume() { return State().musicVolume; }
float AudioDevice::GetVoiceVolume() { return State().voiceVolume; }

// With master 0.5 and music 0.5 a music source gets 0.25, while a type outside the three cases
// gets 0.5.
float AudioDevice::GetGainForType(int type) {
    const BackEnd& state = State();
    switch (type) {
    case SOUND:
        return state.masterVolume * state.soundVolume;
    case MUSIC:
        return state.masterVolume * state.musicVolume;
    case VOICE:
        return state.masterVolume * state.voiceVolume;
    default:
        return state.masterVolume;
    }
}

void AudioDevice::StopAllOfType(int type) {
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    std::vector<SoundSource*>& active = State().active;
    // Each stop leaves the active list, so the walk begins again after it.
    for (auto it = active.begin(); it != active.end();) {
        // The walk relies on ForceStop taking the source off this list: the removal invalidates
        // the iterator, and a source that stayed listed would be found again after each restart.
        if ((*it)->GetType() == type) {
            (*it)->ForceStop();
            it = active.begin();
        } else {
            ++it;
        }
    }
}

bool AudioDevice::AdmitToPool(int priority) {
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    // With 7 active sources any priority is admitted. With 8, priority 0 is refused at once, and
    // priority 1 gets in only if EvictLowPriority finds a source to release.
    if (static_cast<int>(State().active.size()) < kMaxActiveSources)
        return true;
    return priority >= 1 && EvictLowPriority();
}

void AudioDevice::AddActive(SoundSource* source) {
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    std::vector<SoundSource*>& active = State().active;
    // A resumed deferred start has already been listed by its own start.
    if (std::find(active.begin(), active.end(), source) == active.end())
        active.push_back(source);
}

void AudioDevice::RemoveActive(SoundSource* source) {
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    std::vector<SoundSource*>& active = State().active;
    active.erase(std::remove(active.begin(), active.end(), source), active.end());
}

bool AudioDevice::EvictLowPriority() {
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    // AddActive appends, so front to back is the order of listing and the oldest match goes first.
    // The method returns straight after Release, because that may change the list being walked.
    for (SoundSource* source : State().active) {
        if (source->GetALSource() != 0 && source->GetPriority() == 0) {
            source->Release();
            return true;
        }
    }
    return false;
}

void AudioDevice::Unregister(SoundSource* source) {
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    RemoveActive(source);
    std::vector<SoundSource*>& registry = State().registry;
    registry.erase(std::remove(registry.begin(), registry.end(), source), registry.end());
}

// The state keeps ownership: the pointer is null before Init and ends with Shutdown, so callers
// should not hold on to it.
const AudioDeviceList* AudioDevice::GetDeviceList() { return State().deviceList.get(); }

int AudioDevice::GetActiveCount() {
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    return static_cast<int>(State().active.size());
}

int AudioDevice::GetRegisteredCount() {
    std::lock_guard<std::recursive_mutex> lock(GetLock());
    return static_cast<int>(State().registry.size());
}

} // namespace QL
