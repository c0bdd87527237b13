/*
 * Keeps text pairs in a map, treating null keys and values as empty strings.
 */
#include <platform/base/VStrDictionary.h>

#include <cstring>

void VStrDictionary::Set(const char* szKey, const char* szValue) {
    m_values[szKey ? szKey : ""] = szValue ? szValue : "";
}

const char* VStrDictionary::Get(const char* szKey) const {
    auto it = m_values.find(szKey ? szKey : "");
    return it == m_values.end() ? nullptr : it->second.c_str();
}

bool VStrDictionary::IsTrue(const char* szKey) const {
    const char* szValue = Get(szKey);
    // Only the exact text "true" counts; "True", "1" and an unset key give false.
    return szValue && std::strcmp(szValue, "true") == 0;
}
