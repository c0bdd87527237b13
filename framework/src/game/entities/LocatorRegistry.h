#pragma once

#include <map>
#include <string>

namespace QL {

class Locator;

// The locators of the world by key. It does not own them: each locator enters itself when the engine
// initialises it and leaves when it is de-initialised.
class LocatorRegistry {
public:
    using Map = std::map<std::string, Locator*>;

    // A key already present is taken over: the newest locator with a key wins.
    static void Register(Locator* locator, const std::string& key);
    // Removes the first entry, in key order, that holds the locator; nothing when a later locator took its
    // key over. True when an entry was removed.
    static bool Unregister(Locator* locator);
    // None for an unknown key.
    static Locator* Find(const std::string& key);
    static const Map& GetLocators();

private:
    static Map& Entries();
};

} // namespace QL
