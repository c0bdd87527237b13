/*
 * Turns requests for a sound set and group, from scripts, signals or other code, into sounds on
 * OpenAL sources. They end in PlaySound3D, which picks a record, loads its whole file and starts
 * it on a finished instance or a new one. OnUpdateSceneFinished drives the rest: it moves the
 * listener, polls for finished sounds about once a second and updates the back-end. The queue
 * depends on that poll: CheckFinished calls a QueueAdvanceListener, whose PlayNextQueued leads
 * back to PlaySound3D. Playing can append to m_instances, so a reference into it must not be used
 * after a play call.
 */
#include "media/sound/SoundSystem.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "game/support/StringUtils.h"
#include "media/sound/SoundLibrary.h"
#include "media/sound/SoundSource.h"
#include "media/sound/SoundType.h"

#include <platform/base/VArchive.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisTimer_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/engineplugin/VLuaHelpers.h>

#include <AL/al.h>

#include <cstdint>
#include <cstdlib>

namespace QL {

namespace {

// The voice of a dialog or commentary may push a sound effect out of a full pool.
int PriorityForType(int type) { return type == VOICE ? 2 : 0; }

// Sets the distance model's ceiling; not a listener parameter in OpenAL 1.1, so the call only raises an error
// that the next source creation clears.
constexpr float kListenerMaxDistance = 100000.0f;

// Compares whole components between '/' characters: "a/../b" matches, "a..b/c" does not.
// Backslashes are not separators here, so the caller converts them first.
bool HasParentComponent(const std::string& path) {
    size_t start = 0;
    // The <= lets the part after a trailing '/' be looked at as an empty component. Once end
    // reaches the size, start becomes size + 1 and the loop ends.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// A missing set falls back to kDefaultSet and a missing group to the empty string. For loop only
// the presence of the key counts, not its value.
void ReadSoundParameters(const std::string& text, std::string& set, std::string& group, bool& loop) {
    const std::map<std::string, std::string> values = ParseKeyValueList(text);
    const auto setValue = values.find("set");
    set = setValue != values.end() ? setValue->second : SoundSystem::kDefaultSet;
    const auto groupValue = values.find("group");
    group = groupValue != values.end() ? groupValue->second : std::string();
    loop = values.count("loop") != 0;
}

// The script functions number their arguments from 2, as all of the game's bindings do.
void ReadScriptSetAndGroup(lua_State* L, std::string& set, std::string& group) {
    if (!LUA_GetValue(L, 1, set))
        LUA_ThrowArgumentError(2, "Expected const char*");
    if (!LUA_GetValue(L, 2, group))
        LUA_ThrowArgumentError(3, "Expected const char*");
}

int ScriptPlaySound(lua_State* L) {
    std::string set, group;
    ReadScriptSetAndGroup(L, set, group);
    // No listener is passed, so StopSoundSet and StopGroup may stop the sound. The instance id is
    // dropped: the script gets no return value.
    SoundSystem::GetInstance()->PlaySound(set, group, nullptr, false);
    return 0;
}

int ScriptPlaySound3D(lua_State* L) {
    std::string set, group;
    ReadScriptSetAndGroup(L, set, group);
    VisVector_cl position;
    if (!LUA_GetValue(L, 3, position))
        LUA_ThrowArgumentError(4, "Expected VisVector_cl");
    SoundSystem::GetInstance()->PlaySound3D(position, set, group, nullptr, false);
    return 0;
}

// A running track is not started again; another track of the set stops.
int ScriptPlayMusic(lua_State* L) {
    std::string set, group;
    ReadScriptSetAndGroup(L, set, group);
    SoundSystem* sound = SoundSystem::GetInstance();
    if (sound->CountPlaying(set, group) != 0)
        return 0;
    // Must come before PlaySound: the new track has no listener either, so stopping the set
    // afterwards would stop it too.
    sound->StopSoundSet(set);
    sound->PlaySound(set, group, nullptr, true);
    return 0;
}

} // namespace

// Reached from CheckFinished when a queued sound has ended. The instance is tested first so that
// GetInstance is asked only while a sound system exists.
void QueueAdvanceListener::OnSoundFinished(int, const std::string&, const std::string&) {
    if (m_playNext && SoundSystem::HasInstance())
        SoundSystem::GetInstance()->PlayNextQueued();
}

SoundSystem::SoundSystem() : m_registry(SignalRegistry::GetInstance()) {
    // The device comes up before the volumes are set and the library is loaded. The ports are
    // registered last, so a signal finds both in place.
    m_device.Init();
    AudioDevice::SetMasterVolume(1.0f);
    AudioDevice::SetMusicVolume(0.5f);
    AudioDevice::SetSoundVolume(1.0f);
    AudioDevice::SetVoiceVolume(1.0f);
    m_library = std::make_unique<SoundLibrary>(kLibraryFile);

    m_ports.Connect(Signals::UpdateSceneFinished, &SoundSystem::OnUpdateSceneFinished, 0, this);
    m_ports.Connect(Signals::GameInit, &SoundSystem::OnGameInit, 0, this);
    m_ports.Connect(Signals::GameDeInit, &SoundSystem::OnGameDeInit, 0, this);
    m_ports.Connect(Signals::SetMasterVolume, &SoundSystem::OnSetMasterVolume, 0, this);
    m_ports.Connect(Signals::SetMusicVolume, &SoundSystem::OnSetMusicVolume, 0, this);
    m_ports.Connect(Signals::SetSoundVolume, &SoundSystem::OnSetSoundVolume, 0, this);
    m_ports.Connect(Signals::SetVoiceVolume, &SoundSystem::OnSetVoiceVolume, 0, this);
    m_ports.Connect(Signals::ActivateInGameMusic, &SoundSystem::OnActivateInGameMusic, 0, this);
    m_ports.Connect(Signals::PlaySoundA, &SoundSystem::OnPlaySound, 0, this);
    m_ports.Connect(Signals::StopSound, &SoundSystem::OnStopSound, 0, this);
    m_registry->RegisterPorts(m_ports);
}

SoundSystem::~SoundSystem() {
    // The sources are released before the device they play on is shut down. A source can be
    // shared, so clearing the list alone need not end it.
    for (SoundInstance& instance : m_instances)
        if (instance.m_source)
            instance.m_source->Release();
    m_instances.clear();
    m_queue.clear();
    m_library.reset();
    m_device.Shutdown();
    m_registry->UnregisterPorts(m_ports);
}

// Each lookup may come back empty, and then nothing has changed yet. The file is also loaded
// before an instance is chosen, so a missing or unreadable file leaves the list as it was.
int SoundSystem::PlaySound3D(const VisVector_cl& position, const std::string& set, const std::string& group,
                             SoundFinishedListener* listener, bool loop) {
    SoundSet* soundSet = m_library->FindSet(set);
    SoundGroup* soundGroup = soundSet ? soundSet->FindGroup(group) : nullptr;
    SoundRecord* record = soundGroup ? soundGroup->PickSound() : nullptr;
    if (!record)
        return -1;
    SoundData* data = LoadFileToMemory(soundSet->GetFileName(*record));
    if (!data)
        return -1;

    const int type = soundGroup->GetType();
    SoundInstance* instance = nullptr;
    for (SoundInstance& candidate : m_instances) {
        // Both tests are needed. An entry whose source has stopped but is not yet marked still
        // owes its listener a call, and reusing it would lose that call.
        if (candidate.m_finished && !(candidate.m_source && candidate.m_source->IsPlaying())) {
            instance = &candidate;
            break;
        }
    }
    if (!instance) {
        std::shared_ptr<SoundSource> source = AudioDevice::CreateSource(type, PriorityForType(type));
        if (!source) {
            // The data belongs to this method until Play takes it, so this exit has to free it.
            FreeSoundData(data);
            return -1;
        }
        SoundInstance created;
        created.m_source = std::move(source);
        // Entries are appended and stay until the destructor, so the id is also the index in
        // m_instances.
        created.m_id = static_cast<int>(m_instances.size());
        created.m_listener = listener;
        created.m_set = set;
        created.m_group = group;
        m_instances.push_back(std::move(created));
        instance = &m_instances.back();
    } else {
        instance->m_source->SetType(type);
        instance->m_finished = false;
        instance->m_listener = listener;
        instance->m_set = set;
        instance->m_group = group;
        // Every gain follows the types again, the reused source's new one included.
        AudioDevice::SetMasterVolume(AudioDevice::GetMasterVolume());
    }

    SoundSource& source = *instance->m_source;
    source.SetRolloff(kRolloff);
    // The source takes (x, z, y) and negates the last value itself. Engine position (1, 2, 3) is
    // passed as (1, 3, 2) and becomes (1, 3, -2) in OpenAL, the same mapping UpdateListener uses
    // for the camera.
    source.SetPosition(position.x, position.z, position.y);
    // A start refused by the pool still answers the id; the next check marks the instance finished.
    source.Play(data, loop, 0.0f, nullptr, false);
    // Sounds of other types leave the remembered track data alone.
    if (type == MUSIC)
        SetCurrentTrack(*record);
    return instance->m_id;
}

// Reads the listener back from OpenAL and undoes the axis mapping: (1, 3, -2) becomes engine
// position (1, 2, 3). The position is taken once, at the start. The zeros stand if OpenAL cannot
// answer, which puts the sound at the origin.
int SoundSystem::PlaySound(const std::string& set, const std::string& group, SoundFinishedListener* listener,
                           bool loop) {
    ALfloat a = 0.0f, b = 0.0f, c = 0.0f;
    alGetListener3f(AL_POSITION, &a, &b, &c);
    return PlaySound3D(VisVector_cl(a, -c, b), set, group, listener, loop);
}

// Stopped entries are not marked finished here. CheckFinished does that on its next run, and until
// then PlaySound3D does not reuse them.
bool SoundSystem::StopSoundSet(const std::string& set) {
    bool found = false;
    for (SoundInstance& instance : m_instances) {
        if (instance.m_set != set)
            continue;
        found = true;
        if ((!instance.m_listener || instance.m_finished) && instance.m_source)
            instance.m_source->ForceStop();
    }
    return found;
}

// Works like StopSoundSet, but both names must match. An unfinished instance with a listener is
// left playing, yet still makes the answer true.
bool SoundSystem::StopGroup(const std::string& set, const std::string& group) {
    bool found = false;
    for (SoundInstance& instance : m_instances) {
        if (instance.m_set != set || instance.m_group != group)
            continue;
        found = true;
        if ((!instance.m_listener || instance.m_finished) && instance.m_source)
            instance.m_source->ForceStop();
    }
    return found;
}

void SoundSystem::StopAllOfType(int type) { AudioDevice::StopAllOfType(type); }

// A looping source counts even at a moment when it is not playing, so ScriptPlayMusic takes a
// looped track as still running.
int SoundSystem::CountPlaying(const std::string& set, const std::string& group) const {
    int count = 0;
    for (const SoundInstance& instance : m_instances)
        if (instance.m_set == set && instance.m_group == group && instance.m_source &&
            (instance.m_source->IsPlaying() || instance.m_source->IsLooping()))
            ++count;
    return count;
}

std::shared_ptr<SoundSource> SoundSystem::CreateSource(int type) { return AudioDevice::CreateSource(type, 0); }

// The steps build on each other: separators are unified first, so that the '..' test also sees
// "a\..\b", and leading ones are then cut, turning "\sound\voice\a.ogg" into "sound/voice/a.ogg".
SoundData* SoundSystem::LoadFileToMemory(const std::string& path) {
    std::string dataPath = path;
    for (char& c : dataPath)
        if (c == '\\')
            c = '/';
    // Voice lines are written "\sound\voice\...", relative to the data folders; the file layer would take a
    // leading separator for a host path.
    const size_t first = dataPath.find_first_not_of('/');
    // A path made only of separators has no first other character, so the whole string is erased
    // and the empty test below refuses it.
    dataPath.erase(0, first == std::string::npos ? dataPath.size() : first);
    if (HasParentComponent(dataPath)) {
        Vision::GetEngineLog().AddLine("Sound file '" + path + "' refused: a data path has no '..'");
        return nullptr;
    }
    if (dataPath.empty())
        return nullptr;
    IVFileInStream* file = Vision::File.Open(dataPath.c_str());
    if (!file)
        return nullptr;
    const int64_t size = file->GetSize();
    // SoundData keeps its size in an int, so a larger file is refused instead of having its size
    // cut short.
    if (size < 0 || size > INT32_MAX) {
        file->Close();
        return nullptr;
    }
    // An empty file still asks for one byte, because malloc(0) may return null and would look like
    // a lack of memory. Such a file gives a record of size 0.
    char* block = static_cast<char*>(std::malloc(size > 0 ? static_cast<size_t>(size) : 1));
    if (!block) {
        file->Close();
        return nullptr;
    }
    file->SetPos(0);
    const size_t read = size > 0 ? file->Read(block, static_cast<size_t>(size)) : 0;
    file->Close();
    // A short read counts as a failure, so a record that is returned holds the complete file.
    if (read != static_cast<size_t>(size)) {
        std::free(block);
        return nullptr;
    }
    auto* data = new SoundData;
    data->m_data = block;
    data->m_size = static_cast<int>(size);
    data->m_readPosition = 0;
    return data;
}

// Polls the sources, since they do not report their own end. The size is read again on each turn,
// so an entry appended by a listener is visited in the same pass, while a reused entry at a lower
// index waits for the next one.
void SoundSystem::CheckFinished() {
    // By index: a listener may play the next sound, which can reuse or append an entry.
    for (size_t i = 0; i < m_instances.size(); ++i) {
        SoundInstance& instance = m_instances[i];
        if (instance.m_finished || (instance.m_source && instance.m_source->IsPlaying()))
            continue;
        // Set before the listener is called: it is then told once per sound, and a sound it starts
        // may already reuse this entry.
        instance.m_finished = true;
        if (!instance.m_listener)
            continue;
        // These are copies because the callback can start a sound. That may reallocate m_instances
        // and leave the reference dangling, or overwrite this entry. The smart pointer also keeps
        // the listener alive if the entry drops it meanwhile.
        const VSmartPtr<SoundFinishedListener> listener = instance.m_listener;
        const int id = instance.m_id;
        const std::string set = instance.m_set;
        const std::string group = instance.m_group;
        listener->OnSoundFinished(id, set, group);
    }
}

bool SoundSystem::QueueSound(const std::string& set, const std::string& group, QueueAdvanceListener* listener,
                             bool allowDuplicates) {
    QueuedSound entry;
    entry.m_set = set;
    entry.m_group = group;
    entry.m_listener = listener;
    return Enqueue(std::move(entry), allowDuplicates);
}

bool SoundSystem::QueueSound3D(const VisVector_cl& position, const std::string& set, const std::string& group,
                               QueueAdvanceListener* listener, bool allowDuplicates) {
    QueuedSound entry;
    entry.m_is3D = true;
    entry.m_position[0] = position.x;
    entry.m_position[1] = position.y;
    entry.m_position[2] = position.z;
    entry.m_set = set;
    entry.m_group = group;
    entry.m_listener = listener;
    return Enqueue(std::move(entry), allowDuplicates);
}

// The front entry stays in the queue while it plays, so a size of 1 after the push means nothing
// was ahead and the sound starts now. With A playing, adding B makes the size 2, and B waits for
// A's listener.
bool SoundSystem::Enqueue(QueuedSound entry, bool allowDuplicates) {
    if (!allowDuplicates)
        for (const QueuedSound& queued : m_queue)
            if (queued.m_set == entry.m_set && queued.m_group == entry.m_group &&
                queued.m_listener.GetPtr() == entry.m_listener.GetPtr())
                return false;
    // The queue moves on only through a listener, so an entry without one gets its own.
    if (!entry.m_listener)
        entry.m_listener = new QueueAdvanceListener();
    entry.m_listener->SetPlayNext(true);
    m_queue.push_back(std::move(entry));
    if (m_queue.size() == 1)
        PlayQueued(m_queue.front());
    return true;
}

int SoundSystem::PlayQueued(const QueuedSound& entry) {
    // Copied: playing may change the queue.
    const QueuedSound sound = entry;
    if (sound.m_is3D)
        return PlaySound3D(VisVector_cl(sound.m_position[0], sound.m_position[1], sound.m_position[2]), sound.m_set,
                           sound.m_group, sound.m_listener.GetPtr(), false);
    return PlaySound(sound.m_set, sound.m_group, sound.m_listener.GetPtr(), false);
}

// The front entry is the sound that has just played, so it is removed first. With A and B queued,
// A goes, B starts and stays at the front. After the last one the queue is empty, and the next
// Enqueue starts its sound at once.
int SoundSystem::PlayNextQueued() {
    if (m_queue.empty())
        return -1;
    m_queue.pop_front();
    if (m_queue.empty())
        return -1;
    return PlayQueued(m_queue.front());
}

// The values are kept after the music ends, until the next call replaces them.
void SoundSystem::SetCurrentTrack(const SoundRecord& record) {
    m_trackName = record.m_trackname;
    m_artistName = record.m_artistname;
    m_coverFile = record.m_coverFilename;
    m_cc = record.m_cc;
}

// Loading reads the two values in the order they were written and drops them. No playing sound,
// queue entry or track data is saved.
void SoundSystem::Serialize(VArchive& ar) {
    if (ar.IsSaving()) {
        ar << static_cast<int32_t>(kSerializeVersion) << VArchive::kEndMarker;
        return;
    }
    int32_t version = 0;
    int32_t marker = 0;
    ar >> version >> marker;
}

void SoundSystem::RegisterScriptFunctions(lua_State* L) {
    if (!L)
        return;
    static const luaL_Reg functions[] = {
        {"PlaySound", &LUA_SafeFunction<&ScriptPlaySound>},
        {"PlaySound3D", &LUA_SafeFunction<&ScriptPlaySound3D>},
        {"PlayMusic", &LUA_SafeFunction<&ScriptPlayMusic>},
        {nullptr, nullptr},
    };
    luaL_register(L, "SoundSystem", functions);
    // luaL_register leaves the table on the Lua stack; popping it leaves the stack as the caller
    // had it.
    lua_pop(L, 1);
}

void SoundSystem::OnUpdateSceneFinished() {
    UpdateListener();
    m_checkTimer += Vision::Timer.GetTimeDifference();
    // With an interval of 1 second and frames of 0.4, the timer goes 0.4, 0.8, 1.2 and the check
    // runs on the third frame. The timer then restarts from zero, so a sound's end, and the next
    // queued sound, can come more than a second late.
    if (m_checkInterval < m_checkTimer) {
        CheckFinished();
        m_checkTimer = 0.0f;
    }
    // Runs on every frame, not just with the check, because streaming sources need their finished
    // buffers refilled in time.
    AudioDevice::Update();
}

// The engine has z up and OpenAL has y up, so (x, y, z) becomes (x, z, -y). An engine direction of
// (0, 1, 0) gives (0, 0, -1), OpenAL's default forward. PlaySound relies on this mapping when it
// reads the position back.
void SoundSystem::UpdateListener() {
    if (!AudioDevice::IsDeviceOpen())
        return;
    const VisContextCamera_cl* camera = VisCamera_cl::GetMainCamera();
    if (!camera)
        return;
    const VisVector_cl p = camera->GetPosition();
    const VisVector_cl d = camera->GetDirection();
    const VisVector_cl up(0.0f, 0.0f, 1.0f);
    alListener3f(AL_POSITION, p.x, p.z, -p.y);
    // OpenAL expects the forward vector first, then up. Up is the world's axis, not the camera's,
    // so camera roll does not turn the sound field.
    const ALfloat orientation[6] = {d.x, d.z, -d.y, up.x, up.z, -up.y};
    alListenerfv(AL_ORIENTATION, orientation);
}

void SoundSystem::OnGameInit() {
    m_checkInterval = 1.0f;
    m_checkTimer = 0.0f;
    if (!AudioDevice::IsDeviceOpen())
        return;
    // Within the reference distance the gain stays full; beyond it, it falls as reference /
    // (reference + rolloff * (distance - reference)). With reference 100 and kRolloff 0.09, a
    // distance of 1100 gives 100 / 190, about 0.53.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_MAX_DISTANCE, kListenerMaxDistance);
}

void SoundSystem::OnGameDeInit() {}

void SoundSystem::OnSetMasterVolume(float volume) { AudioDevice::SetMasterVolume(volume); }
void SoundSystem::OnSetMusicVolume(float volume) { AudioDevice::SetMusicVolume(volume); }
void SoundSystem::OnSetSoundVolume(float volume) { AudioDevice::SetSoundVolume(volume); }
void SoundSystem::OnSetVoiceVolume(float volume) { AudioDevice::SetVoiceVolume(volume); }
// Only stores the flag for GetInGameMusic; no sound is started or stopped here.
void SoundSystem::OnActivateInGameMusic(bool active) { m_inGameMusic = active; }

// The sound gets no listener, so a later OnStopSound with the same set and group can stop it.
void SoundSystem::OnPlaySound(std::string parameters) {
    std::string set, group;
    bool loop = false;
    ReadSoundParameters(parameters, set, group, loop);
    PlaySound(set, group, nullptr, loop);
}

// Parsed like OnPlaySound, so leaving out the set means kDefaultSet in both. The loop value is
// read but plays no part in stopping.
void SoundSystem::OnStopSound(std::string parameters) {
    std::string set, group;
    bool loop = false;
    ReadSoundParameters(parameters, set, group, loop);
    if (CountPlaying(set, group) > 0)
        StopGroup(set, group);
}

} // namespace QL
