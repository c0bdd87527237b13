/*
 * Records errors, messages and reports, and copies them to standard error and the engine log.
 * Fatal errors and system messages go out at once, while report entries wait until
 * ShowReportDialog prints them.
 */
#include <platform/core/app/VisError_cl.h>

#include <platform/core/app/VisEngineLog_cl.h>

#include <cstdarg>
#include <cstdio>

namespace {
// Turns null into an empty string, since a std::string must not be built from a null pointer.
std::string Safe(const char* szText) { return szText ? std::string(szText) : std::string(); }

void WriteStderr(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
} // namespace

void VisError_cl::FatalError(const char* szText) {
    const std::string text = Safe(szText);
    m_fatalErrors.push_back(text);
    WriteStderr("Fatal error: " + text);
    Vision::GetEngineLog().AddLine("Fatal error: " + text);
}

void VisError_cl::SystemMessage(const char* szFormat, ...) {
    std::string text;
    if (szFormat) {
        va_list args;
        va_start(args, szFormat);
        va_list argsCopy;
        va_copy(argsCopy, args);
        // This pass only measures the text. It uses up its argument list, so it runs on the copy
        // and leaves the original for the pass that writes.
        const int iLength = std::vsnprintf(nullptr, 0, szFormat, argsCopy);
        va_end(argsCopy);
        if (iLength > 0) {
            // The extra character is for the terminating zero: a text of length 5 needs a buffer
            // of 6 and is cut back to 5 afterwards. A negative length, a formatting error, skips
            // this and records an empty message.
            text.resize(static_cast<size_t>(iLength) + 1);
            std::vsnprintf(text.data(), text.size(), szFormat, args);
            text.resize(static_cast<size_t>(iLength));
        }
        va_end(args);
    }
    m_systemMessages.push_back(text);
    WriteStderr(text);
    Vision::GetEngineLog().AddLine("System message: " + text);
}

void VisError_cl::AddReportEntry(int iType, const char* szTitle, const char* szCaption, const char* szText) {
    m_reportEntries.push_back(VisReportEntry_cl{iType, Safe(szTitle), Safe(szCaption), Safe(szText)});
}

void VisError_cl::ShowReportDialog(int iFlags) {
    // The flags are only recorded; they do not change what is printed. The entries stay after
    // being shown, so another call prints them again unless they were cleared.
    m_reportDialogCalls.push_back(iFlags);
    for (const VisReportEntry_cl& entry : m_reportEntries) {
        const std::string header = "Report (type " + std::to_string(entry.m_iType) + "): " + entry.m_title;
        WriteStderr(header);
        WriteStderr(entry.m_caption);
        WriteStderr(entry.m_text);
        Vision::GetEngineLog().AddLine(header + " | " + entry.m_caption + " | " + entry.m_text);
    }
}

void VisError_cl::ClearRecords() {
    m_fatalErrors.clear();
    m_systemMessages.clear();
    m_reportEntries.clear();
    m_reportDialogCalls.clear();
}

VisError_cl& Vision::GetError() {
    static VisError_cl* pError = new VisError_cl();
    return *pError;
}

namespace Vision {
VisError_cl& Error = GetError();
} // namespace Vision
