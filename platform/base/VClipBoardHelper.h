#pragma once

#include <string>

// The system clipboard. With a window (SDL video running) the text goes to SDL's clipboard; headless the
// platform keeps it, where tests read it. Neither case is an error.
class VClipBoardHelper {
public:
    static bool SetText(const std::string& text);
    // The last text set in this process.
    static const std::string& GetText();
};
