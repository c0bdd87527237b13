#pragma once

#include "game/signals/SignalPortTable.h"
#include "game/support/SingletonGuard.h"
#include "media/sound/AudioDevice.h"
#include "media/sound/SoundFinishedListener.h"

#include <platform/base/VRefCounter.h>
#include <platform/core/math/VisVector_cl.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

class VArchive;
struct lua_State;

namespace QL {

class SignalRegistry;
class SoundLibrary;
class SoundSource;
struct SoundData;
struct SoundRecord;

// One sound the system started: its entry is reused once the sound has finished, and keeps its id.
struct SoundInstance {
    std::shared_ptr<SoundSource> m_source;
    int m_id = -1;
    bool m_finished = false;
    VSmartPtr<SoundFinishedListener> m_listener;
    std::string m_set;
    std::string m_group;
};

// The queue's listener: while its flag is set, a finished sound plays the next queued one.
class QueueAdvanceListener : public SoundFinishedListener {
public:
    void OnSoundFinished(int id, const std::string& set, const std::string& group) override;
    void SetPlayNext(bool playNext) { m_playNext = playNext; }
    bool GetPlayNext() const { return m_playNext; }

private:
    bool m_playNext = false;
};

// A sound waiting for the one before it; at the listener unless 3D.
struct QueuedSound {
    bool m_is3D = false;
    float m_position[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::string m_set;
    std::string m_group;
    VSmartPtr<QueueAdvanceListener> m_listener;
};

// The sound front end: callers ask for a group of a sound set (sounds.xml) and never name files. It owns the
// library and the audio back-end, keeps the OpenAL listener on the main camera, turns the volume signals into
// back-end gains, and remembers the track data of the music last started.
class SoundSystem : public Singleton<SoundSystem> {
public:
    static constexpr const char* kLibraryFile = "sounds.xml";
    static constexpr const char* kDefaultSet = "SOUND_SET_SFX";
    static constexpr int kSerializeVersion = 0;
    static constexpr float kRolloff = 0.09f;

    // Plays a sound of the group at the engine position; the instance id, or -1 when nothing could start.
    int PlaySound3D(const VisVector_cl& position, const std::string& set, const std::string& group,
                    SoundFinishedListener* listener, bool loop);
    // Plays at the listener position.
    int PlaySound(const std::string& set, const std::string& group, SoundFinishedListener* listener, bool loop);

    // Both stop only the instances without a listener or already finished; true when the set (and group) has
    // any instance at all.
    bool StopSoundSet(const std::string& set);
    bool StopGroup(const std::string& set, const std::string& group);
    static void StopAllOfType(int type);
    // Instances of the group whose source plays or loops.
    int CountPlaying(const std::string& set, const std::string& group) const;
    // A source of the type with priority 0, outside the instance list.
    static std::shared_ptr<SoundSource> CreateSource(int type);

    // A whole file of the data folders in memory (record from new, block from malloc), or none. The path is a
    // data path: either separator, leading separators ignored, no ".." component.
    static SoundData* LoadFileToMemory(const std::string& path);

    // Marks each unfinished instance whose source stopped and tells its listener.
    void CheckFinished();

    // Both answer false for an entry with the same set, group and listener already queued, unless duplicates
    // are allowed. The only entry plays at once.
    bool QueueSound(const std::string& set, const std::string& group, QueueAdvanceListener* listener,
                    bool allowDuplicates);
    bool QueueSound3D(const VisVector_cl& position, const std::string& set, const std::string& group,
                      QueueAdvanceListener* listener, bool allowDuplicates);
    // Drops the front entry and plays the next; its instance id, or -1 when none is left.
    int PlayNextQueued();

    void SetCurrentTrack(const SoundRecord& record);
    const std::string& GetTrackName() const { return m_trackName; }
    const std::string& GetArtistName() const { return m_artistName; }
    const std::string& GetCoverFile() const { return m_coverFile; }
    bool GetCC() const { return m_cc; }
    bool GetInGameMusic() const { return m_inGameMusic; }

    // Version 0 and the end marker.
    void Serialize(VArchive& ar);

    // The script table "SoundSystem" with PlaySound, PlaySound3D and PlayMusic.
    static void RegisterScriptFunctions(lua_State* L);

    const std::vector<SoundInstance>& GetInstances() const { return m_instances; }
    const std::deque<QueuedSound>& GetQueue() const { return m_queue; }
    float GetCheckInterval() const { return m_checkInterval; }
    float GetCheckTimer() const { return m_checkTimer; }
    SoundLibrary* GetLibrary() const { return m_library.get(); }

    // Per frame: the listener, the finished check, the back-end.
    void OnUpdateSceneFinished();
    void UpdateListener();
    void OnGameInit();
    void OnGameDeInit();

private:
    friend class Singleton<SoundSystem>;

    SoundSystem();
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    bool Enqueue(QueuedSound entry, bool allowDuplicates);
    int PlayQueued(const QueuedSound& entry);

    void OnSetMasterVolume(float volume);
    void OnSetMusicVolume(float volume);
    void OnSetSoundVolume(float volume);
    void OnSetVoiceVolume(float volume);
    void OnActivateInGameMusic(bool active);
    void OnPlaySound(std::string parameters);
    void OnStopSound(std::string parameters);

    SignalPortTable m_ports;
    std::shared_ptr<SignalRegistry> m_registry;
    float m_checkInterval = 1.0f;
    float m_checkTimer = 0.0f;
    AudioDevice m_device;
    std::unique_ptr<SoundLibrary> m_library;
    std::vector<SoundInstance> m_instances;
    std::deque<QueuedSound> m_queue;
    std::string m_trackName;
    std::string m_artistName;
    std::string m_coverFile;
    bool m_cc = false;
    bool m_inGameMusic = true;
};

} // namespace QL
