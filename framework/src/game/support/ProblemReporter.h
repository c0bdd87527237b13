#pragma once

#include "game/support/StringUtils.h"

#include <platform/base/VReportMessage.h>

#include <string>

namespace QL {

enum ReportType {
    REPORT_PROGRAMMER_WARNING = 0,
    REPORT_GUARD_FAILED = 1,
    REPORT_BAD_CONFIGURATION = 2,
    REPORT_MISSING_ENTITY = 3,
    REPORT_MISSING_SCENE = 4,
    REPORT_CK_UNKNOWN_TEXTURE = 5,
    REPORT_CK_UNKNOWN_SHAPE = 6,
    REPORT_CK_UNKNOWN_REGION = 7,
    REPORT_CK_UNKNOWN_CONFIG = 8,
    REPORT_CHARACTER_SYSTEM = 9,
};

struct ProblemRecord {
    int type = REPORT_PROGRAMMER_WARNING;
    std::string expression; // source text of the condition that failed
    std::string file;
    int line = 0;
    std::string function; // qualified name of the checking function
    std::string message;
};

// Collects the problems found in data and program state and writes them, grouped by type, to
// "Report.log" in the working folder. Reporting never stops the program.
class ProblemReporter : public VReportMessage {
public:
    static constexpr const char* kReportFileName = "Report.log";
    // Every type outside 0..9 is collected under this one, so they share the one "Unkown" group.
    static constexpr int kUnknownReportType = 10;

    static ProblemReporter& GetInstance();

    ProblemReporter() = default;
    ~ProblemReporter() override = default;

    bool FillInReportMessage(int iReportType, const char* szEntryText, std::string& title, std::string& convertedText,
                             std::string& helpText, int& category) override;
    virtual void ClearReportFile();
    // Writes everything reported since the last save under the heading and the current time, then
    // empties the collection.
    virtual void SaveToFile(const std::string& heading);
    virtual void Report(ProblemRecord record);

    static std::string FormatEntry(const ProblemRecord& record);
    static const char* GetTitle(int type);
    static const char* GetHelpText(int type);
    static int GetCategory(int type);
};

// Reports to the program's reporter.
void ReportProblem(int type, const std::string& expression, const std::string& file, int line,
                   const std::string& function, const std::string& message);

// For a user file that could not be saved, after its report: the message goes to standard error, and the
// reports collected so far are written to Report.log at once, since such a save may come after the last
// report save (at shutdown).
void AnnounceSaveFailure(const std::string& message);

// "QL::Foo::Bar" from a compiler's decorated function text such as "void QL::Foo::Bar(int) const".
std::string QualifiedFunctionName(const char* prettyFunction);

} // namespace QL

// A check site: evaluates to the condition; when it is false, reports the message (printf-style, through
// FormatString) with the condition's text, this file, line and function, and execution goes on.
//     if (!QL_REPORT_CHECK(QL::REPORT_MISSING_SCENE, sceneLoaded, "The scene '%s' could not be loaded.", name))
//         return false;
#define QL_REPORT_CHECK(type, condition, ...)                                                                          \
    ((condition)                                                                                                       \
         ? true                                                                                                        \
         : (::QL::ReportProblem((type), #condition, __FILE__, __LINE__,                                                \
                                ::QL::QualifiedFunctionName(__PRETTY_FUNCTION__), ::QL::FormatString(__VA_ARGS__)),    \
            false))
