/*
 * Holds one map from signal name to type code, shared by all callers; lookups use count and find,
 * so asking for an unknown name does not add it.
 */
#include "game/signals/SignalNameTable.h"

#include "game/signals/SignalTypeCode.h"

namespace QL {

bool SignalNameTable::Contains(const std::string& name) { return GetTable().count(name) != 0; }

int SignalNameTable::GetCode(const std::string& name) {
    const std::map<std::string, int>& table = GetTable();
    const auto it = table.find(name);
    return it == table.end() ? kUnknownSignalCode : it->second;
}

// Registering a name with code 3 and later with 5 leaves 3.
void SignalNameTable::Register(const std::string& name, int code) { GetTable().emplace(name, code); }

std::map<std::string, int>& SignalNameTable::GetTable() {
    static std::map<std::string, int> s_table;
    return s_table;
}

} // namespace QL
