#pragma once

#include "game/entities/BaseEntity.h"

#include <memory>
#include <string>

class VArchive;

namespace QL {

class SoundSource;

// Plays one sound file of the data folders at its position, once or looped, from its initialisation to its
// de-initialisation; the voice volume governs it.
class SoundEntity : public BaseEntity {
    V_DECLARE_DYNCREATE(SoundEntity)
    V_DECLARE_VARTABLE(SoundEntity)

public:
    static constexpr int kArchiveVersion = 1;
    // The text field, terminator included.
    static constexpr int kTextSize = 256;

    SoundEntity();
    ~SoundEntity() override;

    // The engine entity first, then version 1, SoundFilename, Looping, the three distances, play time, end
    // marker. The play time is kept when loading, not applied: a loaded entity starts from the beginning.
    void Serialize(VArchive& ar) override;
    void InitFunction() override;
    void DeInitFunction() override;
    // Switches itself off: the entity never thinks.
    void ThinkFunction() override;

    // A stored text of the sound entities: bounded by the bytes left in the archive, then cut to the field's
    // 255 characters. False when the archive has failed.
    static bool ReadArchiveText(VArchive& ar, std::string& text);

    const std::shared_ptr<SoundSource>& GetSource() const { return m_source; }
    const char* GetSoundFilename() const { return m_szSoundFilename; }
    bool GetLooping() const { return m_bLooping; }
    float GetRolloff() const { return m_fRolloff; }
    float GetMaxDistance() const { return m_fMaxDistance; }
    float GetReferenceDistance() const { return m_fReferenceDistance; }
    float GetPlayTime() const { return m_fPlayTime; }

private:
    std::shared_ptr<SoundSource> m_source;
    char m_szSoundFilename[kTextSize] = {};
    bool m_bLooping = false;
    float m_fRolloff = 1.0f;
    float m_fMaxDistance = 10000.0f;
    float m_fReferenceDistance = 1.0f;
    float m_fPlayTime = 0.0f;
};

} // namespace QL
