/*
 * Keeps one map from key to locator pointer, created on first use and reached through Entries() by
 * every function here.
 */
#include "game/entities/LocatorRegistry.h"

namespace QL {

LocatorRegistry::Map& LocatorRegistry::Entries() {
    // Never destroyed: locators may still leave it while the program's statics are torn down.
    static Map* entries = new Map();
    return *entries;
}

void LocatorRegistry::Register(Locator* locator, const std::string& key) {
    Map& entries = Entries();
    // emplace does not replace an existing entry, so the old holder of the key has to go first.
    entries.erase(key);
    entries.emplace(key, locator);
}

bool LocatorRegistry::Unregister(Locator* locator) {
    Map& entries = Entries();
    // The map is ordered by key, not by locator, so finding a pointer means walking the entries.
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->second == locator) {
            entries.erase(it);
            return true;
        }
    }
    return false;
}

Locator* LocatorRegistry::Find(const std::string& key) {
    const Map& entries = Entries();
    const auto found = entries.find(key);
    return found != entries.end() ? found->second : nullptr;
}

const LocatorRegistry::Map& LocatorRegistry::GetLocators() { return Entries(); }

} // namespace QL
