#pragma once

#include <map>
#include <string>

namespace QL {

class SignalId;

// Every signal name a SignalId has registered, with the type code it was first registered with.
class SignalNameTable {
public:
    // Callers that turn outside text into signals ask this first and do nothing for an unknown name.
    static bool Contains(const std::string& name);
    // The registered code of the name, kUnknownSignalCode when no SignalId registered it.
    static int GetCode(const std::string& name);

private:
    friend class SignalId;

    // Insert-if-absent: an existing name keeps its first code.
    static void Register(const std::string& name, int code);

    // Function-local static, so it exists before the first static SignalId registers, whatever the order of
    // static initialisation across files.
    static std::map<std::string, int>& GetTable();
};

} // namespace QL
