#pragma once

#include <memory>
#include <mutex>

namespace QL {

class AudioDeviceList;
class SoundSource;

// The audio back-end over OpenAL: the output device and its context, the registry of every source, the active
// list with its pool of eight, and the four volumes. The state is process-wide; the object only runs Init and
// Shutdown on it, and every other operation is static. One recursive lock serialises the stateful operations of
// the back-end and of its sources; it is never destroyed, so sources may still be released after Shutdown.
class AudioDevice {
public:
    static constexpr int kMaxActiveSources = 8;

    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Builds the device list through the enumeration library (by default the loader's), then opens the output
    // device and makes its context current. A failure leaves no device open and says nothing.
    void Init(const char* enumerationLibrary = nullptr);
    // Makes every registered source forget its OpenAL objects, closes the device, deletes the device list.
    void Shutdown();

    static bool IsDeviceOpen();
    // Empty without an open device. The registry does not keep the source alive.
    static std::shared_ptr<SoundSource> CreateSource(int type, int priority);
    // Per frame: refills and restarts the streaming sources, releases the finished ones.
    static void Update();

    // Each setter clamps to [0, 1] and sets the gain of the sources it concerns.
    static void SetMasterVolume(float volume);
    static void SetSoundVolume(float volume);
    static void SetMusicVolume(float volume);
    static void SetVoiceVolume(float volume);
    static float GetMasterVolume();
    static float GetSoundVolume();
    static float GetMusicVolume();
    static float GetVoiceVolume();
    // master x the category volume of the type; master alone for a type outside 1 to 3.
    static float GetGainForType(int type);

    // Stops every active source of the type.
    static void StopAllOfType(int type);

    // The pool rule for a source about to start: with the pool full, only a priority of 1 or more may start,
    // by evicting a priority-0 source.
    static bool AdmitToPool(int priority);
    static void AddActive(SoundSource* source);
    static void RemoveActive(SoundSource* source);
    // Releases the oldest started source that has an OpenAL source and priority 0.
    static bool EvictLowPriority();
    static void Unregister(SoundSource* source);

    static std::recursive_mutex& GetLock();

    static const AudioDeviceList* GetDeviceList();
    static int GetActiveCount();
    static int GetRegisteredCount();

private:
    static void OpenDevice(const char* name);
    static void CloseDevice();
};

} // namespace QL
