/*
 * Turns input text into executed commands and collects printed lines. Bytes gather in
 * m_pendingInput, complete lines move to m_queuedLines, and ProcessInput runs them at frame start;
 * text from AddInputText takes the same path. ExecuteLine answers Help itself and hands other
 * lines to the action manager, whose output returns through the sink into OutputTextLine.
 */
#include <platform/core/app/VisConsole_cl.h>

#include <platform/base/VActionManager.h>
#include <platform/base/VisionBase.h>
#include <platform/core/app/VisFramePhases_cl.h>

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <strings.h>
#include <unistd.h>

namespace {
const char* const kBlanks = " \t\r\n";
}

VisConsole_cl::VisConsole_cl() {
    ConnectActionOutput();
    // The phase entry and the output sink both capture this, so the console has to outlive them;
    // GetConsole keeps its instance for the whole process.
    Vision::GetFramePhases().Add(VisFramePhase::FrameStart, [this] { ProcessInput(); });
}

void VisConsole_cl::ConnectActionOutput() {
    Vision::GetActionManager().SetOutputSink([this](const char* szText) { OutputTextLine(szText); });
}

void VisConsole_cl::OutputTextLine(const char* szText) {
    const char* szLine = szText ? szText : "";
    // At the limit the oldest line makes room first, so the count stays at kMaxKeptLines.
    if (m_lines.size() >= kMaxKeptLines)
        m_lines.erase(m_lines.begin());
    m_lines.emplace_back(szLine);
    if (m_bEcho) {
        std::fputs(szLine, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

void VisConsole_cl::SetConsoleHeight(int iHeight, bool bFlag) {
    m_iHeight = iHeight;
    m_bHeightFlag = bFlag;
}

void VisConsole_cl::ExecuteLine(const char* szLine) {
    const std::string line = szLine ? szLine : "";
    const size_t uiBegin = line.find_first_not_of(kBlanks);
    if (uiBegin == std::string::npos)
        return;
    const size_t uiEnd = line.find_first_of(kBlanks, uiBegin);
    // For "  Load map1" the word starts at 2 and the next blank is at 6, giving "Load". With no
    // blank after the word, substr runs to the end of the line. The action manager still gets the
    // whole line.
    const std::string command = line.substr(uiBegin, uiEnd == std::string::npos ? std::string::npos : uiEnd - uiBegin);
    if (strcasecmp(command.c_str(), "Help") == 0) {
        PrintHelp();
        return;
    }
    // Another owner may have replaced the action output since.
    ConnectActionOutput();
    if (Vision::GetActionManager().Execute(line.c_str()) == VActionManager::kUnknownCommand)
        OutputTextLine(("Unknown command: " + command).c_str());
}

void VisConsole_cl::PrintHelp() {
    OutputTextLine("Available commands:");
    OutputTextLine("  Help - lists the available commands");
    VActionManager& actions = Vision::GetActionManager();
    for (const std::string& command : actions.GetCommands()) {
        const std::string helpText = actions.GetHelpText(command.c_str());
        OutputTextLine(("  " + command + (helpText.empty() ? std::string() : " - " + helpText)).c_str());
    }
}

void VisConsole_cl::SetInputFd(int iFd) {
    m_iInputFd = iFd < 0 ? -1 : iFd;
    // Drops a half-read line of the old descriptor, which would otherwise join the first text of
    // the new one. Lines already queued still run.
    m_pendingInput.clear();
}

void VisConsole_cl::AddInputText(const char* szText) {
    if (!szText)
        return;
    m_pendingInput += szText;
    SplitPendingLines(false);
}

void VisConsole_cl::ProcessInput() {
    ReadAvailableInput();
    // One line at a time off the queue: a command may run whole frames (a modal dialog), whose own
    // frame starts then take the following lines in order.
    while (!m_queuedLines.empty()) {
        const std::string line = m_queuedLines.front();
        // Removed before it runs, so a nested ProcessInput goes on with the next line instead of
        // repeating this one.
        m_queuedLines.pop_front();
        ExecuteLine(line.c_str());
    }
}

void VisConsole_cl::ReadAvailableInput() {
    while (m_iInputFd >= 0) {
        pollfd pfd{m_iInputFd, POLLIN, 0};
        // The zero timeout makes poll return at once when nothing is waiting, so the frame is not
        // held up.
        const int iReady = poll(&pfd, 1, 0);
        if (iReady < 0 && errno == EINTR)
            continue;
        if (iReady <= 0)
            return;
        if (pfd.revents & POLLNVAL) {
            m_iInputFd = -1;
            return;
        }
        char buffer[4096];
        const ssize_t iRead = read(m_iInputFd, buffer, sizeof(buffer));
        if (iRead < 0) {
            if (errno == EINTR)
                continue;
            // Nothing to read after all: the descriptor stays set and is polled again at the next
            // frame start.
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
        }
        // End of input, or an input that cannot be read any more.
        if (iRead <= 0) {
            SplitPendingLines(true);
            m_iInputFd = -1;
            return;
        }
        m_pendingInput.append(buffer, static_cast<size_t>(iRead));
        SplitPendingLines(false);
    }
}

void VisConsole_cl::SplitPendingLines(bool bEndOfInput) {
    size_t uiStart = 0;
    // With "a\r\nb\nc" pending, this queues "a" and "b" without the carriage return and leaves "c"
    // until its line feed arrives or the input ends.
    for (size_t uiFeed = m_pendingInput.find('\n'); uiFeed != std::string::npos;
         uiFeed = m_pendingInput.find('\n', uiStart)) {
        std::string line = m_pendingInput.substr(uiStart, uiFeed - uiStart);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        m_queuedLines.push_back(std::move(line));
        uiStart = uiFeed + 1;
    }
    // Without a line feed uiStart is still 0 and nothing is erased, so a partial line keeps
    // growing over several reads.
    m_pendingInput.erase(0, uiStart);
    if (bEndOfInput && !m_pendingInput.empty()) {
        m_queuedLines.push_back(m_pendingInput);
        m_pendingInput.clear();
    }
}

VisConsole_cl& Vision::GetConsole() {
    static VisConsole_cl* pConsole = new VisConsole_cl();
    return *pConsole;
}

namespace Vision {
VisConsole_cl& Console = GetConsole();
} // namespace Vision
