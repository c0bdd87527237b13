#pragma once

#include <platform/core/math/VisVector_cl.h>

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

class VisTypedEngineObject_cl;

// One argument of a script call; its kind must match the format letter it is passed for
// ("b" bool, "i" int, "f" number, "s" string, "v" vector, "o" engine object).
class VScriptArg {
public:
    enum class Kind { Bool, Int, Number, String, Vector, Object };

    VScriptArg(bool bValue) : m_value(bValue) {}
    VScriptArg(int iValue) : m_value(iValue) {}
    VScriptArg(float fValue) : m_value(static_cast<double>(fValue)) {}
    VScriptArg(double dValue) : m_value(dValue) {}
    VScriptArg(const char* szValue) : m_value(std::string(szValue ? szValue : "")) {}
    VScriptArg(std::string value) : m_value(std::move(value)) {}
    VScriptArg(const VisVector_cl& value) : m_value(value) {}
    VScriptArg(VisTypedEngineObject_cl* pObject) : m_value(pObject) {}
    VScriptArg(std::nullptr_t) : m_value(static_cast<VisTypedEngineObject_cl*>(nullptr)) {}

    Kind GetKind() const { return static_cast<Kind>(m_value.index()); }
    // Each getter is for its own kind only.
    bool GetBool() const { return std::get<bool>(m_value); }
    int GetInt() const { return std::get<int>(m_value); }
    double GetNumber() const { return std::get<double>(m_value); }
    const std::string& GetString() const { return std::get<std::string>(m_value); }
    const VisVector_cl& GetVector() const { return std::get<VisVector_cl>(m_value); }
    VisTypedEngineObject_cl* GetObject() const { return std::get<VisTypedEngineObject_cl*>(m_value); }

private:
    // In the order of Kind.
    std::variant<bool, int, double, std::string, VisVector_cl, VisTypedEngineObject_cl*> m_value;
};

using VScriptArgList = std::vector<VScriptArg>;
