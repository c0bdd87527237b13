/*
 * Turns queued entries into a text report in stages. AddEntry queues raw text, AddEntriesToVReport
 * sorts the queue into groups by report type, and SaveReport prints the groups, so entries still
 * queued are absent from the file. Saving keeps the groups, and later batches add to them until
 * ResetAll.
 */
#include <platform/base/VReportMessage.h>

#include <cstdio>

namespace {

const char* const kLineEnd = "\r\n";

// Testing the last character covers both "\n" and "\r\n", so neither gets a second line end.
bool EndsWithLineEnd(const std::string& text) { return !text.empty() && text.back() == '\n'; }

std::string WithoutTrailingLineEnds(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

void VReportMessage::AddEntry(int iReportType, const char* szText) {
    m_pending.push_back(Entry{iReportType, szText ? szText : ""});
}

// The base version supplies no texts, so each entry takes the generic ones unless a derived class
// overrides this.
bool VReportMessage::FillInReportMessage(int /*iReportType*/, const char* /*szEntryText*/, std::string& /*title*/,
                                         std::string& /*convertedText*/, std::string& /*helpText*/, int& /*category*/) {
    return false;
}

void VReportMessage::AddEntriesToVReport(int iReportType) {
    for (const Entry& entry : m_pending) {
        std::string title;
        std::string convertedText;
        std::string helpText;
        int category = iReportType;
        if (!FillInReportMessage(entry.reportType, entry.text.c_str(), title, convertedText, helpText, category)) {
            // Every output is set again because an override may have altered some before returning
            // false.
            title = "Report type " + std::to_string(entry.reportType);
            convertedText = entry.text;
            helpText.clear();
            category = iReportType;
        }
        // Title, help text and category come from the first entry of a type; later entries add
        // only their converted text.
        auto found = m_groups.find(entry.reportType);
        if (found == m_groups.end()) {
            Group group;
            group.reportType = entry.reportType;
            group.title = title;
            group.helpText = helpText;
            group.category = category;
            found = m_groups.emplace(entry.reportType, group).first;
        }
        found->second.entries.push_back(convertedText);
    }
    // Emptied so that a second call does not add the same entries again.
    m_pending.clear();
}

bool VReportMessage::SaveReport(const char* szFileName, const char* szHeading, int iFlags,
                                IVFileStreamManager* /*pFileManager*/) {
    if (!szFileName || !*szFileName)
        return false;
    // The whole report is built in memory before the file is opened. A null heading leaves an
    // empty first line.
    std::string out = WithoutTrailingLineEnds(szHeading ? szHeading : "") + kLineEnd;
    for (const auto& item : m_groups) {
        const Group& group = item.second;
        out += kLineEnd;
        out += "==== " + group.title + " ====" + kLineEnd;
        out += "Category: " + std::to_string(group.category) + kLineEnd;
        out += "Entries: " + std::to_string(group.entries.size()) + kLineEnd;
        if ((iFlags & kSaveHelpText) && !group.helpText.empty()) {
            out += group.helpText;
            if (!EndsWithLineEnd(group.helpText))
                out += kLineEnd;
        }
        out += kLineEnd;
        for (const std::string& entry : group.entries) {
            out += entry;
            if (!EndsWithLineEnd(entry))
                out += kLineEnd;
        }
    }

    // Binary mode keeps "\r\n" as written; text mode on Windows would expand its "\n" again.
    std::FILE* file = std::fopen(szFileName, "wb");
    if (!file)
        return false;
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // The file is closed even after a short write, and a failed close counts as a failed save
    // because buffered bytes are flushed there.
    return std::fclose(file) == 0 && written;
}

void VReportMessage::ResetAll() {
    m_pending.clear();
    m_groups.clear();
}

std::vector<VReportMessage::Group> VReportMessage::GetGroups() const {
    std::vector<Group> groups;
    for (const auto& item : m_groups)
        groups.push_back(item.second);
    return groups;
}
