/*
 * Answers name and type queries from one shared map, which all methods reach through GetTypes. No
 * lock guards it.
 */
#include "game/attributes/AttributeTypeRegistry.h"

namespace QL {

// A local static is built at the first call, so keys constructed during static initialisation in
// other files find the map ready, whatever the order.
std::map<std::string, int>& AttributeTypeRegistry::GetTypes() {
    static std::map<std::string, int> types;
    return types;
}

void AttributeTypeRegistry::Register(const std::string& name, int type) { GetTypes().emplace(name, type); }

bool AttributeTypeRegistry::Contains(const std::string& name) { return GetTypes().count(name) != 0; }

bool AttributeTypeRegistry::HasType(const std::string& name, int type) {
    const auto& types = GetTypes();
    auto found = types.find(name);
    return found != types.end() && found->second == type;
}

AttributeKey AttributeTypeRegistry::GetKey(const std::string& name) {
    const auto& types = GetTypes();
    auto found = types.find(name);
    // The tagged constructor is needed here: the public one would register the name that was only
    // asked about.
    return AttributeKey(name, found != types.end() ? found->second : kAttributeNone, AttributeKey::Unregistered());
}

void AttributeTypeRegistry::Remove(const std::string& name) { GetTypes().erase(name); }

} // namespace QL
