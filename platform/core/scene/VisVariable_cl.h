#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class VisTypedEngineObject_cl;

// One engine variable of a class: a named, described member that scenes, entity templates and the
// editor set as text. String variables are a zero-terminated character buffer or a std::string member,
// with a maximum length that counts the terminator. Enumeration variables are an int member set from the
// name of one of their items (the item's index is stored).
class VisVariable_cl {
public:
    static constexpr int kTypeEnum = 4;
    static constexpr int kTypeString = 8;
    static constexpr int kDisplayHintString = 8;
    static constexpr int kDisplayHintNone = 0;

    // A variable over a character-array member; the maximum length is clamped to the array's size.
    template <class Class, size_t N>
    static VisVariable_cl String(const char* szName, const char* szDescription, const char* szDefault, int iMaxLength,
                                 char (Class::*pMember)[N], int iDisplayHint = kDisplayHintString) {
        VisVariable_cl variable(szName, szDescription, szDefault,
                                iMaxLength < static_cast<int>(N) ? iMaxLength : static_cast<int>(N), iDisplayHint);
        variable.m_writeBuffer = [pMember](VisTypedEngineObject_cl* pObject) -> char* {
            return static_cast<Class*>(pObject)->*pMember;
        };
        return variable;
    }
    // A variable over a std::string member.
    template <class Class>
    static VisVariable_cl String(const char* szName, const char* szDescription, const char* szDefault, int iMaxLength,
                                 std::string Class::*pMember, int iDisplayHint = kDisplayHintString) {
        VisVariable_cl variable(szName, szDescription, szDefault, iMaxLength, iDisplayHint);
        variable.m_writeString = [pMember](VisTypedEngineObject_cl* pObject) -> std::string& {
            return static_cast<Class*>(pObject)->*pMember;
        };
        return variable;
    }

    // An enumeration over an int member; `szItems` lists the item names separated by commas. Its maximum length
    // is that of the longest item name and its terminator.
    template <class Class>
    static VisVariable_cl Enum(const char* szName, const char* szDescription, const char* szDefault,
                               const char* szItems, int Class::*pMember) {
        VisVariable_cl variable(szName, szDescription, szDefault, 0, kDisplayHintNone);
        variable.SetEnumItems(szItems);
        variable.m_writeInt = [pMember](VisTypedEngineObject_cl* pObject) -> int& {
            return static_cast<Class*>(pObject)->*pMember;
        };
        return variable;
    }

    const char* GetName() const { return m_name.c_str(); }
    const char* GetDescription() const { return m_description.c_str(); }
    const char* GetDefaultValue() const { return m_default.c_str(); }
    const char* GetCategory() const { return m_category.c_str(); }
    int GetType() const { return m_iType; }
    int GetDisplayHint() const { return m_iDisplayHint; }
    int GetMaxLength() const { return m_iMaxLength; }
    // The item names of an enumeration, in index order; empty for a string variable.
    const std::vector<std::string>& GetEnumItems() const { return m_enumItems; }

    // False (the member unchanged) when the value and its terminator exceed the maximum length, and for an
    // enumeration when the value names none of its items.
    bool Write(VisTypedEngineObject_cl* pObject, const char* szValue) const;
    std::string Read(VisTypedEngineObject_cl* pObject) const;

    // The category that variables created from now on are filed under; each BuildVarList clears it
    // first, so no category leaks from one class's table into another's.
    static void SetActiveCategory(const char* szCategory);
    static void ClearActiveCategory() { SetActiveCategory(nullptr); }
    static const char* GetActiveCategory();

private:
    VisVariable_cl(const char* szName, const char* szDescription, const char* szDefault, int iMaxLength,
                   int iDisplayHint);
    void SetEnumItems(const char* szItems);

    std::string m_name;
    std::string m_description;
    std::string m_default;
    std::string m_category;
    int m_iMaxLength;
    int m_iDisplayHint;
    int m_iType = kTypeString;
    std::vector<std::string> m_enumItems;
    std::function<char*(VisTypedEngineObject_cl*)> m_writeBuffer;
    std::function<std::string&(VisTypedEngineObject_cl*)> m_writeString;
    std::function<int&(VisTypedEngineObject_cl*)> m_writeInt;
};
