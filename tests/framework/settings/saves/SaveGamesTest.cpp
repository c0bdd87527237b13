/*
 * Runs SaveGameManager's save, load, list and delete paths on real files in a temporary folder and
 * checks the files, the reports and the world afterwards. A test sets a name or index and a
 * request state, then ProcessRequest carries the request out and the state returns to
 * REQUEST_NONE. The folder and clock come from g_personal and g_time, which the installed sources
 * read when called, so a test can move time between two saves. Damaged files are built with
 * WriteCrafted, and failing writes come from a manager whose output stream stops at a limit.
 */
#include "settings/saves/SaveGameManager.h"

#include "game/core/WorldManager.h"
#include "game/entities/GameEntity.h"

#include "framework/game/EntityTestSupport.h"

#include <platform/base/VArchive.h>
#include <platform/base/VFileStream.h>
#include <platform/core/app/VisArchiveVersion.h>
#include <platform/core/app/VisError_cl.h>
#include <platform/core/app/VisFile_cl.h>
#include <platform/core/app/VisionApp_cl.h>
#include <platform/core/render/VTextureObject.h>
#include <platform/core/render/VisNullRenderer_cl.h>
#include <platform/core/render/VisVideo_cl.h>
#include <platform/core/scene/VisWorld_cl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

using QL::DateTime;
using QL::SaveGameManager;

namespace {

namespace fs = std::filesystem;

// Global because the source lambdas capture nothing and can only read variables that outlive them.
std::string g_personal;
DateTime g_time(2024, 5, 17, 14, 30, 5);

// base has to stay the first member: libjpeg keeps a pointer to it, and JpegErrorExit casts that
// pointer back to the whole struct to find the jump buffer.
struct JpegError {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg's default handler ends the process and error_exit must not return, so control jumps back
// to the setjmp in JpegSize instead.
void JpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// The width and height of a JPEG file; 0 x 0 when it does not decode.
std::pair<int, int> JpegSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return {0, 0};
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.base);
    error.base.error_exit = JpegErrorExit;
    // setjmp returns 0 on the first pass. A decoder error in one of the later calls comes back
    // here with 1, and the result is then 0 x 0. It has to be set before the first call that can
    // raise an error.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return {0, 0};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    // output_width and output_components are valid only after jpeg_start_decompress. A 300 pixel
    // wide RGB picture needs 900 bytes per row.
    std::vector<unsigned char> row(info.output_width * info.output_components);
    // Each call advances output_scanline. All rows must be read, both to decode the whole picture
    // and because jpeg_finish_decompress treats unread rows as an error.
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    const std::pair<int, int> size{static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return size;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An output stream that refuses every byte after a limit.
class LimitedStream : public IVFileOutStream {
public:
    LimitedStream(IVFileOutStream* stream, size_t limit) : m_stream(stream), m_limit(limit) {}
    size_t Write(const void* buffer, size_t length) override {
        // A write is taken whole or not at all. With a limit of 100 and 96 bytes written, a write
        // of 8 returns 0 and leaves the count at 96, so a later write of 4 would still pass.
        if (m_written + length > m_limit)
            return 0;
        m_written += length;
        return m_stream->Write(buffer, length);
    }
    void Flush() override { m_stream->Flush(); }
    int64_t GetPos() override { return m_stream->GetPos(); }
    bool SetPos(int64_t pos, int mode) override { return m_stream->SetPos(pos, mode); }
    int64_t GetSize() override { return m_stream->GetSize(); }
    const char* GetFileName() override { return m_stream->GetFileName(); }
    void Close() override {
        m_stream->Close();
        // The stream frees itself on Close, so it must be created with new and not be touched
        // afterwards.
        delete this;
    }

private:
    IVFileOutStream* m_stream;
    size_t m_limit;
    size_t m_written = 0;
};

class FailingSaves : public SaveGameManager {
public:
    // Read when the stream is created, so it must be set before ProcessRequest. The default 0
    // refuses any write that has content.
    size_t m_limit = 0;

protected:
    IVFileOutStream* CreateOutStream(std::vector<uint8_t>& bytes, const std::string& name) override {
        // Wraps the stream the base class makes, so the regular save code runs unchanged up to the
        // refused write.
        return new LimitedStream(SaveGameManager::CreateOutStream(bytes, name), m_limit);
    }
};

class SaveGamesTest : public gametest::EntityTest {
protected:
    void SetUp() override {
        EntityTest::SetUp();
        g_personal = tltest::MakeTempDir("saves-personal");
        // Both sources are installed before SetBaseFolder below, which needs the personal folder
        // to build and create its path.
        SaveGameManager::SetPersonalFolderSource([] { return g_personal; });
        SaveGameManager::SetTimeSource([] { return g_time; });
        // Tests move the clock forward, so it is put back for each one.
        g_time = DateTime(2024, 5, 17, 14, 30, 5);
        SaveGameManager::DestroyInstance();
        Saves()->SetBaseFolder("\\quillon games\\Throwline\\");
        Saves()->SetSaveFolder("save");
        // The same folder as the manager's save folder, written with slashes for the file system
        // calls.
        m_folder = g_personal + "/quillon games/Throwline/save";
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory((std::string(TL_BINARY_DIR) + "/game/data").c_str()));
        VisNullRenderer_cl::GetInstance().ClearScreenPicture();
        // Fatal errors are compared with this starting count, so errors recorded by earlier tests
        // do not matter.
        m_fatalErrors = Vision::GetError().GetFatalErrors().size();
    }

    void TearDown() override {
        VisNullRenderer_cl::GetInstance().ClearScreenPicture();
        Vision::LoadWorld(nullptr);
        SaveGameManager::DestroyInstance();
        SaveGameManager::SetPersonalFolderSource(nullptr);
        SaveGameManager::SetTimeSource(nullptr);
        VisFile_cl::RemoveAllDataDirectories();
        EntityTest::TearDown();
    }

    static SaveGameManager* Saves() { return SaveGameManager::GetInstance(); }

    void Save(const std::string& name) {
        // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on. The
        // screenshot file gets 300 x 225 pixels, while the thumbnail inside the save is rounded up
        // to 512 x 256.
        ASSERT_TRUE(Saves()->RequestSave(name, 300, 225));
        Saves()->ProcessRequest();
    }

    void QuickSave() {
        // The screen is captured and the file named before the state is set, since ProcessRequest
        // works from what is stored by then. RequestSave is not involved, so the thumbnail size is
        // not set here.
        Saves()->CaptureScreen();
        Saves()->SetNamedSaveFile(SaveGameManager::kQuickSaveFile);
        Saves()->SetRequestState(SaveGameManager::REQUEST_NAMED_AUTO);
        Saves()->ProcessRequest();
    }

    void Load(int index) {
        // The index counts in GetSaveList, where 0 is the newest save. An index outside the list
        // is allowed and ends in a report.
        Saves()->SetSelectedIndex(index);
        Saves()->SetRequestState(SaveGameManager::REQUEST_LOAD);
        Saves()->ProcessRequest();
    }

    std::vector<std::string> ListedFiles() const {
        std::vector<std::string> files;
        for (const SaveGameManager::SaveEntry& entry : SaveGameManager::GetInstance()->GetSaveList())
            files.push_back(entry.fileName);
        return files;
    }

    std::vector<std::string> FolderEntries(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted to be comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    // A save file written field by field with the archive, up to the thumbnail.
    void WriteCrafted(const std::string& name, int32_t archiveVersion, int32_t format, const std::string& saveName,
                      int32_t width, int32_t height, size_t pixelBytes) {
        std::vector<uint8_t> bytes;
        {
            VArchive ar("Crafted", bytes);
            ar << archiveVersion << format << std::string("Scenes\\TestCourt.vscene") << saveName;
            // The loop variable's type matters: it makes each value go out as 16 bits, matching
            // the six time fields that ASaveRoundTripsTheCourtAndItsHeader reads back.
            for (uint16_t field : {2024, 1, 2, 3, 4, 5})
                ar << field;
            ar << width << height;
            // pixelBytes is independent of width and height, so a header can promise more than the
            // file holds. An honest 4 x 4 thumbnail needs 4 * 4 * 3 = 48 bytes.
            std::vector<uint8_t> pixels(pixelBytes, 7);
            ar.Write(pixels.data(), pixels.size());
            ar.Close();
        }
        WriteBytes(m_folder + "/" + name, bytes);
    }

    std::string m_folder;
    size_t m_fatalErrors = 0;
};

TEST_F(SaveGamesTest, ASaveRoundTripsTheCourtAndItsHeader) {
    ASSERT_TRUE(QL::WorldManager::GetInstance()->LoadScene("Scenes\\TestCourt.vscene"));
    Save("slot");
    EXPECT_EQ(Saves()->GetRequestState(), SaveGameManager::REQUEST_NONE);
    EXPECT_EQ(Saves()->GetPendingSaveName(), "");
    // The list already holds the new save without a call to RefreshSaveList.
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{"slot.sav"});
    const SaveGameManager::SaveEntry& entry = Saves()->GetSaveList()[0];
    EXPECT_EQ(entry.saveName, "slot");
    EXPECT_EQ(entry.sceneName, "Scenes\\TestCourt.vscene");
    EXPECT_EQ(entry.saveTime.GetYear(), 2024);
    EXPECT_EQ(entry.saveTime.GetSecond(), 5);
    EXPECT_EQ(JpegSize(m_folder + "/slot.jpg"), std::make_pair(300, 225));

    // The header as the file holds it.
    const std::vector<uint8_t> bytes = ReadBytes(m_folder + "/slot.sav");
    VArchive ar("Check", bytes.data(), bytes.size());
    int32_t archiveVersion = 0, format = 0, width = 0, height = 0;
    std::string scene, name;
    ar >> archiveVersion >> format >> scene >> name;
    // Skips the six time fields, which must be read to reach the width and height behind them.
    for (int i = 0; i < 6; ++i) {
        uint16_t field = 0;
        ar >> field;
    }
    ar >> width >> height;
    EXPECT_EQ(archiveVersion, Vision::GetArchiveVersion());
    EXPECT_EQ(format, 1);
    EXPECT_EQ(name, "slot");
    EXPECT_EQ(width, 512);
    EXPECT_EQ(height, 256);

    QL::GameEntity* marker = QL::WorldManager::GetInstance()->FindEntity("marker2");
    ASSERT_NE(marker, nullptr);
    // Moves the marker away from its saved place, so the position found after the load can only
    // come from the file.
    marker->SetPosition(VisVector_cl(123.0f, 45.0f, 6.0f));
    Load(0);
    EXPECT_EQ(Saves()->GetSelectedIndex(), -1);
    EXPECT_EQ(Saves()->GetRequestState(), SaveGameManager::REQUEST_NONE);
    // Entities removed by the load are freed before the remaining ones are compared.
    Vision::Game.FreeRemovedEntities();
    std::vector<std::string> keys;
    for (QL::GameEntity* entity : QL::WorldManager::GetInstance()->GetEntitiesInCreationOrder())
        keys.push_back(entity->GetObjectKey());
    EXPECT_EQ(keys, (std::vector<std::string>{"marker1", "marker1_top", "marker2", "player"}));
    // Looked up again, because the load replaces the entities and the old pointer must not be
    // used.
    marker = QL::WorldManager::GetInstance()->FindEntity("marker2");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->GetPosition().IsEqual(VisVector_cl(-500.0f, 0.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(marker->HasTag("marker"));
}

TEST_F(SaveGamesTest, RequestSaveRoundsTheThumbnailSizeUpToPowersOfTwo) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // 300 goes up to 512 and 225 to 256, while 1 and 512 are powers of two already and stay. The 0
    // x 0 case expects 1 x 512, which is also the size the case before it leaves in the manager,
    // so don't reorder the cases without checking that one.
    const Case cases[] = {{300, 225, 512, 256}, {1, 512, 1, 512}, {0, 0, 1, 512}};
    for (const Case& testCase : cases) {
        ASSERT_TRUE(Saves()->RequestSave("size", testCase.width, testCase.height));
        EXPECT_EQ(Saves()->GetThumbnailWidth(), testCase.expectedWidth);
        EXPECT_EQ(Saves()->GetThumbnailHeight(), testCase.expectedHeight);
        EXPECT_EQ(Saves()->GetRequestState(), SaveGameManager::REQUEST_SAVE);
        Saves()->SetRequestState(SaveGameManager::REQUEST_NONE);
    }
    // The size belongs to the instance: a new manager starts at 512 x 512 again.
    SaveGameManager::DestroyInstance();
    EXPECT_EQ(Saves()->GetThumbnailWidth(), 512);
    EXPECT_EQ(Saves()->GetThumbnailHeight(), 512);
}

TEST_F(SaveGamesTest, ACaptureTurnsBottomUpBgrRowsIntoTopDownRgb) {
    Vision::Video.SetResolution(2, 3);
    VSmartPtr<VisionApp_cl> app = new VisionApp_cl();
    Vision::SetApplication(app);
    ASSERT_TRUE(app->InitEngine());
    // Set again after InitEngine, so that the capture size is 2 x 3 whatever start-up did to it.
    Vision::Video.SetResolution(2, 3);
    // Bottom row first: B, G, R per pixel.
    VisNullRenderer_cl::GetInstance().SetScreenPicture(
        2, 3, {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26});
    Saves()->CaptureScreen();
    EXPECT_EQ(Saves()->GetCapturedWidth(), 2);
    EXPECT_EQ(Saves()->GetCapturedHeight(), 3);
    // The last input row comes first and each pixel is reversed: 21, 22, 23 becomes 23, 22, 21.
    // Three rows of two pixels give 18 bytes, with no padding between rows.
    EXPECT_EQ(Saves()->GetCapturedPixels(),
              (std::vector<uint8_t>{23, 22, 21, 26, 25, 24, 13, 12, 11, 16, 15, 14, 3, 2, 1, 6, 5, 4}));

    VisNullRenderer_cl::GetInstance().SetScreenCaptureFails(true);
    Saves()->CaptureScreen();
    // A failed capture must give black pixels of the same size, not the picture left from the
    // capture before.
    EXPECT_EQ(Saves()->GetCapturedPixels(), std::vector<uint8_t>(18, 0));
    Save("failed");
    VTextureObject* thumbnail = Saves()->GetSaveThumbnail(0);
    ASSERT_NE(thumbnail, nullptr);
    const std::vector<uint8_t>& pixels = thumbnail->GetLevelData(0);
    // 512 * 256 * 3 = 393216 bytes: the tiny capture is scaled to the thumbnail size.
    EXPECT_EQ(pixels.size(), 512u * 256u * 3u);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t byte) { return byte == 0; }));

    app->DeInitEngine();
    Vision::SetApplication(nullptr);
    // Resolution and application are global, so they are put back for the tests that follow.
    Vision::Video.SetResolution(VisVideo_cl::kDefaultXRes, VisVideo_cl::kDefaultYRes);
}

TEST_F(SaveGamesTest, ASaveWithoutVideoHasABlackThumbnailOfTheRightSizes) {
    // The test means something only while no engine is running, so one that starts the engine has
    // to shut it down again.
    ASSERT_FALSE(Vision::Video.IsInitialized());
    Save("early");
    EXPECT_EQ(Saves()->GetCapturedWidth(), 0);
    VTextureObject* thumbnail = Saves()->GetSaveThumbnail(0);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_STREQ(thumbnail->GetFilename(), "<SaveGameScreenshot>");
    EXPECT_EQ(thumbnail->GetTextureWidth(), 512);
    EXPECT_EQ(thumbnail->GetTextureHeight(), 256);
    EXPECT_EQ(thumbnail->GetTextureFormat(), 3);
    EXPECT_NE(thumbnail->GetResourceFlags() & 0x200u, 0u);
    const std::vector<uint8_t>& pixels = thumbnail->GetLevelData(0);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t byte) { return byte == 0; }));
    EXPECT_EQ(JpegSize(m_folder + "/early.jpg"), std::make_pair(300, 225));
    // With one save in the list, 1 is just past the end. Indexes out of range on either side give
    // null.
    EXPECT_EQ(Saves()->GetSaveThumbnail(1), nullptr);
    EXPECT_EQ(Saves()->GetSaveThumbnail(-1), nullptr);
}

TEST_F(SaveGamesTest, OnlyFilesEndingInSavAreListedNewestFirst) {
    Save("a");
    // One second later is enough to put "b" ahead of "a" in the list.
    g_time = DateTime(2024, 5, 17, 14, 30, 6);
    Save("b");
    // A folder whose name ends in .sav must not be listed. The three copies below hold a valid
    // save, so only their names can keep them out.
    fs::create_directories(m_folder + "/c.sav");
    WriteBytes(m_folder + "/x.sav.bak", ReadBytes(m_folder + "/a.sav"));
    WriteBytes(m_folder + "/slot.sav.tmp", ReadBytes(m_folder + "/a.sav"));
    WriteBytes(m_folder + "/.a.sav.Ab12Cd", ReadBytes(m_folder + "/a.sav"));
    Saves()->RefreshSaveList();
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{"b.sav", "a.sav"}));

    EXPECT_FALSE(Saves()->DeleteSave(5));
    // Index 0 is b.sav, the newer one. Only the save file goes; its screenshot stays on disk.
    EXPECT_TRUE(Saves()->DeleteSave(0));
    EXPECT_FALSE(fs::exists(m_folder + "/b.sav"));
    EXPECT_TRUE(fs::exists(m_folder + "/b.jpg"));
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{"a.sav"});

    // Empties the collected reports, so that the count below belongs to the load alone. Index 1 is
    // out of range now that one save is left.
    TakeReports();
    Load(1);
    EXPECT_EQ(TakeReports().size(), 1u);
    EXPECT_EQ(Saves()->GetSelectedIndex(), -1);
    EXPECT_EQ(Saves()->GetRequestState(), SaveGameManager::REQUEST_NONE);
}

TEST_F(SaveGamesTest, AFileOfAnotherArchiveVersionIsReportedAndSkipped) {
    Save("good");
    // Everything but the version is well formed, with 1 * 1 * 3 = 3 pixel bytes, so the version
    // alone causes the refusal.
    WriteCrafted("other.sav", Vision::GetArchiveVersion() + 1, 1, "other", 1, 1, 3);
    TakeReports();
    Saves()->RefreshSaveList();
    EXPECT_EQ(ListedFiles(), std::vector<std::string>{"good.sav"});
    const std::vector<std::string> reports = TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Incompatible archive version! (other.sav)"), std::string::npos) << reports[0];
    EXPECT_EQ(Vision::GetError().GetFatalErrors().size(), m_fatalErrors);

    // A request for it still stops with the fatal error text.
    Saves()->SetNamedLoadFile("other.sav");
    Saves()->SetRequestState(SaveGameManager::REQUEST_NAMED);
    Saves()->ProcessRequest();
    ASSERT_EQ(Vision::GetError().GetFatalErrors().size(), m_fatalErrors + 1);
    EXPECT_EQ(Vision::GetError().GetFatalErrors().back(), "Incompatible archive version!");
}

TEST_F(SaveGamesTest, CraftedFilesAreRefusedAndTheWorldKeepsItsEntities) {
    ASSERT_TRUE(QL::WorldManager::GetInstance()->LoadScene("Scenes\\TestCourt.vscene"));
    const int version = Vision::GetArchiveVersion();
    // 65536 * 65536 is 2 to the power of 32, which wraps to 0 in 32 bits. A size check done in 32
    // bits would let this header through with its 16 bytes.
    WriteCrafted("huge.sav", version, 1, "huge", 65536, 65536, 16);
    // The largest signed 32-bit value squared, times 3, is about 1.38e19 and passes the signed
    // 64-bit range too.
    WriteCrafted("overflow.sav", version, 1, "overflow", 0x7FFFFFFF, 0x7FFFFFFF, 16);
    WriteCrafted("negative.sav", version, 1, "negative", -1, 4, 16);
    // One byte less than the 48 that 4 x 4 pixels need.
    WriteCrafted("short.sav", version, 1, "short", 4, 4, 47);
    WriteCrafted("longname.sav", version, 1, std::string(2000, 'n'), 1, 1, 3);
    WriteCrafted("zero.sav", version, 0, "zero", 1, 1, 3);
    std::vector<uint8_t> random(300);
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
    // Read as a little-endian 32-bit number, the first four bytes give the current version as long
    // as it is below 256. The file then gets past the version check and fails on what follows.
    random[0] = static_cast<uint8_t>(version);
    random[1] = random[2] = random[3] = 0;
    WriteBytes(m_folder + "/random.sav", random);
    WriteBytes(m_folder + "/tiny.sav", {1, 0, 0});
    const size_t entities = QL::WorldManager::GetInstance()->GetEntitiesInCreationOrder().size();

    for (const char* file : {"huge.sav", "overflow.sav", "negative.sav", "short.sav", "longname.sav", "random.sav",
                             "tiny.sav", "zero.sav"}) {
        SCOPED_TRACE(file);
        TakeReports();
        const size_t fatalErrors = Vision::GetError().GetFatalErrors().size();
        Saves()->SetNamedLoadFile(file);
        Saves()->SetRequestState(SaveGameManager::REQUEST_NAMED);
        Saves()->ProcessRequest();
        Vision::Game.FreeRemovedEntities();
        // A refused file must be turned down before the world is cleared, so the entity count and
        // the scene name stay as they were.
        EXPECT_EQ(QL::WorldManager::GetInstance()->GetEntitiesInCreationOrder().size(), entities);
        EXPECT_EQ(QL::WorldManager::GetInstance()->GetSceneName(), "Scenes\\TestCourt.vscene");
        EXPECT_EQ(Saves()->GetRequestState(), SaveGameManager::REQUEST_NONE);
        // Three bytes hold no archive version: the request's fatal error text. The format version 0 holds
        // nothing to load and is no damage.
        if (std::string(file) == "tiny.sav") {
            EXPECT_EQ(Vision::GetError().GetFatalErrors().size(), fatalErrors + 1);
        } else if (std::string(file) != "zero.sav") {
            EXPECT_EQ(TakeReports().size(), 1u);
        }
    }
    Saves()->RefreshSaveList();
    // Listing needs only a readable header, so saves with bad thumbnail sizes still appear. Their
    // pixels are not usable, hence the null thumbnails below. All four carry the same time and
    // come out in name order.
    EXPECT_EQ(ListedFiles(), (std::vector<std::string>{"huge.sav", "negative.sav", "overflow.sav", "short.sav"}));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Saves()->GetSaveThumbnail(i), nullptr);
}

TEST_F(SaveGamesTest, NamesThatWouldLeaveTheSaveFolderAreRefused) {
    // The parent is recorded too, because a name such as "..\x" would put its file there.
    const std::vector<std::string> before = FolderEntries(m_folder + "/..");
    // The last name holds a tab character followed by "here".
    for (const char* name : {"..\\x", "a/b", "", "..", ".", "c:d", "tab\there"}) {
        SCOPED_TRACE(name);
        TakeReports();
        EXPECT_FALSE(Saves()->RequestSave(name, 0, 0));
        EXPECT_EQ(Saves()->GetRequestState(), SaveGameManager::REQUEST_NONE);
        // Nothing may be pending after a refusal: this call must write no file and add no second
        // report.
        Saves()->ProcessRequest();
        EXPECT_EQ(TakeReports().size(), 1u);
    }
    EXPECT_FALSE(Saves()->RequestSave(std::string(201, 'x'), 0, 0));
    EXPECT_TRUE(FolderEntries(m_folder).empty());
    EXPECT_EQ(FolderEntries(m_folder + "/.."), before);

    Save("Spiel 1");
    // The two bytes are not valid UTF-8. They must reach the file name unchanged, for the save and
    // its screenshot alike.
    Save("Gr\xFC\xDF");
    EXPECT_TRUE(fs::exists(m_folder + "/Spiel 1.sav"));
    EXPECT_TRUE(fs::exists(m_folder + "/Gr\xFC\xDF.sav"));
    EXPECT_TRUE(fs::exists(m_folder + "/Gr\xFC\xDF.jpg"));
}

TEST_F(SaveGamesTest, TwoQuickSavesLeaveOneAutoSaveThatIndexZeroLoads) {
    ASSERT_TRUE(QL::WorldManager::GetInstance()->LoadScene("Scenes\\TestCourt.vscene"));
    Save("older");
    g_time = DateTime(2024, 5, 17, 15, 0, 0);
    QuickSave();
    g_time = DateTime(2024, 5, 17, 15, 1, 0);
    QuickSave();
    EXPECT_EQ(FolderEntries(m_folder), (std::vector<std::string>{"auto.jpg", "auto.sav", "older.jpg", "older.sav"}));
    ASSERT_EQ(ListedFiles(), (std::vector<std::string>{"auto.sav", "older.sav"}));
    EXPECT_EQ(Saves()->GetSaveList()[0].saveName, "auto");
    // Minute 1 belongs to the second quick save, so it replaced the first. Its 15:01:00 is later
    // than the 14:30:05 of "older", which puts it at index 0.
    EXPECT_EQ(Saves()->GetSaveList()[0].saveTime.GetMinute(), 1);
    EXPECT_EQ(Saves()->GetRequestState(), SaveGameManager::REQUEST_NONE);
    EXPECT_EQ(Saves()->GetNamedSaveFile(), "");

    TakeReports();
    Load(0);
    EXPECT_TRUE(TakeReports().empty());
    EXPECT_NE(QL::WorldManager::GetInstance()->FindEntity("marker1"), nullptr);
}

TEST_F(SaveGamesTest, AFailedWriteLeavesTheEarlierQuickSaveAsItWas) {
    ASSERT_TRUE(QL::WorldManager::GetInstance()->LoadScene("Scenes\\TestCourt.vscene"));
    QuickSave();
    const std::vector<uint8_t> first = ReadBytes(m_folder + "/auto.sav");
    ASSERT_FALSE(first.empty());
    // The shared instance goes first, so that the failing manager is the only one working on the
    // folder.
    SaveGameManager::DestroyInstance();

    {
        FailingSaves failing;
        // Lets the start of the save through before writes are refused, so the failure comes
        // midway.
        failing.m_limit = 100;
        failing.SetBaseFolder("\\quillon games\\Throwline\\");
        failing.SetSaveFolder("save");
        // A different time would change the stored bytes, so a rewritten file could not pass for
        // the earlier one.
        g_time = DateTime(2025, 1, 1, 0, 0, 0);
        TakeReports();
        failing.CaptureScreen();
        failing.SetNamedSaveFile(SaveGameManager::kQuickSaveFile);
        failing.SetRequestState(SaveGameManager::REQUEST_NAMED_AUTO);
        failing.ProcessRequest();
        EXPECT_FALSE(TakeReports().empty());
        EXPECT_EQ(failing.GetRequestState(), SaveGameManager::REQUEST_NONE);
    }
    EXPECT_EQ(ReadBytes(m_folder + "/auto.sav"), first);
    // The failed attempt must leave no partial or temporary file behind.
    EXPECT_EQ(FolderEntries(m_folder), (std::vector<std::string>{"auto.jpg", "auto.sav"}));
}

} // namespace
