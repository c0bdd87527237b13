#pragma once

#include <platform/base/input/VInputEvent.h>

#include <string>
#include <vector>

// A scripted input sequence for headless runs: one event per line, each tagged with the frame whose
// Update applies it. See platform/FORMATS.md, "Input scripts".
class VInputScript {
public:
    struct Entry {
        unsigned int uiFrame = 0;
        VInputEvent event;
        int iLine = 0;
    };

    // Both return an empty text on success, else "input script <file>:<line>: <reason>". On failure the
    // script keeps no entry.
    std::string LoadFile(const std::string& path);
    std::string Parse(const std::string& text, const std::string& fileName);

    // In file order; the frames do not decrease.
    const std::vector<Entry>& GetEntries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};
