#pragma once

#include <string>

namespace QL {

class SignalId;

// The key of every signal table and port table. Keys order and compare by name alone, byte-wise; the type code
// only rides along, so a lookup finds an entry of the same name whatever its code.
class SignalKey {
public:
    SignalKey(const std::string& name, int code);
    explicit SignalKey(const SignalId& id);

    // The key with the registered code of the name; kUnknownSignalCode for an unknown name, which is not
    // entered into the name table.
    static SignalKey FromName(const std::string& name);

    int GetCode() const { return m_code; }
    const std::string& GetName() const { return m_name; }

    bool operator<(const SignalKey& other) const { return m_name < other.m_name; }
    bool operator==(const SignalKey& other) const { return m_name == other.m_name; }
    bool operator!=(const SignalKey& other) const { return !(*this == other); }

private:
    int m_code;
    std::string m_name;
};

} // namespace QL
