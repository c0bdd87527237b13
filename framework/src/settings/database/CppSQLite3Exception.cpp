/*
 * Carries an SQLite result code together with a formatted message. Each object owns its message in
 * memory from SQLite's allocator, so copies duplicate the text and the destructor frees it.
 */
#include "settings/database/CppSQLite3Exception.h"

#include <sqlite3.h>

namespace QL {

namespace {

// Indexed by result code, so the order must follow SQLite's numbering from 0 to 25.
const char* const kResultCodeNames[] = {
    "SQLITE_OK",       "SQLITE_ERROR",      "SQLITE_INTERNAL", "SQLITE_PERM",      "SQLITE_ABORT", "SQLITE_BUSY",
    "SQLITE_LOCKED",   "SQLITE_NOMEM",      "SQLITE_READONLY", "SQLITE_INTERRUPT", "SQLITE_IOERR", "SQLITE_CORRUPT",
    "SQLITE_NOTFOUND", "SQLITE_FULL",       "SQLITE_CANTOPEN", "SQLITE_PROTOCOL",  "SQLITE_EMPTY", "SQLITE_SCHEMA",
    "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT", "SQLITE_MISMATCH", "SQLITE_MISUSE",    "SQLITE_NOLFS", "SQLITE_AUTH",
    "SQLITE_FORMAT",   "SQLITE_RANGE",
};

char* Duplicate(const char* text) { return text ? sqlite3_mprintf("%s", text) : nullptr; }

} // namespace

CppSQLite3Exception::CppSQLite3Exception(int errorCode, const char* errorMessage, bool freeMessage)
    : m_errorCode(errorCode) {
    // Code 1 with "no such table" gives "SQLITE_ERROR[1]: no such table". The text is formatted
    // before the source is freed, since it is read here.
    m_errorMessage =
        sqlite3_mprintf("%s[%d]: %s", GetErrorCodeName(errorCode), errorCode, errorMessage ? errorMessage : "");
    if (freeMessage && errorMessage)
        sqlite3_free(const_cast<char*>(errorMessage));
}

CppSQLite3Exception::CppSQLite3Exception(const CppSQLite3Exception& other)
    : m_errorCode(other.m_errorCode), m_errorMessage(Duplicate(other.m_errorMessage)) {}

CppSQLite3Exception& CppSQLite3Exception::operator=(const CppSQLite3Exception& other) {
    if (this != &other) {
        // Copied before the old message is freed. A failed allocation leaves null, which
        // GetErrorMessage turns into an empty string.
        char* copy = Duplicate(other.m_errorMessage);
        sqlite3_free(m_errorMessage);
        m_errorMessage = copy;
        m_errorCode = other.m_errorCode;
    }
    return *this;
}

CppSQLite3Exception::~CppSQLite3Exception() { sqlite3_free(m_errorMessage); }

const char* CppSQLite3Exception::GetErrorMessage() const { return m_errorMessage ? m_errorMessage : ""; }

const char* CppSQLite3Exception::GetErrorCodeName(int errorCode) {
    if (errorCode >= 0 && errorCode < static_cast<int>(sizeof(kResultCodeNames) / sizeof(kResultCodeNames[0])))
        return kResultCodeNames[errorCode];
    // These codes lie outside the table: SQLITE_ROW is 100 and SQLITE_DONE 101.
    switch (errorCode) {
    case SQLITE_ROW:
        return "SQLITE_ROW";
    case SQLITE_DONE:
        return "SQLITE_DONE";
    case kWrapperError:
        return "CPPSQLITE_ERROR";
    default:
        return "UNKNOWN_ERROR";
    }
}

} // namespace QL
