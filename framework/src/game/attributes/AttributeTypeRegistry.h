#pragma once

#include "game/attributes/AttributeKey.h"

#include <map>
#include <string>

namespace QL {

// The process-wide map from attribute name to type code. Created on first use (the static
// attribute keys register from static initialisers of any file) and destroyed at exit.
class AttributeTypeRegistry {
public:
    // Inserts the pair unless the name is registered; the first registration of a name stays.
    static void Register(const std::string& name, int type);
    static bool Contains(const std::string& name);
    // The name is registered with exactly this code.
    static bool HasType(const std::string& name, int type);
    // A key with the registered code; type code 0 for an unregistered name (which stays unregistered).
    static AttributeKey GetKey(const std::string& name);
    static void Remove(const std::string& name);

private:
    static std::map<std::string, int>& GetTypes();
};

} // namespace QL
