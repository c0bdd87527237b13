/*
 * Holds at most one text from sqlite3_vmprintf and frees it with sqlite3_free. Format clears the
 * old text first, so that text must not be among its arguments.
 */
#include "settings/database/SqliteBuffer.h"

#include <sqlite3.h>

#include <cstdarg>

namespace QL {

SqliteBuffer::~SqliteBuffer() { Clear(); }

const char* SqliteBuffer::Format(const char* format, ...) {
    Clear();
    va_list arguments;
    va_start(arguments, format);
    m_text = sqlite3_vmprintf(format, arguments);
    va_end(arguments);
    return m_text;
}

void SqliteBuffer::Clear() {
    if (m_text)
        sqlite3_free(m_text);
    m_text = nullptr;
}

} // namespace QL
