/*
 * Describes a named text variable of an object and reads or writes it through one of two
 * accessors, a character buffer or a string. Each variable copies the active category when
 * constructed, so SetActiveCategory must run first.
 */
#include <platform/core/VisVariable_cl.h>

#include <cstring>

namespace {
// Created on first use and never freed, so variables built during static initialisation can rely
// on it.
std::string& ActiveCategory() {
    static std::string* pCategory = new std::string();
    return *pCategory;
}
} // namespace

VisVariable_cl::VisVariable_cl(const char* szName, const char* szDescription, const char* szDefault, int iMaxLength,
                               int iDisplayHint)
    : m_name(szName ? szName : ""), m_description(szDescription ? szDescription : ""),
      m_default(szDefault ? szDefault : ""), m_category(ActiveCategory()), m_iMaxLength(iMaxLength),
      m_iDisplayHint(iDisplayHint) {}

bool VisVariable_cl::Write(VisTypedEngineObject_cl* pObject, const char* szValue) const {
    const char* szText = szValue ? szValue : "";
    const size_t uiLength = std::strlen(szText);
    // The maximum counts the terminator: 8 admits 7 characters. Longer text is rejected whole, not
    // cut.
    if (m_iMaxLength <= 0 || uiLength + 1 > static_cast<size_t>(m_iMaxLength))
        return false;
    // The buffer accessor wins when both are set, here and in Read.
    if (m_writeBuffer) {
        std::memcpy(m_writeBuffer(pObject), szText, uiLength + 1);
        return true;
    }
    if (m_writeString) {
        m_writeString(pObject) = szText;
        return true;
    }
    return false;
}

std::string VisVariable_cl::Read(VisTypedEngineObject_cl* pObject) const {
    if (m_writeBuffer)
        return std::string(m_writeBuffer(pObject));
    if (m_writeString)
        return m_writeString(pObject);
    return std::string();
}

void VisVariable_cl::SetActiveCategory(const char* szCategory) { ActiveCategory() = szCategory ? szCategory : ""; }

const char* VisVariable_cl::GetActiveCategory() { return ActiveCategory().c_str(); }
