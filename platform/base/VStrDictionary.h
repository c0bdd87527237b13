#pragma once

#include <map>
#include <string>

// Text values under text keys; keys compare byte for byte.
class VStrDictionary {
public:
    // Null counts as empty.
    void Set(const char* szKey, const char* szValue);
    // The value, or null for a key never set.
    const char* Get(const char* szKey) const;
    bool IsTrue(const char* szKey) const;
    void Clear() { m_values.clear(); }

private:
    std::map<std::string, std::string> m_values;
};
