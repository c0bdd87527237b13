#include <platform/base/VReportMessage.h>

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// Knows types 1 and 2; declines every other type.
class TwoTypeReport : public VReportMessage {
public:
    bool FillInReportMessage(int iReportType, const char* szEntryText, std::string& title, std::string& convertedText,
                             std::string& helpText, int& category) override {
        if (iReportType != 1 && iReportType != 2)
            return false;
        ++m_calls;
        title = iReportType == 1 ? "Ones" : "Twos";
        helpText = iReportType == 1 ? "About ones." : "About twos.\r\n";
        convertedText = std::string("<") + szEntryText + ">";
        category = iReportType * 10;
        return true;
    }
    int m_calls = 0;
};

} // namespace

TEST(VReportMessageTest, AssemblesOneGroupPerTypeInTypeOrder) {
    TwoTypeReport report;
    report.AddEntry(2, "b1");
    report.AddEntry(1, "a1");
    report.AddEntry(2, "b2");
    report.AddEntry(7, "raw");
    EXPECT_EQ(report.GetPendingEntryCount(), 4);
    EXPECT_TRUE(report.GetGroups().empty());

    report.AddEntriesToVReport(3);
    EXPECT_EQ(report.GetPendingEntryCount(), 0);
    EXPECT_EQ(report.m_calls, 3);
    std::vector<VReportMessage::Group> groups = report.GetGroups();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].title, "Ones");
    EXPECT_EQ(groups[0].category, 10);
    EXPECT_EQ(groups[0].entries, (std::vector<std::string>{"<a1>"}));
    EXPECT_EQ(groups[1].title, "Twos");
    EXPECT_EQ(groups[1].entries, (std::vector<std::string>{"<b1>", "<b2>"}));
    // A declined type keeps its text and takes the category given to AddEntriesToVReport.
    EXPECT_EQ(groups[2].title, "Report type 7");
    EXPECT_EQ(groups[2].category, 3);
    EXPECT_EQ(groups[2].helpText, "");
    EXPECT_EQ(groups[2].entries, (std::vector<std::string>{"raw"}));
}

TEST(VReportMessageTest, SavedLayout) {
    const std::string path = tltest::MakeTempDir("report") + "/Report.log";
    TwoTypeReport report;
    report.AddEntry(2, "b1\r\n");
    report.AddEntry(1, "a1");
    report.AddEntry(5, "five\r\n\r\n");
    report.AddEntriesToVReport(0);

    ASSERT_TRUE(report.SaveReport(path.c_str(), "Heading - Tue Mar 16 14:05:09 2010\n", VReportMessage::kSaveHelpText,
                                  nullptr));
    EXPECT_EQ(tltest::ReadTextFile(path), "Heading - Tue Mar 16 14:05:09 2010\r\n"
                                          "\r\n"
                                          "==== Ones ====\r\n"
                                          "Category: 10\r\n"
                                          "Entries: 1\r\n"
                                          "About ones.\r\n"
                                          "\r\n"
                                          "<a1>\r\n"
                                          "\r\n"
                                          "==== Twos ====\r\n"
                                          "Category: 20\r\n"
                                          "Entries: 1\r\n"
                                          "About twos.\r\n"
                                          "\r\n"
                                          "<b1\r\n>\r\n"
                                          "\r\n"
                                          "==== Report type 5 ====\r\n"
                                          "Category: 0\r\n"
                                          "Entries: 1\r\n"
                                          "\r\n"
                                          "five\r\n\r\n");

    ASSERT_TRUE(report.SaveReport(path.c_str(), "Short", 0, nullptr));
    const std::string withoutHelp = tltest::ReadTextFile(path);
    EXPECT_EQ(withoutHelp.compare(0, 7, "Short\r\n"), 0);
    EXPECT_EQ(withoutHelp.find("About"), std::string::npos) << withoutHelp;
}

TEST(VReportMessageTest, ResetAllEmptiesEverything) {
    const std::string path = tltest::MakeTempDir("report") + "/Report.log";
    TwoTypeReport report;
    report.AddEntry(1, "assembled");
    report.AddEntriesToVReport(0);
    report.AddEntry(2, "pending");
    report.ResetAll();
    EXPECT_EQ(report.GetPendingEntryCount(), 0);
    EXPECT_TRUE(report.GetGroups().empty());
    ASSERT_TRUE(report.SaveReport(path.c_str(), "Nothing", 1, nullptr));
    EXPECT_EQ(tltest::ReadTextFile(path), "Nothing\r\n");
}

TEST(VReportMessageTest, SaveFailsForAnUnwritablePath) {
    VReportMessage report;
    const std::string missing = tltest::MakeTempDir("report") + "/no/such/folder/Report.log";
    EXPECT_FALSE(report.SaveReport(missing.c_str(), "x", 1, nullptr));
    EXPECT_FALSE(report.SaveReport("", "x", 1, nullptr));
}
