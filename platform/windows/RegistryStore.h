#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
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

    // A key file larger than this is damaged: a key holds a few short lines, and reading a foreign file of
    // any size would stall the start.
    static constexpr size_t kMaxFileSize = 4u << 20;
    static constexpr const char* kBackupSuffix = ".bak";

    // The values of a key's file as last read, kept by an open key: the file is read and parsed again
    // only when it changed (another identity, size or time).
    class Snapshot {
    public:
        bool Find(const std::string& name, std::string& data) const;
        const std::vector<Value>& GetValues() const { return m_values; }

    private:
        friend class RegistryStore;
        bool m_read = false;
        std::string m_stamp;
        std::vector<Value> m_values;
        std::unordered_map<std::string, size_t> m_index; // lower-case name -> value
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

    // A missing, unreadable or damaged file has no values. Names compare case-insensitively.
    static void Refresh(const std::vector<std::string>& key, Snapshot& snapshot);
    static std::vector<Value> ReadValues(const std::vector<std::string>& key);
    static bool FindValue(const std::vector<std::string>& key, const std::string& name, std::string& data);
    // A file that cannot be read or is damaged is first kept as "<file>.bak" (reported on stderr), so the
    // rewrite loses none of it.
    static bool WriteValue(const std::vector<std::string>& key, const std::string& name, const std::string& data);

    // The file format, public for tests.
    static std::string Escape(const std::string& bytes, bool isName);
    static std::string Unescape(const std::string& text);
    static std::string Format(const std::vector<std::string>& key, const std::vector<Value>& values);
    static std::vector<Value> Parse(const std::string& text);
    // True when the first line that is neither blank nor a comment is the key's header.
    static bool HasHeader(const std::vector<std::string>& key, const std::string& text);
};
