/*
 * Converts between text and the member behind an engine variable. A variable reaches its member
 * through one of several accessors, and Write, Read and IsValidValue test these in the same order
 * to choose the format. Write parses completely before it assigns, so a refused value leaves the
 * member as it was. New variables take their category from a global that is set beforehand.
 */
#include <platform/core/scene/VisVariable_cl.h>

#include <platform/base/VFileHelper.h>
#include <platform/base/XMLHelper.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Exactly one whole number in the int range, blanks around it allowed.
bool ParseWhole(const char* szText, int& value) {
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    char* pEnd = nullptr;
    const long parsed = std::strtol(szText, &pEnd, 10);
    // An unmoved end pointer means no digits, as with empty text. The int limits matter where long
    // is wider than int; where both have the same size, ERANGE catches the overflow.
    if (pEnd == szText || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    while (*pEnd == ' ' || *pEnd == '\t' || *pEnd == '\n' || *pEnd == '\r')
        ++pEnd;
    // "12 " passes, while "12a" and "1 2" stop at a character that is not blank and are refused.
    if (*pEnd != '\0')
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool ParseFloat(const char* szText, float& value) {
    // Room for two values, so that text holding a second number can be told from text holding
    // exactly one.
    float read[2] = {};
    if (XMLHelper::StringToFloats(szText, read, 2) != 1)
        return false;
    value = read[0];
    return true;
}

bool ParseBool(const char* szText, bool& value) {
    if (VFileHelper::EqualsNoCase(szText, "TRUE") || std::strcmp(szText, "1") == 0) {
        value = true;
        return true;
    }
    if (VFileHelper::EqualsNoCase(szText, "FALSE") || std::strcmp(szText, "0") == 0) {
        value = false;
        return true;
    }
    return false;
}

std::string& ActiveCategory() {
    // Allocated on first use and never freed, so variables can be built during static
    // initialisation in whatever order it runs.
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
    // For "A,BB" the passes take 0 to 1 and 2 to 4, then start becomes 5 and the loop ends. The
    // min turns a missing comma into the end of the text. Since the test is <=, empty text gives
    // one empty item and a trailing comma adds one.
    while (start <= items.size()) {
        const size_t end = std::min(items.find(',', start), items.size());
        m_enumItems.push_back(items.substr(start, end - start));
        start = end + 1;
    }
    // The limit follows from the longest item plus its terminator: 3 for "A,BB".
    m_iMaxLength = 1;
    for (const std::string& item : m_enumItems)
        m_iMaxLength = std::max(m_iMaxLength, static_cast<int>(item.size()) + 1);
}

bool VisVariable_cl::Fits(const char* szValue) const {
    const size_t uiLength = std::strlen(szValue ? szValue : "");
    // The test for a positive limit comes first, because a negative one would turn into a huge
    // size_t in the cast.
    return m_iMaxLength > 0 && uiLength + 1 <= static_cast<size_t>(m_iMaxLength);
}

// Tests only the format, without needing an object; length is left to Fits. Text for buffer and
// string variables is accepted as it is.
bool VisVariable_cl::IsValidValue(const char* szValue) const {
    const char* szText = szValue ? szValue : "";
    float fValue = 0.0f;
    bool bValue = false;
    if (m_writeFloat)
        return ParseFloat(szText, fValue);
    if (m_writeBool)
        return ParseBool(szText, bValue);
    int iValue = 0;
    if (m_writeWhole)
        return ParseWhole(szText, iValue);
    if (m_writeInt)
        return std::find(m_enumItems.begin(), m_enumItems.end(), szText) != m_enumItems.end();
    return true;
}

bool VisVariable_cl::Write(VisTypedEngineObject_cl* pObject, const char* szValue) const {
    const char* szText = szValue ? szValue : "";
    const size_t uiLength = std::strlen(szText);
    // The memcpy below relies on this check, as it copies without looking at the buffer's size.
    if (!Fits(szText))
        return false;
    if (m_writeFloat) {
        float fValue = 0.0f;
        if (!ParseFloat(szText, fValue))
            return false;
        m_writeFloat(pObject) = fValue;
        return true;
    }
    if (m_writeBool) {
        bool bValue = false;
        if (!ParseBool(szText, bValue))
            return false;
        m_writeBool(pObject) = bValue;
        return true;
    }
    if (m_writeWhole) {
        int iValue = 0;
        if (!ParseWhole(szText, iValue))
            return false;
        m_writeWhole(pObject) = iValue;
        return true;
    }
    if (m_writeInt) {
        // Items must match exactly, case included. The member receives the item's position, so
        // "BB" in "A,BB" stores 1, and reordering the items changes the meaning of stored numbers.
        const auto item = std::find(m_enumItems.begin(), m_enumItems.end(), szText);
        if (item == m_enumItems.end())
            return false;
        m_writeInt(pObject) = static_cast<int>(item - m_enumItems.begin());
        return true;
    }
    if (m_writeBuffer) {
        // The extra byte copies the terminator, which Read needs to find the end of the text.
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
    // The accessors return references to the member, so the ones named for writing serve for
    // reading too.
    if (m_writeFloat)
        return XMLHelper::FloatsToString(&m_writeFloat(pObject), 1);
    if (m_writeBool)
        return m_writeBool(pObject) ? "TRUE" : "FALSE";
    if (m_writeWhole)
        return std::to_string(m_writeWhole(pObject));
    if (m_writeInt) {
        const int index = m_writeInt(pObject);
        // The member is a plain int that other code may set, so an index without an item reads as
        // empty text.
        return index >= 0 && index < static_cast<int>(m_enumItems.size()) ? m_enumItems[index] : std::string();
    }
    if (m_writeBuffer)
        return std::string(m_writeBuffer(pObject));
    if (m_writeString)
        return m_writeString(pObject);
    return std::string();
}

// Affects only variables constructed afterwards; each copies the category when it is made.
void VisVariable_cl::SetActiveCategory(const char* szCategory) { ActiveCategory() = szCategory ? szCategory : ""; }

const char* VisVariable_cl::GetActiveCategory() { return ActiveCategory().c_str(); }
