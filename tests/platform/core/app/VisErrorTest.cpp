/*
 * Checks how errors, system messages and report entries are kept in memory, echoed to stderr and
 * copied into the engine log, and how that log writes to a file on disk. The error object and the
 * log are shared by the whole process through Vision, so the fixture clears both before a test and
 * resets the settings a test may have changed afterwards. Stderr is captured around the calls
 * under test, then the kept records are compared with the captured text.
 */
#include <platform/core/app/VisEngineLog_cl.h>
#include <platform/core/app/VisError_cl.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

class VisErrorTest : public testing::Test {
protected:
    void SetUp() override {
        Vision::GetError().ClearRecords();
        Vision::GetEngineLog().Clear();
    }
    void TearDown() override {
        Vision::GetError().ClearRecords();
        // One test sets the status to 0, and without this reset that would carry over into later
        // tests.
        Vision::GetError().SetReportStatus(1);
        Vision::GetEngineLog().SetLogFile(std::string());
    }
};

TEST_F(VisErrorTest, FatalErrorReportsAndReturns) {
    testing::internal::CaptureStderr();
    Vision::Error.FatalError("Failed to initialize engine.");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Failed to initialize engine."), std::string::npos);
    EXPECT_EQ(Vision::GetError().GetFatalErrors(), (std::vector<std::string>{"Failed to initialize engine."}));
    // The error list keeps the bare text, while the log puts a "Fatal error: " prefix before it.
    EXPECT_EQ(Vision::GetEngineLog().GetLines(),
              (std::vector<std::string>{"Fatal error: Failed to initialize engine."}));
}

TEST_F(VisErrorTest, SystemMessageIsFormattedPrintedAndKept) {
    testing::internal::CaptureStderr();
    Vision::GetError().SystemMessage("TL_vPlugin::InitEnginePlugin()");
    Vision::GetError().SystemMessage("Time for loading the map : %.2fs", 1.5);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::vector<std::string> expected = {"TL_vPlugin::InitEnginePlugin()", "Time for loading the map : 1.50s"};
    EXPECT_EQ(Vision::GetError().GetSystemMessages(), expected);
    // Neither message ends in a newline, so the line breaks are added by the printing itself.
    EXPECT_EQ(err, expected[0] + "\n" + expected[1] + "\n");
    EXPECT_EQ(Vision::GetEngineLog().GetLines().size(), 2u);
}

TEST_F(VisErrorTest, ReportEntriesAreKeptAndShownWithoutWaiting) {
    VisError_cl& error = Vision::GetError();
    error.SetReportStatus(0);
    EXPECT_EQ(error.GetReportStatus(), 0);

    error.AddReportEntry(2, "LUA-ERROR OCCURRED!", "LUA-ERROR Description:", "first\r\n");
    error.AddReportEntry(1, "Title", "Caption", "second");
    ASSERT_EQ(error.GetReportEntries().size(), 2u);
    EXPECT_EQ(error.GetReportEntries()[0].m_iType, 2);
    EXPECT_EQ(error.GetReportEntries()[0].m_title, "LUA-ERROR OCCURRED!");
    EXPECT_EQ(error.GetReportEntries()[0].m_caption, "LUA-ERROR Description:");
    EXPECT_EQ(error.GetReportEntries()[0].m_text, "first\r\n");
    EXPECT_EQ(error.GetReportEntries()[1].m_text, "second");

    testing::internal::CaptureStderr();
    error.ShowReportDialog(0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("LUA-ERROR OCCURRED!"), std::string::npos);
    // The smaller offset shows that entries are printed in the order they were added.
    EXPECT_LT(err.find("first"), err.find("second"));
    EXPECT_EQ(error.GetReportDialogCalls(), (std::vector<int>{0}));
    // Showing the entries does not use them up; they stay until ResetReportEntries.
    EXPECT_EQ(error.GetReportEntries().size(), 2u);
    EXPECT_EQ(Vision::GetEngineLog().GetLines().size(), 2u);

    error.ResetReportEntries();
    EXPECT_TRUE(error.GetReportEntries().empty());
    testing::internal::CaptureStderr();
    error.ShowReportDialog(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(VisErrorTest, EngineLogFileGetsEarlierAndLaterLines) {
    VisEngineLog_cl& log = Vision::GetEngineLog();
    log.LogModuleRegistered("QL Base Module");
    const std::string path = tltest::MakeTempDir("enginelog") + "/engine.log";
    // The first line was logged before there was a file, so attaching one must also write out the
    // lines collected so far.
    ASSERT_TRUE(log.SetLogFile(path));
    log.LogModuleUnregistered("QL Base Module");
    log.LogPluginDeInitialised("vPhysX");
    // The file is read while the log still has it open, so lines must reach the disk as they are
    // logged.
    EXPECT_EQ(
        tltest::ReadTextFile(path),
        "Module registered: QL Base Module\nModule unregistered: QL Base Module\nPlugin de-initialised: vPhysX\n");
    // The path runs through engine.log, which is a regular file and not a folder, so opening must
    // fail.
    EXPECT_FALSE(log.SetLogFile(path + "/missing/folder"));
}

} // namespace
