#pragma once

#include <string>
#include <vector>

// The files behind the registry stand-in. A key below HKEY_CURRENT_USER\SOFTWARE is the file
// "<config>/<key path below SOFTWARE, '/' between the parts>.reg"; a key with sub-keys is also a
// folder of that name. Each part is matched case-insensitively against existing entries, as
// registry names are. Every write replaces the whole file atomically (temporary file, rename).
class RegistryStore {
public:
    struct Value {
        std::string name;
        std::string data;
    };

    // Splits a key path on back-slashes (empty parts dropped). False for a part that cannot be a
    // file name ("." or "..", or one holding '/').
    static bool SplitKeyPath(const char* path, std::vector<std::string>& parts);

    // The configuration folder: $XDG_CONFIG_HOME when it is absolute, else $HOME/.config.
    static std::string ConfigFolder();

    // The file of a key (parts below HKEY_CURRENT_USER), "" when the key cannot live in a file:
    // HKEY_CURRENT_USER itself, SOFTWARE itself, and keys outside SOFTWARE.
    static std::string KeyFile(const std::vector<std::string>& key);

    static bool KeyExists(const std::vector<std::string>& key);
    static bool CreateKey(const std::vector<std::string>& key);

    // Missing file: no values. Names compare case-insensitively.
    static std::vector<Value> ReadValues(const std::vector<std::string>& key);
    static bool FindValue(const std::vector<std::string>& key, const std::string& name, std::string& data);
    static bool WriteValue(const std::vector<std::string>& key, const std::string& name, const std::string& data);

    // The file format, public for tests.
    static std::string Escape(const std::string& bytes, bool isName);
    static std::string Unescape(const std::string& text);
    static std::string Format(const std::vector<std::string>& key, const std::vector<Value>& values);
    static std::vector<Value> Parse(const std::string& text);
};
