#pragma once

#include "game/signals/SignalPortTable.h"
#include "settings/config/ConfigSection.h"

#include <memory>
#include <string>

namespace QL {

class SignalRegistry;

// The "Sound" section of game.cfg: the four volumes and the in-game music switch. Loading hands the values to
// the sound system through the volume signals; the section follows the same signals, so it always holds the
// levels last set anywhere in the game.
class SoundConfig : public ConfigSection {
public:
    static constexpr const char* kName = "Sound";

    SoundConfig();
    ~SoundConfig() override;
    SoundConfig(const SoundConfig&) = delete;
    SoundConfig& operator=(const SoundConfig&) = delete;

    void Load(TiXmlElement* element) override;
    void Save(TiXmlElement* element) override;
    void SetDefaults() override;
    void OnEngineInit() override;
    void OnGameDeInit() override;
    std::string GetName() const override { return kName; }
    void OnGameInit() override {}

    float GetMaster() const { return m_master; }
    float GetMusic() const { return m_music; }
    float GetSounds() const { return m_sounds; }
    float GetVoices() const { return m_voices; }
    bool GetInGameMusic() const { return m_inGameMusic; }
    // The options screen's switch: stored, no signal.
    void SetInGameMusic(bool inGameMusic) { m_inGameMusic = inGameMusic; }

private:
    void OnSetMasterVolume(float volume) { m_master = volume; }
    void OnSetMusicVolume(float volume) { m_music = volume; }
    void OnSetSoundVolume(float volume) { m_sounds = volume; }
    void OnSetVoiceVolume(float volume) { m_voices = volume; }
    void OnActivateInGameMusic(bool active) { m_inGameMusic = active; }

    SignalPortTable m_ports;
    std::shared_ptr<SignalRegistry> m_registry;
    float m_master = 1.0f;
    float m_music = 0.5f;
    float m_sounds = 1.0f;
    float m_voices = 1.0f;
    bool m_inGameMusic = true;
};

} // namespace QL
