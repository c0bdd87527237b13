/*
 * Runs an ad-content library through whole sessions against fixture folders and a temporary user
 * folder, then tests its catalog parser and image decoder without a session. A session goes in the
 * order start, refresh the cache, select, load, track, commit, send, free, stop, and the tests
 * share one session record and seven cells for it. The source folder comes from an environment
 * variable, so it must be set before the start that should use it. Results are checked through
 * answer codes, the contents of the cells and the files left in the cache folder.
 */
#include <platform/advertising/RadCatalog.h>
#include <platform/advertising/RadSdk.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace {

// Answers false for a folder as well as for a missing path, so tests can put a folder where a file
// belongs without it passing for that file.
bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A final newline adds no empty entry: "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Empty fields between tabs are kept, but an empty one after the last tab is dropped, so "a\t\tb"
// gives three fields and "a\t" gives one.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

class RadSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_userFolder = tltest::MakeTempDir("aduser") + "/";
        m_cache = m_userFolder + "cache/adkit/";
        m_record = std::make_unique<RadSessionRecord>();
        // Must come before the fields are filled. It also fixes the bytes that no test sets, which
        // a later test compares as part of the whole record.
        std::memset(m_record.get(), 0, sizeof(RadSessionRecord));
        m_record->version = RadSessionRecord::kVersion;
        SetFolder(m_userFolder);
        // Copies the four digits without a terminator; whatever follows them in the field is still
        // zero from the memset above.
        std::memcpy(m_record->titleId, "4711", 4);
        m_cells.reset(new RadCell[7]);
        // Cells begin with null content and empty names, the same state the tests expect after a
        // free.
        std::memset(m_cells.get(), 0, sizeof(RadCell) * 7);
        // Ids run from 1 to 7, so m_cells[0] appears in the impression log as 1 and m_cells[2] as
        // 3.
        for (int i = 0; i < 7; ++i)
            m_cells[i].id = i + 1;
        UseSource("good");
        // Entries left by an earlier test would upset the exact count in the test of the second
        // start.
        RadClearTrace();
    }

    void TearDown() override {
        // Only one session can be open at a time, so one left running would make the next test's
        // start fail. The answer is ignored because some tests have already stopped, or never
        // started. This has to happen while the cells still exist, since stopping also resets
        // their content.
        rad_stop_session(m_record.get());
        unsetenv("TL_ADKIT_SOURCE");
    }

    void SetFolder(const std::string& folder) {
        std::memset(m_record->userFolder, 0, sizeof(m_record->userFolder));
        // Going through unsigned char keeps bytes above 127 in the range 128 to 255 instead of
        // turning them into negative values that widen to large units. A path longer than
        // kFolderUnits is cut.
        for (size_t i = 0; i < folder.size() && i < RadSessionRecord::kFolderUnits; ++i)
            m_record->userFolder[i] = static_cast<unsigned char>(folder[i]);
    }

    void UseSource(const std::string& fixture) {
        m_source = tltest::FixturePath("advertising/" + fixture);
        // Affects the next start only; a session already open keeps the source it began with.
        setenv("TL_ADKIT_SOURCE", m_source.c_str(), 1);
    }

    void Start() { ASSERT_EQ(RAD_OK, rad_start_session(m_record.get())); }

    RadSessionRecord* S() { return m_record.get(); }

    std::string m_userFolder, m_cache, m_source;
    std::unique_ptr<RadSessionRecord> m_record;
    std::unique_ptr<RadCell[]> m_cells;
};

// The counts and pointers have the form that started sessions accept in later tests, which leaves
// the missing session as the reason for each refusal.
TEST_F(RadSdkTest, CallsBeforeAStartedSessionAnswerNotStarted) {
    EXPECT_EQ(RAD_NOT_STARTED, rad_refresh_cache(S(), 20));
    EXPECT_EQ(RAD_NOT_STARTED, rad_select_content(S(), 7, m_cells.get()));
    EXPECT_EQ(RAD_NOT_STARTED, rad_load_content(S(), 7, m_cells.get(), 0));
    EXPECT_EQ(RAD_NOT_STARTED, rad_track_cell(S(), &m_cells[0], 1.0f, 2.0f));
    EXPECT_EQ(RAD_NOT_STARTED, rad_commit_impressions(S()));
    EXPECT_EQ(RAD_NOT_STARTED, rad_send_impressions(S()));
    EXPECT_EQ(RAD_NOT_STARTED, rad_free_content(S(), 7, m_cells.get()));
    EXPECT_EQ(RAD_NOT_STARTED, rad_stop_session(S()));
}

TEST_F(RadSdkTest, StartChecksTheRecord) {
    struct Case {
        const char* what;
        void (*change)(RadSessionRecord&, const std::string& folder);
        int expected;
    };
    // Each row spoils one thing in an otherwise valid record. The unit 0x100 is the smallest that
    // does not fit in a byte: cut to eight bits it would become 0 and end the path after its first
    // character.
    const Case cases[] = {
        {"wrong version", [](RadSessionRecord& r, const std::string&) { r.version = 294; }, RAD_INVALID_PARAMETER},
        {"empty folder", [](RadSessionRecord& r, const std::string&) { r.userFolder[0] = 0; }, RAD_INVALID_PATH},
        {"missing folder",
         [](RadSessionRecord& r, const std::string&) {
             const char* missing = "/nonexistent/adkit/";
             // The bound is inclusive so that the terminator is copied too; otherwise the tail of
             // the longer temporary path could follow the new one.
             for (size_t i = 0; i <= std::strlen(missing); ++i)
                 r.userFolder[i] = static_cast<unsigned char>(missing[i]);
         },
         RAD_INVALID_PATH},
        {"unit above 255", [](RadSessionRecord& r, const std::string&) { r.userFolder[1] = 0x100; }, RAD_INVALID_PATH},
        {"no terminator",
         [](RadSessionRecord& r, const std::string&) {
             // Fills the whole array, so that no zero is left to end the path.
             for (auto& unit : r.userFolder)
                 unit = '/';
         },
         RAD_INVALID_PATH},
        {"title not digits", [](RadSessionRecord& r, const std::string&) { r.titleId[2] = 'x'; },
         RAD_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per row keeps one row's damage out of the next.
        RadSessionRecord copy = *m_record;
        c.change(copy, m_userFolder);
        EXPECT_EQ(c.expected, rad_start_session(&copy));
        // A refused start must leave no session behind. If it did, the following row would be
        // answered with RAD_SESSION_ACTIVE instead of its own error.
        EXPECT_EQ(RAD_NOT_STARTED, rad_stop_session(&copy));
    }
    EXPECT_EQ(RAD_INVALID_PARAMETER, rad_start_session(nullptr));
}

TEST_F(RadSdkTest, StartCreatesTheCacheAndASecondStartIsRefused) {
    Start();
    struct stat info;
    EXPECT_EQ(0, stat(m_cache.c_str(), &info));
    // A separate record with equal contents is still refused: the limit is one open session, not
    // one per record.
    RadSessionRecord other = *m_record;
    EXPECT_EQ(RAD_SESSION_ACTIVE, rad_start_session(&other));
    const auto trace = RadGetTrace();
    // Both starts are traced, the refused one included.
    ASSERT_EQ(2u, trace.size());
    EXPECT_EQ("rad_start_session", trace[0].call);
    ASSERT_EQ(sizeof(RadSessionRecord), trace[0].record.size());
    // Compares with the record as it is after the call, so this also shows that starting leaves
    // the caller's record unchanged.
    EXPECT_EQ(0, std::memcmp(trace[0].record.data(), m_record.get(), sizeof(RadSessionRecord)));
    EXPECT_EQ(std::this_thread::get_id(), trace[0].thread);
}

TEST_F(RadSdkTest, RefreshCopiesTheCatalogAndImagesInOrderUpToTheCount) {
    Start();
    // The source lists three items. With a limit of 2, Gamma is missing from the files and also
    // from the cached catalog, so the catalog never names an image that was not copied.
    EXPECT_EQ(RAD_OK, rad_refresh_cache(S(), 2));
    EXPECT_TRUE(FileExists(m_cache + "catalog.xml"));
    EXPECT_TRUE(FileExists(m_cache + "a.png"));
    EXPECT_TRUE(FileExists(m_cache + "b.png"));
    EXPECT_FALSE(FileExists(m_cache + "c.png"));
    const std::string catalog = tltest::ReadTextFile(m_cache + "catalog.xml");
    std::vector<RadCatalogItem> items;
    ASSERT_TRUE(RadCatalog::Parse(catalog.data(), catalog.size(), items));
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ("Alpha", items[0].name);
    EXPECT_EQ("Beta", items[1].name);
}

TEST_F(RadSdkTest, RefreshLeavesOutBadItemsAndRemovesFilesNoLongerNamed) {
    struct Case {
        const char* fixture;
        int expected;
        std::vector<std::string> names;
    };
    // A bad item is left out without turning the answer into an error. "Broken" stays in the list
    // because refreshing does not notice its damage; that shows up only when the content is
    // loaded.
    const Case cases[] = {
        {"good", RAD_OK, {"Alpha", "Beta", "Gamma"}},
        {"empty", RAD_OK, {}},
        {"missingimage", RAD_OK, {"Alpha"}},
        {"damagedpng", RAD_OK, {"Alpha", "Broken"}},
        {"toowide", RAD_OK, {"Alpha"}},
        {"climbing", RAD_OK, {"Alpha"}},
    };
    Start();
    // Neither file is named by a catalog, yet only the first may be removed: the log holds
    // impressions and has to survive each refresh.
    tltest::WriteTextFile(m_cache + "stale.png", "old");
    tltest::WriteTextFile(m_cache + "impressions.log", "kept\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        UseSource(c.fixture);
        // Still reads the source of the previous row, or "good" in the first one, because the
        // session was opened before the change. The expected code fits since it is RAD_OK in every
        // row.
        EXPECT_EQ(c.expected, rad_refresh_cache(S(), 20));
        // The source folder is read at session start: restart to take the new one.
        rad_stop_session(S());
        Start();
        EXPECT_EQ(c.expected, rad_refresh_cache(S(), 20));
        const std::string catalog = tltest::ReadTextFile(m_cache + "catalog.xml");
        std::vector<RadCatalogItem> items;
        ASSERT_TRUE(RadCatalog::Parse(catalog.data(), catalog.size(), items));
        std::vector<std::string> names;
        for (const auto& item : items) {
            names.push_back(item.name);
            EXPECT_TRUE(FileExists(m_cache + item.image));
        }
        EXPECT_EQ(c.names, names);
        EXPECT_FALSE(FileExists(m_cache + "stale.png"));
        EXPECT_FALSE(FileExists(m_cache + "wide.png"));
        // An image path that climbs out of cache/adkit/ by one level would end up here.
        EXPECT_FALSE(FileExists(m_userFolder + "cache/x.png"));
    }
    EXPECT_EQ("kept\n", tltest::ReadTextFile(m_cache + "impressions.log"));
}

TEST_F(RadSdkTest, AMissingSourceKeepsTheCacheAndContentStillLoads) {
    Start();
    ASSERT_EQ(RAD_OK, rad_refresh_cache(S(), 20));
    rad_stop_session(S());
    // Set between stop and start so that the new session takes it. The start succeeds even though
    // the folder does not exist; the refresh is what reports the problem.
    setenv("TL_ADKIT_SOURCE", (m_userFolder + "gone").c_str(), 1);
    Start();
    EXPECT_EQ(RAD_COMMUNICATION_ERROR, rad_refresh_cache(S(), 20));
    EXPECT_TRUE(FileExists(m_cache + "a.png"));
    // Selecting and loading work from the cache alone, so the files of the earlier refresh are
    // enough.
    EXPECT_EQ(RAD_OK, rad_select_content(S(), 7, m_cells.get()));
    EXPECT_EQ(RAD_OK, rad_load_content(S(), 7, m_cells.get(), 0));
    ASSERT_NE(nullptr, m_cells[0].content);
    EXPECT_STREQ("Alpha", m_cells[0].name);
}

TEST_F(RadSdkTest, ACacheThatCannotBeWrittenAnswersCacheError) {
    // Has to come first, because it creates the cache folder in which the blocking folder is made.
    Start();
    // A folder where the image file would go.
    ASSERT_EQ(0, mkdir((m_cache + "a.png").c_str(), 0755));
    EXPECT_EQ(RAD_CACHE_ERROR, rad_refresh_cache(S(), 20));
}

TEST_F(RadSdkTest, SelectionRotatesFromGameToGame) {
    Start();
    ASSERT_EQ(RAD_OK, rad_refresh_cache(S(), 20));
    // The two refused calls must not advance the rotation: the first game below still begins with
    // Alpha.
    EXPECT_EQ(RAD_INVALID_PARAMETER, rad_select_content(S(), 6, m_cells.get()));
    EXPECT_EQ(RAD_INVALID_PARAMETER, rad_select_content(S(), 7, nullptr));
    // With three items, cell i of game g shows item (i + g) % 3. The last cell of the second game
    // has i = 6 and g = 1, and 7 % 3 = 1 gives Beta.
    const char* expected[2][7] = {{"Alpha", "Beta", "Gamma", "Alpha", "Beta", "Gamma", "Alpha"},
                                  {"Beta", "Gamma", "Alpha", "Beta", "Gamma", "Alpha", "Beta"}};
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game);
        ASSERT_EQ(RAD_OK, rad_select_content(S(), 7, m_cells.get()));
        ASSERT_EQ(RAD_OK, rad_load_content(S(), 7, m_cells.get(), 0));
        for (int i = 0; i < 7; ++i)
            EXPECT_STREQ(expected[game][i], m_cells[i].name);
        EXPECT_EQ(RAD_OK, rad_free_content(S(), 7, m_cells.get()));
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(nullptr, m_cells[i].content);
            EXPECT_STREQ("", m_cells[i].name);
        }
    }
}

TEST_F(RadSdkTest, LoadFillsTheContentRecord) {
    Start();
    ASSERT_EQ(RAD_OK, rad_refresh_cache(S(), 20));
    ASSERT_EQ(RAD_OK, rad_select_content(S(), 7, m_cells.get()));
    ASSERT_EQ(RAD_OK, rad_load_content(S(), 7, m_cells.get(), 99));
    const RadImageContent* a = m_cells[0].content;
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(8, a->width);
    EXPECT_EQ(4, a->height);
    // Four bytes per pixel: 8 * 4 * 4 = 128.
    EXPECT_EQ(8 * 4 * 4, a->byteCount);
    EXPECT_EQ(255, a->Pixels()[0]);
    EXPECT_EQ(0, a->Pixels()[1]);
    const RadImageContent* c = m_cells[2].content;
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(2, c->width);
    // Index 3 is the last byte of the first pixel; a middle value such as 128 shows that it is
    // carried over and not forced to 0 or 255.
    EXPECT_EQ(128, c->Pixels()[3]);
}

TEST_F(RadSdkTest, LoadAnswersCorruptOrNoContent) {
    UseSource("damagedpng");
    Start();
    ASSERT_EQ(RAD_OK, rad_refresh_cache(S(), 20));
    ASSERT_EQ(RAD_OK, rad_select_content(S(), 7, m_cells.get()));
    // One damaged image decides the answer for the whole call, but the good cells are loaded all
    // the same. Callers therefore have to look at each cell's content and not only at the code.
    EXPECT_EQ(RAD_CORRUPT_FILE, rad_load_content(S(), 7, m_cells.get(), 0));
    EXPECT_NE(nullptr, m_cells[0].content);
    EXPECT_EQ(nullptr, m_cells[1].content);
    EXPECT_STREQ("", m_cells[1].name);
    rad_free_content(S(), 7, m_cells.get());
    rad_stop_session(S());

    UseSource("empty");
    Start();
    ASSERT_EQ(RAD_OK, rad_refresh_cache(S(), 20));
    // An empty catalog is a successful refresh; the lack of content is first reported here, and
    // again by the load.
    EXPECT_EQ(RAD_NO_CONTENT, rad_select_content(S(), 7, m_cells.get()));
    EXPECT_EQ(RAD_NO_CONTENT, rad_load_content(S(), 7, m_cells.get(), 0));
}

// Begins each test with loaded cells: Alpha in cell 0, Beta in cell 1, Gamma in cell 2, then the
// same three again.
class RadImpressionTest : public RadSdkTest {
protected:
    void SetUp() override {
        RadSdkTest::SetUp();
        Start();
        ASSERT_EQ(RAD_OK, rad_refresh_cache(S(), 20));
        ASSERT_EQ(RAD_OK, rad_select_content(S(), 7, m_cells.get()));
        ASSERT_EQ(RAD_OK, rad_load_content(S(), 7, m_cells.get(), 0));
    }
    // An empty result stands for a log that was never created as well as for an empty one.
    std::string Log() {
        return FileExists(m_cache + "impressions.log") ? tltest::ReadTextFile(m_cache + "impressions.log") : "";
    }
};

TEST_F(RadImpressionTest, CommitAndSendAppendOneLinePerTrackedCell) {
    // The first cell's expected fields work out as follows. All four calls are counted, but only
    // the samples 10/20 and 30/40 have a usable first value above zero, which gives 4 and 2. Their
    // first values average (10 + 30) / 2 = 20.00 with a maximum of 30.00, and their second values
    // average (20 + 40) / 2 = 30.00. The 45 is left out because its first value is 0; including it
    // would give 35.00.
    rad_track_cell(S(), &m_cells[0], 10.0f, 20.0f);
    rad_track_cell(S(), &m_cells[0], 0.0f, 45.0f);
    rad_track_cell(S(), &m_cells[0], 30.0f, 40.0f);
    rad_track_cell(S(), &m_cells[0], std::numeric_limits<float>::quiet_NaN(), 1.0f);
    rad_track_cell(S(), &m_cells[2], 5.0f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(RAD_INVALID_PARAMETER, rad_track_cell(S(), nullptr, 1.0f, 1.0f));
    EXPECT_EQ(RAD_OK, rad_commit_impressions(S()));
    // Committing only queues the records; the file is written by the send.
    EXPECT_EQ("", Log());
    EXPECT_EQ(RAD_OK, rad_send_impressions(S()));
    const auto lines = Lines(Log());
    ASSERT_EQ(2u, lines.size());
    const auto first = Fields(lines[0]);
    ASSERT_EQ(9u, first.size());
    EXPECT_EQ(19u, first[0].size());
    EXPECT_EQ("4711", first[1]);
    EXPECT_EQ("1", first[2]);
    EXPECT_EQ("Alpha", first[3]);
    EXPECT_EQ("4", first[4]);
    EXPECT_EQ("2", first[5]);
    EXPECT_EQ("20.00", first[6]);
    EXPECT_EQ("30.00", first[7]);
    EXPECT_EQ("30.00", first[8]);
    // This is the cell with id 3 but the second line, because the untracked cell between them
    // writes nothing.
    const auto third = Fields(lines[1]);
    ASSERT_EQ(9u, third.size());
    EXPECT_EQ("3", third[2]);
    EXPECT_EQ("Gamma", third[3]);
    // The infinite second value is logged as zero, which keeps the field a plain number.
    EXPECT_EQ("0.00", third[8]);
    // Lines() cannot tell whether the final newline is there, and without it the next appended
    // record would run into this one.
    EXPECT_EQ('\n', Log().back());

    // Tallies were cleared: a second send adds nothing, a second game appends.
    EXPECT_EQ(RAD_OK, rad_commit_impressions(S()));
    EXPECT_EQ(RAD_OK, rad_send_impressions(S()));
    EXPECT_EQ(2u, Lines(Log()).size());
    rad_track_cell(S(), &m_cells[1], 1.0f, 1.0f);
    rad_commit_impressions(S());
    rad_send_impressions(S());
    const auto after = Lines(Log());
    ASSERT_EQ(3u, after.size());
    EXPECT_EQ(lines[0], after[0]);
    EXPECT_EQ(lines[1], after[1]);
}

TEST_F(RadImpressionTest, CellsWithoutContentGiveNoRecord) {
    rad_track_cell(S(), &m_cells[0], 10.0f, 20.0f);
    // Freeing before the commit loses the tally, so a caller must commit while the content is
    // still loaded.
    rad_free_content(S(), 7, m_cells.get());
    rad_commit_impressions(S());
    rad_send_impressions(S());
    EXPECT_EQ("", Log());
}

TEST_F(RadImpressionTest, AnUnwritableLogKeepsTheRecordsForTheNextSend) {
    // A folder in place of the log makes opening it for writing fail.
    ASSERT_EQ(0, mkdir((m_cache + "impressions.log").c_str(), 0755));
    rad_track_cell(S(), &m_cells[0], 10.0f, 20.0f);
    rad_commit_impressions(S());
    EXPECT_EQ(RAD_FILE_ERROR, rad_send_impressions(S()));
    ASSERT_EQ(0, rmdir((m_cache + "impressions.log").c_str()));
    // There is no new commit before this send, so the line it writes can only come from the
    // records the failed one kept.
    EXPECT_EQ(RAD_OK, rad_send_impressions(S()));
    EXPECT_EQ(1u, Lines(Log()).size());
}

TEST_F(RadImpressionTest, StopSendsWhatIsPendingAndFreesContent) {
    rad_track_cell(S(), &m_cells[0], 10.0f, 20.0f);
    rad_commit_impressions(S());
    EXPECT_EQ(RAD_OK, rad_stop_session(S()));
    EXPECT_EQ(1u, Lines(Log()).size());
    // Stopping receives only the record, yet it resets the cells loaded earlier, so the cell array
    // must outlive the session.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(nullptr, m_cells[i].content);
    EXPECT_EQ(RAD_NOT_STARTED, rad_commit_impressions(S()));
}

TEST(RadCatalogTest, APngWhoseChunkRunsPastTheEndIsNotDecoded) {
    const std::string good = tltest::ReadTextFile(tltest::FixturePath("advertising/good/a.png"));
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(RadCatalog::DecodeImage(good.data(), good.size(), width, height, pixels));
    EXPECT_EQ(8u * 4u * 4u, pixels.size());
    // After the header chunk (8 + 25 bytes), a data chunk that declares almost 2 GB.
    std::string bad = good;
    // Offset 33 is the 8-byte signature plus the header chunk: 4 length, 4 type, 13 data and 4
    // checksum bytes. The inserted 8 bytes are a length of 0x7ffffffe, or 2147483646, and a type,
    // so the declared data reaches far past the end of the buffer.
    bad.insert(33, std::string("\x7f\xff\xff\xfe"
                               "IDAT",
                               8));
    // Passes because the header chunk is untouched; the size fields alone do not show that an
    // image can be decoded.
    EXPECT_TRUE(RadCatalog::CheckImageHeader(bad.data(), bad.size(), width, height));
    EXPECT_FALSE(RadCatalog::DecodeImage(bad.data(), bad.size(), width, height, pixels));
    // The vector still held 128 bytes from the first decode, so a failure has to clear it.
    EXPECT_TRUE(pixels.empty());
}

TEST(RadCatalogTest, ParsesOnlyItsOwnSchema) {
    struct Case {
        const char* text;
        bool ok;
        size_t items;
    };
    // Two kinds of error are told apart. A wrong root, version or structure fails the whole
    // document, while an item with a bad name or image is skipped and parsing still succeeds. An
    // image must be a plain file name, so both a subfolder and ".." are turned down.
    const Case cases[] = {
        {"<adcatalog version=\"1\"><content name=\"A\" image=\"a.png\"/></adcatalog>", true, 1},
        {"<adcatalog version=\"2\"><content name=\"A\" image=\"a.png\"/></adcatalog>", false, 0},
        {"<catalog version=\"1\"/>", false, 0},
        {"<adcatalog version=\"1\"><content name=\"A\" image=\"a.png\"></adcatalog>", false, 0},
        {"<adcatalog version=\"1\"><content name=\"A b\" image=\"a.png\"/></adcatalog>", true, 0},
        {"<adcatalog version=\"1\"><content name=\"A\" image=\"sub/a.png\"/></adcatalog>", true, 0},
        {"<adcatalog version=\"1\"><content name=\"A\" image=\"..\"/></adcatalog>", true, 0},
        {"<adcatalog version=\"1\"><content name=\"A\"/></adcatalog>", true, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<RadCatalogItem> items;
        EXPECT_EQ(c.ok, RadCatalog::Parse(c.text, std::strlen(c.text), items));
        EXPECT_EQ(c.items, items.size());
    }
    // The longest valid name has 63 characters.
    EXPECT_TRUE(RadCatalog::IsValidName(std::string(63, 'a')));
    EXPECT_FALSE(RadCatalog::IsValidName(std::string(64, 'a')));
    std::vector<RadCatalogItem> round;
    const std::string written = RadCatalog::Write({{"A-1", "a.png"}, {"B_2", "b.tga"}});
    ASSERT_TRUE(RadCatalog::Parse(written.data(), written.size(), round));
    ASSERT_EQ(2u, round.size());
    EXPECT_EQ("b.tga", round[1].image);

    // Characters of the markup in a plain file name read back as they were.
    const std::string marked = RadCatalog::Write({{"A", "a\"&<b>'.png"}});
    // The vector still holds the two items parsed before, so the count of one shows that parsing
    // replaces its contents and does not append.
    ASSERT_TRUE(RadCatalog::Parse(marked.data(), marked.size(), round));
    ASSERT_EQ(1u, round.size());
    EXPECT_EQ("a\"&<b>'.png", round[0].image);
}

} // namespace
