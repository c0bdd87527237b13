#pragma once

#include <map>
#include <string>
#include <vector>

class IVFileStreamManager;

// The engine's report facility: entries are collected under a numeric report type, assembled into one
// group per type with the texts the program supplies through FillInReportMessage, and saved as a text
// report (layout in platform/FORMATS.md, "Report.log").
class VReportMessage {
public:
    // SaveReport flag: write each group's help text below its title.
    static constexpr int kSaveHelpText = 1;

    struct Group {
        int reportType = 0;
        std::string title;
        std::string helpText;
        int category = 0;
        std::vector<std::string> entries;
    };

    VReportMessage() = default;
    virtual ~VReportMessage() = default;

    void AddEntry(int iReportType, const char* szText);

    // Asked once per collected entry while the report is assembled. Returns false when the program has
    // no texts for the type; the entry then keeps its text and gets a generic title.
    virtual bool FillInReportMessage(int iReportType, const char* szEntryText, std::string& title,
                                     std::string& convertedText, std::string& helpText, int& category);

    // Moves the collected entries into the assembled report. iReportType is the category of groups whose
    // texts the program does not supply.
    void AddEntriesToVReport(int iReportType);

    // Writes the assembled report to a host path (relative paths are taken from the working folder),
    // replacing an existing file. False when the file cannot be written. The file manager is accepted for
    // the engine's signature; reports always go to the host file system.
    bool SaveReport(const char* szFileName, const char* szHeading, int iFlags, IVFileStreamManager* pFileManager);

    void ResetAll();

    int GetPendingEntryCount() const { return static_cast<int>(m_pending.size()); }
    // The assembled groups by ascending report type.
    std::vector<Group> GetGroups() const;

private:
    struct Entry {
        int reportType;
        std::string text;
    };
    std::vector<Entry> m_pending;
    std::map<int, Group> m_groups;
};
