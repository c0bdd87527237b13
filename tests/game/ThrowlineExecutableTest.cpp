/*
 * Runs the built game as a child process and judges it from outside, by exit status, captured
 * output, logs, stored settings and files on disk. Each test gets a temporary tree with a working
 * folder, a home and a configuration folder, so runs within one test see what earlier runs stored,
 * while separate tests share nothing. Start launches the process and returns at once, Wait
 * collects the result, and Run does both in turn. The cases cover first starts, console commands,
 * orderly shutdown by frame limit or signal, and starts that must fail without leaving files
 * behind.
 */
#include "Game/ProgramEntry.h"
#include "settings/localization/Localization.h"
#include "settings/localization/RegistryText.h"

#include "support/TestEnvironment.h"

#include <platform/windows/Registry.h>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct RunResult {
    // Stays at -1 when the process did not exit by itself, for instance when a signal killed it,
    // so a check for 0 also rules out a crash.
    int status = -1;
    std::string out;
    std::string err;
};

// Drives the real executable headless in a working folder laid out as an installed game, with a HOME and a
// configuration folder of its own (kept across the runs of one test) and standard input from a file.
class ThrowlineExecutableTest : public testing::Test {
protected:
    void SetUp() override {
        m_root = tltest::MakeTempDir("throwline");
        m_work = m_root + "/work";
        m_home = m_root + "/home";
        m_config = m_root + "/config";
        std::filesystem::create_directories(m_work + "/data/DataBase");
        // Each test works on its own copy of the database, since one of them deletes it or
        // overwrites it with damaged content.
        std::filesystem::copy_file(std::string(TL_BINARY_DIR) + "/game/data/DataBase/TL_DATA_BASE.db",
                                   m_work + "/data/DataBase/TL_DATA_BASE.db");
        std::filesystem::create_directories(m_work + "/basedata");
        std::filesystem::create_directories(m_work + "/language/de");
        std::filesystem::create_directories(m_work + "/language/en");
        std::filesystem::create_directories(m_home);
        std::filesystem::create_directories(m_config);
        m_stdin = m_root + "/stdin.txt";
        // An empty file gives the game an immediate end of input, so it reads no commands unless a
        // test writes some here before the run.
        tltest::WriteTextFile(m_stdin, "");
    }

    // Kept out of SetUp because the quality file is optional for a start. Without it the game
    // runs, but FXSettings cannot switch, and one test depends on that.
    void InstallQualityConfig() {
        std::filesystem::create_directories(m_work + "/data/XMLData");
        std::filesystem::copy_file(std::string(TL_SOURCE_DIR) + "/data/XMLData/qualityconfig.xml",
                                   m_work + "/data/XMLData/qualityconfig.xml");
    }

    // The children of game.cfg's "Graphics" element as (name, text), in file order.
    std::vector<std::pair<std::string, std::string>> GraphicsSettings() const {
        std::vector<std::pair<std::string, std::string>> settings;
        TiXmlDocument doc((m_home + "/quillon games/Throwline/game.cfg").c_str());
        // A missing or unreadable file yields an empty list, which fails the comparison in the
        // calling test instead of stopping it here.
        if (!doc.LoadFile())
            return settings;
        const TiXmlElement* root = doc.RootElement();
        const TiXmlElement* graphics = root ? root->FirstChildElement("Graphics") : nullptr;
        // A missing "Graphics" element makes the start pointer null, so the loop does not run. An
        // element without text is listed with an empty string.
        for (const TiXmlElement* child = graphics ? graphics->FirstChildElement() : nullptr; child;
             child = child->NextSiblingElement())
            settings.emplace_back(child->Value(), child->GetText() ? child->GetText() : "");
        return settings;
    }

    pid_t Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
        // After the fork the parent returns with the child's id, and everything below runs in the
        // child alone. Changes to folder, streams and environment therefore do not touch the test
        // process.
        const pid_t pid = fork();
        if (pid != 0)
            return pid;
        // _exit skips the exit handlers and the buffered output copied from the test process,
        // which a normal exit would run and write a second time. 127 is the status shells use for
        // a command that could not be run.
        if (chdir(m_work.c_str()) != 0)
            _exit(127);
        const int in = open(m_stdin.c_str(), O_RDONLY);
        // O_TRUNC empties the capture files at each start, so a result holds the text of the
        // latest run and nothing from the one before.
        const int out = open((m_root + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open((m_root + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        setenv("HOME", m_home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
        // Message boxes are answered with NO by default, since nobody is there to click. The
        // test's own assignments come afterwards and can override this. putenv keeps the pointers
        // it is given, and the strings behind them live until execv copies the environment.
        setenv("TL_MESSAGEBOX_ANSWER", "NO", 1);
        // "NAME=value" sets a variable; a bare "NAME" removes it (glibc's putenv).
        for (const std::string& assignment : environment)
            putenv(const_cast<char*>(assignment.c_str()));
        std::vector<char*> argv = {const_cast<char*>(TL_THROWLINE_EXE)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        // execv finds the end of the argument list by this null pointer.
        argv.push_back(nullptr);
        // On success execv does not return, so the line after it is reached only if the executable
        // could not be started.
        execv(TL_THROWLINE_EXE, argv.data());
        _exit(127);
    }

    RunResult Wait(pid_t pid) {
        RunResult result;
        int status = 0;
        // Blocks until the child has ended, so both capture files are complete when they are read.
        // A run started without a frame limit must be sent a signal first, or this would wait
        // forever.
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            result.status = WEXITSTATUS(status);
        result.out = tltest::ReadTextFile(m_root + "/stdout.txt");
        result.err = tltest::ReadTextFile(m_root + "/stderr.txt");
        return result;
    }

    RunResult Run(std::vector<std::string> arguments = {"--headless", "--fixed-step", "0.02", "--frames", "5"},
                  const std::vector<std::string>& environment = {}) {
        return Wait(Start(arguments, environment));
    }

    // A registry value as the game stored it for this test's configuration folder.
    std::string Setting(const char* name) {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // that getenv returned. The old folder is put back before returning.
        const std::string previous = std::getenv("XDG_CONFIG_HOME");
        setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
        // Tells a key that was not created apart from a value that reads as empty. Tests use the
        // first to show that the game stopped before storing anything.
        std::string value = "<no key>";
        HKEY key = nullptr;
        if (RegOpenKeyA(HKEY_CURRENT_USER, QL::Localization::kRegistryKeyPath, &key) == ERROR_SUCCESS) {
            value = QL::RegistryText::Read(key, name);
            RegCloseKey(key);
        }
        setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
        return value;
    }

    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        std::string text = tltest::ReadTextFile(m_work + "/Engine.log");
        size_t start = 0;
        // Only lines closed by a newline are returned. From "a\nb" the result is "a", so a line
        // cut off while being written is left out.
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    // The shutdown part of the engine log, from the engine's de-initialisation on.
    std::vector<std::string> ShutdownLines() {
        std::vector<std::string> lines = LogLines();
        // If the line is missing, find returns the end and the result is empty, which then differs
        // from the expected list.
        auto it = std::find(lines.begin(), lines.end(), "Engine de-initialised");
        return std::vector<std::string>(it, lines.end());
    }

    std::string m_root, m_work, m_home, m_config, m_stdin;
};

// Modules leave in the reverse of the order in which they were registered, and the engine plug-in,
// loaded first, is unloaded last.
const std::vector<std::string> kShutdownLog = {"Engine de-initialised",
                                               "Module unregistered: TL Actions",
                                               "Module unregistered: TL Serialize",
                                               "Module unregistered: QL Auxiliary Module",
                                               "Module unregistered: QL Base Module",
                                               "Plugin de-initialised: vPhysXPlugin",
                                               "Plugin unloaded: VisionEnginePlugin"};

TEST_F(ThrowlineExecutableTest, ThreeStartsOnAFreshMachine) {
    RunResult first = Run();
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("Update Info!"), std::string::npos);
    EXPECT_NE(first.err.find(QL::ProgramEntry::kEnglishQuestion), std::string::npos);
    // The prepared answer NO to the question about English selects German. This is stored, so the
    // next start asks its question in German.
    EXPECT_EQ(Setting("Language"), "de");
    EXPECT_EQ(Setting("Version"), "1.00");
    EXPECT_EQ(Setting("AutoUpdateCheck"), "");
    // rfind with position 0 looks at the beginning of the text and nowhere else, so a result of 0
    // means "starts with".
    EXPECT_EQ(tltest::ReadTextFile(m_work + "/Report.log").rfind("Application initialization report... - ", 0), 0u);
    EXPECT_NE(first.out.find("//Enter 'Help' for help (use PageUp and PageDown to scroll text)."), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(m_home + "/quillon games/Throwline/screenshot"));

    RunResult second = Run();
    EXPECT_EQ(second.status, 0) << second.err;
    // Shown on the UTF-8 terminal in UTF-8.
    EXPECT_NE(second.err.find("Willst Du automatisch \xC3\xBC"
                              "ber neue Minigames und Features informiert werden?"),
              std::string::npos);
    // The first start left this value empty, which is why the question came now. The NO is stored
    // as "0", and the third start no longer asks.
    EXPECT_EQ(Setting("AutoUpdateCheck"), "0");

    RunResult third = Run();
    EXPECT_EQ(third.status, 0) << third.err;
    EXPECT_EQ(third.err.find("Update Info!"), std::string::npos);
}

TEST_F(ThrowlineExecutableTest, AFirstStartMakesTheUserFoldersAndTheConfigurationButNoProfile) {
    // Makes sure of the starting point for the path below: the home has no Documents folder, and
    // the user folder appears directly under the home.
    ASSERT_FALSE(std::filesystem::exists(m_home + "/Documents"));
    RunResult run = Run();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string user = m_home + "/quillon games/Throwline";
    for (const char* folder : {"save", "cache", "screenshot"})
        EXPECT_TRUE(std::filesystem::is_directory(user + "/" + folder)) << folder;

    const std::string config = tltest::ReadTextFile(user + "/game.cfg");
    EXPECT_EQ(config.rfind("<?xml version=\"1.0\" encoding=\"iso-8859-15\"", 0), 0u) << config;
    TiXmlDocument doc;
    doc.Parse(config.c_str());
    ASSERT_FALSE(doc.Error()) << config;
    // The first three nodes are checked in file order: declaration, comment, root element. Each
    // To... call returns null for a node of another kind, so it serves as the type check.
    const TiXmlNode* declaration = doc.FirstChild();
    ASSERT_NE(declaration, nullptr);
    ASSERT_NE(declaration->ToDeclaration(), nullptr);
    const TiXmlNode* comment = declaration->NextSibling();
    ASSERT_NE(comment, nullptr);
    ASSERT_NE(comment->ToComment(), nullptr);
    EXPECT_STREQ(comment->Value(), "Warning: change on own risk!");
    const TiXmlElement* root = doc.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "Configuration");
    const TiXmlElement* name = root->FirstChildElement("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->GetText(), "TL Courtwerk");
    const TiXmlElement* sound = root->FirstChildElement("Sound");
    ASSERT_NE(sound, nullptr);
    std::vector<std::string> levels;
    for (const TiXmlElement* child = sound->FirstChildElement(); child; child = child->NextSiblingElement())
        levels.push_back(std::string(child->Value()) + "=" + (child->GetText() ? child->GetText() : ""));
    EXPECT_EQ(levels, (std::vector<std::string>{"Master=1", "Music=0.5", "Sounds=1", "Voices=1", "InGameMusic=1"}));

    // No user became active, so no profile was written anywhere.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root))
        EXPECT_EQ(entry.path().filename().string().find("profile"), std::string::npos) << entry.path();
}

// A user's driver is kept even headless; the wave driver without an output file opens no device.
TEST_F(ThrowlineExecutableTest, WithoutAnAudioDeviceTheGameDoesNotStartAndWritesNoSettings) {
    RunResult run =
        Run({"--headless", "--fixed-step", "0.02", "--frames", "5"}, {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=/dev/null"});
    EXPECT_EQ(run.status, 255) << run.err;
    EXPECT_NE(run.err.find("No audio output device could be opened.\n"), std::string::npos) << run.err;
    // Both streams are joined because the message may come out on either of them.
    EXPECT_NE((run.out + run.err).find("Failed to initialize engine."), std::string::npos) << run.out << run.err;
    // The device message must come first. If the second text is not on the error stream, find
    // returns npos, the largest size_t, and the comparison still holds.
    EXPECT_LT(run.err.find("No audio output device could be opened."), run.err.find("Failed to initialize engine."));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root))
        EXPECT_NE(entry.path().filename(), "game.cfg") << entry.path();
}

// This machine has no sound card: without a driver chosen OpenAL would try ALSA and fail, so the start shows the
// null driver was picked.
TEST_F(ThrowlineExecutableTest, AHeadlessRunWithoutAChosenDriverStartsOnTheNullDriver) {
    // The bare name removes a driver choice inherited from the shell that runs the tests. With one
    // in place, the game's own pick of the null driver would not be tested.
    RunResult run = Run({"--headless", "--fixed-step", "0.02", "--frames", "3"}, {"ALSOFT_DRIVERS"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("No audio output device could be opened."), std::string::npos) << run.err;
}

TEST_F(ThrowlineExecutableTest, ConsoleCommandsFromStandardInputRunInTheFrames) {
    InstallQualityConfig();
    // The value 4 is not refused but brought into the range 0 to 2: the expected output names
    // setting 1, the remainder of 4 divided by 3. ScoreGoal is refused because the game is not in
    // the InGame state.
    tltest::WriteTextFile(m_stdin, "EnableHUD -h\nEnableHUD F\nFXSettings 4\nFXSettings -h\nScoreGoal 500\n");
    RunResult run = Run({"--headless", "--fixed-step", "0.02", "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> expected = {
        "Usage: EnableHUD [PARAMETER]\n//  T  Enable HUD.\n//  F  Disable HUD.\n//  -h Show help text (even with "
        "--help).\n//  (Toggle without any parameter)\n",
        "Hud disabled.\n", "Switched to FX settings 1.\n",
        "Usage: FXSettings NUMBER\n//  0-2  Apply setting 0,1 or 2.\n//  -h Show help text (even with --help).\n",
        "Unable to perform operation, switch to InGame state!\n"};
    // Each search begins after the previous match, so the texts have to appear in the order of the
    // commands. All five being somewhere in the output would not be enough.
    size_t position = 0;
    for (const std::string& text : expected) {
        const size_t found = run.out.find(text, position);
        ASSERT_NE(found, std::string::npos) << text << "\nin\n" << run.out;
        position = found + text.size();
    }
}

TEST_F(ThrowlineExecutableTest, AFreshUserGetsTheGraphicsDefaultsAndFXSettingsIsSaved) {
    InstallQualityConfig();
    RunResult fresh = Run({"--headless", "--fixed-step", "0.02", "--frames", "2"});
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    using Settings = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(GraphicsSettings(), (Settings{{"Resolution", "0"},
                                            {"TextureQuality", "2"},
                                            {"GraphicEffects", "1"},
                                            {"Fullscreen", "1"},
                                            {"RefreshRate", "0"}}));

    // 5 becomes setting 2 by the same remainder. The setting has to differ from the default of 1,
    // or the saved file would look the same whether or not the switch was stored.
    tltest::WriteTextFile(m_stdin, "FXSettings 5\nFXSettings -h\n");
    RunResult switched = Run({"--headless", "--fixed-step", "0.02", "--frames", "3"});
    EXPECT_EQ(switched.status, 0) << switched.err;
    const size_t found = switched.out.find("Switched to FX settings 2.\n");
    ASSERT_NE(found, std::string::npos) << switched.out;
    // Searching from the first match onward shows that the help command ran after the switch, so
    // input goes on being read.
    EXPECT_NE(switched.out.find("//  0-2  Apply setting 0,1 or 2.", found), std::string::npos) << switched.out;
    // Compared with the first run, GraphicEffects alone has changed. The other settings have to
    // come through the load and save unaltered.
    EXPECT_EQ(GraphicsSettings(), (Settings{{"Resolution", "0"},
                                            {"TextureQuality", "2"},
                                            {"GraphicEffects", "2"},
                                            {"Fullscreen", "1"},
                                            {"RefreshRate", "0"}}));
}

TEST_F(ThrowlineExecutableTest, WithoutTheQualityFileFXSettingsCannotSwitch) {
    // The second command shows that a failed switch does not stop the console: its help text must
    // still follow the error.
    tltest::WriteTextFile(m_stdin, "FXSettings 1\nFXSettings -h\n");
    RunResult run = Run({"--headless", "--fixed-step", "0.02", "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.err;
    const size_t found = run.out.find("Unable to switch FX settings.\n");
    ASSERT_NE(found, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("//  0-2  Apply setting 0,1 or 2.", found), std::string::npos) << run.out;
}

TEST_F(ThrowlineExecutableTest, AFrameLimitEndsTheRunInTheShutdownOrder) {
    RunResult run = Run({"--headless", "--fixed-step", "0.02", "--frames", "3"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ShutdownLines(), kShutdownLog);
    const std::vector<std::string> lines = LogLines();
    // Stops the test before the range of six below could run past the end of a shorter log.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"Plugin loaded: VisionEnginePlugin", "Plugin initialised: vPhysXPlugin",
                                        "Module registered: QL Base Module", "Module registered: QL Auxiliary Module",
                                        "Module registered: TL Serialize", "Module registered: TL Actions"}));
}

TEST_F(ThrowlineExecutableTest, SigtermAndSighupEndTheRunInTheShutdownOrder) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // The report's appearance is what tells the loop below that the game is up. Left over from
        // the first signal's run it would end the wait at once, and an old engine log could pass
        // the shutdown check for the second run.
        std::filesystem::remove(m_work + "/Report.log");
        std::filesystem::remove(m_work + "/Engine.log");
        // No frame limit is given, so the signal is what has to end the run.
        const pid_t pid = Start({"--headless", "--fixed-step", "0.02"}, {});
        // Bounds the wait for the start at 60 seconds, looking every 20 milliseconds. After that
        // the signal is sent anyway, and the checks below show what went wrong.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (tltest::ReadTextFile(m_work + "/Report.log").empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(pid, signal);
        RunResult run = Wait(pid);
        // A status of 0 means that the signal was handled and the game left its main loop
        // normally. Death by the signal's default action would leave -1.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ShutdownLines(), kShutdownLog);
    }
}

TEST_F(ThrowlineExecutableTest, SigintEndsTheRunInTheShutdownOrder) {
    const pid_t pid = Start({"--headless", "--fixed-step", "0.02"}, {});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (tltest::ReadTextFile(m_work + "/Report.log").empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The report is written just before the quit handlers are installed; let the main loop start.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Sent to the child alone, unlike Ctrl+C in a terminal, which reaches the whole foreground
    // group and would hit the test program too.
    kill(pid, SIGINT);
    RunResult run = Wait(pid);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ShutdownLines(), kShutdownLog);
}

TEST_F(ThrowlineExecutableTest, WithoutTheLanguageFolderTheStartFailsCleanly) {
    std::filesystem::remove_all(m_work + "/language");
    RunResult run = Run();
    EXPECT_EQ(run.status, 255) << run.err;
    EXPECT_NE(run.err.find("Failed to initialize engine."), std::string::npos);
    // The sanitizers found nothing, and everything started was taken down.
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    // The last log line is the same as after a normal run, so a start that fails halfway still
    // unloads the engine plug-in.
    EXPECT_EQ(lines.back(), "Plugin unloaded: VisionEnginePlugin");
}

TEST_F(ThrowlineExecutableTest, AMissingEnginePluginEndsTheStart) {
    // The variable names the plug-in whose loading is to fail, so the files on disk need no
    // change.
    RunResult run = Run({"--headless", "--frames", "1"}, {"TL_FAIL_PLUGIN_LOAD=VisionEnginePlugin"});
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.err.find("Could not load plugin (VisionEnginePlugin.vPlugin)"), std::string::npos);
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
}

TEST_F(ThrowlineExecutableTest, ABadOptionStopsBeforeAnythingIsReadOrWritten) {
    // The first list spells out its type so that the compiler can deduce the element type for the
    // other two. The last case, an option without its value, must give the same range message as a
    // value out of range.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--frames", "0"}, {"--fixed-step", "-1"}, {"--frames"}}) {
        RunResult run = Run(arguments);
        // A bad command line ends with 2, which sets it apart from the 255 of a start that failed
        // later on.
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(arguments[0]), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(arguments[0] == "--frames" ? QL::ProgramEntry::kFramesRange
                                                          : QL::ProgramEntry::kFixedStepRange),
                  std::string::npos)
            << run.err;
    }
    // Checked once after all three runs, which is enough because any one of them would have left
    // the file behind.
    EXPECT_FALSE(std::filesystem::exists(m_work + "/Engine.log"));
    EXPECT_FALSE(std::filesystem::exists(m_work + "/Report.log"));
    EXPECT_EQ(Setting("Language"), "<no key>");
}

TEST_F(ThrowlineExecutableTest, HelpPrintsTheOptionsAndExitStatusesBeforeAnythingIsReadOrWritten) {
    // The third list holds a frame count that is refused elsewhere. Help takes precedence over it,
    // so the run still ends with 0 and prints no error.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--headless", "--help", "--frames", "0"}}) {
        SCOPED_TRACE(arguments.size());
        RunResult run = Run(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // Compared for equality, so no banner or log line may be mixed in with the usage text.
        EXPECT_EQ(run.out, QL::ProgramEntry::kUsage);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_NE(std::string(QL::ProgramEntry::kUsage).find("--input-script FILE"), std::string::npos);
    EXPECT_NE(std::string(QL::ProgramEntry::kUsage).find("--screenshot FILE"), std::string::npos);
    EXPECT_NE(std::string(QL::ProgramEntry::kUsage).find("255"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_work + "/Engine.log"));
    EXPECT_FALSE(std::filesystem::exists(m_work + "/Report.log"));
    EXPECT_TRUE(std::filesystem::is_empty(m_home));
    EXPECT_TRUE(std::filesystem::is_empty(m_config));
}

TEST_F(ThrowlineExecutableTest, ASettingsFileThatCannotBeSavedIsReportedAtShutdown) {
    const std::string file = m_home + "/quillon games/Throwline/game.cfg";
    // A folder in the file's place makes opening it for writing fail. Unlike removed write
    // permission, this also works when the tests run as root.
    std::filesystem::create_directories(file);
    RunResult run = Run();
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string message = "The settings could not be saved to " + file + " (Is a directory).";
    EXPECT_NE(run.err.find(message + "\n"), std::string::npos) << run.err;
    const std::string report = tltest::ReadTextFile(m_work + "/Report.log");
    // At the start the same file opens with the initialization report, as the first test shows.
    // Here it begins with the save report, so the shutdown has replaced that text.
    EXPECT_EQ(report.rfind("Save report...", 0), 0u) << report;
    EXPECT_NE(report.find(message), std::string::npos) << report;
}

TEST_F(ThrowlineExecutableTest, AnInputScriptThatCannotBeReadStopsTheStart) {
    // The temporary folder itself is passed as the script: the path exists but has no content that
    // can be read as a file.
    RunResult run = Run({"--headless", "--frames", "2", "--input-script", m_root});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "input script " + m_root + ": cannot be read\n");
    EXPECT_FALSE(std::filesystem::exists(m_work + "/Engine.log"));
    EXPECT_EQ(Setting("Language"), "<no key>");
}

TEST_F(ThrowlineExecutableTest, AMalformedInputScriptStopsTheStart) {
    // The first line is well formed and the second is not, so the message must carry line number
    // 2, counted from 1.
    tltest::WriteTextFile(m_root + "/keys.txt", "0 key 93 down\n1 key 93 sideways\n");
    RunResult run = Run({"--headless", "--frames", "2", "--input-script", m_root + "/keys.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("input script " + m_root + "/keys.txt:2:"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(m_work + "/Engine.log"));
}

TEST_F(ThrowlineExecutableTest, AMissingOrDamagedDatabaseEndsTheStartWithSqlitesReasonAndWritesNoUserFile) {
    const std::string database = m_work + "/data/DataBase/TL_DATA_BASE.db";
    const struct {
        const char* name;
        const char* content; // none: the file is missing
        const char* reason;
    } cases[] = {
        {"missing", nullptr, "SQLITE_CANTOPEN[14]: unable to open database file"},
        {"a text file", "Teams and players, as a list:\nA 1\nB 2\n", "UNKNOWN_ERROR[26]: file is not a database"},
        {"an empty file", "", "SQLITE_ERROR[1]: no such table: TEAM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the good copy from SetUp in the first round and the content of the previous
        // case later. For the first case the file then stays missing.
        std::filesystem::remove(database);
        if (c.content)
            tltest::WriteTextFile(database, c.content);
        RunResult run = Run();
        EXPECT_EQ(run.status, 255) << run.err;
        const size_t fatal = run.err.find("Fatal error: Could not open the game database ");
        ASSERT_NE(fatal, std::string::npos) << run.err;
        // The search begins at the fatal message, so the reason must follow it and not merely
        // occur somewhere in the output.
        EXPECT_NE(run.err.find(std::string(c.reason) + "\n", fatal), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
        // The failed start must leave the database as it was: the same bytes if there was a file,
        // and no new empty one if there was none.
        if (c.content)
            EXPECT_EQ(tltest::ReadTextFile(database), c.content);
        else
            EXPECT_FALSE(std::filesystem::exists(database));
        // Folders may already have been made by then, so just regular files are ruled out.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_home))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
        EXPECT_FALSE(std::filesystem::exists(m_work + "/Report.log"));
    }
}

} // namespace
