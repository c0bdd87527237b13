/*
 * Draws from std::rand unless a script is installed; script and position are one static object
 * shared by all callers.
 */
#include <framework/src/game/support/CRand.h>

#include <cstdlib>

namespace QL {

namespace {

struct Script {
    std::vector<int> values;
    size_t next = 0;
};

Script& GetScript() {
    static Script script;
    return script;
}

} // namespace

int CRand::Next() {
    Script& script = GetScript();
    if (script.values.empty())
        return std::rand();
    // Wraps before reading, so the index stays valid: the script {4, 7} gives 4, 7, 4.
    if (script.next >= script.values.size())
        script.next = 0;
    return script.values[script.next++];
}

void CRand::SetScript(const std::vector<int>& values) {
    Script& script = GetScript();
    script.values = values;
    script.next = 0;
}

void CRand::ClearScript() { SetScript({}); }

} // namespace QL
