/*
 * Drives GameApplication through its life and checks what each stage leaves behind: the registry
 * values, the mounted data folders, the managers, the engine settings, the signals and the
 * registered types. The path tests call InitPaths alone on folder layouts they build themselves.
 * The other tests with an application go on to InitGame or run the whole of Init, and several shut
 * down again to check the way back. Singletons, the mounted folders, the registry key and the step
 * observer are shared by the whole process, so tests reset what they change or would otherwise
 * read again. The expected manager and class orders stand in tables that are compared element by
 * element.
 */
#include "game/GameApplicationTestSupport.h"

#include "game/AI/Players/AIScriptTestSupport.h"

#include "Game/AI/Players/TL_AIManager.h"
#include "Game/Components/TL_BallManager.h"
#include "Game/States/TL_ProfileManager.h"
#include "game/core/GameManager.h"
#include "game/core/TimeManager.h"
#include "game/core/WorldManager.h"
#include "game/entities/GameLogic.h"
#include "game/signals/Signals.h"
#include "game/support/ModelManager.h"
#include "media/sound/AudioDevice.h"
#include "media/sound/SoundConfig.h"
#include "media/sound/SoundSystem.h"
#include "settings/config/ConfigManager.h"
#include "settings/config/ControlsConfig.h"
#include "settings/config/EffectsManager.h"
#include "settings/config/GraphicsConfig.h"
#include "settings/localization/Localization.h"
#include "settings/localization/RegistryText.h"
#include "settings/profile/ProfileStore.h"

#include "platform/base/TestZip.h"
#include "support/ChildProcess.h"

#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisProfiling_cl.h>
#include <platform/core/render/VisRenderContextManager_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisRenderer_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/engineplugin/IVScriptManager.h>
#include <platform/physics/NxPhysicsSDK.h>
#include <platform/physics/NxScene.h>
#include <platform/physics/vPhysXModule.h>
#include <platform/windows/Registry.h>
#include <platform/windows/Window.h>

#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <platform/base/VType.h>
#include <platform/base/input/VInputDeviceManagerPC.h>
#include <platform/base/input/VInputInjection.h>

#include <lua.hpp>
#include <tinyxml.h>

#include <algorithm>
#include <iterator>

using namespace QL;
using apptest::Trace;

namespace {

// Gives the text "<no key>" when the registry key itself cannot be opened, so that a test can tell
// a machine without the key from one whose value is wrong.
std::string ReadSetting(const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyA(HKEY_CURRENT_USER, Localization::kRegistryKeyPath, &key) != ERROR_SUCCESS)
        return "<no key>";
    const std::string value = RegistryText::Read(key, name);
    RegCloseKey(key);
    return value;
}

// Creates the key when it does not exist yet, so a test can store a value before InitPaths has
// ever run. A failed assertion leaves just this helper; the calling test goes on.
void WriteSetting(const char* name, const std::string& value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, Localization::kRegistryKeyPath, &key), ERROR_SUCCESS);
    // A REG_SZ value is stored with its terminating zero, hence size() + 1: "de" is written as 3
    // bytes.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), DWORD(value.size() + 1));
    RegCloseKey(key);
}

// Lists the data directories in the order in which the engine holds them, which lets the tests
// compare the mount order too. Names below the folder are made relative: with folder "/t/case" the
// entry "/t/case/language/de" becomes "language/de". A directory elsewhere keeps its full path and
// so shows up as a difference.
std::vector<std::string> MountedNames(const std::string& folder) {
    std::vector<std::string> names;
    for (int i = 0; i < VisFile_cl::GetNumDataDirectories(); ++i) {
        std::string path = VisFile_cl::GetDataDirectory(i);
        // The folder must come without a trailing slash, because the cut takes one character more
        // than its length to drop the separator.
        if (path.rfind(folder, 0) == 0)
            path = path.substr(folder.size() + 1);
        names.push_back(path);
    }
    return names;
}

// The two manager lists of the game, in the order of creation and of destruction.
const char* const kCreationList[29] = {"SoundSystem",         "VideoManager",      "AnimationConfigManager",
                                       "GuiManager",          "HudManager",        "WorldManager",
                                       "GameManager",         "ModelManager",      "ConfigManager",
                                       "TL_AIManager",        "GameSetup",         "TL_BallManager",
                                       "DatabaseManager",     "TL_SelectionLogic", "PhysicsMaterialManager",
                                       "TL_StatisticManager", "TimeManager",       "ControlsConfig",
                                       "GamepadCalibration",  "EffectsManager",    "MouseManager",
                                       "InputMapper",         "TL_ClothManager",   "FadeOutManager",
                                       "ProfileStore",        "TL_ProfileManager", "TL_AchievementHelper",
                                       "TL_InfoOverlay",      "DialogManager"};
// This is not the creation order reversed, so it has to be kept by hand. SoundSystem, for example,
// is created first but destroyed fourteenth, and from TL_SelectionLogic on the managers go mostly
// in the order in which they came, except that InputMapper goes before MouseManager.
const char* const kDestructionList[29] = {"DialogManager",
                                          "TL_ProfileManager",
                                          "DatabaseManager",
                                          "GameSetup",
                                          "TL_BallManager",
                                          "TL_AIManager",
                                          "ConfigManager",
                                          "ModelManager",
                                          "GameManager",
                                          "WorldManager",
                                          "HudManager",
                                          "GuiManager",
                                          "AnimationConfigManager",
                                          "SoundSystem",
                                          "VideoManager",
                                          "TL_SelectionLogic",
                                          "PhysicsMaterialManager",
                                          "TL_StatisticManager",
                                          "TimeManager",
                                          "ControlsConfig",
                                          "GamepadCalibration",
                                          "EffectsManager",
                                          "InputMapper",
                                          "MouseManager",
                                          "TL_ClothManager",
                                          "FadeOutManager",
                                          "ProfileStore",
                                          "TL_AchievementHelper",
                                          "TL_InfoOverlay"};

// The managers that exist so far, each with its place in both lists.
const std::vector<std::string> kExistingManagers = {
    "SoundSystem",       "VideoManager",           "AnimationConfigManager", "WorldManager",        "GameManager",
    "ModelManager",      "ConfigManager",          "DatabaseManager",        "TL_StatisticManager", "TimeManager",
    "ControlsConfig",    "GamepadCalibration",     "MouseManager",           "InputMapper",         "ProfileStore",
    "TL_ProfileManager", "PhysicsMaterialManager", "EffectsManager",         "TL_BallManager",      "TL_SelectionLogic",
    "TL_AIManager"};

// The result follows the order of the list passed in, not that of kExistingManagers. GuiManager
// and HudManager are not among the existing ones, so in the filtered creation order WorldManager
// comes right after AnimationConfigManager. Of the 29 names 21 remain. The parameter is a
// reference to an array of exactly 29, so a list that gains or loses an entry no longer compiles
// until the size is changed here as well.
std::vector<std::string> Filtered(const char* const (&list)[29]) {
    std::vector<std::string> names;
    for (const char* name : list)
        if (std::find(kExistingManagers.begin(), kExistingManagers.end(), name) != kExistingManagers.end())
            names.push_back(name);
    return names;
}

using apptest::GameApplicationTest;

// Fixture for the tests that need nothing beyond InitPaths. The application is built in SetUp, and
// each test prepares the working folder and the registry before it calls InitPaths.
class GameApplicationPathsTest : public GameApplicationTest {
protected:
    void SetUp() override {
        apptest::GameApplicationTest::SetUp();
        m_app = new GameApplication();
    }

    // Replaces the working folder's content by a layout of files and folders (folders end in "/").
    void Layout(const std::string& folder, const std::vector<std::string>& entries) {
        // The whole folder is deleted first, so callers pass a folder made for the test, below
        // m_folder. Without this a row of a table would still see the archives of the row before.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const std::string& entry : entries) {
            const std::filesystem::path path = folder + "/" + entry;
            // A file entry needs its parent folder: "language/de.zip" creates "language" and then
            // the archive in it, while "language/de/" creates both levels as folders.
            std::filesystem::create_directories(entry.back() == '/' ? path : path.parent_path());
            if (entry.back() != '/') {
                // Archives are real zip files whatever their ending, each with one small text that
                // holds the entry's own name. An empty file under that name would not do as a
                // readable archive.
                ASSERT_TRUE(tltest::WriteZip(path.string(), {{"readme.txt", entry}}));
            }
        }
    }
};

TEST_F(GameApplicationPathsTest, AFreshMachineGetsTheKeyWithLanguageDeAndVersion100) {
    // The application object exists already, so this also shows that constructing it does not
    // create the key. If the key were there, the defaults checked below could be left over from an
    // earlier run.
    ASSERT_EQ(ReadSetting("Language"), "<no key>");
    EXPECT_TRUE(m_app->InitPaths());
    EXPECT_EQ(ReadSetting("Language"), "de");
    EXPECT_EQ(ReadSetting("Version"), "1.00");
    EXPECT_EQ(m_app->GetRegistryKeyPath(), "SOFTWARE\\QuillonGames\\Throwline");
    EXPECT_EQ(m_app->GetLanguageCode(), "de");
    EXPECT_EQ(m_app->GetVersionText(), "1.00");
    // The folder "language" and the folder of the language code below it are two separate mounts,
    // in this order, after the data and the base data.
    EXPECT_EQ(MountedNames(m_folder), (std::vector<std::string>{"data", "basedata", "language", "language/de"}));
}

// Each row gives a layout, the result of InitPaths and the exact list of mounts. The failing rows
// have a list as well: a missing part makes the result false, but the parts that were found are
// mounted all the same.
TEST_F(GameApplicationPathsTest, MountTable) {
    struct Case {
        const char* name;
        std::vector<std::string> layout;
        bool result;
        std::vector<std::string> mounted;
    };
    // The archive row lists its files in a different order from the expected mounts, so the order
    // must come from InitPaths and not from the disk. In each pair the .zip comes before the .v.
    // Base data works differently: there the .v is mounted alone, and both the .zip and the folder
    // beside it are passed over. For the language, the folder or the archives can supply the
    // code's data.
    const Case cases[] = {
        {"only sfx.v beside base data and language",
         {"sfx.v", "basedata/", "language/de/"},
         true,
         {"sfx.v", "basedata", "language", "language/de"}},
        {"all eight archives, in their order",
         {"dat.v", "dat.zip", "gui.v", "gui.zip", "sfx.v", "sfx.zip", "gfx.v", "gfx.zip", "basedata/", "language/de/"},
         true,
         {"gfx.zip", "gfx.v", "sfx.zip", "sfx.v", "gui.zip", "gui.v", "dat.zip", "dat.v", "basedata", "language",
          "language/de"}},
        {"both base-data archives: only the .v one",
         {"data/", "basedata.zip", "basedata.v", "basedata/", "language/de/"},
         true,
         {"data", "basedata.v", "language", "language/de"}},
        {"language archives beside the folder",
         {"data/", "basedata/", "language/de.zip", "language/de.v"},
         true,
         {"data", "basedata", "language", "language/de.zip", "language/de.v"}},
        {"no data", {"basedata/", "language/de/"}, false, {"basedata", "language", "language/de"}},
        {"no base data", {"data/", "language/de/"}, false, {"data", "language", "language/de"}},
        {"no language folder", {"data/", "basedata/"}, false, {"data", "basedata"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // One application serves all rows and the mounts belong to the engine, so they are cleared
        // here; otherwise the list would begin with the directories of the previous row.
        VisFile_cl::RemoveAllDataDirectories();
        const std::string folder = m_folder + "/case";
        Layout(folder, testCase.layout);
        // The working folder is set again for every row, because Layout has just deleted and
        // rebuilt the folder that was current until then.
        std::filesystem::current_path(folder);
        EXPECT_EQ(m_app->InitPaths(), testCase.result);
        EXPECT_EQ(MountedNames(folder), testCase.mounted);
    }
}

// The message collects all missing parts in one line, separated by commas. Here "data/" exists and
// is not named, while the base data and the language are absent and both appear.
TEST_F(GameApplicationPathsTest, AFailedMountSaysWhichPartFailed) {
    const std::string folder = m_folder + "/nothing";
    Layout(folder, {"data/"});
    std::filesystem::current_path(folder);
    EXPECT_FALSE(m_app->InitPaths());
    // This has to stop the test, since back() on an empty list is undefined.
    ASSERT_FALSE(Vision::GetError().GetSystemMessages().empty());
    EXPECT_EQ(Vision::GetError().GetSystemMessages().back(), "Could not mount the base data, language below " + folder);
}

// The working folder is "editor/work" and the language lies beside it, in "editor/language". Data
// and base data still come from the working folder, and the order of the mounts stays the same.
TEST_F(GameApplicationPathsTest, InTheEditorTheLanguageFolderComesFromTheParentFolder) {
    const std::string folder = m_folder + "/editor";
    Layout(folder, {"work/data/", "work/basedata/", "language/de/"});
    std::filesystem::current_path(folder + "/work");
    // The flag has to be set before InitPaths, which picks the place of the language folder by it.
    Vision::GetEditor().SetInEditor(true);
    EXPECT_TRUE(m_app->InitPaths());
    EXPECT_EQ(MountedNames(folder),
              (std::vector<std::string>{"work/data", "work/basedata", "language", "language/de"}));
}

TEST_F(GameApplicationPathsTest, ALanguageValueThatIsNoCodeIsReplacedByDe) {
    // The stored value ends up as a folder name below "language", so it has to be a plain code.
    // The samples cover separators of both kinds, a single letter, nine letters and a digit after
    // a valid start. Each is replaced both in the application and in the registry, so the next
    // start reads "de".
    for (const char* stored : {"../x", "..\\..\\x", "d", "abcdefghi", "de1"}) {
        SCOPED_TRACE(stored);
        // Clearing the mounts makes sure that back() below is the language folder of this pass and
        // not that of an earlier one.
        VisFile_cl::RemoveAllDataDirectories();
        WriteSetting("Language", stored);
        EXPECT_TRUE(m_app->InitPaths());
        EXPECT_EQ(m_app->GetLanguageCode(), "de");
        EXPECT_EQ(ReadSetting("Language"), "de");
        EXPECT_EQ(MountedNames(m_folder).back(), "language/de");
    }
    // The counterpart to the loop: a well-formed code other than the default is kept and decides
    // the last mount.
    WriteSetting("Language", "en");
    VisFile_cl::RemoveAllDataDirectories();
    EXPECT_TRUE(m_app->InitPaths());
    EXPECT_EQ(MountedNames(m_folder).back(), "language/en");
}

TEST_F(GameApplicationPathsTest, AWorkingFolderWithALongPathWorks) {
    std::string folder = m_folder + "/";
    // Each pass adds 17 characters, so the path grows well past short fixed-size buffers. The
    // slash at the end is removed afterwards, because MountedNames expects the folder without it.
    while (folder.size() < 300)
        folder += "long-folder-name/";
    folder.pop_back();
    ASSERT_GE(folder.size(), 300u);
    std::filesystem::create_directories(folder);
    // Puts the fixture's usual content into the deep folder, so the expected mounts are the same
    // as for a short path and the length is the one thing that differs.
    MakeWorkingFolder(folder);
    std::filesystem::current_path(folder);
    WriteSetting("Language", "de");
    EXPECT_TRUE(m_app->InitPaths());
    EXPECT_EQ(MountedNames(folder), (std::vector<std::string>{"data", "basedata", "language", "language/de"}));
}

TEST_F(GameApplicationTest, InitGameCreatesAndDeInitGameDestroysTheManagersInTheirOrder) {
    // The orders the application reports are compared first, without an application object. The
    // run below then shows that the real steps follow the same two lists.
    EXPECT_EQ(GameApplication::GetCreationOrder(), Filtered(kCreationList));
    EXPECT_EQ(GameApplication::GetDestructionOrder(), Filtered(kDestructionList));

    // Each step is seen right after it ran: the manager exists (or is gone) then, and the next does not yet.
    std::vector<std::string> steps;
    // The observer is called with created set to true after a creation and false after a
    // destruction. Comparing HasInstance() with that flag therefore checks both directions in one
    // line. The lambda holds a reference to the local steps, so the observer has to be cleared
    // before the test ends.
    GameApplication::SetManagerStepObserver([&steps](const std::string& name, bool created) {
        steps.push_back(name);
        if (name == "WorldManager") {
            EXPECT_EQ(WorldManager::HasInstance(), created);
            // Created before the game manager, destroyed after it.
            EXPECT_FALSE(GameManager::HasInstance());
        }
        if (name == "GameManager" && !created) {
            // The reverse half of the check above: when the game manager has just gone, the world
            // manager must still be there.
            EXPECT_TRUE(WorldManager::HasInstance());
        }
        if (name == "ProfileStore") {
            EXPECT_EQ(ProfileStore::HasInstance(), created);
        }
        if (name == "ModelManager") {
            EXPECT_EQ(ModelManager::HasInstance(), created);
        }
        if (name == "TL_AIManager") {
            EXPECT_EQ(TL_AIManager::HasInstance(), created);
        }
        if (name == "EffectsManager") {
            EXPECT_EQ(EffectsManager::HasInstance(), created);
            if (created) {
                // For this manager existence is not enough: its set-up must be finished by the
                // time its step is reported.
                EXPECT_TRUE(EffectsManager::GetInstance()->IsInitialized());
            }
        }
        // The ball manager's cleanup timer brings the game clock up with it; the clock's own step then finds it.
        if (name == "TL_BallManager") {
            EXPECT_EQ(TL_BallManager::HasInstance(), created);
            if (created) {
                EXPECT_TRUE(TimeManager::HasInstance());
            }
        }
    });
    m_app = new GameApplication();
    ASSERT_TRUE(m_app->InitPaths());
    ASSERT_TRUE(m_app->InitGame());
    EXPECT_EQ(steps, Filtered(kCreationList));
    EXPECT_EQ(GameManager::GetInstance()->GetStartState(), "Logo");
    // The cast gives null both when the section is missing and when it is of another type, so this
    // covers the two cases at once.
    EXPECT_NE(dynamic_cast<GraphicsConfig*>(ConfigManager::GetInstance()->GetSection("Graphics")), nullptr);
    // Emptied so that the next comparison sees the destruction steps alone.
    steps.clear();
    m_app->DeInitGame();
    EXPECT_EQ(steps, Filtered(kDestructionList));
    EXPECT_FALSE(WorldManager::HasInstance());
    EXPECT_FALSE(GameManager::HasInstance());
    EXPECT_FALSE(ProfileStore::HasInstance());
    GameApplication::SetManagerStepObserver(nullptr);
}

// Records, when it is removed, which managers still existed.
class RemovalTracingLogic : public GameLogic {
public:
    // The trace is held by reference and must outlive this object. The test declares it before it
    // hands the object to the game manager and removes it again through DeInitGame.
    explicit RemovalTracingLogic(Trace& trace) : m_trace(trace) {}
    void OnRemoved() override {
        // The words are added in a fixed order, one for each manager that still exists. With all
        // three present the entry reads "removed with profiles game world"; if the profile manager
        // had gone already it would read "removed with game world".
        m_trace.push_back(std::string("removed with") + (TL_ProfileManager::HasInstance() ? " profiles" : "") +
                          (GameManager::HasInstance() ? " game" : "") + (WorldManager::HasInstance() ? " world" : ""));
        GameLogic::OnRemoved();
    }

private:
    Trace& m_trace;
};

// OpenAL reads its driver once per process, so the start without a device runs in a child of this test program,
// on the wave driver without an output file.
TEST_F(GameApplicationTest, WithoutAnAudioDeviceInitGameCreatesNothingElse) {
    // The body runs twice. The parent starts this program again with the variable set and just
    // this test selected, checks the outcome and returns; the child takes the path below the
    // block. The test name is passed as text, so renaming the test means changing it there too.
    if (!tltest::IsChild("TL_TEST_NO_AUDIO_CHILD")) {
        const tltest::ChildResult child = tltest::RunTestInChild(
            "GameApplicationTest.WithoutAnAudioDeviceInitGameCreatesNothingElse", "TL_TEST_NO_AUDIO_CHILD",
            {{"TL_TEST_ALSOFT_DRIVERS", "wave"}, {"ALSOFT_CONF", "/dev/null"}}, m_folder);
        EXPECT_EQ(child.status, 0) << child.out;
        // GoogleTest can also end with status 0 when a filter matches no test. Looking for one
        // passed test makes sure that the child really ran the body.
        EXPECT_NE(child.out.find("[  PASSED  ] 1 test"), std::string::npos) << child.out;
        // Compared in full, so any further line on the error output fails the test, not just a
        // missing message.
        EXPECT_EQ(child.err, "No audio output device could be opened.\n");
        return;
    }
    std::vector<std::string> steps;
    // Here the sign records the direction, "+" for created and "-" for destroyed, so a failure
    // shows whether a manager came up or was taken down.
    GameApplication::SetManagerStepObserver(
        [&steps](const std::string& name, bool created) { steps.push_back(name + (created ? "+" : "-")); });
    m_app = new GameApplication();
    ASSERT_TRUE(m_app->InitPaths());
    EXPECT_FALSE(m_app->InitGame());
    EXPECT_FALSE(AudioDevice::IsDeviceOpen());
    // No step is reported for the sound system, although its instance exists. A step stands for a
    // manager that started successfully, and the sound system did not.
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(SoundSystem::HasInstance());
    EXPECT_FALSE(WorldManager::HasInstance());
    EXPECT_FALSE(GameManager::HasInstance());
    EXPECT_FALSE(ConfigManager::HasInstance());
    EXPECT_FALSE(ProfileStore::HasInstance());
    const std::vector<std::string>& log = Vision::GetEngineLog().GetLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "No audio output device could be opened."), log.end());
    // DeInitGame has to cope with a start that stopped at the first manager, and it must still
    // remove the sound system's instance.
    m_app->DeInitGame();
    EXPECT_FALSE(SoundSystem::HasInstance());
    GameApplication::SetManagerStepObserver(nullptr);
}

// The stored file covers three cases: Master 0.25 lies in the range and is kept, Music -0.2 lies
// below it and becomes 0, and Sounds is missing and becomes 1.
TEST_F(GameApplicationTest, TheSoundSectionRestoresTheUsersLevelsAndIsWrittenBackAtTheEnd) {
    const std::string baseFolder = s_personalFolder + "/quillon games/Throwline";
    tltest::WriteTextFile(baseFolder + "/game.cfg",
                          "<?xml version=\"1.0\" encoding=\"iso-8859-15\" standalone=\"yes\" ?>\n"
                          "<Configuration><Name>TL Courtwerk</Name>"
                          "<Sound><Master>0.25</Master><Music>-0.2</Music></Sound></Configuration>\n");
    m_app = new GameApplication();
    ASSERT_TRUE(m_app->Init());
    EXPECT_FLOAT_EQ(AudioDevice::GetMasterVolume(), 0.25f);
    EXPECT_FLOAT_EQ(AudioDevice::GetMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(AudioDevice::GetSoundVolume(), 1.0f);
    EXPECT_NE(dynamic_cast<SoundConfig*>(ConfigManager::GetInstance()->GetSection("Sound")), nullptr);
    // The file is read after this shutdown, since the sections are written back in the course of
    // it.
    m_app->DeInitEngine();

    TiXmlDocument document;
    document.Parse(tltest::ReadTextFile(baseFolder + "/game.cfg").c_str());
    TiXmlElement* root = document.FirstChildElement("Configuration");
    // A missing root leads to a null pointer here instead of a crash, and the assertion that
    // follows reports either missing element.
    TiXmlElement* sound = root ? root->FirstChildElement("Sound") : nullptr;
    ASSERT_NE(sound, nullptr);
    std::vector<std::string> children;
    // The walk takes in all child nodes, not just elements. ToElement() gives null for an XML
    // comment, whose Value() is its text, so the list shows each range note in front of the
    // setting it belongs to. Music appears as 0, which means that the corrected value replaces the
    // stored -0.2.
    for (TiXmlNode* node = sound->FirstChild(); node; node = node->NextSibling()) {
        const TiXmlElement* element = node->ToElement();
        children.push_back(element ? std::string(element->Value()) + "=" + element->GetText() : node->Value());
    }
    EXPECT_EQ(children,
              (std::vector<std::string>{"min. 0, max. 1", "Master=0.25", "min. 0, max. 1", "Music=0", "min. 0, max. 1",
                                        "Sounds=1", "min. 0, max. 1", "Voices=1", "0 or 1", "InGameMusic=1"}));
}

TEST_F(GameApplicationTest, DeInitGameRemovesTheGameLogicBeforeDestroyingAnyManager) {
    m_app = new GameApplication();
    ASSERT_TRUE(m_app->InitPaths());
    ASSERT_TRUE(m_app->InitGame());
    Trace trace;
    // The test does not delete the logic object itself; it leaves that to the game manager.
    GameManager::GetInstance()->SetGameLogic(new RemovalTracingLogic(trace));
    m_app->DeInitGame();
    // The profile manager is the first of the existing managers to be destroyed, so its presence
    // proves that none had gone yet. The single entry also shows that OnRemoved ran once.
    EXPECT_EQ(trace, Trace{"removed with profiles game world"});
}

TEST_F(GameApplicationTest, AMissingDatabaseStopsInitGameWithItsFatalText) {
    // The file is removed before InitGame, which opens the database as one of its manager steps.
    std::filesystem::remove(m_folder + "/data/DataBase/TL_DATA_BASE.db");
    m_app = new GameApplication();
    ASSERT_TRUE(m_app->InitPaths());
    EXPECT_FALSE(m_app->InitGame());
    ASSERT_EQ(Vision::GetError().GetFatalErrors().size(), 1u);
    // rfind with position 0 tests for a beginning. The text after the colon is the reason for the
    // failure and is left open here.
    EXPECT_EQ(Vision::GetError().GetFatalErrors()[0].rfind(
                  "Could not open the game database data/DataBase/TL_DATA_BASE.db: ", 0),
              0u);
    // The profile store comes after the database manager in the creation order, so its absence
    // shows that InitGame stopped at the failure. The next check makes sure that the failed
    // attempt did not leave a new database file behind.
    EXPECT_FALSE(ProfileStore::HasInstance());
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/data/DataBase/TL_DATA_BASE.db"));
    m_app->DeInitGame();
}

TEST_F(GameApplicationTest, InitSetsUpTheWindowRendererPhysicsAndConsole) {
    Trace trace;
    // The two recorders are set up before Init, as they can note just the signals sent while they
    // exist. They are declared after the trace, so they are destroyed before it.
    apptest::SignalTrace engineInit(Signals::EngineInit, trace, "EngineInit");
    apptest::SignalTrace gameInit(Signals::GameInit, trace, "GameInit");
    m_app = new GameApplication();
    ASSERT_TRUE(m_app->Init());
    EXPECT_EQ(trace, (Trace{"EngineInit", "GameInit"}));
    EXPECT_TRUE(m_app->IsRunning());

    WindowRecord window;
    ASSERT_TRUE(GetWindowRecord(Vision::GetVideo().GetWindowHandle(), window));
    EXPECT_EQ(window.title, "Throwline");
    EXPECT_EQ(window.smallIconId, 110);
    EXPECT_EQ(window.bigIconId, 110);
    EXPECT_EQ(VisRenderer_cl::GetModelSortingCriterion(), 9);
    EXPECT_FALSE(VisRenderer_cl::GetUseHardwareOcclusion());
    EXPECT_EQ(VisRenderContextManager_cl::GetMainRenderContext()->GetRenderFlags(), 0x83C06u);

    vPhysXModule* physics = vPhysXModule::GetInstance();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(m_app->GetPhysicsModule(), physics);
    // Gravity is given in centimetres: 9.81 metres per second squared become 981, pointing down
    // the z axis.
    EXPECT_FLOAT_EQ(physics->GetGlobalGravity().z, -981.0f);
    EXPECT_FLOAT_EQ(physics->GetGlobalGravity().x, 0.0f);
    ASSERT_NE(gPhysicsSDK, nullptr);
    // Pairs of parameter number and value in the order of the calls. The vectors are compared as a
    // whole, so a changed order fails as well as a changed value.
    const std::vector<NxPhysicsSDK::ParameterCall> expected = {{1, 0.025f}, {4, -50.0f}, {77, 0.5f},
                                                               {2, 225.0f}, {3, 196.0f}, {70, 1.0f}};
    EXPECT_EQ(gPhysicsSDK->GetParameterCalls(), expected);
    // In the Bullet scene: metres, the bounce threshold as a speed and the sleeping thresholds as square roots.
    ASSERT_NE(gScene, nullptr);
    // The scene reports gravity in the units it was given. The solver values below are converted:
    // -50 becomes a speed of 0.5 and the slop 0.025 becomes 0.00025, both divided by 100. The
    // linear sleeping threshold 225 is a square, so its root 15 becomes 0.15. The angular one,
    // 196, becomes 14 without division, because an angle has no length unit.
    EXPECT_FLOAT_EQ(gScene->getGravity().z, -981.0f);
    EXPECT_FLOAT_EQ(gScene->GetWorld()->getSolverInfo().m_restitutionVelocityThreshold, 0.5f);
    EXPECT_FLOAT_EQ(gScene->GetWorld()->getSolverInfo().m_linearSlop, 0.00025f);
    EXPECT_FLOAT_EQ(gScene->GetLinearSleepingThreshold(), 0.15f);
    EXPECT_FLOAT_EQ(gScene->GetAngularSleepingThreshold(), 14.0f);

    const VisConsole_cl& console = Vision::GetConsole();
    ASSERT_FALSE(console.GetLines().empty());
    // The greeting must be the last line, so nothing else may print to the console after it during
    // Init.
    EXPECT_EQ(console.GetLines().back(), GameApplication::kConsoleGreeting);
    EXPECT_EQ(console.GetConsoleHeight(), 450);
}

TEST_F(GameApplicationTest, TheWindowTitleIsTheTextOfTheRegistrysLanguage) {
    // The titles are compared byte by byte in a single-byte encoding, where \xFC is the u with two
    // dots. The escape ends there because the following r is not a hexadecimal digit; a letter
    // from a to f would be read as part of it.
    const struct {
        const char* language;
        const char* title;
    } cases[] = {{"de", "Throwline: Handball f\xFCr Helden"}, {"en", "Throwline: Handball Heroes"}};
    // Brings in the language files of the source tree, replacing any of the same name that the
    // fixture has put there, since the test is about the real texts.
    std::filesystem::copy(std::string(TL_SOURCE_DIR) + "/language", m_folder + "/language",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        WriteSetting("Language", c.language);
        // The localization is a singleton that outlives an application. Without this the second
        // pass could still find the German texts of the first.
        Localization::DestroyInstance();
        m_app = new GameApplication();
        ASSERT_TRUE(m_app->Init());
        WindowRecord window;
        ASSERT_TRUE(GetWindowRecord(Vision::GetVideo().GetWindowHandle(), window));
        EXPECT_EQ(window.title, c.title);
        m_app->DeInitEngine();
        Vision::SetApplication(nullptr);
        m_app = nullptr;
        // The next Init mounts its folders anew; directories of the German pass left in the list
        // could answer for the English one.
        VisFile_cl::RemoveAllDataDirectories();
    }
    Localization::DestroyInstance();
}

TEST_F(GameApplicationTest, AfterEngineSetUpTheControlsAreBoundToTheDevices) {
    // Injected key states belong to the process, not to the application, so they are reset before
    // and after the test to keep a pressed key from reaching another one.
    VInputInjection::Reset();
    m_app = new GameApplication();
    ASSERT_TRUE(m_app->Init());
    EXPECT_TRUE(VInputDeviceManagerPC::IsInitialized());
    GameInputMap& map = ControlsConfig::GetInstance()->GetInputMap();
    VInputInjection::KeyDown(CT_KB_ESCAPE);
    // Input is taken in once per frame, so the press and the release each need a frame of their
    // own. Without this one, the key would be down and up again before anything looked at it.
    // Trigger 9 is read after the frame of the release.
    ASSERT_TRUE(m_app->Run());
    VInputInjection::KeyUp(CT_KB_ESCAPE);
    ASSERT_TRUE(m_app->Run());
    EXPECT_EQ(map.GetTriggerState(9), 1.f);
    VInputInjection::Reset();
}

TEST_F(GameApplicationTest, FramesAndShutdownGiveTheirSignalsInOrder) {
    Trace trace;
    apptest::SignalTrace begin(Signals::UpdateSceneBegin, trace, "UpdateSceneBegin");
    apptest::SignalTrace finished(Signals::UpdateSceneFinished, trace, "UpdateSceneFinished");
    apptest::SignalTrace gameDeInit(Signals::GameDeInit, trace, "GameDeInit");
    apptest::SignalTrace engineDeInit(Signals::EngineDeInit, trace, "EngineDeInit");
    m_app = new GameApplication();
    // Init sends no scene signals of its own, or the trace below would have more than the three
    // pairs of the three frames.
    ASSERT_TRUE(m_app->Init());
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(m_app->Run());
    m_app->DeInitEngine();
    EXPECT_EQ(trace, (Trace{"UpdateSceneBegin", "UpdateSceneFinished", "UpdateSceneBegin", "UpdateSceneFinished",
                            "UpdateSceneBegin", "UpdateSceneFinished", "GameDeInit", "EngineDeInit"}));
    EXPECT_EQ(Vision::GetApplication(), nullptr);
    EXPECT_FALSE(GameManager::HasInstance());
    EXPECT_FALSE(WorldManager::HasInstance());
    EXPECT_FALSE(ProfileStore::HasInstance());
    // The application object can still be called after its shutdown. Run then gives false, which
    // tells a main loop to end.
    EXPECT_FALSE(m_app->Run());
}

TEST_F(GameApplicationTest, TheFiveBaseClassesAreFoundByNameWhileTheirModuleIsRegistered) {
    const char* const baseClasses[] = {"GameLogic", "IEntityComponent", "GameEntity", "BaseEntity",
                                       "GenericSignalData"};
    for (const char* name : baseClasses) {
        SCOPED_TRACE(name);
        const VType* type = Vision::GetTypeManager().GetType(name);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetModule(), &g_qlBaseModule);
    }
    // The type manager is shared by all tests, so the module is registered again at the end. The
    // checks in between use EXPECT, because an ASSERT would leave the test before that and later
    // tests would miss these classes.
    Vision::UnregisterModule(&g_qlBaseModule);
    for (const char* name : baseClasses)
        EXPECT_EQ(Vision::GetTypeManager().GetType(name), nullptr) << name;
    Vision::RegisterModule(&g_qlBaseModule);
}

TEST_F(GameApplicationTest, RegisterTypesPutsTheWorldManagerLibraryAndTheEntityWrapperOnTheMasterState) {
    m_app = new GameApplication();
    // RegisterTypes is called without Init, so the libraries must reach the master state by this
    // call alone.
    m_app->RegisterTypes();
    lua_State* L = Vision::GetScriptManager()->GetMasterState();
    lua_getglobal(L, "WorldManager");
    // This has to stop the test: lua_getfield on a value that is nil raises a Lua error, and
    // outside a protected call that ends the program.
    ASSERT_TRUE(lua_istable(L, -1));
    lua_getfield(L, -1, "GetGameEntity");
    EXPECT_TRUE(lua_isfunction(L, -1));
    // Takes off the function and the table below it. The loop for the sound system instead pops
    // each function by itself, because the table must stay on top for the next name. The stack is
    // then level again for the wrapper check at the end.
    lua_pop(L, 2);
    lua_getglobal(L, "SoundSystem");
    ASSERT_TRUE(lua_istable(L, -1));
    for (const char* name : {"PlaySound", "PlaySound3D", "PlayMusic"}) {
        lua_getfield(L, -1, name);
        EXPECT_TRUE(lua_isfunction(L, -1)) << name;
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    aitest::ExpectAIWrapperClass(L);
}

// Every class RegisterTypes ties into the program, in its order.
const char* const kTouchedClasses[] = {"GraphicsComponent",
                                       "CharacterGraphicsComponent",
                                       "InputComponent",
                                       "FlyComponent",
                                       "LabelComponent",
                                       "TL_PlayerBallCollisionComponent",
                                       "RespawnComponent",
                                       "LocatorComponent",
                                       "LinkComponent",
                                       "TL_AnimationComponent",
                                       "TL_CameraComponent",
                                       "TL_AIPlayerComponent",
                                       "TL_AIKeeperComponent",
                                       "TL_SoundEffectComponent",
                                       "TL_DebugBallComponent",
                                       "TL_BallPhysicComponent",
                                       "TL_ClothComponent",
                                       "TL_PlayerMovementComponent",
                                       "TL_PlayerInputComponent",
                                       "TL_KeeperMovementComponent",
                                       "TL_KeeperInputComponent",
                                       "TL_PredictionComponent",
                                       "TL_WatchComponent",
                                       "TL_BallWatchComponent",
                                       "TL_PlayerInfoComponent",
                                       "TL_BallHandlingComponent",
                                       "TL_MiniGameTrainingComponent",
                                       "TL_MiniGame1Component",
                                       "TL_MiniGame2Component",
                                       "BaseEntity",
                                       "GameEntity",
                                       "SoundEntity",
                                       "Locator",
                                       "NavMeshEntity",
                                       "EventPointEntity",
                                       "EventClusterEntity",
                                       "ObstacleEntity",
                                       "ClothEntity_cl",
                                       "StopDialogAction",
                                       "StartDialogAction",
                                       "ItemFlowCtrl",
                                       "ModelPreviewCtrl",
                                       "HorizontalCenteredSpinCtrl",
                                       "HorizontalSpinCtrl",
                                       "DropDownListCtrl",
                                       "TLX_Button",
                                       "ProgressBarCtrl",
                                       "GridCtrl",
                                       "VideoCtrl",
                                       "LanguageSelectionDlg",
                                       "StartMenuDlg",
                                       "AccountSelectionDlg",
                                       "AccountCreationDlg",
                                       "FirstTimeAccountCreationDlg",
                                       "AccountModificationDlg",
                                       "MainMenuDlg",
                                       "OptionsDlg",
                                       "VideoConfigDlg",
                                       "SoundConfigDlg",
                                       "ConfigInputDlg",
                                       "CharacterAssetsDlg",
                                       "MiniGameSelectionDlg",
                                       "GameStatisticsDlg",
                                       "ShopDlg",
                                       "ShopAssetsDlg",
                                       "ShopMiniGamesDlg",
                                       "ShopArtContentDlg",
                                       "ShopBoostDlg",
                                       "AboutDlg",
                                       "AccountStatisticsDlg",
                                       "BuyCreditsDlg",
                                       "ViewArtContentDlg",
                                       "OkDialog",
                                       "MiniGameBriefingDlg",
                                       "PauseMenuDlg",
                                       "AutomaticUpdateConfigDlg",
                                       "LocationMenuDlg",
                                       "BaseDlg"};

// The registered classes of the game that RegisterTypes leaves out.
const char* const kUntouchedClasses[] = {
    "AnimationComponent", "CameraComponent", "MovementComponent", "SkinnedEntity", "GameLogic", "IEntityComponent",
    "GenericSignalData", "EnableHUD", "FXSettings", "LightMapShaderPass", "ScoreGoal",
    // Touched by the editor's RegisterTypes only.
    "AmbientSoundEntity",
    // In the module table only.
    "VideoEntity",
    // The AI actions are created by the AI at run time, never by name from a blueprint.
    "IAction", "CreateSequenceAction", "SignalAction", "AnimationAction", "AIAction", "GoToAction", "TurnToAction",
    "FindPathToLocatorAction", "FindPathToPositionAction", "IWaitAction", "WaitForGameStateAction", "GameLogicAction",
    // Registered with its concrete classes, never created itself.
    "TL_AIBaseComponent"};

// Searches all registered types by the text of their names, whatever module they belong to.
bool HasTypeRecord(const std::string& name) {
    for (const VType* type : Vision::GetTypeManager().GetTypes())
        if (name == type->GetClassName())
            return true;
    return false;
}

// Names in the table without a type record are skipped, so the table may list classes before they
// exist. As soon as one is registered, RegisterTypes must touch it at its place in the table. A
// touched class that the table does not name fails the comparison too.
TEST(GameApplicationTypesTest, RegisterTypesTouchesEveryExistingClassOfItsListInOrder) {
    std::vector<std::string> existing;
    for (const char* name : kTouchedClasses)
        if (HasTypeRecord(name))
            existing.push_back(name);
    EXPECT_EQ(GameApplication::GetTouchedClasses(), existing);
}

TEST(GameApplicationTypesTest, EveryRegisteredClassOfTheGameIsTouchedOrNamedAsLeftOut) {
    // Types of other modules, such as those of the engine, are passed over. Modules are told apart
    // by their address.
    const VModule* const gameModules[] = {&g_qlBaseModule, &g_qlAuxiliaryModule, &g_tlSerializeModule,
                                          &g_tlActionsModule};
    const std::vector<std::string> touched = GameApplication::GetTouchedClasses();
    for (const VType* type : Vision::GetTypeManager().GetTypes()) {
        if (std::find(std::begin(gameModules), std::end(gameModules), type->GetModule()) == std::end(gameModules))
            continue;
        const std::string name = type->GetClassName();
        const bool isTouched = std::find(touched.begin(), touched.end(), name) != touched.end();
        const bool isLeftOut =
            std::find(std::begin(kUntouchedClasses), std::end(kUntouchedClasses), name) != std::end(kUntouchedClasses);
        // Each class of these modules must be in exactly one of the two groups. This line catches
        // a new class that was put in neither, and the next one a class that stands in both.
        EXPECT_TRUE(isTouched || isLeftOut) << name << " needs its place in RegisterTypes or among the left-out";
        EXPECT_FALSE(isTouched && isLeftOut) << name;
    }
    // The reverse direction: a name that stays in the left-out list after its class was removed or
    // renamed is reported here.
    for (const char* name : kUntouchedClasses)
        EXPECT_TRUE(HasTypeRecord(name)) << name << " is named as left out but does not exist";
}

} // namespace
