/*
 * Tests program start from the outside: how arguments become options, how the update question is
 * asked, stored and acted on, and how a failed start is undone. The option tests are pure calls on
 * argument arrays. The others share a fixture that drives the code through environment variables,
 * a registry key and a temporary working folder, then reads back message box records, the stored
 * answer and a file written by the updater. The last two tests run the whole entry function and
 * expect -1 with the started parts taken down again.
 */
#include "Game/ProgramEntry.h"
#include "Game/States/TL_AdManager.h"
#include "Game/TL_Modules.h"
#include "settings/localization/Localization.h"
#include "settings/localization/RegistryText.h"

#include "support/TestEnvironment.h"

#include <platform/base/VActionManager.h>
#include <platform/base/VTypeManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisPluginManager_cl.h>
#include <platform/windows/MessageBox.h>
#include <platform/windows/Registry.h>

#include <platform/advertising/RadSdk.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace QL;

namespace {

TEST(ProgramEntryOptionsTest, TheExecutablesOwnOptionsAreTakenOutAndTheRestIsTheCommandLine) {
    // Own options take their values with them, while -location is not one of them and passes
    // through with its value. The leftover words are joined by single spaces in their original
    // order, without the program name.
    const char* argv[] = {"throwline", "--headless", "-location",      "Arena",    "--fixed-step", "0.02",
                          "--frames",  "5",          "--input-script", "keys.txt", "Two",          "Words"};
    ProgramEntry::Options options;
    std::string error;
    ASSERT_TRUE(ProgramEntry::ParseOptions(int(std::size(argv)), argv, options, error)) << error;
    EXPECT_TRUE(options.headless);
    EXPECT_FLOAT_EQ(options.fixedStep, 0.02f);
    EXPECT_EQ(options.frames, 5u);
    EXPECT_EQ(options.inputScript, "keys.txt");
    EXPECT_EQ(options.commandLine, "-location Arena Two Words");
    EXPECT_EQ(options.screenshot, "");

    const char* shot[] = {"throwline", "--screenshot", "out.png", "--frames", "30"};
    ASSERT_TRUE(ProgramEntry::ParseOptions(int(std::size(shot)), shot, options, error)) << error;
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.frames, 30u);

    const char* plain[] = {"throwline"};
    // The same options object still holds 30 frames and a screenshot name from the parse before,
    // so the zero expected for frames shows that each parse starts from defaults.
    ASSERT_TRUE(ProgramEntry::ParseOptions(1, plain, options, error));
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.fixedStep, 0.0f);
    EXPECT_EQ(options.frames, 0u);
    EXPECT_EQ(options.commandLine, "");
}

TEST(ProgramEntryOptionsTest, BadValuesAreRefusedWithAReason) {
    // Each list holds the words after the program name, and its first word must appear in the
    // error. "nan" needs care because every ordered comparison with it is false, "0.02s" and "2.5"
    // start with a valid number, "-3" must not wrap to a large unsigned count, and 99999999999
    // does not fit in 32 bits.
    const std::vector<std::vector<const char*>> cases = {
        {"--fixed-step"},      {"--fixed-step", "0"},       {"--fixed-step", "-1"},
        {"--fixed-step", "x"}, {"--fixed-step", "nan"},     {"--fixed-step", "0.02s"},
        {"--frames"},          {"--frames", "0"},           {"--frames", "-3"},
        {"--frames", "2.5"},   {"--frames", "99999999999"}, {"--input-script"}};
    for (const std::vector<const char*>& words : cases) {
        std::vector<const char*> argv = {"throwline"};
        argv.insert(argv.end(), words.begin(), words.end());
        ProgramEntry::Options options;
        std::string error;
        EXPECT_FALSE(ProgramEntry::ParseOptions(int(argv.size()), argv.data(), options, error)) << words[0];
        EXPECT_NE(error.find(words[0]), std::string::npos) << error;
    }
}

TEST(ProgramEntryOptionsTest, TheErrorsNameTheAcceptedValues) {
    // The texts are compared in full. A refused number is quoted after "not", a missing one adds
    // nothing, and an empty file name counts as missing. 3601 lies just above the limit for
    // seconds, and 4294967296 is one more than the largest 32-bit unsigned value. The need for
    // --frames can only be judged once all words are read, since --screenshot may stand before it.
    const struct {
        std::vector<const char*> words;
        const char* error;
    } cases[] = {
        {{"--fixed-step"}, "--fixed-step needs a number of seconds above 0 and at most 3600"},
        {{"--fixed-step", "3601"}, "--fixed-step needs a number of seconds above 0 and at most 3600, not '3601'"},
        {{"--frames"}, "--frames needs a whole number from 1 to 4294967295"},
        {{"--frames", "4294967296"}, "--frames needs a whole number from 1 to 4294967295, not '4294967296'"},
        {{"--input-script", ""}, "--input-script needs a file name"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--screenshot", "out.png"}, "--screenshot needs --frames"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"throwline"};
        argv.insert(argv.end(), c.words.begin(), c.words.end());
        ProgramEntry::Options options;
        std::string error;
        EXPECT_FALSE(ProgramEntry::ParseOptions(int(argv.size()), argv.data(), options, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ProgramEntryOptionsTest, HelpEndsTheReadingWhereverItStands) {
    // In the third list "--frames 0" would be an error by itself, but it follows --help and is
    // never judged.
    for (const std::vector<const char*>& words : std::vector<std::vector<const char*>>{
             {"--help"}, {"-h"}, {"--headless", "-location", "Arena", "--help", "--frames", "0"}}) {
        std::vector<const char*> argv = {"throwline"};
        argv.insert(argv.end(), words.begin(), words.end());
        ProgramEntry::Options options;
        std::string error;
        EXPECT_TRUE(ProgramEntry::ParseOptions(int(argv.size()), argv.data(), options, error)) << error;
        EXPECT_TRUE(options.help);
    }
    // Here -h directly follows an option that takes a value, so it is consumed as the file name
    // and does not ask for help.
    const char* argv[] = {"throwline", "--input-script", "-h"};
    ProgramEntry::Options options;
    std::string error;
    ASSERT_TRUE(ProgramEntry::ParseOptions(3, argv, options, error));
    EXPECT_FALSE(options.help) << "the value of an option is no option";
    EXPECT_EQ(options.inputScript, "-h");
}

// The update question in a working folder of its own, answered through TL_MESSAGEBOX_ANSWER.
class UpdateQuestionTest : public testing::Test {
protected:
    void SetUp() override {
        m_previousFolder = std::filesystem::current_path();
        m_folder = tltest::MakeTempDir("updates");
        // The updater is looked up below the working folder, so each test decides by
        // InstallUpdater whether there is one.
        std::filesystem::current_path(m_folder);
        m_record = m_folder + "/updater-record.txt";
        // The updater inherits this variable and writes its working folder and argument to the
        // named file.
        setenv("TL_UPDATER_RECORD", m_record.c_str(), 1);
        ClearMessageBoxRecords();
        DeleteKey();
    }
    void TearDown() override {
        unsetenv("TL_MESSAGEBOX_ANSWER");
        unsetenv("TL_UPDATER_RECORD");
        unsetenv("TL_UPDATER_SLEEP");
        DeleteKey();
        std::filesystem::current_path(m_previousFolder);
    }

    // Empties the whole configuration folder in which the registry is kept, not just one key, so
    // XDG_CONFIG_HOME must be set and point to a folder that belongs to the tests. A failed
    // assertion here leaves only this helper, not its caller.
    static void DeleteKey() {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        ASSERT_NE(config, nullptr);
        for (const auto& entry : std::filesystem::directory_iterator(config))
            std::filesystem::remove_all(entry.path());
    }
    // Creates the key if it does not exist yet, so a single call is enough to turn the "no key"
    // situation into an existing one.
    static void Set(const char* name, const std::string& value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, Localization::kRegistryKeyPath, &key), ERROR_SUCCESS);
        // The size of a REG_SZ value includes the terminating null, hence the extra byte.
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), DWORD(value.size() + 1));
        RegCloseKey(key);
    }
    // Returns a marker when the key itself is missing, which keeps that case apart from a key with
    // an empty or unset value.
    static std::string Get(const char* name) {
        HKEY key = nullptr;
        if (RegOpenKeyA(HKEY_CURRENT_USER, Localization::kRegistryKeyPath, &key) != ERROR_SUCCESS)
            return "<no key>";
        const std::string value = RegistryText::Read(key, name);
        RegCloseKey(key);
        return value;
    }
    void InstallUpdater() {
        std::filesystem::create_directories(m_folder + "/updater");
        std::filesystem::copy_file(tltest::FixturePath("updater/updater.exe"), m_folder + "/updater/updater.exe");
    }

    std::filesystem::path m_previousFolder;
    std::string m_folder;
    std::string m_record;
};

// Walks through the combinations of key, language and earlier answer with the user always saying
// no. Any stored answer, even "x", suppresses the box and stays as it is. Otherwise the box
// appears and "0" is stored, but only if the key already exists. The language is compared with
// case, so "DE" gets the English text. Thirty characters are too long to be read, count as no
// answer and are replaced by "0".
TEST_F(UpdateQuestionTest, QuestionTable) {
    const std::string thirtyCharacters(30, 'x');
    const struct Case {
        const char* name;
        const char* language;        // null: no key at all
        const char* autoUpdateCheck; // null: not set
        const char* expectedText;    // null: no box
        const char* stored;
    } cases[] = {
        {"no key", nullptr, nullptr, ProgramEntry::kEnglishQuestion, "<no key>"},
        {"German", "de", nullptr, ProgramEntry::kGermanQuestion, "0"},
        {"upper-case DE is English", "DE", nullptr, ProgramEntry::kEnglishQuestion, "0"},
        {"any stored answer", "de", "x", nullptr, "x"},
        {"a stored 0", "en", "0", nullptr, "0"},
        {"a value too long for the buffer reads as empty", "de", thirtyCharacters.c_str(),
         ProgramEntry::kGermanQuestion, "0"},
    };
    setenv("TL_MESSAGEBOX_ANSWER", "NO", 1);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Values and boxes from the previous row would change the outcome of this one.
        DeleteKey();
        ClearMessageBoxRecords();
        // With both values null nothing is set, and the key stays absent as the first row needs.
        if (testCase.language)
            Set("Language", testCase.language);
        if (testCase.autoUpdateCheck)
            Set("AutoUpdateCheck", testCase.autoUpdateCheck);
        ProgramEntry::AskUpdateQuestion(1000);
        const std::vector<MessageBoxRecord>& boxes = GetMessageBoxRecords();
        if (!testCase.expectedText) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, testCase.expectedText);
            EXPECT_EQ(boxes[0].caption, "Update Info!");
            EXPECT_EQ(boxes[0].flags, unsigned(MB_ICONQUESTION | MB_YESNO));
        }
        const std::string stored = Get("AutoUpdateCheck");
        EXPECT_EQ(stored, testCase.stored == thirtyCharacters ? "" : testCase.stored);
    }
}

TEST_F(UpdateQuestionTest, TheGermanQuestionIsLatin1) {
    const std::string german = ProgramEntry::kGermanQuestion;
    // The literal is split after \xFC because a hex escape takes in every hex digit that follows,
    // and the "b" and "e" of the next word are hex digits.
    EXPECT_EQ(german, "Willst Du automatisch \xFC"
                      "ber neue Minigames und Features informiert werden?");
    EXPECT_NE(german.find('\xFC'), std::string::npos);
    // These two bytes are the same letter in UTF-8.
    EXPECT_EQ(german.find("\xC3\xBC"), std::string::npos);
}

TEST_F(UpdateQuestionTest, YesRunsTheUpdaterOnceInItsFolderWithItsOneArgument) {
    setenv("TL_MESSAGEBOX_ANSWER", "YES", 1);
    Set("Language", "en");
    InstallUpdater();
    // The number is an upper limit in milliseconds, and the updater normally ends long before it.
    ProgramEntry::AskUpdateQuestion(10000);
    EXPECT_EQ(Get("AutoUpdateCheck"), "1");
    // The path is resolved because the temporary folder may be reached through a symbolic link,
    // while a process sees its working folder without links.
    const std::string updaterFolder = std::filesystem::canonical(m_folder + "/updater").string();
    EXPECT_EQ(tltest::ReadTextFile(m_record), updaterFolder + "\n-checkforupdates\n");
}

// No value is set first, so the key does not exist. The answer then has nowhere to be stored, but
// the updater is started all the same.
TEST_F(UpdateQuestionTest, YesWithoutTheKeyStillRunsTheUpdaterAndStoresNothing) {
    setenv("TL_MESSAGEBOX_ANSWER", "YES", 1);
    InstallUpdater();
    ProgramEntry::AskUpdateQuestion(10000);
    ASSERT_EQ(GetMessageBoxRecords().size(), 1u);
    EXPECT_EQ(GetMessageBoxRecords()[0].text, ProgramEntry::kEnglishQuestion);
    EXPECT_EQ(Get("AutoUpdateCheck"), "<no key>");
    EXPECT_NE(tltest::ReadTextFile(m_record).find("-checkforupdates\n"), std::string::npos);
}

// The answer is yes, but neither the key nor the updater exists: the question is asked once,
// nothing is stored and no record file appears.
TEST_F(UpdateQuestionTest, YesWithoutAnUpdaterGoesOnAtOnce) {
    setenv("TL_MESSAGEBOX_ANSWER", "YES", 1);
    ProgramEntry::AskUpdateQuestion(ProgramEntry::kUpdaterTimeoutMs);
    EXPECT_EQ(GetMessageBoxRecords().size(), 1u);
    EXPECT_EQ(Get("AutoUpdateCheck"), "<no key>");
    EXPECT_FALSE(std::filesystem::exists(m_record));
}

TEST_F(UpdateQuestionTest, AnUpdaterStillRunningAtTheTimeoutIsLeftRunning) {
    setenv("TL_MESSAGEBOX_ANSWER", "YES", 1);
    // The updater sleeps far longer than the 1000 ms given to the call below, so the wait has to
    // end by timeout.
    setenv("TL_UPDATER_SLEEP", "30", 1);
    Set("Language", "de");
    InstallUpdater();
    const auto start = std::chrono::steady_clock::now();
    ProgramEntry::AskUpdateQuestion(1000);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound leaves 100 ms for timer inaccuracy. The upper one stays below the updater's
    // 30 seconds, so passing it shows that the call did not wait for the updater to end.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::seconds(20));
    const int pid = std::atoi(tltest::ReadTextFile(m_record + ".pid").c_str());
    // atoi gives 0 for an empty text, and kill with 0 would signal the test's whole process group,
    // so the test must stop here.
    ASSERT_GT(pid, 0);
    // Signal 0 delivers nothing and only reports whether the process exists.
    EXPECT_EQ(kill(pid, 0), 0) << "the updater was stopped";
    // Ends the sleeping updater so that it does not outlive the test.
    kill(pid, SIGKILL);
    EXPECT_EQ(Get("AutoUpdateCheck"), "1");
}

// A module that cannot be registered stops the start after all four were tried, and what was started is undone.
TEST_F(UpdateQuestionTest, AModuleRegistrationFailureEndsTheStartAfterTryingAllFour) {
    setenv("TL_MESSAGEBOX_ANSWER", "NO", 1);
    Vision::GetError().ClearRecords();
    // Taking the base module's place beforehand makes its registration inside Run fail. The log is
    // cleared afterwards so that this call does not show up among the lines counted below.
    ASSERT_TRUE(Vision::GetTypeManager().RegisterModule(&g_qlBaseModule));
    Vision::GetEngineLog().Clear();
    EXPECT_EQ(ProgramEntry::Run(""), -1);
    std::vector<std::string> registered;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    for (const std::string& line : Vision::GetEngineLog().GetLines())
        if (line.rfind("Module registered: ", 0) == 0)
            registered.push_back(line);
    // The base module is absent because its registration failed, while the other three follow in
    // order, so the failure did not cut the sequence short.
    EXPECT_EQ(registered,
              (std::vector<std::string>{"Module registered: QL Auxiliary Module", "Module registered: TL Serialize",
                                        "Module registered: TL Actions"}));
    EXPECT_EQ(Vision::GetError().GetFatalErrors(), std::vector<std::string>{"Error registering modules."});
    // The cleanup also removes the registration made by this test, so nothing is left to
    // unregister here.
    EXPECT_FALSE(Vision::GetTypeManager().IsModuleRegistered(&g_qlBaseModule));
    EXPECT_FALSE(Vision::GetTypeManager().IsModuleRegistered(&g_tlSerializeModule));
    EXPECT_FALSE(Vision::GetActionManager().IsModuleRegistered(&g_tlActionsModule));
    EXPECT_FALSE(Vision::GetPlugins().IsEnginePluginLoaded("VisionEnginePlugin"));
    Vision::GetError().ClearRecords();
}

TEST_F(UpdateQuestionTest, AFailedPluginLoadEndsTheAdvertisingSessionAndJoinsItsWorker) {
    setenv("TL_MESSAGEBOX_ANSWER", "NO", 1);
    setenv("TL_FAIL_PLUGIN_LOAD", "VisionEnginePlugin", 1);
    Vision::GetError().ClearRecords();
    RadClearTrace();
    EXPECT_EQ(ProgramEntry::Run(""), -1);
    // Unset before the first assertion that can leave the test early, because TearDown does not
    // clear this variable.
    unsetenv("TL_FAIL_PLUGIN_LOAD");
    EXPECT_FALSE(TL_AdManager::HasInstance());
    const auto trace = RadGetTrace();
    // Starting, refreshing and stopping are the only calls, so the session was closed although the
    // start failed right after it.
    ASSERT_EQ(3u, trace.size());
    EXPECT_EQ("rad_start_session", trace[0].call);
    EXPECT_EQ("rad_refresh_cache", trace[1].call);
    EXPECT_EQ("rad_stop_session", trace.back().call);
    // The calls must all come from a thread other than the one that called Run.
    for (const auto& entry : trace)
        EXPECT_NE(std::this_thread::get_id(), entry.thread);
    // The failed start leaves error records behind in a global object, which later tests would
    // otherwise see.
    Vision::GetError().ClearRecords();
}

} // namespace
