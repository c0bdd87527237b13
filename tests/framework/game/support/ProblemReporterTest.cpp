/*
 * Checks how ProblemReporter gathers problems and writes them to Report.log. A failed
 * QL_REPORT_CHECK, ReportProblem or a direct Report call adds a pending entry; SaveToFile writes
 * the pending entries grouped by type under a dated heading and then empties the list, so each
 * save covers only what came since the last one. The reporter is one shared instance, so the
 * fixture resets it before and after each test. Texts are compared to the character, including the
 * carriage return that every line break has in the file. The last test covers
 * QualifiedFunctionName, which cuts a full signature down to the name shown in an entry.
 */
#include "game/support/ProblemReporter.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <boost/regex.hpp>

#include <filesystem>

using namespace QL;

namespace QLTest {
// Lives in a named namespace because the report must show the qualified name
// QLTest::FakeWorldManager::LoadScene, which one test compares literally.
struct FakeWorldManager {
    // The check has to stay exactly two lines below this constant. A line put in between, even a
    // comment, makes the location expected from the report wrong.
    static constexpr int kCheckLine = __LINE__ + 2;
    static bool LoadScene(bool sceneLoaded, const char* name) {
        if (!QL_REPORT_CHECK(REPORT_MISSING_SCENE, sceneLoaded, "The scene '%s' could not be loaded.", name))
            return false;
        return true;
    }
};
} // namespace QLTest

namespace {

class ProblemReporterTest : public testing::Test {
protected:
    // Drops pending entries as well as a report file left by an earlier test, as both outlive the
    // fixture.
    void SetUp() override {
        ProblemReporter::GetInstance().ResetAll();
        ProblemReporter::GetInstance().ClearReportFile();
    }
    void TearDown() override { ProblemReporter::GetInstance().ResetAll(); }

    // Saving empties the pending entries and replaces the file, so two calls in a row return two
    // separate reports and not a growing one.
    static std::string SaveAndRead(const std::string& heading) {
        ProblemReporter::GetInstance().SaveToFile(heading);
        return tltest::ReadTextFile("Report.log");
    }

    // Source place and expression are fixed, so tests vary type and message only and can expect
    // the location src\Game\Check.cpp(7).
    static ProblemRecord Record(int type, const std::string& message) {
        ProblemRecord record;
        record.type = type;
        record.expression = "ok";
        record.file = "src\\Game\\Check.cpp";
        record.line = 7;
        record.function = "QL::Check::Run";
        record.message = message;
        return record;
    }

    // Finds a line feed without a carriage return before it: "a\nb" gives true, "a\r\nb" false.
    // The test for position 0 comes first, so text[i - 1] is never read before the start.
    static bool HasBareLineFeed(const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
                return true;
        return false;
    }
};

} // namespace

TEST_F(ProblemReporterTest, TypesHaveTheirTitlesAndCategories) {
    struct Case {
        int type;
        const char* title;
        int category;
    };
    // Types 0 to 9 have their own titles. Anything outside, on either side, falls back to a common
    // title with category 1, and the call still returns true.
    const Case cases[] = {
        {0, "Programmer warning", 1},
        {1, "Guard failed", 1},
        {2, "Bad configuration", 1},
        {3, "Missing entity ", 1},
        {4, "Missing scene", 2},
        {5, "Character Kit: Unknown texture used in presets", 1},
        {6, "Character Kit: Unknown shape used in presets", 1},
        {7, "Character Kit: Unknown region used in presets", 1},
        {8, "Character Kit: Unknown config (=model) used in presets", 1},
        {9, "Character System Problem", 1},
        {10, "Unkown", 1},
        {-1, "Unkown", 1},
    };
    for (const Case& c : cases) {
        std::string title, converted, help;
        // Starts at a value that no case expects, so a category that was never written makes the
        // test fail.
        int category = -5;
        EXPECT_TRUE(
            ProblemReporter::GetInstance().FillInReportMessage(c.type, "a\nb", title, converted, help, category));
        EXPECT_EQ(title, c.title) << "type " << c.type;
        EXPECT_EQ(category, c.category) << "type " << c.type;
        EXPECT_EQ(converted, "a\r\nb");
        EXPECT_FALSE(help.empty());
    }
}

TEST_F(ProblemReporterTest, HelpTextsAreJoinedWithoutSeparator) {
    // The texts are joined from pieces as they are. Types 1 and 9 bring their own line breaks,
    // type 4 has none, so its sentences meet without a blank.
    EXPECT_STREQ(ProblemReporter::GetHelpText(4),
                 "A scene could not be loaded. The World will be probably be empty.Please check the details.");
    EXPECT_STREQ(ProblemReporter::GetHelpText(9),
                 "A general character system problem.\r\nPlease check the details.\r\n");
    EXPECT_STREQ(ProblemReporter::GetHelpText(1),
                 "Guards make sure that certain code is not run if a important precondition is not met.\r\n"
                 "Report-Guards write a warning message to the report if they failed.\r\n");
    const std::string modelHelp = ProblemReporter::GetHelpText(8);
    // Compares the end only: "available." has 10 characters and "Please check the details." has
    // 25, hence 35.
    EXPECT_EQ(modelHelp.substr(modelHelp.size() - 35), "available.Please check the details.");
    EXPECT_STREQ(ProblemReporter::GetHelpText(12), "Unkown Report Message Type.");
}

TEST_F(ProblemReporterTest, EntryTextNamesTheProblemAndItsSource) {
    ProblemRecord record = Record(2, "Property 'far' not found in XML.");
    // A formatted entry still has plain line feeds; the carriage returns are added on the way to
    // the file.
    EXPECT_EQ(ProblemReporter::FormatEntry(record), "PROBLEM\nProperty 'far' not found in XML.\n\n"
                                                    "src\\Game\\Check.cpp(7) : expression (ok) failed in function "
                                                    "QL::Check::Run\n\n");
}

TEST_F(ProblemReporterTest, MissingSceneIsSavedUnderItsGroupWithTheExpressionLine) {
    // A check that holds yields true and leaves no entry, which the count of 0 confirms before the
    // failing call.
    EXPECT_TRUE(QLTest::FakeWorldManager::LoadScene(true, "arena"));
    EXPECT_EQ(ProblemReporter::GetInstance().GetPendingEntryCount(), 0);
    EXPECT_FALSE(QLTest::FakeWorldManager::LoadScene(false, "arena"));

    const std::string report = SaveAndRead("Start level report...");
    // The day may be padded with a blank, so its first place allows one. regex_match needs the
    // whole report to fit, and the closing .* covers the rest because the dot also matches line
    // breaks in Boost by default.
    const boost::regex heading("Start level report\\.\\.\\. - [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9][0-9] "
                               "[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\\r\\n.*");
    EXPECT_TRUE(boost::regex_match(report, heading)) << report;
    EXPECT_NE(report.find("==== Missing scene ====\r\nCategory: 2\r\nEntries: 1\r\n"
                          "A scene could not be loaded. The World will be probably be empty.Please check the "
                          "details.\r\n\r\n"
                          "PROBLEM\r\nThe scene 'arena' could not be loaded.\r\n\r\n"),
              std::string::npos)
        << report;
    // Built from the constant beside the check, so the expectation moves along when code above it
    // changes.
    const std::string location = std::string(__FILE__) + "(" + std::to_string(QLTest::FakeWorldManager::kCheckLine) +
                                 ") : expression (sceneLoaded) failed in function "
                                 "QLTest::FakeWorldManager::LoadScene\r\n\r\n";
    EXPECT_NE(report.find(location), std::string::npos) << report;
    EXPECT_FALSE(HasBareLineFeed(report)) << report;
    // Saving has used up the entry and its group, so nothing is left for a later report.
    EXPECT_EQ(ProblemReporter::GetInstance().GetPendingEntryCount(), 0);
    EXPECT_TRUE(ProblemReporter::GetInstance().GetGroups().empty());
}

TEST_F(ProblemReporterTest, SecondSaveHoldsOnlyTheEntriesReportedInBetween) {
    ProblemReporter& reporter = ProblemReporter::GetInstance();
    reporter.Report(Record(2, "first problem"));
    const std::string first = SaveAndRead("Application initialization report...");
    EXPECT_NE(first.find("first problem"), std::string::npos);

    reporter.Report(Record(0, "second problem"));
    reporter.Report(Record(0, "third problem"));
    const std::string second = SaveAndRead("Start level report...");
    // Neither the first entry, its group title nor the first heading may show up again: the file
    // is rewritten, not extended.
    EXPECT_EQ(second.find("first problem"), std::string::npos) << second;
    EXPECT_EQ(second.find("Bad configuration"), std::string::npos) << second;
    EXPECT_EQ(second.find("Application initialization report..."), std::string::npos) << second;
    size_t secondAt = second.find("second problem");
    EXPECT_NE(secondAt, std::string::npos) << second;
    // Entries of one type share a group and keep the order in which they were reported.
    EXPECT_LT(secondAt, second.find("third problem")) << second;
    EXPECT_NE(second.find("==== Programmer warning ====\r\nCategory: 1\r\nEntries: 2\r\n"), std::string::npos);

    // With nothing pending the save still writes a file that has the heading but no group. The 18
    // characters compared are the heading text and the " - " in front of the date.
    const std::string empty = SaveAndRead("Empty report...");
    EXPECT_EQ(empty.find("==== "), std::string::npos) << empty;
    EXPECT_EQ(empty.compare(0, 18, "Empty report... - "), 0) << empty;
}

TEST_F(ProblemReporterTest, GroupsByTypeAndConvertsEveryLineFeed) {
    ProblemReporter& reporter = ProblemReporter::GetInstance();
    // Reported as 42, 6, 4 but expected in the file as 4, 6 and then the unknown type, so the
    // groups follow the type and not the time of reporting.
    reporter.Report(Record(42, "odd type"));
    reporter.Report(Record(6, "line one\nline two\n\nline four"));
    reporter.Report(Record(4, "scene"));
    const std::string report = SaveAndRead("Report...");

    EXPECT_NE(report.find("==== Unkown ====\r\nCategory: 1\r\nEntries: 1\r\nUnkown Report Message Type.\r\n"),
              std::string::npos)
        << report;
    // Two line feeds in a row each get their own carriage return, which keeps the empty line.
    EXPECT_NE(report.find("line one\r\nline two\r\n\r\nline four\r\n"), std::string::npos) << report;
    EXPECT_FALSE(HasBareLineFeed(report)) << report;
    size_t scene = report.find("==== Missing scene");
    size_t shape = report.find("==== Character Kit: Unknown shape used in presets");
    size_t unknown = report.find("==== Unkown");
    EXPECT_LT(scene, shape);
    EXPECT_LT(shape, unknown);
}

TEST_F(ProblemReporterTest, EveryTypeOutsideTheTableSharesTheOneUnkownGroup) {
    ProblemReporter& reporter = ProblemReporter::GetInstance();
    // A type above the table and one below it end up in the same group, with a count of 2 and in
    // reporting order.
    reporter.Report(Record(42, "forty-two"));
    reporter.Report(Record(-3, "minus three"));
    const std::string report = SaveAndRead("Report...");

    EXPECT_NE(report.find("==== Unkown ====\r\nCategory: 1\r\nEntries: 2\r\n"), std::string::npos) << report;
    const size_t group = report.find("==== Unkown");
    // Searches on from just behind the first title, so any hit would be a second group.
    EXPECT_EQ(report.find("==== Unkown", group + 1), std::string::npos) << report;
    EXPECT_LT(report.find("forty-two"), report.find("minus three")) << report;
}

TEST_F(ProblemReporterTest, ClearReportFileDeletesTheFile) {
    ProblemReporter::GetInstance().SaveToFile("x");
    ASSERT_TRUE(std::filesystem::exists("Report.log"));
    ProblemReporter::GetInstance().ClearReportFile();
    EXPECT_FALSE(std::filesystem::exists("Report.log"));
    // Clearing when there is no file must pass without trouble, as SetUp does it too.
    ProblemReporter::GetInstance().ClearReportFile();
}

TEST_F(ProblemReporterTest, ReportProblemTakesTheSiteAsGiven) {
    // The file name has no extension and must appear unchanged. The message goes through
    // FormatString as a finished std::string, so its percent sign must come out as text and not
    // start a conversion.
    ReportProblem(0, "false", "src\\Game\\Components\\TL_PlayerInfoComponent", 241,
                  "QL::TL_PlayerInfoComponent::OnAttached", FormatString(std::string("100% odd")));
    const std::string report = SaveAndRead("x");
    EXPECT_NE(report.find("PROBLEM\r\n100% odd\r\n\r\nsrc\\Game\\Components\\TL_PlayerInfoComponent(241) : "
                          "expression (false) failed in function QL::TL_PlayerInfoComponent::OnAttached\r\n\r\n"),
              std::string::npos)
        << report;
}

TEST(QualifiedFunctionNameTest, DropsReturnTypeAndParameters) {
    // The blank inside std::map<int, int> must not be taken for the end of the return type, and
    // the brackets of operator() and operator< belong to the name. A trailing const or template
    // note is dropped, and a name without parameters stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"void QL::Foo::Bar(int)", "QL::Foo::Bar"},
        {"QL::Foo::Foo()", "QL::Foo::Foo"},
        {"static void QL::Foo::Create(const char*)", "QL::Foo::Create"},
        {"const std::string& QL::Foo::Get() const", "QL::Foo::Get"},
        {"std::map<int, int> QL::Build(std::map<int, int>)", "QL::Build"},
        {"T QL::Holder<T>::Take() [with T = int]", "QL::Holder<T>::Take"},
        {"bool QL::Less::operator()(int, int) const", "QL::Less::operator()"},
        {"bool QL::Key::operator<(const QL::Key&) const", "QL::Key::operator<"},
        {"virtual void QL::GameState::OnEnter()", "QL::GameState::OnEnter"},
        {"main", "main"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QualifiedFunctionName(c.first), c.second) << c.first;
}
