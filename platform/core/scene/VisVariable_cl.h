#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class VisTypedEngineObject_cl;

// One engine variable of a class: a named, described member that scenes, entity templates and the
// editor set as text. String variables are a zero-terminated character buffer or a std::string member,
// with a maximum length that counts the terminator. Enumeration variables are an int member set from the
// name of one of their items (the item's index is stored). Float variables take one number as XMLHelper
// reads it; bool variables take TRUE or FALSE in any letter case, 1 or 0.
class VisVariable_cl {
public:
    static constexpr int kTypeBool = 1;
    static constexpr int kTypeInt = 2;
    static constexpr int kTypeFloat = 3;
    static constexpr int kTypeEnum = 4;
    static constexpr int kTypeString = 8;
    static constexpr int kDisplayHintString = 8;
    static constexpr int kDisplayHintNone = 0;
    // The longest text, terminator included, that a float or bool variable takes.
    static constexpr int kNumberMaxLength = 64;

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

    template <class Class>
    static VisVariable_cl Float(const char* szName, const char* szDescription, const char* szDefault,
                                float Class::*pMember) {
        VisVariable_cl variable(szName, szDescription, szDefault, kNumberMaxLength, kDisplayHintNone);
        variable.m_iType = kTypeFloat;
        variable.m_writeFloat = [pMember](VisTypedEngineObject_cl* pObject) -> float& {
            return static_cast<Class*>(pObject)->*pMember;
        };
        return variable;
    }
    template <class Class>
    static VisVariable_cl Int(const char* szName, const char* szDescription, const char* szDefault,
                              int Class::*pMember) {
        VisVariable_cl variable(szName, szDescription, szDefault, kNumberMaxLength, kDisplayHintNone);
        variable.m_iType = kTypeInt;
        variable.m_writeWhole = [pMember](VisTypedEngineObject_cl* pObject) -> int& {
            return static_cast<Class*>(pObject)->*pMember;
        };
        return variable;
    }
    template <class Class>
    static VisVariable_cl Bool(const char* szName, const char* szDescription, const char* szDefault,
                               bool Class::*pMember) {
        VisVariable_cl variable(szName, szDescription, szDefault, kNumberMaxLength, kDisplayHintNone);
        variable.m_iType = kTypeBool;
        variable.m_writeBool = [pMember](VisTypedEngineObject_cl* pObject) -> bool& {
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

    // The value and its terminator fit the maximum length.
    bool Fits(const char* szValue) const;
    // The value is one the variable's kind takes: any text for a string, an item name for an enumeration, one
    // number for a float, one whole number for an int, TRUE, FALSE, 1 or 0 for a bool.
    bool IsValidValue(const char* szValue) const;
    // False (the member unchanged) when the value does not fit or is not valid.
    bool Write(VisTypedEngineObject_cl* pObject, const char* szValue) const;
    // A float as XMLHelper::FloatsToString writes it, a bool as TRUE or FALSE.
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
    std::function<float&(VisTypedEngineObject_cl*)> m_writeFloat;
    std::function<bool&(VisTypedEngineObject_cl*)> m_writeBool;
    std::function<int&(VisTypedEngineObject_cl*)> m_writeWhole;
};
