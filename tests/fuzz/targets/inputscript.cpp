// The input script of --input-script, read from its file as the executable does.
#include "fuzz/FuzzTarget.h"

#include <platform/base/input/VInputScript.h>

#include <cstdlib>

TL_FUZZ_TARGET(inputscript) {
    static const std::string path = tlfuzz::MakeTempDir("inputscript") + "/script.txt";
    tlfuzz::WriteFile(path, data, size);
    VInputScript script;
    const std::string error = script.LoadFile(path);
    if (!error.empty() && !script.GetEntries().empty())
        std::abort();
    unsigned int frame = 0;
    for (const VInputScript::Entry& entry : script.GetEntries()) {
        if (entry.uiFrame < frame)
            std::abort();
        frame = entry.uiFrame;
    }
    return 0;
}
