#pragma once

#include <string>
#include <vector>

// An ordered list of strings addressed by index. Texts are compared byte for byte.
class VStrList {
public:
    // Appends the text (null counts as empty) and returns its index.
    int AddString(const char* text);
    // The index of the text when present, else appends it.
    int AddUniqueString(const char* text);
    // The first index of the text, or -1.
    int Find(const char* text) const;
    // Null for an index outside the list.
    const char* GetString(int index) const;
    int GetLength() const { return static_cast<int>(m_strings.size()); }
    void Reset() { m_strings.clear(); }

private:
    std::vector<std::string> m_strings;
};
