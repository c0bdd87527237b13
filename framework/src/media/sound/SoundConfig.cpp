/*
 * Loads and saves the sound section of an XML configuration: four volumes and the in-game music
 * switch. Load reads the values and then fires one signal for each, so that whoever listens
 * applies them; the section listens to the same signals, and Save writes the members as they
 * stand. The constructor only connects the handlers to ports; they are registered in OnEngineInit
 * and unregistered in OnGameDeInit.
 */
#include "media/sound/SoundConfig.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"

#include <platform/base/XMLHelper.h>
#include <platform/core/app/VisEditorManager_cl.h>

#include <tinyxml.h>

#include <algorithm>

namespace QL {

namespace {

constexpr const char* kVolumeComment = "min. 0, max. 1";
constexpr const char* kSwitchComment = "0 or 1";

// Null stands for every kind of absence: no parent element, no such child, or a child without
// text.
const char* ChildText(TiXmlElement* element, const char* name) {
    TiXmlElement* child = element ? element->FirstChildElement(name) : nullptr;
    const char* text = child ? child->GetText() : nullptr;
    return text && *text ? text : nullptr;
}

// A value out of range is limited, not refused; a child without a number keeps the value.
void ReadVolume(TiXmlElement* element, const char* name, float& volume) {
    const char* text = ChildText(element, name);
    float value = 0.0f;
    if (!text || XMLHelper::StringToFloats(text, &value, 1) < 1)
        return;
    volume = std::clamp(value, 0.0f, 1.0f);
}

// TinyXML stores a copy of what is inserted, so the child gets its text first and may then go out
// of scope.
void AppendChild(TiXmlElement* element, const char* comment, const char* name, const std::string& text) {
    element->InsertEndChild(TiXmlComment(comment));
    TiXmlElement child(name);
    child.InsertEndChild(TiXmlText(text.c_str()));
    element->InsertEndChild(child);
}

} // namespace

SoundConfig::SoundConfig() : m_registry(SignalRegistry::GetInstance()) {
    m_ports.Connect(Signals::SetMasterVolume, &SoundConfig::OnSetMasterVolume, this);
    m_ports.Connect(Signals::SetMusicVolume, &SoundConfig::OnSetMusicVolume, this);
    m_ports.Connect(Signals::SetSoundVolume, &SoundConfig::OnSetSoundVolume, this);
    m_ports.Connect(Signals::SetVoiceVolume, &SoundConfig::OnSetVoiceVolume, this);
    m_ports.Connect(Signals::ActivateInGameMusic, &SoundConfig::OnActivateInGameMusic, this);
}

// A section destroyed without OnGameDeInit (a start that failed later) leaves no handler behind.
SoundConfig::~SoundConfig() { m_registry->UnregisterPorts(m_ports); }

void SoundConfig::Load(TiXmlElement* element) {
    // In the editor neither Load nor SetDefaults touches the values, and no signal is fired.
    if (Vision::Editor.IsInEditor())
        return;
    ReadVolume(element, "Master", m_master);
    ReadVolume(element, "Music", m_music);
    ReadVolume(element, "Sounds", m_sounds);
    ReadVolume(element, "Voices", m_voices);
    if (const char* text = ChildText(element, "InGameMusic")) {
        int value = 1;
        // Text that is not a number turns the music on, as does any number but 0. A missing child
        // is different: it keeps the current value.
        if (XMLHelper::StringToInts(text, &value, 1) < 1)
            value = 1;
        m_inGameMusic = value != 0;
    }
    // Copied first: the section's own handlers store each value again as it is fired.
    const float master = m_master, music = m_music, sounds = m_sounds, voices = m_voices;
    const bool inGameMusic = m_inGameMusic;
    // Fired even when the element is null or has no children, so listeners then receive the values
    // held so far.
    m_registry->Fire<float>(Signals::SetMasterVolume, master);
    m_registry->Fire<float>(Signals::SetMusicVolume, music);
    m_registry->Fire<float>(Signals::SetSoundVolume, sounds);
    m_registry->Fire<float>(Signals::SetVoiceVolume, voices);
    m_registry->Fire<bool>(Signals::ActivateInGameMusic, inGameMusic);
}

void SoundConfig::Save(TiXmlElement* element) {
    if (!element)
        return;
    // The comment node precedes its value, so the file shows the permitted range above each
    // setting.
    AppendChild(element, kVolumeComment, "Master", XMLHelper::FloatsToString(&m_master, 1));
    AppendChild(element, kVolumeComment, "Music", XMLHelper::FloatsToString(&m_music, 1));
    AppendChild(element, kVolumeComment, "Sounds", XMLHelper::FloatsToString(&m_sounds, 1));
    AppendChild(element, kVolumeComment, "Voices", XMLHelper::FloatsToString(&m_voices, 1));
    const int inGameMusic = m_inGameMusic ? 1 : 0;
    AppendChild(element, kSwitchComment, "InGameMusic", XMLHelper::IntsToString(&inGameMusic, 1));
}

void SoundConfig::SetDefaults() {
    if (Vision::Editor.IsInEditor())
        return;
    // Sets the members without firing signals; listeners hear of these values only when a later
    // Load sends them.
    m_master = 1.0f;
    m_music = 0.5f;
    m_sounds = 1.0f;
    m_voices = 1.0f;
    m_inGameMusic = true;
}

void SoundConfig::OnEngineInit() { m_registry->RegisterPorts(m_ports); }

void SoundConfig::OnGameDeInit() { m_registry->UnregisterPorts(m_ports); }

} // namespace QL
