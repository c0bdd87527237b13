/*
 * Tests how the sound section of the configuration starts, loads, follows volume signals and
 * saves. The fixture points the documents folder at a temp directory, so game.cfg is read and
 * written there. Triggering the engine's init callbacks loads the file, the section then fires
 * signals that carry its values to the audio side, and the GameDeInit signal writes the file back.
 * SignalLog records what is fired while it exists, so a test creates it just before the step whose
 * signals it wants to see.
 */
#include "media/sound/SoundConfig.h"

#include "game/signals/SignalPortTable.h"
#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "media/sound/AudioDevice.h"
#include "media/sound/SoundSystem.h"
#include "settings/config/ConfigManager.h"
#include "settings/saves/SaveGameManager.h"

#include "support/TestEnvironment.h"

#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisFile_cl.h>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace QL;

namespace {

namespace fs = std::filesystem;

// Every sound option signal fired, as "Name=value".
class SignalLog {
public:
    // The ports are registered last, once all five handlers are connected. The registry is held as
    // a shared pointer so that the destructor unregisters from the same instance.
    SignalLog() : m_registry(SignalRegistry::GetInstance()) {
        m_ports.Connect(Signals::SetMasterVolume, &SignalLog::OnMaster, this);
        m_ports.Connect(Signals::SetMusicVolume, &SignalLog::OnMusic, this);
        m_ports.Connect(Signals::SetSoundVolume, &SignalLog::OnSound, this);
        m_ports.Connect(Signals::SetVoiceVolume, &SignalLog::OnVoice, this);
        m_ports.Connect(Signals::ActivateInGameMusic, &SignalLog::OnInGameMusic, this);
        m_registry->RegisterPorts(m_ports);
    }
    // The ports hold a raw pointer to this log. Left registered, the next volume signal would call
    // into a destroyed object.
    ~SignalLog() { m_registry->UnregisterPorts(m_ports); }

    // Kept in firing order with repeats, so comparing the whole vector checks order and count as
    // well as values.
    std::vector<std::string> m_fired;

private:
    void OnMaster(float value) { m_fired.push_back("SetMasterVolume=" + std::to_string(value)); }
    void OnMusic(float value) { m_fired.push_back("SetMusicVolume=" + std::to_string(value)); }
    void OnSound(float value) { m_fired.push_back("SetSoundVolume=" + std::to_string(value)); }
    void OnVoice(float value) { m_fired.push_back("SetVoiceVolume=" + std::to_string(value)); }
    void OnInGameMusic(bool value) { m_fired.push_back(std::string("ActivateInGameMusic=") + (value ? "1" : "0")); }

    std::shared_ptr<SignalRegistry> m_registry;
    SignalPortTable m_ports;
};

// Formats a value as the handlers above do, with the six decimals of std::to_string: 0.25f for
// SetMusicVolume gives "SetMusicVolume=0.250000" on both sides.
std::string Fired(const char* name, float value) { return std::string(name) + "=" + std::to_string(value); }

class SoundConfigTest : public testing::Test {
protected:
    // The variable is changed before the save game manager is recreated, so the new instance
    // starts with the temp folder in place. Some tests call TearDown and SetUp again in a loop, so
    // this must work more than once per test.
    void SetUp() override {
        if (const char* value = std::getenv("XDG_DOCUMENTS_DIR"))
            m_savedDocuments = std::string(value);
        m_documents = tltest::MakeTempDir("documents");
        setenv("XDG_DOCUMENTS_DIR", m_documents.c_str(), 1);
        SaveGameManager::DestroyInstance();
        SaveGameManager::GetInstance()->SetBaseFolder("\\quillon games\\Throwline\\");
        // The same folder as the one passed to SetBaseFolder, written with forward slashes and no
        // trailing one. If the two differ, InstallConfig puts game.cfg where the load doesn't
        // look.
        m_baseFolder = m_documents + "/quillon games/Throwline";
        Vision::File.RemoveAllDataDirectories();
        Vision::Editor.SetInEditor(false);
        SoundSystem::GetInstance();
        auto section = std::make_unique<SoundConfig>();
        // The raw pointer is taken before the move, because the manager owns the section
        // afterwards. It is valid until ConfigManager::DestroyInstance.
        m_section = section.get();
        ConfigManager::GetInstance()->AddSection(std::move(section));
    }
    void TearDown() override {
        ConfigManager::DestroyInstance();
        SoundSystem::DestroyInstance();
        Vision::Editor.SetInEditor(false);
        SaveGameManager::DestroyInstance();
        // A variable that was not set before is removed again instead of being left empty. This
        // also lets a repeated SetUp pick up the original state once more.
        if (m_savedDocuments)
            setenv("XDG_DOCUMENTS_DIR", m_savedDocuments->c_str(), 1);
        else
            unsetenv("XDG_DOCUMENTS_DIR");
    }

    void InstallConfig(const std::string& fixture) {
        fs::create_directories(m_baseFolder);
        fs::copy_file(tltest::FixturePath("settings/config/" + fixture), m_baseFolder + "/game.cfg",
                      fs::copy_options::overwrite_existing);
    }
    static void EngineInit() { Vision::Callbacks.OnEngineInit.TriggerCallbacks(); }
    static void GameDeInit() { SignalRegistry::GetInstance()->Fire<void>(Signals::GameDeInit); }

    // The children of the written "Sound" element: comments as "<!--text-->", elements as "Name=text".
    std::vector<std::string> WrittenSection() const {
        TiXmlDocument document;
        document.Parse(tltest::ReadTextFile(m_baseFolder + "/game.cfg").c_str());
        std::vector<std::string> children;
        // A missing root or "Sound" element ends in a null pointer, so the loop doesn't run and
        // the result is empty.
        TiXmlElement* root = document.FirstChildElement("Configuration");
        TiXmlElement* sound = root ? root->FirstChildElement("Sound") : nullptr;
        for (TiXmlNode* node = sound ? sound->FirstChild() : nullptr; node; node = node->NextSibling()) {
            // Nodes that are neither comment nor element are skipped. GetText returns null for an
            // element without text, which is written as "Name=".
            if (node->ToComment())
                children.push_back(std::string("<!--") + node->Value() + "-->");
            else if (TiXmlElement* element = node->ToElement())
                children.push_back(std::string(element->Value()) + "=" +
                                   (element->GetText() ? element->GetText() : ""));
        }
        return children;
    }

    std::string m_documents;
    std::string m_baseFolder;
    // Empty when the variable was not set at the start of the test.
    std::optional<std::string> m_savedDocuments;
    SoundConfig* m_section = nullptr;
};

} // namespace

TEST_F(SoundConfigTest, StartsWithTheDefaultsAndIsFoundByItsName) {
    // No load has run yet, so these are the values the section has by itself. Music is the one
    // volume that doesn't start at 1.
    EXPECT_EQ(ConfigManager::GetInstance()->GetSection("Sound"), m_section);
    EXPECT_FLOAT_EQ(m_section->GetMaster(), 1.0f);
    EXPECT_FLOAT_EQ(m_section->GetMusic(), 0.5f);
    EXPECT_FLOAT_EQ(m_section->GetSounds(), 1.0f);
    EXPECT_FLOAT_EQ(m_section->GetVoices(), 1.0f);
    EXPECT_TRUE(m_section->GetInGameMusic());
}

TEST_F(SoundConfigTest, LoadingLimitsTheVolumesKeepsMissingValuesAndFiresAllFive) {
    // In the first three rows flagBefore is the opposite of flag, so the loaded value shows as a
    // change. In the last row it stays false although the default is true, which proves that a
    // value missing from the file is kept.
    const struct Case {
        const char* fixture;
        bool flagBefore;
        float master, music, sounds, voices;
        bool flag;
    } cases[] = {
        {"game_sound_clamped.cfg", true, 1.0f, 0.0f, 1.0f, 1.0f, false},
        {"game_sound_ingamemusic_2.cfg", false, 0.8f, 0.25f, 0.6f, 0.4f, true},
        {"game_sound_ingamemusic_abc.cfg", false, 1.0f, 0.5f, 1.0f, 1.0f, true},
        {"game_sound_no_ingamemusic.cfg", false, 1.0f, 0.5f, 1.0f, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Each row needs a new section, or volumes from the row before would pass as kept values.
        // SetUp also renews m_section, which TearDown leaves dangling.
        TearDown();
        SetUp();
        m_section->SetInGameMusic(c.flagBefore);
        InstallConfig(c.fixture);
        // Created after SetInGameMusic, so that the list holds just what the load fires.
        SignalLog log;
        EngineInit();
        EXPECT_FLOAT_EQ(m_section->GetMaster(), c.master);
        EXPECT_FLOAT_EQ(m_section->GetMusic(), c.music);
        EXPECT_FLOAT_EQ(m_section->GetSounds(), c.sounds);
        EXPECT_FLOAT_EQ(m_section->GetVoices(), c.voices);
        EXPECT_EQ(m_section->GetInGameMusic(), c.flag);
        // Exactly five signals in this order, including those for values the file doesn't give.
        EXPECT_EQ(log.m_fired,
                  (std::vector<std::string>{Fired("SetMasterVolume", c.master), Fired("SetMusicVolume", c.music),
                                            Fired("SetSoundVolume", c.sounds), Fired("SetVoiceVolume", c.voices),
                                            std::string("ActivateInGameMusic=") + (c.flag ? "1" : "0")}));
        EXPECT_FLOAT_EQ(AudioDevice::GetMasterVolume(), c.master);
        EXPECT_FLOAT_EQ(AudioDevice::GetMusicVolume(), c.music);
        EXPECT_FLOAT_EQ(AudioDevice::GetSoundVolume(), c.sounds);
        EXPECT_FLOAT_EQ(AudioDevice::GetVoiceVolume(), c.voices);
        EXPECT_EQ(SoundSystem::GetInstance()->GetInGameMusic(), c.flag);
    }
}

TEST_F(SoundConfigTest, WithoutASoundElementOrAReadableFileNothingIsFired) {
    // The text also selects the case: a non-empty one is written as game.cfg and fails to parse
    // because its elements are not closed, otherwise the fixture without a "Sound" element is
    // installed.
    for (const char* text : {"", "<Configuration><Sound>"}) {
        SCOPED_TRACE(text);
        TearDown();
        SetUp();
        fs::create_directories(m_baseFolder);
        if (*text)
            tltest::WriteTextFile(m_baseFolder + "/game.cfg", text);
        else
            InstallConfig("game_without_sound.cfg");
        m_section->SetInGameMusic(false);
        // Fired before EngineInit, when the section is not listening yet: the device takes 0.3
        // while the section stays at 0.5.
        SignalRegistry::GetInstance()->Fire<float>(Signals::SetMusicVolume, 0.3f);
        SignalLog log;
        EngineInit();
        EXPECT_TRUE(log.m_fired.empty());
        // An unreadable file resets the section; a file without the element leaves it.
        EXPECT_EQ(m_section->GetInGameMusic(), *text != '\0');
        EXPECT_FLOAT_EQ(m_section->GetMusic(), 0.5f);
        // Still 0.3. Had the load announced the section's own music volume, the device would now
        // be at 0.5.
        EXPECT_FLOAT_EQ(AudioDevice::GetMusicVolume(), 0.3f);
    }
}

TEST_F(SoundConfigTest, TheSectionFollowsTheSignalsUnclampedAndSavesTheTenChildrenInOrder) {
    InstallConfig("game_sound_ingamemusic_2.cfg");
    EngineInit();
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetMusicVolume, 0.3f);
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetVoiceVolume, 1.25f);
    EXPECT_FLOAT_EQ(m_section->GetMusic(), 0.3f);
    // Loading limits volumes to 1, but a value that arrives by signal is taken as it is.
    EXPECT_FLOAT_EQ(m_section->GetVoices(), 1.25f);
    m_section->SetInGameMusic(true);
    GameDeInit();
    // Master and Sounds come from the loaded file, Music and Voices from the two signals. The
    // numbers are written in short form, 0.3 and not 0.300000.
    EXPECT_EQ(WrittenSection(),
              (std::vector<std::string>{"<!--min. 0, max. 1-->", "Master=0.8", "<!--min. 0, max. 1-->", "Music=0.3",
                                        "<!--min. 0, max. 1-->", "Sounds=0.6", "<!--min. 0, max. 1-->", "Voices=1.25",
                                        "<!--0 or 1-->", "InGameMusic=1"}));
    // Unregistered at GameDeInit.
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetMasterVolume, 0.1f);
    // The manager keeps the section until TearDown, so it can still be read here. It holds the
    // loaded 0.8 and not the 0.1 just fired.
    EXPECT_FLOAT_EQ(m_section->GetMaster(), 0.8f);
}

TEST_F(SoundConfigTest, InTheEditorLoadAndSetDefaultsChangeNothingAndFireNothing) {
    TiXmlDocument document;
    document.Parse("<Sound><Master>0.2</Master><Music>0.1</Music><InGameMusic>0</InGameMusic></Sound>");
    // Called directly instead of through the engine callback. From here on the section follows
    // signals, which the 0.7 below relies on.
    m_section->OnEngineInit();
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetSoundVolume, 0.7f);
    Vision::Editor.SetInEditor(true);
    SignalLog log;
    m_section->Load(document.RootElement());
    m_section->SetDefaults();
    EXPECT_TRUE(log.m_fired.empty());
    EXPECT_FLOAT_EQ(m_section->GetMaster(), 1.0f);
    EXPECT_FLOAT_EQ(m_section->GetMusic(), 0.5f);
    // The 0.7 set by signal tells the two calls apart from real ones: a working SetDefaults would
    // have put it back to 1.0, just as a working Load would have set Master to 0.2.
    EXPECT_FLOAT_EQ(m_section->GetSounds(), 0.7f);
    EXPECT_TRUE(m_section->GetInGameMusic());

    Vision::Editor.SetInEditor(false);
    m_section->Load(document.RootElement());
    EXPECT_FLOAT_EQ(m_section->GetMaster(), 0.2f);
    // Five signals although the element holds three values, so the two volumes it lacks are
    // announced too.
    EXPECT_EQ(log.m_fired.size(), 5u);
    log.m_fired.clear();
    m_section->SetDefaults();
    EXPECT_TRUE(log.m_fired.empty());
    // Outside the editor the defaults do replace 0.2, 0.7 and 0.1, but silently, so the audio side
    // is not told.
    EXPECT_FLOAT_EQ(m_section->GetMaster(), 1.0f);
    EXPECT_FLOAT_EQ(m_section->GetSounds(), 1.0f);
    EXPECT_FLOAT_EQ(m_section->GetMusic(), 0.5f);
    EXPECT_TRUE(m_section->GetInGameMusic());
}

TEST_F(SoundConfigTest, ADestroyedSectionLeavesNoHandlerBehind) {
    m_section->OnEngineInit();
    // Destroys the section, so m_section must not be used after this. The signal below would reach
    // a dead handler if the section had stayed registered; the device still gets its 0.4 through
    // the sound system.
    ConfigManager::DestroyInstance();
    SignalRegistry::GetInstance()->Fire<float>(Signals::SetMasterVolume, 0.4f);
    EXPECT_FLOAT_EQ(AudioDevice::GetMasterVolume(), 0.4f);
}
