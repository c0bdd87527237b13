#pragma once

#include "game/entities/BaseEntity.h"

#include <deque>
#include <memory>

class VArchive;

namespace QL {

class SoundSource;

// Plays a group of "SOUND_SET_AMBIENT" at its position for as long as it exists. A group of one file loops; a
// group of several plays file after file, each starting one second before the one before it ends, so that the
// ambience never pauses. Its sources are its own, outside the sound system's instances.
class AmbientSoundEntity : public BaseEntity {
    V_DECLARE_DYNCREATE(AmbientSoundEntity)
    V_DECLARE_VARTABLE(AmbientSoundEntity)

public:
    static constexpr int kArchiveVersion = 1;
    // The text field, terminator included.
    static constexpr int kTextSize = 256;
    static constexpr const char* kSoundSet = "SOUND_SET_AMBIENT";
    // The next file starts this long before the current one ends.
    static constexpr float kOverlapSeconds = 1.0f;

    AmbientSoundEntity();
    ~AmbientSoundEntity() override;

    // The engine entity first, then version 1, GroupID, sound count, the three distances, end marker.
    void Serialize(VArchive& ar) override;
    void InitFunction() override;
    void DeInitFunction() override;
    // Every frame, also inside the editor.
    void ThinkFunction() override;

    // Starts the group's next file; nothing for a missing group, a group without files or an unreadable file.
    void StartSound();

    const std::deque<std::shared_ptr<SoundSource>>& GetSources() const { return m_sources; }
    const char* GetGroupID() const { return m_szGroupID; }
    int GetSoundCount() const { return m_iSoundCount; }
    float GetRolloff() const { return m_fRolloff; }
    float GetMaxDistance() const { return m_fMaxDistance; }
    float GetReferenceDistance() const { return m_fReferenceDistance; }
    float GetElapsed() const { return m_fElapsed; }

private:
    std::deque<std::shared_ptr<SoundSource>> m_sources;
    char m_szGroupID[kTextSize] = {};
    int m_iSoundCount = 0;
    float m_fRolloff = 1.0f;
    float m_fMaxDistance = 10000.0f;
    float m_fReferenceDistance = 1.0f;
    float m_fElapsed = 0.0f;
};

} // namespace QL
