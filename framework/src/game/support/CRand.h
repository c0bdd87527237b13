#pragma once

#include <vector>

namespace QL {

// The game's draws from the C library generator (std::rand), behind one seam so tests can script them.
// The program seeds std::rand at start-up (GetRandomGenerator).
class CRand {
public:
    // The next value of std::rand, or, while a script is installed, the script's next value; a script
    // starts over after its last value.
    static int Next();

    // Installs the values Next gives from now on. An empty list removes the script.
    static void SetScript(const std::vector<int>& values);
    static void ClearScript();
};

} // namespace QL
