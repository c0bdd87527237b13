#pragma once

namespace QL {

// The one error type of the SQLite wrapper. Thrown only inside the wrapper and caught by its users in this
// folder; nothing else sees it.
class CppSQLite3Exception {
public:
    // The wrapper's own error code, beside SQLite's result codes.
    static constexpr int kWrapperError = 1000;

    // Message "<code name>[<code>]: <message>", the message empty when none is given. With freeMessage the
    // given message was allocated by SQLite and is released here.
    CppSQLite3Exception(int errorCode, const char* errorMessage, bool freeMessage = false);
    CppSQLite3Exception(const CppSQLite3Exception& other);
    CppSQLite3Exception& operator=(const CppSQLite3Exception& other);
    ~CppSQLite3Exception();

    int GetErrorCode() const { return m_errorCode; }
    const char* GetErrorMessage() const;

    // SQLite's name of a result code 0 to 25, 100 and 101, "CPPSQLITE_ERROR" for 1000, else "UNKNOWN_ERROR".
    static const char* GetErrorCodeName(int errorCode);

private:
    int m_errorCode;
    char* m_errorMessage; // from sqlite3_mprintf
};

} // namespace QL
