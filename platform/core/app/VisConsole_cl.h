#pragma once

#include <deque>
#include <string>
#include <vector>

// The engine console. Headless it is a line log on standard output and a command line on an input
// file descriptor (standard input for the executable, see VisRunConfig_cl::m_bConsoleInput).
//
// Typed lines run through the action manager (Vision::GetActionManager().Execute): the first word is
// the command, the rest its arguments. "Help" (any letter case) lists the available commands; an
// unknown command prints "Unknown command: <word>". What actions print (VAction::Print) becomes
// console lines.
//
// Input is read without blocking at the start of every frame (phase FrameStart): every complete line
// available by then runs, in order. At the end of the input the last line runs even without a line
// feed, and reading stops.
class VisConsole_cl {
public:
    static constexpr size_t kMaxKeptLines = 10000;

    VisConsole_cl();
    VisConsole_cl(const VisConsole_cl&) = delete;
    VisConsole_cl& operator=(const VisConsole_cl&) = delete;

    // Keeps the line (the last kMaxKeptLines are kept) and, unless switched off, writes it to
    // standard output with a line feed.
    void OutputTextLine(const char* szText);
    const std::vector<std::string>& GetLines() const { return m_lines; }
    void ClearLines() { m_lines.clear(); }
    void SetEchoToStandardOutput(bool bEcho) { m_bEcho = bEcho; }

    // Recorded for a windowed console: its height in pixels and the flag given with it.
    void SetConsoleHeight(int iHeight, bool bFlag);
    int GetConsoleHeight() const { return m_iHeight; }
    bool GetConsoleHeightFlag() const { return m_bHeightFlag; }
    // The console's second state flag; only recorded (true until set).
    void SetSecondStateFlag(bool bFlag) { m_bSecondStateFlag = bFlag; }
    bool GetSecondStateFlag() const { return m_bSecondStateFlag; }

    // Runs one typed line now. Blank lines do nothing.
    void ExecuteLine(const char* szLine);

    // Reads input from the descriptor from now on (the console does not close it); -1 stops reading.
    void SetInputFd(int iFd);
    int GetInputFd() const { return m_iInputFd; }
    // Text as if it had been read from the input; its complete lines run at the next frame start.
    void AddInputText(const char* szText);
    // The FrameStart work: reads what is available, then runs every complete line in order.
    void ProcessInput();

private:
    void ReadAvailableInput();
    void SplitPendingLines(bool bEndOfInput);
    void PrintHelp();
    void ConnectActionOutput();

    std::vector<std::string> m_lines;
    bool m_bEcho = true;
    int m_iHeight = 0;
    bool m_bHeightFlag = false;
    bool m_bSecondStateFlag = true;
    int m_iInputFd = -1;
    std::string m_pendingInput;
    std::deque<std::string> m_queuedLines;
};

namespace Vision {
VisConsole_cl& GetConsole();
extern VisConsole_cl& Console;
} // namespace Vision
