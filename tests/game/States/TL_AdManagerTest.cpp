/*
 * Tests TL_AdManager by comparing the calls that reach the ad kit, as recorded in its trace, with
 * the signals and commands a test sends. Commands are posted from the test thread and run on the
 * manager's worker, so a test must either end the manager with Finish() or poll until a call
 * appears before it reads results. The first fixture covers the session, the queue and the
 * registry value. The second adds an engine, a camera and banner entities to check the projected
 * share, the textures and the impression log. Kit trace, environment, registry and singletons are
 * shared by the process, so the fixtures reset them around each test.
 */
#include "Game/States/TL_AdManager.h"

#include "game/signals/SignalRegistry.h"
#include "game/signals/Signals.h"
#include "platform/core/animation/AnimationTestSupport.h"
#include "platform/core/animation/GltfTestBuilder.h"
#include "settings/localization/Localization.h"
#include "settings/saves/SaveGameManager.h"
#include "support/TestEnvironment.h"

#include <platform/advertising/RadSdk.h>
#include <platform/base/VisBitmap_cl.h>
#include <platform/core/animation/VisModelManager_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/math/VisMath_cl.h>
#include <platform/core/render/VisCamera_cl.h>
#include <platform/core/render/VisContextCamera_cl.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisRenderContext_cl.h>
#include <platform/core/render/VisTextureManager_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisBaseEntity_cl.h>
#include <platform/core/scene/VisGame_cl.h>
#include <platform/windows/Registry.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/socket.h>

namespace {

// Atomic because a call may come from the manager's worker as well as from the test thread.
std::atomic<int> g_socketCalls{0};
std::atomic<int> g_connectCalls{0};

} // namespace

// Counted stand-ins for the process: the ad kit must never reach them.
extern "C" int socket(int domain, int type, int protocol) {
    // A definition in the program itself is found before the C library's, so calls made through
    // the dynamic linker are counted here as well.
    ++g_socketCalls;
    using Real = int (*)(int, int, int);
    // RTLD_NEXT looks up the definition that follows this one; a plain lookup by name could return
    // this function and recurse without end. The static makes the lookup happen once, on the first
    // call.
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

// Kept outside the fixture so that the folder source, a lambda without captures, can read it.
std::string g_personalFolder;

// Reduces the trace to the names of its calls, in the order they were recorded, for tests that
// care only about sequence.
std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const RadTraceEntry& entry : RadGetTrace())
        calls.push_back(entry.call);
    return calls;
}

void SetTitleId(const char* value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, Localization::kRegistryKeyPath, &key), ERROR_SUCCESS);
    // The size counts the terminating zero, as REG_SZ data requires: "1234" is stored as 5 bytes.
    RegSetValueExA(key, "AdTitleId", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), DWORD(std::strlen(value) + 1));
    RegCloseKey(key);
}

// Removes the game's key with every value.
void ClearTitleId() {
    // This works on files and not through the registry functions: everything directly under
    // XDG_CONFIG_HOME is deleted, so the variable has to name a folder that belongs to the tests.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(config))
        std::filesystem::remove_all(entry.path());
}

class TL_AdManagerTest : public testing::Test {
protected:
    void SetUp() override {
        UsePersonalFolder(tltest::MakeTempDir("adhome"));
        // The kit's source folder is chosen before any manager exists; a test that wants another
        // one sets it before its first GetInstance().
        setenv("TL_ADKIT_SOURCE", tltest::FixturePath("advertising/good").c_str(), 1);
        SetTitleId("1234");
        // The trace outlives the manager, and several tests compare its exact length, so each
        // starts with an empty one.
        RadClearTrace();
    }
    void TearDown() override {
        // The manager goes first because this ends its worker; only then are the folder, the
        // environment variable and the registry value it may use taken away.
        TL_AdManager::DestroyInstance();
        SaveGameManager::DestroyInstance();
        SaveGameManager::SetPersonalFolderSource(nullptr);
        unsetenv("TL_ADKIT_SOURCE");
        ClearTitleId();
    }

    void UsePersonalFolder(const std::string& folder) {
        g_personalFolder = folder;
        SaveGameManager::SetPersonalFolderSource([] { return g_personalFolder; });
        // The old instance is dropped after the new source is set, so the one created next starts
        // from it. This lets a test switch folders halfway, as the one for long folders does.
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
    // The counters run for the whole process and other code may have raised them, so differences
    // are compared and not absolute values.
    const int socketsBefore = g_socketCalls, connectsBefore = g_connectCalls;
    Finish();
    EXPECT_EQ(socketsBefore, g_socketCalls);
    EXPECT_EQ(connectsBefore, g_connectCalls);
    const auto trace = RadGetTrace();
    // Two calls come from StartSession() and the third from ending the manager, all of them on the
    // worker.
    ASSERT_EQ(3u, trace.size());
    EXPECT_EQ("rad_start_session", trace[0].call);
    EXPECT_EQ(0, trace[0].result);
    EXPECT_EQ("rad_refresh_cache", trace[1].call);
    EXPECT_EQ(std::vector<double>{20.0}, trace[1].arguments);
    EXPECT_EQ("rad_stop_session", trace[2].call);
    for (const auto& entry : trace)
        EXPECT_NE(std::this_thread::get_id(), entry.thread) << entry.call;

    RadSessionRecord record;
    // The trace holds the record as raw bytes. Its size is asserted first because memcpy() reads
    // exactly that many.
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

    // The worker has ended by now, so the refresh cannot still be writing these files.
    EXPECT_TRUE(std::filesystem::exists(CacheFolder() + "catalog.xml"));
    EXPECT_TRUE(std::filesystem::exists(CacheFolder() + "a.png"));
    EXPECT_TRUE(std::filesystem::exists(CacheFolder() + "c.png"));
}

TEST_F(TL_AdManagerTest, TheSessionRecordWidensEachByteUnsignedAndTurnsBackSlashes) {
    RadSessionRecord record;
    // The byte E9 is negative where char is signed, and widening it directly would give FFE9. The
    // expected 00E9 shows that it is taken as unsigned first.
    TL_AdManager::FillSessionRecord(record, "\\home\\caf\xE9\\", "4321");
    const uint16_t expected[] = {'/', 'h', 'o', 'm', 'e', '/', 'c', 'a', 'f', 0x00E9, '/', 0};
    for (size_t i = 0; i < sizeof(expected) / sizeof(expected[0]); ++i)
        EXPECT_EQ(expected[i], record.userFolder[i]) << i;
    EXPECT_EQ(0, std::memcmp(record.titleId, "4321", 4));
    EXPECT_NE(nullptr, record.callback);
}

TEST_F(TL_AdManagerTest, AFolderTooLongLeavesTheFieldEmptyAndTheSessionIsRefused) {
    RadSessionRecord record;
    // The folder is 600 characters long with its slash. It is left out whole and not cut short,
    // while the other fields are still filled.
    TL_AdManager::FillSessionRecord(record, "/" + std::string(599, 'x'), "1234");
    EXPECT_EQ(0, record.userFolder[0]);
    EXPECT_EQ(10000000, record.bufferSize);
    EXPECT_EQ(0, std::memcmp(record.titleId, "1234", 4));
    EXPECT_EQ(100, record.timeout);

    // Two names of 250 characters are used because common file systems limit a single name to 255
    // bytes. Together they exceed the length limit, which the next line confirms.
    UsePersonalFolder(tltest::MakeTempDir("adlong") + "/" + std::string(250, 'p') + "/" + std::string(250, 'q'));
    ASSERT_GT(SaveGameManager::GetInstance()->GetBaseFolder().size(), TL_AdManager::kMaxFolderLength);
    TL_AdManager::GetInstance()->StartSession();
    // The game's signals still arrive after a refused session. Only the first and the last call
    // are checked, so what happens between them is left open.
    Fire(Signals::StartNewGame, "Handball");
    Fire(Signals::GameOver);
    // The comma operator runs Finish() before the trace is read, so the trace already holds every
    // call.
    const auto trace = (Finish(), RadGetTrace());
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(RAD_INVALID_PATH, trace[0].result);
    EXPECT_EQ("rad_stop_session", trace.back().call);
}

TEST_F(TL_AdManagerTest, TheTitleIdentifierIsFourDigitsOrTheDefault) {
    // The identifier is handled as text, so "0042" keeps its zeros. Five characters, a letter, an
    // empty value and a missing value all fall back to "0000"; the null entry stands for the
    // missing one.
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
    // Two game starts give two pairs of select and load, while the single game over gives one
    // commit, one send and one free. Neither frame update adds a track call, because the state was
    // never "InGame".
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
        // Posting runs without any pause, so the worker may fall behind and the limit on queued
        // track commands can come into play.
        for (int i = 0; i < TL_AdManager::kBannerCount; ++i)
            manager->PostCommand(TL_AdManager::AD_TRACK_CELL, i, 1.0f, 2.0f);
        largest = std::max(largest, manager->GetQueuedTrackCount());
    }
    // Posted when the queue may be full of track commands, yet it must still run, as the last call
    // before the session stops.
    manager->PostCommand(TL_AdManager::AD_COMMIT_IMPRESSIONS);
    // Only an upper bound is checked, since how much the worker has taken from the queue at each
    // sample depends on timing.
    EXPECT_LE(largest, TL_AdManager::kMaxQueuedTrackCommands);
    const auto calls = Finish();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ("rad_commit_impressions", calls[calls.size() - 2]);
    EXPECT_EQ("rad_stop_session", calls.back());
}

TEST_F(TL_AdManagerTest, TrackMessagesCarryCellShareAndAngle) {
    TL_AdManager* manager = TL_AdManager::GetInstance();
    manager->StartSession();
    // Banners count from 0 and the kit's cells from 1, so banner 3 arrives as cell 4.
    manager->PostCommand(TL_AdManager::AD_TRACK_CELL, 3, 12.5f, 45.25f);
    Finish();
    const auto trace = RadGetTrace();
    ASSERT_EQ(4u, trace.size());
    EXPECT_EQ("rad_track_cell", trace[2].call);
    EXPECT_EQ((std::vector<double>{4.0, 12.5, 45.25}), trace[2].arguments);
}

TEST_F(TL_AdManagerTest, DestroyingWithoutASessionStillJoinsTheWorker) {
    TL_AdManager::GetInstance();
    // The worker stops the session when it ends even if none was started; the kit answers that
    // with RAD_NOT_STARTED, which does no harm here.
    EXPECT_EQ(std::vector<std::string>{"rad_stop_session"}, Finish());
    EXPECT_EQ(RAD_NOT_STARTED, RadGetTrace()[0].result);
}

TEST(TL_AdManagerResultTextTest, TheTableAndTheFallback) {
    EXPECT_STREQ(" - RAD SDK: Successfully function call.", TL_AdManager::GetResultText(0));
    EXPECT_STREQ(" - RAD SDK: Session already active!", TL_AdManager::GetResultText(-16));
    // The three escaped bytes are the UTF-8 form of the curly apostrophe, so the text is compared
    // byte for byte.
    EXPECT_STREQ(" - RAD SDK: The SDK couldn\xE2\x80\x99t create a thread for background data transfer!",
                 TL_AdManager::GetResultText(-10));
    // The code -7 lies between the known 0 and -16 but has no text of its own, and 2 lies outside
    // that range; both get the fallback.
    EXPECT_STREQ(" - RAD SDK: Unknown error!", TL_AdManager::GetResultText(-7));
    EXPECT_STREQ(" - RAD SDK: Unknown error!", TL_AdManager::GetResultText(2));
}

TEST(TL_AdManagerContentTest, OnlyWellFormedContentIsUsed) {
    struct Case {
        int32_t width, height, byteCount;
        bool usable;
    };
    // Several refused cases have a byte count that agrees with width x height x 4, so the count
    // alone cannot decide. 0 x 64 gives 0 and 256 x -1 gives -1024, which calls for a check of the
    // signs; 4096 x 64 is consistent but too wide, while 2048 is still accepted. The 256 x 64 case
    // fails because it needs 65536 bytes and claims 100.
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

// A camera looking along the direction from the origin, with the world's z as up.
VisMatrix3x3_cl Facing(const VisVector_cl& direction) {
    VisVector_cl forward = direction;
    forward.Normalize();
    // Up cross forward gives left: for a view along x this is (0,0,1) x (1,0,0) = (0,1,0), and
    // forward cross left gives z again as up. The direction must not be parallel to z, since the
    // product would then be zero and have no direction.
    VisVector_cl left = VisVector_cl(0.0f, 0.0f, 1.0f).Cross(forward);
    left.Normalize();
    VisMatrix3x3_cl rotation;
    rotation.SetColumn(0, forward);
    rotation.SetColumn(1, left);
    rotation.SetColumn(2, forward.Cross(left));
    return rotation;
}

// The court's banners in a scene of their own, on a 1024 x 768 screen with a horizontal field of view of 90.
class TL_AdManagerBannerTest : public TL_AdManagerTest {
protected:
    void SetUp() override {
        TL_AdManagerTest::SetUp();
        Vision::Video.SetResolution(1024, 768);
        m_spApp = new VisionApp_cl();
        Vision::SetApplication(m_spApp);
        ASSERT_TRUE(m_spApp->InitEngine());
        // The field of view belongs to the shared main context, so it is saved here and put back
        // in TearDown().
        VisRenderContext_cl::GetMainRenderContext()->GetFOV(m_fovX, m_fovY);
        VisRenderContext_cl::GetMainRenderContext()->SetFOV(90.0f, 0.0f);
        Look(VisVector_cl(1.0f, 0.0f, 0.0f));
        m_data.Write("banner.model", Model("iga_surface", "own_banner"));
        m_data.Write("plain.model", Model("frame", "own_plain"));
        // Old textures are purged before the two below are created under the names the models'
        // materials use. A model loaded later then finds these objects, and tests can compare
        // pointers to see whether a banner still shows its own texture.
        Vision::TextureManager.PurgeAll();
        m_spOwnBanner = Vision::TextureManager.Create2DTextureObject("own_banner", 1, 1, 1, 2);
        m_spOwnPlain = Vision::TextureManager.Create2DTextureObject("own_plain", 1, 1, 1, 2);
    }
    void TearDown() override {
        // The base TearDown() would destroy the manager only after the engine is gone, so it is
        // done here, before the entities and textures are released.
        TL_AdManager::DestroyInstance();
        m_spOwnBanner = nullptr;
        m_spOwnPlain = nullptr;
        // Entities are freed before the models they use, and the smart pointers above are cleared
        // before the textures are purged.
        for (VisBaseEntity_cl* entity : Vision::Game.GetEntities())
            entity->Free();
        Vision::Game.FreeRemovedEntities();
        VisModelManager_cl::GlobalManager().UnloadAll();
        Vision::TextureManager.PurgeAll();
        VisRenderContext_cl::GetMainRenderContext()->SetFOV(m_fovX, m_fovY);
        Look(VisVector_cl(1.0f, 0.0f, 0.0f));
        m_spApp->DeInitEngine();
        Vision::SetApplication(nullptr);
        Vision::Video.SetResolution(VisVideo_cl::kDefaultXRes, VisVideo_cl::kDefaultYRes);
        TL_AdManagerTest::TearDown();
    }

    static std::string Model(const char* surface, const char* texture) {
        tltest::GltfTestBuilder b;
        // One triangle is enough, because the tests set a banner's size through its custom
        // bounding box and not through its geometry.
        b.AddTriangle({0, 0, 0, 1, 0, 0, 0, 1, 0}, {});
        b.AddBaseColorMaterial(texture);
        // The material's name becomes the name of the mesh surface, and that name decides whether
        // the manager replaces the texture.
        b.Model().materials[0].name = surface;
        return b.Glb();
    }
    static void Look(const VisVector_cl& direction) {
        VisCamera_cl::GetMainCamera()->Set(Facing(direction), VisVector_cl(0.0f, 0.0f, 0.0f));
    }
    static VisBaseEntity_cl* Banner(const char* key, const char* model = "banner.model") {
        VisBaseEntity_cl* entity = Vision::Game.CreateEntity("VisBaseEntity_cl", VisVector_cl(0, 0, 0), model);
        // The key ties an entity to its banner: "AdBanner00" is banner 0 for GetBanner() and cell
        // 1 for the kit.
        entity->SetObjectKey(key);
        return entity;
    }
    // A square board thin along x at x = 1000 whose face covers a quarter of the screen.
    static VisBoundingBox_cl QuarterBoard() {
        // At distance 1000 a horizontal field of view of 90 degrees spans 2000 units, and 1024 x
        // 768 makes that 1500 units high, so the screen covers 3,000,000. A side of 2 x 433.0127 =
        // 866.0254 gives 750,000, a quarter of it.
        const float half = 433.0127f;
        return VisBoundingBox_cl(VisVector_cl(1000.0f, -half, -half), VisVector_cl(1002.0f, half, half));
    }

    // Starts the session and a game, and waits until its content is published; then the game is in play.
    void StartGame(bool startSession = true) {
        TL_AdManager* manager = TL_AdManager::GetInstance();
        if (startSession)
            manager->StartSession();
        Fire(Signals::StartNewGame, "Handball");
        // The content is loaded on the worker, so it is polled for, with at least 20 seconds of
        // sleep in total before giving up. "InGame" is signalled only after that, so the first
        // frame already has content to bind.
        for (int i = 0; i < 20000 && !manager->HasPublishedContent(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(manager->HasPublishedContent());
        Fire(Signals::GameStateChanged, "InGame");
    }
    // One frame: drawn (the visibility the next frame reads), then the scene update begins.
    static void Frame() {
        // The first drawing supplies the visibility that the update reads. The second shows what
        // the update changed, so Drawn() sees the new textures without another frame.
        VisNullRenderer_cl::GetInstance().RenderFrame();
        Fire(Signals::UpdateSceneBegin);
        VisNullRenderer_cl::GetInstance().RenderFrame();
    }
    static std::vector<RadTraceEntry> Tracked() {
        std::vector<RadTraceEntry> tracked;
        for (const RadTraceEntry& entry : RadGetTrace())
            if (entry.call == "rad_track_cell")
                tracked.push_back(entry);
        return tracked;
    }
    // Safe to poll while the manager is alive, which Finish() would end.
    static size_t CallCount(const char* call) {
        size_t count = 0;
        for (const RadTraceEntry& entry : RadGetTrace())
            count += entry.call == call;
        return count;
    }
    static void WaitForCalls(const char* call, size_t count) {
        for (int i = 0; i < 20000 && CallCount(call) < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The count must match exactly, so one call too many fails as well as a timeout. When it
        // fails, only this helper returns and the test goes on.
        ASSERT_EQ(count, CallCount(call));
    }
    // The texture the entity's "iga_surface" (or its first surface) was drawn with in the last frame.
    static const VTextureObject* Drawn(const VisBaseEntity_cl* entity) {
        for (const VisDrawList_cl::Item3D& item : VisNullRenderer_cl::GetInstance().GetLastFrameDrawList().Get3D())
            if (item.m_kind == "entity" && item.m_pEntity == entity && !item.m_submeshes.empty())
                return item.m_submeshes[0].m_pTexture;
        // Null means the entity was not in the last frame's draw list with a submesh, which is
        // different from being drawn with its own texture.
        return nullptr;
    }
    static std::vector<std::string> Lines(const std::string& path) {
        // A file that cannot be opened gives no lines, so a missing log shows up as a wrong line
        // count.
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }
    static std::vector<std::string> Fields(const std::string& line) {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        // An empty field between two tabs is kept, but one after the final tab is not returned.
        for (std::string field; std::getline(stream, field, '\t');)
            fields.push_back(field);
        return fields;
    }

    VSmartPtr<VisionApp_cl> m_spApp;
    float m_fovX = 90.0f, m_fovY = 0.0f;
    tltest::ScopedDataDirectory m_data;
    VSmartPtr<VTextureObject> m_spOwnBanner, m_spOwnPlain;
};

TEST_F(TL_AdManagerBannerTest, EachFramesShareAndAngleFollowTheProjectedFace) {
    // Normalised, this is about (0.44, 0.22, -0.87). Against the z axis the view makes an angle of
    // about 29 degrees and against the x axis about 64, so the last case can tell which face was
    // chosen.
    const VisVector_cl across(1.0f, 0.5f, -2.0f);
    VisVector_cl unit = across;
    unit.Normalize();
    // The box is placed along the view direction, so its centre falls in the middle of the screen.
    const VisVector_cl centre = unit * 1000.0f;
    // A negative share asks only for a value above zero, because that case is about the angle.
    struct Case {
        const char* name;
        VisVector_cl direction;
        VisBoundingBox_cl box;
        float share, shareTolerance, angle;
    };
    // A banner that is not wholly in view counts as 0 and not as a part. At x = 1000 the screen
    // ends at y = 1000, so the box from 800 to 1200 crosses the edge, and the box from x = -500 to
    // 1000 has corners behind the camera. In the edge-on case the share is 0 as well, but the
    // angle is still reported, as 90.
    const Case cases[] = {
        {"a quarter of the screen", {1, 0, 0}, QuarterBoard(), 25.0f, 0.5f, 0.0f},
        {"behind the camera", {1, 0, 0}, {{-1002, -100, -100}, {-1000, 100, 100}}, 0.0f, 0.0f, 0.0f},
        {"partly off screen", {1, 0, 0}, {{1000, 800, -100}, {1002, 1200, 100}}, 0.0f, 0.0f, 0.0f},
        {"a corner behind the camera", {1, 0, 0}, {{-500, -302, -100}, {1000, -300, 100}}, 0.0f, 0.0f, 0.0f},
        // The view direction has no component along the thin axis: the face is seen edge-on.
        {"edge-on", {0, 1, 0}, {{-1, 900, -100}, {1, 1100, 100}}, 0.0f, 0.01f, 90.0f},
        // Equal x and y extents: the z face, whose normal is the view direction's z part.
        {"equal x and y extents",
         across,
         {centre - VisVector_cl(10, 10, 50), centre + VisVector_cl(10, 10, 50)},
         -1.0f,
         0.0f,
         VisMath_cl::AngleBetweenVectors(VisVector_cl(0, 0, unit.z), unit)},
    };
    // One banner serves all cases. It gives one track call per frame, so the i-th call belongs to
    // the i-th case.
    VisBaseEntity_cl* banner = Banner("AdBanner00");
    StartGame();
    for (const Case& c : cases) {
        Look(c.direction);
        banner->SetCustomBoundingBox(c.box);
        Frame();
    }
    Finish();
    const std::vector<RadTraceEntry> tracked = Tracked();
    ASSERT_EQ(std::size(cases), tracked.size());
    for (size_t i = 0; i < tracked.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(3u, tracked[i].arguments.size());
        EXPECT_EQ(1.0, tracked[i].arguments[0]);
        const double share = tracked[i].arguments[1], angle = tracked[i].arguments[2];
        EXPECT_FALSE(std::isnan(angle));
        if (cases[i].share < 0.0f)
            EXPECT_GT(share, 0.0);
        else
            EXPECT_NEAR(cases[i].share, share, cases[i].shareTolerance);
        EXPECT_NEAR(cases[i].angle, angle, 0.01);
    }
    // The x face would have given another angle.
    EXPECT_GT(std::fabs(VisMath_cl::AngleBetweenVectors(VisVector_cl(unit.x, 0, 0), unit) - cases[5].angle), 10.0f);
}

TEST_F(TL_AdManagerBannerTest, EveryBannerWithAnEntityIsTrackedEachFrameInGameOnly) {
    VisBaseEntity_cl* shown = Banner("AdBanner01");
    shown->SetCustomBoundingBox(QuarterBoard());
    // This banner lies behind the camera and is still reported, with a share and an angle of 0.
    // Being tracked depends on having an entity, not on being visible.
    Banner("AdBanner04")->SetCustomBoundingBox({{-1002, -100, -100}, {-1000, 100, 100}});
    StartGame();
    Frame();
    // The frame drawn during the pause must add nothing: two banners and one frame in play give 2
    // calls, not 4.
    Fire(Signals::GameStateChanged, "Pause");
    Frame();
    Finish();
    const std::vector<RadTraceEntry> tracked = Tracked();
    ASSERT_EQ(2u, tracked.size());
    EXPECT_EQ(2.0, tracked[0].arguments[0]);
    EXPECT_NEAR(25.0, tracked[0].arguments[1], 0.5);
    EXPECT_EQ((std::vector<double>{5.0, 0.0, 0.0}), tracked[1].arguments);
}

TEST_F(TL_AdManagerBannerTest, BannersShowTheirCellsContentAndTheNextGameTheNextRotation) {
    // This replaces the source chosen in SetUp() and takes effect because no manager has been
    // created yet.
    setenv("TL_ADKIT_SOURCE", tltest::FixturePath("advertising/seven").c_str(), 1);
    VisBaseEntity_cl* first = Banner("AdBanner00");
    VisBaseEntity_cl* plain = Banner("AdBanner02", "plain.model");
    VisBaseEntity_cl* empty = Banner("AdBanner03");
    VisBaseEntity_cl* sixth = Banner("AdBanner05");
    // A frame drawn before any manager exists records the textures the banners start with, as the
    // reference for all later checks.
    VisNullRenderer_cl::GetInstance().RenderFrame();
    const VTextureObject* own = m_spOwnBanner;
    const VTextureObject* plainOwn = m_spOwnPlain;
    EXPECT_EQ(own, Drawn(first));
    EXPECT_EQ(own, Drawn(empty));
    EXPECT_EQ(plainOwn, Drawn(plain));

    StartGame();
    Frame();
    // Compares a drawn texture with the fixture's image in name, size, format and pixels. The
    // pixel buffer holds width x height x 4 bytes, one byte for each RGBA channel.
    const auto expectContent = [](const VTextureObject* texture, const char* name, const char* image) {
        ASSERT_NE(nullptr, texture);
        EXPECT_STREQ(name, texture->GetFilename());
        VSmartPtr<VisBitmap_cl> bitmap =
            VisBitmap_cl::LoadBitmap((tltest::FixturePath("advertising/seven/") + image).c_str());
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetWidth(), texture->GetTextureWidth());
        EXPECT_EQ(bitmap->GetHeight(), texture->GetTextureHeight());
        EXPECT_EQ(VTextureLoader_RGBA8, texture->GetTextureFormat());
        const std::vector<uint8_t> pixels(bitmap->GetDataPtr(),
                                          bitmap->GetDataPtr() + size_t(bitmap->GetWidth()) * bitmap->GetHeight() * 4);
        EXPECT_EQ(pixels, texture->GetLevelData(0));
    };
    expectContent(Drawn(first), "Alpha", "a.png");
    expectContent(Drawn(sixth), "Zeta", "b.png");
    // No "iga_surface", and a cell whose image did not decode: their own textures.
    EXPECT_EQ(plainOwn, Drawn(plain));
    // Without the named surface no custom texture set is made at all, so the entity goes on using
    // the model's own.
    EXPECT_EQ(nullptr, plain->GetCustomTextureSet());
    EXPECT_EQ(own, Drawn(empty));
    EXPECT_EQ(first, TL_AdManager::GetInstance()->GetBanner(0));
    // No entity has the key "AdBanner01", so banner 1 stays unbound while its neighbours work.
    EXPECT_EQ(nullptr, TL_AdManager::GetInstance()->GetBanner(1));
    // The model's own surface is untouched.
    EXPECT_EQ(own, first->GetMesh()->GetSurfaceByName("iga_surface")->GetBaseTextureObject());

    // The content may be freed: the banner keeps its texture until the next game binds it again.
    Fire(Signals::GameOver);
    // Waiting for the kit to free the content makes sure that the next frame is drawn after the
    // release and not before it.
    WaitForCalls("rad_free_content", 1);
    VisNullRenderer_cl::GetInstance().RenderFrame();
    EXPECT_STREQ("Alpha", Drawn(first)->GetFilename());
    // The link to the entity is dropped at game over, although the texture it was given stays in
    // place.
    EXPECT_EQ(nullptr, TL_AdManager::GetInstance()->GetBanner(0));

    // The session from the first start is still open, so only a new game is started.
    StartGame(false);
    Frame();
    // Each cell has moved on by one entry: cell 1 from "Alpha" to "Beta" and cell 6 from "Zeta" to
    // "Eta". Cell 4, which had no usable image before, now shows "Epsilon".
    expectContent(Drawn(first), "Beta", "b.png");
    expectContent(Drawn(empty), "Epsilon", "a.png");
    expectContent(Drawn(sixth), "Eta", "c.png");
    EXPECT_EQ(plainOwn, Drawn(plain));
}

TEST_F(TL_AdManagerBannerTest, AGameInFullViewAppendsOneImpressionLine) {
    Banner("AdBanner00")->SetCustomBoundingBox(QuarterBoard());
    StartGame();
    // Paced to real time, as the game runs.
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    Fire(Signals::GameOver);
    // Commands run in order, so once the send has been made the commit before it is done too. The
    // manager stays alive for the second game.
    WaitForCalls("rad_send_impressions", 1);
    const std::string log = CacheFolder() + "impressions.log";
    const std::vector<std::string> lines = Lines(log);
    ASSERT_EQ(1u, lines.size());
    const std::vector<std::string> fields = Fields(lines[0]);
    // The fields checked by value include the title identifier, the cell, the content's name and
    // the frame count of 120; the first is checked by its length only.
    ASSERT_EQ(9u, fields.size()) << lines[0];
    EXPECT_EQ(19u, fields[0].size());
    EXPECT_EQ("1234", fields[1]);
    EXPECT_EQ("1", fields[2]);
    EXPECT_EQ("Alpha", fields[3]);
    EXPECT_EQ("120", fields[4]);
    EXPECT_EQ("120", fields[5]);
    EXPECT_NEAR(25.0, std::stod(fields[6]), 0.5);
    EXPECT_NEAR(25.0, std::stod(fields[7]), 0.5);
    EXPECT_EQ("0.00", fields[8]);

    StartGame(false);
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    Fire(Signals::GameOver);
    WaitForCalls("rad_send_impressions", 2);
    const std::vector<std::string> after = Lines(log);
    ASSERT_EQ(2u, after.size());
    // The earlier line must be unchanged, which shows that the log is appended to and not
    // rewritten.
    EXPECT_EQ(lines[0], after[0]);
    const std::vector<std::string> second = Fields(after[1]);
    ASSERT_EQ(9u, second.size());
    EXPECT_EQ("Beta", second[3]);
    // The count starts again with each game: 30 frames, not 150.
    EXPECT_EQ("30", second[4]);
}

} // namespace
} // namespace QL
