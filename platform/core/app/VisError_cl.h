#pragma once

#include <string>
#include <vector>

// One entry of the engine's report dialog.
struct VisReportEntry_cl {
    int m_iType = 0;
    std::string m_title;
    std::string m_caption;
    std::string m_text;
};

// The engine's error object. Headless, everything goes to standard error and the engine log; nothing
// waits for an answer. Everything is recorded for tests.
class VisError_cl {
public:
    VisError_cl() = default;
    VisError_cl(const VisError_cl&) = delete;
    VisError_cl& operator=(const VisError_cl&) = delete;

    void SetReportStatus(int iStatus) { m_iReportStatus = iStatus; }
    int GetReportStatus() const { return m_iReportStatus; }

    // Reports the text and returns to the caller, which decides whether the run ends.
    void FatalError(const char* szText);
    void SystemMessage(const char* szFormat, ...) __attribute__((format(printf, 2, 3)));

    void AddReportEntry(int iType, const char* szTitle, const char* szCaption, const char* szText);
    void ResetReportEntries() { m_reportEntries.clear(); }
    // Shows every entry kept so far.
    void ShowReportDialog(int iFlags);

    const std::vector<std::string>& GetFatalErrors() const { return m_fatalErrors; }
    const std::vector<std::string>& GetSystemMessages() const { return m_systemMessages; }
    const std::vector<VisReportEntry_cl>& GetReportEntries() const { return m_reportEntries; }
    // The flags of every ShowReportDialog call.
    const std::vector<int>& GetReportDialogCalls() const { return m_reportDialogCalls; }
    // Forgets everything recorded, the report entries included.
    void ClearRecords();

private:
    int m_iReportStatus = 1;
    std::vector<std::string> m_fatalErrors;
    std::vector<std::string> m_systemMessages;
    std::vector<VisReportEntry_cl> m_reportEntries;
    std::vector<int> m_reportDialogCalls;
};

namespace Vision {
VisError_cl& GetError();
extern VisError_cl& Error;
} // namespace Vision
