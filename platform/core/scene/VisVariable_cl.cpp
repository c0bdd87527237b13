#include <platform/core/scene/VisVariable_cl.h>

#include <algorithm>
#include <cstring>

namespace {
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

void VisVariable_cl::SetEnumItems(const char* szItems) {
    m_iType = kTypeEnum;
    m_enumItems.clear();
    const std::string items = szItems ? szItems : "";
    size_t start = 0;
    while (start <= items.size()) {
        const size_t end = std::min(items.find(',', start), items.size());
        m_enumItems.push_back(items.substr(start, end - start));
        start = end + 1;
    }
    m_iMaxLength = 1;
    for (const std::string& item : m_enumItems)
        m_iMaxLength = std::max(m_iMaxLength, static_cast<int>(item.size()) + 1);
}

bool VisVariable_cl::Write(VisTypedEngineObject_cl* pObject, const char* szValue) const {
    const char* szText = szValue ? szValue : "";
    const size_t uiLength = std::strlen(szText);
    if (m_iMaxLength <= 0 || uiLength + 1 > static_cast<size_t>(m_iMaxLength))
        return false;
    if (m_writeInt) {
        const auto item = std::find(m_enumItems.begin(), m_enumItems.end(), szText);
        if (item == m_enumItems.end())
            return false;
        m_writeInt(pObject) = static_cast<int>(item - m_enumItems.begin());
        return true;
    }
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
    if (m_writeInt) {
        const int index = m_writeInt(pObject);
        return index >= 0 && index < static_cast<int>(m_enumItems.size()) ? m_enumItems[index] : std::string();
    }
    if (m_writeBuffer)
        return std::string(m_writeBuffer(pObject));
    if (m_writeString)
        return m_writeString(pObject);
    return std::string();
}

void VisVariable_cl::SetActiveCategory(const char* szCategory) { ActiveCategory() = szCategory ? szCategory : ""; }

const char* VisVariable_cl::GetActiveCategory() { return ActiveCategory().c_str(); }
