/*
 * Keeps strings in insertion order and finds them by a linear scan, which AddUniqueString repeats
 * on each call.
 */
#include <platform/base/VStrList.h>

int VStrList::AddString(const char* text) {
    m_strings.emplace_back(text ? text : "");
    return GetLength() - 1;
}

int VStrList::AddUniqueString(const char* text) {
    const int index = Find(text);
    return index >= 0 ? index : AddString(text);
}

int VStrList::Find(const char* text) const {
    const std::string wanted = text ? text : "";
    for (size_t i = 0; i < m_strings.size(); ++i)
        if (m_strings[i] == wanted)
            return static_cast<int>(i);
    return -1;
}

const char* VStrList::GetString(int index) const {
    if (index < 0 || index >= GetLength())
        return nullptr;
    // The pointer may dangle once the list grows, since the vector can move its strings.
    return m_strings[index].c_str();
}
