/*
 * Drives ConfigManager through its life, from engine start over game start to shutdown, and checks
 * which sections are called, in what order, and what ends up in game.cfg. RecordingSection writes
 * its calls into a log shared by the sections of a test, so the expected logs state the order
 * across sections as well. The fixture redirects the documents folder to a temporary one before
 * SaveGameManager sets its base folder, and the manager's file is then looked for there.
 * EngineInit stands for loading and GameDeInit for saving; some tests call Load and Save directly
 * to see the result they return.
 */
#include "settings/config/ConfigManager.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "settings/saves/SaveGameManager.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <platform/core/app/IVisCallbackDataObject_cl.h>
#include <platform/core/app/VisCallbackManager_cl.h>
#include <platform/core/app/VisEditorManager_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/windows/Folders.h>

#include <tinyxml.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>

using QL::ConfigManager;
using QL::ConfigSection;

namespace {

namespace fs = std::filesystem;

// Records every call, keeps one text value in a "Value" child.
class RecordingSection : public ConfigSection {
public:
    // The log is held by reference and the flag by pointer, so both must outlive the calls made on
    // the section. The flag is written in the destructor and may be null.
    RecordingSection(std::string name, std::vector<std::string>& log, bool* destroyed = nullptr)
        : m_name(std::move(name)), m_log(log), m_destroyed(destroyed) {}
    ~RecordingSection() override {
        if (m_destroyed)
            *m_destroyed = true;
    }

    // A missing or empty Value gives an empty text, which differs from both "constructed" and
    // "default".
    void Load(TiXmlElement* element) override {
        TiXmlElement* value = element->FirstChildElement("Value");
        m_value = value && value->GetText() ? value->GetText() : "";
        Record("Load");
    }
    void Save(TiXmlElement* element) override {
        // The manager must hand over a new element that already bears the section's name and has
        // no children.
        EXPECT_EQ(nullptr, element->FirstChild());
        EXPECT_EQ(m_name, element->Value());
        TiXmlElement value("Value");
        value.InsertEndChild(TiXmlText(m_value.c_str()));
        // InsertEndChild stores a copy, so the text has to be inside value before value goes into
        // the element.
        element->InsertEndChild(value);
        Record("Save");
    }
    void SetDefaults() override {
        m_value = "default";
        Record("SetDefaults");
    }
    void OnEngineInit() override { Record("OnEngineInit"); }
    void OnGameDeInit() override { Record("OnGameDeInit"); }
    std::string GetName() const override { return m_name; }
    void OnGameInit() override { Record("OnGameInit"); }

    // "constructed", "default" and a text from a file tell three histories apart: neither call
    // made, SetDefaults called, or Load called.
    std::string m_value = "constructed";

private:
    void Record(const char* operation) { m_log.push_back(m_name + ":" + operation); }

    std::string m_name;
    std::vector<std::string>& m_log;
    bool* m_destroyed;
};

using Log = std::vector<std::string>;

class ConfigManagerTest : public testing::Test {
protected:
    // The order matters: the variable has to point to the temporary folder before SaveGameManager
    // is created anew and given its base folder. The manager under test is dropped last, so that a
    // test begins without sections, mounted folders or editor mode.
    void SetUp() override {
        if (const char* value = std::getenv("XDG_DOCUMENTS_DIR"))
            m_savedDocuments = std::string(value);
        m_documents = tltest::MakeTempDir("documents");
        setenv("XDG_DOCUMENTS_DIR", m_documents.c_str(), 1);
        QL::SaveGameManager::DestroyInstance();
        // Given with backslashes, but found on disk under the forward-slash path in m_baseFolder.
        QL::SaveGameManager::GetInstance()->SetBaseFolder("\\quillon games\\Throwline\\");
        m_baseFolder = m_documents + "/quillon games/Throwline";
        Vision::File.RemoveAllDataDirectories();
        Vision::Editor.SetInEditor(false);
        ConfigManager::DestroyInstance();
    }
    void TearDown() override {
        ConfigManager::DestroyInstance();
        Vision::Editor.SetInEditor(false);
        Vision::File.RemoveAllDataDirectories();
        QL::SaveGameManager::DestroyInstance();
        // The fallback test leaves a game.cfg in the working folder, where later tests would find
        // it. Removing a file that does not exist is no error here.
        fs::remove(fs::path(GetCurrentFolder()) / "game.cfg");
        // A variable that was not set before is unset again rather than left empty.
        if (m_savedDocuments)
            setenv("XDG_DOCUMENTS_DIR", m_savedDocuments->c_str(), 1);
        else
            unsetenv("XDG_DOCUMENTS_DIR");
    }

    // Sound first, then Graphics: the walks must still go by name.
    ConfigManager* MakeManager() {
        ConfigManager* manager = ConfigManager::GetInstance();
        auto sound = std::make_unique<RecordingSection>("Sound", m_log);
        auto graphics = std::make_unique<RecordingSection>("Graphics", m_log);
        // The raw pointers are taken before the move, since the manager owns the sections
        // afterwards. They are valid until the section is replaced or the manager destroyed.
        m_sound = sound.get();
        m_graphics = graphics.get();
        manager->AddSection(std::move(sound));
        manager->AddSection(std::move(graphics));
        return manager;
    }

    void InstallConfig(const std::string& fixture) {
        // Without the overwrite option the copy would throw if a game.cfg were already in place.
        fs::copy_file(tltest::FixturePath("settings/config/" + fixture), m_baseFolder + "/game.cfg",
                      fs::copy_options::overwrite_existing);
    }

    std::string WrittenConfig() const { return tltest::ReadTextFile(m_baseFolder + "/game.cfg"); }

    // Engine start arrives through an engine callback, while game start and end come through the
    // SignalRegistry; the manager has to be connected to both.
    static void EngineInit() { Vision::Callbacks.OnEngineInit.TriggerCallbacks(); }
    static void GameInit() { QL::SignalRegistry::GetInstance()->Fire<void>(QL::Signals::GameInit); }
    static void GameDeInit() { QL::SignalRegistry::GetInstance()->Fire<void>(QL::Signals::GameDeInit); }

    // The element names below the root, in file order.
    static std::vector<std::string> RootChildren(const std::string& text) {
        // A text without a Configuration root gives an empty list.
        TiXmlDocument doc;
        doc.Parse(text.c_str());
        std::vector<std::string> names;
        if (TiXmlElement* root = doc.FirstChildElement("Configuration"))
            for (TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
                names.push_back(child->Value());
        return names;
    }

    std::string m_documents;
    std::string m_baseFolder;
    // Empty means the variable was not set at all, which is not the same as being set to an empty
    // text.
    std::optional<std::string> m_savedDocuments;
    Log m_log;
    // Not owned; the manager holds the sections. Both stay null in tests that do not call
    // MakeManager.
    RecordingSection* m_sound = nullptr;
    RecordingSection* m_graphics = nullptr;
};

TEST_F(ConfigManagerTest, FirstStartGivesDefaultsAndWritesTheWholeFileAtGameDeInit) {
    MakeManager();
    EngineInit();
    // Sound was added first, yet Graphics leads in both walks. All sections hear of the engine
    // before the first one gets its defaults.
    EXPECT_EQ((Log{"Graphics:OnEngineInit", "Sound:OnEngineInit", "Graphics:SetDefaults", "Sound:SetDefaults"}), m_log);
    m_log.clear();
    GameInit();
    EXPECT_EQ((Log{"Graphics:OnGameInit", "Sound:OnGameInit"}), m_log);
    m_log.clear();
    // Giving out defaults does not write them; the file appears at game end.
    EXPECT_FALSE(fs::exists(m_baseFolder + "/game.cfg"));
    GameDeInit();
    // Every section is saved before the first is told of the game's end, so a section may drop its
    // state in OnGameDeInit without losing it in the file.
    EXPECT_EQ((Log{"Graphics:Save", "Sound:Save", "Graphics:OnGameDeInit", "Sound:OnGameDeInit"}), m_log);

    const std::string text = WrittenConfig();
    // Position 0 makes this a prefix check: declaration, warning, name, and then Graphics with the
    // value that SetDefaults gave it.
    EXPECT_EQ(0u, text.find("<?xml version=\"1.0\" encoding=\"iso-8859-15\" standalone=\"yes\" ?>\n"
                            "<!--Warning: change on own risk!-->\n"
                            "<Configuration>\n"
                            "    <Name>TL Courtwerk</Name>\n"
                            "    <Graphics>\n"
                            "        <Value>default</Value>\n"))
        << text;
    EXPECT_EQ((std::vector<std::string>{"Name", "Graphics", "Sound"}), RootChildren(text));
    for (const auto& entry : fs::directory_iterator(m_baseFolder))
        EXPECT_EQ("game.cfg", entry.path().filename()) << "no temporary file stays behind";
}

TEST_F(ConfigManagerTest, ASectionWithoutElementGetsNeitherLoadNorDefaults) {
    InstallConfig("game_without_sound.cfg");
    MakeManager();
    EngineInit();
    // The file was read, so nobody gets defaults; Sound has no element in it and therefore gets no
    // Load either.
    EXPECT_EQ((Log{"Graphics:OnEngineInit", "Sound:OnEngineInit", "Graphics:Load"}), m_log);
    EXPECT_EQ("from file", m_graphics->m_value);
    EXPECT_EQ("constructed", m_sound->m_value);
    GameDeInit();
    // Saving does not depend on what was loaded: Sound is written although the old file lacked it.
    EXPECT_EQ((std::vector<std::string>{"Name", "Graphics", "Sound"}), RootChildren(WrittenConfig()));
}

TEST_F(ConfigManagerTest, UnknownElementsAreIgnoredAndGoneAfterTheNextSave) {
    InstallConfig("game_unknown_element.cfg");
    MakeManager();
    EngineInit();
    EXPECT_EQ("graphics", m_graphics->m_value);
    EXPECT_EQ("sound", m_sound->m_value);
    GameDeInit();
    const std::string text = WrittenConfig();
    EXPECT_EQ((std::vector<std::string>{"Name", "Graphics", "Sound"}), RootChildren(text));
    // The saved file holds what the registered sections write and carries nothing over from the
    // file that was read.
    EXPECT_EQ(std::string::npos, text.find("Joystick"));
}

TEST_F(ConfigManagerTest, AFileWithoutConfigurationRootLoadsNothingAndGivesNoDefaults) {
    InstallConfig("game_without_root.cfg");
    ConfigManager* manager = MakeManager();
    // True means the file was found and parsed, not that a section received anything. Compare the
    // unparseable file, which gives false and defaults.
    EXPECT_TRUE(manager->Load());
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ("constructed", m_graphics->m_value);
}

TEST_F(ConfigManagerTest, AnUnparseableFileGivesDefaults) {
    // Neither element is closed, so the text is not well-formed XML.
    tltest::WriteTextFile(m_baseFolder + "/game.cfg", "<Configuration><Graphics>");
    ConfigManager* manager = MakeManager();
    EXPECT_FALSE(manager->Load());
    EXPECT_EQ((Log{"Graphics:SetDefaults", "Sound:SetDefaults"}), m_log);
}

TEST_F(ConfigManagerTest, TheWorkingFolderBesideTheMountedDataFolderIsTheFallback) {
    const std::string working = GetCurrentFolder();
    fs::create_directories(working + "/data");
    ASSERT_TRUE(Vision::File.AddDataDirectory((working + "\\data").c_str()));
    // This copy has no overwrite option and throws if a game.cfg is already there, so it relies on
    // TearDown having cleaned the working folder.
    fs::copy_file(tltest::FixturePath("settings/config/game_without_sound.cfg"), working + "/game.cfg");
    MakeManager();
    EngineInit();
    // The two fixtures differ in the Graphics text, "from file" here and "graphics" in the one
    // installed below, which shows which file was read.
    EXPECT_EQ("from file", m_graphics->m_value);

    // The user's own file comes first.
    InstallConfig("game_unknown_element.cfg");
    m_log.clear();
    EXPECT_TRUE(ConfigManager::GetInstance()->Load());
    EXPECT_EQ("graphics", m_graphics->m_value);
}

TEST_F(ConfigManagerTest, NoFileOutsideTheWorkingFolderIsRead) {
    // A data folder outside the working folder: the game.cfg above it is not the game's.
    const std::string outside = tltest::MakeTempDir("outside");
    ASSERT_TRUE(Vision::File.AddDataDirectory(outside.c_str()));
    // The file sits one level above the working folder. With the working folder itself mounted
    // below, a step up from the data folder would lead straight to it.
    const fs::path above = fs::current_path().parent_path() / "game.cfg";
    fs::copy_file(tltest::FixturePath("settings/config/game_without_sound.cfg"), above,
                  fs::copy_options::overwrite_existing);
    // Nor does a data path climb out of its folder.
    ASSERT_TRUE(Vision::File.AddDataDirectory(GetCurrentFolder().c_str()));
    ConfigManager* manager = MakeManager();
    // False together with the default value shows that the file above was not used.
    EXPECT_FALSE(manager->Load());
    EXPECT_EQ("default", m_graphics->m_value);
    // TearDown clears the working folder but not its parent, so the file is removed here.
    fs::remove(above);
}

TEST_F(ConfigManagerTest, SectionsAreFoundByTheirExactName) {
    ConfigManager* manager = MakeManager();
    EXPECT_EQ(m_graphics, manager->GetSection("Graphics"));
    EXPECT_EQ(m_sound, manager->GetSection("Sound"));
    // Upper and lower case count, and a name that is not found gives null.
    EXPECT_EQ(nullptr, manager->GetSection("graphics"));
    EXPECT_EQ(nullptr, manager->GetSection(""));
}

TEST_F(ConfigManagerTest, AddingASectionUnderATakenNameDestroysTheEarlierOne) {
    ConfigManager* manager = MakeManager();
    bool destroyed = false;
    manager->AddSection(std::make_unique<RecordingSection>("Audio", m_log, &destroyed));
    // The replacement gets a log of its own, and its pointer is taken before ownership passes to
    // the manager.
    Log otherLog;
    auto replacement = std::make_unique<RecordingSection>("Audio", otherLog);
    RecordingSection* kept = replacement.get();
    manager->AddSection(std::move(replacement));
    // The earlier section dies inside AddSection, not later with the manager.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(kept, manager->GetSection("Audio"));
}

TEST_F(ConfigManagerTest, ASectionWithoutNameIsKeptButSkippedByEveryWalk) {
    ConfigManager* manager = MakeManager();
    Log unnamedLog;
    manager->AddSection(std::make_unique<RecordingSection>("", unnamedLog));
    EngineInit();
    GameInit();
    GameDeInit();
    // Load, defaults, save and the three notifications all pass it by, and the file below gets no
    // element for it.
    EXPECT_TRUE(unnamedLog.empty());
    EXPECT_EQ((std::vector<std::string>{"Name", "Graphics", "Sound"}), RootChildren(WrittenConfig()));
}

TEST_F(ConfigManagerTest, InsideTheEditorTheFileIsReadButNeverWritten) {
    Vision::Editor.SetInEditor(true);
    InstallConfig("game_without_sound.cfg");
    // The text is kept for a byte comparison after the game's end.
    const std::string before = WrittenConfig();
    MakeManager();
    EngineInit();
    EXPECT_EQ("from file", m_graphics->m_value);
    m_log.clear();
    // With a changed value, a save would produce a different file and so be noticed.
    m_graphics->m_value = "changed";
    GameDeInit();
    // In the editor the game's end is ignored as a whole: there is no Save, and no OnGameDeInit
    // either.
    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(before, WrittenConfig());
}

TEST_F(ConfigManagerTest, OnlyTheEngineInitialisedCallbackIsHandled) {
    ConfigManager* manager = MakeManager();
    EXPECT_TRUE(Vision::Callbacks.OnEngineInit.IsRegistered(manager));
    // A data object from another callback, and then a null one, must both pass without reaching a
    // section.
    IVisCallbackDataObject_cl frame(&Vision::Callbacks.OnFrameUpdate);
    manager->HandleEngineCallback(&frame);
    manager->HandleEngineCallback(nullptr);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(ConfigManagerTest, DestructionDisconnectsEverythingAndDestroysTheSections) {
    ConfigManager* manager = ConfigManager::GetInstance();
    bool destroyed = false;
    manager->AddSection(std::make_unique<RecordingSection>("Graphics", m_log, &destroyed));
    ConfigManager::DestroyInstance();
    EXPECT_TRUE(destroyed);
    // The count covers all listeners, so nobody else may be connected at this point either.
    EXPECT_EQ(0, Vision::Callbacks.OnEngineInit.GetCallbackCount());
    // The three events are fired once more after the destruction; a connection left behind would
    // now call into a destroyed manager or write a file.
    EngineInit();
    GameInit();
    GameDeInit();
    EXPECT_TRUE(m_log.empty());
    EXPECT_FALSE(fs::exists(m_baseFolder + "/game.cfg"));
}

// A file size limit makes every write past a few bytes fail, as a full disk would.
class FileSizeLimit {
public:
    // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write call returns an error instead, and that is what the manager has to
    // handle.
    explicit FileSizeLimit(rlim_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again later.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal handler, so there is no moment with the low limit
        // and the default action together.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

TEST_F(ConfigManagerTest, AFailedWriteLeavesTheOldFileByteIdentical) {
    const std::string old = "<Configuration><Graphics><Value>\xFC old</Value></Graphics></Configuration>\n";
    tltest::WriteTextFile(m_baseFolder + "/game.cfg", old);
    ConfigManager* manager = MakeManager();
    {
        // The limit holds for the whole process, hence the narrow scope: it must be gone before
        // the test writes or saves anything else. 16 bytes are fewer than the XML declaration
        // needs.
        FileSizeLimit limit(16);
        EXPECT_FALSE(manager->Save());
    }
    // The failed save writes a report into the working folder.
    fs::remove("Report.log");
    EXPECT_EQ(old, WrittenConfig());
    for (const auto& entry : fs::directory_iterator(m_baseFolder))
        EXPECT_EQ("game.cfg", entry.path().filename()) << "the temporary file is removed";
    // The same call succeeds without the limit, so the failure above came from the limit alone.
    EXPECT_TRUE(manager->Save());
    EXPECT_NE(old, WrittenConfig());
}

TEST_F(ConfigManagerTest, AFailedWriteIsReportedWithThePathAsTheSystemWritesIt) {
    // A folder under the file's own name cannot be replaced by a file, which gives a failure with
    // a known system message.
    fs::create_directories(m_baseFolder + "/game.cfg");
    ConfigManager* manager = MakeManager();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager->Save());
    // On standard error, and in Report.log at once: the save at shutdown comes after the last report save.
    const std::string message = "The settings could not be saved to " + m_baseFolder + "/game.cfg (Is a directory).";
    // The comparison is for equality, so nothing else may be printed during the save.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), message + "\n");
    const std::string report = tltest::ReadTextFile("Report.log");
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // report begins.
    EXPECT_EQ(report.rfind("Save report...", 0), 0u) << report;
    EXPECT_NE(report.find(message), std::string::npos) << report;
    fs::remove("Report.log");
}

TEST_F(ConfigManagerTest, SectionTextsPassThroughAsBytes) {
    ConfigManager* manager = MakeManager();
    // Bytes above 0x7F that are not valid UTF-8. They must reach the file unchanged, neither
    // converted nor written as character references.
    m_graphics->m_value = "Gr\xFC\xDF \xA4";
    ASSERT_TRUE(manager->Save());
    EXPECT_NE(std::string::npos, WrittenConfig().find("<Value>Gr\xFC\xDF \xA4</Value>"));
    // Emptied first, so that the value compared below can only come from Load.
    m_graphics->m_value.clear();
    ASSERT_TRUE(manager->Load());
    EXPECT_EQ("Gr\xFC\xDF \xA4", m_graphics->m_value);
}

} // namespace
