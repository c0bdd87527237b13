#include "Game/States/TL_AdManager.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "settings/localization/Localization.h"
#include "settings/saves/SaveGameManager.h"
#include "support/TestEnvironment.h"

#include <platform/advertising/RadSdk.h>
#include <platform/windows/Registry.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <sys/socket.h>

namespace {

std::atomic<int> g_socketCalls{0};
std::atomic<int> g_connectCalls{0};

} // namespace

// Counted stand-ins for the process: the ad kit must never reach them.
extern "C" int socket(int domain, int type, int protocol) {
    ++g_socketCalls;
    using Real = int (*)(int, int, int);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "socket"));
    return real ? real(domain, type, protocol) : -1;
}

extern "C" int connect(int fd, const struct sockaddr* address, socklen_t length) {
    ++g_connectCalls;
    using Real = int (*)(int, const struct sockaddr*, socklen_t);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "connect"));
    return real ? real(fd, address, length) : -1;
}

namespace QL {
namespace {

std::string g_personalFolder;

std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const RadTraceEntry& entry : RadGetTrace())
        calls.push_back(entry.call);
    return calls;
}

void SetTitleId(const char* value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, Localization::kRegistryKeyPath, &key), ERROR_SUCCESS);
    RegSetValueExA(key, "AdTitleId", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(std::strlen(value) + 1));
    RegCloseKey(key);
}

// Removes the game's key with every value.
void ClearTitleId() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(config))
        std::filesystem::remove_all(entry.path());
}

class TL_AdManagerTest : public testing::Test {
protected:
    void SetUp() override {
        UsePersonalFolder(tltest::MakeTempDir("adhome"));
        setenv("TL_ADKIT_SOURCE", tltest::FixturePath("advertising/good").c_str(), 1);
        SetTitleId("1234");
        RadClearTrace();
    }
    void TearDown() override {
        TL_AdManager::DestroyInstance();
        SaveGameManager::DestroyInstance();
        SaveGameManager::SetPersonalFolderSource(nullptr);
        unsetenv("TL_ADKIT_SOURCE");
        ClearTitleId();
    }

    void UsePersonalFolder(const std::string& folder) {
        g_personalFolder = folder;
        SaveGameManager::SetPersonalFolderSource([] { return g_personalFolder; });
        SaveGameManager::DestroyInstance();
        SaveGameManager::GetInstance()->SetBaseFolder("\\quillon games\\Throwline\\");
    }

    // Ends the manager and its worker: every posted command has run.
    std::vector<std::string> Finish() {
        TL_AdManager::DestroyInstance();
        return Calls();
    }

    static void Fire(const GlobalSignalId<void>& id) { SignalRegistry::GetInstance()->Fire<void>(id); }
    static void Fire(const GlobalSignalId<std::string>& id, const std::string& text) {
        SignalRegistry::GetInstance()->Fire<std::string>(id, text);
    }

    std::string CacheFolder() const { return g_personalFolder + "/quillon games/Throwline/cache/adkit/"; }
};

TEST_F(TL_AdManagerTest, StartSessionStartsTheKitOnTheWorkerAndRefreshesTheCache) {
    TL_AdManager::GetInstance()->StartSession();
    const int socketsBefore = g_socketCalls, connectsBefore = g_connectCalls;
    Finish();
    EXPECT_EQ(socketsBefore, g_socketCalls);
    EXPECT_EQ(connectsBefore, g_connectCalls);
    const auto trace = RadGetTrace();
    ASSERT_EQ(3u, trace.size());
    EXPECT_EQ("rad_start_session", trace[0].call);
    EXPECT_EQ(0, trace[0].result);
    EXPECT_EQ("rad_refresh_cache", trace[1].call);
    EXPECT_EQ(std::vector<double>{20.0}, trace[1].arguments);
    EXPECT_EQ("rad_stop_session", trace[2].call);
    for (const auto& entry : trace)
        EXPECT_NE(std::this_thread::get_id(), entry.thread) << entry.call;

    RadSessionRecord record;
    ASSERT_EQ(sizeof(record), trace[0].record.size());
    std::memcpy(&record, trace[0].record.data(), sizeof(record));
    EXPECT_EQ(295, record.version);
    EXPECT_EQ(10000000, record.bufferSize);
    EXPECT_EQ(0, std::memcmp(record.titleId, "1234", 4));
    EXPECT_EQ(100, record.timeout);
    const std::string expected = g_personalFolder + "/quillon games/Throwline/";
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(expected[i]), record.userFolder[i]) << i;
    EXPECT_EQ(0, record.userFolder[expected.size()]);

    EXPECT_TRUE(std::filesystem::exists(CacheFolder() + "catalog.xml"));
    EXPECT_TRUE(std::filesystem::exists(CacheFolder() + "a.png"));
    EXPECT_TRUE(std::filesystem::exists(CacheFolder() + "c.png"));
}

TEST_F(TL_AdManagerTest, TheSessionRecordWidensEachByteUnsignedAndTurnsBackSlashes) {
    RadSessionRecord record;
    TL_AdManager::FillSessionRecord(record, "\\home\\caf\xE9\\", "4321");
    const uint16_t expected[] = {'/', 'h', 'o', 'm', 'e', '/', 'c', 'a', 'f', 0x00E9, '/', 0};
    for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i)
        EXPECT_EQ(expected[i], record.userFolder[i]) << i;
    EXPECT_EQ(0, std::memcmp(record.titleId, "4321", 4));
    EXPECT_NE(nullptr, record.callback);
}

TEST_F(TL_AdManagerTest, AFolderTooLongLeavesTheFieldEmptyAndTheSessionIsRefused) {
    RadSessionRecord record;
    TL_AdManager::FillSessionRecord(record, "/" + std::string(599, 'x'), "1234");
    EXPECT_EQ(0, record.userFolder[0]);
    EXPECT_EQ(10000000, record.bufferSize);
    EXPECT_EQ(0, std::memcmp(record.titleId, "1234", 4));
    EXPECT_EQ(100, record.timeout);

    UsePersonalFolder(tltest::MakeTempDir("adlong") + "/" + std::string(250, 'p') + "/" + std::string(250, 'q'));
    ASSERT_GT(SaveGameManager::GetInstance()->GetBaseFolder().size(), TL_AdManager::kMaxFolderLength);
    TL_AdManager::GetInstance()->StartSession();
    Fire(Signals::StartNewGame, "Handball");
    Fire(Signals::GameOver);
    const auto trace = (Finish(), RadGetTrace());
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(RAD_INVALID_PATH, trace[0].result);
    EXPECT_EQ("rad_stop_session", trace.back().call);
}

TEST_F(TL_AdManagerTest, TheTitleIdentifierIsFourDigitsOrTheDefault) {
    const std::pair<const char*, const char*> cases[] = {{"1234", "1234"}, {"0042", "0042"}, {"12345", "0000"},
                                                         {"12a4", "0000"}, {"", "0000"},     {nullptr, "0000"}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored ? stored : "(none)");
        if (stored)
            SetTitleId(stored);
        else
            ClearTitleId();
        EXPECT_EQ(expected, TL_AdManager::ReadTitleId());
    }
}

TEST_F(TL_AdManagerTest, CommandsRunInTheOrderPosted) {
    TL_AdManager::GetInstance()->StartSession();
    Fire(Signals::StartNewGame, "Handball");
    Fire(Signals::StartNewGame, "Handball");
    // A round that never reaches "InGame" tracks nothing.
    Fire(Signals::UpdateSceneBegin);
    Fire(Signals::GameStateChanged, "Menu");
    Fire(Signals::UpdateSceneBegin);
    Fire(Signals::GameOver);
    EXPECT_EQ(
        (std::vector<std::string>{"rad_start_session", "rad_refresh_cache", "rad_select_content", "rad_load_content",
                                  "rad_select_content", "rad_load_content", "rad_commit_impressions",
                                  "rad_send_impressions", "rad_free_content", "rad_stop_session"}),
        Finish());
    EXPECT_FALSE(TL_AdManager::HasInstance());
}

TEST_F(TL_AdManagerTest, TrackCommandsAreBoundedAndTheOthersNeverDropped) {
    TL_AdManager* manager = TL_AdManager::GetInstance();
    manager->StartSession();
    size_t largest = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        for (int i = 0; i < TL_AdManager::kBannerCount; ++i)
            manager->PostCommand(TL_AdManager::AD_TRACK_CELL, i, 1.0f, 2.0f);
        largest = std::max(largest, manager->GetQueuedTrackCount());
    }
    manager->PostCommand(TL_AdManager::AD_COMMIT_IMPRESSIONS);
    EXPECT_LE(largest, TL_AdManager::kMaxQueuedTrackCommands);
    const auto calls = Finish();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ("rad_commit_impressions", calls[calls.size() - 2]);
    EXPECT_EQ("rad_stop_session", calls.back());
}

TEST_F(TL_AdManagerTest, TrackMessagesCarryCellShareAndAngle) {
    TL_AdManager* manager = TL_AdManager::GetInstance();
    manager->StartSession();
    manager->PostCommand(TL_AdManager::AD_TRACK_CELL, 3, 12.5f, 45.25f);
    Finish();
    const auto trace = RadGetTrace();
    ASSERT_EQ(4u, trace.size());
    EXPECT_EQ("rad_track_cell", trace[2].call);
    EXPECT_EQ((std::vector<double>{4.0, 12.5, 45.25}), trace[2].arguments);
}

TEST_F(TL_AdManagerTest, DestroyingWithoutASessionStillJoinsTheWorker) {
    TL_AdManager::GetInstance();
    EXPECT_EQ(std::vector<std::string>{"rad_stop_session"}, Finish());
    EXPECT_EQ(RAD_NOT_STARTED, RadGetTrace()[0].result);
}

TEST(TL_AdManagerResultTextTest, TheTableAndTheFallback) {
    EXPECT_STREQ(" - RAD SDK: Successfully function call.", TL_AdManager::GetResultText(0));
    EXPECT_STREQ(" - RAD SDK: Session already active!", TL_AdManager::GetResultText(-16));
    EXPECT_STREQ(" - RAD SDK: The SDK couldn\xE2\x80\x99t create a thread for background data transfer!",
                 TL_AdManager::GetResultText(-10));
    EXPECT_STREQ(" - RAD SDK: Unknown error!", TL_AdManager::GetResultText(-7));
    EXPECT_STREQ(" - RAD SDK: Unknown error!", TL_AdManager::GetResultText(2));
}

TEST(TL_AdManagerContentTest, OnlyWellFormedContentIsUsed) {
    struct Case {
        int32_t width, height, byteCount;
        bool usable;
    };
    const Case cases[] = {{256, 64, 256 * 64 * 4, true}, {0, 64, 0, false},       {4096, 64, 4096 * 64 * 4, false},
                          {256, 64, 100, false},         {256, -1, -1024, false}, {2048, 2048, 2048 * 2048 * 4, true}};
    for (const Case& c : cases) {
        RadImageContent content = {};
        content.width = c.width;
        content.height = c.height;
        content.byteCount = c.byteCount;
        EXPECT_EQ(c.usable, TL_AdManager::IsUsableContent(&content)) << c.width << "x" << c.height;
    }
    EXPECT_FALSE(TL_AdManager::IsUsableContent(nullptr));
}

} // namespace
} // namespace QL
