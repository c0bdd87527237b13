#pragma once

#include <string>

namespace QL {

// One named signal as code refers to it: the name and the type code of its argument. Normally a static object
// of the signal vocabulary (game/Signals.h); its construction enters the name into the SignalNameTable.
class SignalId {
public:
    SignalId(const std::string& name, int code);
    SignalId(const SignalId&) = default;
    SignalId& operator=(const SignalId&) = default;
    virtual ~SignalId();

    // An identifier with the registered code of the name. An unknown name gives kUnknownSignalCode and is not
    // entered into the name table.
    static SignalId FromName(const std::string& name);

    const std::string& GetName() const { return m_name; }
    int GetCode() const { return m_code; }

private:
    struct Unregistered {};
    SignalId(const std::string& name, int code, Unregistered);

    std::string m_name;
    int m_code;
};

} // namespace QL
