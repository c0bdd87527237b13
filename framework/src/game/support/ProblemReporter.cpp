/*
 * Collects failed checks as text entries grouped by type and writes them to a log file on request.
 * ReportProblem packs its arguments into a ProblemRecord and hands it to the one shared reporter,
 * where Report formats the record and stores it with AddEntry. FillInReportMessage supplies the
 * title, help text and category for a type, the texts coming from a table indexed by the type
 * number. Entries pile up until SaveToFile writes them and resets the collection.
 * QualifiedFunctionName uses none of this state; it cuts a function's name out of its signature
 * text.
 */
#include "game/support/ProblemReporter.h"

#include <boost/regex.hpp>

#include <cctype>
#include <cstdio>
#include <ctime>

namespace QL {

namespace {

struct ReportTexts {
    const char* title;
    const char* helpText;
};

// Indexed by ReportType, so the rows must keep the order of the enum values: type 4,
// REPORT_MISSING_SCENE, reads the fifth row. kUnknownReportType is 10, the first index past these
// ten rows; a new row here needs a higher value there, or unknown reports would take on the new
// row's texts.
const ReportTexts kReportTexts[] = {
    {"Programmer warning",
     "Warnings are similiar in style and purpose to asserts, but do not break a running program.\r\n"
     "Programmers test for warnings to quickly check for conditions and record where in the source code these "
     "conditions were violated."},
    {"Guard failed", "Guards make sure that certain code is not run if a important precondition is not met.\r\n"
                     "Report-Guards write a warning message to the report if they failed.\r\n"},
    {"Bad configuration",
     "A configuration file is probably not up to date. Check the individual warnings for specifics."},
    {"Missing entity ", "It is possible that it was deleted from the vforge scene.\r\n"
                        "Or never put in in the first place? Start locators are canditates for this.\r\n"
                        "Or the entity's key had changed?\r\n"
                        "Please check the details on which entity couldn't be found."},
    {"Missing scene", "A scene could not be loaded. The World will be probably be empty."
                      "Please check the details."},
    {"Character Kit: Unknown texture used in presets",
     "A texture that was mentioned by a preset could not be found.\r\n"
     "Please note that all texture files must have a suffix like '_dif','_spec' or '_nm', which is omitted in the "
     "preset.\r\n"
     "At least a diffuse texture (f.i. 'hair_01_dif.dds') has to be present or your model shape will turn out "
     "white.\r\n"
     "You can also look into 'TableOfContents.xml' in the constructionkit folder to see what is available.\r\n"
     "Please check the details."},
    {"Character Kit: Unknown shape used in presets",
     "A shape that was mentioned by a preset could not be found.\r\n"
     "Please note that a model file (f.i. 'hair_tail.MODEL') AND a corresponding folder (f.i. 'hair_tail') for the "
     "textures  must exist.\r\n"
     "Otherwise there will be a hole where the shape should be.\r\n"
     "You can also look into 'TableOfContents.xml' in the constructionkit folder to see what is available.\r\n"
     "Please check the details."},
    {"Character Kit: Unknown region used in presets",
     "A region that was mentioned by a preset could not be found.\r\n"
     "Please note that a folder with the same name as the region should exist.\r\n"
     "You can also look into 'TableOfContents.xml' in the constructionkit folder to see what is available.\r\n"
     "Please check the details."},
    {"Character Kit: Unknown config (=model) used in presets",
     "A model that was mentioned by a preset could not be found.\r\n"
     "Please note that folder with the same name as the model should exist.\r\n"
     "Furthermore the base model file, the anim file and a base texture must exist too.\r\n"
     "You can also look into 'TableOfContents.xml' in the constructionkit folder to see what is available."
     "Please check the details."},
    {"Character System Problem", "A general character system problem.\r\n"
                                 "Please check the details.\r\n"},
};

const ReportTexts kUnknownReport = {"Unkown", "Unkown Report Message Type."};

// The upper bound follows the size of the table, and negative numbers are refused too, so TextsOf
// can take any int without indexing outside the table.
bool IsKnownType(int type) {
    return type >= 0 && type < static_cast<int>(sizeof(kReportTexts) / sizeof(kReportTexts[0]));
}

const ReportTexts& TextsOf(int type) { return IsKnownType(type) ? kReportTexts[type] : kUnknownReport; }

// The calendar time as the runtime's ctime gives it: 24 characters and a line feed.
std::string CalendarTimeText() {
    std::time_t now = std::time(nullptr);
    // ctime_r needs room for at least 26 characters. If it fails, the line feed alone is returned,
    // so a heading built from this text still ends its line.
    char buffer[64] = {};
    if (!ctime_r(&now, buffer))
        return "\n";
    return buffer;
}

} // namespace

// Built by the first call, whichever source file makes it; the language runs this initialisation
// once even when threads meet here.
ProblemReporter& ProblemReporter::GetInstance() {
    static ProblemReporter reporter;
    return reporter;
}

namespace {
// The reporter exists before main, so static initialisers may report too.
const bool kReporterConstructed = (ProblemReporter::GetInstance(), true);
} // namespace

const char* ProblemReporter::GetTitle(int type) { return TextsOf(type).title; }

const char* ProblemReporter::GetHelpText(int type) { return TextsOf(type).helpText; }

int ProblemReporter::GetCategory(int type) { return type == REPORT_MISSING_SCENE ? 2 : 1; }

// Sets all four outputs for any type number, an unknown one included, and returns true in every
// case. A null entry text counts as an empty one.
bool ProblemReporter::FillInReportMessage(int iReportType, const char* szEntryText, std::string& title,
                                          std::string& convertedText, std::string& helpText, int& category) {
    // Compiled once and reused. Boost expands the escapes in the replacement text, so "a", line
    // feed, "b" becomes "a", carriage return, line feed, "b", the same line ends the help texts
    // use.
    static const boost::regex lineFeed("\\n");
    title = GetTitle(iReportType);
    helpText = GetHelpText(iReportType);
    category = GetCategory(iReportType);
    convertedText = boost::regex_replace(std::string(szEntryText ? szEntryText : ""), lineFeed, "\\r\\n");
    return true;
}

void ProblemReporter::ClearReportFile() { std::remove(kReportFileName); }

// The order matters: the entries go into the report, the report is written, and only then is the
// collection reset. Resetting earlier would lose the entries, and leaving it out would repeat them
// in the next save.
void ProblemReporter::SaveToFile(const std::string& heading) {
    AddEntriesToVReport(0);
    std::string title = heading + " - " + CalendarTimeText();
    SaveReport(kReportFileName, title.c_str(), 1, nullptr);
    ResetAll();
}

std::string ProblemReporter::FormatEntry(const ProblemRecord& record) {
    return "PROBLEM\n" + record.message + "\n\n" + record.file + "(" + std::to_string(record.line) +
           ") : expression (" + record.expression + ") failed in function " + record.function + "\n\n";
}

// Maps every number outside the table to one type before storing: 42 and -1 both become 10, so
// they land in the same group instead of opening one each.
void ProblemReporter::Report(ProblemRecord record) {
    AddEntry(IsKnownType(record.type) ? record.type : kUnknownReportType, FormatEntry(record).c_str());
}

void ReportProblem(int type, const std::string& expression, const std::string& file, int line,
                   const std::string& function, const std::string& message) {
    ProblemRecord record;
    record.type = type;
    record.expression = expression;
    record.file = file;
    record.line = line;
    record.function = function;
    record.message = message;
    ProblemReporter::GetInstance().Report(record);
}

// SaveToFile also empties the collection, so a later save holds just what was reported after this
// call.
void AnnounceSaveFailure(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    ProblemReporter::GetInstance().SaveToFile("Save report...");
}

// Works in two passes: the first finds where the name ends, the second where it starts. In "void
// QL::Foo::Bar(int) const" the parenthesis at index 17 ends it and the blank at index 4 puts the
// start at 5, which leaves "QL::Foo::Bar". Null gives an empty string, and a text without a
// parameter list is read to its end.
std::string QualifiedFunctionName(const char* prettyFunction) {
    if (!prettyFunction)
        return std::string();
    const std::string text = prettyFunction;
    auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // The name ends at the parameter list: the first "(" outside template arguments, skipping an
    // operator's own symbol ("operator()", "operator<").
    size_t end = text.size();
    // Where the keyword "operator" was found; npos means the function is not an operator.
    size_t operatorAt = std::string::npos;
    int depth = 0;
    for (size_t i = 0; i < text.size();) {
        // Accepts "operator" only as a whole word, so names such as "my_operator" or "operators"
        // are scanned like other names.
        if (text.compare(i, 8, "operator") == 0 && (i == 0 || !isNameChar(text[i - 1])) &&
            (i + 8 == text.size() || !isNameChar(text[i + 8]) || text[i + 8] == ' ')) {
            operatorAt = i;
            i += 8;
            // The first pair of parentheses in "operator()(int)" belongs to the name. Without this
            // step the name would be cut off after "operator".
            if (text.compare(i, 2, "()") == 0)
                i += 2;
            // Runs over the rest of the operator's name up to the parameter list. This keeps the
            // "<" of "operator<" out of the depth count, where it would hide the parenthesis that
            // ends the name.
            while (i < text.size() && text[i] != '(')
                ++i;
            continue;
        }
        char c = text[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == '(' && depth == 0) {
            end = i;
            break;
        }
        ++i;
    }
    // The name starts after the last blank outside template arguments; the return type comes before it.
    size_t scanEnd = operatorAt != std::string::npos && operatorAt < end ? operatorAt : end;
    // Stopping at the operator keeps the blank in "QL::Foo::operator bool()" from being taken for
    // the end of a return type. Counting depth does the same for the blank in "std::map<int, int>
    // QL::Foo::Get()", where the name starts at index 19.
    size_t begin = 0;
    depth = 0;
    for (size_t i = 0; i < scanEnd; ++i) {
        char c = text[i];
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0)
            begin = i + 1;
    }
    return text.substr(begin, end - begin);
}

} // namespace QL
